#pragma once

#include "Classes/GameDDZ/PokerCardControl.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"
#include "protocol/landlord/Messages.h"

namespace DDZ {

// The view seats.
inline constexpr u16 kRightView = 0; ///< The next chair.
inline constexpr u16 kOwnView = 1;
inline constexpr u16 kLeftView = 2;

/// kNoChair without an own chair.
constexpr u16 ViewSeatOf(u16 chair, u16 ownChair) {
    return ownChair == kNoChair ? kNoChair : (kOwnView + ownChair + (kSeatCount - 1) * chair) % kSeatCount;
}

enum class Role { None, Farmer, Landlord };

/// Where and how a row of cards lies.
struct RowStyle {
    engine::Vec2 anchor;
    engine::Vec2 position;
    float scale = 1;
    u16 spacing = 0;
    u16 shootOffset = 0;
};

/// Adds a hidden row of cards to `parent`.
CCardControl* AddCardRow(engine::Node& parent, std::string name, const RowStyle& style);

struct SeatStyle {
    RowStyle hand;
    RowStyle played;
};

/// All that the table's layout shows of one player: the panel, the hand, and the last play or pass.
class Seat {
public:
    /// Finds the widgets and adds the two rows of cards. False when a widget is missing.
    [[nodiscard]] bool Bind(engine::Node& layout, u16 view, const SeatStyle& style);

    void ShowUser(std::string_view nickname, const std::string& avatarUrl, u32 userId);
    void HideUser();
    void SetPanelVisible(bool visible);
    void ShowStatus(u8 userStatus);
    void ShowScore(int score);
    void ShowBombs(int count);
    void ShowOwner(bool isOwner) { m_ownerMark->setVisible(isOwner); }
    void ShowRole(Role role);

    void ShowHand(const CardList& hand);
    void ShowCardCount(std::size_t count);
    void HideCardCount();

    /// Each replaces the other, and stops whatever was moving it or about to hide it.
    void ShowPlay(const CardList& play);
    void ShowPass();

    /// As `ShowPlay`, with the cards thrown in from the seat's side of the screen.
    void ThrowPlay(const CardList& play);

    void HidePlay();
    void SetPassVisible(bool visible);
    void HidePassAfter(Seconds delay);

    /// Hides the play or the pass, now or after a while.
    void ClearMove();
    void ClearMoveAfter(Seconds delay);

    const std::string& GetName() const { return m_name->text(); }
    engine::Widget& GetAvatar() const { return *m_avatar; }
    CCardControl& GetHand() const { return *m_hand; }
    CCardControl& GetPlayed() const { return *m_played; }

private:
    u16 m_view = 0;
    RowStyle m_playedStyle;
    engine::Node* m_frame = nullptr;
    engine::Widget* m_avatar = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_score = nullptr;
    engine::Label* m_bombs = nullptr;
    engine::Node* m_readyMark = nullptr;
    engine::Node* m_offlineMark = nullptr;
    engine::Node* m_ownerMark = nullptr;
    engine::Node* m_farmerMark = nullptr;
    engine::Node* m_landlordMark = nullptr;
    engine::Node* m_passMark = nullptr;
    engine::Label* m_cardCount = nullptr; ///< The own seat has none.
    CCardControl* m_hand = nullptr;
    CCardControl* m_played = nullptr;
};

} // namespace DDZ
