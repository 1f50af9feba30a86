#pragma once

#include "engine/scene/Layer.h"

#include <array>
#include <deque>

namespace engine {
class Label;
}

/// A bar that slides in at the top of the screen and scrolls the game server's news, one after another.
class GameNewsLayer : public engine::ColorLayer {
public:
    bool init() override;

    /// Queues a text that is to cross the screen `passes` times.
    void AddGameNewsDate(std::string_view text, int passes);

private:
    struct News {
        std::string text;
        int passes = 0;
    };

    /// Shows the first news of the queue, or hides the bar when there is none.
    void StartUpdate();
    void UpdateGameNews(std::string_view text, int passes);
    void NextPass(engine::Label& label, Seconds crossingTime);

    std::deque<News> m_queue;                 ///< The first is the one that is shown.
    std::array<engine::Label*, 2> m_labels{}; ///< They take turns, because passes overlap.
    engine::Node* m_timing = nullptr;
    int m_passesLeft = 0;
};
