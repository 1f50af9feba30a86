#pragma once

#include "Classes/GameDDZ/Seat.h"

namespace DDZ {

/// The deck, spread face down for a player to cut, with the two buttons and the caption of the table's
/// layout.
class CutPrompt {
public:
    /// Adds the deck. False when a widget is missing.
    [[nodiscard]] bool Bind(engine::Node& layout);

    void AskPlayer();
    void WaitFor(std::string_view nickname);
    void Hide();

    /// Piles the deck up, the chosen cards first and underneath, and then calls back.
    void Cut(std::function<void()> onDone);

private:
    void Spread(bool isOwnCut);
    void ShowButtons(bool visible);

    CCardControl* m_deck = nullptr;
    engine::Node* m_cut = nullptr;
    engine::Node* m_cancel = nullptr;
    engine::Label* m_caption = nullptr;
};

} // namespace DDZ
