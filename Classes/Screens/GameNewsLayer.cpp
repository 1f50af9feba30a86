/*
 * Scrolls queued texts across a bar that slides in from above the screen and out again.
 * AddGameNewsDate starts the show only when the queue was empty; after that the actions drive it,
 * with NextPass counting the passes down, sliding the bar out, dropping the front text and calling
 * StartUpdate for the next. The shown text stays in the queue until then, so a queue that is not
 * empty means a busy bar.
 */
#include "Classes/Screens/GameNewsLayer.h"

#include "QDCore/QDText.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"

namespace {

namespace act = engine::act;

constexpr engine::Color kBarColor{0, 0, 0, 80};
constexpr float kBarHeight = 40;
constexpr float kFontSize = 25;
constexpr float kUnitsPerSecond = 100;
constexpr Seconds kSlideTime = 0.2;
constexpr double kPassOverlap = 1 / 5.3; ///< The share of a pass that is left when the next one starts.
constexpr std::size_t kMaxNewsBytes = 1023;
constexpr std::size_t kMostNewsWaiting = 32;

} // namespace

bool GameNewsLayer::init() {
    const engine::Size screen = engine::stage().designSize();
    setColor(kBarColor);
    setSize({screen.width, kBarHeight});
    setPosition({0, screen.height - kBarHeight});

    engine::TextStyle style;
    style.font = "Fonts/jianzhong.TTF";
    style.size = kFontSize;
    style.outline = 2; // The scene shows through the bar, its lettering too.
    for (engine::Label*& label : m_labels) {
        label = add<engine::Label>("", style);
        label->setAnchor(engine::anchor::kLeft);
    }
    m_timing = add<engine::Node>();
    return true;
}

void GameNewsLayer::AddGameNewsDate(std::string_view text, int passes) {
    // A full queue turns the new text away. The limit counts the one on show.
    if (m_queue.size() == kMostNewsWaiting) {
        return;
    }
    const bool idle = m_queue.empty();
    m_queue.push_back({std::string(QDText::cut(text, kMaxNewsBytes)), passes});
    if (idle) {
        StartUpdate();
    }
}

void GameNewsLayer::StartUpdate() {
    // The turns repeat forever, so without this the old news would go on calling NextPass.
    m_timing->stopAllActions();
    for (engine::Label* label : m_labels) {
        label->stopAllActions();
    }
    setVisible(!m_queue.empty());
    if (!m_queue.empty()) {
        UpdateGameNews(m_queue.front().text, m_queue.front().passes);
    }
}

void GameNewsLayer::UpdateGameNews(std::string_view text, int passes) {
    m_passesLeft = passes;
    for (engine::Label* label : m_labels) {
        // Both labels get the text first, since the crossing time below depends on its width.
        label->setText(text);
        label->setPosition(size().at(engine::anchor::kRight));
    }
    setPosition({0, engine::stage().designSize().height});
    run(act::moveBy(kSlideTime, {0, -kBarHeight}));

    const Seconds crossingTime = (size().width + m_labels.front()->size().width) / kUnitsPerSecond;
    std::vector<engine::Action> turns;
    for (engine::Label* label : m_labels) {
        turns.push_back(act::call([this, label, crossingTime] { NextPass(*label, crossingTime); }));
        // With a bar of 1280 units and a text of 320, a crossing takes 1600 / 100 = 16 seconds,
        // and the other label sets off after about 13.
        turns.push_back(act::delay(crossingTime * (1 - kPassOverlap)));
    }
    m_timing->run(act::forever(act::sequence(std::move(turns))));
}

void GameNewsLayer::NextPass(engine::Label& label, Seconds crossingTime) {
    // The turn after the last pass ends the news: with 2 passes, the first two turns scroll and
    // the third slides the bar out.
    if (m_passesLeft <= 0) {
        const auto showNext = [this] {
            m_queue.pop_front();
            StartUpdate();
        };
        run(act::sequence({act::moveBy(kSlideTime, {0, kBarHeight}), act::call(showNext)}));
        return;
    }
    --m_passesLeft;
    label.stopAllActions();
    label.setPosition(size().at(engine::anchor::kRight));
    label.run(act::moveTo(crossingTime, {-label.size().width, label.position().y}));
}
