/*
 * Runs the dialog in which a room is set up, priced and created. init restores the stored choices,
 * shows them through ShowGame and asks for the prices; the reply goes through OnGameParameters
 * into the global price table, from which RefreshPrices fills the labels. Creation takes two
 * steps: SendCreateRoom names the game, and once a reservation has arrived and GameSocket has
 * connected, CreateRoom sends the rules and innings. m_game serves as the index of both the game
 * box and the entry in m_games, so "gamerule.json" must keep the order of LobbyGame.
 */
#include "Classes/Screens/CreateRoomLayer.h"

#include "Classes/Global/GlobalData.h"
#include "Classes/Global/GlobalGameParamerer.h"
#include "Classes/PlatForm/CreateRoomSocket.h"
#include "Classes/PlatForm/GameSocket.h"
#include "Classes/Screens/RuleItemWidget.h"
#include "QDCore/QDAssert.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/storage/Files.h"
#include "protocol/landlord/Messages.h"
#include "protocol/mahjong/Tiles.h"

namespace {

// The bits stand in the order of the boxes: ShowGame turns a bit into a box and GetWords a box
// into its bit.
constexpr std::array kFanBits{protocol::mahjong::RULE_FAN_CAP_2, protocol::mahjong::RULE_FAN_CAP_3,
                              protocol::mahjong::RULE_FAN_CAP_4};
constexpr std::array kBombBits{DDZ::RULE_DDZ_BOMB_CAP_2, DDZ::RULE_DDZ_BOMB_CAP_3, DDZ::RULE_DDZ_BOMB_CAP_4};
constexpr std::size_t kDefaultFanBox = 1;
constexpr std::size_t kDefaultBombBox = 0;

constexpr Seconds kCreateButtonRest = 0.5;
constexpr u32 kMostSteppedCost = 5;

} // namespace

// m_stored is declared before m_game and is therefore ready when it is asked for the last game.
CreateRoomLayer::CreateRoomLayer(std::optional<LobbyGame> game)
    : m_game(game.value_or(m_stored.GetLastGame())), m_fanCap{kFanBits}, m_bombCap{kBombBits} {}

CreateRoomLayer::~CreateRoomLayer() {
    // The callback handed to ConnectToRoom captures this dialog, so none may stay with the socket
    // once the dialog is gone.
    GameSocket::GetInstance()->SetLogonFinishCallBack({});
    StoreWords();
    m_stored.Save();
}

bool CreateRoomLayer::init() {
    QDLog::debug("CreateRoomLayer::init 1");
    dim();
    if (!LoadLayout("layout/CreateRoomLayer.csb", "Btn_Back") || !BindWidgets()) {
        return false;
    }
    m_games = ParseGameRules(engine::files().readText("gamerule.json").value_or(""));
    QD_ASSERT(!m_games.empty());
    m_options = add<RuleOptionArea>();

    // The boxes are chosen before ShowGame, which reads the innings box for the price and replaces
    // the cap defaults where the stored rules hold a cap's bit.
    m_gameBoxes.Choose(static_cast<std::size_t>(m_game));
    m_inningsBoxes.Choose(m_stored.GetInnings(m_game));
    m_fanCap.boxes.Choose(kDefaultFanBox);
    m_bombCap.boxes.Choose(kDefaultBombBox);
    ShowGame();

    // Until the reply arrives, the prices shown are those already in the global table, or else the
    // ones m_prices starts with.
    CreateRoomSocket::GetInstance()->SendGameParameter();
    return true;
}

bool CreateRoomLayer::BindWidgets() {
    for (std::size_t index = 0; index < kInningsChoices; ++index) {
        if (!bind(m_inningsCaptions[index], fmt::format("Text_Innings{}", index))) {
            return false;
        }
    }
    if (!(bind(m_fanCap.node, "Node_FanShu") && bind(m_bombCap.node, "Node_zhadan") &&
          bind(m_innings, "Text_6") && bind(m_cost, "AtlasLabel_2") && bind(m_create, "Button_3"))) {
        return false;
    }
    m_create->onClick([this] { OnCreateClicked(); });
    return m_gameBoxes.Bind(*this, "CheckBox_game", kLobbyGameCount,
                            [this](std::size_t index) { OnGameChosen(static_cast<LobbyGame>(index)); }) &&
           m_inningsBoxes.Bind(*this, "CheckBox_jushu", kInningsChoices,
                               [this](std::size_t index) { OnInningsChosen(index); }) &&
           m_fanCap.boxes.Bind(*this, "CheckBox_fanshu", kFanBits.size()) &&
           m_bombCap.boxes.Bind(*this, "CheckBox_zhadan", kBombBits.size());
}

// The game's number is its position in the file, so a file with too few games gives null here.
const tagGameRule* CreateRoomLayer::GetGameRule(LobbyGame game) const {
    const auto index = static_cast<std::size_t>(game);
    return index < m_games.size() ? &m_games[index] : nullptr;
}

void CreateRoomLayer::OnGameChosen(LobbyGame game) {
    QDLog::debug("game = {}", static_cast<int>(game));
    // Must come before m_game changes, because the options on the screen are stored under m_game.
    StoreWords();
    m_game = game;
    m_stored.SetLastGame(game);
    ShowGame();
}

void CreateRoomLayer::OnInningsChosen(std::size_t index) {
    m_stored.SetInnings(m_game, index);
    ShowPrice(m_prices[index]);
}

