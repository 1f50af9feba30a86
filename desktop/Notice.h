#pragma once

#include "core/message/STMessage.h"
#include "engine/Application.h"
#include "engine/base/Tracked.h"

#include <string>

namespace desktop {

/// Says why the game cannot start, in a message box in a window of its own, and ends when the player presses
/// its button: a player who started the game from a menu never sees standard error.
class Notice final : public engine::Application, public engine::Tracked {
public:
    /// `text` is a key of the dictionary.
    explicit Notice(std::string text) : m_text(std::move(text)) {}

    bool onLaunch() override;

private:
    void OnAnswer(engine::Node*, EMClicked);

    std::string m_text;
};

} // namespace desktop
