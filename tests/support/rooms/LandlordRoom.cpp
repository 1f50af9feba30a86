/*
 * Plays whole landlord rooms through the client's screen and compares what is shown with a copy of
 * the server's table. playRoom() has the room made with an OpenReferee, which fills m_truth, and
 * then loops: a frame, a look(), and either a trip away or a move. look() refreshes m_truth, and
 * moment(), move() and play() decide by it, so they have to run after it. watchLastHand() compares
 * a playback with the m_truth and m_chair that an earlier playRoom() left behind.
 */
#include "tests/support/rooms/LandlordRoom.h"

#include "Classes/GameDDZ/DDZBigResult.h"
#include "Classes/GameDDZ/DDZGameRecord.h"
#include "Classes/GameDDZ/DDZLittleResult.h"
#include "Classes/Record/ParserRecord.h"

namespace test {
namespace {

using namespace DDZ;
using servers::landlord::Hand;
using servers::landlord::LandlordReferee;
using Truth = LandlordRoom::Truth;

class OpenReferee : public LandlordReferee {
public:
    OpenReferee(servers::TableHost& host, Truth& truth)
        : LandlordReferee(host), m_host(host), m_truth(truth) {}

    // Copies the whole table into the player's Truth, so that the checks go on working after the
    // referee is gone.
    void tell() const { m_truth = {hand(), cards(), m_host.totals(), m_host.room()}; }

    servers::GameMessage roomEnd(bool showNow) const override {
        // The room can be gone by the next look(), so the final state is taken here, before the
        // closing message is built.
        tell();
        return LandlordReferee::roomEnd(showNow);
    }

private:
    servers::TableHost& m_host;
    Truth& m_truth;
};

} // namespace

void LandlordRoom::playRoom(u32 seed, const std::string& callingMode) {
    // Has to be set before openRoom(), because the unchecked cast in look() relies on the room's
    // referee being an OpenReferee.
    servers->roomOptions().makeReferee = [this](servers::TableHost& host) {
        return std::make_unique<OpenReferee>(host, m_truth);
    };
    // The player's choices all come from this generator, so the same seed gives the same sequence
    // of random numbers.
    m_random.seed(seed);
    m_trips.clear();
    ASSERT_NO_FATAL_FAILURE(openRoom(protocol::kKindLandlord, seed, {callingMode}));
    m_chair = ownChair();
    Seconds lastMove = engine::clock().now();
    // A fatal failure inside look() or move() returns only from that method. HasFailure() is what
    // ends the loop then.
    while (!shown<CDDZBigResult>() && !HasFailure()) {
        ASSERT_LT(engine::clock().now() - lastMove, kStall) << "the table has stalled";
        step(kLongFrame);
        look();
        // A trip away skips the move and does not renew lastMove; only an action of the player
        // does.
        if (!wanderOff() && move()) {
            lastMove = engine::clock().now();
        }
    }
    // Past the first fault the player stops, and there is no room's end to read.
    ASSERT_FALSE(HasFailure());
    firstTime("room-result");
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        EXPECT_EQ(numberOn("Text_Total", chair), m_truth.totals[chair]);
        // The seat's two counts have to add up to the hands of the room, such as 4 and 2 in a room
        // of 6.
        EXPECT_EQ(numberOn("Text_Restlt", chair) + std::stoi(textOf(fmt::format("Text_Restlt{}_0", chair))),
                  m_truth.room.totalHands);
    }
    tap("Btn_Close");
    awaitLobby();
}

void LandlordRoom::watchLastHand() {
    ASSERT_NO_FATAL_FAILURE(openLastHand(protocol::kKindLandlord));
    ASSERT_TRUE(advanceUntil([this] { return shown<CDDZGameRecord>() && shown("Text_Name1"); }));
    EXPECT_EQ(textOf("Text_Name1"), kPlayerName);
    tap("Button_2");
    while (!ParserRecord::GetInstance()->IsFinished()) {
        step(kLongFrame);
        // The farmer's mark appears only once a landlord is known, so before that the moment is
        // plain "playback", unless a trick with a pass is on the table.
        firstTime(shown("Img_Box0") && shown("Played2") ? "playback-trick"
                  : shown("farmer0")                    ? "playback-landlord"
                                                        : "playback");
    }
    firstTime("playback-end");
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        // At the end of the playback each seat holds the cards that were left when the room's last
        // hand ended.
        EXPECT_EQ(cardsOn("Hand", viewOf(chair)), m_truth.cards[chair]);
    }
    expectTheStakes();
    tap("Button_4");
    for (int page = 0; page < 2; ++page) {
        pressKey(engine::Key::Back);
    }
    ASSERT_FALSE(shown<QDDialogLayer>());
}

u16 LandlordRoom::viewOf(u16 chair) const {
    // Widgets at the table are numbered by view, relative to the player's own chair, so m_chair
    // has to be set first. The result sheets are numbered by the chair itself.
    return ViewSeatOf(chair, m_chair);
}

bool LandlordRoom::isShown(std::string_view name, u16 index) const {
    return shown(fmt::format("{}{}", name, index));
}

