/*
 * Leads the live table from the deal to the first turn. StartHand deals into m_state and keeps the
 * opening offer; after the panels have moved, ShowDeal begins with a swap of tiles, the choice of
 * a missing suit or the turn itself. A swap ends in OnSubDispathThreeCardFinish, which goes on to
 * the missing suit if the dialect has one, and OnSubDingQueFinish starts the turn with the offer
 * from its own message. The handlers update m_state before they redraw the hands.
 */
#include "Classes/Mahjong/HandFlow.h"
#include "Classes/Mahjong/View/Sounds.h"
#include "engine/Engine.h"

namespace Mahjong {
namespace {

constexpr Seconds kPanelsMove = 0.5;
constexpr u32 kChoiceSeconds = 30;
/// How long the tiles of a swap take to arrive, and from how high they slide into the hand.
constexpr Seconds kSwapTime = 2;
constexpr float kSlide = 30;

} // namespace

void HandFlow::StartHand(const CMD_S_GameStart& deal) {
    Reset();
    SetPhase(Phase::Play);
    m_room.round = 1;
    m_room.handsThisRound = deal.handsPlayed;
    m_room.totalHands = deal.totalHands;
    m_state.Deal(deal.banker);
    m_state.Reveal(Me(), deal.tiles);
    m_state.m_wCurrentChair = deal.current;
    // The offer is kept because the table is shown only after the delay. ShowDeal passes it to
    // BeginTurn when neither a swap nor a missing suit comes first.
    m_cbStartActionMask = deal.offer.mask;
    m_cbPendingTile = deal.offer.tile;

    ShowCounters();
    m_view.ForAllSeats(&SeatView::SetMoveInfoPos, kPanelsMove);
    m_dealDelay = engine::scheduler().after(kPanelsMove, [this] { ShowDeal(); });
}

// Brings a waiting deal forward. Once ShowDeal has run, the timer no longer runs and a call does
// nothing, so the opening does not begin twice.
void HandFlow::ShowDealIfPending() {
    if (m_dealDelay.isRunning()) {
        ShowDeal();
    }
}

void HandFlow::ShowDeal() {
    // When ShowDealIfPending got here first, the timer is still running and would otherwise begin
    // the opening a second time.
    m_dealDelay.stop();
    ShowDealtTable();
    // The swap is asked about first because a game may have both; its missing suit then follows
    // when the swap is finished.
    if (m_variant.dialect.swapsUnder(m_room.rules)) {
        BeginSwap();
    } else if (m_variant.dialect.hasMissingSuit) {
        BeginMissingSuit();
    } else {
        BeginTurn({m_cbStartActionMask, m_cbPendingTile});
    }
    PlayEffectSound(Effect::Shuffle);
}

void HandFlow::ShowDealtTable() {
    ShowCounters();
    SeatOf(m_state.m_wBankerChair).Panel().SetVisibleZhuang(true);
    for (u16 chair = 0; chair < m_state.ChairCount(); ++chair) {
        ShowHand(chair, chair == m_state.m_wBankerChair);
    }
}

void HandFlow::BeginSwap() {
    m_choices.DisplayDispathCardLayer(true);
    m_frame.SetGameClock(Me(), CLOCK_DISPATH_THREE, kChoiceSeconds);
    m_view.OwnHand().SetSelectMode(true);
    // A server that has moved the player to another chair since the deal has shown it no tiles there.
    const auto& tiles = m_state.seats[Me()].tiles;
    if (m_variant.suggestsSwap && tiles) {
        m_view.OwnHand().SetShootCard(m_variant.logic().SelectDispathThreeCard(*tiles));
    }
}

void HandFlow::OnEventClickedDispathCard() {
    QDLog::debug("OnEventClickedDispathCard");
    const TileList raised = m_view.OwnHand().GetShootCard();
    const auto hasFirstSuit = [&](Tile tile) { return suitOf(tile) == suitOf(raised.front()); };
    // An unfit choice returns before anything has changed, so the layer, the clock and the raised
    // tiles stay and the player can choose again. The size test also bounds the copy into the
    // message below.
    if (raised.size() != kSwapSize || !std::ranges::all_of(raised, hasFirstSuit)) {
        return;
    }
    m_choices.DisplayDispathCardLayer(false);
    m_frame.KillGameClock(CLOCK_DISPATH_THREE, Me());

    CMD_C_DispathThreeCard swap;
    std::ranges::copy(raised, swap.tiles.begin());
    QD_CHECK(m_state.GiveSwapTiles(Me(), swap.tiles));
    m_frame.SendSocketData(swap.kSub, swap);
    m_view.OwnHand().SetSelectMode(false);
    SeatOf(Me()).SetDispathCardUser(true);
    ShowHand(Me(), Me() == m_state.m_wBankerChair);
}

bool HandFlow::OnSubDispathThreeCard(ByteView data) {
    QDLog::debug("GameScene::OnSubDispathThreeCard");
    const auto swap = Decode<CMD_S_DispathThreeCard>(data);
    // For the own chair the || skips GiveSwapTiles, as the click has already taken those tiles out
    // of the hand. For another chair an empty set will do, since only the number of its tiles is
    // known.
    QD_CHECK(swap && (swap->chair == Me() || m_state.GiveSwapTiles(swap->chair, {})), false);
    if (swap->chair != Me()) {
        SeatOf(swap->chair).SetDispathCardUser(true);
        ShowHand(swap->chair, swap->chair == m_state.m_wBankerChair);
    }
    return true;
}

bool HandFlow::OnSubDispathThreeCardFinish(ByteView data) {
    const auto result = Decode<CMD_S_DispathThreeCardFinish>(data);
    QD_CHECK(result, false);
    // The message names the own tiles only. The other entries stay blank, which is enough to bring
    // the unseen hands back to their size.
    PerSeat<SwapTiles> received{};
    received[Me()] = result->received;
    QD_CHECK(m_state.FinishSwap(received), false);

    m_view.ForAllSeats(&SeatView::SetDispathCardUser, false);
    ShowDealtTable();
    SlideIn(result->received);
    if (m_variant.dialect.layout.namesSwapPartners) {
        ShowSwapDirection(result->partners[Me()]);
    }

    if (m_variant.dialect.hasMissingSuit) {
        BeginMissingSuit();
    } else {
        // The first discard waits for a draw without a tile.
        SetPhase(Phase::Play);
        m_frame.SetGameClock(m_state.m_wCurrentChair, CLOCK_OPERATE, kTurnSeconds);
    }
    return true;
}

// Each card is lifted by kSlide and then moved down by the same amount, so one that rests at y =
// 100 starts at 130 and ends at 100 again. It has to follow ShowDealtTable, which draws the hand
// with the new tiles.
void HandFlow::SlideIn(const SwapTiles& received) {
    for (const Tile tile : received) {
        ImageCard* const card = m_view.OwnHand().GetCardSprite(tile, false);
        card->setPosition(card->position() + engine::Vec2{0, kSlide});
        card->run(engine::act::moveBy(kSwapTime, {0, -kSlide}));
    }
    m_view.OwnHand().GetCardSprite(kNoTile, true);
}

// Compares chairs around the table, wrapping at the last. With four chairs and the own chair 0,
// partner 3 gives (3 + 1) % 4 = 0 and the first picture, partner 1 gets the second, and partner 2
// fits neither test and gets the third.
void HandFlow::ShowSwapDirection(u16 partner) {
    const u16 chairs = m_state.ChairCount();
    if ((partner + 1) % chairs == Me()) {
        m_choices.DisplaySwapDirection("GameZIRE/Images/shunshizhen.png");
    } else if ((Me() + 1) % chairs == partner) {
        m_choices.DisplaySwapDirection("GameZIRE/Images/nishizhen.png");
    } else {
        m_choices.DisplaySwapDirection("GameZIRE/Images/duijia.png");
    }
    m_view.OwnHand().SetTouch(false);
    // The hand takes no touch while the new tiles are sliding, which lasts just as long; the
    // callback gives touch back and clears the picture.
    m_swapPause = engine::scheduler().after(kSwapTime, [this] {
        m_choices.DisplaySwapDirection({});
        m_view.OwnHand().SetTouch(true);
    });
}

void HandFlow::BeginMissingSuit() {
    SetPhase(Phase::MissingSuit);
    const auto& tiles = m_state.seats[Me()].tiles;
    // With no visible tiles there is nothing to base a suggestion on, so a default Suit is passed.
    m_choices.DisplayDingQue(tiles ? m_variant.logic().SelectDingQue(*tiles) : Suit{});
    m_frame.SetGameClock(Me(), CLOCK_DING_QUE, kChoiceSeconds);
}

// Only tells the server and marks the seat. m_cbMissingSuit stays unset until OnSubDingQueFinish
// brings the suits of all chairs together.
void HandFlow::ChooseMissingSuit(Suit suit) {
    m_frame.SendSocketData(CMD_C_DingQue::kSub, CMD_C_DingQue{suit});
    m_choices.HideDingQue();
    SeatOf(Me()).SetSelectUser(true);
    m_frame.KillGameClock(CLOCK_DING_QUE, Me());
}

bool HandFlow::OnSubDingQue(ByteView data) {
    const auto choice = Decode<CMD_S_DingQue>(data);
    QD_CHECK(choice, false);
    // The own seat was marked when the player chose.
    if (choice->chair != Me()) {
        SeatOf(choice->chair).SetSelectUser(true);
    }
    return true;
}

bool HandFlow::OnSubDingQueFinish(ByteView data) {
    const auto result = Decode<CMD_S_DingQueFinish>(data);
    QD_CHECK(result && m_state.IsDealt(), false);
    // Set before ShowHand and BeginTurn are reached, as both depend on whose turn it is.
    m_state.m_wCurrentChair = result->current;
    for (u16 chair = 0; chair < m_state.ChairCount(); ++chair) {
        m_state.seats[chair].m_cbMissingSuit = result->missingSuits[chair];
        SeatOf(chair).PlayDingQueAnimate(result->missingSuits[chair]);
    }
    m_view.OwnHand().SetColorMark(result->missingSuits[Me()]);
    ShowHand(Me(), m_state.m_wCurrentChair == Me());
    SetPhase(Phase::Play);
    BeginTurn(result->offer);
    return true;
}

// Enables the discard only if the turn is the player's and nothing is offered; an offer brings up
// the controls instead. The clock runs for the current chair, whoever sits there.
void HandFlow::BeginTurn(Offer offer) {
    if (m_state.m_wCurrentChair == Me()) {
        if (offer.mask == ACTION_NONE) {
            m_view.OwnHand().SetOutCardEnable(true);
        } else {
            ShowOperateControl(offer);
        }
    }
    m_frame.SetGameClock(m_state.m_wCurrentChair, CLOCK_OPERATE, kTurnSeconds);
}

} // namespace Mahjong
