#pragma once

#include "Classes/Mahjong/Tiles/ImageCard.h"

namespace Mahjong {

/// The layout's panels for the two choices that open a hand: the swap and the missing suit.
class ChoicePanels {
public:
    /// Makes a button of the table call the function.
    using BindButton = std::function<void(engine::Widget&, std::function<void()>)>;

    struct Handlers {
        std::function<void()> onSwap;
        std::array<std::function<void()>, kSuits> onSuit;
    };

    /// False when a widget is missing.
    [[nodiscard]] bool Bind(const engine::Node& layout, const BindButton& bindButton,
                            const Handlers& handlers);

    void DisplayDispathCardLayer(bool shown) { m_pSwapPanel->setVisible(shown); }

    /// Which way the tiles went round; an empty name hides the picture.
    void DisplaySwapDirection(std::string_view picture);

    /// The suggested suit pulses.
    void DisplayDingQue(Suit suggested);
    void HideDingQue();

    void HideAll();

private:
    engine::Node* m_pSwapPanel = nullptr;
    engine::Widget* m_pBtnSwapSure = nullptr;
    engine::Sprite* m_swapDirection = nullptr;
    engine::Node* m_pSuitPanel = nullptr;
    // Each suit has a plain face and one for when it is suggested.
    std::array<engine::Node*, kSuits> m_pBtnSuit{};
    std::array<engine::Widget*, kSuits> m_pSuitTip1{};
    std::array<engine::Widget*, kSuits> m_pSuitTip2{};
};

} // namespace Mahjong
