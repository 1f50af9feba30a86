/*
 * Builds the card table from its layout and changes what it shows as a hand runs. `init` finds the
 * widgets that the other methods use unchecked, so it has to return true first. An own play takes
 * two steps: `FlyOwnPlay` moves the hand's sprites and stores the outcome in `m_landing`, then
 * `FinishFlight` runs that outcome, by timer or earlier on request. `ClearCards` drops it instead.
 */
#include "Classes/GameDDZ/TableView.h"

#include "Classes/GameDDZ/Sounds.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace DDZ {

namespace {

constexpr RowStyle kBackCardRow{anchor::kCenter, {640, 678.5f}, 0.35f, 244};

/// Above the cards and the pass marks, below the menu.
constexpr int kEffectsZOrder = 10;

constexpr int kGatheringCard = 7;
constexpr Seconds kDealTime = 1;
constexpr Seconds kPointingTime = 0.5;
// Times both the sprites' motion and the landing, so that a play lands when its cards arrive.
constexpr Seconds kFlightTime = 0.1;
constexpr float kFlownScale = 0.75f;

// Shows the parent too, so that whatever the layout groups with the number appears along with it.
void ShowNumber(DigitLabel& label, int number) {
    label.setText(std::to_string(number));
    label.parent()->setVisible(true);
}

} // namespace

bool TableView::init() {
    m_layout = addChild(loadLayout("DDZ/layout/PDKGameScene.csb"));
    for (u16 view = 0; view < kSeatCount; ++view) {
        if (!m_seats[view].Bind(*m_layout, view, m_style[view])) {
            return false;
        }
    }
    m_backCards = AddCardRow(*m_layout, "BackCards", kBackCardRow);
    m_effects = m_layout->addChild(create<DDZAction>(), kEffectsZOrder);
    m_clock = m_layout->add<CDDZTime>(); // below the cards, which only a long play lays over its foot
    if (!m_clock) {
        return false;
    }
    m_clock->setPosition(size().center() + Vec2{-m_clock->size().width / 2, 60});
    m_clock->SetTimerVisible(false);
    return bind(m_roomNumber, "Text_RoomNo") && bind(m_handNumber, "Text_JuShu") &&
           bind(m_baseScore, "points/Text_difen") && bind(m_multiple, "multiple/Text_bomnum");
}

void TableView::ShowRoomNumber(u32 number) {
    m_roomNumber->setText(std::to_string(number));
}

void TableView::ShowBaseScore(int score) {
    ShowNumber(*m_baseScore, score);
}

void TableView::ShowMultiple(int multiple) {
    ShowNumber(*m_multiple, multiple);
}

void TableView::ShowBackCards(const CardList& cards, bool faceUp) {
    m_backCards->SetCardData(cards);
    m_backCards->SetCardShow(faceUp);
    m_backCards->setVisible(true);
}

// Every view but the given one becomes a farmer: 2 makes 0 and 1 farmers.
void TableView::ShowLandlord(u16 landlordView) {
    for (u16 view = 0; view < kSeatCount; ++view) {
        m_seats[view].ShowRole(view == landlordView ? Role::Landlord : Role::Farmer);
    }
}

void TableView::EndHand() {
    HideBackCards();
    for (Seat& seat : m_seats) {
        seat.ShowRole(Role::None);
        seat.HideCardCount();
    }
}

void TableView::ClearCards() {
    // A play in the air is dropped, not landed, so its `onLanded` does not run and cannot bring
    // cards back after the clearing.
    m_landing = nullptr;
    OwnHand().stopAllActions();
    m_clock->SetTimerVisible(false);
    for (u16 view = 0; view < kSeatCount; ++view) {
        m_seats[view].GetHand().setVisible(false);
        m_seats[view].ClearMove();
        m_effects->ShowWarning(view, false);
    }
}

void TableView::AnimateDeal() {
    CCardControl& hand = OwnHand();
    const Vec2 pile = hand.GetSprite(kGatheringCard)->position();
    for (const Ref<Node>& card : hand.children()) {
        // Both targets are read before any card moves, so each card returns to its own place. The
        // motion takes 0.2 + 0.5 = 0.7 s and ends within `kDealTime`, before the hand takes
        // touches again.
        card->run(act::sequence({act::moveTo(0.2, pile), act::moveTo(0.5, card->position())}));
    }
    hand.setTouch(true);
    hand.after(kDealTime, [&hand] { hand.setTouch(false); });
    PlayActionSound(ActionSound::Deal);
}

void TableView::PointOut(const CardList& cards) {
    CCardControl& hand = OwnHand();
    hand.SetShootCard(cards);
    hand.after(kPointingTime, [&hand] { hand.Dfault(); });
}

void TableView::FlyOwnPlay(const CardList& play, const CardList& rest, std::function<void()> onLanded) {
    Seat& seat = m_seats[kOwnView];
    CCardControl& played = seat.GetPlayed();
    played.SetCardData(play);
    for (const Card card : play) {
        // The two rows have coordinates of their own, so the goal goes from the played row to the
        // screen and from there into the hand. `SetCardData` has to come first, as it gives the
        // played row the sprites that are asked for their places.
        const Vec2 goal = OwnHand().fromScreen(played.toScreen(played.GetSprite(card)->position()));
        OwnHand().GetSprite(card)->run(
            act::together({act::moveTo(kFlightTime, goal), act::scaleTo(kFlightTime, kFlownScale)}));
    }
    m_landing = [&seat, play, rest, onLanded = std::move(onLanded)] {
        seat.ShowPlay(play);
        seat.ShowHand(rest);
        PlayActionSound(ActionSound::CardsLand);
        onLanded();
    };
    OwnHand().after(kFlightTime, [this] { FinishFlight(); });
}

void TableView::FinishFlight() {
    // `m_landing` is emptied before the call, so a landing runs once, and a flight begun by
    // `onLanded` is not wiped out.
    notify(std::exchange(m_landing, nullptr));
}

} // namespace DDZ
