/*
 * Dims the screen, loads the panel and wires closing and logging out.
 */
#include "Classes/Screens/GameSetExitLayer.h"

bool GameSetExitLayer::init() {
    dim();
    return LoadPanel(kCommonLayout) && BindButton("Btn_Close", [this] { SaveAndClose(); }) &&
           BindButton("Btn_Dissov", [this] { LogOut(); });
}
