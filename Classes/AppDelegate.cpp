/*
 * Starts the client, suspends and resumes it, and turns navigation requests into scenes on the
 * engine's stage. Launch and return to the foreground share Configure, which loads the options
 * first and then sets up the network and resources from them. A flag pairs each trip to the
 * background with one return. The current scene, as SenceManager reports it, decides whether the
 * game connection is dropped or restored and whether an invitation is followed at once.
 */
#include "Classes/AppDelegate.h"

#include "Classes/DeepLinker/QDDeepLinker.h"
#include "Classes/DynamicCreateGame.h"
#include "Classes/Global/AudioEngine.h"
#include "Classes/Global/GlobalListData.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/Global/SenceManager.h"
#include "Classes/PlatForm/GameFrameEngine.h"
#include "Classes/PlatForm/GameSocket.h"
#include "Classes/Screens/BackGroundSence.h"
#include "Classes/Screens/GameNewsLayer.h"
#include "Classes/Screens/HallSence.h"
#include "Classes/Screens/LoadingScene.h"
#include "Classes/Screens/LogonScene.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "core/message/QDMessageMGT.h"
#include "core/net/QDNetWorkManager.h"
#include "core/ui/QDDictionary.h"
#include "core/ui/QDNotificationNode.h"
#include "core/ui/QDPlistMGT.h"
#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr engine::Size kWindowSize{800, 450};
constexpr Seconds kFrameInterval = 1.0 / 60;
constexpr float kNetworkTimeOut = 10;
constexpr float kHeartbeatInterval = 5;
/// Those of the message box's pictures, which the logon scene loads.
constexpr auto kMessageBoxSheets = "bg";

/// The steps of the launch that a return to the foreground repeats. None of them does harm a second time.
void Configure() {
    for (const char* folder : {"res", "OtherRes", "res/PlatFormRes"}) {
        engine::files().addSearchPath(folder);
    }
    engine::pictures().setArchiveKey(engine::Pictures::parseKey(protocol::settings().textureKey));

    CGlobalOption& options = *CGlobalOption::GetInstance();
    // Records whichever thread runs Configure, so Configure may be called from the main thread
    // only.
    options.SetMainThreadID(std::this_thread::get_id());
    options.LoadGameConfig();
    options.loadPhrase();
    options.loadExpression();
    QDThirdPartyRecord::GetInstance()->LoadThirdPartyUserInfo();

    QDNetWorkManager& network = *QDNetWorkManager::GetInstance();
    // The key is read after LoadGameConfig above, so that whatever the load changes reaches the
    // network too.
    network.SetPermission(options.GetPermissionKey());
    network.SetTimeOut(kNetworkTimeOut);
    network.SetDetectHeartTime(kHeartbeatInterval);

    // The results of these two calls are dropped; they matter only for what the access itself
    // does, such as creating the instance.
    QDMessageMGT::GetInstance();
    CGlobalListData::GetInstance();
    QDPlistMGT::GetInstance()->readAllPlistFilePath("plist/plist.config");
    QDNotificationNode::GetInstance()->setLoadingImage("loading.png");
    QDDictionary::GetInstance()->load("config/dictionary.xml");
}

// Sets the fade before the stage receives the scene; a cut is a fade of length 0. The scene is
// dereferenced, so it must not be empty.
void Show(const engine::Ref<engine::Scene>& scene, Transition transition) {
    scene->setFadeTime(transition == Transition::Fade ? kSceneFadeTime : 0);
    engine::stage().replaceScene(scene);
}

SenceStatus CurrentSence() {
    return SenceManager::GetInstance()->GetCurrentSence();
}

} // namespace

engine::WindowOptions AppDelegate::LaunchWindow() {
    return {.title = "FellmooreGame", .pixels = kWindowSize, .depthBits = 24, .stencilBits = 8};
}

