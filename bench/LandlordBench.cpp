#include "rules/GameDDZ/DDZGameLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <span>

namespace {

using namespace DDZ;

/// Too many for the processor to learn their branches by heart.
constexpr std::size_t kHands = 1 << 12;

/// The landlord's 20 cards from a shuffled deck, sorted as a seat keeps them. The same in every run.
const std::vector<CardList>& landlordHands() {
    static const std::vector<CardList> hands = [] {
        std::mt19937 random;
        std::vector<CardList> dealt(kHands);
        for (CardList& hand : dealt) {
            const Bytes deck = CGameLogic::RandCardList(kDeckSize, random);
            hand = Sorted(CardList(ByteView(deck).first(kMaxCards)));
        }
        return dealt;
    }();
    return hands;
}

/// A play's values, high to low: all that tells two plays apart, since suits never matter.
using Values = std::vector<u8>;

Values valuesOf(const CardList& play) {
    Values values(play.size());
    std::ranges::transform(play, values.begin(), ValueOf);
    std::ranges::sort(values, std::greater());
    return values;
}

/// Adds to `plays` every valid play of the cards chosen so far and some of the groups from `group` on.
void addLegalPlays(const std::vector<CardList>& groups, std::size_t group, CardList& chosen,
                   std::set<Values>& plays) {
    if (group == groups.size()) {
        if (IsOnePlay(chosen)) {
            plays.insert(valuesOf(chosen));
        }
        return;
    }
    const std::size_t before = chosen.size();
    for (std::size_t taken = 0; taken <= groups[group].size(); ++taken) {
        chosen.resize(before);
        chosen.append(groups[group].first(taken));
        addLegalPlays(groups, group + 1, chosen, plays);
    }
    chosen.resize(before);
}

/// Every lead that the rules allow the hand, by its values: the whole hand's cards of each value in any
/// number.
std::size_t countLegalLeads(const CardList& hand) {
    std::vector<CardList> groups;
    for (const Card card : hand) {
        if (groups.empty() || ValueOf(groups.back().front()) != ValueOf(card)) {
            groups.emplace_back();
        }
        groups.back().push_back(card);
    }
    std::set<Values> plays;
    CardList chosen;
    addLegalPlays(groups, 0, chosen, plays);
    plays.erase(Values());
    return plays.size();
}

std::size_t countDistinct(const CandidateLists& lists) {
    std::set<Values> plays;
    for (const tagOutCardTypeResult& list : lists) {
        for (const CardList& candidate : list) {
            plays.insert(valuesOf(candidate));
        }
    }
    return plays.size();
}

/// The automatic player's candidate leads, by card type. It lists a card of a pair as a single twice, and
/// leaves some plays out (straights within a longer one, planes with fewer triples, a four with wings).
void leads(benchmark::State& state) {
    const std::vector<CardList>& hands = landlordHands();
    std::size_t analysed = 0;
    std::size_t listed = 0;
    for (auto _ : state) {
        const CandidateLists lists = CGameLogic::AnalyseOutCardType(hands[analysed++ % kHands]);
        for (const tagOutCardTypeResult& list : lists) {
            listed += list.size();
        }
    }
    state.counters["listed"] = {static_cast<double>(listed), benchmark::Counter::kAvgIterations};

    // Counting every legal lead takes long, so a sample of the hands does for the share that is listed.
    constexpr std::size_t kSample = 64;
    std::size_t distinct = 0;
    std::size_t legal = 0;
    for (const CardList& hand : std::span(hands).first(kSample)) {
        distinct += countDistinct(CGameLogic::AnalyseOutCardType(hand));
        legal += countLegalLeads(hand);
    }
    state.counters["distinct"] = static_cast<double>(distinct) / kSample;
    state.counters["legal"] = static_cast<double>(legal) / kSample;
}

/// The yardstick: the least that listing the same leads takes, which is writing each of them into its list.
void bareLeads(benchmark::State& state) {
    const std::vector<CardList>& hands = landlordHands();
    std::vector<std::vector<std::pair<std::size_t, CardList>>> answers(kHands);
    for (std::size_t hand = 0; hand < kHands; ++hand) {
        const CandidateLists lists = CGameLogic::AnalyseOutCardType(hands[hand]);
        for (std::size_t type = 0; type < lists.size(); ++type) {
            for (const CardList& candidate : lists[type]) {
                answers[hand].emplace_back(type, candidate);
            }
        }
    }
    std::size_t analysed = 0;
    std::size_t listed = 0;
    for (auto _ : state) {
        CandidateLists lists;
        for (const auto& [type, candidate] : answers[analysed++ % kHands]) {
            lists[type].Add(candidate);
        }
        benchmark::DoNotOptimize(lists);
        for (const tagOutCardTypeResult& list : lists) {
            listed += list.size();
        }
    }
    state.counters["listed"] = {static_cast<double>(listed), benchmark::Counter::kAvgIterations};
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

/// A lead of the landlord from `cards` of its 20, against farmers who still hold all 17 of theirs.
struct LeadPosition {
    PerChair<CardList> hands;
};

/// For each size, positions enough that the 99th percentile stands on a few dozen of them. The same in
/// every run, and apart from the player's decisions.
constexpr std::size_t kPositions = 2048;

const std::vector<LeadPosition>& leadPositions(std::size_t cards) {
    static std::array<std::vector<LeadPosition>, kMaxCards + 1> positions;
    std::vector<LeadPosition>& ofSize = positions.at(cards);
    if (ofSize.empty()) {
        std::mt19937 random(cards);
        ofSize.resize(kPositions);
        for (LeadPosition& position : ofSize) {
            const Bytes deck = CGameLogic::RandCardList(kDeckSize, random);
            for (u16 chair = 1; chair < kSeatCount; ++chair) {
                position.hands[chair] = CardList(ByteView(deck).subspan(chair * kDealtCards, kDealtCards));
            }
            Bytes landlord(deck.begin(), deck.begin() + kDealtCards);
            landlord.insert(landlord.end(), deck.end() - kBackCards, deck.end());
            CGameLogic::RandCardListNew(std::span(landlord), random);
            position.hands[0] = CardList(ByteView(landlord).first(cards));
        }
    }
    return ofSize;
}

/// The landlord's lead by the number of cards it holds, each decision timed alone: its median and its 99th
/// percentile over every position once.
void leadOfSize(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::vector<LeadPosition>& positions = leadPositions(static_cast<std::size_t>(state.range(0)));
    CGameLogic logic;
    std::vector<double> milliseconds;
    std::size_t decided = 0;
    for (auto _ : state) {
        const LeadPosition& position = positions[decided++ % positions.size()];
        for (u16 chair = 0; chair < kSeatCount; ++chair) {
            logic.SetUserCard(chair, position.hands[chair]);
        }
        logic.SetBanker(0);
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(logic.SearchOutCard(logic.GetUserCards()[0], {}, kNoChair, 0));
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::ranges::sort(milliseconds);
    state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
}

BENCHMARK(leads)->Name("Landlord/Leads")->Unit(benchmark::kMicrosecond);
BENCHMARK(bareLeads)->Name("Landlord/Bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(decision)->Name("Landlord/Decision")->Unit(benchmark::kMicrosecond);
BENCHMARK(leadOfSize)
    ->Name("Landlord/Lead")
    ->DenseRange(2, kMaxCards, 2)
    ->Iterations(kPositions)
    ->Unit(benchmark::kMicrosecond);

} // namespace
