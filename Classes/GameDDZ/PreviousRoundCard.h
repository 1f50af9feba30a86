#pragma once

#include "core/ui/QDDialogLayer.h"
#include "protocol/landlord/Cards.h"

namespace DDZ {

/// What each chair played in the previous trick, seen from the live table's own chair by the frame's seats.
class PreviousRoundCard : public QDDialogLayer {
public:
    explicit PreviousRoundCard(const PerChair<CardList>& plays) : m_plays(plays) {}

    bool init() override;

    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyBackClicked() override { close(); }

private:
    void AddText(std::string_view key, engine::Vec2 offset);

    PerChair<CardList> m_plays;
    engine::Node* m_background = nullptr;
};

} // namespace DDZ
