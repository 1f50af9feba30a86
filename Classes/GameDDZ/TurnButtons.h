#pragma once

#include "engine/ui/Widget.h"
#include "protocol/landlord/Messages.h"

namespace DDZ {

/// The buttons of the own turn in the table's layout: those for calling and those for playing.
class TurnButtons {
public:
    /// False when a widget is missing.
    [[nodiscard]] bool Bind(const engine::Node& layout);

    void OfferLandlord();

    /// Only the scores above `highestCall`, and no call, can be pressed.
    void OfferScores(u8 highestCall);

    /// A lead has no pass button, and the others close up.
    void OfferPlay(bool leads);
    void EnablePlay(bool enabled) { m_play->setEnabled(enabled); }

    void Hide();

private:
    engine::Node* m_landlordCalls = nullptr;
    engine::Node* m_scoreCalls = nullptr;
    std::array<engine::Widget*, kHighestCall> m_scores{};
    engine::Widget* m_pass = nullptr;
    engine::Widget* m_reselect = nullptr;
    engine::Widget* m_hint = nullptr;
    engine::Widget* m_play = nullptr;
};

} // namespace DDZ
