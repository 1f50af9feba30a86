/*
 * Builds the lobby from its layout and turns each button into a way to open a dialog. init() binds
 * the widgets, then applies the logon model, which may hide the ranks and bring up the notice.
 * onEnter() fills in the player's data and, after a delay, follows an invitation to a room and
 * asks for the hall message. That message comes back as a notification and goes to the marquee.
 */
#include "Classes/Screens/HallSence.h"

#include "Classes/DeepLinker/QDDeepLinker.h"
#include "Classes/Global/AudioEngine.h"
#include "Classes/Global/GlobalData.h"
#include "Classes/Global/GlobalOption.h"
#include "Classes/Global/Navigation.h"
#include "Classes/Global/SenceManager.h"
#include "Classes/PlatForm/PlatformSocket.h"
#include "Classes/PlatForm/UserInfo.h"
#include "Classes/Screens/AddDiamond.h"
#include "Classes/Screens/CreateRoomLayer.h"
#include "Classes/Screens/GameRecordLayer.h"
#include "Classes/Screens/GameRuleLayer.h"
#include "Classes/Screens/GameSetExitLayer.h"
#include "Classes/Screens/JoinGameLayer.h"
#include "Classes/Screens/NoticLayer.h"
#include "Classes/Screens/RankListLayer.h"
#include "Classes/Screens/SystemMessage.h"
#include "Classes/WebService/QDImagicDownManager.h"
#include "QDCore/QDTools.h"
#include "engine/scene/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace {

// The layout has these two names crossed.
constexpr auto kCreateButton = "Button_JoinRoom";
constexpr auto kJoinButton = "Button_CreateRoom";

constexpr engine::Vec2 kMarqueePosition{240, 520};
// These two places are used when the rank list button is hidden; with ranks, both buttons stay
// where the layout puts them.
constexpr engine::Vec2 kCreateButtonWithoutRanks{898, 410};
constexpr engine::Vec2 kJoinButtonWithoutRanks{898, 232};
constexpr Seconds kFirstRequestsDelay = 1.0;

} // namespace

engine::Ref<engine::Scene> CHallSence::createScene() {
    return engine::Scene::of(engine::create<CHallSence>());
}

bool CHallSence::init() {
    // The delayed requests of onEnter() read this status back to find out whether the lobby has
    // been left for the logon scene.
    SenceManager::GetInstance()->SetCurrentSence(SenceStatus::Hall);

    addChild(engine::loadLayout("layout/HallScene.csb"));
    m_marquee = add<CSystemMessage>();
    // The chain stops at the first widget that is missing, so nothing below runs with a null
    // member. Three of the buttons bound here, among them the rank list's, are found again by name
    // in BindDialogs(); the members serve only to move or hide them.
    if (!(m_marquee && bind(m_avatar, "ImgFigure") && bind(m_nickname, "Text_UserInfo") &&
          bind(m_gameId, "Text_UserInfo_0") && bind(m_roomCards, "Text_1") &&
          bind(m_rankListButton, "Btn_RankList") && bind(m_contactButton, "Button_1") &&
          bind(m_createButton, kCreateButton) && bind(m_joinButton, kJoinButton) && BindDialogs())) {
        return false;
    }
    m_marquee->setPosition(kMarqueePosition);
    m_avatar->onClick([this] { OpenPersonalInfo(); });

    AudioEngine::GetInstance()->playBackgroundMusic("sound/bgm1.mp3");
    ApplyLogonModel();
    return true;
}

// The arguments are copied into the click handler, since it runs long after this call has
// returned. Each click makes a new dialog from those copies.
template <typename Dialog, typename... Arguments>
bool CHallSence::Opens(std::string_view widget, Arguments... arguments) {
    auto* const button = find<engine::Widget>(widget);
    if (button) {
        button->onClick([this, arguments...] { pushDialog(engine::create<Dialog>(arguments...)); });
    }
    return button != nullptr;
}

