/*
 * Shows and hides the buttons of the own turn. `Bind` has to succeed before any other call, since
 * the pointers are used unchecked. An offer shows its own group and leaves the other groups as
 * they are, so `Hide` belongs between two different offers.
 */
#include "Classes/GameDDZ/TurnButtons.h"

namespace DDZ {

bool TurnButtons::Bind(const engine::Node& layout) {
    return layout.bind(m_landlordCalls, "Node_CallDZ") && layout.bind(m_scoreCalls, "Node_CallScore") &&
           layout.bind(m_scores[0], "Button_one") && layout.bind(m_scores[1], "Button_two") &&
           layout.bind(m_scores[2], "Button_three") && layout.bind(m_pass, "Btn_dot") &&
           layout.bind(m_reselect, "Btn_reelect") && layout.bind(m_hint, "Btn_Hint") &&
           layout.bind(m_play, "Btn_OutCard");
}

void TurnButtons::OfferLandlord() {
    m_landlordCalls->setVisible(true);
}

void TurnButtons::OfferScores(u8 highestCall) {
    for (u8 score = 1; score <= kHighestCall; ++score) {
        // With a highest call of 1, score 1 is disabled and the higher ones are enabled; with 0
        // all are enabled.
        m_scores[score - 1]->setEnabled(score > highestCall);
    }
    m_scoreCalls->setVisible(true);
}

void TurnButtons::OfferPlay(bool leads) {
    const engine::Vec2 first = m_pass->position();
    // Pass and play stay put and mark the ends of the row. If they are 300 apart, a lead steps by
    // 150, with reselect on the hidden pass button's place and hint at 150; otherwise the step is
    // 100, with reselect at 100 and hint at 200.
    const engine::Vec2 step = (m_play->position() - first) * (leads ? 1.0f / 2 : 1.0f / 3);
    m_reselect->setPosition(leads ? first : first + step);
    m_hint->setPosition(m_reselect->position() + step);
    m_pass->setVisible(!leads);
    for (engine::Widget* const button : {m_reselect, m_hint, m_play}) {
        button->setVisible(true);
    }
    EnablePlay(true);
}

void TurnButtons::Hide() {
    m_landlordCalls->setVisible(false);
    m_scoreCalls->setVisible(false);
    for (engine::Widget* const button : {m_pass, m_reselect, m_hint, m_play}) {
        button->setVisible(false);
    }
}

} // namespace DDZ
