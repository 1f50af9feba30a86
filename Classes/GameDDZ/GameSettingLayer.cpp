/*
 * Builds the settings dialog of the landlord table, with buttons that set music and sound to 0 or
 * 100 and a main button picked by the two constructor flags.
 */
#include "Classes/GameDDZ/GameSettingLayer.h"

#include "Classes/GameDDZ/TableOptions.h"

namespace DDZ {

bool GameSettingLayer::init() {
    setLayerColor(kVeil);
    return LoadPanel("DDZ/layout/SettingLayer.csb") &&
           BindButton("Button_Close1", [this] { SwitchMusic(0); }) &&
           BindButton("Button_Open1", [this] { SwitchMusic(100); }) &&
           BindButton("Button_Close2", [this] { SwitchSound(0); }) &&
           BindButton("Button_Open2", [this] { SwitchSound(100); }) &&
           BindButton("Button_close", [this] { SaveAndClose(); }) &&
           BindButton(
               "Btn_OK", [this] { SaveAndClose(); }, m_hideLogOut && !m_allowDissolve) &&
           BindButton(
               "Btn_Close", [this] { OnEventClickedClose(); }, !m_hideLogOut && !m_allowDissolve) &&
           BindButton(
               "Btn_Dissolve", [this] { OnEventClickedDissolve(); }, m_allowDissolve);
}

void GameSettingLayer::SwitchMusic(int percent) {
    SetMusicPer(percent);
    OnEventClickedMusic(percent);
}

void GameSettingLayer::SwitchSound(int percent) {
    SetSoundPer(percent);
    OnEventClickedSound(percent);
}

} // namespace DDZ
