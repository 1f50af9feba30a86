/*
 * Builds and moves everything that one seat shows on the table: its panel, hand, melds, river,
 * icons and calls. Build creates the nodes or finds them in the layout, and has to succeed before
 * the rest is used. m_standing is the closed hand and m_pTableCard the one laid open; which of
 * them is visible decides what RectifyCardControl places. Several methods start timed actions, so
 * those that reset or reuse a node stop its actions first.
 */
#include "Classes/Mahjong/View/SeatView.h"

#include "Classes/Mahjong/View/Sounds.h"

namespace Mahjong {
namespace {

namespace act = engine::act;
namespace anchor = engine::anchor;
using engine::Vec2;

constexpr Vec2 kMiddle{640, 360};

// The values run top, right, bottom, left, as in the other PerSide tables here.
constexpr PerSide<Vec2> kWaitingPanels{{590, 460}, {950, 240}, {590, 35}, {230, 240}};
constexpr PerSide<Vec2> kPlayingPanels{{200, 530}, {1160, 300}, {20, 130}, {20, 300}};

/// A row grows away from its anchor, along the line through its seat's point.
constexpr PerSide<Vec2> kRowAnchors{anchor::kTopRight, anchor::kBottomRight, anchor::kBottomLeft,
                                    anchor::kTopLeft};
constexpr PerSide<Vec2> kRowLines{{980, 660}, {1140, 135}, {100, 5}, {140, 635}};
/// The top and the left row stand this far off the middle, clear of the panel in their corner.
constexpr float kOffMiddle = 50;
constexpr PerSide<float> kMeldsToHand{20, 10, 5, 10};

constexpr float kOwnMeldScale = 1.2f;
constexpr float kUprightRiverScale = 0.8f;

/// Where a seat's discard and its calls appear.
constexpr PerSide<Vec2> kCallPoints{{640, 480}, {890, 360}, {640, 240}, {390, 360}};
constexpr Seconds kLandingDelay = 0.2;
constexpr Seconds kSuitFlight = 0.5;

constexpr int kIconZ = 1;
constexpr int kOutCardZ = 91;
constexpr int kCallZ = 92;

// The lift moves the side seats alone: on kThreeSeats the right seat's point goes from (890, 360)
// to (890, 460), while the top and the bottom stay.
Vec2 CallPoint(const Variant& variant, enDirection side) {
    return kCallPoints[side] + Vec2{0, IsSideways(side) ? variant.arrangement.lift : 0};
}

std::string SmallSuitIcon(Suit suit) {
    return fmt::format("selecticon_small{}.png", suit);
}

} // namespace

bool SeatView::Build(engine::Node& table, HandCardControl& ownHand) {
    m_table = &table;
    // The layout's nodes carry the direction's number at the end of their names, so the values of
    // enDirection must agree with the layout.
    const int number = static_cast<int>(m_side);
    m_pUserInfo = table.add<CUserInfoLayer>(m_variant);
    if (!(m_pUserInfo && table.bind(m_pSwapMark, fmt::format("Node_SeclectedCard/SeceltedCard_{}", number)) &&
          table.bind(m_pSuitMark, fmt::format("Node_SeclectQue/SecketedQue_{}", number)) &&
          table.bind(m_pReadyMark, fmt::format("ImgOK_{}", number)))) {
        return false;
    }
    BuildRows(ownHand);
    m_pOutCard = AddSprite("OutCard", CallPoint(m_variant, m_side), kOutCardZ);
    m_pWinIcon = AddSprite("WinIcon", m_variant.winIcons[m_side], kIconZ);
    m_suitIcon = AddSprite("SuitIcon", m_variant.suitIcons[m_side], kIconZ);
    // Needs the rows and sprites made above, since it uses them all.
    Clear();
    SetUserInfoLayerPos();
    return true;
}

// Creates the seat's rows with their direction and anchor before any tiles arrive. The player's
// own seat uses the hand that was passed in as its standing one, in place of the row made here.
void SeatView::BuildRows(HandCardControl& ownHand) {
    const auto addRow = [this]<typename Row>(Row*& row) {
        row = m_table->add<Row>();
        row->SetDirection(m_side);
        row->setAnchor(kRowAnchors[m_side]);
        row->setPosition(kRowLines[m_side]);
    };
    addRow(m_pUserCard);
    addRow(m_pWeaveCard);
    addRow(m_pTableCard);
    m_standing = m_pUserCard;

    m_pDiscardCard = m_table->add<DiscardCardControl>(m_variant.arrangement.river);
    m_pDiscardCard->SetDirection(m_side);
    m_pDiscardCard->setPosition(m_variant.arrangement.riverCorners[m_side]);

    if (m_side == enDirection::Bottom) {
        m_standing = &ownHand;
        // Set before there are melds, because the row's scale holds for those added later.
        m_pWeaveCard->SetCardScale(kOwnMeldScale);
        m_pDiscardCard->SetCardScale(kUprightRiverScale);
    } else if (m_side == enDirection::Top) {
        m_pDiscardCard->setScale(kUprightRiverScale);
    }
}

// The sprite starts without a picture; the methods that show it set one first.
engine::Sprite* SeatView::AddSprite(std::string_view kind, Vec2 position, int zOrder) {
    engine::Sprite* const sprite = m_table->addChild(engine::create<engine::Sprite>(), zOrder);
    sprite->setName(fmt::format("{}_{}", kind, static_cast<int>(m_side)));
    sprite->setPosition(position);
    return sprite;
}

// Brings the seat back to an empty table, for Build as well as between hands. Actions stop before
// the nodes are hidden, or a flight or a delayed step could still change them afterwards.
void SeatView::Clear() {
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             m_standing, m_pTableCard, m_pOutCard, m_pWinIcon, m_suitIcon, m_pSwapMark, m_pSuitMark}) {
        node->stopAllActions();
        node->setVisible(false);
    }
    m_pUserCard->ResetControl();
    m_pTableCard->EmptyCardData();
    m_pWeaveCard->EmptyCardItem();
    // Stopped before the tiles go, because the delayed step of LandDiscard holds a pointer to one
    // of them.
    m_pDiscardCard->stopAllActions();
    m_pDiscardCard->EmptyCardData();
    m_pUserInfo->SetVisibleZhuang(false);
}

