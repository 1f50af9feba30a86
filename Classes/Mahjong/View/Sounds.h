#pragma once

#include "QDCore/QDTypes.h"

/// A gender of 0 speaks with the woman's voice, any other with the man's.
namespace Mahjong {

enum class Effect : u8 { Alarm = 100, Click = 101, Shuffle = 102, Lose = 105, Win = 106 };

void PlayEffectSound(Effect effect);

/// A discard reaches its river.
void PlayGiveSound();

/// Names the tile of that index.
void PlayOutCardSound(u8 gender, u8 index);

/// Calls the first of chi, peng, kong and win that `action` holds; a self-drawn win only on its own.
void PlayActionSound(u8 gender, u8 action);

} // namespace Mahjong
