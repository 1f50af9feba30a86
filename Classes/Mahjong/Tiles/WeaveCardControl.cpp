/*
 * Shows a seat's melds in a row, each an item with its own pictures. AddWeaveCardItem prepares an
 * item and fills it, RefreshItem replaces its tiles, and RectifyControl lines the items up. Unlike
 * the hands, melds create their pictures as tiles arrive and remove them when emptied.
 */
#include "Classes/Mahjong/Tiles/WeaveCardControl.h"

namespace Mahjong {
namespace {

struct Spacing {
    float length, depth; ///< Of one meld.
    float first, pitch, across;
    float lift; ///< Of a kong's fourth tile.
    float gap;  ///< Between two melds; it does not scale.
};
constexpr Spacing kSideways{90, 49, 20, 25, 24.5f, 10, 5};
constexpr PerSide<Spacing> kSpacing{
    {111, 74, 19.5f, 36, 29.5f, 15, 5}, kSideways, {165, 99, 27.5f, 52, 42, 15, 10}, kSideways};

} // namespace

void WeaveCardItem::SetDirection(enDirection direction) {
    m_Direction = direction;
    // Uses the tile scale, so a scale set afterwards would leave the box at its old size.
    setSize(RowSize(direction, kSpacing[direction].length * m_fCardScale,
                    kSpacing[direction].depth * m_fCardScale));
}

void WeaveCardItem::SetCardData(Tiles tiles) {
    QD_CHECK(m_vCardImage.size() + tiles.size() <= m_vCardImage.capacity());
    for (const Tile tile : tiles) {
        // The list's size is the index of the tile being added, so m_bDisplayOne opens only the
        // fourth tile of a concealed meld.
        const bool faceUp = m_bDisplay || (m_bDisplayOne && m_vCardImage.size() == kMeldSize);
        ImageCard* const card = add<ImageCard>();
        // A face-down tile keeps its real value, so SetCardColor tints it too.
        card->Show(TileFrame::Lying(m_Direction, faceUp ? tile : kNoTile), tile);
        card->setPosition(GetCardPostion(m_vCardImage.size()));
        card->setScale(m_fCardScale);
        m_vCardImage.push_back(card);
    }
    RectifyControl();
}

void WeaveCardItem::SetEmpty() {
    removeAllChildren();
    // The list holds plain pointers to the children just removed and has to be emptied with them.
    m_vCardImage.clear();
}

void WeaveCardItem::SetCardColor(Tile tile) {
    for (ImageCard* card : m_vCardImage) {
        card->HighlightIf(tile);
    }
}

engine::Vec2 WeaveCardItem::GetCardPostion(std::size_t index) const {
    const Spacing& spacing = kSpacing[m_Direction];
    if (index < kMeldSize) {
        const float along = spacing.first + static_cast<float>(index) * spacing.pitch;
        return RowPoint(m_Direction, size(), along * m_fCardScale, spacing.across * m_fCardScale);
    }
    // The fourth tile lies on the second, shifted up the screen on every side. At the bottom, at
    // scale 1, that is (27.5 + 52, 42 + 15) = (79.5, 57).
    return index == kMeldSize ? GetCardPostion(1) + engine::Vec2{0, spacing.lift * m_fCardScale}
                              : engine::Vec2{};
}

void WeaveCardItem::RectifyControl() {
    for (std::size_t at = 0; at < m_vCardImage.size(); ++at) {
        const bool runsUpwards = m_Direction == enDirection::Right && at < kMeldSize;
        // On the right the first three get 2, 1, 0, so each covers the one above it. The fourth
        // gets 3 and stays on top.
        m_vCardImage[at]->setZOrder(static_cast<int>(runsUpwards ? kMeldSize - 1 - at : at));
    }
}

void WeaveCardControl::AddWeaveCardItem(Tiles tiles, bool display) {
    QD_CHECK(!m_vWeaveItem.full());
    WeaveCardItem* const item = add<WeaveCardItem>();
    // The order matters: the direction sizes the box by the scale, and the tiles need the
    // direction, the box and the display flag.
    item->SetCardScale(m_fCardScale);
    item->SetDirection(m_Direction);
    item->SetDisplay(display);
    item->SetCardData(tiles);
    m_vWeaveItem.push_back(item);
    RectifyControl();
}

void WeaveCardControl::RefreshItem(std::size_t index, Tiles tiles) {
    QD_CHECK(index < m_vWeaveItem.capacity());
    // An index that is within capacity but has no meld yet is ignored.
    if (index < m_vWeaveItem.size()) {
        m_vWeaveItem[index]->SetEmpty();
        m_vWeaveItem[index]->SetCardData(tiles);
    }
}

void WeaveCardControl::EmptyCardItem() {
    removeAllChildren();
    m_vWeaveItem.clear();
    setSize({});
}

void WeaveCardControl::SetCardColor(Tile tile) {
    for (WeaveCardItem* item : m_vWeaveItem) {
        item->SetCardColor(tile);
    }
}

void WeaveCardControl::RectifyControl() {
    if (m_vWeaveItem.empty()) {
        return;
    }
    const engine::Size meld = m_vWeaveItem.front()->size();
    // RowSize swaps the sides of a sideways box, so applying it to a finished box gives back
    // length and depth.
    const auto [length, depth] = RowSize(m_Direction, meld.width, meld.height);
    const float gap = kSpacing[m_Direction].gap;
    // Two melds at the bottom, at scale 1, take 2 * (165 + 10) - 10 = 340; no gap follows the
    // last. The first meld's size stands for all.
    setSize(RowSize(m_Direction, static_cast<float>(m_vWeaveItem.size()) * (length + gap) - gap, depth));

    float along = length / 2;
    for (WeaveCardItem* item : m_vWeaveItem) {
        item->setPosition(RowPoint(m_Direction, size(), along, depth / 2) - meld.center());
        along += length + gap;
    }
}

} // namespace Mahjong
