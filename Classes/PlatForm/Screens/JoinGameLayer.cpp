/*
 * Lets a player enter a room number on a keypad and asks the server for that room. `init` wires
 * the keys, whose clicks reach `OnEventClickedNumButton` and end in a typed digit, a delete or a
 * clear, while `JoinRoom` fills the digits in from outside. `ShowDigits` changes `m_digits` and
 * the pictures together, so the two stay in step, and a request goes out once the last slot is
 * filled.
 */
#include "Classes/PlatForm/Screens/JoinGameLayer.h"

#include "Classes/PlatForm/CreateRoomSocket.h"
#include "Classes/PlatForm/GameSocket.h"
#include "QDCore/QDAssert.h"
#include "QDCore/QDTools.h"
#include "engine/ui/Button.h"

namespace {

// Keys 1 to 9 are digits and key 10 is the zero, so the two commands take the numbers after them.
constexpr int kDeleteKey = 11;
constexpr int kClearKey = 12;
constexpr int kKeyCount = 12;
constexpr Seconds kFilledInDelay = 1.0;

} // namespace

JoinGameLayer::~JoinGameLayer() {
    // Leaves no callback in the socket singleton that could run after the dialog is gone.
    GameSocket::GetInstance()->SetLogonFinishCallBack({});
}

bool JoinGameLayer::init() {
    dim();
    if (!LoadLayout("layout/JoinGameLayer.csb", "Button_close") || !bind(m_panel, "joinRoomBg_1")) {
        return false;
    }
    for (int key = 1; key <= kKeyCount; ++key) {
        auto* const button = m_panel->find<engine::Button>(fmt::format("Button_{}", key));
        QD_CHECK(button, false);
        button->onClick([this, key] { OnEventClickedNumButton(key); });
    }
    for (std::size_t slot = 0; slot < kDigitCount; ++slot) {
        QD_CHECK(m_panel->bind(m_slots[slot], fmt::format("number_{}", slot + 1)), false);
    }
    ClearNumber();
    return true;
}

void JoinGameLayer::JoinRoom(std::string_view room) {
    // Longer text is cut; shorter text is shown as a partial number that the player can complete
    // on the keypad.
    room = room.substr(0, kDigitCount);
    if (!QDTools::isdigit(room)) {
        return;
    }
    ShowDigits(std::string(room));
    if (m_digits.size() == kDigitCount && GetRoomNumber() != 0) {
        // The number is copied now, so digits changed during the delay do not alter the request.
        after(kFilledInDelay, [roomNumber = GetRoomNumber()] {
            QDLog::debug("JoinGameLayer::JoinRoom:{}", roomNumber);
            CreateRoomSocket::GetInstance()->SendEnterRoom(roomNumber);
        });
    }
}

void JoinGameLayer::onTouchEnded(const engine::Touch& touch) {
    if (isOutside(*m_panel, touch)) {
        close();
    }
}

void JoinGameLayer::onNotificationReceivedFromNetwork(TCP_Command, const void* data, u16 size) {
    GameSocket::GetInstance()->JoinRoom(viewBytes(data, size));
}

void JoinGameLayer::OnEventClickedNumButton(int key) {
    if (key == kClearKey) {
        ClearNumber();
    } else if (key == kDeleteKey) {
        DeleteOneNumber();
    } else {
        AddNumber(key);
    }
    QDLog::debug("m_dwRoomNumber = {}", GetRoomNumber());
}

void JoinGameLayer::AddNumber(int key) {
    if (m_digits.size() == kDigitCount) {
        return;
    }
    // The remainder turns key 10 into 0 and leaves the others alone: 7 stays 7.
    ShowDigits(m_digits + std::to_string(key % 10));
    if (m_digits.size() == kDigitCount) {
        CreateRoomSocket::GetInstance()->SendEnterRoom(GetRoomNumber());
    }
}

void JoinGameLayer::DeleteOneNumber() {
    if (!m_digits.empty()) {
        ShowDigits(m_digits.substr(0, m_digits.size() - 1));
    }
}

void JoinGameLayer::ShowDigits(std::string digits) {
    m_digits = std::move(digits);
    for (std::size_t slot = 0; slot < kDigitCount; ++slot) {
        const bool typed = slot < m_digits.size();
        m_slots[slot]->setVisible(typed);
        if (typed) {
            m_slots[slot]->setPicture(fmt::format("image/lobby/joinGame/{}.png", m_digits[slot]));
        }
    }
}

u32 JoinGameLayer::GetRoomNumber() const {
    // `std::stoi` throws on empty text, hence the 0. Leading zeros do not count: "0123" gives 123.
    return m_digits.empty() ? 0 : static_cast<u32>(std::stoi(m_digits));
}
