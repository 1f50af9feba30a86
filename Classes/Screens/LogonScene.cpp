/*
 * Signs the player in, driven by messages. init() binds the widgets and asks for the
 * configuration. If the answer demands an update, the player gets a message box and then the
 * download; otherwise the settings are stored and OfferLogon() chooses the button to show, perhaps
 * starting a WeChat logon by itself. The outcome of a logon comes back as a local message, and a
 * success goes on to ask for the game list.
 */
#include "Classes/Screens/LogonScene.h"

#include "Classes/DeepLinker/QDDeepLinker.h"
#include "Classes/Global/GlobalData.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/Global/SenceManager.h"
#include "Classes/PlatForm/PlatformSocket.h"
#include "Classes/Screens/UserAgreement.h"
#include "Classes/ThirdParty/DownLoadApp.h"
#include "Classes/ThirdParty/ThirdPartyManager.h"
#include "Classes/WebService/QDWebServiceReq.h"
#include "QDCore/QDAssert.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "core/ui/QDPlistMGT.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

void ApplyConfiguration(const protocol::Configuration& configuration) {
    CGlobalOption& options = *CGlobalOption::GetInstance();
    options.SetShareUrl(QDTools::UnicodeToUTF8(configuration.shareUrl));
    options.SetAgentUrl(QDTools::UnicodeToUTF8(configuration.agentUrl));
    options.SetWebServiceUrl(QDTools::UnicodeToUTF8(configuration.webServiceUrl));
    options.SetCreateRoomAddr(QDTools::UnicodeToUTF8(configuration.createRoomHost));
    // Reads the address back from the options, so it has to come after SetWebServiceUrl().
    QDWebServiceReq::GetInstance()->SetWebServiceAddr(options.GetWebServiceUrl());

    options.SetLogonModel(configuration.logonModel);
    if (QDDeepLinker::GetInstance()->IsDeepLinker()) {
        options.TakeNotice(); // an invited player only passes through the lobby
    }
}

} // namespace

engine::Ref<engine::Scene> LogonScene::createScene() {
    return engine::Scene::of(engine::create<LogonScene>());
}

bool LogonScene::init() {
    engine::files().addSearchPath("res/PlatFormRes");
    SenceManager::GetInstance()->SetCurrentSence(SenceStatus::Logon);
    QDPlistMGT::GetInstance()->loadPlist("bg");

    addChild(engine::loadLayout("layout/LoginScene.csb"));
    engine::Label* version = nullptr;
    engine::Widget* agreement = nullptr;
    if (!(bind(m_weChat, "Login_Button_LogonWx") && bind(m_guest, "Login_Button_LogonVisitor") &&
          bind(m_agreed, "CheckBox_1") && bind(version, "Text_ver") && bind(agreement, "agreement_4") &&
          bind(m_updateNotice, "Panel_Update"))) {
        return false;
    }
    m_weChat->onClick([this] { OnEventClickedLogonWx(); });
    m_guest->onClick([this] { OnEventClickedLogonVisitor(); });
    agreement->onClick([this] { pushDialog(engine::create<UserAgreement>()); });
    version->setText("Ver : 1.11");

    // Asked for last, because the handler of the answer uses the widgets bound above; if one is
    // missing, init() has already failed and nothing is sent.
    PlatformSocket::GetInstance()->SendQueryConfiguration();
    return true;
}

void LogonScene::onNotificationReceivedFromNetwork(TCP_Command, const void* data, u16 size) {
    const auto configuration = protocol::decodeHead<protocol::Configuration>(viewBytes(data, size));
    // Everything below dereferences the configuration, so a message that fails to decode must not
    // get past this point.
    QD_CHECK(configuration);

    // Tested before anything else is done with the configuration: when an update is required, no
    // setting is stored and no logon is offered.
    if (configuration->updateRequired) {
        // Kept in a member because the box is answered later, when this configuration no longer
        // exists.
        m_updateUrl = QDTools::UnicodeToUTF8(configuration->updateUrl);
        QDMessageMGT::GetInstance()->popupMessageBox(MB_OK, lookUp("@UpdateAppTip"),
                                                     ccMBCallBack::to<&LogonScene::UpdateAppCallback>(this));
        return;
    }
    ApplyConfiguration(*configuration);
    OfferLogon(configuration->logonModel);
}

void LogonScene::onNotificationReceivedFromLocal(int command, const void*, u16) {
    // After a success too: a later step can still fail and leave the player in this scene.
    if (command == LOCAL_CMD_LOGON_SUCCESS || command == LOCAL_CMD_LOGON_FAILURE) {
        m_automaticLogon = false;
    }
    if (command == LOCAL_CMD_LOGON_SUCCESS) {
        CGlobalData::GetInstance()->RenewDynamicPassword();
        PlatformSocket::GetInstance()->SendQueryGameList();
    }
}

void LogonScene::MessageBoxCallback(engine::Node*, EMClicked) {
    engine::instance().quit();
}

void LogonScene::onKeyReleased(engine::Key key) {
    // The user agreement opens as a dialog over this scene, and the back key must not quit the
    // application while it is being read.
    if (key == engine::Key::Back && getDialogCount() == 0) {
        engine::instance().quit();
    }
}

// Leaves just one of the two buttons visible. WeChat's needs a logon model other than 0 and the
// app on the phone; if either is lacking, the guest button takes its place.
void LogonScene::OfferLogon(u32 logonModel) {
    ThirdPartyManager& phone = *ThirdPartyManager::GetInstance();
    const bool weChatAllowed = logonModel != 0;
    m_weChat->setVisible(weChatAllowed && phone.IsThirdAppInstalled(kPlatformWeChat));
    m_guest->setVisible(!m_weChat->isVisible());

    if (weChatAllowed && CGlobalOption::GetInstance()->IsFirstSwitchToLogonScene() &&
        !phone.IsNeedAuthority(kPlatformWeChat)) {
        // Set before the logon starts: a result that arrived during the call would clear the flag,
        // and setting it afterwards would leave the WeChat button dead.
        m_automaticLogon = true;
        LogonByWeiXin();
    }
}

void LogonScene::OnEventClickedLogonWx() {
    // A click during the automatic logon is ignored, so that a second one does not start beside
    // it. The flag is cleared by the first result, good or bad.
    if (!m_automaticLogon && CheckAgreement()) {
        LogonByWeiXin();
    }
}

void LogonScene::OnEventClickedLogonVisitor() {
    if (CheckAgreement()) {
        PlatformSocket::GetInstance()->LogonByVisitor();
    }
}

// Tells the player about the missing tick itself, so a caller has only to stop on false.
bool LogonScene::CheckAgreement() const {
    if (!m_agreed->isChecked()) {
        QDMessageMGT::GetInstance()->popupMessageBox(lookUp("@AgreementError"));
    }
    return m_agreed->isChecked();
}

void LogonScene::LogonByWeiXin() {
    // The profile goes straight on to PlatformSocket; this scene learns the outcome through
    // onNotificationReceivedFromLocal().
    ThirdPartyManager::GetInstance()->ThirdPartyLogin(kPlatformWeChat, *this, [](const auto& profile) {
        PlatformSocket::GetInstance()->LogonByThirdPartyInfo(profile);
    });
}

// Runs once the player has answered the update box. Which button was clicked is not looked at,
// since the box was opened with MB_OK.
void LogonScene::UpdateAppCallback(engine::Node*, EMClicked) {
    // This version is of no further use: the notice covers the scene and swallows every touch.
    m_updateNotice->setVisible(true);
    QDLog::debug("m_strLoadUrl = {}", m_updateUrl);
    DownLoadApp(m_updateUrl);
}
