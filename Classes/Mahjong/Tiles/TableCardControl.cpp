/*
 * Lays a hand open along its side of the table. SetCardData fills the pictures and RectifyControl
 * sizes the box and places them, so the direction has to be set first: it selects the frames as
 * well as the spacing.
 */
#include "Classes/Mahjong/Tiles/TableCardControl.h"

namespace Mahjong {
namespace {

struct Spacing {
    float first, pitch, depth;
    float loneLength; ///< Of a row of one tile.
};
constexpr Spacing kSideways{20, 23, 49, 40};
constexpr PerSide<Spacing> kSpacing{{19.5f, 36, 59, 36}, kSideways, {27.5f, 52, 84, 52}, kSideways};
constexpr float kPush = 20;

} // namespace

bool TableCardControl::init() {
    setAnchor(engine::anchor::kCenter);
    CreateCards(kFullHand);
    return true;
}

void TableCardControl::SetCardData(Tiles tiles, bool huCard) {
    QD_CHECK(!tiles.empty() && tiles.size() <= kFullHand);
    m_bHuCard = huCard;
    UseCards(tiles.size());
    for (std::size_t at = 0; at < tiles.size(); ++at) {
        Cards()[at]->Show(TileFrame::Lying(m_Direction, tiles[at]), tiles[at]);
    }
    RectifyControl();
}

void TableCardControl::EmptyCardData() {
    UseCards(0);
    // RectifyControl leaves an empty row as it is, so the box is cleared here.
    setSize({});
}

void TableCardControl::RectifyControl() {
    if (Cards().empty()) {
        return;
    }
    const Spacing& spacing = kSpacing[m_Direction];
    // Five tiles on the right take 4 * 23 + 40 = 132, as the overlapped ones add only their pitch.
    // A pushed winning tile does not enlarge the box.
    const float length = static_cast<float>(Cards().size() - 1) * spacing.pitch + spacing.loneLength;
    setSize(RowSize(m_Direction, length, spacing.depth));
    StackFor(m_Direction);

    float along = spacing.first;
    for (ImageCard* card : Cards()) {
        const float push = m_bHuCard && card == Cards().back() ? kPush : 0;
        card->setPosition(RowPoint(m_Direction, size(), along, spacing.depth / 2) +
                          kInwards[m_Direction] * push);
        along += spacing.pitch;
    }
}

} // namespace Mahjong
