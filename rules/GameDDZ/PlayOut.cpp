#include "rules/GameDDZ/DDZGameLogic.h"

namespace DDZ {
namespace {

constexpr int kPlayOutSteps = 499;

bool NobodyReplies(const CardLists<2>& opponents, const CardList& play) {
    return std::ranges::all_of(opponents, [&](const CardList& hand) {
        return std::ranges::all_of(CGameLogic::AnalyseOutCardType(hand, play), &tagOutCardTypeResult::empty);
    });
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

    m_HandStack.Clear();
    m_HandStack.Push(Without(hand, play));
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
        if (lead) {
            m_HandStack.Push(Without(state.cbHandCards, *lead));
        } else {
            m_HandStack.Pop();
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
