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
    for (int value = 0; value <= static_cast<int>(last); ++value) {
        if (matches(static_cast<Enum>(value))) {
            return static_cast<Enum>(value);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<u16> Dialect::subOf(Message message) const {
    switch (message) {
    case Message::GameStart:
        return 100;
    case Message::OutCard:
        return 101;
    case Message::SendCard:
        return 102;
    case Message::OperateNotify:
        return subOperateNotify;
    case Message::OperateResult:
        return subOperateResult;
    case Message::GameEnd:
        return subGameEnd;
    case Message::UserChiHu:
        return onlyIf<u16>(playsOn, 107);
    case Message::GangScore:
        return onlyIf<u16>(playsOn, 108);
    case Message::BackGangScore:
        return onlyIf<u16>(playsOn, 109);
    case Message::BackGangWeave:
        return onlyIf<u16>(playsOn, 121);
    case Message::DingQue:
        return onlyIf<u16>(hasMissingSuit, 110);
    case Message::DingQueFinish:
        return onlyIf<u16>(hasMissingSuit, 111);
    case Message::DispathThreeCard:
        return onlyIf<u16>(hasSwap, 112);
    case Message::DispathThreeCardFinish:
        return onlyIf<u16>(hasSwap, 113);
    case Message::GameBigEnd:
        return subGameBigEnd;
    }
    return std::nullopt;
}

std::optional<Message> Dialect::messageOf(u16 sub) const {
    return findEnumerator(Message::GameBigEnd, [&](Message message) { return subOf(message) == sub; });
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
    return findEnumerator(Phase::Play, [&](Phase phase) { return statusOf(phase) == status; });
}

const Dialect& dialectOf(u16 kind) {
    for (const Dialect* dialect : {&kBloodBattle, &kThreeSuit, &kTwoSuit, &kDDH}) {
        if (dialect->kind == kind) {
            return *dialect;
        }
    }
    QD_FAIL();
    return kBloodBattle;
}

} // namespace protocol::mahjong
