/*
 * Loads a centred layout and makes the named button close the dialog, reporting whether that
 * button exists.
 */
#include "Classes/Screens/LobbyDialog.h"

#include "engine/ui/Button.h"

bool LobbyDialog::LoadLayout(std::string_view layout, std::string_view closeButton) {
    auto* const button = addCenteredLayout(layout)->find<engine::Button>(closeButton);
    if (button) {
        button->onClick([this] { close(); });
    }
    return button != nullptr;
}
