#pragma once

#include "rules/GameDDZ/CardTypes.h"

#include <string>

namespace DDZ {

/// Calling a score has that score as its number.
enum class ActionSound {
    CallOne = 1,
    CallTwo,
    CallThree,
    NoCall,
    Ready = 100,
    CardsLand,
    Straight,
    PairStraight,
    Plane,
    Bomb,
    Lose,
    Win,
    Deal,
    Click,
    CallLandlord,
    DeclineLandlord,
    Pass,
};

/// Any other number plays nothing.
void PlayActionSound(ActionSound sound);

void PlayTableMusic();

/// What a player says with a sorted play: how few cards are left, that it only just beats `previous`, or its
/// name. It is a clip's name for `PlayOutCardSound`, empty when the cards are no play.
std::string RemarkOnPlay(const CardList& play, const CardList& previous, std::size_t cardsLeft);
std::string RemarkOnPass();

/// Speaks a remark in the voice of that gender.
void PlayOutCardSound(u8 gender, std::string_view remark);

} // namespace DDZ
