#pragma once

#include "Classes/Screens/ChoiceGroup.h"
#include "Classes/Screens/LobbyDialog.h"
#include "Classes/Screens/StoredChoices.h"
#include "core/message/Observation.h"
#include "protocol/CreateRoom.h"

class RuleOptionArea;

/// Lets the player pick a game, its innings and its options, and creates the room. Closing the dialog stores
/// the choices and gives up a room that is not yet open.
class CreateRoomLayer : public LobbyDialog, public NotificationDelegate {
public:
    /// Without a game it opens on the one chosen last.
    explicit CreateRoomLayer(std::optional<LobbyGame> game);
    ~CreateRoomLayer() override;

    bool init() override;

    void onNotificationReceivedFromNetwork(TCP_Command command, const void* data, u16 size) override;

    /// Null when "gamerule.json" has no such game.
    const tagGameRule* GetGameRule(LobbyGame game) const;

    /// These step the price that is shown by one room card.
    void OnEventClickedCutNum();
    void OnEventClickedAddNum();

private:
    /// The boxes that limit a hand's fans or bombs, each with its bit of the rule word.
    struct Cap {
        std::array<u32, 3> bits;
        engine::Node* node = nullptr;
        ChoiceGroup boxes{};
    };

    bool BindWidgets();
    void OnGameChosen(LobbyGame game);
    void OnInningsChosen(std::size_t index);
    void OnCreateClicked();
    void OnGameParameters(ByteView reply);
    void CreateRoom(u32 roomNumber) const;

    void ShowGame();
    void RefreshPrices();
    void ShowPrice(protocol::tagCustomDeducte price);
    RuleWords GetWords() const;
    void StoreWords();

    StoredChoices m_stored;
    LobbyGame m_game;
    std::vector<tagGameRule> m_games;
    std::array<protocol::tagCustomDeducte, kInningsChoices> m_prices{{{4, 2}, {8, 3}, {12, 4}}};
    protocol::tagCustomDeducte m_shownPrice;

    ChoiceGroup m_gameBoxes;
    ChoiceGroup m_inningsBoxes;
    Cap m_fanCap;
    Cap m_bombCap;
    std::array<engine::Label*, kInningsChoices> m_inningsCaptions{};
    engine::Label* m_innings = nullptr;
    engine::DigitLabel* m_cost = nullptr;
    engine::Button* m_create = nullptr;
    RuleOptionArea* m_options = nullptr;

    NetworkObservation m_reservations{{protocol::kMainCreateRoom, protocol::kSubRoomReserved}, this};
    NetworkObservation m_parameters{{protocol::kMainCreateRoom, protocol::kSubParameters}, this};
};
