/*
 * Lays out card sprites and turns touches into a selection of raised cards. `SetCardData` builds
 * the items in drawing order, and `RectifyControl` derives places from their flags, so code that
 * changes `shoot` has to lay out again or, like `Lower`, move the sprite itself. A touch stores
 * the index where it began, tints the swept cards as it moves, and flips them when it ends. The
 * owner then hears of the new selection through the callback.
 */
#include "Classes/GameDDZ/PokerCardControl.h"

#include "Classes/GameDDZ/Sounds.h"
#include "engine/Engine.h"
#include "engine/ui/Widget.h"
#include "rules/GameDDZ/DDZGameLogic.h"

using namespace engine;

namespace DDZ {

namespace {

constexpr Color kGreyed{155, 155, 155};
constexpr Seconds kSpreadTime = 0.3;

/// The column and the row of each card of a pyramid.
constexpr std::array<Vec2, 8> kPyramid{
    {{0.5f, 2}, {1.5f, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}}};

} // namespace

std::string FrameOf(Card card) {
    // The back of the cards has the frame number that follows the last card index.
    return fmt::format("CardImg{}.png", card == kNoCard ? kDeckSize : CGameLogic::SwitchToIndex(card));
}

bool CCardControl::init() {
    setAnchor(anchor::kCenter);
    // One frame gives the size for all cards. If it is not found, the default of the member stays
    // in force.
    if (const Picture first = pictures().find("CardImg0.png")) {
        m_cardSize = first.size;
    }
    return true;
}

void CCardControl::SetCardSpace(u16 horizontal, u16 vertical, u16 shootOffset) {
    m_horizontalSpace = horizontal;
    m_verticalSpace = vertical;
    m_shootOffset = shootOffset;
}

void CCardControl::SetDisplayMode(DisplayMode mode) {
    m_mode = mode;
    RectifyControl();
}

void CCardControl::SetTouchEnable(bool enabled) {
    setTouchMode(enabled ? TouchMode::Observe : TouchMode::Ignore);
}

void CCardControl::SetCardData(std::span<const Card> cards) {
    removeAllChildren();
    m_items.clear();
    // The stored index belongs to the old cards. Kept across a change to fewer cards, it could
    // make `SweptBy` reach past the end.
    m_touchStart = kNoIndex;
    for (const Card card : cards) {
        const bool hasPicture = isCard(card) || card == kNoCard;
        QD_ASSERT(hasPicture);
        if (hasPicture) {
            m_items.push_back({card, add<Sprite>(FrameOf(card))});
            // Hidden until `RectifyControl` has given it a place. A pyramid without exactly eight
            // cards gets no places, so its cards stay hidden.
            m_items.back().sprite->setVisible(false);
        }
    }
    RectifyControl();
}

std::vector<Card> CCardControl::GetCardData() const {
    std::vector<Card> cards(m_items.size());
    std::ranges::transform(m_items, cards.begin(), &Item::card);
    return cards;
}

void CCardControl::SetCardShow(bool faceUp) {
    for (const Item& item : m_items) {
        // Only the picture changes; `item.card` keeps its value, so the card queries still work
        // while the backs are showing.
        item.sprite->setPicture(FrameOf(faceUp ? item.card : kNoCard));
    }
}

void CCardControl::SetShootCard(std::span<const Card> cards, bool shoot) {
    for (Item& item : m_items) {
        item.shoot = false;
    }
    for (const Card card : cards) {
        // Finds the first match only, and passes over a listed card that is not in the row.
        if (const auto item = std::ranges::find(m_items, card, &Item::card); item != m_items.end()) {
            item->shoot = shoot;
        }
    }
    RectifyControl();
}

std::vector<Card> CCardControl::GetShootCard(bool shoot) const {
    std::vector<Card> cards;
    for (const Item& item : m_items) {
        if (item.shoot == shoot) {
            cards.push_back(item.card);
        }
    }
    return cards;
}

void CCardControl::Dfault() {
    // Has to come before `ClearTints`, which skips disabled cards and would leave them grey.
    setTouch(false);
    ClearTints();
    for (Item& item : m_items) {
        Lower(item);
    }
}

void CCardControl::setTouch(bool disabled) {
    for (Item& item : m_items) {
        item.disabled = disabled;
    }
}

void CCardControl::SetNoCard(std::span<const Card> cards) {
    for (Item& item : m_items) {
        if (std::ranges::find(cards, item.card) != cards.end()) {
            item.disabled = true;
            item.sprite->setTint(kGreyed);
            Lower(item);
        }
    }
}

void CCardControl::Lower(Item& item) const {
    if (std::exchange(item.shoot, false)) {
        // Sets the height directly, because `RectifyControl` leaves out disabled cards and
        // `SetNoCard` has just disabled this one. Sprites are placed by their centre, so half the
        // card height is the lowered position.
        item.sprite->setPosition({item.sprite->position().x, m_cardSize.height / 2});
    }
}

void CCardControl::ClearTints() {
    for (const Item& item : m_items) {
        if (!item.disabled) {
            item.sprite->setTint(kWhite);
        }
    }
}

Size CCardControl::GetCardControlSize() const {
    if (m_mode == DisplayMode::Row && !m_items.empty()) {
        // With the default measures, three cards are 2 * 40 + 149 = 229 wide and 204 + 40 = 244
        // high. The room for raising is counted even when no card is raised, so the size does not
        // change with the selection.
        return {static_cast<float>(m_items.size() - 1) * m_horizontalSpace + m_cardSize.width,
                m_cardSize.height + m_shootOffset};
    }
    if (m_mode == DisplayMode::Pyramid && m_items.size() == kPyramid.size()) {
        return {2 * m_horizontalSpace + m_cardSize.width, 2 * m_verticalSpace + m_cardSize.height};
    }
    // An empty size tells `RectifyControl` that there is no valid layout.
    return {};
}

Vec2 CCardControl::PlaceOf(std::size_t index) const {
    // A pyramid counts its rows from the bottom and ignores `shoot`. The first card sits half a
    // step in and two rows up.
    const Vec2 offset =
        m_mode == DisplayMode::Row
            ? Vec2{static_cast<float>(index) * m_horizontalSpace, m_items[index].shoot ? m_shootOffset : 0}
            : Vec2{kPyramid[index].x * m_horizontalSpace, kPyramid[index].y * m_verticalSpace};
    return m_cardSize.center() + offset;
}

void CCardControl::RectifyControl() {
    if (m_items.empty()) {
        return;
    }
    setSize(GetCardControlSize());
    // The test for an empty size also guards `PlaceOf`: a pyramid with more than eight cards would
    // otherwise read past the end of `kPyramid`.
    for (std::size_t index = 0; index < m_items.size() && !size().isEmpty(); ++index) {
        if (const Item& item = m_items[index]; !item.disabled) {
            item.sprite->setPosition(PlaceOf(index));
            item.sprite->setVisible(true);
        }
    }
}

u8 CCardControl::SwitchCardPoint(Vec2 point) const {
    // Runs from the last card down, since later cards lie over earlier ones. In a lowered row with
    // the default measures, x = 50 falls within card 0 (from 0) and card 1 (from 40), and the
    // answer is 1. The boxes are those of a row, whatever the display mode.
    for (std::size_t index = m_items.size(); index-- > 0;) {
        const Item& item = m_items[index];
        const Rect box{static_cast<float>(index) * m_horizontalSpace, item.shoot ? m_shootOffset : 0,
                       m_cardSize.width, m_cardSize.height};
        if (!item.disabled && box.contains(point) && Rect::of(size()).contains(point)) {
            return static_cast<u8>(index);
        }
    }
    return kNoIndex;
}

Sprite* CCardControl::GetSprite(Card card) const {
    // A card that is not found yields the number of items as its index, for which the other
    // overload returns null.
    return GetSprite(static_cast<int>(std::ranges::find(m_items, card, &Item::card) - m_items.begin()));
}

Sprite* CCardControl::GetSprite(int index) const {
    // A negative index turns into a huge unsigned value and so fails the same range test.
    const auto place = static_cast<std::size_t>(index);
    return place < m_items.size() ? m_items[place].sprite : nullptr;
}

void CCardControl::setAction() {
    if (!m_cutMode || m_items.empty()) {
        return;
    }
    const Vec2 first = m_items.front().sprite->position();
    for (const Item& item : m_items) {
        // The target must be read before the next line moves the sprite; in the other order every
        // card would stay at the first one's place.
        item.sprite->run(act::moveTo(kSpreadTime, item.sprite->position()));
        item.sprite->setPosition(first);
    }
    PlayActionSound(ActionSound::Deal);
}

bool CCardControl::onTouchBegan(const Touch& touch) {
    if (m_cutMode) {
        // Saved before the flags are cleared, as `GetShootCard` reads them. This comes ahead of
        // the hit test, so a touch that meets no card also replaces the saved selection.
        m_cutCards = GetShootCard();
        for (Item& item : m_items) {
            item.sprite->setTint(kWhite);
            item.shoot = false;
        }
    }
    m_touchStart = SwitchCardPoint(fromScreen(touch.location));
    return m_touchStart != kNoIndex;
}

std::span<CCardControl::Item> CCardControl::SweptBy(const Touch& touch) {
    const u8 end = SwitchCardPoint(fromScreen(touch.location));
    if (m_touchStart == kNoIndex || end == kNoIndex) {
        return {};
    }
    // A sweep may run either way: from card 6 back to card 2 it covers 2 to 6, which is five
    // cards.
    const auto [first, last] = std::minmax(m_touchStart, end);
    return std::span(m_items).subspan(first, last - first + 1);
}

void CCardControl::onTouchMoved(const Touch& touch) {
    const std::span<Item> swept = SweptBy(touch);
    if (swept.empty()) {
        ClearTints();
    }
    for (const Item& item : swept) {
        item.sprite->setTint(kGreyed);
    }
}

void CCardControl::onTouchEnded(const Touch& touch) {
    // In cut mode the grey stays on the swept cards as a sign of the selection, until the next
    // touch resets it.
    if (!m_cutMode) {
        ClearTints();
    }
    const std::span<Item> swept = SweptBy(touch);
    // Letting go off the cards drops the sweep: nothing is flipped and the callback is not called.
    if (swept.empty()) {
        return;
    }
    for (Item& item : swept) {
        item.shoot = !item.shoot;
    }
    PlayActionSound(ActionSound::Click);
    RectifyControl();
    // Comes last, so that the callback finds the flags and the places up to date.
    notify(m_onSelected);
}

} // namespace DDZ