void CreateRoomLayer::OnEventClickedCutNum() {
    const tagGameRule* const game = GetGameRule(m_game);
    // The strict comparison keeps the innings above 0. With CellTimes at 4, a price of 8 innings
    // for 3 cards steps down to 4 for 2, and there it stops, as 4 is not more than 4.
    if (game && m_shownPrice.innings > game->CellTimes) {
        ShowPrice({static_cast<u16>(m_shownPrice.innings - game->CellTimes),
                   static_cast<u16>(m_shownPrice.cost - 1)});
    }
}

void CreateRoomLayer::OnEventClickedAddNum() {
    const tagGameRule* const game = GetGameRule(m_game);
    const u32 roomCards = CGlobalData::GetInstance()->GetGlobalUserData()->roomCards;
    // The cost rises to 5 cards at most, and not beyond what the player owns: with 3 room cards, a
    // shown cost of 3 stays.
    if (game && m_shownPrice.cost < std::min(kMostSteppedCost, roomCards)) {
        ShowPrice({static_cast<u16>(m_shownPrice.innings + game->CellTimes),
                   static_cast<u16>(m_shownPrice.cost + 1)});
    }
}

void CreateRoomLayer::OnCreateClicked() {
    // The short rest keeps quick repeated taps from sending several requests.
    m_create->setEnabled(false);
    after(kCreateButtonRest, [this] { m_create->setEnabled(true); });
    if (const tagGameRule* const game = GetGameRule(m_game)) {
        CreateRoomSocket::GetInstance()->SendCreateRoom(game->gameid);
    }
}

void CreateRoomLayer::onNotificationReceivedFromNetwork(TCP_Command command, const void* data, u16 size) {
    if (command.wSubCmdID == protocol::kSubParameters) {
        OnGameParameters(viewBytes(data, size));
    } else {
        // Only two commands are observed, so one that does not carry parameters is a reservation.
        // The room number reaches CreateRoom when the connection is ready.
        GameSocket::GetInstance()->ConnectToRoom(viewBytes(data, size),
                                                 [this](u32 roomNumber) { CreateRoom(roomNumber); });
    }
}

void CreateRoomLayer::OnGameParameters(ByteView reply) {
    const auto parameters = protocol::decode<protocol::GameParameters>(reply);
    QD_CHECK(parameters);
    for (const auto& [kind, price] : parameters->entries) {
        CGlobalGameParamerer::GetInstance()->InsertGameParameter(kind, price);
    }
    // The reply may hold new prices for the game on show, which was drawn before it came.
    RefreshPrices();
}

void CreateRoomLayer::CreateRoom(u32 roomNumber) const {
    const RuleWords words = GetWords();
    GameSocket& link = *GameSocket::GetInstance();
    link.SendUserRule(words.sameIp);
    link.SendCreateGameRoom(roomNumber, m_prices[m_inningsBoxes.GetChosen()].innings, words.rules);
}

void CreateRoomLayer::ShowGame() {
    const RuleWords words = m_stored.GetWords(m_game);
    // Visibility is set before the loop because it decides, here and in GetWords, which cap
    // counts. Landlord has the bomb cap, DDH has neither, and the other games have the fan cap.
    m_fanCap.node->setVisible(m_game != LobbyGame::DDH && m_game != LobbyGame::Landlord);
    m_bombCap.node->setVisible(m_game == LobbyGame::Landlord);
    for (Cap* cap : {&m_fanCap, &m_bombCap}) {
        for (std::size_t box = 0; box < cap->bits.size(); ++box) {
            // When no bit of the visible cap is set, its box stays as it was; were several set,
            // the last would win.
            if (cap->node->isVisible() && (words.rules & cap->bits[box])) {
                cap->boxes.Choose(box);
            }
        }
    }

    const tagGameRule* const game = GetGameRule(m_game);
    QD_ASSERT(game);
    m_options->Fill(game ? game->OptionsFor(words, m_stored.HasRules(m_game)) : std::vector<tagRuleItem>());
    RefreshPrices();
}

void CreateRoomLayer::RefreshPrices() {
    if (const tagGameRule* const game = GetGameRule(m_game)) {
        const auto& offered = CGlobalGameParamerer::GetInstance()->GetGameParameter(game->gameid);
        // A shorter list is passed over and the former prices stay, so that each innings box keeps
        // a price to index.
        if (offered.size() >= kInningsChoices) {
            std::copy_n(offered.begin(), kInningsChoices, m_prices.begin());
        }
    }
    for (std::size_t index = 0; index < kInningsChoices; ++index) {
        m_inningsCaptions[index]->setText(lookUp("@Innings", m_prices[index].innings));
    }
    ShowPrice(m_prices[m_inningsBoxes.GetChosen()]);
}

void CreateRoomLayer::ShowPrice(protocol::tagCustomDeducte price) {
    m_shownPrice = price;
    m_innings->setText(std::to_string(price.innings));
    m_cost->setText(std::to_string(price.cost));
}

// Joins the options' words with the bit of the visible cap. With the fan cap showing and its box 1
// chosen, kFanBits[1] is added; a hidden cap adds nothing, though its box remains chosen.
RuleWords CreateRoomLayer::GetWords() const {
    RuleWords words = m_options->GetWords();
    for (const Cap* cap : {&m_fanCap, &m_bombCap}) {
        if (cap->node->isVisible()) {
            words.rules |= cap->bits[cap->boxes.GetChosen()];
        }
    }
    return words;
}

void CreateRoomLayer::StoreWords() {
    // m_options is null if init failed early, and the destructor calls this even then. With no
    // options on show, the stored words are left alone.
    if (m_options && !m_options->IsEmpty()) {
        m_stored.SetWords(m_game, GetWords());
    }
}
