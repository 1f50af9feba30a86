/*
 * Turns the server's user messages into changes in the user manager, and the manager's callbacks
 * into seats, totals and messages to the game frame. The Read methods decode a body and call the
 * manager, which reports to this object as its sink. The callbacks then keep the tables in step
 * with each user's place, and m_me decides whose scores are followed and which table is announced.
 */
#include "Classes/PlatForm/RoomUsers.h"

#include "Classes/Global/GlobalData.h"
#include "QDCore/QDLog.h"
#include "core/message/QDMessageMGT.h"
#include "core/message/QDNotificationCenter.h"
#include "protocol/Packet.h"

using namespace protocol;

namespace {

/// A text that fits a field of `units` units, the last of which is its terminator.
template <typename Unit>
void ReadText(ByteView block, std::basic_string<Unit>& text, std::size_t units) {
    // A block may include the terminator, but the last unit is not read: for 32 units of two
    // bytes, 64 bytes pass and at most 62 are read. A longer block leaves the text unchanged.
    QD_CHECK(block.size() <= units * sizeof(Unit));
    Reader(block.first(std::min(block.size(), (units - 1) * sizeof(Unit))))(textToEnd(text));
}

void ReadBlock(u16 kind, ByteView block, tagUserInfo& info) {
    switch (kind) {
    case kBlockNickname:
        return ReadText(block, info.nickname, kNicknameUnits);
    case kBlockGroupName:
        return ReadText(block, info.groupName, kNicknameUnits);
    case kBlockUnderWrite:
        return ReadText(block, info.underWrite, kNicknameUnits);
    case kBlockAvatarUrl:
        return ReadText(block, info.avatarUrl, kAvatarUrlSize);
    case kBlockIpAddress:
        // The exact size is required first because the decoded value is dereferenced without a
        // test.
        QD_CHECK(block.size() == sizeof info.ipAddress);
        info.ipAddress = *decode<u32>(block);
        QDLog::debug("userInfo.dwUserIP = {}", info.ipAddress);
    }
}

tagUserInfo InfoOf(const UserEnter& user) {
    tagUserInfo info{.userId = user.userId,
                     .gameId = user.gameId,
                     .groupId = user.groupId,
                     .faceId = user.faceId,
                     .customFaceId = user.customFaceId,
                     .gender = user.gender,
                     .memberOrder = user.memberOrder,
                     .masterOrder = user.masterOrder,
                     .place = user.status,
                     .score = user.score};
    CRecvPacketHelper blocks(user.blocks);
    tagDataDescribe head;
    // GetData fills the head along with the block, so the condition sees the kind just read. Kind
    // 0 ends the loop; a kind that ReadBlock does not know is passed over.
    for (ByteView block = blocks.GetData(head); head.kind != 0; block = blocks.GetData(head)) {
        ReadBlock(head.kind, block, info);
    }
    return info;
}

// The status is left out on purpose: a change of status in the same chair needs no reseating.
bool IsSameSeat(tagUserStatus one, tagUserStatus other) {
    return one.table == other.table && one.chair == other.chair;
}

/// Users come and go before the table has opened, too.
void TellFrame(int command, const auto& message) {
    if (QDNotificationCenter::GetInstance()->isfindObserver(LOCAL_KEY_GAME_FRAME)) {
        QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_FRAME, command, message);
    }
}

} // namespace

RoomUsers::RoomUsers() {
    m_manager.SetUserManagerSink(this);
    m_tables.CreateTableFrame(this);
}

void RoomUsers::Release() {
    m_manager.Release();
    m_tables.Release();
    // The manager has let its users go, so the pointer must not outlive them. Clearing the flag as
    // well lets the next user described become the player.
    m_me = nullptr;
    m_meHasCome = false;
}

bool RoomUsers::ReadUserEnterInfo(ByteView body) {
    const auto user = decode<UserEnter>(body);
    QD_CHECK(user, false);
    // A repeated or surplus user is ignored, yet the result stays true because the message itself
    // was well formed.
    if (!m_manager.SearchUserByUserID(user->userId) && m_manager.GetActiveUserCount() < kMostUsers) {
        m_manager.ActiveUserItem(InfoOf(*user), {});
    }
    return true;
}

bool RoomUsers::ReadUserScore(ByteView body) {
    const auto message = decodeHead<UserScore>(body);
    QD_CHECK(message, false);
    QD_ASSERT(decode<UserScore>(body));
    if (IClientUserItem* const item = m_manager.SearchUserByUserID(message->userId)) {
        m_manager.UpdateUserItemScore(item, message->score);
    }
    return true;
}

