#pragma once

#include "Classes/Table/Options.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace Table {

/// What the seats say, shown over the table: a text, an expression or the voice mark, one at a time for each
/// seat. `origin` is the point from which the style's offsets count. A phrase or an expression that does not
/// exist is ignored, since another player chose its number.
class UserTalk : public engine::Layer {
public:
    explicit UserTalk(const TalkStyle& style) : m_style(style) {}

    bool init() override;

    void UserSpeekText(u16 view, std::string_view text, engine::Vec2 origin = {});
    void UserSpeekShortMessage(u16 view, int gender, int index, engine::Vec2 origin = {});
    void UserSpeekExpression(u16 view, int number, engine::Vec2 origin = {});

    /// The mark stays until it is hidden, or the seat says something else.
    void DisplayUserVoice(u16 view, bool show, engine::Vec2 origin = {});

private:
    struct Seat {
        engine::Sprite* m_pBubble = nullptr;
        engine::Label* m_pText = nullptr;
        engine::Sprite* m_pSpeaker = nullptr;
        engine::Sprite* m_pExpression = nullptr;
    };

    Seat& Silence(u16 view);
    void ShowBubble(u16 view, engine::Size size, engine::Vec2 origin);

    TalkStyle m_style;
    std::vector<Seat> m_seats;
};

} // namespace Table
