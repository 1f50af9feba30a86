#pragma once

#include "Classes/Mahjong/Tiles/ImageCard.h"

namespace Mahjong {

/// The layout's panels for the two choices that open a hand: the swap and the missing suit.
class ChoicePanels {
public:
    /// Makes a button of the table call the function.
    using BindButton = std::function<void(engine::Widget&, std::function<void()>)>;

    /// False when a widget is missing.
    [[nodiscard]] bool Bind(const engine::Node& layout, const BindButton& bindButton,
                            std::function<void()> onSwap, const std::function<void(Suit)>& onSuit);

    void DisplayDispathCardLayer(bool shown) { m_pSwapPanel->setVisible(shown); }

    /// Which way the tiles went round; an empty name hides the picture.
    void DisplaySwapDirection(std::string_view picture);

    /// The suggested suit pulses.
    void DisplayDingQue(Suit suggested);
    void HideDingQue();

    void HideAll();

private:
    struct SuitButton {
        engine::Widget* plain = nullptr;
        engine::Widget* suggested = nullptr;
    };

    engine::Node* m_pSwapPanel = nullptr;
    engine::Sprite* m_swapDirection = nullptr;
    engine::Node* m_pSuitPanel = nullptr;
    std::array<SuitButton, kSuits> m_pBtnSuit;
};

} // namespace Mahjong
