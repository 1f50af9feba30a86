#pragma once

#include "Classes/Screens/LobbyDialog.h"
#include "core/message/Observation.h"
#include "protocol/CreateRoom.h"

namespace engine {
class Sprite;
}

/// The keypad for a room's number. The sixth digit joins the room; closing the keypad gives the join up, and
/// a refused number is cleared.
class JoinGameLayer : public LobbyDialog, public NotificationDelegate {
public:
    ~JoinGameLayer() override;

    bool init() override;

    /// Shows the digits of `room`, each in its own slot, and, if it is a room's number, joins it a moment
    /// later.
    void JoinRoom(std::string_view room);

    void onTouchEnded(const engine::Touch& touch) override;
    void onNotificationReceivedFromNetwork(TCP_Command, const void* data, u16 size) override;

private:
    static constexpr std::size_t kDigitCount = 6;

    void OnEventClickedNumButton(int key);

    /// The number keys type as the keypad's, and the backspace deletes.
    void onKeyPressed(engine::Key key) override;

    /// The keys 1 to 9 are their digits, and 10 is the zero.
    void AddNumber(int key);
    void DeleteOneNumber();
    void ClearNumber() { ShowDigits(""); }
    void ShowDigits(std::string digits);
    u32 GetRoomNumber() const;

    engine::Node* m_panel = nullptr;
    std::array<engine::Sprite*, kDigitCount> m_slots{};
    std::string m_digits; ///< One character a slot; a blank leaves its slot empty.
    NetworkObservation m_replies{{protocol::kMainCreateRoom, protocol::kSubRoomFound}, this};
    NetworkObservation m_refusals{{protocol::kMainCreateRoom, protocol::kSubDirectoryText}, this};
};