void SeatView::SetUserInfoLayerPos() {
    // A slide begun by SetMoveInfoPos would otherwise carry the panel away from its place.
    m_pUserInfo->stopAllActions();
    m_pUserInfo->setPosition(kWaitingPanels[m_side]);
    m_pUserInfo->setVisible(true);
}

void SeatView::SetUserInfoLayerPostion() {
    m_pUserInfo->stopAllActions();
    m_pUserInfo->setPosition(kPlayingPanels[m_side]);
}

void SeatView::SetMoveInfoPos(Seconds duration) {
    SetImgOkUser(false);
    m_pUserInfo->run(act::moveTo(duration, kPlayingPanels[m_side]));
}

void SeatView::ShowBacks(std::size_t count, bool lastApart) {
    m_pUserCard->SetCardData(count, lastApart);
    m_pUserCard->setVisible(true);
}

// Swaps the standing hand for the open one. Call it before RectifyCardControl, which goes by the
// open row's visibility. An empty hand still counts as laid open.
void SeatView::LayOpen(Tiles tiles, bool lastApart) {
    if (tiles.empty()) {
        m_pTableCard->EmptyCardData();
    } else {
        m_pTableCard->SetCardData(tiles, lastApart);
    }
    m_standing->setVisible(false);
    m_pTableCard->setVisible(true);
}

// Matches melds to the row by index: with two on the row and three given, the first two are
// refreshed and the third is added. Surplus melds on the row are not removed, and isPublic counts
// only when a meld is added.
void SeatView::ShowMelds(Melds melds) {
    for (std::size_t at = 0; at < melds.size(); ++at) {
        const TileList tiles = m_variant.logic().GetWeaveCard(melds[at].kind, melds[at].centre);
        if (at < m_pWeaveCard->Items().size()) {
            m_pWeaveCard->RefreshItem(at, tiles);
        } else {
            m_pWeaveCard->AddWeaveCardItem(tiles, melds[at].isPublic);
        }
    }
}

