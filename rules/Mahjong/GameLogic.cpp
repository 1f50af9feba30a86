/*
 * Provides the tile operations that the win analysis and the games build on: converting between
 * tile lists and counts per kind, removing tiles, finding the claims a hand can make, choosing
 * suits and drawing a shuffled set. The counts have room for suit tiles but not for honours, so
 * the methods that change them test isTile first. The one member is a view of the static full set,
 * fixed by the constructor. Splitting a hand is left to ForEachSplit.
 */
#include "rules/Mahjong/GameLogic.h"

#include "rules/Mahjong/Splitter.h"

#include <cstdlib>
#include <numeric>

namespace Mahjong {
namespace {

constexpr u8 kHonours = 7;
constexpr std::size_t kTilesPerSuit = kValues * kCopies;

constexpr auto kFullSet = [] {
    std::array<Tile, kSuits * kTilesPerSuit> set{};
    for (std::size_t at = 0; at < set.size(); ++at) {
        // The division picks the suit and the remainder the value: at 40 gives index 9 + 4 = 13,
        // the five of the second suit.
        set[at] = tileAt(at / kTilesPerSuit * kValues + at % kValues);
    }
    return set;
}();

void AppendSuit(TileList& tiles, const TileCounts& hand, Suit suit) {
    for (u8 value = 1; value <= kValues; ++value) {
        const Tile tile = tileOf(suit, value);
        for (u8 copy = 0; copy < hand[indexOf(tile)]; ++copy) {
            tiles.push_back(tile);
        }
    }
}

} // namespace

// The view runs from the first suit's tiles to the end of kFullSet, so a firstSuit of 1 leaves 72
// of the 108 tiles. It stays valid because kFullSet is static.
CGameLogic::CGameLogic(Suit firstSuit)
    : m_cbCardDataArray(Tiles(kFullSet).subspan(firstSuit * kTilesPerSuit)) {}

bool CGameLogic::IsValidCard(Tile tile) const {
    return isTile(tile) || (suitOf(tile) == kSuits && valueOf(tile) >= 1 && valueOf(tile) <= kHonours);
}

u8 CGameLogic::SwitchToCardIndex(Tile tile) const {
    QD_ASSERT(IsValidCard(tile));
    return indexOf(tile);
}

Tile CGameLogic::SwitchToCardData(u8 index) const {
    QD_ASSERT(index < kTileKinds + kHonours);
    return tileAt(index);
}

TileCounts CGameLogic::SwitchToCardIndex(Tiles tiles) const {
    TileCounts hand{};
    for (const Tile tile : tiles) {
        hand = WithCard(hand, tile);
    }
    return hand;
}

TileList CGameLogic::SwitchToCardData(const TileCounts& hand) const {
    // Naming the highest suit as the missing one puts it last, which is its ascending place
    // anyway.
    return SwitchToCardData(hand, kSuits - 1);
}

TileList CGameLogic::SwitchToCardData(const TileCounts& hand, Suit missingSuit) const {
    TileList tiles;
    for (Suit suit = 0; suit < kSuits; ++suit) {
        if (suit != missingSuit) {
            AppendSuit(tiles, hand, suit);
        }
    }
    if (missingSuit < kSuits) {
        AppendSuit(tiles, hand, missingSuit);
    }
    return tiles;
}

bool CGameLogic::RemoveCard(TileCounts& hand, Tile tile) const {
    QD_CHECK(isTile(tile) && hand[indexOf(tile)] > 0, false);
    --hand[indexOf(tile)];
    return true;
}

bool CGameLogic::RemoveCard(TileCounts& hand, Tiles tiles) const {
    // Tiles come off a copy, so a failure halfway leaves the caller's hand whole. A tile listed
    // twice must be held twice.
    TileCounts rest = hand;
    if (!std::ranges::all_of(tiles, [&](Tile tile) { return RemoveCard(rest, tile); })) {
        return false;
    }
    hand = rest;
    return true;
}

bool CGameLogic::RemoveCard(TileList& hand, Tiles tiles) const {
    TileList rest = hand;
    const bool allHeld = std::ranges::all_of(tiles, [&](Tile tile) { return rest.remove(tile); });
    QD_CHECK(allHeld, false);
    hand = rest;
    return true;
}

// The kind says where the centre stands in the run: centre 5 gives 5 6 7, 5 4 6 or 5 4 3. The
// arithmetic does not stop at the edge of the suit, so the caller must pass a kind that fits.
TileList CGameLogic::GetWeaveCard(u8 kind, Tile centre) const {
    const auto at = [centre](int offset) { return static_cast<Tile>(centre + offset); };
    switch (kind) {
    case ACTION_LEFT_CHI:
        return {centre, at(1), at(2)};
    case ACTION_CENTER_CHI:
        return {centre, at(-1), at(1)};
    case ACTION_RIGHT_CHI:
        return {centre, at(-1), at(-2)};
    case ACTION_PENG:
        return {centre, centre, centre};
    case ACTION_GANG:
        return {centre, centre, centre, centre};
    default:
        QD_FAIL();
        return {};
    }
}

tagGangCardResult CGameLogic::AnalyseGangCard(const TileCounts& hand, Melds melds) const {
    tagGangCardResult kongs;
    for (u8 index = 0; index < kTileKinds; ++index) {
        if (hand[index] == kCopies) {
            kongs.push_back(tileAt(index));
        }
    }
    for (const tagWeaveItem& meld : melds) {
        if (meld.kind == ACTION_PENG && CountOf(hand, meld.centre) == 1) {
            kongs.push_back(meld.centre);
        }
    }
    return kongs;
}

Suit CGameLogic::SelectDingQue(const TileCounts& hand) const {
    const SuitSizes sizes = SuitSizesOf(hand);
    return static_cast<Suit>(std::ranges::min_element(sizes) - sizes.begin());
}

TileList CGameLogic::SelectDispathThreeCard(const TileCounts& hand) const {
    const SuitSizes sizes = SuitSizesOf(hand);
    // Suits with fewer than three tiles sort after the others, so sizes 2, 7 and 4 pick the 4. The
    // check below fails when no suit has three.
    const auto shortest =
        std::ranges::min_element(sizes, {}, [](int size) { return std::pair(size < kSwapSize, size); });
    QD_CHECK(*shortest >= kSwapSize, {});
    TileList tiles;
    AppendSuit(tiles, hand, static_cast<Suit>(shortest - sizes.begin()));
    tiles.resize(kSwapSize);
    return tiles;
}

std::vector<tagAnalyseItem> CGameLogic::AnalyseCard(const TileCounts& hand, Melds melds) const {
    std::vector<tagAnalyseItem> splits;
    // CSplitter reuses one split for all its visits, so it is copied here.
    ForEachSplit(hand, melds, [&](const tagAnalyseItem& split) { splits.push_back(split); });
    return splits;
}

u8 CGameLogic::EstimateEatCard(const TileCounts& hand, Tile tile) const {
    QD_ASSERT(IsValidCard(tile));
    // The offered tile counts as held, since it comes from outside the hand: a 5 offered to a 3
    // and a 4 allows ACTION_RIGHT_CHI.
    const auto isHeld = [&](Tile other) { return other == tile || hand[indexOf(other)] > 0; };
    u8 chis = ACTION_NONE;
    for (const u8 chi : {ACTION_LEFT_CHI, ACTION_CENTER_CHI, ACTION_RIGHT_CHI}) {
        if ((possibleChis(tile) & chi) != 0 && std::ranges::all_of(GetWeaveCard(chi, tile), isHeld)) {
            chis |= chi;
        }
    }
    return chis;
}

u8 CGameLogic::EstimatePengCard(const TileCounts& hand, Tile tile) const {
    return CountOf(hand, tile) >= kMeldSize - 1 ? ACTION_PENG : ACTION_NONE;
}

u8 CGameLogic::EstimateGangCard(const TileCounts& hand, Tile tile) const {
    return CountOf(hand, tile) == kCopies - 1 ? ACTION_GANG : ACTION_NONE;
}

u8 CGameLogic::GetUserActionRank(u16 mask) const {
    u8 rank = 4;
    // The strongest action comes first and the first one present ends the loop, so a peng with a
    // chi ranks 2, and a mask with none of them ends at 0.
    for (const u8 actions : {ACTION_CHI_HU, ACTION_GANG, ACTION_PENG, kAnyChi}) {
        if ((mask & actions) != 0) {
            break;
        }
        --rank;
    }
    return rank;
}

u8 CGameLogic::GetCardCount(const TileCounts& hand) const {
    return static_cast<u8>(std::accumulate(hand.begin(), hand.end(), 0));
}

bool CGameLogic::SortCardList(TileList& tiles) const {
    std::ranges::sort(tiles);
    return !tiles.empty();
}

std::vector<Tile> CGameLogic::RandCardData(std::size_t count) const {
    QD_CHECK(count <= m_cbCardDataArray.size(), {});
    // A smaller count takes the leading tiles, so 72 from a three-suit set draws nothing of the
    // third suit.
    const Tiles wanted = m_cbCardDataArray.first(count);
    std::vector<Tile> rest(wanted.begin(), wanted.end());
    std::vector<Tile> drawn;
    while (!rest.empty()) {
        Tile& picked = rest[static_cast<std::size_t>(lrand48()) % rest.size()];
        drawn.push_back(picked);
        // The last tile fills the gap and is then dropped, which removes the picked one without
        // shifting the others. The reference points into rest, so its value has to be saved first.
        picked = rest.back();
        rest.pop_back();
    }
    return drawn;
}

TileCounts CGameLogic::WithCard(TileCounts hand, Tile tile) const {
    QD_CHECK(isTile(tile), hand);
    ++hand[indexOf(tile)];
    return hand;
}

u8 CGameLogic::CountOf(const TileCounts& hand, Tile tile) const {
    QD_ASSERT(IsValidCard(tile));
    // An honour is valid but has no slot in the counts, so it is held 0 times.
    return isTile(tile) ? hand[indexOf(tile)] : 0;
}

} // namespace Mahjong
