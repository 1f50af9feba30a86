#pragma once

#include "protocol/Table.h"
#include "servers/rooms/Seating.h"
#include "servers/table/Timers.h"

namespace servers {

/// The vote on ending a room early. One refusal defeats it. Silence counts as consent once the time is up, so
/// that a player who has gone cannot hold the others.
class DissolveVote {
public:
    static constexpr Seconds kDuration = 180;

    /// `onCarried` is called while the vote still runs; it is to `end` it. Computer players agree one by one,
    /// `answerGap` apart, and a vote that everybody has agreed to is carried `answerGap` after the last
    /// answer: each answer is seen before the room ends.
    DissolveVote(const Seating& seating, Timers& timers, protocol::TableCommands commands, Seconds answerGap,
                 std::function<void()> onCarried);

    /// While a vote runs, a further request is that chair's agreement.
    void request(u16 chair);
    void answer(u16 chair, bool agree);

    /// Announces the result and stops the vote, if one runs.
    void end(const protocol::CMD_S_DismissResult& result);

    /// Tells a chair that has just been shown the table of a running vote.
    void repeatTo(u16 chair) const;

    protocol::CMD_S_StatusDismissGame state() const;

private:
    const Seating& m_seating;
    Timers& m_timers;
    protocol::TableCommands m_commands;
    Seconds m_answerGap;
    std::function<void()> m_onCarried;

    protocol::CMD_S_StatusDismissGame m_state;
    Seconds m_deadline = 0;
    std::vector<TimerId> m_pending;
};

} // namespace servers
