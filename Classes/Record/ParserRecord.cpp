/*
 * Plays a recorded game by handing its items to a callback one at a time. `LoadRecord` decodes the
 * items, `InitRecordGame` checks the version and reads the room, and `StartParser` then starts the
 * timer that drives `ParserData`. `m_next` is the index of the item to hand out next.
 */
#include "Classes/Record/ParserRecord.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDLog.h"
#include "engine/Engine.h"

namespace {

constexpr std::size_t kVersionItem = 0;
constexpr std::size_t kRoomItem = 1;
constexpr std::size_t kLastUnpacedItem = 2;

constexpr Seconds kTick = 0.1;
constexpr float kPace = 1;

template <typename Content>
std::optional<Content> ContentOf(const protocol::tagRecordItem& item, u32 type) {
    return item.type == type ? protocol::decode<Content>(item.data) : std::nullopt;
}

} // namespace

bool ParserRecord::LoadRecord(std::string_view blob) {
    QDLog::debug("strRecord.length() = {}", blob.size());
    auto recording = protocol::decode<protocol::Recording>(viewBytes(blob.data(), blob.size()));
    // Emptied even if decoding has failed, so an earlier recording cannot be played by mistake.
    m_items.clear();
    m_next = 0;
    if (recording) {
        m_items = std::move(recording->items);
    }
    return recording.has_value();
}

bool ParserRecord::InitRecordGame(u16 localChair) {
    QD_CHECK(m_items.size() > kRoomItem, false);
    const auto version = ContentOf<u32>(m_items[kVersionItem], protocol::enRecord_version);
    // An empty optional is unequal to any version, so an unreadable version ends here as well as a
    // different one.
    if (version != protocol::kRecordingVersion) {
        QDLog::error("{}", version ? "record version not same" : "record version error");
        return false;
    }
    const auto room = ContentOf<protocol::tagInitGame>(m_items[kRoomItem], protocol::enRecord_init_game);
    if (!room) {
        QDLog::error("record tagInitGame error");
        return false;
    }
    m_kind = room->kind;
    m_localChair = localChair;
    // Playback starts with the room item; the version item is not handed out.
    m_next = kRoomItem;
    m_paused = false;
    m_waited = 0;
    return true;
}

void ParserRecord::StartParser() {
    m_timer = engine::scheduler().every(kTick, [this] { ParserData(static_cast<float>(kTick)); });
}

void ParserRecord::ParserData(float elapsed) {
    if (IsFinished()) {
        QDLog::debug("play record finish");
        return;
    }
    // Items 1 and 2 go out on successive ticks. From item 3 on, ticks of 0.1 add up to the pace of
    // 1, about ten for each item; a pause adds nothing.
    if (m_paused || (m_next > kLastUnpacedItem && (m_waited += elapsed) < kPace)) {
        return;
    }
    m_waited = 0;
    // Taken before `m_next` moves on: item 1 of 4 reports 0.25 and the last one 0.75.
    const float progress = static_cast<float>(m_next) / static_cast<float>(m_items.size());
    const protocol::tagRecordItem& item = m_items[m_next++];
    // The copy keeps the callback alive even if it replaces `m_callback` while running. The item
    // still lies in `m_items`, so it must not be used after another load.
    if (const ItemCallback callback = m_callback) {
        callback(item, progress);
    }
}
