/*
 * Decides what a seat may do with a tile and what a win is worth, without changing the table. The
 * constructor picks the rule engine by game kind; offerFor() then joins the wins from
 * appraiseWin() with the kongs and pengs that the wall and the missing suit allow. appraise() is
 * the common core: winningTiles() uses it without timing, appraiseWin() adds the rights that come
 * from the moment of the win.
 */
#include "servers/mahjong/Judge.h"

#include "rules/GameDD/GameLogic.h"
#include "rules/GameXZ/GameLogic.h"
#include "rules/GameXZTPSR/GameLogic.h"
#include "rules/GameXZTPTR/GameLogic.h"

#include <algorithm>

namespace servers::mahjong {
namespace {

constexpr u16 kHighestFanCap = 4;
constexpr u32 kFirstTurnRights = CHIHU_TIANHU | CHIHU_DIHU;

// Melds are spelled out into their tiles, so a peng counts three copies.
int copiesHeld(const Mahjong::CGameLogic& logic, const Seat& seat, Tile tile) {
    int copies = seat.hand[indexOf(tile)];
    for (const tagWeaveItem& meld : seat.melds) {
        copies += static_cast<int>(std::ranges::count(logic.GetWeaveCard(meld.kind, meld.centre), tile));
    }
    return copies;
}

} // namespace

Judge::Judge(u16 kind, u32 rules) : m_game(dialectOf(kind)), m_rules(rules) {
    if (kind == protocol::kKindDDH) {
        // This kind takes no rule flags and sets no fan engine, which sends appraise() down its
        // plain win-or-not path.
        m_rules = 0;
        m_logic = DDH::CGameLogic::GetInstance();
    } else if (kind == protocol::kKindBloodBattle) {
        m_logic = m_fans = XZMJ::CGameLogic::GetInstance();
        m_handsGenOver = (rules & RULE_HUJIAO_ZHUANYI_GEN) != 0;
        // Handing over the gen includes handing over the kongs, but not the other way round.
        m_handsKongsOver = m_handsGenOver || (rules & RULE_HUJIAO_ZHUANYI) != 0;
    } else {
        if (kind == protocol::kKindTwoSuit) {
            m_logic = m_fans = TPTR::CGameLogic::GetInstance();
        } else {
            m_logic = m_fans = TPSR::CGameLogic::GetInstance();
        }
        m_extraFanRights = CHIHU_YITIAOLONG | CHIHU_JIAXINWU;
        m_plainHandWinsOnDiscard = (rules & RULE_DIANPAO_KE_PINGHU) != 0;
    }
}

int Judge::fanCap() const {
    return fanCapOf(m_rules).value_or(kHighestFanCap);
}

// Expects the hand without the winning tile.
std::optional<Appraisal> Judge::appraise(const Seat& seat, Tile tile, u32 timing) const {
    if (!m_fans) {
        const bool wins =
            DDH::CGameLogic::GetInstance()->AnalyseChiHuCard(seat.hand, seat.melds, tile).action !=
            ACTION_NONE;
        return wins ? std::optional(Appraisal{.rights = CHIHU_PINGHU}) : std::nullopt;
    }
    const u32 found = m_fans->AnalyseChiHuCard(seat.hand, seat.melds, tile, seat.missingSuit.value_or(0));
    if (found == 0) {
        return std::nullopt;
    }

    // Barred patterns cost their fan, not the win: if none is left, the hand counts as a plain
    // one.
    const u32 patterns = found & ~m_fans->GetBarredRights(m_rules);
    // The gen count is taken on the complete hand, unlike the analysis above.
    TileCounts complete = seat.hand;
    ++complete[indexOf(tile)];
    Appraisal win{.rights = (patterns != 0 ? patterns : CHIHU_PINGHU) | timing,
                  .genCount = m_fans->GetGenCount(complete, seat.melds)};
    if (timing & kFirstTurnRights) {
        win.rights = timing; // Any pattern beside it would lower the fan.
    }
    if (m_handsGenOver && (timing & CHIHU_GANGSHANGPAO)) {
        ++win.genCount;
    }
    // Adds one fan for each of the extra rights present, so a hand with both gets two.
    win.fan = m_fans->GetChiHuFan(win.rights, win.genCount) + std::popcount(win.rights & m_extraFanRights);
    return win;
}

std::optional<Appraisal> Judge::appraiseWin(const HandState& state, u16 chair) const {
    const u32 timing = timingRights(state, chair);
    if (chair == state.current) {
        // The drawn tile is already in the hand, so it is taken out of a copy before appraise()
        // adds it again.
        Seat waiting = state.seats[chair];
        --waiting.hand[indexOf(state.drawn)];
        return appraise(waiting, state.drawn, timing);
    }
    const auto win = appraise(state.seats[chair], state.open->tile, timing);
    // On a claimed tile a hand of 0 fan wins only if the rules allow it; the same hand self-drawn,
    // handled above, needs no fan.
    return win && (win->fan > 0 || m_plainHandWinsOnDiscard) ? win : std::nullopt;
}

u32 Judge::timingRights(const HandState& state, u16 chair) const {
    // One meld anywhere, even a concealed kong, ends the first-turn rights for all seats.
    const bool nobodyMelded =
        std::ranges::all_of(state.seats, [](const Seat& seat) { return seat.melds.empty(); });
    if ((m_rules & RULE_TIAN_DI_HU) && nobodyMelded && !state.seats[chair].hasDiscarded) {
        return chair == state.banker ? CHIHU_TIANHU : CHIHU_DIHU;
    }
    if (state.open && state.open->completesKong) {
        return CHIHU_QIANGGANGHU;
    }
    // The flag outlives the replacement draw until the next draw or peng, so it also covers the
    // discard that follows: the drawer wins by one right, a claimer by the other.
    const u32 afterKong = chair == state.current ? CHIHU_GANGSHANGHUA : CHIHU_GANGSHANGPAO;
    return (state.followsKong ? afterKong : 0) | (state.wall.empty() ? CHIHU_HAIDILAOYUE : 0);
}

std::vector<Tile> Judge::winningTiles(const Seat& seat) const {
    std::vector<Tile> tiles;
    for (u8 index = m_game.firstSuit * kValues; index < kTileKinds; ++index) {
        // A tile whose four copies the seat itself holds cannot come any more.
        if (copiesHeld(*m_logic, seat, tileAt(index)) < kCopies && appraise(seat, tileAt(index))) {
            tiles.push_back(tileAt(index));
        }
    }
    return tiles;
}

Mahjong::tagGangCardResult Judge::kongChoices(const HandState& state) const {
    Mahjong::tagGangCardResult choices;
    // After a peng nothing was drawn, and with an empty wall there would be no replacement tile.
    if (state.drawn == kNoTile || state.wall.empty()) {
        return choices;
    }
    const Seat& seat = state.seats[state.current];
    for (const Tile tile : m_logic->AnalyseGangCard(seat.hand, seat.melds)) {
        const bool isConcealed = seat.hand[indexOf(tile)] == kCopies;
        // Depending on the dialect, a peng grows only with the tile just drawn, or with one that
        // was not held back when the peng was made.
        const bool mayAdd =
            m_game.growsPengOnlyWithDraw ? tile == state.drawn : !seat.heldPengTiles.contains(tile);
        if (suitOf(tile) != seat.missingSuit && (isConcealed || mayAdd)) {
            choices.push_back(tile);
        }
    }
    return choices;
}

// Needs a drawn tile for the current chair and an open tile for the others. On one's own turn the
// kong bit may stand for another tile than the one named; kongChoices() tells which.
Offer Judge::offerFor(const HandState& state, u16 chair) const {
    const u8 win = appraiseWin(state, chair) ? ACTION_CHI_HU : ACTION_NONE;
    if (chair == state.current) {
        return {static_cast<u8>(win | (kongChoices(state).empty() ? ACTION_NONE : ACTION_GANG)), state.drawn};
    }
    return {static_cast<u8>(win | claimsOnDiscard(state, state.seats[chair])), state.open->tile};
}

u8 Judge::claimsOnDiscard(const HandState& state, const Seat& seat) const {
    const Tile tile = state.open->tile;
    if (state.open->completesKong || suitOf(tile) == seat.missingSuit) {
        return ACTION_NONE;
    }
    // The last discard can still be taken for a peng, which needs no replacement draw.
    const u8 kong = state.wall.empty() ? ACTION_NONE : m_logic->EstimateGangCard(seat.hand, tile);
    return kong | m_logic->EstimatePengCard(seat.hand, tile);
}

} // namespace servers::mahjong
