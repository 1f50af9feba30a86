/*
 * Lists the player's rooms game by game, then a room's hands, and starts the playback of a hand.
 * Selecting a tab restarts the Pager, whose requests take the game kind from the tab's tag. A
 * clicked row leads to OpenRoom, which asks for the hands, and a hand's play handler fetches the
 * recording that goes to ParserRecord. ShowHands switches between the two pages, and the
 * visibility of the hands list tells the back key which one is open.
 */
#include "Classes/Screens/GameRecordLayer.h"

#include "Classes/Global/GlobalData.h"
#include "Classes/Global/Navigation.h"
#include "Classes/PlatForm/Sharing.h"
#include "Classes/Record/ParserRecord.h"
#include "Classes/Screens/RecordItem.h"
#include "Classes/WebService/QDWebServicceHeader.h"
#include "QDCore/QDAssert.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/scene/Label.h"
#include "engine/storage/Files.h"
#include "engine/ui/Layout.h"
#include "protocol/Web.h"

namespace {

constexpr engine::Color kDarkVeil{0, 0, 0, 180};
constexpr engine::Vec2 kHandsTitlePosition{17, 500};

struct Tab {
    std::string_view name;
    u16 kind;
};

// The kind becomes the tab's tag and is sent as KindID. The first entry is the tab selected at the
// start.
constexpr std::array kTabs{Tab{"Button_ZIRE", protocol::kKindBloodBattle},
                           Tab{"Button_DDH", protocol::kKindDDH}, Tab{"Button_SRLF", protocol::kKindTwoSuit},
                           Tab{"Button_SRSF", protocol::kKindThreeSuit},
                           Tab{"Button_DDZ", protocol::kKindLandlord}};

QDJson RoomsOf(const QDJson& reply) {
    QDLog::debug("GameRecordLayer::GameRecordCallBcak");
    return reply["data"]["list"];
}

// Null for an entry that GameRecord cannot parse.
engine::Ref<engine::Widget> CreateRoomRow(const QDJson& entry) {
    const std::optional<GameRecord> room = GameRecord::Parse(entry);
    return room ? engine::create<RecordItem>(*room) : nullptr;
}

} // namespace

bool GameRecordLayer::init() {
    setLayerColor(kDarkVeil);
    addChild(engine::loadLayout("layout/RecordLayer.csb"));
    m_handsTitle = addChild(engine::loadLayout("layout/RecordDetailTitle.csb"));
    m_handsTitle->setPosition(kHandsTitlePosition);

    engine::Widget* back = nullptr;
    engine::ListView* rooms = nullptr;
    engine::Node* emptyNotice = nullptr;
    if (!(bind(back, "Button_record_back") && bind(m_roomsPage, "Node_root") && bind(rooms, "List_rooms") &&
          bind(emptyNotice, "Text_emptyrecord") && bind(m_hands, "List_hands"))) {
        return false;
    }
    back->onClick([this] { onKeyBackClicked(); });
    rooms->onRowClicked([this](const engine::Widget& row) {
        const auto* const room = dynamic_cast<const RecordItem*>(&row);
        QD_CHECK(room);
        OpenRoom(*room);
    });
    // The Pager must exist before BindTabs, which selects the first tab and thereby restarts it.
    m_rooms.emplace(*rooms,
                    Pager::Source{[this](int page) { return RoomsRequest(page); }, RoomsOf, CreateRoomRow},
                    emptyNotice);
    ShowHands(false);
    return BindTabs();
}

bool GameRecordLayer::BindTabs() {
    for (const auto& [name, kind] : kTabs) {
        auto* const tab = find<engine::Widget>(name);
        if (!tab) {
            return false;
        }
        tab->setTag(kind);
        tab->onClick([this, tab] { SelectTab(*tab); });
    }
    // The loop has found every name by now, so this lookup cannot give null.
    SelectTab(*find<engine::Widget>(kTabs.front().name));
    return true;
}

void GameRecordLayer::SelectTab(engine::Widget& tab) {
    // There is no previous tab on the first call. Disabling the current one keeps a second click
    // from loading the same list again.
    if (engine::Widget* const previous = std::exchange(m_tab, &tab)) {
        previous->setEnabled(true);
    }
    tab.setEnabled(false);
    // RoomsRequest reads m_tab, so the restart has to follow the exchange above.
    m_rooms->Restart();
}

std::string GameRecordLayer::RoomsRequest(int page) const {
    QDWebServicceHeader header;
    header.SetReqFunction(protocol::kQueryRooms);
    header.AddParamenters("GameID", CGlobalData::GetInstance()->GetGlobalUserData()->gameId);
    header.AddParamenters("KindID", m_tab->tag());
    header.AddParamenters("PageIndex", page);
    header.AddParamenters("PageSize", Pager::kPageSize);
    std::string request = header.ToString();
    QDLog::debug("QueryGameRecord:{}", request);
    return request;
}

