/*
 * Fills a dialog with a player's details and closes it on a touch outside the panel; `init` must
 * succeed before `SetUserInfo`, which writes to the labels bound there.
 */
#include "Classes/PlatForm/UserInfo.h"

#include "QDCore/QDTools.h"

bool UserInfo::init() {
    dim();
    addCenteredLayout("SharedRes/layout/PersonalInfoLayer.csb");
    return bind(m_panel, "Img_PersonalInfoBg") && bind(m_nickname, "Text_1") &&
           bind(m_gameId, "Text_gameid") && bind(m_address, "Text_ip");
}

void UserInfo::SetUserInfo(std::string_view nickname, u32 gameId, u32 address) {
    m_nickname->setText(nickname);
    m_gameId->setText(std::to_string(gameId));
    // For example, 0x0100007F stands for 127.0.0.1.
    m_address->setText(QDTools::cvtAddressToStr(address));
}

void UserInfo::onTouchEnded(const engine::Touch& touch) {
    if (isOutside(*m_panel, touch)) {
        close();
    }
}
