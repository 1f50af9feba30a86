#pragma once

#include "rules/GameDDZ/DDZGameLogic.h"
#include "servers/Referee.h"

#include <future>
#include <memory>

namespace servers::landlord {

/// A hand of landlord poker, but for the cards that the seats hold.
struct Hand {
    enum class Phase { Over, Calling, Playing };

    Phase phase = Phase::Over;
    u16 currentChair = protocol::kNoChair; ///< None too while a deal that all passed waits for the next.
    DDZ::CardList backCards;

    DDZ::PerChair<bool> decided{};
    DDZ::PerChair<u8> calls{}; ///< Calling the landlord counts as calling 1.

    u16 landlord = protocol::kNoChair;
    u8 baseScore = 1;
    u16 multiple = 1;
    DDZ::PerChair<u8> bombs{};
    DDZ::CardList tableCards; ///< The play to beat, sorted; empty when the current chair leads.
    u16 tableChair = protocol::kNoChair;
};

/// Landlord poker in both calling modes. The deck is dealt in blocks: 17 cards to each chair in turn, then
/// the back cards. Chair 0 calls first in a room's first hand, later whoever went out.
class LandlordReferee : public Referee {
public:
    explicit LandlordReferee(TableHost& host) : m_host(host), m_logic(std::make_shared<DDZ::CGameLogic>()) {}

    protocol::TableCommands commands() const override { return DDZ::kTableCommands; }
    void deal() override;
    Verdict onMessage(u16 chair, u16 sub, ByteView data) override;
    Snapshot snapshot(u16 chair) const override;
    GameMessage roomEnd(bool showNow) const override;

    /// The hand in progress, or the last one as it ended.
    const Hand& hand() const { return m_hand; }
    const DDZ::PerChair<DDZ::CardList>& cards() const { return m_logic->GetUserCards(); }

private:
    bool callsScores() const;
    u8 highestCall() const;
    DDZ::PerChair<DDZ::CardList> cardsSeenBy(u16 chair) const;

    Verdict onCall(u16 chair, u8 score);
    void announceCall(u16 chair);
    void beginPlay(u16 landlord);

    Verdict onPlay(u16 chair, DDZ::CardList play);
    Verdict onPass(u16 chair);
    void closeTrickIfUnanswered();
    void countBomb(u16 chair);
    void finish(u16 winner);

    /// A computer's move is thought out on a worker while its pace runs, and made when the pace is over, or
    /// once the worker is done if that is later.
    void awaitMove();
    void moveForComputer();
    void waitForDecision() const;

    void broadcast(const auto& message) { m_host.broadcast(message.kSub, message); }

    TableHost& m_host;
    /// Its seat record is where the seats' cards are kept. While a decision is out, the worker alone
    /// changes it, and the room only reads the cards.
    std::shared_ptr<DDZ::CGameLogic> m_logic;
    struct Decision {
        bool calls = false; ///< While calling.
        DDZ::CardList play; ///< While playing; empty for a pass.
    };
    std::future<Decision> m_decision;
    u32 m_decisionNumber = 0; ///< Of the last decision handed to the workers.
    bool m_isPaceOver = false;
    /// The workers' word that a decision is ready may come after the room has gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
    Hand m_hand;
    u16 m_firstChooser = 0;
    DDZ::CMD_S_GameBigEnd m_statistics;
};

} // namespace servers::landlord