// Centres melds and hand together on the seat's side, melds first. It reads the current sizes, so
// it has to run again after either changes. For the player's own seat, melds 200 wide and a
// standing hand 600 wide give a half width of 400: the melds start at 640 - 400 = 240 and the hand
// at 240 + 200 + 5 = 445, or 465 when it lies open with the default gap of 25.
void SeatView::RectifyCardControl() {
    const bool liesOpen = m_pTableCard->isVisible();
    CardRow& hand = liesOpen ? *m_pTableCard : *m_standing;
    const RowSpacing& spacing = m_variant.rows;
    const auto [meldsWidth, meldsHeight] = m_pWeaveCard->size();
    const float halfWidth = (meldsWidth + hand.size().width * hand.scale()) / 2;
    const float halfHeight = (meldsHeight + hand.size().height) / 2;
    const float gap = kMeldsToHand[m_side];

    Vec2 start = kRowLines[m_side];
    Vec2 toHand;
    switch (m_side) {
    case enDirection::Top:
        // This row is anchored at its right end and grows leftwards, so it starts right of the
        // middle and the hand follows at a smaller x.
        start.x = kMiddle.x + halfWidth + kOffMiddle;
        toHand = {-meldsWidth - gap, -spacing.topHandDrop};
        break;
    case enDirection::Right:
        // Grows upwards from its lower end. With melds 100 high and a hand of 300 it starts at 360
        // - 200 + 20 = 180, and the hand at 180 + 100 + 10 = 290.
        start.y = kMiddle.y - halfHeight + spacing.rightLift;
        toHand = {0, meldsHeight + gap};
        break;
    case enDirection::Bottom:
        start.x = kMiddle.x - halfWidth + (liesOpen ? 0 : spacing.ownStandingShift);
        toHand = {meldsWidth + (liesOpen ? spacing.ownOpenGap : gap), 0};
        break;
    case enDirection::Left:
        // Grows downwards from its upper end: the same heights give 360 + 200 + 50 = 610 for the
        // melds and 500 for the hand.
        start.y = kMiddle.y + halfHeight + kOffMiddle;
        toHand = {0, -meldsHeight - gap};
        break;
    }
    m_pWeaveCard->setPosition(start);
    hand.setPosition(start + toHand);
}

void SeatView::SetOutCardInfo(Tile tile) {
    // The delayed hide from LandDiscard would otherwise take away the tile shown now.
    m_pOutCard->stopAllActions();
    m_pOutCard->setVisible(tile != kNoTile);
    if (tile != kNoTile) {
        m_pOutCard->setPicture(TileFrame::Large(tile));
    }
}

// The tile joins the river at once but stays hidden for 0.2 seconds, while the large one is still
// on show. Then the two change places, and the flag and the sound come with the landing.
void SeatView::LandDiscard(Tile tile) {
    m_pDiscardCard->AddCardData(tile);
    m_pDiscardCard->SetFlag(false);
    ImageCard* const landing = m_pDiscardCard->Cards().back();
    landing->setVisible(false);
    m_pDiscardCard->after(kLandingDelay, [this, landing] {
        landing->setVisible(true);
        m_pDiscardCard->SetFlag(true);
        PlayGiveSound();
    });
    // On its own, because the seat's next discard has to call it off.
    m_pOutCard->run(act::sequence({act::delay(kLandingDelay), act::hide()}));
}

void SeatView::ShowMissingSuit(Suit suit) {
    m_suitIcon->setPicture(SmallSuitIcon(suit));
    // Sets the final place itself, so the result is the same with or without the flight before it.
    m_suitIcon->setPosition(m_variant.suitIcons[m_side]);
    m_suitIcon->setVisible(true);
}

// Flies the big icon from the seat's suit mark to its lasting place in half a second, then
// ShowMissingSuit swaps in the small one. An earlier flight is stopped, so that its ending cannot
// put the old suit back.
void SeatView::PlayDingQueAnimate(Suit suit) {
    SetSelectUser(false);
    m_suitIcon->stopAllActions();
    m_suitIcon->setPicture(fmt::format("selecticon_big{}.png", suit));
    m_suitIcon->setPosition(m_pSuitMark->position());
    m_suitIcon->setVisible(true);
    m_suitIcon->run(act::sequence({act::moveTo(kSuitFlight, m_variant.suitIcons[m_side]),
                                   act::call([this, suit] { ShowMissingSuit(suit); })}));
}

// The order is part of the picture's name: 2 gives game_zimo2.png for a self-drawn win and
// game_hu2.png for another.
void SeatView::SetChiHuIcon(std::size_t order, bool selfDrawn) {
    m_pWinIcon->setPicture(fmt::format("game_{}{}.png", selfDrawn ? "zimo" : "hu", order));
    m_pWinIcon->setVisible(true);
}

void SeatView::PlayAnimate(std::string_view frame, std::string name) {
    engine::Sprite* const call = m_table->addChild(engine::create<engine::Sprite>(frame), kCallZ);
    call->setName(std::move(name));
    call->setPosition(CallPoint(m_variant, m_side));
    call->setScale(0.7f);
    // No member keeps this sprite, so it has to remove itself. It grows for 0.1 seconds, holds for
    // 0.5 and fades for 1, which makes 1.6 in all; a second call may overlap it.
    call->run(act::sequence({act::scaleTo(0.1, 1), act::delay(0.5), act::fadeOut(1), act::removeSelf()}));
}

} // namespace Mahjong
