#include "Classes/GameDDZ/Rules/DDZGameLogic.h"

namespace DDZ {
namespace {

constexpr int kPlayOutSteps = 499;

bool NobodyReplies(const CardLists<2>& opponents, const CardList& play) {
    return std::ranges::none_of(opponents,
                                [&](const CardList& hand) { return CGameLogic::HasReply(hand, play); });
}

/// Whether a reply spends a two or a joker as a wing while a lower card stays in `rest`.
bool WastesHighWings(const CardList& play, const CardList& rest, bool leading) {
    const CardType type = CGameLogic::GetCardType(play);
    return !leading && (IsTripleWithWings(type) || IsFourWithWings(type)) && HasHighWings(play) &&
           std::ranges::any_of(rest, [](Card card) { return ValueOf(card) <= kAceValue; });
}

} // namespace

const CardList* tagHandCardInfo::NextLead() {
    for (; nextType < TypeLists.size(); ++nextType, nextIndex = 0) {
        if (nextIndex < TypeLists[nextType].size()) {
            return &TypeLists[nextType][nextIndex++];
        }
    }
    return nullptr;
}

void tagStackHandCardInfo::Push(const CardList& hand) {
    if (m_FreeItems.GetCount() == 0) {
        m_FreeItems.Add(m_records.emplace_back(std::make_unique<tagHandCardInfo>()).get());
    }
    m_Items.Add(m_FreeItems.ElementAt(0));
    m_FreeItems.RemoveAt(0);
    *Top() = {.cbHandCards = hand, .TypeLists = CGameLogic::AnalyseOutCardType(hand)};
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
    if (!(context == m_context)) {
        m_context = context;
        m_failures.clear();
    }
}

std::optional<int> PlayOutMemo::StepsToFail(const CardList& hand) const {
    const auto found = m_failures.find(hand);
    return found == m_failures.end() ? std::nullopt : std::optional(found->second);
}

void PlayOutMemo::Failed(const CardList& hand, int steps) {
    m_failures.emplace(hand, steps);
}

std::size_t PlayOutMemo::Hash::operator()(const CardList& cards) const {
    std::size_t hash = cards.size();
    for (const Card card : cards) {
        hash = hash * 131 + card;
    }
    return hash;
}

bool CGameLogic::IsLargestCard(u16 chair, const CardList& play) const {
    return NobodyReplies(OpponentsOf(chair, m_cbSeatCards), play);
}

std::optional<bool> CGameLogic::JudgeBombUse(u16 chair, const CardList& play, const CardList& hand,
                                             bool leading) const {
    const CardList bombs = GetAllBomCard(hand);
    const CardType type = GetCardType(play);
    if (bombs.empty() || type == TYPE_DDZ_STRAIGHT) {
        return std::nullopt;
    }
    if (IsBombOrRocket(type)) {
        if (bombs.size() == hand.size() || IsOneCleanPlay(Without(hand, play))) {
            return true;
        }
        if (leading && std::ranges::none_of(OpponentsOf(chair, m_cbSeatCards), IsOnePlay)) {
            return false;
        }
    } else if (IsFourWithWings(type) ||
               std::ranges::any_of(play, [&](Card card) { return HoldsValue(bombs, ValueOf(card)); })) {
        return false;
    }
    return std::nullopt;
}

bool CGameLogic::VerifyOutCard(u16 chair, const CardList& play, const CardList& hand, bool leading) const {
    if (leading && play.size() == hand.size()) {
        return true;
    }
    if (!IsLargestCard(chair, play)) {
        return false;
    }
    if (hand.empty()) {
        return true;
    }
    QD_CHECK(play.size() <= hand.size(), false);
    return JudgeBombUse(chair, play, hand, leading)
        .value_or(!WastesHighWings(play, Without(hand, play), leading));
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

    // A hand that has been tried in vain fails again, in as many steps, so it is counted and not searched.
    m_PlayOutMemo.Use(chair, OpponentsOf(chair, m_cbSeatCards), leading);
    const CardList rest = Without(hand, play);
    if (m_PlayOutMemo.StepsToFail(rest)) {
        return false;
    }
    m_HandStack.Clear();
    m_HandStack.Push(rest);
    for (int step = 0; step < kPlayOutSteps && m_HandStack.Top(); ++step) {
        tagHandCardInfo& state = *m_HandStack.Top();
        const CardList* lead = state.NextLead();
        for (; lead; lead = state.NextLead()) {
            // The last play wins the hand whether or not it could be beaten.
            if (lead->size() == state.cbHandCards.size()) {
                return true;
            }
            if (VerifyOutCard(chair, *lead, state.cbHandCards, leading)) {
                break;
            }
        }
        if (!lead) {
            m_PlayOutMemo.Failed(state.cbHandCards, step + 1 - state.firstStep);
            m_HandStack.Pop();
            continue;
        }
        const CardList next = Without(state.cbHandCards, *lead);
        if (const std::optional<int> steps = m_PlayOutMemo.StepsToFail(next)) {
            step += *steps;
        } else {
            m_HandStack.Push(next);
            m_HandStack.Top()->firstStep = step + 1;
        }
    }
    return false;
}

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
    if (const std::optional<bool> verdict = JudgeBombUse(chair, play, hand, leading)) {
        return *verdict;
    }
    if (!RemoveCard(play, hand) || WastesHighWings(play, hand, leading)) {
        return false;
    }
    return std::ranges::any_of(AnalyseOutCardType(hand), [&](const tagOutCardTypeResult& leads) {
        return std::ranges::any_of(
            leads, [&](const CardList& lead) { return _TestOutAllCard(chair, lead, hands, leading); });
    });
}

} // namespace DDZ
