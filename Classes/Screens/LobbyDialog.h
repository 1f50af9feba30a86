#pragma once

#include "core/ui/QDDialogLayer.h"

/// A dialog that its close button and the back key close.
class LobbyDialog : public QDDialogLayer {
public:
    void onKeyBackClicked() override { close(); }

protected:
    /// Adds the layout in the middle of the screen. False when it lacks the button.
    [[nodiscard]] bool LoadLayout(std::string_view layout, std::string_view closeButton);
};