void GameRecordLayer::onKeyBackClicked() {
    if (m_hands->isVisible()) {
        // Hands and recordings share this query. Cancelling it keeps an answer still under way
        // from filling the list or opening a playback after the player has left the room.
        m_roomQuery.Cancel();
        ShowHands(false);
    } else {
        close();
    }
}

void GameRecordLayer::ShowHands(bool shown) {
    m_roomsPage->setVisible(!shown);
    m_handsTitle->setVisible(shown);
    m_hands->setVisible(shown);
}

void GameRecordLayer::OpenRoom(const RecordItem& row) {
    const GameRecord& room = row.GetRoom();
    // The title is reused from room to room, so the names of untaken seats must be cleared too:
    // with two players, index 2 is not below 2, and Text_nickname3 is emptied and hidden. A label
    // that the layout lacks is skipped.
    for (std::size_t index = 0; index < protocol::kMaxSeats; ++index) {
        if (auto* const name = m_handsTitle->find<engine::Label>(fmt::format("Text_nickname{}", index + 1))) {
            const bool taken = index < room.players.size();
            name->setText(taken ? room.players[index].Name : "");
            name->setVisible(taken);
        }
    }
    // Kept for RecordPlayback, which passes it to the parser when a hand of this room is played.
    m_ownChair = row.GetOwnChair();
    // The old rows go before the request is sent, or another room's hands would stand under the
    // new names until the reply.
    m_hands->removeAllRows();
    ShowHands(true);
    QueryRecordDetails(room.RoomSoleID);
}

void GameRecordLayer::QueryRecordDetails(const std::string& roomSoleId) {
    QDWebServicceHeader header;
    header.SetReqFunction(protocol::kQueryHands);
    header.AddParamenters("RoomSoleID", roomSoleId);
    const std::string request = header.ToString();
    QDLog::debug("QueryRecordDetails:{}", request);
    m_roomQuery.AskForDocument(request, [this](const QDJson& reply) { RecordCallBcak(reply); });
}

void GameRecordLayer::RecordCallBcak(const QDJson& reply) {
    QDLog::debug("GameRecordLayer::RecordCallBcak");
    AppendRows(
        *m_hands, reply, reply["data"],
        [this](const QDJson& entry) {
            // An entry that cannot be parsed gives a null row. The handler captures only this
            // layer, and the record number comes from the row that calls it.
            const std::optional<RecordDetails> hand = RecordDetails::Parse(entry);
            const auto play = [this](const std::string& recordNumber) { QueryRecordPlayback(recordNumber); };
            return hand ? engine::create<RecordDetailItem>(*hand, play) : nullptr;
        },
        kMostHands);
}

void GameRecordLayer::QueryRecordPlayback(const std::string& recordNumber) {
    QDWebServicceHeader header;
    header.SetReqFunction(protocol::kQueryRecording);
    header.AddParamenters("RecordNumber", recordNumber);
    const std::string request = header.ToString();
    QDLog::debug("QueryRecordPlayback:{}", request);
    // Asked for as text, because the parser takes the recording as a blob and not as a document.
    m_roomQuery.AskForText(request, [this](const std::string& recording) { RecordPlayback(recording); });
}

void GameRecordLayer::RecordPlayback(const std::string& recording) {
    QDLog::debug("GameRecordLayer::RecordPlayback");
    // Else the button would seem to do nothing.
    const auto tellOfDamage = [] { QDMessageMGT::GetInstance()->popupMessageBox(lookUp("@recordDamaged")); };
    if (recording.empty()) {
        QDLog::debug("Get data is null!");
        tellOfDamage();
        return;
    }
    const std::string file = engine::files().writablePath("gamerecord.dat");
    QDLog::debug("strRecordFile = {}", file);
    // The parser is given the text in memory below, not this file.
    engine::Files::write(file, recording);

    ParserRecord& parser = *ParserRecord::GetInstance();
    // The order matters: InitRecordGame works on the items that LoadRecord has split, and the
    // playback is created only after both have succeeded. The recorded game ID may be no game at
    // all, so a playback that cannot be pushed ends in the same message.
    if (!parser.LoadRecord(recording)) {
        QDLog::error("load record failed");
        tellOfDamage();
    } else if (!parser.InitRecordGame(m_ownChair) ||
               !pushDialog(Navigation::Get().CreatePlayback(parser.GetCurrentGameID()))) {
        tellOfDamage();
    }
}

void GameRecordLayer::Share() {
    Sharing::ShareScreen();
}

std::vector<std::string> GameRecordLayer::split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator is found at position 0 of any text and would never shorten it, so the
    // loop is skipped and the text comes back whole. With ",", the text "a,,b" gives "a", "" and
    // "b".
    while (!separator.empty() && text.find(separator) != std::string_view::npos) {
        pieces.emplace_back(text.substr(0, text.find(separator)));
        text.remove_prefix(pieces.back().size() + separator.size());
    }
    // The rest is added even when empty: "a," ends with an empty piece, and an empty text gives
    // one empty piece.
    pieces.emplace_back(text);
    return pieces;
}
