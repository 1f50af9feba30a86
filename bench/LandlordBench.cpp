#include "Classes/GameDDZ/Rules/DDZGameLogic.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

using namespace DDZ;

/// Too many for the processor to learn their branches by heart.
constexpr std::size_t kHands = 1 << 12;

/// The landlord's 20 cards from a shuffled deck, sorted as a seat keeps them.
void leads(benchmark::State& state) {
    std::mt19937 random;
    std::vector<CardList> hands(kHands);
    for (CardList& hand : hands) {
        const Bytes deck = CGameLogic::RandCardList(kDeckSize, random);
        hand = Sorted(CardList(ByteView(deck).first(kMaxCards)));
    }

    std::size_t analysed = 0;
    std::size_t candidates = 0;
    for (auto _ : state) {
        const CandidateLists lists = CGameLogic::AnalyseOutCardType(hands[analysed++ % kHands]);
        for (const tagOutCardTypeResult& list : lists) {
            candidates += list.size();
        }
    }
    state.counters["candidates"] = {static_cast<double>(candidates), benchmark::Counter::kAvgIterations};
}

/// Three automatic players at one table, deal after deal.
class SelfPlay {
public:
    SelfPlay() { deal(); }

    CardList decide() {
        return m_logic.SearchOutCard(m_logic.GetUserCards()[m_chair], m_turn, m_turnChair, m_chair);
    }

    void play(const CardList& cards) {
        if (!cards.empty()) {
            m_logic.RemoveUserCardData(m_chair, cards);
            m_turn = Sorted(cards);
            m_turnChair = m_chair;
        }
        if (m_logic.GetUserCards()[m_chair].empty()) {
            return deal();
        }
        m_chair = nextChair(m_chair);
        if (m_chair == m_turnChair) {
            m_turn.clear();
        }
    }

private:
    void deal() {
        const Bytes deck = CGameLogic::RandCardList(kDeckSize, m_random);
        for (u16 chair = 0; chair < kSeatCount; ++chair) {
            m_logic.SetUserCard(chair, CardList(ByteView(deck).subspan(chair * kDealtCards, kDealtCards)));
        }
        m_logic.SetBanker(m_chair);
        m_logic.SetBackCard(m_chair, CardList(ByteView(deck).last(kBackCards)));
        m_turn.clear();
    }

    std::mt19937 m_random;
    CGameLogic m_logic;
    CardList m_turn;
    u16 m_turnChair = kNoChair;
    u16 m_chair = 0;
};

/// Most turns are quick and a few search for long, so the slow end is what counts.
void decision(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    SelfPlay table;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const CardList cards = table.decide();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        table.play(cards);
    }
    std::ranges::sort(milliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["max_ms"] = milliseconds.back();
}

BENCHMARK(leads)->Name("Landlord/Leads")->Unit(benchmark::kMicrosecond);
BENCHMARK(decision)->Name("Landlord/Decision")->Unit(benchmark::kMicrosecond);

} // namespace
