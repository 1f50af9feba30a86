/*
 * Replays a recorded hand item by item. DoParser picks the content type for an item, Replay
 * decodes it, and the matching Show applies it and draws the outcome. Where an item changes the
 * tiles in play, m_hand is asked before the view is touched, so that a refusal leaves the two in
 * step. A discard waits in m_hand between items until a meld or a win takes it, or until
 * LandDiscard moves it to its river on the next draw or after the end of the record.
 */
#include "Classes/Mahjong/Playback/GameRecordScene.h"

#include "Classes/Mahjong/TableStyles.h"
#include "Classes/Mahjong/View/Sounds.h"
#include "Classes/PlatForm/GameFrameEngine.h"
#include "QDCore/QDTools.h"

namespace Mahjong {
namespace {

constexpr u8 kWoman = 0;
constexpr Seconds kGiveSoundDelay = 1;
/// As long as the parser waits between two items.
constexpr Seconds kLastDiscardStays = 1;

} // namespace

// m_replay is a reference and m_hand keeps a pointer to style.table, so the style must outlive the
// scene.
GameRecordScene::GameRecordScene(const ReplayStyle& style)
    : PlaybackLayer(kPlayback, style.table.dialect.kind), m_replay(style), m_hand(style.table) {}

bool GameRecordScene::init() {
    m_view = add<TableView>(m_replay.table, [this](u16 chair) { return SwitchViewChairID(chair); });
    Node* settingsButton = nullptr;
    if (!m_view || !m_view->bind(settingsButton, "Btn_Set")) {
        return false;
    }
    settingsButton->setVisible(false);
    m_view->SetUserFaceTouchEnabled(false);
    m_view->ForAllSeats(&SeatView::SetUserInfoLayerPostion);
    m_view->Clock().SetTimerVisible(true);
    if (m_replay.table.dialect.hasMissingSuit) {
        LowerOwnFace();
    }
    return InitPlayback(*m_view);
}

/// The own missing suit lies lower than at the live table. The face and the name follow it within their
/// panel, or it would cover the name; a game without a missing suit keeps them where the live table has them.
void GameRecordScene::LowerOwnFace() {
    // Half the number of chairs is the own view seat: index 2 of four, index 1 of two.
    const SeatView& own = m_view->Seats()[m_hand.ChairCount() / 2];
    own.Panel().children().front()->setPosition(g_vecRecordSelectCard.bottom - g_vecSelectCard.bottom);
}

u16 GameRecordScene::SwitchViewChairID(u16 chair) const {
    return ViewSeatOf(chair, GetMeChairID(), m_hand.ChairCount());
}

template <typename Content>
void GameRecordScene::Replay(const protocol::tagRecordItem& item, std::string_view name) {
    protocol::Reader reader(item.data, m_replay.table.dialect.limits());
    Content content;
    reader(content);
    // An item that is merely too long still counts.
    QD_ASSERT(reader.remaining() == 0);
    // ok() comes first, so that Show is not given content from an item that ended too early.
    QD_CHECK(reader.ok() && Show(content));
    if (!name.empty()) {
        QDLog::debug("{}", name);
    }
}

void GameRecordScene::DoParser(const protocol::tagRecordItem& item) {
    constexpr std::string_view kSwapFinished = "enRecord_user_dispath_card_finish";
    switch (item.type) {
    case protocol::enRecord_init_game:
        return Replay<protocol::tagInitGame>(item, "enRecord_init_game");
    case protocol::enRecord_init_user:
        return ShowPlayers(item.data);
    case enRecord_game_start_dispath_card:
        return Replay<RecordedDeal>(item, "enRecord_game_start_dispath_card");
    case enRecord_user_dispath_card:
        return Replay<RecordedSwap>(item, "enRecord_user_dispath_card");
    case enRecord_user_dispath_card_finish:
        return Replay<RecordedSwapResult>(item, kSwapFinished);
    case enRecord_user_ding_que:
        // With logsMissingSuit this item is logged under the finished swap's name, so that line in
        // a log can stand for either.
        return Replay<RecordedMissingSuit>(item, m_replay.logsMissingSuit ? kSwapFinished : "");
    case enRecord_send_card:
        return Replay<RecordedDraw>(item, "enRecord_send_card");
    case enRecord_out_card:
        return Replay<CMD_S_OutCard>(item, "enRecord_out_card");
    case enRecord_send_nodify_option:
        return Replay<RecordedOffer>(item, "enRecord_send_nodify_option");
    case enRecord_user_option_result:
        return Replay<CMD_S_OperateResult>(item, "enRecord_user_option_result");
    case enRecord_back_gang_weave:
        return Replay<CMD_S_BackGangWeave>(item);
    default:
        QD_FAIL();
    }
}

void GameRecordScene::OnRecordEnd() {
    after(kLastDiscardStays, [this] { LandDiscard(); });
}

// Does nothing when no discard waits, as on the first draw of a hand or after a meld or a win has
// taken the tile. That is why a draw and the end of the record can both call it without asking.
void GameRecordScene::LandDiscard() {
    if (const auto landed = m_hand.LandDiscard()) {
        m_view->HideOutCards();
        m_view->SeatOf(landed->chair).River().AddCardData(landed->tile);
        m_view->SetDiscUser(landed->chair);
    }
}

// Works on the panels alone and leaves m_hand as it is. Unlike Replay it logs before it decodes,
// so the name appears even for an item that cannot be read.
void GameRecordScene::ShowPlayers(ByteView item) {
    QDLog::debug("enRecord_init_user");
    const auto players = protocol::decodeInitUser(item, m_replay.table.dialect.kind);
    QD_CHECK(players);
    for (u16 chair = 0; chair < m_hand.ChairCount(); ++chair) {
        CUserInfoLayer& panel = m_view->SeatOf(chair).Panel();
        panel.SetStringName(QDTools::UnicodeToUTF8(players->nicknames[chair]));
        panel.SetStringScore(players->scores[chair]);
        panel.SetVisibleNickNameAndScore(true);
        panel.LoadUserFace(players->avatarUrls[chair], players->userIds[chair]);
    }
}

bool GameRecordScene::Show(const protocol::tagInitGame& room) {
    RoomBoard& board = m_view->Board();
    board.SetRoomRuleInfo(static_cast<u32>(room.roomNumber), room.rules);
    board.SetGameLogo(room.rules);
    board.SetLeftInning(static_cast<u8>(room.inning));
    return true;
}

// Deal leaves every hand unseen, so each chair must be revealed before ShowTiles can lay its tiles
// open.
bool GameRecordScene::Show(const RecordedDeal& deal) {
    m_hand.Deal(deal.banker);
    m_view->Clear();
    m_view->SeatOf(deal.banker).Panel().SetVisibleZhuang(true);
    for (u16 chair = 0; chair < m_hand.ChairCount(); ++chair) {
        m_hand.Reveal(chair, deal.hands[chair]);
        ShowTiles(chair);
    }
    m_view->Board().SetLeftCardCount(m_hand.m_cbLeftCardCount);
    return true;
}

bool GameRecordScene::Show(const RecordedSwap& swap) {
    if (!m_hand.GiveSwapTiles(swap.chair, swap.given)) {
        return false;
    }
    m_view->SeatOf(swap.chair).SetDispathCardUser(true);
    ShowTiles(swap.chair);
    return true;
}

bool GameRecordScene::Show(const RecordedSwapResult& swap) {
    if (!m_hand.FinishSwap(swap.received)) {
        return false;
    }
    m_view->ForAllSeats(&SeatView::SetDispathCardUser, false);
    // Every hand is drawn again, because the tiles each chair has received are known here, unlike
    // at the live table.
    for (u16 chair = 0; chair < m_hand.ChairCount(); ++chair) {
        ShowTiles(chair);
    }
    return true;
}

bool GameRecordScene::Show(const RecordedMissingSuit& choice) {
    // The hand is not told, so that its tiles stay in their plain order.
    SeatView& seat = m_view->SeatOf(choice.chair);
    seat.SetSelectUser(true);
    seat.ShowMissingSuit(choice.suit);
    return true;
}

bool GameRecordScene::Show(const RecordedDraw& draw) {
    if (!m_hand.Draw(draw.chair, draw.tile)) {
        return false;
    }
    HideSuitMarks();
    // A draw means that nobody has taken the last discard, so it leaves the middle now.
    LandDiscard();
    ShowTiles(draw.chair, draw.tile);
    m_view->Board().SetLeftCardCount(m_hand.m_cbLeftCardCount);
    return true;
}

bool GameRecordScene::Show(const CMD_S_OutCard& out) {
    if (!m_hand.Discard(out)) {
        return false;
    }
    HideSuitMarks();
    ShowTiles(out.chair);
    // Takes away whatever discard is still shown before the new one appears at its seat.
    m_view->HideOutCards();
    m_view->SeatOf(out.chair).SetOutCardInfo(out.tile);
    PlayOutCardSound(kWoman, indexOf(out.tile));
    after(kGiveSoundDelay, PlayGiveSound);
    return true;
}

// The offer itself is not shown. It only marks the point at which the choice of suits is over.
bool GameRecordScene::Show(const RecordedOffer&) {
    HideSuitMarks();
    return true;
}

// A recorded action may carry several bits, and MainAction keeps the one that shaped the table.
// ACTION_PENG | ACTION_CHI_HU is therefore shown as a peng, and only a win without a peng or a
// kong bit goes to ShowWin.
bool GameRecordScene::Show(const CMD_S_OperateResult& action) {
    CMD_S_OperateResult meld = action;
    meld.action = MainAction(action.action);
    if (meld.action == ACTION_CHI_HU) {
        // The item tells no more than these three fields; the rest of the win keeps its defaults.
        return ShowWin({.winner = action.chair, .provider = action.provider, .tile = action.tile});
    }
    return ShowMeld(meld);
}

bool GameRecordScene::ShowMeld(const CMD_S_OperateResult& meld) {
    if (!m_hand.Meld(meld)) {
        return false;
    }
    // Asked after Meld, which may have used the discard up. One that still waits in m_hand keeps
    // its picture.
    if (!m_hand.discard) {
        m_view->HideOutCards();
    }
    // Any other action has been passed to m_hand but makes no meld, so there is nothing to draw or
    // to call out.
    if (meld.action == ACTION_PENG || meld.action == ACTION_GANG) {
        ShowTiles(meld.chair);
        m_view->PlayMeldAnimate(m_hand, meld);
        Announce(meld.action);
    }
    return true;
}

bool GameRecordScene::ShowWin(const CMD_S_UserChiHu& win) {
    if (!m_hand.Win(win)) {
        return false;
    }
    m_view->HideOutCards();
    // The winner's hand holds the winning tile by now, so it can be pushed out at the end.
    ShowTiles(win.winner, win.tile);

    SeatView& seat = m_view->SeatOf(win.winner);
    win.isSelfDrawn() ? seat.PlayZiMoAnimate() : seat.PlayHuPaiAnimate();
    Announce(win.isSelfDrawn() ? ACTION_ZI_MO : ACTION_CHI_HU);
    if (m_replay.announcesActions) {
        // Counted after Win, so that this win is included: the first winner's icon gets 1, the
        // second's 2.
        seat.SetChiHuIcon(m_hand.wins.size(), win.isSelfDrawn());
    }
    return true;
}

bool GameRecordScene::Show(const CMD_S_BackGangWeave& robbed) {
    // The dialect is asked first, so a game that does not score kongs refuses the item without
    // RevertKong touching the hand.
    if (!m_replay.table.dialect.scoresKongs || !m_hand.RevertKong(robbed)) {
        return false;
    }
    m_view->SeatOf(robbed.chair).ShowMelds(m_hand.seats[robbed.chair].m_WeaveItemArray);
    return true;
}

void GameRecordScene::ShowTiles(u16 chair, Tile apart) {
    SeatView& seat = m_view->SeatOf(chair);
    seat.ShowMelds(m_hand.seats[chair].m_WeaveItemArray);
    // TilesOf puts the tile that stands apart last, and the flag tells LayOpen that there is one.
    // With kNoTile the whole hand stays together.
    seat.LayOpen(m_hand.TilesOf(chair, apart), apart != kNoTile);
    seat.RectifyCardControl();
}

void GameRecordScene::HideSuitMarks() {
    m_view->ForAllSeats(&SeatView::SetSelectUser, false);
}

// Both melds and wins are called out through here, so a silent style needs no test at the calls.
void GameRecordScene::Announce(u8 action) const {
    if (m_replay.announcesActions) {
        PlayActionSound(kWoman, action);
    }
}

} // namespace Mahjong
