/*
 * Looks up one game's message numbers and phase status bytes by linear search, in both directions,
 * with an empty optional for what that game lacks.
 */
#include "protocol/mahjong/Dialect.h"

namespace protocol::mahjong {
namespace {

template <typename Number>
std::optional<Number> onlyIf(bool exists, Number number) {
    return exists ? std::optional(number) : std::nullopt;
}

/// The enumerator, up to `last`, that `matches`.
template <typename Enum>
std::optional<Enum> findEnumerator(Enum last, auto matches) {
    // An enumerator placed after `last` is never tried, so a phase added after Phase::Play would
    // not be found.
    for (int value = 0; value <= static_cast<int>(last); ++value) {
        if (matches(static_cast<Enum>(value))) {
            return static_cast<Enum>(value);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<u16> Dialect::subOf(Message message) const {
    const auto found = std::ranges::find(numbers, message, &Numbered::message);
    return found == numbers.end() ? std::nullopt : std::optional(found->sub);
}

std::optional<Message> Dialect::messageOf(u16 sub) const {
    // Numbers differ by game: 104 is OperateNotify in DDH but OperateResult in the others.
    const auto found = std::ranges::find(numbers, sub, &Numbered::sub);
    return found == numbers.end() ? std::nullopt : std::optional(found->message);
}

std::optional<u8> Dialect::statusOf(Phase phase) const {
    switch (phase) {
    case Phase::Free:
        return GAME_SCENE_FREE;
    case Phase::Swap:
        return onlyIf(hasSwap, GAME_SCENE_DISPATH_THREE);
    case Phase::MissingSuit:
        return onlyIf(hasMissingSuit, GAME_SCENE_DING_QUE);
    case Phase::Play:
        return playStatus;
    }
    return std::nullopt;
}

std::optional<Phase> Dialect::phaseOf(u8 status) const {
    // A phase the game lacks gives an empty optional, which equals no status: 100 is Swap in
    // blood-battle, but in DDH Swap is empty and Play matches.
    return findEnumerator(Phase::Play, [&](Phase phase) { return statusOf(phase) == status; });
}

const Dialect& dialectOf(u16 kind) {
    // Pointers avoid copies, so the returned reference stays valid after the call.
    for (const Dialect* dialect : {&kBloodBattle, &kThreeSuit, &kTwoSuit, &kDDH}) {
        if (dialect->kind == kind) {
            return *dialect;
        }
    }
    QD_FAIL();
    return kBloodBattle;
}

} // namespace protocol::mahjong
