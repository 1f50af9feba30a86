/*
 * Plays mahjong rooms through the client's screen and compares every seat with the server's
 * referee. Both sides are described by the same Look, one read from pictures and labels and one
 * worked out from the hand's state, and are compared as text. playUntil() is the loop: compare,
 * perhaps leave and return, then make a move or let a frame pass. When the room ends, OpenReferee
 * writes how each seat should look to m_lastHand, so watchLastHand() needs a room that was played
 * to its end.
 */
#include "tests/support/rooms/MahjongRoom.h"

#include "Classes/Mahjong/Playback/GameRecordScene.h"
#include "Classes/Mahjong/View/ChooseChiLayer.h"
#include "Classes/Record/ParserRecord.h"

#include <fmt/ranges.h>

#include <numeric>

namespace test {
namespace {

using namespace Mahjong;
namespace server = ::servers::mahjong;

/// The number that ends a picture's name; 0 without one.
int numberIn(const engine::Sprite& sprite) {
    const std::size_t digits = sprite.pictureName().find_first_of("0123456789");
    // For "game_hu2.png" the search stops at the 2, and stoi reads 2 and ends at the dot.
    return digits == std::string::npos ? 0 : std::stoi(sprite.pictureName().substr(digits));
}

/// What a player reads off the pictures: kNoTile for a back.
Bytes facesOf(std::span<ImageCard* const> cards) {
    Bytes faces;
    for (const ImageCard* card : cards) {
        if (card->isShown()) {
            // Picture numbers start at 1 and tileAt() at 0, so picture 5 is tileAt(4). A picture
            // without a number is a back.
            faces.push_back(numberIn(*card) == 0 ? kNoTile : tileAt(numberIn(*card) - 1));
        }
    }
    return faces;
}

/// One seat, as it looks or as it should.
struct Look {
    Bytes hand; ///< Sorted, so the backs come first.
    std::vector<Bytes> melds;
    Bytes river;
    std::string outCard;
    std::string winIcon;
    std::optional<int> missingSuit;
    std::string score;
    bool isBanker = false;

