#include "Classes/Table/UserTalk.h"

#include "Classes/Global/AudioEngine.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/Table/Expressions.h"
#include "QDCore/QDAssert.h"
#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"

namespace Table {

namespace {

namespace act = engine::act;

constexpr Seconds kTextTime = 5;
constexpr Seconds kExpressionTime = 3;
constexpr float kBubbleHeight = 64;
constexpr float kBubblePadding = 50;
constexpr float kFontSize = 30;
/// Room for as much as the chat panel lets a player type.
constexpr float kMaxTextWidth = 24 * kFontSize + 10;

/// The frames `name` + number + ".png" from `first` to `last`, as far as they exist.
std::vector<engine::Picture> FramesOf(std::string_view name, int first, int last) {
    std::vector<engine::Picture> frames;
    for (int number = first; number <= last; ++number) {
        engine::Picture frame = engine::pictures().find(fmt::format("{}{}.png", name, number));
        if (!frame) {
            break;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

const engine::Animation& SpeakingAnimation() {
    constexpr auto kName = "Speek";
    constexpr int kFrames = 3;
    if (!engine::pictures().findAnimation(kName)) {
        engine::Animation animation{.frames = FramesOf("speaker", 1, kFrames), .frameTime = 0.3};
        QD_ASSERT(std::ssize(animation.frames) == kFrames);
        engine::pictures().addAnimation(kName, std::move(animation));
    }
    return *engine::pictures().findAnimation(kName);
}

engine::Action HideAfter(Seconds delay) {
    return act::sequence({act::delay(delay), act::hide()});
}

} // namespace

bool UserTalk::init() {
    engine::TextStyle lettering;
    lettering.font = "Fonts/jianzhong.TTF";
    lettering.size = kFontSize;
    lettering.color = engine::kBlack;
    lettering.outlineColor = engine::kWhite;
    lettering.outline = 1;
    lettering.maxWidth = kMaxTextWidth;

    for (u16 view = 0; view < m_style.bubbles.size(); ++view) {
        const BubbleStyle& shape = m_style.bubbles[view];
        auto* const bubble = add<engine::Sprite>(shape.frame);
        bubble->setName(fmt::format("Bubble{}", view));
        bubble->setCapInsets(shape.capInsets);
        bubble->setAnchor(shape.anchor);
        auto* const expression = add<engine::Sprite>();
        expression->setName(fmt::format("Expression{}", view));
        m_seats.push_back(
            {bubble, bubble->add<engine::Label>("", lettering), bubble->add<engine::Sprite>(), expression});
        m_seats.back().m_pSpeaker->setName(fmt::format("VoiceMark{}", view));
        Silence(view);
    }
    return true;
}

void UserTalk::UserSpeekText(u16 view, std::string_view text, engine::Vec2 origin) {
    QD_CHECK(view < m_seats.size());
    const Seat& seat = Silence(view);
    std::string line(text);
    std::ranges::replace(line, '\n', ' ');
    seat.m_pText->setText(line);
    ShowBubble(view, {seat.m_pText->size().width + kBubblePadding, kBubbleHeight}, origin);
    seat.m_pText->setPosition(seat.m_pBubble->size().center() + m_style.bubbles[view].textShift);
    seat.m_pBubble->run(HideAfter(kTextTime));
}

void UserTalk::UserSpeekShortMessage(u16 view, int gender, int index, engine::Vec2 origin) {
    const auto& phrases = CGlobalOption::GetInstance()->getQuickSpeechList();
    if (index < 0 || index >= std::ssize(phrases)) {
        return;
    }
    UserSpeekText(view, phrases[static_cast<std::size_t>(index)], origin);
    AudioEngine::GetInstance()->playEffect(
        fmt::format("sound/{}/v{}.mp3", gender != 0 ? "man" : "woman", index + 1));
}

void UserTalk::UserSpeekExpression(u16 view, int number, engine::Vec2 origin) {
    QD_CHECK(view < m_seats.size());
    const std::vector<Expression> expressions = ListExpressions();
    const auto expression = std::ranges::find(expressions, number, &Expression::number);
    if (expression == expressions.end()) {
        return;
    }
    engine::Sprite& face = *Silence(view).m_pExpression;
    face.setPicture(engine::Picture{});
    face.setPosition(origin + m_style.expressionOffsets[view] + m_style.bubbles[view].expressionShift);
    face.setVisible(true);
    face.run(act::animate({.frames = FramesOf(expression->name, 0, expression->frameCount - 1),
                           .frameTime = 0.15,
                           .loops = 3,
                           .restoresPicture = true}));
    face.run(HideAfter(kExpressionTime));
}

void UserTalk::DisplayUserVoice(u16 view, bool show, engine::Vec2 origin) {
    QD_CHECK(view < m_seats.size());
    const Seat& seat = m_seats[view];
    if (show) {
        Silence(view);
        ShowBubble(view, m_style.voiceBubble, origin);
        seat.m_pSpeaker->setPosition(m_style.voiceBubble.center() + m_style.bubbles[view].voiceMarkShift);
        seat.m_pSpeaker->setPicture("speaker1.png");
        seat.m_pSpeaker->setVisible(true);
        seat.m_pSpeaker->run(act::forever(act::animate(SpeakingAnimation())));
    } else if (seat.m_pSpeaker->isVisible()) {
        Silence(view);
    }
}

UserTalk::Seat& UserTalk::Silence(u16 view) {
    Seat& seat = m_seats[view];
    for (engine::Sprite* const sprite : {seat.m_pBubble, seat.m_pSpeaker, seat.m_pExpression}) {
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
    seat.m_pText->setText("");
    return seat;
}

void UserTalk::ShowBubble(u16 view, engine::Size size, engine::Vec2 origin) {
    engine::Sprite& bubble = *m_seats[view].m_pBubble;
    bubble.setFixedSize(size);
    // A long text from a seat in the middle of the screen would run over its edge.
    const engine::Vec2 place = origin + m_style.speechOffsets[view];
    const float toLeftEdge = size.width * bubble.anchor().x;
    const float rightMost = this->size().width - size.width + toLeftEdge;
    bubble.setPosition({std::min(std::max(place.x, toLeftEdge), rightMost), place.y});
    bubble.setVisible(true);
}

} // namespace Table
