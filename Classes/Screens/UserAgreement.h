#pragma once

#include "Classes/Screens/LobbyDialog.h"

/// Shows the service agreement.
class UserAgreement : public LobbyDialog {
public:
    bool init() override;
};
