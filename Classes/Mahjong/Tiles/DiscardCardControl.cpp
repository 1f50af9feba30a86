/*
 * Draws a seat's river from pictures that are made once in init and reused. Every change of tiles
 * passes through SetCardData, which sets the frames, lays the pictures out with RectifyControl and
 * then moves the arrow. The tiles follow a new direction or scale only in that pass.
 */
#include "Classes/Mahjong/Tiles/DiscardCardControl.h"

namespace Mahjong {
namespace {

/// Each as x along a row and y from one row to the next.
constexpr engine::Vec2 kUprightTile{55, 84};
constexpr engine::Vec2 kSidewaysTile{40, 49};
constexpr PerSide<engine::Vec2> kPitch{{52, 69}, {25, 46}, {52, 62}, {25, 46}};

constexpr engine::Size kUndirectedBox{500, 300};
constexpr engine::Size kUprightBox{400, 200};
constexpr engine::Size kSidewaysBox{100, 330};
constexpr int kArrowZ = 100;
/// The arrow comes from the seat's side, where no tile lies yet, and reaches this far over its tile.
constexpr float kArrowDip = 8;
constexpr PerSide<float> kArrowTurn{0, 90, 180, 270};

} // namespace

bool DiscardCardControl::init() {
    setSize(kUndirectedBox);
    setAnchor(engine::anchor::kCenter);
    setPlacedByCorner(true);
    CreateCards(m_shape.columns * m_shape.rows);

    m_pArrow = addChild(engine::create<engine::Sprite>("arrow.png"), kArrowZ);
    m_pArrow->setName("Arrow");
    m_pArrow->setAnchor(engine::anchor::kBottom);
    m_pArrow->setVisible(false);
    return true;
}

void DiscardCardControl::SetDirection(enDirection direction) {
    m_Direction = direction;
    setSize(IsSideways(direction) ? kSidewaysBox : kUprightBox);
}

void DiscardCardControl::SetCardData(Tiles tiles) {
    tiles = tiles.last(std::min(tiles.size(), AllCards().size()));
    // The top river shows the same upright frames as the bottom one.
    const enDirection face = IsSideways(m_Direction) ? m_Direction : enDirection::Bottom;
    UseCards(tiles.size());
    for (std::size_t at = 0; at < tiles.size(); ++at) {
        ImageCard& card = *Cards()[at];
        // A highlight belongs to a tile, not to its slot. Once a river of 20 is full, a new
        // discard moves every tile down one slot, and a tint left behind would mark the wrong one.
        if (card.GetCardData() != tiles[at]) {
            card.HighlightIf(kNoTile);
        }
        card.Show(TileFrame::Lying(face, tiles[at]), tiles[at]);
    }
    RectifyControl();
    // Comes after the layout because the arrow is placed by the newest picture's bounds. Emptying
    // the river hides it until the next SetFlag(true).
    SetFlag(m_pArrow->isVisible());
}

engine::Vec2 DiscardCardControl::AddCardData(Tile tile) {
    std::vector<Tile> tiles;
    for (const ImageCard* card : Cards()) {
        tiles.push_back(card->GetCardData());
    }
    tiles.push_back(tile);
    SetCardData(tiles);
    return toScreen(Cards().back()->position());
}

void DiscardCardControl::SetCardColor(Tile tile) {
    for (ImageCard* card : AllCards()) {
        card->HighlightIf(tile);
    }
}

void DiscardCardControl::SetFlag(bool latest) {
    m_pArrow->setVisible(latest && !Cards().empty());
    if (m_pArrow->isVisible()) {
        const engine::Vec2 inwards = kInwards[m_Direction];
        const engine::Vec2 edge = Cards().back()->boundingBox().at(engine::anchor::kCenter - inwards * 0.5f);
        m_pArrow->setPosition(edge + inwards * kArrowDip);
        m_pArrow->setRotation(kArrowTurn[m_Direction]);
    }
}

// Rows fill from the middle of the table towards the seat. In the four-seat river at the bottom,
// at scale 1, index 12 is column 2 of row 1: x is 27.5 + 2 * 52 = 131.5, y is 200 - (42 + 62) =
// 96.
engine::Vec2 DiscardCardControl::GetCardPostion(std::size_t index) const {
    const engine::Vec2 first = (IsSideways(m_Direction) ? kSidewaysTile : kUprightTile) * m_shape.inset;
    const float along = first.x + static_cast<float>(index % m_shape.columns) * kPitch[m_Direction].x;
    const float outwards = first.y + static_cast<float>(index / m_shape.columns) * kPitch[m_Direction].y;
    switch (m_Direction) {
    case enDirection::Bottom:
        return {along * m_fCardScale, size().height - outwards * m_fCardScale};
    case enDirection::Left:
        return RowPoint(m_Direction, size(), along, size().width - outwards);
    default:
        return RowPoint(m_Direction, size(), along, outwards);
    }
}

void DiscardCardControl::RectifyControl() {
    StackFor(m_Direction);
    for (std::size_t at = 0; at < Cards().size(); ++at) {
        ImageCard& card = *Cards()[at];
        card.setPosition(GetCardPostion(at));
        card.setScale(m_fCardScale);
        if (m_Direction == enDirection::Top) {
            // The top river's first row lies lowest on the screen and has to cover the next: with
            // 10 columns row 0 gets 10 and row 1 gets 9.
            card.setZOrder(static_cast<int>(m_shape.columns - at / m_shape.columns));
        }
    }
}

} // namespace Mahjong
