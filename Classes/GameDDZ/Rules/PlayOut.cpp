/*
 * Judges whether a seat that makes a given play can then get rid of its whole hand with plays that
 * its opponents cannot answer. TestOutAllCard checks the first play with VerifyOutCard, then
 * searches the remaining hands depth first on m_HandStack within a fixed number of steps, while
 * PlayOutMemo keeps what earlier searches learned. _TestOutAllCard puts the question to hands
 * passed in, by plain recursion without memo or step limit. The stack and the memo are members, so
 * one object can run only one search at a time.
 */
#include "Classes/GameDDZ/Rules/DDZGameLogic.h"

namespace DDZ {
namespace {

constexpr int kPlayOutSteps = 499;

bool NobodyReplies(const CardLists<2>& opponents, const CardList& play) {
    return std::ranges::none_of(opponents,
                                [&](const CardList& hand) { return CGameLogic::HasReply(hand, play); });
}

/// Whether a reply spends a two or a joker as a wing while a lower card stays in what `rest()` leaves.
bool WastesHighWings(const CardList& play, CardType type, auto rest, bool leading) {
    // `rest` is a callable because taking the play out of the hand costs time; it runs only after
    // the cheap tests have passed.
    return !leading && (IsTripleWithWings(type) || IsFourWithWings(type)) && HasHighWings(play) &&
           std::ranges::any_of(rest(), [](Card card) { return ValueOf(card) <= kAceValue; });
}

} // namespace

// Walks the lists as one sequence and resumes where it stopped: sizes 0, 2, 1 give two leads of
// type 1, one of type 2, then null. nextType moves on only in the next call, so until then it
// still names the list of the lead just returned.
const CardList* tagHandCardInfo::NextLead() {
    for (; nextType < TypeLists.size(); ++nextType, nextIndex = 0) {
        if (nextIndex < TypeLists[nextType].size()) {
            return &TypeLists[nextType][nextIndex++];
        }
    }
    return nullptr;
}

// Takes a used record before making a new one. m_records owns the records on the heap, so
// references into lower hands stay valid while the stack grows. `bits` is not reset here: the
// caller has to set it before the hand is learned.
void tagStackHandCardInfo::Push(const CardList& hand, const ReplyTops& answers) {
    if (m_FreeItems.GetCount() == 0) {
        m_FreeItems.Add(m_records.emplace_back(std::make_unique<tagHandCardInfo>()).get());
    }
    m_Items.Add(m_FreeItems.ElementAt(0));
    m_FreeItems.RemoveAt(0);
    tagHandCardInfo& top = *Top();
    top.cbHandCards = hand;
    top.cbHandCounts = CountValues(hand);
    top.TypeLists = CGameLogic::StandingLeads(hand, answers);
    top.nextType = 0;
    top.nextIndex = 0;
    top.firstStep = 0;
}

void tagStackHandCardInfo::Pop() {
    m_FreeItems.Add(Top());
    m_Items.RemoveAt(m_Items.GetCount() - 1);
}

// The records go back to the free list with their storage, ready for the next search.
void tagStackHandCardInfo::Clear() {
    m_FreeItems.Append(m_Items);
    m_Items.RemoveAll();
}

tagHandCardInfo* tagStackHandCardInfo::Top() {
    return m_Items.GetCount() == 0 ? nullptr : m_Items.ElementAt(m_Items.GetCount() - 1);
}

// What is known of a hand holds only against the same opponents' cards and the same `leading`, so
// a change in either empties the memo. The seat's own cards are no part of the context, because
// each slot carries the hand it speaks of.
void PlayOutMemo::Use(u16 chair, const CardLists<2>& opponents, bool leading) {
    Context context{.chair = chair, .leading = leading, .opponentCount = opponents.size()};
    std::ranges::copy(opponents, context.opponents.begin());
    if (!(context == m_context)) {
        m_context = context;
        m_slots.clear();
        m_used = 0;
    }
}

// Finds the slot of the hand, or the free one where it belongs, by linear probing. The mask needs
// a table size that is a power of two, and the loop ends only because Learn keeps at least half
// the slots free. The table must not be empty.
std::size_t PlayOutMemo::PlaceOf(const CardBits& hand) const {
    // Every bit of the words moves every bit of the place.
    u64 mixed = hand.words[0] ^ std::rotl(hand.words[1], 32);
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    mixed ^= mixed >> 31;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t place = mixed & mask;
    while (m_slots[place].known.outcome != Outcome::Unknown && !(m_slots[place].hand == hand)) {
        place = (place + 1) & mask;
    }
    return place;
}

PlayOutMemo::Known PlayOutMemo::Find(const CardBits& hand) const {
    return m_slots.empty() ? Known() : m_slots[PlaceOf(hand)].known;
}

// PlaysOut and Fails are final. HoldsOut only says that so many steps brought no result, so a
// final outcome or a larger number of steps replaces it. `known` must not be Unknown, which marks
// a free slot.
void PlayOutMemo::Learn(const CardBits& hand, Known known) {
    constexpr std::size_t kFirstSlots = 256;
    // The table is at most half full: 256 slots take 128 hands, and the next one doubles them to
    // 512. Places depend on the size, so each hand is placed anew.
    if (2 * (m_used + 1) > m_slots.size()) {
        std::vector<Slot> slots = std::move(m_slots);
        m_slots.assign(std::max(kFirstSlots, 2 * slots.size()), Slot());
        for (const Slot& slot : slots) {
            if (slot.known.outcome != Outcome::Unknown) {
                m_slots[PlaceOf(slot.hand)] = slot;
            }
        }
    }
    Slot& slot = m_slots[PlaceOf(hand)];
    if (slot.known.outcome == Outcome::Unknown) {
        ++m_used;
        slot = {hand, known};
    } else if (slot.known.outcome == Outcome::HoldsOut &&
               (known.outcome != Outcome::HoldsOut || known.steps > slot.known.steps)) {
        slot.known = known;
    }
}

bool CGameLogic::IsLargestCard(u16 chair, const CardList& play) const {
    return IsLargestCard(chair, play, GetCardType(play));
}

bool CGameLogic::IsLargestCard(u16 chair, const CardList& play, CardType type) const {
    // The prepared tops answer for a known chair and a valid type. Otherwise the other two seats'
    // counted cards are searched, leaving out a fellow farmer.
    if (chair < kSeatCount && type != TYPE_DDZ_INVALID) {
        return !m_ReplyTops[chair].Answer(play, type);
    }
    for (const u16 other : {nextChair(chair), previousChair(chair)}) {
        if ((chair == m_wLandlordChair || other == m_wLandlordChair) &&
            HasReply(m_SeatCounts[other], play, type)) {
            return false;
        }
    }
    return true;
}

// Gives a verdict only where the bombs of the hand decide; nullopt leaves the play to the other
// rules. `hand` and `held` must still contain the play. With 7777 in the hand, a pair of sevens is
// refused because it breaks the four, while a straight may take one of them.
std::optional<bool> CGameLogic::JudgeBombUse(u16 chair, const CardList& play, CardType type,
                                             const CardList& hand, const ValueCounts& held,
                                             bool leading) const {
    // The bombs of the hand are the rocket and the fours.
    const bool hasRocket = held[kSmallJokerValue] != 0 && held[kBigJokerValue] != 0;
    const auto isBomb = [&](u8 value) {
        return held[value] == kSuitCount || (hasRocket && value >= kSmallJokerValue);
    };
    if (type == TYPE_DDZ_STRAIGHT || (!hasRocket && std::ranges::find(held, kSuitCount) == held.end())) {
        return std::nullopt;
    }
    const auto fours = std::ranges::count(held, kSuitCount);
    if (IsBombOrRocket(type)) {
        // With one four and the rocket this is 4 + 2 = 6, so a hand of six cards consists of bombs
        // alone and may spend them.
        const std::size_t bombCards = fours * kSuitCount + (hasRocket ? 2 : 0);
        if (bombCards == hand.size() || IsOneCleanPlay(Without(hand, play))) {
            return true;
        }
        // Leading a bomb is held back as long as no opponent could go out with a single play.
        if (leading && std::ranges::none_of(OpponentsOf(chair, m_cbSeatCards), IsOnePlay)) {
            return false;
        }
    } else if (IsFourWithWings(type) || std::ranges::any_of(play, isBomb, ValueOf)) {
        return false;
    }
    return std::nullopt;
}

bool CGameLogic::VerifyOutCard(u16 chair, const CardList& play, const CardList& hand, bool leading) const {
    // Only the sizes are compared, so the play must come from this hand.
    if (leading && play.size() == hand.size()) {
        return true;
    }
    return VerifyOutCard(chair, play, GetCardType(play), hand, CountValues(hand), leading);
}

bool CGameLogic::VerifyOutCard(u16 chair, const CardList& play, CardType type, const CardList& hand,
                               const ValueCounts& held, bool leading) const {
    if (!IsLargestCard(chair, play, type)) {
        return false;
    }
    if (hand.empty()) {
        return true;
    }
    QD_CHECK(play.size() <= hand.size(), false);
    return SparesHand(chair, play, type, hand, held, leading);
}

bool CGameLogic::SparesHand(u16 chair, const CardList& play, CardType type, const CardList& hand,
                            const ValueCounts& held, bool leading) const {
    // A verdict on bombs settles the matter; the wings count only without one.
    const std::optional<bool> verdict = JudgeBombUse(chair, play, type, hand, held, leading);
    return verdict ? *verdict
                   : !WastesHighWings(
                         play, type, [&] { return Without(hand, play); }, leading);
}

bool CGameLogic::TestOutAllCard(u16 chair, const CardList& play, bool leading) {
    QD_CHECK(chair < kSeatCount, false);
    const CardList& hand = m_cbSeatCards[chair];
    if (!VerifyOutCard(chair, play, hand, leading)) {
        return false;
    }
    if (play.size() == hand.size()) {
        return true;
    }

    // The search goes as it would without the memo: a hand that it has tried before takes as many steps as
    // then and ends the same way, so only those steps are counted.
    // It knows the hands by their bits, which tell apart the hands of a seat whose cards are all different.
    using enum PlayOutMemo::Outcome;
    const bool remembers = CardBits::Tells(hand);
    if (remembers) {
        m_PlayOutMemo.Use(chair, OpponentsOf(chair, m_cbSeatCards), leading);
    }
    const auto learn = [&](const CardBits& bits, PlayOutMemo::Known known) {
        if (remembers) {
            m_PlayOutMemo.Learn(bits, known);
        }
    };
    m_HandStack.Clear();
    int step = 0; ///< The step about to be taken, counted from 0; the search gives up on kPlayOutSteps.
    const auto conclude = [&](bool playsOut) {
        // Every hand still on the stack lies on the path to this end, so each shares the outcome.
        // The steps are counted from the hand's own first step: up to the winning one, or up to
        // the limit.
        for (tagHandCardInfo* state; (state = m_HandStack.Top()); m_HandStack.Pop()) {
            const int steps = playsOut ? step - state->firstStep + 1 : kPlayOutSteps - state->firstStep;
            learn(state->bits, {playsOut ? PlaysOut : HoldsOut, steps});
        }
        return playsOut;
    };
    // Puts a hand on top as its first step comes, unless what is known of it decides the search first.
    const auto enter = [&](const CardBits& bits, auto hand) -> std::optional<bool> {
        const PlayOutMemo::Known known = remembers ? m_PlayOutMemo.Find(bits) : PlayOutMemo::Known();
        switch (known.outcome) {
        case PlaysOut:
            // The remembered way out must fit into the steps left. Then `step` moves to its last
            // step, so that the hands above learn the same count as from a full search.
            if (step + known.steps <= kPlayOutSteps) {
                step += known.steps - 1;
                return conclude(true);
            }
            return conclude(false);
        case Fails:
            // The hand is not pushed; the loop goes on with the next lead of the hand below, as
            // after a full failure.
            step += known.steps;
            return std::nullopt;
        case HoldsOut:
            // A hand that held out for 400 steps cannot be settled when met at step 99 or later,
            // since 99 + 400 reaches 499. Met at step 50 it has 449 steps left and is searched
            // again.
            if (step + known.steps >= kPlayOutSteps) {
                return conclude(false);
            }
            [[fallthrough]];
        case Unknown:
            m_HandStack.Push(hand(), m_ReplyTops[chair]);
            m_HandStack.Top()->bits = bits;
            m_HandStack.Top()->firstStep = step;
            return std::nullopt;
        }
        return std::nullopt;
    };

    const CardList rest = Without(hand, play);
    if (const std::optional<bool> verdict = enter(CardBits::Of(rest), [&] { return rest; })) {
        return *verdict;
    }
    while (step < kPlayOutSteps && m_HandStack.Top()) {
        tagHandCardInfo& state = *m_HandStack.Top();
        const CardList* lead = state.NextLead();
        for (; lead; lead = state.NextLead()) {
            // The last play wins the hand whether or not it could be beaten.
            if (lead->size() == state.cbHandCards.size()) {
                return conclude(true);
            }
            // A lead is of the type of its list, but for the rocket among the bombs.
            const auto type = static_cast<CardType>(state.nextType);
            // Nobody can answer a listed lead, so only what it does to the hand is left to judge.
            if (SparesHand(chair, *lead, type == TYPE_DDZ_BOMB && HasRocket(*lead) ? TYPE_DDZ_ROCKET : type,
                           state.cbHandCards, state.cbHandCounts, leading)) {
                break;
            }
        }
        if (!lead) {
            // Going down by a lead and giving up a hand take one step each. A hand without a
            // usable lead fails in 1 step; one whose single lead ends in such a hand fails in 3.
            learn(state.bits, {Fails, step - state.firstStep + 1});
            m_HandStack.Pop();
            ++step;
            continue;
        }
        ++step;
        // A lead is taken from the hand, so its bits are all there.
        const CardBits bits = state.bits.Without(CardBits::Of(*lead));
        if (const std::optional<bool> verdict =
                enter(bits, [&] { return Without(state.cbHandCards, *lead); })) {
            return *verdict;
        }
    }
    return conclude(false);
}

// `hands` comes by value, so each branch takes cards out of its own copy and the caller's next
// lead starts from the full hand. Playing the last cards succeeds before any reply is looked for.
bool CGameLogic::_TestOutAllCard(u16 chair, const CardList& play, PerChair<CardList> hands,
                                 bool leading) const {
    QD_CHECK(chair < kSeatCount, false);
    CardList& hand = hands[chair];
    if (play.size() == hand.size()) {
        return true;
    }
    if (!NobodyReplies(OpponentsOf(chair, hands), play)) {
        return false;
    }
    if (hand.empty()) {
        return true;
    }
    QD_CHECK(play.size() < hand.size(), false);
    const CardType type = GetCardType(play);
    // This has to come before the play is removed, as the bombs are counted in the full hand. A
    // verdict ends the branch either way.
    if (const std::optional<bool> verdict =
            JudgeBombUse(chair, play, type, hand, CountValues(hand), leading)) {
        return *verdict;
    }
    // RemoveCard runs first, so `hand` is already the rest when the wings are judged and when the
    // next leads are listed.
    if (!RemoveCard(play, hand) || WastesHighWings(
                                       play, type, [&] { return hand; }, leading)) {
        return false;
    }
    return std::ranges::any_of(AnalyseOutCardType(hand), [&](const tagOutCardTypeResult& leads) {
        return std::ranges::any_of(
            leads, [&](const CardList& lead) { return _TestOutAllCard(chair, lead, hands, leading); });
    });
}

} // namespace DDZ
