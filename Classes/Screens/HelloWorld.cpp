/*
 * Registers four sprite sheets, pairing each .plist with the .pvr.ccz texture of the same base
 * name, and then has nothing more to do.
 */
#include "Classes/Screens/HelloWorld.h"

#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"

engine::Ref<engine::Scene> HelloWorld::createScene() {
    return engine::Scene::of(engine::create<HelloWorld>());
}

bool HelloWorld::init() {
    for (const std::string sheet :
         {"SharedRes/SparrowCard", "SharedRes/chat", "SharedRes/Expression", "SharedRes/xzmj"}) {
        engine::pictures().addSheet(sheet + ".plist", sheet + ".pvr.ccz");
    }
    return true;
}
