/*
 * Fills the final score sheet of a room, one row of widgets for each of three chairs. init loads
 * the layout and binds the rows, and only then may the setters write to them. Player details,
 * scores and winner marks come through separate calls, which need no order among themselves.
 */
#include "Classes/GameDDZ/DDZBigResult.h"

#include "Classes/PlatForm/Sharing.h"
#include "QDCore/QDTools.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"

namespace DDZ {

CDDZBigResult::CDDZBigResult() : ResultLayer({60, 65, 68, 90}, LOCAL_KEY_BIG_RESULT) {}

bool CDDZBigResult::init() {
    // Load has to come first, because the bindings search the layout that it brings in. The chain
    // stops at the first failure.
    return Load("DDZ/layout/BigResultLayer.csb") &&
           BindButton("Btn_Close", [this] { OnEventClickedClose(); }) &&
           BindButton("Btn_BittleResult_Share", [this] { OnEventClickedShare(); }) && BindRow(0) &&
           BindRow(1) && BindRow(2);
}

bool CDDZBigResult::BindRow(u16 chair) {
    Row& row = m_rows[chair];
    // Takes a pointer of whichever widget type and puts the chair into the name: for chair 1,
    // "Text_Restlt{}_0" becomes "Text_Restlt1_0". The pattern is a parameter, so fmt needs it
    // marked as a runtime string.
    const auto bindOwn = [&](auto*& widget, std::string_view name) {
        return bind(widget, fmt::format(fmt::runtime(name), chair));
    };
    return bindOwn(row.face, "Sprite_Avatar{}") && bindOwn(row.ownerMark, "Sprite_room_{}") &&
           bindOwn(row.winnerMark, "Sprite_win{}") && bindOwn(row.winnerText, "Sprite_win{}/Text_s") &&
           bindOwn(row.name, "Text_Name{}") && bindOwn(row.gameId, "Text_ID{}") &&
           bindOwn(row.address, "Text_IP{}") && bindOwn(row.bestScore, "Text_MaxScore{}") &&
           bindOwn(row.bombs, "Text_Bomb{}") && bindOwn(row.wins, "Text_Restlt{}") &&
           bindOwn(row.losses, "Text_Restlt{}_0") && bindOwn(row.total, "Text_Total{}");
}

void CDDZBigResult::SetUserInfo(u16 chair, const std::string& avatarImage, std::string_view name, u32 gameId,
                                bool isOwner, u32 address) {
    QD_CHECK(chair < kSeatCount);
    const Row& row = m_rows[chair];
    if (!avatarImage.empty() && engine::files().exists(avatarImage)) {
        row.face->setPicture(avatarImage);
    }
    row.ownerMark->setVisible(isOwner);
    row.name->setText(name);
    row.gameId->setText(std::to_string(gameId));
    row.address->setText(QDTools::cvtAddressToStr(address));
}

void CDDZBigResult::SetUserResultData(u16 chair, i32 bestScore, u8 bombs, u8 wins, u8 losses, i32 total) {
    QD_CHECK(chair < kSeatCount);
    // Runs with each chair, so filling the sheet calls it three times.
    ShowTimeInfo();
    const Row& row = m_rows[chair];
    row.bestScore->setText(std::to_string(bestScore));
    // The u8 counts are promoted to int here, so 3 is written as the digit and not as a character
    // code.
    row.bombs->setText(std::to_string(bombs));
    row.wins->setText(std::to_string(wins));
    row.losses->setText(std::to_string(losses));
    row.total->setText(std::to_string(total));
    row.total->setTextColor(ColorOfScore(total));
}

void CDDZBigResult::SetRoomframe(u16 played, u16 total, u16 winner, u32 rules) {
    ShowRoom(played, total, rules);
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        // A winner that is no chair, that is 3 or more, leaves all the marks hidden.
        m_rows[chair].winnerMark->setVisible(chair == winner);
    }
}

// The number sits inside the winner mark, so it can be seen only on the chair that SetRoomframe
// marks.
void CDDZBigResult::SetMaxWin(u16 chair, int value) {
    QD_CHECK(chair < kSeatCount);
    m_rows[chair].winnerText->setText(std::to_string(value));
}

void CDDZBigResult::OnEventClickedClose() {
    QDLog::debug("CDDZBigResult::OnEventClickedClose");
    CloseWith(LOCAL_CMD_DDZ_BIG_RESULT_CLOSE);
}

void CDDZBigResult::OnEventClickedShare() {
    Sharing::ShareNode(*m_layout);
}

} // namespace DDZ
