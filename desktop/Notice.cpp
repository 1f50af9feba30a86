/*
 * Runs a small application whose one scene holds a message box. The launch opens the window, sets
 * up what the box and its text are loaded from, and puts the box over a fresh scene; the player's
 * answer then ends the engine's run loop.
 */
#include "desktop/Notice.h"

#include "Classes/AppDelegate.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "core/ui/QDNotificationNode.h"
#include "core/ui/QDPlistMGT.h"
#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/ui/Layout.h"
#include "protocol/Settings.h"

namespace desktop {
namespace {

/// Those of the message box's pictures.
constexpr auto kMessageBoxSheets = "bg";

} // namespace
bool Notice::onLaunch() {
    // Without a display this is false, and `run` then returns EXIT_FAILURE before its first frame.
    if (!engine::instance().openWindow(AppDelegate::LaunchWindow())) {
        return false;
    }
    engine::stage().setDesignSize(AppDelegate::kDesignSize);
    for (const char* folder : {"res", "OtherRes", "res/PlatFormRes"}) {
        engine::files().addSearchPath(folder);
    }
    engine::pictures().setArchiveKey(engine::Pictures::parseKey(protocol::settings().textureKey));
    QDMessageMGT::GetInstance();
    QDPlistMGT::GetInstance()->readAllPlistFilePath("plist/plist.config");
    QDPlistMGT::GetInstance()->loadPlist(kMessageBoxSheets);
    QDNotificationNode::GetInstance();
    QDDictionary::GetInstance()->load("config/dictionary.xml");
    auto screen = engine::create<engine::Layer>();
    screen->addChild(engine::loadLayout("layout/NoticeLayer.csb"));
    engine::stage().replaceScene(engine::Scene::of(std::move(screen)));
    // The key turns into text only here, since the lookup needs the dictionary loaded above.
    QDMessageMGT::GetInstance()->popupMessageBox(MB_OK, lookUp(m_text),
                                                 ccMBCallBack::to<&Notice::OnAnswer>(this));
    return true;
}

void Notice::OnAnswer(engine::Node*, EMClicked) {
    // This only sets a flag, so the current frame is finished before the loop ends.
    engine::instance().quit();
}

} // namespace desktop
