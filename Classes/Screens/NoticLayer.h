#pragma once

#include "Classes/Screens/LobbyDialog.h"

/// Shows the notice server's page.
class NoticLayer : public LobbyDialog {
public:
    bool init() override;
};
