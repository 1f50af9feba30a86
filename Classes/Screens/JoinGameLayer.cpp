/*
 * Collects a six-digit room number from the keypad, the keyboard or a given string, and sends it
 * through CreateRoomSocket. Every change passes through ShowDigits(), which keeps m_digits and the
 * pictures in step. The answer comes back as a notification: a found room is handed to GameSocket,
 * a refusal empties the slots.
 */
#include "Classes/Screens/JoinGameLayer.h"

#include "Classes/PlatForm/CreateRoomSocket.h"
#include "Classes/PlatForm/GameSocket.h"
#include "QDCore/QDAssert.h"
#include "engine/ui/Button.h"

#include <algorithm>

namespace {

constexpr int kDeleteKey = 11;
constexpr int kClearKey = 12;
constexpr int kKeyCount = 12;
constexpr Seconds kFilledInDelay = 1.0;
constexpr char kGap = ' ';

} // namespace

// GameSocket is shared and outlives the keypad, so its callback is emptied here; a logon that
// finishes later then has nothing left to call.
JoinGameLayer::~JoinGameLayer() {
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

// Takes at most six characters and blanks out whatever is not a digit, which keeps the others in
// their slots. "12a456" leaves the third slot empty and sends nothing; neither does "000000",
// whose number is 0.
void JoinGameLayer::JoinRoom(std::string_view room) {
    std::string digits(room.substr(0, kDigitCount));
    std::replace_if(
        digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; }, kGap);
    ShowDigits(digits);
    if (digits.size() == kDigitCount && digits.find(kGap) == std::string::npos && GetRoomNumber() != 0) {
        // The number is captured now, so keys pressed during the delay do not change what is sent.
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

void JoinGameLayer::onNotificationReceivedFromNetwork(TCP_Command command, const void* data, u16 size) {
    // Both observations of this class end up here, and the sub-command tells a refusal from a
    // found room.
    if (command.wSubCmdID == protocol::kSubDirectoryText) {
        ClearNumber();
        return;
    }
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

void JoinGameLayer::onKeyPressed(engine::Key key) {
    if (const std::optional<int> digit = engine::digitOf(key)) {
        // The zero is key 10 on the keypad, so a typed 0 becomes 10, and AddNumber() turns it back
        // with 10 % 10 = 0.
        OnEventClickedNumButton(*digit == 0 ? 10 : *digit);
    } else if (key == engine::Key::Backspace) {
        OnEventClickedNumButton(kDeleteKey);
    }
}

void JoinGameLayer::AddNumber(int key) {
    // With all slots full a further key is ignored; otherwise a seventh press would send the
    // number again.
    if (m_digits.size() == kDigitCount) {
        return;
    }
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
        const bool typed = slot < m_digits.size() && m_digits[slot] != kGap;
        m_slots[slot]->setVisible(typed);
        if (typed) {
            m_slots[slot]->setPicture(fmt::format("image/lobby/joinGame/{}.png", m_digits[slot]));
        }
    }
}

// A blank counts as 0, so "12 456" gives 120456 and the result alone does not reveal an empty
// slot; JoinRoom() therefore looks for blanks itself. Six digits give at most 999999, which a u32
// holds easily.
u32 JoinGameLayer::GetRoomNumber() const {
    u32 number = 0;
    for (const char digit : m_digits) {
        number = number * 10 + (digit == kGap ? 0 : static_cast<u32>(digit - '0'));
    }
    return number;
}
