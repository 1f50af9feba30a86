#include "Classes/Mahjong/View/ChoicePanels.h"

namespace Mahjong {
namespace {

namespace act = engine::act;

constexpr std::array kSuitButtons{"Button_wan", "Button_tiao", "Button_tong"};
constexpr Seconds kHalfPulse = 0.5;
constexpr u8 kFaint = 150;
constexpr u8 kOpaque = 255;

} // namespace

bool ChoicePanels::Bind(const engine::Node& layout, const BindButton& bindButton,
                        std::function<void()> onSwap, const std::function<void(Suit)>& onSuit) {
    engine::Widget* confirm = nullptr;
    if (!(layout.bind(m_pSwapPanel, "ChangeCard") && layout.bind(confirm, "ChangeCard/Button_Sure") &&
          layout.bind(m_swapDirection, "huanpai") && layout.bind(m_pSuitPanel, "Node_DingQue"))) {
        return false;
    }
    bindButton(*confirm, std::move(onSwap));

    for (Suit suit = 0; suit < kSuits; ++suit) {
        auto& [plain, suggested] = m_pBtnSuit[suit];
        const engine::Node* const button = m_pSuitPanel->find(kSuitButtons[suit]);
        if (!(button && button->bind(plain, "Sprite_tip1") && button->bind(suggested, "Sprite_tip2"))) {
            return false;
        }
        for (engine::Widget* face : {plain, suggested}) {
            bindButton(*face, [onSuit, suit] { onSuit(suit); });
        }
    }
    return true;
}

void ChoicePanels::DisplaySwapDirection(std::string_view picture) {
    m_swapDirection->setVisible(!picture.empty());
    if (!picture.empty()) {
        m_swapDirection->setPicture(picture);
    }
}

void ChoicePanels::DisplayDingQue(Suit suggested) {
    HideDingQue();
    m_pSuitPanel->setVisible(true);
    for (Suit suit = 0; suit < kSuits; ++suit) {
        m_pBtnSuit[suit].plain->setVisible(suit != suggested);
        m_pBtnSuit[suit].suggested->setVisible(suit == suggested);
    }
    m_pBtnSuit[suggested].suggested->run(
        act::forever(act::sequence({act::fadeTo(kHalfPulse, kFaint), act::fadeTo(kHalfPulse, kOpaque)})));
}

void ChoicePanels::HideDingQue() {
    m_pSuitPanel->setVisible(false);
    for (const SuitButton& button : m_pBtnSuit) {
        button.suggested->stopAllActions();
        button.suggested->setOpacity(kOpaque);
    }
}

void ChoicePanels::HideAll() {
    DisplayDispathCardLayer(false);
    DisplaySwapDirection({});
    HideDingQue();
}

} // namespace Mahjong
