/*
 * Judges whether a seat can play its hand out without once losing the lead. TestOutAllCard passes
 * the opening play through VerifyOutCard, then searches depth first on an explicit stack. A frame
 * holds the cards left and the leads nobody can answer; NextLead hands these out, and one that
 * SparesHand accepts pushes the smaller hand. Dead ends go into PlayOutMemo, so a later search in
 * the same context skips them. The tests read m_SeatCounts and m_ReplyTops, which must match
 * m_cbSeatCards. _TestOutAllCard answers a similar question by plain recursion over hands passed
 * in.
 */
#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {
namespace {

// A step is one round of the search loop, which goes down to a smaller hand, skips a remembered
// one or gives one up. When the steps run out the answer is false, so false can also mean that no
// way was found in time.
constexpr int kPlayOutSteps = 499;

bool NobodyReplies(const CardLists<2>& opponents, const CardList& play) {
    return std::ranges::none_of(opponents,
                                [&](const CardList& hand) { return CGameLogic::HasReply(hand, play); });
}

/// Whether a reply spends a two or a joker as a wing while a lower card stays in what `rest()` leaves.
bool WastesHighWings(const CardList& play, CardType type, auto rest, bool leading) {
    // `rest` is a callable so that the remaining cards are worked out only once the cheaper tests
    // have passed. Replying with three fives and a two while a seven stays behind is a waste;
    // leading the same cards is not.
    return !leading && (IsTripleWithWings(type) || IsFourWithWings(type)) && HasHighWings(play) &&
           std::ranges::any_of(rest(), [](Card card) { return ValueOf(card) <= kAceValue; });
}

} // namespace

// The position survives between calls, so a frame resumes after the lead that failed below it.
// nextType still names the list of the lead just returned, and TestOutAllCard reads the lead's
// type from it.
const CardList* tagHandCardInfo::NextLead() {
    for (; nextType < TypeLists.size(); ++nextType, nextIndex = 0) {
        if (nextIndex < TypeLists[nextType].size()) {
            return &TypeLists[nextType][nextIndex++];
        }
    }
    return nullptr;
}

// Reuses a free record, or makes one that m_records owns. Records are held by pointer, so growing
// m_records leaves references to lower frames valid. The caller must set `bits` afterwards, and
// firstStep too for a frame above the bottom one.
void tagStackHandCardInfo::Push(const CardList& hand, const ReplyTops& answers) {
    if (m_FreeItems.GetCount() == 0) {
        m_FreeItems.Add(m_records.emplace_back(std::make_unique<tagHandCardInfo>()).get());
    }
    m_Items.Add(m_FreeItems.ElementAt(0));
    m_FreeItems.RemoveAt(0);
    tagHandCardInfo& top = *Top();
    top.cbHandCards = hand;
    top.cbHandCounts = CountValues(hand);
    top.holdsBomb = (top.cbHandCounts[kSmallJokerValue] != 0 && top.cbHandCounts[kBigJokerValue] != 0) ||
                    std::ranges::find(top.cbHandCounts, kSuitCount) != top.cbHandCounts.end();
    top.TypeLists = CGameLogic::StandingLeads(hand, answers);
    top.nextType = 0;
    top.nextIndex = 0;
    top.firstStep = 0;
}

void tagStackHandCardInfo::Pop() {
    m_FreeItems.Add(Top());
    m_Items.RemoveAt(m_Items.GetCount() - 1);
}

void tagStackHandCardInfo::Clear() {
    m_FreeItems.Append(m_Items);
    m_Items.RemoveAll();
}

tagHandCardInfo* tagStackHandCardInfo::Top() {
    return m_Items.GetCount() == 0 ? nullptr : m_Items.ElementAt(m_Items.GetCount() - 1);
}

void PlayOutMemo::Use(u16 chair, const CardLists<2>& opponents, bool leading) {
    Context context{.chair = chair, .leading = leading, .opponentCount = opponents.size()};
    std::ranges::copy(opponents, context.opponents.begin());
    // A failure holds only for the same chair, opposing cards and leading flag, since these decide
    // which leads stand and which are spared. Any change therefore drops the whole table.
    if (!(context == m_context)) {
        m_context = context;
        m_slots.clear();
        m_used = 0;
    }
}

std::size_t PlayOutMemo::PlaceOf(const CardBits& hand) const {
    // Every bit of the words moves every bit of the place.
    u64 mixed = hand.words[0] ^ std::rotl(hand.words[1], 32);
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    mixed ^= mixed >> 31;
    // The mask works because the table size is a power of two: with 256 slots it is 255, and a
    // probe past slot 255 wraps to 0. At least half the slots are free, so the probing ends.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t place = mixed & mask;
    while (m_slots[place].steps != 0 && !(m_slots[place].hand == hand)) {
        place = (place + 1) & mask;
    }
    return place;
}

std::optional<int> PlayOutMemo::StepsToFail(const CardBits& hand) const {
    // The empty table is tested first because PlaceOf needs slots to probe. A count of 0 marks a
    // free slot, so a recorded failure must have taken at least one step.
    const int steps = m_slots.empty() ? 0 : m_slots[PlaceOf(hand)].steps;
    return steps == 0 ? std::nullopt : std::optional(steps);
}

void PlayOutMemo::Failed(const CardBits& hand, int steps) {
    constexpr std::size_t kFirstSlots = 256;
    // Keeps the table at most half full: 256 slots take 128 hands, and the next call doubles them.
    // Hands must then be placed anew, as their places depend on the mask.
    if (2 * (m_used + 1) > m_slots.size()) {
        std::vector<Slot> slots = std::move(m_slots);
        m_slots.assign(std::max(kFirstSlots, 2 * slots.size()), Slot());
        for (const Slot& slot : slots) {
            if (slot.steps != 0) {
                m_slots[PlaceOf(slot.hand)] = slot;
            }
        }
    }
    Slot& slot = m_slots[PlaceOf(hand)];
    m_used += slot.steps == 0 ? 1 : 0;
    slot = {hand, steps};
}

