#pragma once

#include "Classes/GameDDZ/PokerCardControl.h"
#include "engine/scene/Layer.h"

namespace DDZ {

/// The effects that greet a remarkable play, and the warning of a short hand. An effect replaces a running
/// one of its own kind and runs beside the others.
class DDZAction : public engine::Layer {
public:
    bool init() override;

    /// Builds the frame animations that the engine's cache lacks.
    bool InitAnimate();

    /// The sound and the effect of a sorted play, if it has any.
    void Greet(const CardList& play);

    void PlayPlane();
    void PlaySigleStraight();
    void PlayDoubleStraight();
    void PlayBomb();
    void ThreeAndTwo();

    void ShowWarning(u16 view, bool show);

private:
    engine::Node* AddHolder(std::string name);

    CardSheet m_cardSheet;
    std::vector<engine::SheetLease> m_sheets;
    engine::Node* m_plane = nullptr;
    engine::Node* m_straight = nullptr;
    engine::Node* m_pairStraight = nullptr;
    engine::Node* m_bomb = nullptr;
    engine::Node* m_tripleWithPair = nullptr;
    PerChair<engine::Node*> m_warnings{};
};

} // namespace DDZ
