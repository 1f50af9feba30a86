#pragma once

#include "Classes/PlatForm/VolumeDialog.h"

namespace DDZ {

/// The landlord table's settings: the volumes with their off and on buttons, and one of three main buttons.
class GameSettingLayer : public VolumeDialog {
public:
    /// The main button dissolves the room when that is allowed; else it logs out, unless that is hidden; else
    /// it only closes.
    GameSettingLayer(bool hideLogOut, bool allowDissolve)
        : m_hideLogOut(hideLogOut), m_allowDissolve(allowDissolve) {}

    bool init() override;

private:
    void OnEventClickedClose() { LogOut(); }
    void SwitchMusic(int percent);
    void SwitchSound(int percent);

    bool m_hideLogOut;
    bool m_allowDissolve;
};

} // namespace DDZ
