/*
 * Shows the totals of a room, one row for each chair. init loads the layout and adds the rows,
 * which SetBigResultData needs in place before it can fill them. Closing only posts a message and
 * leaves the hiding to whoever receives it.
 */
#include "Classes/Mahjong/Results/BigResultLayer.h"

#include "core/message/QDMessageMGT.h"

namespace Mahjong {

bool CBigResultOnePersonLayer::init() {
    return Load("GameZIRE/layout/BigResultOnePersonLayer.csb", "Sprite_Avatar", "Text_TotallNum") &&
           bind(m_pTextID, "Text_ID") && bind(m_pBigWinPic, "Sprite_BigWinPic") &&
           bind(m_pFangZhu, "fangzhu");
}

void CBigResultOnePersonLayer::SetBigOneResultData(const tagBigOneResultInfo& row) {
    ShowPlayer(row, row.lTotalScore, row.cbHighlight);
    m_pTextID->setText(std::to_string(row.dwGameID));
}

CBigResultLayer::CBigResultLayer(const ResultStyle& style) : ResultLayer(style, LOCAL_KEY_BIG_RESULT) {}

bool CBigResultLayer::init() {
    if (!Load("GameZIRE/layout/BigResultLayer.csb", "Btn_BittleResult_Share") ||
        !bind(m_pBtnClose, "Btn_Close")) {
        return false;
    }
    m_pBtnClose->onClick([this] { OnEventClickedClose(); });
    return AddRows(m_pOnePerson, m_style.roomRowGaps);
}

void CBigResultLayer::SetBigResultData(const tagBigResultInfo& info) {
    ShowHeading(info);
    // Counts only as many seats as there are rows, so that a spare entry of info.seats can neither
    // win nor ask for a row that does not exist.
    const auto seats = std::span(info.seats).first(m_pOnePerson.size());
    // Totals of -4, 6, 6 and -8 give 1, since max_element returns the first of equal maxima.
    const auto bigWinner = std::ranges::max_element(seats, {}, &tagSeatTotal::lTotalScore) - seats.begin();
    for (u16 chair = 0; chair < seats.size(); ++chair) {
        CBigResultOnePersonLayer& row = *m_pOnePerson[chair];
        row.SetBigOneResultData({seats[chair], info.cbHighlight});
        row.ShowBigWinPic(chair == bigWinner);
        row.ShowBigfangzhuPic(chair == info.dwOwnerChair);
    }
}

void CBigResultLayer::OnEventClickedClose() {
    QDLog::debug("CBigResultLayer::OnEventClickedClose");
    QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, LOCAL_CMD_BIG_RESULT_CLOSE);
}

} // namespace Mahjong
