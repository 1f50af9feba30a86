/*
 * Puts up a fixed layout and tells SenceManager that the background scene is current.
 */
#include "Classes/Screens/BackGroundSence.h"

#include "Classes/Global/SenceManager.h"
#include "engine/ui/Layout.h"

bool BackGroundSence::init() {
    addChild(engine::loadLayout("layout/BackGroundLayer.csb"));
    SenceManager::GetInstance()->SetCurrentSence(SenceStatus::BackGround);
    return true;
}
