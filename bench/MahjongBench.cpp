#include "Classes/GameXZ/Rules/GameLogic.h"

#include <benchmark/benchmark.h>

#include <random>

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

void winCheck(benchmark::State& state) {
    Dealer dealer;
    std::vector<Question> questions;
    while (questions.size() < kHands) {
        questions.push_back(dealer.complete());
        questions.push_back(dealer.oneTileOff());
    }
    std::ranges::shuffle(questions, std::mt19937());

    std::size_t asked = 0;
    std::size_t wins = 0;
    for (auto _ : state) {
        wins += rightsOf(questions[asked++ % kHands]) != 0 ? 1 : 0;
    }
    state.counters["wins"] = {static_cast<double>(wins), benchmark::Counter::kAvgIterations};
}

BENCHMARK(winCheck)->Name("Mahjong/WinCheck");

} // namespace
