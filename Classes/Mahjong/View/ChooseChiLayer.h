#pragma once

#include "Classes/Mahjong/Variant.h"
#include "core/ui/QDDialogLayer.h"

namespace Mahjong {

/// Lets the player pick one of several runs or kongs. It centres itself on the screen.
class CChooseChiLayer : public QDDialogLayer {
public:
    explicit CChooseChiLayer(const Variant& variant) : m_variant(variant) {}

    bool init() override;

    /// Gets the chi bit of the chosen run.
    void SetCallBack(std::function<void(int kind)> callback) { m_fnCallBack = std::move(callback); }
    void SetChiCardInfo(Tile tile, u8 chiMask);

    /// The chosen kong is posted to the table with `kind`, which must include ACTION_GANG.
    void SetGangCardInfo(const tagGangCardResult& kongs, u8 kind);

private:
    void AddChoice(Tiles tiles, int tag, float scale, std::function<void()> onClick);
    void OnEventChooseCard(u8 kind);
    void OnEventGangCard(int tag);
    void OnEventClickedClose();

    const Variant& m_variant;
    std::function<void(int)> m_fnCallBack;
    engine::Node* m_panel = nullptr;
    int m_choices = 0;
    u8 m_cbWeaveKind = ACTION_NONE;
    tagGangCardResult m_cbGangTiles;
};

} // namespace Mahjong