int LandlordRoom::numberOn(std::string_view name, u16 index) const {
    return std::stoi(textOf(fmt::format("{}{}", name, index)));
}

CardList LandlordRoom::cardsOn(std::string_view name, u16 view) const {
    const auto* const row = dynamic_cast<CCardControl*>(shown(fmt::format("{}{}", name, view)));
    // A row that is not on screen counts as no cards, since the cast of a null pointer gives null.
    return row ? CardList(row->GetCardData()) : CardList();
}

void LandlordRoom::look() {
    catchUp();
    if (room()) {
        // The copy is taken after catchUp(), so that client and server are compared at the same
        // point. Without a room, the copy from roomEnd() stays in use.
        static_cast<OpenReferee&>(room()->referee()).tell();
    }
    ASSERT_EQ(messageBoxText(), "");
    EXPECT_EQ(textOf("Text_RoomNo"), std::to_string(m_truth.room.number));
    if (shown<CDDZLittleResult>()) {
        expectTheResult();
    } else if (m_truth.hand.phase != Hand::Phase::Over) {
        expectTheHand();
    }
}

void LandlordRoom::expectTheHand() {
    const Hand& hand = m_truth.hand;
    const bool playing = hand.phase == Hand::Phase::Playing;
    const bool ownTurn = hand.currentChair == m_chair;
    EXPECT_EQ(textOf("Text_JuShu"),
              fmt::format("{}/{}", m_truth.room.handsPlayed(), m_truth.room.totalHands));
    EXPECT_EQ(cardsOn("Hand", kOwnView), m_truth.cards[m_chair]);
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        const u16 view = viewOf(chair);
        EXPECT_EQ(numberOn("Text_Score", view), m_truth.totals[chair]);
        if (chair != m_chair) {
            EXPECT_EQ(textOf(fmt::format("Image_cardbg{}/Text", view)),
                      std::to_string(m_truth.cards[chair].size()));
        }
        if (hand.currentChair != kNoChair) {
            EXPECT_EQ(isShown("Img_Dir", view), chair == hand.currentChair);
        }
    }
    if (!hand.tableCards.empty()) {
        EXPECT_EQ(cardsOn("Played", viewOf(hand.tableChair)), hand.tableCards);
        // Each computer that has passed on the cards on the table shows it while they lie there.
        for (u16 chair = nextChair(hand.tableChair); chair != hand.currentChair && chair != hand.tableChair;
             chair = nextChair(chair)) {
            EXPECT_TRUE(chair == m_chair || isShown("Img_Box", viewOf(chair))) << "chair " << chair;
        }
    }
    // Until play begins the back cards have to look face down. Only the first of them is compared.
    EXPECT_EQ(dynamic_cast<CCardControl&>(*shown("BackCards")).GetSprite(0)->pictureName(),
              FrameOf(playing ? hand.backCards.front() : kNoCard));
    expectTheStakes();

    // The rule picks which of the two rows of calling buttons belongs to the player's turn; the
    // other must stay hidden.
    const bool callsScores = m_truth.room.rules & RULE_DDZ_CALL_SCORE;
    EXPECT_EQ(shown("Node_CallScore") != nullptr, ownTurn && !playing && callsScores);
    EXPECT_EQ(shown("Node_CallDZ") != nullptr, ownTurn && !playing && !callsScores);
    EXPECT_EQ(shown("Btn_OutCard") != nullptr, ownTurn && playing);
    // Whoever leads has no cards to pass on, so the pass button needs cards on the table.
    EXPECT_EQ(shown("Btn_dot") != nullptr, ownTurn && !hand.tableCards.empty());
    EXPECT_FALSE(shown("Btn_Prepare") || shown("Btn_Invite"));
}

void LandlordRoom::expectTheStakes() {
    const Hand& hand = m_truth.hand;
    EXPECT_EQ(textOf("Text_difen"), std::to_string(hand.baseScore));
    EXPECT_EQ(textOf("Text_bomnum"), std::to_string(hand.multiple));
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        const u16 view = viewOf(chair);
        EXPECT_EQ(numberOn("Text_zha", view), hand.bombs[chair]);
        EXPECT_EQ(isShown("landlord2_", view), chair == hand.landlord);
        EXPECT_EQ(isShown("farmer", view), hand.landlord != kNoChair && chair != hand.landlord);
    }
}

void LandlordRoom::expectTheResult() {
    const Hand& hand = m_truth.hand;
    // The landlord wins or loses double against two farmers. With base score 3 and multiple 4, an
    // empty landlord's hand gives 3 * 4 * 2 = 24 and each farmer -12; if cards are left it is -24
    // and 12.
    const int landlordsGain =
        hand.baseScore * hand.multiple * (m_truth.cards[hand.landlord].empty() ? 2 : -2);
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        const int gain = chair == hand.landlord ? landlordsGain : -landlordsGain / 2;
        EXPECT_EQ(numberOn("Text_Score", chair), gain);
        // The result lays out the cards left in each hand, one child for each card.
        EXPECT_EQ(shown(fmt::format("Sprite_user_{}/Cards", chair))->children().size(),
                  m_truth.cards[chair].size());
        if (chair == m_chair) {
            EXPECT_TRUE(shown(gain > 0 ? "Img_Win" : "Img_Lose"));
        }
    }
}

