/*
 * Finds the layout's widgets for the swap and the missing suit, then shows and hides them. Bind
 * fills the pointers that the other methods use without a check, so it has to succeed before they
 * are called. DisplayDingQue and HideDingQue share the pulse: one starts it, the other ends it.
 */
#include "Classes/Mahjong/View/ChoicePanels.h"

namespace Mahjong {
namespace {

namespace act = engine::act;

constexpr std::array kSuitButtons{"Button_wan", "Button_tiao", "Button_tong"};
constexpr Seconds kHalfPulse = 0.5;
constexpr u8 kFaint = 150;
constexpr u8 kOpaque = 255;

} // namespace

bool ChoicePanels::Bind(const engine::Node& layout, const BindButton& bindButton, const Handlers& handlers) {
    if (!(layout.bind(m_pSwapPanel, "ChangeCard") && layout.bind(m_pBtnSwapSure, "ChangeCard/Button_Sure") &&
          layout.bind(m_swapDirection, "huanpai") && layout.bind(m_pSuitPanel, "Node_DingQue"))) {
        return false;
    }
    bindButton(*m_pBtnSwapSure, handlers.onSwap);

    for (Suit suit = 0; suit < kSuits; ++suit) {
        if (!(m_pSuitPanel->bind(m_pBtnSuit[suit], kSuitButtons[suit]) &&
              m_pBtnSuit[suit]->bind(m_pSuitTip1[suit], "Sprite_tip1") &&
              m_pBtnSuit[suit]->bind(m_pSuitTip2[suit], "Sprite_tip2"))) {
            return false;
        }
        // Both faces get the same handler, because DisplayDingQue shows one of the two for each
        // suit.
        bindButton(*m_pSuitTip1[suit], handlers.onSuit[suit]);
        bindButton(*m_pSuitTip2[suit], handlers.onSuit[suit]);
    }
    return true;
}

void ChoicePanels::DisplaySwapDirection(std::string_view picture) {
    m_swapDirection->setVisible(!picture.empty());
    if (!picture.empty()) {
        m_swapDirection->setPicture(picture);
    }
}

// `suggested` indexes the faces, so it must be below kSuits. Hiding first ends a pulse left on
// another suit, so that two do not run at once.
void ChoicePanels::DisplayDingQue(Suit suggested) {
    HideDingQue();
    m_pSuitPanel->setVisible(true);
    for (Suit suit = 0; suit < kSuits; ++suit) {
        m_pSuitTip1[suit]->setVisible(suit != suggested);
        m_pSuitTip2[suit]->setVisible(suit == suggested);
    }
    m_pSuitTip2[suggested]->run(
        act::forever(act::sequence({act::fadeTo(kHalfPulse, kFaint), act::fadeTo(kHalfPulse, kOpaque)})));
}

void ChoicePanels::HideDingQue() {
    m_pSuitPanel->setVisible(false);
    for (engine::Widget* face : m_pSuitTip2) {
        face->stopAllActions();
        // The pulse may stop halfway, as faint as 150, so full opacity is put back.
        face->setOpacity(kOpaque);
    }
}

void ChoicePanels::HideAll() {
    DisplayDispathCardLayer(false);
    DisplaySwapDirection({});
    HideDingQue();
}

} // namespace Mahjong
