/*
 * Turns table events into sound files, all of which leave through Play to the shared AudioEngine.
 * Fixed effects map straight to a file, while spoken calls and tile names pass through Say, which
 * picks the voice's folder.
 */
#include "Classes/Mahjong/View/Sounds.h"

#include "Classes/Global/AudioEngine.h"
#include "protocol/mahjong/Tiles.h"

#include <fmt/core.h>

namespace Mahjong {
namespace {

using namespace protocol::mahjong;

constexpr std::array<std::pair<Effect, const char*>, 5> kEffects{{{Effect::Alarm, "sound/timeup_alarm.mp3"},
                                                                  {Effect::Click, "sound/ui_click.mp3"},
                                                                  {Effect::Shuffle, "sound/shuffle.mp3"},
                                                                  {Effect::Lose, "sound/lose.mp3"},
                                                                  {Effect::Win, "sound/win.mp3"}}};

// PlayActionSound takes the first entry that shares a bit with the action, so the order here is
// the priority: an action holding both peng and kong says "peng".
constexpr std::array<std::pair<u8, const char*>, 4> kCalls{
    {{kAnyChi, "chi"}, {ACTION_PENG, "peng"}, {ACTION_GANG, "gang"}, {ACTION_CHI_HU, "hu"}}};

void Play(const std::string& file) {
    AudioEngine::GetInstance()->playEffect(file);
}

void Say(u8 gender, std::string_view word) {
    Play(fmt::format("sound/{}/{}.mp3", gender == 0 ? "woman" : "man", word));
}

} // namespace

void PlayEffectSound(Effect effect) {
    for (const auto& [known, file] : kEffects) {
        if (known == effect) {
            Play(file);
        }
    }
}

void PlayGiveSound() {
    Play("sound/give.mp3");
}

void PlayOutCardSound(u8 gender, u8 index) {
    QD_ASSERT(index < kTileKinds);
    // The files count from 1, so index 0 with gender 1 plays sound/man/1.mp3.
    Say(gender, std::to_string(index + 1));
}

void PlayActionSound(u8 gender, u8 action) {
    for (const auto& [bits, word] : kCalls) {
        if (action & bits) {
            Say(gender, word);
            return;
        }
    }
    // Compared whole, not by bit, and reached only when no entry of kCalls matched.
    if (action == ACTION_ZI_MO) {
        Say(gender, "zimo");
    }
}

} // namespace Mahjong
