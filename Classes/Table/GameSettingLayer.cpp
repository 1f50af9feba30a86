/*
 * Builds the settings panel from the parts of VolumeDialog: closing also saves, and the switch
 * button merely posts a local message, leaving the switch itself to whoever receives it.
 */
#include "Classes/Table/GameSettingLayer.h"

#include "core/message/QDMessageMGT.h"

namespace Table {

bool GameSettingLayer::init() {
    dim();
    return LoadPanel(kCommonLayout) && BindButton("Btn_Close", [this] { OnEventClickedClose(); }) &&
           BindButton("Btn_Dissolve", [this] { OnEventClickedDissolve(); }) &&
           BindButton(
               "Btn_ Switch", [this] { OnEventSwitch(); }, m_showsSwitch);
}

void GameSettingLayer::OnEventSwitch() {
    QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, LOCAL_CMD_SETTING_SWITCH);
}

} // namespace Table
