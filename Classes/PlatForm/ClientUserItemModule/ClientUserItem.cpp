/*
 * Computes a user's place in lists and play counts from the stored record, and limits the length
 * of the note.
 */
#include "Classes/PlatForm/ClientUserItemModule/ClientUserItem.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDText.h"

u32 CClientUserItem::GetImportOrder() const {
    constexpr u8 kFriend = 1;
    constexpr u32 kMemberWeight = 100;
    constexpr u32 kFriendWeight = 1000;
    constexpr u32 kMasterWeight = 10000;
    // The weights add up: a friend with member order 2 and master order 1 gets 1000 + 200 + 10000
    // = 11200. Member order 10 weighs as much as being a friend.
    return (m_companion == kFriend ? kFriendWeight : 0) + m_info.memberOrder * kMemberWeight +
           m_info.masterOrder * kMasterWeight;
}

void CClientUserItem::SetUserNoteInfo(const char* note) {
    constexpr std::size_t kLongestNote = 63;
    QD_CHECK(note);
    m_note = QDText::cut(note, kLongestNote);
}

PlayCounts CClientUserItem::GetPlayCounts() const {
    const protocol::tagUserScore& score = m_info.score;
    return {score.winCount, score.lostCount, score.drawCount, score.fleeCount};
}