    // As one text, a failed comparison prints the whole seat at once. A suit of -1 means that none
    // is shown.
    std::string text() const {
        return fmt::format(
            "hand {::02x}\nmelds {:::02x}\nriver {::02x}\nout {}\nwin {}\nsuit {}\nscore {}\nbanker {}", hand,
            melds, river, outCard, winIcon, missingSuit.value_or(-1), score, isBanker);
    }
};

Look lookOnScreen(const TableView& table, const SeatView& seat, enDirection side) {
    const auto sprite = [&](std::string_view kind) {
        const auto* const found =
            table.find<engine::Sprite>(fmt::format("{}_{}", kind, static_cast<int>(side)));
        // A hidden picture counts as absent, so its name, which may be left from earlier, is not
        // compared.
        return found->isShown() ? found : nullptr;
    };
    Look look;
    look.hand = facesOf(seat.OpenHand().isShown() ? seat.OpenHand().Cards() : seat.StandingHand().Cards());
    // The order of the tiles on screen is not compared, only which tiles there are.
    std::ranges::sort(look.hand);
    for (const WeaveCardItem* meld : seat.MeldRow().Items()) {
        look.melds.push_back(facesOf(meld->Cards()));
    }
    look.river = facesOf(seat.River().Cards());
    look.outCard = sprite("OutCard") ? sprite("OutCard")->pictureName() : "";
    look.winIcon = sprite("WinIcon") ? sprite("WinIcon")->pictureName() : "";
    look.missingSuit = sprite("SuitIcon") ? std::optional(numberIn(*sprite("SuitIcon"))) : std::nullopt;
    look.score = seat.Panel().find<engine::Label>("Text_Score")->text();
    look.isBanker = seat.Panel().find("Img_Zhuang")->isShown();
    return look;
}

/// `landsDiscard`: with the discard that nobody took in its river, as a playback leaves it.
Look lookOnServer(const server::MahjongReferee& referee, u16 chair, u16 viewer, i32 total,
                  bool landsDiscard = false) {
    const server::HandState& state = referee.state();
    const server::Seat& seat = state.seats[chair];
    const Dialect& game = referee.judge().game();
    const bool isOver = state.phase == Phase::Free;

    Look look;
    const TileList tiles = referee.judge().logic().SwitchToCardData(seat.hand);
    look.hand.assign(tiles.begin(), tiles.end());
    // While the hand runs, the viewer sees backs in the other seats, and in its own as well once
    // it has won.
    if (!isOver && (chair != viewer || seat.hasWon)) {
        std::ranges::fill(look.hand, kNoTile);
    }
    for (std::size_t order = 0; game.playsOn && order < state.wins.size(); ++order) {
        if (const CMD_S_UserChiHu& win = state.wins[order]; win.winner == chair) {
            // The number is the place of the win in the hand: a self-drawn first win gives
            // "game_zimo1.png", a second win off a discard "game_hu2.png". Games that end with the
            // first win get no icon.
            look.winIcon = fmt::format("game_{}{}.png", win.isSelfDrawn() ? "zimo" : "hu", order + 1);
            // During the hand the winner shows backs with the winning tile last. Once it is over
            // the tiles lie open already, and the last one is kept.
            look.hand.back() = isOver ? look.hand.back() : win.tile;
        }
    }
    for (const tagWeaveItem& meld : seat.melds) {
        Bytes& faces = look.melds.emplace_back(kMeldSize, meld.isPublic ? meld.centre : kNoTile);
        // Growing the meld adds its tile face up, so a concealed kong is kMeldSize backs and then
        // the open tile, while a public one is open throughout.
        faces.resize(meld.kind == ACTION_GANG ? kCopies : kMeldSize, meld.centre);
    }
    const auto waiting = state.waitingDiscard();
    const bool waitsHere = waiting && waiting->chair == chair;
    std::vector<Tile> river = seat.river;
    // A discard that others may still claim lies large beside the river. Only a playback's final
    // look counts it as part of the river.
    if (waitsHere && landsDiscard) {
        river.push_back(waiting->tile);
    } else if (waitsHere) {
        look.outCard = TileFrame::Large(waiting->tile);
    }
    // The river shows only its newest tiles. With 23 discards at a table of four, the first 3 are
    // left out and the last 20 compared.
    const std::ptrdiff_t riverRoom = game.seats() == 4 ? 20 : 36;
    look.river.assign(river.end() - std::min(riverRoom, std::ssize(river)), river.end());
    // Suits that are being chosen are not shown yet, so nothing is expected before play begins.
    if (state.phase == Phase::Play || isOver) {
        look.missingSuit = seat.missingSuit;
    }
    look.score = std::to_string(total + referee.scoresInHand()[chair]);
    look.isBanker = chair == state.banker;
    return look;
}

/// Describes each seat as a playback has to leave it, at the moment that the room ends.
class OpenReferee : public server::MahjongReferee {
public:
    OpenReferee(::servers::TableHost& host, std::vector<std::string>& lastHand)
        : MahjongReferee(host), m_lastHand(lastHand) {}

    ::servers::GameMessage roomEnd(bool showNow) const override {
        // Clearing first makes a further call replace the seats instead of adding to them.
        m_lastHand.clear();
        for (u16 chair = 0; chair < state().chairCount(); ++chair) {
            // Each chair is its own viewer, and the total can be 0 because tilesOnly() drops the
            // score.
            m_lastHand.push_back(tilesOnly(lookOnServer(*this, chair, chair, 0, true)));
        }
        return MahjongReferee::roomEnd(showNow);
    }

