#pragma once

#include "Classes/Mahjong/Results/ResultStyle.h"
#include "Classes/Mahjong/Tiles/DiscardCardControl.h"
#include "protocol/mahjong/Dialect.h"

namespace Mahjong {

/// Where things lie on a table of four or of three.
struct Arrangement {
    RiverShape river;
    PerSide<engine::Vec2> riverCorners;
    /// How far above the middle of the screen the clock, the counters, the logo and the side seats' calls
    /// stand.
    float lift = 0;
};

inline constexpr Arrangement kFourSeats{.river = kFourSeatRiver,
                                        .riverCorners = {{480, 420}, {932, 245}, {420, 95}, {225, 175}}};

inline constexpr Arrangement kThreeSeats{
    .river = kThreeSeatRiver,
    .riverCorners = {.right = {930, 245}, .bottom = {400, 150}, .left = {238, 175}},
    .lift = 100};

/// How a seat's melds and hand stand together in the middle of their side.
struct RowSpacing {
    float topHandDrop = 16;
    float rightLift = 20;
    float ownStandingShift = 0;
    float ownOpenGap = 25;
};

inline constexpr PerSide<engine::Vec2> g_vecSelectCard{{280, 680}, {1240, 450}, {100, 278}, {100, 450}};
inline constexpr PerSide<engine::Vec2> g_vecChiHuIcon{{340, 600}, {1205, 505}, {620, 170}, {88, 505}};

/// The buttons of an offer line up leftwards from the pass button.
struct ActionBarStyle {
    engine::Vec2 passAt;
    /// From the pass button to its neighbour, and between the others. At 0 they stand edge to edge.
    float firstStep = 0;
    float step = 0;
    // The pictures under the icons.
    std::string_view passGround = "Btn_bg.png";
    std::string_view pengGround = "Btn_bg.png";
    std::string_view otherGround = "Btn_guobg.png";
    bool chiHasGround = true;
    // Of the icons, from the middle of their buttons.
    engine::Vec2 passIconShift{};
    engine::Vec2 otherIconShift{};
    float passIconScale = 1;
    float pressScale = 0.9f;
    float kongChoiceScale = 0.95f;
};

inline constexpr ActionBarStyle kThreeSeatBar{.passAt = {950, 195},
                                              .firstStep = 170,
                                              .step = 210,
                                              .passGround = "Btn_guobg.png",
                                              .otherGround = "Btn_bg.png",
                                              .chiHasGround = false};

struct ClockStyle {
    /// Whether the light of the seat whose turn it is goes out every other second.
    bool blinks = false;
    /// The seconds left at which the player's own turn sounds the alarm.
    std::span<const u32> alarms;
};

inline constexpr std::array<u32, 2> kTwoWarnings{6, 3};
inline constexpr std::array<u32, 5> kCountdown{4, 3, 2, 1, 0};
inline constexpr ClockStyle kBlinkingClock{.blinks = true, .alarms = kTwoWarnings};
inline constexpr ClockStyle kSteadyClock{.alarms = kCountdown};

struct Logo {
    std::string_view sprite;    ///< Of the table's layout.
    std::string_view picture{}; ///< Empty for the layout's own.
};

/// For Variant::logic.
template <typename Logic>
const CGameLogic& LogicOf() {
    return *Logic::GetInstance();
}

/// The values in which the games of the family differ; a default is what most of them do. Steps that differ
/// are virtual functions of HandFlow. Whatever is given a variant keeps a reference to it.
struct Variant {
    const Dialect& dialect;
    const CGameLogic& (*logic)();
    /// Also says whether the table and the invitation name the room's rules, and in which order.
    const ResultStyle& results;
    std::string_view shareTitle; ///< The dictionary key of an invitation's title.

    // The table.
    Arrangement arrangement;
    RowSpacing rows{};
    PerSide<engine::Vec2> suitIcons = g_vecSelectCard;
    PerSide<engine::Vec2> winIcons = g_vecChiHuIcon;
    ActionBarStyle bar;
    ClockStyle clock;
    Logo logo;
    Logo swapLogo; ///< In a room that plays the swap.
    bool holdsEffectSheets = true;
    /// Whether the face of a seat without a game id opens the personal-info dialog too.
    bool showsInfoOfAnyFace = true;

    // A hand.
    bool suggestsSwap = false;
    /// Whether an offer with ACTION_ZI_MO can be neither passed nor left by a discard.
    bool mustTakeSelfDrawnWin = true;
    bool drawWithoutOfferHidesBar = false;
    /// The player's clock for a claim on a discard; 0 for none.
    u32 claimSeconds = 0;
    bool centresHandAfterDiscard = false;

    // Its end.
    /// Whether the sound of winning or losing follows CMD_S_GameEnd::otherScores instead of the scores shown.
    bool endSoundByOtherScore = false;
    Seconds resultDelay = 2;
    bool resultStopsSounds = false;
    /// Whether the ready button sends the seat panels back to their waiting places, as the result's start
    /// button does.
    bool readyReturnsPanels = true;
};

} // namespace Mahjong