// Names the present situation by server state and screen together. The name is the key by which
// wanderOff() limits itself to one trip.
std::string LandlordRoom::moment() const {
    if (shown<CDDZLittleResult>()) {
        return shown("Img_Win") ? "won" : "lost";
    }
    const bool ownTurn = m_truth.hand.currentChair == m_chair;
    switch (m_truth.hand.phase) {
    case Hand::Phase::Calling:
        return ownTurn ? "calling" : "hearing-calls";
    case Hand::Phase::Playing:
        return !ownTurn ? "watching" : m_truth.hand.tableCards.empty() ? "leading" : "answering";
    case Hand::Phase::Over:
        break;
    }
    const std::string when = m_truth.room.hasStarted() ? "between-hands" : "before-the-deal";
    // With the hand over and no result up, the button means that the player has still to get
    // ready, and the mark that it has done so, as in "ready-before-the-deal". With neither, the
    // last play is still on view.
    return shown("Btn_Prepare") ? when : shown("Img_OK1") ? "ready-" + when : "last-play";
}

bool LandlordRoom::wanderOff() {
    firstTime(moment());
    // The count is tested first, so a moment of the last hand is not entered in m_trips.
    if (m_truth.room.handsPlayed() == m_truth.room.totalHands || !m_trips.insert(moment()).second) {
        return false;
    }
    leaveAndReturn();
    // The restored screen is compared at once, before a move could cover up a difference.
    look();
    return true;
}

bool LandlordRoom::move() {
    if (shown<CDDZLittleResult>()) {
        tap(shown("Btn_LittleResult_Look") ? "Btn_LittleResult_Look"
            : m_random() % 2               ? "Btn_LittleResult_Start"
                                           : "Btn_Close");
    } else if (shown("Btn_Prepare")) {
        tap("Btn_Prepare");
    } else if (shown("Node_CallDZ")) {
        tap(m_random() % 2 ? "Btn_grab" : "Btn_rob");
    } else if (shown("Node_CallScore")) {
        // A score that is too low cannot be pressed, and the player tries again.
        tap(std::array{"Btn_NoCall", "Button_one", "Button_two", "Button_three"}[m_random() % 4]);
    } else if (shown("Btn_OutCard") && !shown("Hand1")->hasActions()) {
        // Cards in motion have no settled place for sweep() to aim at, so the player waits and a
        // later frame tries again.
        play();
    } else {
        return false;
    }
    return true;
}

void LandlordRoom::play() {
    const CardList before = cardsOn("Hand", kOwnView);
    const CardList smallest = CGameLogic::SearchOutCard(before, m_truth.hand.tableCards);
    // Half of the turns go by one to three hints. The rest pass when nothing fits, or now and then
    // by choice, and otherwise select by dragging.
    if (m_random() % 2) {
        for (auto presses = m_random() % 3 + 1; presses > 0 && shown("Btn_Hint"); --presses) {
            tap("Btn_Hint");
        }
        // A hint without a possible play passes the turn, which takes the button away; with one,
        // it has to remain.
        ASSERT_EQ(shown("Btn_Hint") == nullptr, smallest.empty()) << "a hint passes only without a play";
    } else if (smallest.empty() || (shown("Btn_dot") && m_random() % 8 == 0)) {
        tap("Btn_dot");
    } else {
        // The first two cards are selected and put back, so a card that stays raised fails the
        // check in the second sweep.
        sweep(before.first(2));
        tap("Btn_reelect");
        sweep(smallest);
    }
    if (shown("Btn_OutCard")) {
        firstTime("selection");
        tap("Btn_OutCard");
        // A play that was taken either ends the turn or changes the hand.
        ASSERT_FALSE(shown("Btn_OutCard") && cardsOn("Hand", kOwnView) == before) << "the play was refused";
    }
}

void LandlordRoom::sweep(const CardList& wanted) {
    const auto& hand = dynamic_cast<CCardControl&>(*shown("Hand1"));
    const auto corner = [&](Card card) { return hand.GetSprite(card)->screenBox().at({0.2f, 0.6f}); };
    const auto isWanted = [&](Card card) { return std::ranges::count(wanted, card) > 0; };
    const CardList held(hand.GetCardData());
    // Each round finds one run of wanted neighbours and drags from its first card to its last.
    // With positions 1, 2 and 4 wanted, the drags go from 1 to 2 and from 4 to 4.
    for (auto first = std::ranges::find_if(held, isWanted); first != held.end();) {
        const auto end = std::find_if_not(first, held.end(), isWanted);
        drag(corner(*first), corner(end[-1]), 2 * kFrame);
        first = std::find_if(end, held.end(), isWanted);
    }
    EXPECT_EQ(CardList(hand.GetShootCard()), Sorted(wanted));
}

} // namespace test