// The whole array is built before all_of looks at it, so every button is tried even if an earlier
// one is missing. The general create button passes no game (std::nullopt), while the four game
// buttons each pass their own.
bool CHallSence::BindDialogs() {
    return std::ranges::all_of(
        std::array{
            Opens<CreateRoomLayer>(kCreateButton, std::nullopt),
            Opens<JoinGameLayer>(kJoinButton),
            Opens<CreateRoomLayer>("Button_SZDD", LobbyGame::BloodBattle),
            Opens<CreateRoomLayer>("Button_SRLF", LobbyGame::TwoSuit),
            Opens<CreateRoomLayer>("Button_SRSF", LobbyGame::ThreeSuit),
            Opens<CreateRoomLayer>("Button_DDZ", LobbyGame::Landlord),
            Opens<RankListLayer>("Btn_RankList"),
            Opens<GameRecordLayer>("Btn_Repeat"),
            Opens<AddDiamond>("Button_1"),
            Opens<GameRuleLayer>("Btn_Help"),
            Opens<GameSetExitLayer>("Btn_Back"),
            Opens<NoticLayer>("Btn_notic"),
        },
        std::identity());
}

void CHallSence::ApplyLogonModel() {
    CGlobalOption& options = *CGlobalOption::GetInstance();
    // Only the rank list bit is tested here, whatever other bits the model has. The button is
    // hidden, not removed, so its pointer and click handler stay valid.
    if (!(options.GetLogonModel() & protocol::kModelRankList)) {
        m_rankListButton->setVisible(false);
        m_createButton->setPosition(kCreateButtonWithoutRanks);
        m_joinButton->setPosition(kJoinButtonWithoutRanks);
    }
    // ApplyConfiguration() in LogonScene.cpp calls TakeNotice() too, for a player who came by an
    // invitation, so that the notice is used up before the lobby asks for it.
    if (options.TakeNotice()) {
        pushDialog(engine::create<NoticLayer>());
    }
}

// Needs the labels and the contact button that init() has bound.
void CHallSence::onEnter() {
    ShowUserInfo();
    m_contactButton->setVisible(CGlobalData::GetInstance()->IsLoginByThirdParty());
    // The scene status is read when the delay is over, not when it starts: init() has set it to
    // Hall, and a logon scene made within that second sets it to Logon.
    after(kFirstRequestsDelay, [] {
        // The logon scene that is about to replace this one has a question of its own on the link.
        if (SenceManager::GetInstance()->GetCurrentSence() == SenceStatus::Logon) {
            return;
        }
        // The invitation is followed first; the answer to the second request arrives in
        // onNotificationReceivedFromNetwork().
        QDDeepLinker::GetInstance()->ExecuteEnterRoom();
        PlatformSocket::GetInstance()->SendQueryHallMessage();
    });
}

void CHallSence::ShowUserInfo() {
    CGlobalData& player = *CGlobalData::GetInstance();
    const tagGlobalUserData& user = *player.GetGlobalUserData();
    m_nickname->setText(QDTools::UnicodeToUTF8(user.nickname));
    m_gameId->setText(std::to_string(user.gameId));
    m_roomCards->setText(std::to_string(user.roomCards));
    // Only a third-party account has a picture fetched for it; other players keep the one in the
    // layout.
    if (player.IsLoginByThirdParty()) {
        QDImagicDownManager::GetInstance()->addDown(m_avatar, player.GetThirdPartyUserInfo().headimgurl,
                                                    user.userId);
    }
}

void CHallSence::OpenPersonalInfo() {
    const tagGlobalUserData& user = *CGlobalData::GetInstance()->GetGlobalUserData();
    // The dialog is filled in after it has been pushed, and left alone if pushDialog() gives back
    // null.
    if (UserInfo* const dialog = pushDialog(engine::create<UserInfo>())) {
        dialog->SetUserInfo(QDTools::UnicodeToUTF8(user.nickname), user.gameId, user.ipAddress);
    }
}

void CHallSence::onNotificationReceivedFromNetwork(TCP_Command, const void* data, u16 size) {
    // A message that cannot be decoded is dropped, and the marquee is left as it is.
    if (const auto message = protocol::decodeHead<protocol::ServerText>(viewBytes(data, size))) {
        m_marquee->SetSystemMessage(QDTools::UnicodeToUTF8(message->text));
    }
}

void CHallSence::onKeyReleased(engine::Key key) {
    // While a dialog is open the back key belongs to it, as LobbyDialog closes itself on that key;
    // the lobby is left only when none is open.
    if (key == engine::Key::Back && getDialogCount() == 0) {
        AudioEngine::GetInstance()->stopBackgroundMusic();
        Navigation::Get().ReturnToLogon(Transition::Cut);
    }
}
