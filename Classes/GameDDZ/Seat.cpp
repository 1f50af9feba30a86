/*
 * Drives the widgets of one player at the table, found in the layout by a name that ends in the
 * view seat. Bind must succeed before anything else is called, since the other methods use its
 * pointers. A move is either the row of played cards or the pass mark. Both can carry running
 * actions, so the methods that show a new move stop those and put the row back in its place first.
 */
#include "Classes/GameDDZ/Seat.h"

#include "Classes/GameDDZ/Sounds.h"
#include "Classes/WebService/QDImagicDownManager.h"
#include "protocol/Room.h"

using namespace engine;

namespace DDZ {

namespace {

/// Above the felt and the panels; the layout puts its marks and its menu higher.
constexpr int kCardsZOrder = 1;

constexpr float kThrowStep = 100;

} // namespace

// The parent keeps the row; the returned pointer is only for use. The row stays hidden until it
// has cards.
CCardControl* AddCardRow(Node& parent, std::string name, const RowStyle& style) {
    CCardControl* const row = parent.addChild(create<CCardControl>(), kCardsZOrder);
    row->setName(std::move(name));
    row->setAnchor(style.anchor);
    row->setPosition(style.position);
    row->setScale(style.scale);
    row->SetCardSpace(style.spacing, 0, style.shootOffset);
    row->setVisible(false);
    return row;
}

bool Seat::Bind(Node& layout, u16 view, const SeatStyle& style) {
    m_view = view;
    m_playedStyle = style.played;
    m_hand = AddCardRow(layout, fmt::format("Hand{}", view), style.hand);
    m_played = AddCardRow(layout, fmt::format("Played{}", view), style.played);

    const auto bind = [&](auto*& widget, std::string_view name) {
        return layout.bind(widget, fmt::format("{}{}", name, view));
    };
    // The names are joined with the seat, as in Img_OK1 for seat 1. The chain stops at the first
    // missing widget and leaves the later pointers null.
    return bind(m_frame, "Img_HeadBg") && bind(m_avatar, "Img_Avatar") && bind(m_name, "Text_Name") &&
           bind(m_score, "Text_Score") && bind(m_bombs, "Text_zha") && bind(m_readyMark, "Img_OK") &&
           bind(m_offlineMark, "Img_lixian") && bind(m_ownerMark, "Sprite_host") &&
           bind(m_farmerMark, "farmer") && bind(m_landlordMark, "landlord2_") &&
           bind(m_passMark, "Img_Box") &&
           (view == kOwnView || layout.bind(m_cardCount, fmt::format("Image_cardbg{}/Text", view)));
}

void Seat::ShowUser(std::string_view nickname, const std::string& avatarUrl, u32 userId) {
    // Clears the picture and the marks of an earlier player. The score and bomb texts are only
    // hidden, so they reappear with the panel until they are set anew.
    HideUser();
    m_name->setText(nickname);
    QDImagicDownManager::GetInstance()->addDown(m_avatar, avatarUrl, userId);
    SetPanelVisible(true);
}

void Seat::HideUser() {
    QDImagicDownManager::GetInstance()->Forget(m_avatar);
    m_avatar->setPicture("SharedRes/Img_Avatar.png");
    SetPanelVisible(false);
    ShowStatus(protocol::kUserGone);
    ShowOwner(false);
}

void Seat::SetPanelVisible(bool visible) {
    for (Node* const widget : std::initializer_list<Node*>{m_frame, m_avatar, m_name, m_score, m_bombs}) {
        widget->setVisible(visible);
    }
}

void Seat::ShowStatus(u8 userStatus) {
    m_readyMark->setVisible(userStatus == protocol::kUserReady);
    m_offlineMark->setVisible(userStatus == protocol::kUserOffline);
}

void Seat::ShowScore(int score) {
    m_score->setText(std::to_string(score));
}

void Seat::ShowBombs(int count) {
    m_bombs->setText(std::to_string(count));
}

void Seat::ShowRole(Role role) {
    m_farmerMark->setVisible(role == Role::Farmer);
    m_landlordMark->setVisible(role == Role::Landlord);
}

void Seat::ShowHand(const CardList& hand) {
    m_hand->SetCardData(hand);
    m_hand->setVisible(true);
}

void Seat::ShowCardCount(std::size_t count) {
    // Hiding or showing the parent takes the picture behind the number along.
    if (m_cardCount) {
        m_cardCount->setText(std::to_string(count));
        m_cardCount->parent()->setVisible(true);
    }
}

void Seat::HideCardCount() {
    if (m_cardCount) {
        m_cardCount->parent()->setVisible(false);
    }
}

void Seat::ShowPlay(const CardList& play) {
    // Without this a row caught in the middle of a throw would keep its shifted place and scale,
    // and a pending hide would take the new cards away.
    ClearMove();
    m_played->SetCardData(play);
    m_played->setVisible(true);
}

void Seat::ShowPass() {
    HidePlay();
    SetPassVisible(true);
}

void Seat::ThrowPlay(const CardList& play) {
    ShowPlay(play);
    const Vec2 place = m_playedStyle.position;
    // The right seat throws from the right, both others from the left. With its place at x = 300
    // the right row starts at 500 in full size, reaches 400, then lands at 300 while it takes on
    // its own scale. The sound ends the sequence, so a throw that is stopped stays silent.
    const Vec2 outward{m_view == kRightView ? kThrowStep : -kThrowStep, 0};
    m_played->setPosition(place + outward * 2);
    m_played->setScale(1);
    m_played->run(
        act::sequence({act::moveTo(0.15, place + outward),
                       act::together({act::moveTo(0.1, place), act::scaleTo(0.1, m_playedStyle.scale)}),
                       act::call([] { PlayActionSound(ActionSound::CardsLand); })}));
}

void Seat::HidePlay() {
    m_played->stopAllActions();
    m_played->setPosition(m_playedStyle.position);
    m_played->setScale(m_playedStyle.scale);
    m_played->setVisible(false);
}

void Seat::SetPassVisible(bool visible) {
    m_passMark->stopAllActions();
    m_passMark->setVisible(visible);
}

void Seat::HidePassAfter(Seconds delay) {
    // A new delay replaces the one still running.
    m_passMark->stopAllActions();
    m_passMark->run(act::sequence({act::delay(delay), act::hide()}));
}

void Seat::ClearMove() {
    HidePlay();
    SetPassVisible(false);
}

void Seat::ClearMoveAfter(Seconds delay) {
    for (Node* const move : std::initializer_list<Node*>{m_played, m_passMark}) {
        // Nothing is stopped here, so a throw under way still lands. ShowPlay and ShowPass cancel
        // the pending hide.
        move->run(act::sequence({act::delay(delay), act::hide()}));
    }
}

} // namespace DDZ
