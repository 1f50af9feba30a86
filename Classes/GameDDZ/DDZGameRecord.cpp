/*
 * Replays a recorded hand by turning each item into changes on the table. DoParser takes one item,
 * Show picks the method for its type, and that method decodes the data, updates m_state and
 * redraws the seats concerned. The order of the items matters: the deal resets the state, the
 * landlord's item adds the back cards to one hand, and each play takes cards out of a hand. Calls
 * are decoded but change nothing on the table.
 */
#include "Classes/GameDDZ/DDZGameRecord.h"

#include "Classes/GameDDZ/Sounds.h"
#include "QDCore/QDTools.h"
#include "protocol/landlord/RecordItems.h"
#include "rules/GameDDZ/DDZGameLogic.h"

using namespace engine;

namespace DDZ {

namespace {

// Indexed by view seat. The side hands are spaced wider than at the live table, as their faces are
// shown here.
constexpr PerChair<SeatStyle> kSeats{{
    {.hand = {anchor::kRight, {1160, 545}, 0.5f, 50}, .played = {anchor::kRight, {1100, 438}, 0.6f, 60, 40}},
    {.hand = {anchor::kCenter, {650, 168}, 0.8f, 65, 40},
     .played = {anchor::kCenter, {640, 313}, 0.6f, 60, 40}},
    {.hand = {anchor::kLeft, {105, 545}, 0.5f, 50}, .played = {anchor::kLeft, {180, 438}, 0.6f, 60, 40}},
}};

/// The items that the log names, from the players' item on.
constexpr std::array kItemNames{"enRecord_init_user",        "enRecord_game_start_dispath_card",
                                "enRecord_game_call_banker", "enRecord_game_call_score",
                                "enRecord_game_banker_info", "enRecord_out_card",
                                "enRecord_user_pass"};

/// An item of the wrong size is logged and read as far as it goes.
template <typename Item>
std::optional<Item> Read(ByteView data) {
    // The expected size is that of an encoded default item, so this works only for items whose
    // encoded size does not depend on their contents. If 12 bytes are expected, 10 are padded to
    // 12 and 15 are cut to 12.
    const std::size_t size = protocol::encode(Item{}, kLimits).size();
    QD_ASSERT(data.size() == size);
    Bytes fitted(data.begin(), data.end());
    fitted.resize(size);
    return protocol::decode<Item>(fitted, kLimits);
}

} // namespace

bool CDDZGameRecord::init() {
    // The view seats are worked out from the own chair, so without one there is no layout to play
    // the record in.
    QD_CHECK(GetMeChairID() != kNoChair, false);
    m_view = add<TableView>(kSeats);
    if (!m_view || !InitPlayback(*m_view)) {
        return false;
    }
    // Starting values, shown until the landlord's item and the plays bring their own.
    m_view->ShowBaseScore(1);
    m_view->ShowMultiple(1);
    PlayTableMusic();
    return true;
}

void CDDZGameRecord::DoParser(const protocol::tagRecordItem& item) {
    QD_CHECK(Show(item));
    // The subtraction is unsigned: a type below the players' item wraps round to a huge index and
    // fails the test, just as one past the last name does. The names must keep the order of the
    // item types.
    if (const std::size_t index = item.type - protocol::enRecord_init_user; index < kItemNames.size()) {
        QDLog::debug("{}", kItemNames[index]);
    }
}

bool CDDZGameRecord::Show(const protocol::tagRecordItem& item) {
    switch (item.type) {
    case protocol::enRecord_init_game:
        return ShowRoom(item.data);
    case protocol::enRecord_init_user:
        return ShowPlayers(item.data);
    case enRecord_game_start_dispath_card:
        return ShowDeal(item.data);
    case enRecord_game_call_banker:
    case enRecord_game_call_score:
        // The call is checked for being readable, and nothing is shown for it.
        return Read<tagRecordCall>(item.data).has_value();
    case enRecord_game_banker_info:
        return ShowLandlord(item.data);
    case enRecord_out_card:
        return ShowPlay(item.data);
    case enRecord_user_pass:
        return ShowPass(item.data);
    case enRecord_new_turn:
        std::ranges::for_each(m_view->GetSeats(), &Seat::ClearMove);
        return true;
    default:
        return false;
    }
}

bool CDDZGameRecord::ShowRoom(ByteView data) {
    const auto room = Read<protocol::tagInitGame>(data);
    if (room) {
        SetRoomRuleInfo(static_cast<u32>(room->roomNumber), room->rules);
        m_view->ShowHandNumber(std::to_string(room->inning));
    }
    return room.has_value();
}

bool CDDZGameRecord::ShowPlayers(ByteView data) {
    const auto players = protocol::decodeInitUser(data, protocol::kKindLandlord);
    // The test of players is part of the loop condition, so nothing is read from a record that did
    // not decode.
    for (u16 chair = 0; players && chair < kSeatCount; ++chair) {
        SeatOf(chair).ShowUser(QDTools::UnicodeToUTF8(players->nicknames[chair]), players->avatarUrls[chair],
                               players->userIds[chair]);
        SeatOf(chair).ShowScore(players->scores[chair]);
    }
    return players.has_value();
}

bool CDDZGameRecord::ShowDeal(ByteView data) {
    const auto deal = Read<tagRecordDeal>(data);
    if (!deal) {
        return false;
    }
    // Also forgets the landlord, without which ShowLandlord would refuse the next one.
    m_state = {};
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        m_state.hands[chair] = Sorted(deal->hands[chair]);
        SeatOf(chair).ShowHand(m_state.hands[chair]);
    }
    // Face-down cards hold the place until the landlord's item brings the real ones.
    m_view->ShowBackCards(CardList::faceDown(kBackCards), false);
    return true;
}

bool CDDZGameRecord::ShowLandlord(ByteView data) {
    const auto info = Read<tagRecordBankerInfo>(data);
    // A second landlord in the same deal is refused, because the back cards would be added to a
    // hand twice.
    if (!info || m_state.landlord != kNoChair) {
        return false;
    }
    m_state.landlord = info->landlord;
    // A reference into m_state, so that later plays find the back cards in the hand: 17 cards and
    // 3 more make 20.
    CardList& hand = m_state.hands[info->landlord];
    hand = Sorted(hand + info->backCards);
    SeatOf(info->landlord).ShowHand(hand);
    m_view->ShowBackCards(Sorted(info->backCards), true);
    m_view->ShowBaseScore(info->baseScore);
    m_view->ShowLandlord(SwitchViewChairID(info->landlord));
    return true;
}

bool CDDZGameRecord::ShowPlay(ByteView data) {
    const auto play = Read<tagRecordOutCard>(data);
    if (!play) {
        return false;
    }
    Seat& seat = SeatOf(play->chair);
    // If the state refuses the play, for instance because the record does not match the hand, the
    // seat shows an empty hand instead of a wrong one. The play itself is still laid on the table.
    const bool wasHeld = m_state.Play(play->chair, Sorted(play->cards));
    seat.ShowHand(wasHeld ? m_state.hands[play->chair] : CardList());
    seat.ShowPlay(play->cards);
    seat.ShowBombs(play->bombs);
    m_view->ShowMultiple(play->multiple);
    return true;
}

bool CDDZGameRecord::ShowPass(ByteView data) {
    const auto pass = Read<tagRecordPass>(data);
    if (pass) {
        SeatOf(pass->chair).ShowPass();
    }
    return pass.has_value();
}

} // namespace DDZ