bool RoomUsers::ReadUserStatus(ByteView body) {
    const auto message = decode<UserStatus>(body);
    QD_CHECK(message, false);
    IClientUserItem* const item = m_manager.SearchUserByUserID(message->userId);
    if (!item) {
        return true;
    }
    return message->status.status == kUserGone ? m_manager.DeleteUserItem(item)
                                               : m_manager.UpdateUserItemStatus(item, message->status);
}

bool RoomUsers::SendTableUser() const {
    QD_CHECK(IsMeAtTable(), false);
    SendUserItem(m_me);
    // Two passes give the order: with the player B, A and D in chairs and C looking on, the frame
    // hears of B, A, D, C, provided the manager lists A before D.
    for (const bool lookingOn : {false, true}) {
        for (IClientUserItem* item : m_manager.GetActiveUsers()) {
            if (item != m_me && item->GetTableID() == m_me->GetTableID() &&
                (item->GetUserStatus() == kUserLookingOn) == lookingOn) {
                SendUserItem(item);
            }
        }
    }
    return true;
}

void RoomUsers::SendUserItem(IClientUserItem* item) {
    TellFrame(LOCAL_CMD_USER_ITEM, *item->GetUserInfo());
}

void RoomUsers::SendUserScore(IClientUserItem* item) {
    TellFrame(LOCAL_CMD_USER_SCORE, UserScore{item->GetUserID(), item->GetUserInfo()->score});
}

void RoomUsers::OnUserItemAcitve(IClientUserItem* item) {
    if (!std::exchange(m_meHasCome, true)) {
        m_me = item;
    }
    // Someone looking on must not take the chair's entry, which belongs to the user seated there.
    if (item->GetUserStatus() >= kUserSeated && item->GetUserStatus() != kUserLookingOn) {
        m_tables.SetClientUserItem(item->GetTableID(), item->GetChairID(), item);
    }
}

void RoomUsers::OnUserItemDelete(IClientUserItem* item) {
    Vacate(item, item->GetUserInfo()->place);
    if (item == m_me) {
        m_me = nullptr;
    }
}

void RoomUsers::OnUserItemUpdate(IClientUserItem* item, const tagUserScore& old) {
    if (item != m_me) {
        return;
    }
    // Unsigned, so that no score a server may send can overflow.
    const auto follow = [](i64& total, u64 before, u64 now) {
        // Applies the change, not the new score: with a total of 500, a fall from 200 to 150 gives
        // a wrapped difference of 2^64 - 50, and the sum wraps round to 450.
        total = static_cast<i64>(total + (now - before));
    };
    tagGlobalUserData& player = *CGlobalData::GetInstance()->GetGlobalUserData();
    follow(player.score, old.score, item->GetUserScore());
    follow(player.insureScore, old.insure, item->GetUserInsure());
}

void RoomUsers::OnUserItemUpdate(IClientUserItem* item, const tagUserStatus& old) {
    if (!IsSameSeat(item->GetUserInfo()->place, old)) {
        Reseat(item, old);
    }
    // Announce reads the player's table through m_me, which is null once the player has left.
    if (m_me) {
        Announce(item, old);
    }
}

void RoomUsers::Vacate(const IClientUserItem* item, tagUserStatus place) {
    // The entry is cleared only if it holds this very user, so one who looked on at a chair does
    // not unseat its occupant.
    if (place.chair != kNoChair && m_tables.GetClientUserItem(place.table, place.chair) == item) {
        m_tables.SetClientUserItem(place.table, place.chair, nullptr);
    }
}

void RoomUsers::Reseat(IClientUserItem* item, tagUserStatus old) {
    Vacate(item, old);
    // Counted after the user has been taken out: when the last of four leaves, the free chairs go
    // from three to four and the table's score returns to 0.
    if (m_tables.GetNullChairCount(old.table).count == m_tables.GetChairCount()) {
        m_tables.SetTableScore(old.table, 0);
    }
    if (item->GetUserStatus() != kUserLookingOn) {
        m_tables.SetClientUserItem(item->GetTableID(), item->GetChairID(), item);
    }
}

void RoomUsers::Announce(IClientUserItem* item, tagUserStatus old) const {
    const u16 myTable = m_me->GetTableID();
    if (old.table != kNoTable) {
        // The player needs a test of their own: on standing up from table 2, myTable is already
        // kNoTable and no longer equals old.table.
        if (item == m_me || old.table == myTable) {
            TellFrame(LOCAL_CMD_USER_STATUS, UserStatus{item->GetUserID(), item->GetUserInfo()->place});
        }
    } else if (item != m_me && myTable != kNoTable && item->GetTableID() == myTable) {
        SendUserItem(item);
    }
}
