/*
 * Loads the sheets' textures in the background while a bar shows the progress. Each texture that
 * arrives calls AsyncLoadingImage(), which registers its sheet, counts it and schedules one step
 * of progress. The last one also schedules the change to the logon scene.
 */
#include "Classes/Screens/LoadingScene.h"

#include "Classes/Screens/LogonScene.h"
#include "QDCore/QDTools.h"
#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"

namespace {

constexpr std::array kSheets{"SharedRes/guafeng", "SharedRes/dianpao", "SharedRes/chat", "SharedRes/hupai",
                             "SharedRes/xzmj"};
constexpr int kSheetCount = kSheets.size();
constexpr auto kTextureExtension = ".pvr.ccz";

constexpr Seconds kTimePerSheet = 0.5;
constexpr Seconds kTimeUntilLogon = 3.0;
constexpr int kMostBarLead = 20;
constexpr int kStartingPercent = 30;

} // namespace

engine::Ref<engine::Scene> LoadingScene::createScene() {
    return engine::Scene::of(engine::create<LoadingScene>());
}

bool LoadingScene::init() {
    addChild(engine::loadLayout("layout/LoadingLayer.csb"));
    if (!bind(m_bar, "Slider_3") || !bind(m_percent, "Text_1")) {
        return false;
    }
    for (const std::string sheet : kSheets) {
        engine::pictures().loadLater(sheet + kTextureExtension,
                                     guard([this, sheet](bool) { AsyncLoadingImage(sheet); }));
    }
    return true;
}

void LoadingScene::AsyncLoadingImage(const std::string& sheet) {
    QDLog::debug("strFilePath = {}", sheet);
    engine::pictures().addSheet(sheet + ".plist", sheet + kTextureExtension);

    const int loaded = ++m_loaded;
    // Textures that arrive together still show as separate steps: the third waits 3 * 0.5 = 1.5
    // seconds. The count is captured by value, as m_loaded may have moved on by then.
    after(loaded * kTimePerSheet, [this, loaded] { ShowProgress(loaded); });
    if (loaded == kSheetCount) {
        // The last step shows 5 * 0.5 = 2.5 seconds from now, so waiting 3 seconds lets the player
        // see it.
        after(kTimeUntilLogon, [] { engine::stage().replaceScene(LogonScene::createScene()); });
    }
}

void LoadingScene::ShowProgress(int loaded) {
    m_bar->setPercent(loaded * 100 / kSheetCount + static_cast<int>(QDTools::random(0, kMostBarLead)));
    // The text starts from 30 and shares out the other 70: two sheets of five give 30 + 2 * 70 / 5
    // = 58.
    m_percent->setText(std::to_string(kStartingPercent + loaded * (100 - kStartingPercent) / kSheetCount));
}
