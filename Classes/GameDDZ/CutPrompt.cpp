/*
 * Shows the deck before a deal while one player cuts it. Bind comes first; AskPlayer or WaitFor
 * then spreads the cards, and Cut or Hide ends the prompt. The same spread serves both sides, with
 * buttons for the one who cuts and a caption for those who wait.
 */
#include "Classes/GameDDZ/CutPrompt.h"

#include "core/ui/QDDictionary.h"
#include "rules/GameDDZ/DDZGameLogic.h"

using namespace engine;

namespace DDZ {

namespace {

constexpr RowStyle kDeckRow{anchor::kCenter, {640, 360}, 0.8f, 27};
constexpr std::size_t kSpreadCards = 48;
// In screen coordinates this is (640 + 65, 360 - 40) = (705, 320).
constexpr Vec2 kPile = kDeckRow.position + Vec2{65, -40};
constexpr int kUnderneath = -10;
constexpr Seconds kCutTime = 1.5;

} // namespace

bool CutPrompt::Bind(Node& layout) {
    m_deck = AddCardRow(layout, "CutDeck", kDeckRow);
    m_deck->SetCutMode(true);
    m_deck->SetTouchEnable(true);
    // Stops at the first missing widget and leaves the later pointers null, so the prompt must not
    // be used after a false.
    return layout.bind(m_cut, "Button_cut") && layout.bind(m_cancel, "Button_cancel") &&
           layout.bind(m_caption, "Text_CutCardUser");
}

void CutPrompt::AskPlayer() {
    Spread(true);
}

void CutPrompt::WaitFor(std::string_view nickname) {
    Spread(false);
    m_caption->setText(lookUp("@UsetCutCard", nickname));
}

void CutPrompt::Spread(bool isOwnCut) {
    m_deck->SetCardData(std::span(CGameLogic::m_cbCardData).first(kSpreadCards));
    m_deck->SetCardShow(false);
    m_deck->setVisible(true);
    m_deck->setAction();
    // True goes in wherever the player may not choose: here while another player cuts, and in Cut
    // once the choice is made.
    m_deck->setTouch(!isOwnCut);
    m_caption->setVisible(!isOwnCut);
    ShowButtons(isOwnCut);
}

void CutPrompt::Hide() {
    m_deck->setVisible(false);
    m_caption->setVisible(false);
    ShowButtons(false);
}

void CutPrompt::Cut(std::function<void()> onDone) {
    m_deck->setTouch(true);
    ShowButtons(false);
    // The sprites move in the deck's own space, so the screen position is converted first.
    const Vec2 pile = m_deck->fromScreen(kPile);
    for (const Card card : m_deck->GetCardData()) {
        Sprite& sprite = *m_deck->GetSprite(card);
        if (std::ranges::count(m_deck->GetCutCards(), card) > 0) {
            sprite.setZOrder(kUnderneath);
            sprite.run(act::moveTo(0.3, pile));
        } else {
            // The chosen cards arrive after 0.3 s. The rest start at 0.5 s and arrive at 0.9 s,
            // which is well before the callback at 1.5 s.
            sprite.run(act::sequence({act::delay(0.5), act::moveTo(0.4, pile)}));
        }
    }
    m_deck->after(kCutTime, std::move(onDone));
}

void CutPrompt::ShowButtons(bool visible) {
    m_cut->setVisible(visible);
    m_cancel->setVisible(visible);
}

} // namespace DDZ
