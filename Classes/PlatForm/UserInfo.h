#pragma once

#include "core/ui/QDDialogLayer.h"
#include "engine/scene/Label.h"

/// A player's name, game id and address.
class UserInfo : public QDDialogLayer {
public:
    bool init() override;

    /// The lowest byte of `address` is its first.
    void SetUserInfo(std::string_view nickname, u32 gameId, u32 address);

    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyBackClicked() override { close(); }

private:
    engine::Node* m_panel = nullptr;
    engine::Label* m_nickname = nullptr;
    engine::Label* m_gameId = nullptr;
    engine::Label* m_address = nullptr;
};
