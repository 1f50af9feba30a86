#pragma once

#include "Classes/PlatForm/VolumeDialog.h"

namespace Table {

/// The settings at a table: the volumes, and the request to dissolve the room.
class GameSettingLayer : public VolumeDialog {
public:
    explicit GameSettingLayer(bool showsSwitch) : m_showsSwitch(showsSwitch) {}

    bool init() override;

private:
    void OnEventClickedClose() { SaveAndClose(); }
    void OnEventSwitch();

    bool m_showsSwitch;
};

} // namespace Table
