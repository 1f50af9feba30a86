#pragma once

#include "Classes/Screens/Pager.h"
#include "core/message/Observation.h"
#include "core/ui/QDDialogLayer.h"
#include "protocol/Logon.h"

class RecordItem;

/// The rooms that the player has played in, game by game; a room's hands; and the way to a hand's playback.
class GameRecordLayer : public QDDialogLayer, public NotificationDelegate {
public:
    /// Far more hands than any room is played for: a reply with more is not followed further.
    static constexpr std::size_t kMostHands = 100;

    bool init() override;

    /// From a room's hands back to the rooms, and from there out.
    void onKeyBackClicked() override;

    /// Sends a picture of the screen to a friend.
    static void Share();

    /// The pieces between the separators, empty ones too.
    static std::vector<std::string> split(std::string_view text, std::string_view separator);

private:
    bool BindTabs();
    void SelectTab(engine::Widget& tab);
    std::string RoomsRequest(int page) const;

    void ShowHands(bool shown);
    void OpenRoom(const RecordItem& row);
    void QueryRecordDetails(const std::string& roomSoleId);
    void RecordCallBcak(const QDJson& reply);

    void QueryRecordPlayback(const std::string& recordNumber);
    void RecordPlayback(const std::string& recording);

    engine::Node* m_roomsPage = nullptr;
    engine::Widget* m_tab = nullptr; ///< The current one. Its tag is the game kind.
    std::optional<Pager> m_rooms;

    engine::Node* m_handsTitle = nullptr;
    engine::ListView* m_hands = nullptr;
    u16 m_ownChair = 0;   ///< In the open room.
    WebQuery m_roomQuery; ///< For the open room's hands, or a recording.

    NetworkObservation m_ignored{{protocol::kMainCustomRecord, 0}, this};
};
