/*
 * Runs the vote on timers and tells the table of each step. `m_state` holds who has agreed, and
 * `m_pending` the timers the vote has started. A carried vote does not stop itself: it calls
 * `m_onCarried`, whose owner calls `end`, while a refusal calls `end` directly.
 */
#include "servers/rooms/DissolveVote.h"

#include "QDCore/QDTools.h"

#include <cmath>

namespace servers {

using namespace protocol;

DissolveVote::DissolveVote(const Seating& seating, Timers& timers, TableCommands commands, Seconds answerGap,
                           std::function<void()> onCarried)
    : m_seating(seating),
      m_timers(timers),
      m_commands(commands),
      m_answerGap(answerGap),
      m_onCarried(std::move(onCarried)) {}

void DissolveVote::request(u16 chair) {
    if (!m_state.running) {
        // The fresh state clears earlier agreements. It and the deadline are set before the
        // broadcast, because `state().secondsLeft` reads both.
        m_state = {.running = true, .requester = chair};
        m_deadline = m_timers.now() + kDuration;
        m_seating.broadcast({kMainGame, m_commands.dismissRequest},
                            CMD_S_DismissRequest{chair, state().secondsLeft});
        m_pending.push_back(m_timers.after(kDuration, m_onCarried));
        Seconds delay = 0;
        for (u16 other = 0; other < m_seating.chairs(); ++other) {
            if (m_seating[other]->isComputer) {
                // The delay adds up: with a gap of 2, two computers answer after 2 and 4 seconds.
                delay += m_answerGap;
                m_pending.push_back(m_timers.after(delay, [this, other] { answer(other, true); }));
            }
        }
    }
    answer(chair, true);
}

void DissolveVote::answer(u16 chair, bool agree) {
    // A late or repeated answer changes nothing, so a chair that has agreed can no longer refuse.
    if (!m_state.running || m_state.agreed[chair]) {
        return;
    }
    if (!agree) {
        const std::u16string name = QDTools::UTF8ToUnicode(m_seating[chair]->player.profile.nickname);
        end({false, chair, u"玩家【" + name + u"】不同意解散房间，游戏继续。"});
        return;
    }
    m_state.agreed[chair] = true;
    m_seating.broadcast({kMainGame, m_commands.dismissAnswer}, CMD_S_DismissAnswer{chair});
    if (std::ranges::count(m_state.agreed, true) == m_seating.chairs()) {
        // This joins the timer for the full duration; whichever fires first carries the vote, and
        // `end` cancels the other.
        m_pending.push_back(m_timers.after(m_answerGap, m_onCarried));
    }
}

void DissolveVote::end(const CMD_S_DismissResult& result) {
    m_seating.broadcast({kMainGame, m_commands.dismissResult}, result);
    for (const TimerId timer : std::exchange(m_pending, {})) {
        m_timers.cancel(timer);
    }
    m_state = {};
}

void DissolveVote::repeatTo(u16 chair) const {
    if (!m_state.running) {
        return;
    }
    m_seating.send(chair, {kMainGame, m_commands.dismissRequest},
                   CMD_S_DismissRequest{m_state.requester, state().secondsLeft});
    for (u16 voter = 0; voter < m_seating.chairs(); ++voter) {
        if (m_state.agreed[voter]) {
            m_seating.send(chair, {kMainGame, m_commands.dismissAnswer}, CMD_S_DismissAnswer{voter});
        }
    }
}

CMD_S_StatusDismissGame DissolveVote::state() const {
    CMD_S_StatusDismissGame state = m_state;
    // Rounded to the nearest second: 179.6 left is reported as 180.
    state.secondsLeft = state.running ? static_cast<i32>(std::lround(m_deadline - m_timers.now())) : 0;
    return state;
}

} // namespace servers