    /// A playback keeps the scores from before the hand.
    static std::string tilesOnly(Look look) {
        look.score.clear();
        return look.text();
    }

private:
    std::vector<std::string>& m_lastHand;
};

} // namespace

MahjongRoom::MahjongRoom() {
    servers->roomOptions().makeReferee = [this](::servers::TableHost& host) {
        return std::make_unique<OpenReferee>(host, m_lastHand);
    };
}

const server::MahjongReferee& MahjongRoom::referee() {
    // Needs an open room. playUntil() checks for one before each round, and a move can close it.
    return dynamic_cast<const server::MahjongReferee&>(room()->referee());
}

void MahjongRoom::expectTheServersTable() {
    TableView& table = scene().View();
    const bool isOver = state().phase == Phase::Free;
    const auto isLanding = [](const SeatView& seat) { return seat.River().hasActions(); };
    const SeatView& own = table.SeatOf(ownChair());
    // The screen lags behind the server while the hand is being dealt or laid open and while a
    // discard flies to its river. Comparing then would report differences that the next frames
    // remove, so the check is put off.
    if (!(isOver ? own.OpenHand().isShown() : own.StandingHand().isShown()) ||
        std::ranges::any_of(table.Seats(), isLanding)) {
        return;
    }

    const u16 seats = state().chairCount();
    for (u16 chair = 0; chair < seats; ++chair) {
        const Look seen =
            lookOnScreen(table, table.SeatOf(chair), SideOf(scene().SwitchViewChairID(chair), seats));
        Look wanted = lookOnServer(referee(), chair, ownChair(), room()->totals()[chair]);
        if (isOver) {
            wanted.outCard = seen.outCard; // The tile that ended the hand may stay where it lay.
        }
        ASSERT_EQ(seen.text(), wanted.text()) << "chair " << chair;
    }
    ASSERT_EQ(textOf("Text_count"), std::to_string(state().wall.size()));
    ASSERT_EQ(textOf("Text_inning"),
              std::to_string(room()->room().totalHands - room()->room().handsPlayed()));
    // Whatever one seat wins the others lose, so the totals cancel out.
    ASSERT_EQ(std::reduce(room()->totals().begin(), room()->totals().end()), 0);
    // Where the first win ends the hand, nothing tells of a claimed win while a second winner makes up its
    // mind.
    const bool isWinUntold = !referee().judge().game().playsOn &&
                             std::ranges::count(state().seats, ACTION_CHI_HU, &server::Seat::claim) > 0;
    if (shown<CControlLayer>()) {
        // Another seat's hidden claim can change the offer on the server while the player's
        // buttons stay up. The offer is then judged afresh from the state, and the buttons have to
        // match one that is not empty.
        const Offer offer =
            isWinUntold ? referee().judge().offerFor(state(), ownChair()) : state().seats[ownChair()].offer;
        ASSERT_NE(offer.mask, ACTION_NONE);
    }
}

void MahjongRoom::watchLastHand(u16 kind) {
    ASSERT_NO_FATAL_FAILURE(openLastHand(kind));
    ASSERT_TRUE(advanceUntil([this] { return shown<GameRecordScene>() && shown("Text_Score"); }));
    if (wandersOff) {
        ASSERT_NO_FATAL_FAILURE(leaveAndFind(*shown<GameRecordScene>()));
    }
    tap("Button_2");
    while (!ParserRecord::GetInstance()->IsFinished()) {
        step(kLongFrame);
        ParserRecord::GetInstance()->ParserData(1);
    }
    advance(2);
    firstTime("playback-end");

    const GameRecordScene& playback = *shown<GameRecordScene>();
    const u16 seats = dialectOf(kind).seats();
    ASSERT_EQ(m_lastHand.size(), seats);
    for (u16 chair = 0; chair < seats; ++chair) {
        const enDirection side = SideOf(playback.SwitchViewChairID(chair), seats);
        const SeatView& seat = playback.View().SeatOf(chair);
        // Both sides went through tilesOnly(), so the scores play no part.
        EXPECT_EQ(OpenReferee::tilesOnly(lookOnScreen(playback.View(), seat, side)), m_lastHand[chair])
            << "chair " << chair;
        // The two conditions have to agree, which puts the player's name at the bottom and nowhere
        // else.
        EXPECT_EQ(seat.Panel().find<engine::Label>("Text_Name")->text() == kPlayerName,
                  side == enDirection::Bottom);
    }

    tap("Button_4");
    for (int page = 0; page < 2; ++page) {
        pressKey(engine::Key::Back);
    }
    ASSERT_FALSE(shown<QDDialogLayer>());
}

// True only when the server waits for this player and the screen already has the controls to
// answer with. In between it is false, and playUntil() lets frames pass until they appear.
bool MahjongRoom::isAsked() {
    if (state().phase == Phase::Free || !state().awaits(ownChair())) {
        return false;
    }
    if (state().phase != Phase::Play) {
        return shown(state().phase == Phase::Swap ? "Button_Sure" : "Node_DingQue");
    }
    // An offer is asked about before a plain discard, so the control layer decides even in the
    // player's own turn.
    if (state().seats[ownChair()].offer.mask != ACTION_NONE) {
        return shown<CControlLayer>();
    }
    return scene().View().OwnHand().IsOutCardEnabled();
}

std::string MahjongRoom::rowsOnScreen() {
    std::string rows;
    const auto place = [&](std::string_view name, const engine::Node& row) {
        if (row.hasActions()) {
            // A moving row gets this word in place of its position; wanderOffAt() looks for it and
            // then does not compare.
            rows += fmt::format(" {} moving;", name);
        } else if (row.isShown()) {
            const engine::Rect box = row.screenBox();
            rows += fmt::format(" {} {:.0f},{:.0f};", name, box.x, box.y);
        }
    };
    for (std::size_t view = 0; view < scene().View().Seats().size(); ++view) {
        const SeatView& seat = scene().View().Seats()[view];
        rows += fmt::format("\nseat {}:", view);
        place("hand", seat.StandingHand());
        place("open hand", seat.OpenHand());
        place("melds", seat.MeldRow());
        place("river", seat.River());
        place("panel", seat.Panel());
    }
    return rows;
}

// Names the situation for firstTime() and for messages. The order of the tests counts: dealing
// comes before the phases, and the player's own win before whatever the others do.
std::string MahjongRoom::currentMoment() {
    const server::HandState& hand = state();
    if (hand.phase == Phase::Free) {
        if (!room()->room().hasStarted()) {
            return "gathering";
        }
        return shown<CLittleResultLayer>() ? "hand-result"
               : shown<TableCardControl>() ? "open-hands"
                                           : "between-hands";
    }
    if (!scene().View().OwnHand().isShown()) {
        return "deal";
    }
    if (hand.phase != Phase::Play) {
        // The swap phase gives "swap" while the player is asked and "swap-chosen" otherwise;
        // choosing suits gives "suit" and "suit-chosen".
        return fmt::format("{}{}", hand.phase == Phase::Swap ? "swap" : "suit", isAsked() ? "" : "-chosen");
    }
    if (hand.seats[ownChair()].hasWon) {
        return "won";
    }
    if (isAsked()) {
        // The same control layer is an "own-offer" in the player's turn and a "claim" on somebody
        // else's tile.
        return !shown<CControlLayer>() ? "own-turn" : hand.current == ownChair() ? "own-offer" : "claim";
    }
    return !hand.wins.empty() ? "other-won" : hand.waitingDiscard() ? "discard" : "other-turn";
}

void MahjongRoom::wanderOffAt(const std::string& moment) {
    const std::string rowsBefore = rowsOnScreen();
    const Bytes tableBefore = referee().snapshot(ownChair()).data;
    ASSERT_NO_FATAL_FAILURE(leaveAndReturn());
    // The game may go on while the client is away. Positions can be compared only if the server's
    // snapshot is the same as before, no row was moving, and the hand was dealt and not over.
    if (room() && moment != "deal" && state().phase != Phase::Free &&
        rowsBefore.find("moving") == std::string::npos &&
        referee().snapshot(ownChair()).data == tableBefore) {
        EXPECT_EQ(rowsOnScreen(), rowsBefore) << "back from the background at " << moment;
    }
}

void MahjongRoom::playUntil(const std::function<bool()>& isDone) {
    Bytes lastTable;
    Seconds unchanged = 0;
    // The loop also ends when the room closes, which is how playToTheLobby() gets through a whole
    // room with a condition that is never true.
    while (!isDone() && room()) {
        ASSERT_NO_FATAL_FAILURE(expectTheServersTable());
        ASSERT_EQ(messageBoxText(), "");

        Bytes table = referee().snapshot(ownChair()).data;
        // Each round with an unchanged snapshot adds a long frame, and any change starts again
        // from 0, so only a table that stands still reaches kStall.
        unchanged = table == lastTable ? unchanged + kLongFrame : 0;
        lastTable = std::move(table);
        ASSERT_LT(unchanged, kStall) << "stalled at " << currentMoment();

        // Coming back at once would skip the hand's result.
        const std::string moment = currentMoment();
        // firstTime() stands first in the condition so that it is called for every moment, even
        // when the player does not wander off.
        if (firstTime(moment) && wandersOff && moment != "open-hands") {
            ASSERT_NO_FATAL_FAILURE(wanderOffAt(moment));
            firstTime(moment + "-returned");
            // The trip may have changed the table or closed the room, so the round starts over
            // instead of moving by what was seen before.
            continue;
        }

        if (isAsked()) {
            ASSERT_NO_FATAL_FAILURE(move());
        } else if (shown("Btn_Prepare")) {
            tap("Btn_Prepare");
        } else if (shown("Btn_LittleResult_Start")) {
            tap("Btn_LittleResult_Start");
        } else {
            step(kLongFrame);
        }
        catchUp();
    }
}

void MahjongRoom::playToTheLobby() {
    ASSERT_NO_FATAL_FAILURE(playUntil([] { return false; }));

    // A player who was away when the room closed gets this message instead of the results. There
    // is then no result sheet to open, only the way back to the lobby.
    const auto cameBackTooLate = [&] { return wandersOff && messageBoxText() == "房间已经结束。"; };
    ASSERT_TRUE(advanceUntil([&] { return shown("Btn_LittleResult_Look") || cameBackTooLate(); }, kStall,
                             kLongFrame));
    if (cameBackTooLate()) {
        confirmMessageBox();
        awaitLobby();
        return;
    }
    tap("Btn_LittleResult_Look");
    ASSERT_TRUE(advanceUntil([&] { return shown<CBigResultLayer>(); }));
    firstTime("room-result");
    if (wandersOff) {
        ASSERT_NO_FATAL_FAILURE(leaveAndFind(*shown<CBigResultLayer>()));
    }
    tap("Btn_Close");
    awaitLobby();
}

MahjongRoom::Move MahjongRoom::nextMove() {
    // Scripted moves are used up in order and only during play; swapping tiles and choosing a suit
    // are left to chooseMove().
    if (state().phase == Phase::Play && !script.empty()) {
        const Move next = script.front();
        script.pop_front();
        return next;
    }
    // A copy, because the offer may be struck out below and the server's own state must not
    // change.
    server::HandState seen = state();
    // An unwanted offer on another's tile is answered with a pass. In the player's own turn it is
    // erased instead, so that chooseMove() picks as if there had been none.
    if (Offer& offer = seen.seats[ownChair()].offer; offer.mask != ACTION_NONE && !takesOffer()) {
        if (seen.current != ownChair()) {
            return CMD_C_OperateCard{ACTION_NONE, offer.tile};
        }
        offer = {};
    }
    return server::chooseMove(seen, referee().judge(), ownChair());
}

void MahjongRoom::move() {
    const Bytes before = referee().snapshot(ownChair()).data;
    ASSERT_NO_FATAL_FAILURE(std::visit([this](const auto& chosen) { make(chosen); }, nextMove()));
    catchUp();
    // An unchanged snapshot means that the touches had no effect. A move that ended the room has
    // none left to compare.
    ASSERT_TRUE(!room() || referee().snapshot(ownChair()).data != before) << "the move was not taken";
}

void MahjongRoom::make(const CMD_C_DispathThreeCard& swap) {
    const HandCardControl& hand = scene().View().OwnHand();
    TileList wanted(swap.tiles);
    for (const ImageCard* card : hand.Cards()) {
        // Taps only cards whose raised state is wrong, which also lowers a raised card that is not
        // wanted. A match is taken out of the list, so with two of three equal tiles wanted, only
        // two end up raised.
        if (card->GetShoot() != wanted.remove(card->GetCardData())) {
            tap(*card);
        }
    }
    tap("Button_Sure");
}

void MahjongRoom::make(const CMD_C_DingQue& choice) {
    // The suit is the index into these names, 0 to 2; at() throws for any other.
    const engine::Node* const button =
        shown(std::array{"Button_wan", "Button_tiao", "Button_tong"}.at(choice.suit));
    tapAt(button->toScreen({}));
}

void MahjongRoom::make(const CMD_C_OutCard& discard) {
    // A draw's offer may also be left standing; the others have to be passed first.
    if (shown("Btn_Guo") && !scene().View().OwnHand().IsOutCardEnabled()) {
        tap("Btn_Guo");
        step();
    }
    const auto cards = scene().View().OwnHand().Cards();
    const auto card = std::ranges::find(cards, discard.tile, &ImageCard::GetCardData);
    ASSERT_NE(card, cards.end());
    // Every third discard, the 3rd, the 6th and so on, is dragged out of the hand and the others
    // are tapped twice, so both ways are used.
    if (++m_discards % 3 == 0) {
        const engine::Vec2 from = (*card)->screenBox().center();
        drag(from, from + engine::Vec2{0, 150}, 2 * kFrame);
    } else {
        tap(**card);
        tap(**card);
    }
}

void MahjongRoom::make(const CMD_C_OperateCard& answer) {
    static const std::map<u8, const char*> buttons{{ACTION_NONE, "Btn_Guo"},
                                                   {ACTION_PENG, "Btn_Peng"},
                                                   {ACTION_GANG, "Btn_Gang"},
                                                   {ACTION_CHI_HU, "Btn_Hu"}};
    // An action outside the four in the map throws here.
    tap(buttons.at(answer.action));
    // Where several kongs are possible, a chooser opens. Its choices are tried from 0 until one
    // shows the wanted tile, and the loop ends when the tap has closed the layer. Running past the
    // last choice fails the assertion instead of looping on.
    for (int index = 0; shown<CChooseChiLayer>(); ++index) {
        firstTime("chooser");
        const auto* const choice = dynamic_cast<WeaveCardItem*>(shown(fmt::format("Choice_{}", index)));
        ASSERT_TRUE(choice) << "the chooser lacks the kong";
        if (facesOf(choice->Cards()).front() == answer.tile) {
            tap(*choice);
        }
    }
    step();
}

} // namespace test
