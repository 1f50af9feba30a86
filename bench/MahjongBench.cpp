#include "rules/GameXZ/GameLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <span>

namespace {

using namespace Mahjong;

/// Too many for the processor to learn their branches by heart.
constexpr std::size_t kHands = 1 << 14;

/// A waiting seat and the tile on which it might win.
struct Question {
    TileCounts hand{};
    MeldList melds;
    Tile tile = kNoTile;
    Suit missingSuit = 0;
};

u32 rightsOf(const Question& question) {
    return XZMJ::CGameLogic::GetInstance()->AnalyseChiHuCard(question.hand, question.melds, question.tile,
                                                             question.missingSuit);
}

/// Makes up hands without their missing suit, so that none is turned down at first sight.
class Dealer {
public:
    /// Now and then seven pairs, otherwise four melds and a pair, with some of the pengs declared.
    Question complete() {
        while (true) {
            Question question{.missingSuit = static_cast<Suit>(below(kSuits))};
            TileList hidden;
            const bool isSevenPairs = below(10) == 0;
            for (int meld = 0; meld < kMaxMelds && !isSevenPairs; ++meld) {
                addMeld(question, hidden);
            }
            while (hidden.size() + question.melds.size() * kMeldSize < kFullHand) {
                const Tile pair = anyTile(question);
                hidden.append(std::array{pair, pair});
            }
            question.tile = hidden[below(hidden.size())];
            hidden.remove(question.tile);
            question.hand = m_logic.SwitchToCardIndex(hidden);
            if (fitsInTheSet(question)) {
                return question;
            }
        }
    }

    /// A complete hand whose last tile was exchanged for one that does not win.
    Question oneTileOff() {
        while (true) {
            Question question = complete();
            question.tile = anyTile(question);
            if (fitsInTheSet(question) && rightsOf(question) == 0) {
                return question;
            }
        }
    }

private:
    std::size_t below(std::size_t limit) { return m_random() % limit; }

    Tile anyTile(const Question& question, u8 highestValue = kValues) {
        const auto suit = static_cast<Suit>((question.missingSuit + 1 + below(kSuits - 1)) % kSuits);
        return tileOf(suit, static_cast<u8>(1 + below(highestValue)));
    }

    void addMeld(Question& question, TileList& hidden) {
        if (below(3) != 0) {
            hidden.append(m_logic.GetWeaveCard(ACTION_LEFT_CHI, anyTile(question, kValues - kMeldSize + 1)));
        } else if (below(2) == 0) {
            hidden.append(m_logic.GetWeaveCard(ACTION_PENG, anyTile(question)));
        } else {
            question.melds.push_back({ACTION_PENG, anyTile(question), true});
        }
    }

    static bool fitsInTheSet(const Question& question) {
        TileCounts used = question.hand;
        ++used[indexOf(question.tile)];
        for (const tagWeaveItem& meld : question.melds) {
            used[indexOf(meld.centre)] += kMeldSize;
        }
        return std::ranges::max(used) <= kCopies;
    }

    const CGameLogic& m_logic = *XZMJ::CGameLogic::GetInstance();
    std::mt19937 m_random;
};

/// Half of them win, in an order that the processor cannot foresee. The same questions in every run.
const std::vector<Question>& questions() {
    static const std::vector<Question> asked = [] {
        Dealer dealer;
        std::vector<Question> made;
        while (made.size() < kHands) {
            made.push_back(dealer.complete());
            made.push_back(dealer.oneTileOff());
        }
        std::ranges::shuffle(made, std::mt19937());
        return made;
    }();
    return asked;
}

/// Whether the hidden tiles are all melds: at the lowest tile left, a peng where there are three, and runs
/// from it for the rest.
bool splitsIntoMelds(TileCounts hand) {
    for (u8 at = 0; at < kTileKinds; ++at) {
        const u8 runs = hand[at] % kMeldSize;
        if (runs == 0) {
            continue;
        }
        if (at % kValues > kValues - kMeldSize || hand[at + 1] < runs || hand[at + 2] < runs) {
            return false;
        }
        hand[at + 1] -= runs;
        hand[at + 2] -= runs;
    }
    return true;
}

/// The yardstick's check: the least that telling a win from a miss takes. No tile of the missing suit, and
/// seven pairs or melds and an eye; none of the rights by which a win is scored.
bool winsBare(const Question& question) {
    TileCounts hand = question.hand;
    ++hand[indexOf(question.tile)];
    const auto missing = std::span(hand).subspan(question.missingSuit * kValues, kValues);
    if (std::ranges::any_of(missing, [](u8 count) { return count > 0; }) ||
        std::ranges::any_of(question.melds, [&](const tagWeaveItem& meld) {
            return suitOf(meld.centre) == question.missingSuit;
        })) {
        return false;
    }
    if (question.melds.empty() && std::ranges::all_of(hand, [](u8 count) { return count % 2 == 0; })) {
        return true;
    }
    for (u8 eye = 0; eye < kTileKinds; ++eye) {
        if (hand[eye] >= 2) {
            hand[eye] -= 2;
            if (splitsIntoMelds(hand)) {
                return true;
            }
            hand[eye] += 2;
        }
    }
    return false;
}

/// The rules' check, which also works out every right of a win: the kinds of hand, the fans' patterns.
void winCheck(benchmark::State& state) {
    const std::vector<Question>& asked = questions();
    std::size_t next = 0;
    std::size_t wins = 0;
    for (auto _ : state) {
        wins += rightsOf(asked[next++ % kHands]) != 0 ? 1 : 0;
    }
    state.counters["wins"] = {static_cast<double>(wins), benchmark::Counter::kAvgIterations};
}

void bare(benchmark::State& state) {
    const std::vector<Question>& asked = questions();
    if (!std::ranges::all_of(asked, [](const Question& question) {
            return winsBare(question) == (rightsOf(question) != 0);
        })) {
        return state.SkipWithError("the bare check tells another win");
    }
    std::size_t next = 0;
    std::size_t wins = 0;
    for (auto _ : state) {
        wins += winsBare(asked[next++ % kHands]) ? 1 : 0;
    }
    state.counters["wins"] = {static_cast<double>(wins), benchmark::Counter::kAvgIterations};
}

BENCHMARK(winCheck)->Name("Mahjong/WinCheck");
BENCHMARK(bare)->Name("Mahjong/Bare");

} // namespace
