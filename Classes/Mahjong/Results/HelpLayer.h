#pragma once

#include "QDCore/QDTypes.h"
#include "core/ui/QDDialogLayer.h"
#include "engine/scene/Label.h"

namespace Mahjong {

/// A card with the rules of a room of three seats. A touch outside it or the back key closes it.
class HelpLayer : public QDDialogLayer {
public:
    explicit HelpLayer(u32 rules) : m_dwCustomRule(rules) {}

    bool init() override;
    void SetdwCustomRule(u32 rules);

    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyBackClicked() override { close(); }

protected:
    /// False when a widget is missing.
    virtual bool BindOptions() = 0;
    /// Shows the rules that a room may go without.
    virtual void ShowOptions(u32 rules) = 0;

    engine::Label* m_fanCap = nullptr;
    engine::Label* m_kongDiscard = nullptr;

private:
    u32 m_dwCustomRule;
    engine::Node* m_background = nullptr;
    engine::Label* m_selfDraw = nullptr;
};

/// Lists all of the room's optional rules, in two lines.
class ListHelpLayer : public HelpLayer {
public:
    using HelpLayer::HelpLayer;

private:
    bool BindOptions() override;
    void ShowOptions(u32 rules) override;

    std::vector<engine::Label*> m_slots;
};

} // namespace Mahjong