bool AppDelegate::onLaunch() {
    QDTools::seedRandom(static_cast<i64>(engine::clock().wall()));
    // Without a window the launch ends here, before any option, SDK or scene is touched.
    if (!engine::instance().openWindow(LaunchWindow())) {
        return false;
    }
    // Scenes are laid out in 1280 x 720 whatever the window measures. For the launch window the
    // scale is 800 / 1280 = 450 / 720 = 0.625 on both axes, so nothing is stretched.
    engine::stage().setDesignSize(kDesignSize);
    engine::instance().setFrameInterval(kFrameInterval);

    // Belongs to the launch and not to Configure, because a return to the foreground must not set
    // it again.
    CGlobalOption::GetInstance()->SetFirstSwitchToLogonScene(true);
    Configure();
    ThirdPartyManager::GetInstance()->InitThirdPartySDK(kPlatformWeChat, protocol::settings().appId,
                                                        protocol::settings().appSecret);
    CGlobalOption::GetInstance()->SetDebugWithWeiXin(false);
    Show(LoadingScene::createScene(), Transition::Cut);
    // An empty name means that the store was read without damage. The box comes after Show, and
    // its sheet is loaded here because the logon scene, which otherwise does it, has not been
    // created yet.
    if (const std::string& damaged = engine::store().damagedFile(); !damaged.empty()) {
        QDPlistMGT::GetInstance()->loadPlist(kMessageBoxSheets);
        QDMessageMGT::GetInstance()->popupMessageBox(lookUp("@settingsDamaged", damaged));
    }
    return true;
}

void AppDelegate::onEnterBackground() {
    QDLog::debug("AppDelegate: entering the background");
    m_inBackground = true;
    if (CurrentSence() == SenceStatus::Game) {
        GameSocket::GetInstance()->DisconnectWServer();
        CGameFrameEngine* const table = CGameFrameEngine::GetIntance();
        // A finished game loses its connection as well, but its table stays on the stage.
        // Otherwise the clocks are stopped before the table's scene is replaced.
        if (table && !CGlobalOption::GetInstance()->IsFinishGame()) {
            table->KillGameClock(CGameFrameEngine::kAllClocks);
            Show(engine::Scene::of(engine::create<BackGroundSence>()), Transition::Cut);
        }
    }
    engine::instance().setPaused(true);
    AudioEngine::GetInstance()->pauseBackgroundMusic();
}

void AppDelegate::onEnterForeground() {
    // Reads and clears the flag in one step. A foreground call with no background before it, such
    // as the first after launch or a repeated one, finds false and changes nothing.
    if (!std::exchange(m_inBackground, false)) {
        return;
    }
    engine::instance().setPaused(false);
    AudioEngine::GetInstance()->ResumeBackgroundMusic();
    QDLog::debug("AppDelegate: back in the foreground");
    Configure();

    if (CurrentSence() == SenceStatus::BackGround) {
        // The player goes back to the game that was left, so a waiting link is dropped; a room
        // reply that is still on its way then finds no link to take.
        CancelInvitation();
        if (!CGlobalOption::GetInstance()->IsFinishGame()) {
            GameSocket::GetInstance()->ConnectToWServer();
        }
    } else if (CurrentSence() == SenceStatus::Hall && HasInvitation()) {
        // In the lobby a link that came in meanwhile is followed right away. In other scenes it
        // keeps waiting.
        QDDeepLinker::GetInstance()->ExecuteEnterRoom();
    }
}

void AppDelegate::OpenLobby(Transition transition) {
    Show(CHallSence::createScene(), transition);
}

void AppDelegate::OpenLogonScene(Transition transition) {
    Show(LogonScene::createScene(), transition);
}

// Bypasses Show for two reasons: the new scene already carries its fade time, and it is empty for
// an unknown kind, which Show would dereference.
void AppDelegate::OpenTable(u16 kind) {
    engine::stage().replaceScene(DynamicCreateGame::CreateGameScene(kind));
}

std::shared_ptr<QDDialogLayer> AppDelegate::CreatePlayback(u32 kind) {
    return DynamicCreateGame::CreateRecordGameDialogLayer(kind);
}

// Each scene has at most one bar of this name, found again by that name. The bar is a child of the
// scene, so after a scene change the first news builds a new one. Without a running scene the text
// is dropped.
void AppDelegate::ShowNews(const std::string& text) {
    constexpr auto kName = "GameSystemNewsLayer";
    constexpr int kZOrder = 1000;
    engine::Scene* const scene = engine::stage().runningScene();
    if (!scene) {
        return;
    }
    auto* bar = dynamic_cast<GameNewsLayer*>(scene->findNode(kName));
    if (!bar) {
        bar = scene->addChild(engine::create<GameNewsLayer>(), kZOrder);
        bar->setName(kName);
    }
    bar->AddGameNewsDate(text, 1);
}

bool AppDelegate::HasInvitation() const {
    return QDDeepLinker::GetInstance()->IsDeepLinker();
}

// Clears only the flag; the room text stays until the next link overwrites it.
void AppDelegate::CancelInvitation() {
    QDDeepLinker::GetInstance()->SetDeepLinker(false);
}
