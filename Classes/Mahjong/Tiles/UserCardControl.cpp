/*
 * Draws another seat's hand as backs, with open tiles where they are known. Both SetCardData and
 * SetChiHuView go through Use, which shows the pictures or ends the call, and then through
 * RectifyControl. The winning view persists across later calls until ResetControl.
 */
#include "Classes/Mahjong/Tiles/UserCardControl.h"

namespace Mahjong {
namespace {

struct Spacing {
    float first, pitch, depth;
    float drawnGap, drawnExtraLength;
};
// The bottom has no entry and is all zeros; Use keeps the layout from being reached for it.
constexpr PerSide<Spacing> kSpacing{
    .top = {20, 37, 59, 15, 15}, .right = {30.5f, 26, 28, 35, 70}, .left = {30.5f, 26, 27, 35, 70}};

} // namespace

bool UserCardControl::init() {
    CreateCards(kFullHand);
    return true;
}

bool UserCardControl::Use(std::size_t count) {
    QD_CHECK(count > 0 && count <= kFullHand, false);
    UseCards(m_Direction == enDirection::Bottom ? 0 : count);
    return !Cards().empty();
}

void UserCardControl::SetCardData(std::size_t count, bool currentCard, Tiles faces) {
    if (!Use(count)) {
        return;
    }
    m_bCurrentCard = currentCard;
    for (std::size_t at = 0; at < count; ++at) {
        // `faces` may be shorter than the hand; the tiles past its end show their backs.
        const Tile face = at < faces.size() ? faces[at] : kNoTile;
        Cards()[at]->Show(face == kNoTile ? TileFrame::StandingBack(m_Direction)
                                          : TileFrame::Lying(m_Direction, face),
                          face);
    }
    RectifyControl();
}

void UserCardControl::SetChiHuView(std::size_t count, Tile winTile) {
    if (!Use(count)) {
        return;
    }
    m_bCurrentCard = m_bChiHuView = true;
    for (ImageCard* card : Cards()) {
        const Tile face = card == Cards().back() ? winTile : kNoTile;
        card->Show(TileFrame::Lying(m_Direction, face), face);
    }
    RectifyControl();
}

void UserCardControl::RectifyControl() {
    QD_CHECK(!Cards().empty());
    const Spacing& spacing = kSpacing[m_Direction];
    // The winning view closes the gap even though SetChiHuView sets m_bCurrentCard.
    const bool lastApart = m_bCurrentCard && !m_bChiHuView;
    const float length = static_cast<float>(Cards().size()) * spacing.pitch;
    // Five tiles on the right with the last apart take 5 * 26 + 70 = 200, and the last centre lies
    // at 30.5 + 4 * 26 + 35 = 169.5.
    setSize(RowSize(m_Direction, length + (lastApart ? spacing.drawnExtraLength : 0), spacing.depth));
    StackFor(m_Direction);

    float along = spacing.first;
    for (ImageCard* card : Cards()) {
        const float gap = lastApart && card == Cards().back() ? spacing.drawnGap : 0;
        card->setPosition(RowPoint(m_Direction, size(), along + gap, spacing.depth / 2));
        along += spacing.pitch;
    }
}

} // namespace Mahjong
