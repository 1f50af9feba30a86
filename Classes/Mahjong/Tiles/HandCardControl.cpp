/*
 * Turns touches on the own hand into a choice, a discard or a selection. A touch goes through
 * OnTouchedCard to OnDragged or OnReleased, and a discard ends in Play, which asks the owner. The
 * raised flag of each picture carries the state between touches: a release plays a tile that is
 * already raised and raises one that is not. RectifyControl is the common way back, lowering every
 * tile and renewing the colour mark.
 */
#include "Classes/Mahjong/Tiles/HandCardControl.h"

namespace Mahjong {
namespace {

using engine::TouchPhase;

constexpr engine::Size kEmptySize{1000, 111};
constexpr engine::Vec2 kFirstTile{38.5f, 55.5f};
constexpr float kPitch = 73;
constexpr float kDrawnGap = 15;
constexpr float kDrawnExtraWidth = 19;
constexpr float kRaise = 20;
/// A tile that is dragged above this height is being played.
constexpr float kPlayLine = 60;
constexpr engine::Color kBarred{115, 115, 115};
constexpr int kHandedOutTag = 1001;

void Toggle(ImageCard& card) {
    card.SetShoot(!card.GetShoot());
    card.setPosition(card.position() + engine::Vec2{0, card.GetShoot() ? kRaise : -kRaise});
}

} // namespace

bool HandCardControl::init() {
    setSize(kEmptySize);
    CreateCards(kFullHand);
    for (ImageCard* card : AllCards()) {
        card->setTouchable(true);
        card->onTouch([this, card](TouchPhase phase, const engine::Touch& touch) {
            OnTouchedCard(*card, phase, touch);
        });
    }
    return true;
}

// Changes the flags only. Pictures keep their tint and response until the next RectifyControl or
// UpdateColorMark.
void HandCardControl::ResetControl() {
    m_bOutCardEnable = m_bSelectMode = m_bChiHuView = m_bShowFace = false;
    m_cbColorMark.reset();
}

void HandCardControl::SetCardData(Tiles tiles, bool currentCard) {
    QD_CHECK(!tiles.empty() && tiles.size() <= kFullHand);
    // The layout below lowers every tile, so the listener first hears that nothing is picked up
    // any more.
    engine::notify(m_fnChooseCard, kNoTile);
    m_bCurrentCard = currentCard;
    UseCards(tiles.size());
    for (std::size_t at = 0; at < tiles.size(); ++at) {
        Cards()[at]->Show(TileFrame::Standing(tiles[at]), tiles[at]);
    }
    RectifyControl();
}

void HandCardControl::SetChiHuView(Tile winTile) {
    if (winTile != kNoTile && Cards().size() < kFullHand) {
        UseCards(Cards().size() + 1);
        // The added picture needs only its value here; its frame is set below, together with that
        // of a last tile that was already in the hand.
        Cards().back()->SetCardData(winTile);
    }
    QD_CHECK(!Cards().empty());
    m_bChiHuView = true;
    m_bCurrentCard = false;
    Cards().back()->setPicture(TileFrame::Large(Cards().back()->GetCardData()));
    ShowWonTiles(false);
}

// Leaves the last tile alone and swaps only the frames of the others. Their values stay in the
// pictures, so they can be turned again at any time. The hand must not be empty, or the count less
// one would wrap around.
void HandCardControl::ShowWonTiles(bool faces) {
    m_bShowFace = faces;
    for (ImageCard* card : Cards().first(Cards().size() - 1)) {
        card->setPicture(faces ? TileFrame::Standing(card->GetCardData()) : TileFrame::Large(kNoTile));
    }
    RectifyControl();
}

void HandCardControl::SetColorMark(std::optional<Suit> missingSuit) {
    m_cbColorMark = missingSuit;
    RectifyControl();
}

void HandCardControl::UpdateColorMark() {
    const auto isMarked = [this](const ImageCard* card) {
        return suitOf(card->GetCardData()) == m_cbColorMark;
    };
    const bool holdsMarked = std::ranges::any_of(Cards(), isMarked);
    for (ImageCard* card : Cards()) {
        // With two marked tiles among five, the other three turn grey and stop responding. When
        // the last marked tile leaves the hand, all respond again.
        card->SetResponse(!holdsMarked || isMarked(card));
        card->setTint(card->GetResponse() ? engine::kWhite : kBarred);
    }
}

void HandCardControl::RectifyControl() {
    float along = 0;
    for (ImageCard* card : Cards()) {
        const float gap = m_bCurrentCard && card == Cards().back() ? kDrawnGap : 0;
        card->stopAllActions(); // A tile that still slides in would end beside its place.
        card->SetShoot(false);
        card->setPosition(kFirstTile + engine::Vec2{along + gap, 0});
        along += kPitch;
    }
    setSize({along + (m_bCurrentCard ? kDrawnExtraWidth : 0), kEmptySize.height});
    UpdateColorMark();
}

void HandCardControl::SetShootCard(Tiles tiles) {
    // Toggle flips a tile, so all have to be down before it can be relied on to raise.
    RectifyControl();
    TileList wanted(tiles);
    for (ImageCard* card : Cards()) {
        // A match is taken off the list, so asking for one copy raises one picture even if the
        // hand holds two.
        if (wanted.remove(card->GetCardData())) {
            Toggle(*card);
        }
    }
}

TileList HandCardControl::GetShootCard() const {
    TileList raised;
    for (const ImageCard* card : Cards()) {
        if (card->GetShoot()) {
            raised.push_back(card->GetCardData());
        }
    }
    return raised;
}

std::pair<Tile, engine::Vec2> HandCardControl::GetShootCardpos() const {
    const auto cards = Cards();
    const auto raised = std::ranges::find_if(cards, &ImageCard::GetShoot);
    if (raised == cards.end()) {
        return {};
    }
    return {(*raised)->GetCardData(), (*raised)->position()};
}

// The tag remembers which pictures were handed out. With two equal tiles in the hand, two calls
// give two different pictures and a third gives null. A call with `reset` ignores `tile`.
ImageCard* HandCardControl::GetCardSprite(Tile tile, bool reset) {
    if (reset) {
        for (ImageCard* card : AllCards()) {
            card->setTag(0);
        }
        return nullptr;
    }
    for (ImageCard* card : Cards()) {
        if (card->GetCardData() == tile && card->tag() != kHandedOutTag) {
            card->setTag(kHandedOutTag);
            return card;
        }
    }
    return nullptr;
}

void HandCardControl::OnTouchedCard(ImageCard& card, TouchPhase phase, const engine::Touch& touch) {
    // The touch of a picture that has been taken out of the hand meanwhile is cancelled; it chooses nothing.
    if (!m_touch || phase == TouchPhase::Began || !card.isShown()) {
        return;
    }
    if (m_bChiHuView) {
        if (phase == TouchPhase::Ended) {
            ShowWonTiles(!m_bShowFace);
        }
    } else if (phase == TouchPhase::Moved) {
        // The point is converted to the widget's own coordinates, in which the play line and the
        // tiles' places are given.
        OnDragged(card, fromScreen(touch.location));
    } else {
        OnReleased(card);
    }
}

void HandCardControl::OnDragged(ImageCard& card, engine::Vec2 point) {
    if (!m_bOutCardEnable || !card.GetResponse()) {
        return;
    }
    if (point.y > kPlayLine) {
        card.setPosition(point);
        // Marks the tile as raised so that letting go here plays it at once. Below the line it is
        // put back and lowered, and letting go then only raises it, as a first tap does.
        card.SetShoot(true);
    } else {
        RectifyControl();
        engine::notify(m_fnChooseCard, card.GetCardData());
    }
}

void HandCardControl::OnReleased(ImageCard& card) {
    // Selecting ignores the colour mark and does not notify the listener.
    if (m_bSelectMode && !m_bOutCardEnable) {
        Toggle(card);
        return;
    }
    if (!card.GetResponse()) {
        return;
    }
    if (!card.GetShoot()) {
        // Lowers the tile raised before, so that outside select mode a tap leaves a single tile
        // up.
        RectifyControl();
        Toggle(card);
        engine::notify(m_fnChooseCard, card.GetCardData());
        return;
    }
    if (m_bOutCardEnable) {
        Play(card);
    } else {
        RectifyControl();
    }
    engine::notify(m_fnChooseCard, kNoTile);
}

void HandCardControl::Play(ImageCard& card) {
    QDLog::debug("out card");
    // Stored before the callback runs, so the owner can already read it through GetOutCardPoint.
    // After a tap it is the tile's raised place, after a drag the spot where it was let go.
    m_ptOutCard = toScreen(card.position());
    if (!m_fnOutCard || !m_fnOutCard(card.GetCardData(), m_ptOutCard)) {
        RectifyControl();
    }
}

} // namespace Mahjong
