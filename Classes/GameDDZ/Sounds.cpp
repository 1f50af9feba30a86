/*
 * Picks and plays the table's sounds. Fixed effects go through a table from action to clip. The
 * spoken ones take two steps: RemarkOnPlay or RemarkOnPass chooses a remark, the bare name of a
 * clip, and PlayOutCardSound adds the folder of the voice. The choice is partly random, so calling
 * twice for one play may give two remarks.
 */
#include "Classes/GameDDZ/Sounds.h"

#include "Classes/Global/AudioEngine.h"
#include "QDCore/QDTools.h"
#include "rules/GameDDZ/DDZGameLogic.h"

#include <fmt/format.h>

namespace DDZ {

namespace {

constexpr u8 kMale = 1;
constexpr int kWordings = 3;

using enum ActionSound;

constexpr auto kActionClips = std::to_array<std::pair<ActionSound, std::string_view>>({
    {CallOne, "sound/DDZ/game_girl/jiaofen_1.mp3"},
    {CallTwo, "sound/DDZ/game_girl/jiaofen_2.mp3"},
    {CallThree, "sound/DDZ/game_girl/jiaofen_3.mp3"},
    {NoCall, "sound/DDZ/game_girl/bujiao.mp3"},
    {Ready, "sound/DDZ/cartoon/click_ready.mp3"},
    {CardsLand, "sound/DDZ/cartoon/cardOut.mp3"},
    {Straight, "sound/DDZ/cartoon/series.mp3"},
    {PairStraight, "sound/DDZ/cartoon/seriesTwo.mp3"},
    {Plane, "sound/DDZ/cartoon/plane.mp3"},
    {Bomb, "sound/DDZ/cartoon/bomb.mp3"},
    {Lose, "sound/DDZ/cartoon/fail.mp3"},
    {Win, "sound/DDZ/cartoon/win.mp3"},
    {Deal, "sound/DDZ/cartoon/hairCard.mp3"},
    {Click, "sound/DDZ/cartoon/click.mp3"},
    {CallLandlord, "sound/DDZ/game_girl/jiaodizhu.mp3"},
    {DeclineLandlord, "sound/DDZ/game_girl/bujiao.mp3"},
    {Pass, "sound/DDZ/game_girl/not_4.mp3"},
});

std::string AnyWordingOf(std::string_view remark) {
    // The cast cuts off the fraction, so a draw of 3.7 gives 3. The upper bound therefore lies one
    // above the last wording, or that one would hardly come up.
    return fmt::format("{}_{}", remark, static_cast<int>(QDTools::random(1, kWordings + 1)));
}

std::string NameOf(const CardList& play) {
    // The play must be sorted, since both its type and its top value depend on the order. Singles
    // and pairs are named by value: an ace is one_14, a pair of twos double_15.
    switch (CGameLogic::GetCardType(play)) {
    case TYPE_DDZ_INVALID:
        break;
    case TYPE_DDZ_SINGLE:
        return fmt::format("one_{}", TopOf(play));
    case TYPE_DDZ_PAIR:
        return fmt::format("double_{}", TopOf(play));
    case TYPE_DDZ_TRIPLE:
        return "three";
    case TYPE_DDZ_STRAIGHT:
        return "series";
    case TYPE_DDZ_PAIR_STRAIGHT:
        return "seriesTwo";
    case TYPE_DDZ_PLANE:
        return "plane";
    case TYPE_DDZ_TRIPLE_WITH_ONE:
        // Four cards are one triple with its wing. More, such as 8 for two triples with two
        // singles, make a plane.
        return play.size() == 4 ? "threeAndOne" : "plane";
    case TYPE_DDZ_TRIPLE_WITH_PAIR:
        return play.size() == 5 ? "sandaiyidui" : "plane";
    case TYPE_DDZ_FOUR_WITH_TWO:
        return "sidaier";
    case TYPE_DDZ_FOUR_WITH_TWO_PAIRS:
        return "sidailiangdui";
    case TYPE_DDZ_BOMB:
        return "bomb";
    case TYPE_DDZ_ROCKET:
        return "wangzha";
    }
    return "";
}

} // namespace

void PlayActionSound(ActionSound sound) {
    // An action without an entry plays nothing.
    for (const auto& [action, file] : kActionClips) {
        if (action == sound) {
            AudioEngine::GetInstance()->playEffect(std::string(file));
        }
    }
}

void PlayTableMusic() {
    AudioEngine::GetInstance()->playBackgroundMusic("sound/DDZ/back.mp3");
}

std::string RemarkOnPlay(const CardList& play, const CardList& previous, std::size_t cardsLeft) {
    // The warning about the last cards goes before the name of the play. With 0 left the play is
    // named as usual.
    if (cardsLeft == 1 || cardsLeft == 2) {
        return cardsLeft == 1 ? "onlyOne" : "onlyTwo";
    }
    // True for a 9 on an 8, but not for a 10 on an 8 or a bomb on a single. Half of these plays
    // get a "bigger" remark instead of their name.
    const bool onlyJustBeats = !previous.empty() &&
                               CGameLogic::GetCardType(previous) == CGameLogic::GetCardType(play) &&
                               TopOf(previous) + 1 == TopOf(play);
    return onlyJustBeats && QDTools::random(0, 1) < 0.5 ? AnyWordingOf("bigger") : NameOf(play);
}

std::string RemarkOnPass() {
    return AnyWordingOf("not");
}

void PlayOutCardSound(u8 gender, std::string_view remark) {
    // An invalid play has an empty name and stays silent.
    if (!remark.empty()) {
        const std::string_view voice = gender == kMale ? "DDZ/game_boy" : "DDZ/game_girl";
        AudioEngine::GetInstance()->playEffect(fmt::format("sound/{}/{}.mp3", voice, remark));
    }
}

} // namespace DDZ
