#pragma once

#include "QDCore/QDSingleton.h"
#include "engine/base/Scheduler.h"
#include "protocol/Recording.h"

/// Splits a recorded hand into its items and feeds them to a playback: the room and the players at once, then
/// one item a second.
class ParserRecord : public QDSingleton<ParserRecord> {
public:
    /// `progress` runs from 0 to 1. The call may pause or stop the parser, or replace itself.
    using ItemCallback = std::function<void(const protocol::tagRecordItem& item, float progress)>;

    /// False, and no items, when the blob is cut short.
    bool LoadRecord(std::string_view blob);

    /// Checks the version and the room's item and rewinds to the latter.
    bool InitRecordGame(u16 localChair);

    /// As recorded: it may be no game at all.
    u32 GetCurrentGameID() const { return m_kind; }
    u16 GetLocalChairID() const { return m_localChair; }

    /// The parser outlives its playback, which therefore stops it and clears the callback when it leaves.
    void SetParserCall(ItemCallback callback) { m_callback = std::move(callback); }
    void StartParser();
    void StopParser() { m_timer.stop(); }

    void PauseParser() { m_paused = true; }
    void ResumeParser() { m_paused = false; }

    /// Whether every item has been delivered.
    bool IsFinished() const { return m_next >= m_items.size(); }

    /// The tick.
    void ParserData(float elapsed);

private:
    std::vector<protocol::tagRecordItem> m_items;
    std::size_t m_next = 0;
    ItemCallback m_callback;
    bool m_paused = false;
    float m_waited = 0;
    u16 m_localChair = protocol::kNoChair;
    u32 m_kind = 0;
    engine::Timer m_timer;
};