bool CGameLogic::IsLargestCard(u16 chair, const CardList& play) const {
    return IsLargestCard(chair, play, GetCardType(play));
}

bool CGameLogic::IsLargestCard(u16 chair, const CardList& play, CardType type) const {
    // The usual path uses the tops that CountSeats gathered from the opponents. An unknown chair
    // or an invalid type has no such entry and is checked against the opposing seats one by one.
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

// True or false settles whether the play is a fit use of the hand's bombs; no value leaves the
// choice to the other tests. A hand without bombs gets no verdict, nor does a straight, even one
// that breaks a four.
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
        // A hand of one four and the rocket gives 4 + 2 = 6; if it has six cards, it is all bombs
        // and there is nothing to save them for.
        const std::size_t bombCards = fours * kSuitCount + (hasRocket ? 2 : 0);
        if (bombCards == hand.size() || IsOneCleanPlay(Without(hand, play))) {
            return true;
        }
        // While no opponent is down to one play, a bomb is not led early. As a reply it gets no
        // verdict here and passes.
        if (leading && std::ranges::none_of(OpponentsOf(chair, m_cbSeatCards), IsOnePlay)) {
            return false;
        }
    } else if (IsFourWithWings(type) || std::ranges::any_of(play, isBomb, ValueOf)) {
        return false;
    }
    return std::nullopt;
}

bool CGameLogic::VerifyOutCard(u16 chair, const CardList& play, const CardList& hand, bool leading) const {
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
    // With no hand to judge, being unbeatable is enough.
    if (hand.empty()) {
        return true;
    }
    QD_CHECK(play.size() <= hand.size(), false);
    return SparesHand(chair, play, type, hand, held, leading);
}

bool CGameLogic::SparesHand(u16 chair, const CardList& play, CardType type, const CardList& hand,
                            const ValueCounts& held, bool leading) const {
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

    // A hand that has been tried in vain fails again in as many steps, so they are counted and it is not
    // searched again. The memo knows hands by their bits, which tell apart those of a seat whose cards are
    // all different.
    const bool remembers = CardBits::Tells(hand);
    if (remembers) {
        m_PlayOutMemo.Use(chair, OpponentsOf(chair, m_cbSeatCards), leading);
    }
    const auto stepsToFail = [&](const CardBits& bits) {
        return remembers ? m_PlayOutMemo.StepsToFail(bits) : std::nullopt;
    };
    const CardList rest = Without(hand, play);
    // The opening play may lead straight to a hand that an earlier search has exhausted.
    if (stepsToFail(CardBits::Of(rest))) {
        return false;
    }
    // An earlier search that succeeded or ran out of steps leaves its frames on the stack.
    m_HandStack.Clear();
    m_HandStack.Push(rest, m_ReplyTops[chair]);
    m_HandStack.Top()->bits = CardBits::Of(rest);
    for (int step = 0; step < kPlayOutSteps && m_HandStack.Top(); ++step) {
        tagHandCardInfo& state = *m_HandStack.Top();
        const CardList* lead = state.NextLead();
        for (; lead; lead = state.NextLead()) {
            // The last play wins the hand whether or not it could be beaten.
            if (lead->size() == state.cbHandCards.size()) {
                return true;
            }
            // A lead is of the type of its list, but for the rocket among the bombs. Nobody can answer a
            // listed lead, so only what it does to the hand is left to judge, which needs no judging for a
            // lead out of a hand without bombs.
            const auto type = static_cast<CardType>(state.nextType);
            // In this case JudgeBombUse would give no verdict and WastesHighWings would be false,
            // so skipping SparesHand changes nothing.
            if ((leading && !state.holdsBomb) ||
                SparesHand(chair, *lead, type == TYPE_DDZ_BOMB && HasRocket(*lead) ? TYPE_DDZ_ROCKET : type,
                           state.cbHandCards, state.cbHandCounts, leading)) {
                break;
            }
        }
        if (!lead) {
            if (remembers) {
                // Recorded only when the leads are used up, never when the steps run out. The
                // count covers the whole search below this hand: entered at step 5 and given up at
                // step 9, it took 9 + 1 - 5 = 5.
                m_PlayOutMemo.Failed(state.bits, step + 1 - state.firstStep);
            }
            m_HandStack.Pop();
            continue;
        }
        // A lead is taken from the hand, so its bits are all there.
        const CardBits bits = state.bits.Without(CardBits::Of(*lead));
        if (const std::optional<int> steps = stepsToFail(bits)) {
            // Charges what the search below would have cost, so the memo does not change where the
            // limit falls. With 5 steps remembered at step 4, the loop goes on at step 10, as if
            // the hand had been searched again.
            step += *steps;
        } else {
            m_HandStack.Push(remembers ? bits.Among(state.cbHandCards) : Without(state.cbHandCards, *lead),
                             m_ReplyTops[chair]);
            m_HandStack.Top()->bits = bits;
            m_HandStack.Top()->firstStep = step + 1;
        }
    }
    return false;
}

// Has neither step limit nor memo. `hands` is a copy, so removing cards here does not disturb the
// caller's other leads; the opponents' hands stay as they are, because they never get to reply.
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
    // A verdict ends the test at once: true counts as success without playing on.
    if (const std::optional<bool> verdict =
            JudgeBombUse(chair, play, type, hand, CountValues(hand), leading)) {
        return *verdict;
    }
    // RemoveCard must come first, because the wing test then reads `hand` as what is left.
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
