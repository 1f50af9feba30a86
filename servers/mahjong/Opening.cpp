/*
 * Opens a hand and brings it to the banker's first turn. The deal leads into a swap of tiles, a
 * choice of missing suits or straight into play, as the game and the room's rules demand, and a
 * swap may be followed by the choice of suits. Each seat's choice is stored in m_state, and the
 * finishing step then reads the choices of all seats together. Every path ends in beginPlay, which
 * works out the banker's offer.
 */
#include "protocol/mahjong/Records.h"
#include "servers/mahjong/Hand.h"

namespace servers::mahjong {
namespace {

// The clients' animations, and a little more for a client that starts them late.
constexpr Seconds kDealPause = 0.5 + 0.25;
constexpr Seconds kSwapPause = 2 + 0.25;

/// Chair 0 opens the room. After that the first winner takes the bank, and a hand without one leaves it.
u16 nextBanker(const HandState& last) {
    // The front entry is the first win, so later winners of the same hand do not affect the bank.
    if (!last.wins.empty()) {
        return last.wins.front().winner;
    }
    return last.banker != kNoChair ? last.banker : 0;
}

} // namespace

void Hand::deal() {
    const Mahjong::Tiles set = m_judge.logic().GetCardDataArray();
    const Bytes deck = m_host.dealer().shuffle({set.begin(), set.end()});
    // nextBanker reads the last hand's state before this assignment replaces it. Whatever is not
    // named here returns to its default, so nothing else carries over.
    m_state = {.banker = nextBanker(m_state),
               .seats = std::vector<Seat>(game().seats()),
               .wall = {deck.begin(), deck.end()}};

    RecordedDeal dealt{.banker = m_state.banker};
    for (u16 chair = 0; chair < game().seats(); ++chair) {
        for (u8 count = dealtSizes(m_state.banker)[chair]; count > 0; --count) {
            dealt.hands[chair].push_back(m_state.wall.front());
            m_state.wall.pop_front();
        }
        m_state.seats[chair].hand = m_judge.logic().SwitchToCardIndex(dealt.hands[chair]);
    }
    const protocol::RoomInfo& room = m_host.room();
    m_host.beginRecording(room.totalHands - room.handsPlayed());
    m_host.record(enRecord_game_start_dispath_card, dealt);

    // This comes before the messages below because beginPlay sets the banker's offer, which
    // CMD_S_GameStart carries.
    if (game().swapsUnder(room.rules)) {
        m_state.phase = Phase::Swap;
    } else if (game().hasMissingSuit) {
        m_state.phase = Phase::MissingSuit;
    } else {
        beginPlay();
    }
    for (u16 chair = 0; chair < game().seats(); ++chair) {
        send(chair, CMD_S_GameStart{m_state.banker, m_state.banker, m_state.seats[chair].offer,
                                    dealt.hands[chair], room.handsPlayed(), room.totalHands});
    }
    pause(kDealPause, [this] {
        // Where the deal has no room for the banker's offer, a draw without a tile brings it.
        const bool dealOffers = game().layout.startTurn == StartTurn::ChairAndOffer;
        if (!dealOffers && m_state.seats[m_state.banker].offer.mask != ACTION_NONE) {
            announceTurn(kNoTile);
        }
    });
}

Hand::Verdict Hand::play(u16 chair, const CMD_C_DispathThreeCard& move) {
    if (m_state.phase != Phase::Swap || !m_state.awaits(chair)) {
        return Verdict::Ignored;
    }
    Seat& seat = m_state.seats[chair];
    // Counting the tile within the move stops a seat from giving more copies than it holds: a tile
    // named twice needs a count of at least 2 in the hand.
    const auto mayGive = [&](Tile tile) {
        return suitOf(tile) == suitOf(move.tiles[0]) &&
               std::ranges::count(move.tiles, tile) <= seat.hand[indexOf(tile)];
    };
    if (!std::ranges::all_of(move.tiles, mayGive)) {
        return Verdict::Refused;
    }
    // Nothing changes until all tiles have passed, so a refused move leaves the hand as it was.
    m_judge.logic().RemoveCard(seat.hand, move.tiles);
    seat.given = move.tiles;
    m_host.record(enRecord_user_dispath_card, RecordedSwap{chair, move.tiles});
    // The others learn that this chair has chosen, but not which tiles.
    broadcast(CMD_S_DispathThreeCard{chair});
    advance();
    return Verdict::Accepted;
}

// Every seat must have given its tiles by now, since each given is dereferenced.
void Hand::finishSwap() {
    const u16 seats = game().seats();
    const u32 distance = 1 + m_host.dealer().below(seats - 1U);
    PerSeat<u8> partners{};
    RecordedSwapResult result;
    for (u16 chair = 0; chair < seats; ++chair) {
        // One distance serves all chairs, so each seat's tiles go to exactly one receiver. With
        // four seats and a distance of 1, chair 3 receives from (3 + 1) % 4 = chair 0.
        partners[chair] = static_cast<u8>((chair + distance) % seats);
        result.received[chair] = *std::exchange(m_state.seats[partners[chair]].given, std::nullopt);
        for (const Tile tile : result.received[chair]) {
            ++m_state.seats[chair].hand[indexOf(tile)];
        }
    }
    m_host.record(enRecord_user_dispath_card_finish, result);
    for (u16 chair = 0; chair < seats; ++chair) {
        send(chair, CMD_S_DispathThreeCardFinish{result.received[chair], partners});
    }

    if (game().hasMissingSuit) {
        m_state.phase = Phase::MissingSuit;
        pause(kSwapPause);
    } else {
        beginPlay();
        // The message that ends the swap has no field for an offer, so the banker's is announced
        // as a turn without a tile once the pause is over.
        pause(kSwapPause, [this] { announceTurn(kNoTile); });
    }
}

Hand::Verdict Hand::play(u16 chair, const CMD_C_DingQue& move) {
    if (m_state.phase != Phase::MissingSuit || !m_state.awaits(chair)) {
        return Verdict::Ignored;
    }
    m_state.seats[chair].missingSuit = move.suit;
    m_host.record(enRecord_user_ding_que, RecordedMissingSuit{chair, move.suit});
    // The suit itself stays hidden until finishMissingSuits sends all of them at once.
    broadcast(CMD_S_DingQue{chair});
    advance();
    return Verdict::Accepted;
}

void Hand::finishMissingSuits() {
    // Play begins first so that the banker's offer is ready for the messages below. Each seat must
    // have chosen, as its missingSuit is dereferenced.
    beginPlay();
    PerSeat<Suit> suits{};
    std::ranges::transform(m_state.seats, suits.begin(), [](const Seat& seat) { return *seat.missingSuit; });
    for (u16 chair = 0; chair < game().seats(); ++chair) {
        send(chair, CMD_S_DingQueFinish{m_state.banker, m_state.seats[chair].offer, suits});
    }
}

// The banker's hand must not be empty, because its last tile is taken as drawn. The phase, current
// chair and drawn tile are set before offerFor, which judges the banker from this state.
void Hand::beginPlay() {
    Seat& banker = m_state.seats[m_state.banker];
    m_state.phase = Phase::Play;
    m_state.current = m_state.banker;
    // The banker draws nothing, so the tile that its screen sets apart stands for the draw.
    m_state.drawn =
        m_judge.logic().SwitchToCardData(banker.hand, banker.missingSuit.value_or(kSuits - 1)).back();
    banker.offer = m_judge.offerFor(m_state, m_state.banker);
}

} // namespace servers::mahjong
