/*
 * Queues messages as flat bytes and replays them to observers from a frame timer. A post puts the
 * address, a key with a command or a TCP_Command, in front of the data and stores both as one
 * item. runSchedule takes items out one at a time into m_drainBuffer, where deliverNext splits the
 * address off again and hands the rest to QDNotificationCenter.
 */
#include "core/message/QDMessageMGT.h"

#include "QDCore/QDAssert.h"
#include "core/message/QDNotificationCenter.h"
#include "engine/Engine.h"

#include <cstring>

namespace {

struct LocalAddress {
    i32 key;
    i32 command;
};

/// A queued item: whom it is for, and the data behind that. `bytes` holds at least the address.
template <typename Address>
struct Item {
    // A loading message has 8 bytes of address and 4 of data, so its 12 bytes give a size of 4.
    explicit Item(ByteView bytes) : size(static_cast<u16>(bytes.size() - sizeof address)) {
        std::memcpy(&address, bytes.data(), sizeof address);
        data = size > 0 ? bytes.subspan(sizeof address).data() : nullptr;
    }

    Address address;
    const void* data;
    u16 size;
};

} // namespace

void QDMessageMGT::postLocalMessage(int key, int command, ByteView data) {
    const LocalAddress address{key, command};
    post(kLocal, viewBytes(&address, sizeof address), data);
}

void QDMessageMGT::postNetWorkMessage(TCP_Command command, ByteView data) {
    post(kNetwork, viewBytes(&command, sizeof command), data);
}

void QDMessageMGT::post(Kind kind, ByteView address, ByteView data) {
    // A larger item would not fit m_drainBuffer and would be dropped on delivery.
    QD_CHECK(address.size() + data.size() <= kBufferSize);
    const std::lock_guard lock(m_mutex);
    const bool inserted = m_queue.InsertData(kind, std::array{address, data});
    QD_ASSERT(inserted);
}

void QDMessageMGT::setNetWorkLoading(bool on) {
    postLocalMessage(LOCAL_KEY_NOTIFICATION_NODE, LOCAL_CMD_LOADING, std::array<u8, 4>{on});
}

void QDMessageMGT::popupMessageBox(MBStyle style, std::string_view text, ccMBCallBack callback) {
    const STMessage message = STMessage::make(style, text, callback);
    postLocalMessage(LOCAL_KEY_NOTIFICATION_NODE, LOCAL_CMD_MESSAGE_BOX, &message, sizeof message);
}

void QDMessageMGT::registerScheduler() {
    if (!m_timer.isRunning()) {
        m_timer = engine::scheduler().everyFrame([this](Seconds elapsed) { runSchedule(elapsed); });
    }
}

void QDMessageMGT::runSchedule(Seconds) {
    // An observer that answers each message with a new post keeps this loop running within one
    // frame.
    while (deliverNext() && m_drainsAll) {
    }
    if (m_burthenListener) {
        m_burthenListener(burthen());
    }
}

bool QDMessageMGT::deliverNext() {
    tagDataHead head;
    // The lock ends with this if statement, so the observers called below can post without a
    // deadlock.
    if (const std::lock_guard lock(m_mutex); !m_queue.DistillData(head, m_drainBuffer)) {
        return false;
    }
    // This views m_drainBuffer, which the next delivery overwrites, so an observer must copy what
    // it wants to keep.
    const ByteView bytes(m_drainBuffer.data(), head.size);
    const std::size_t addressSize = head.kind == kLocal ? sizeof(LocalAddress) : sizeof(TCP_Command);
    if (bytes.size() < addressSize) {
        return true; // Too large for the drain buffer, and dropped by the queue.
    }
    QDNotificationCenter& center = *QDNotificationCenter::GetInstance();
    if (head.kind == kLocal) {
        const Item<LocalAddress> item(bytes);
        center.sendLocalNotification(item.address.key, item.address.command, item.data, item.size);
    } else {
        const Item<TCP_Command> item(bytes);
        center.sendNetworkNotification(item.address, item.data, item.size);
    }
    return true;
}

tagBurthenInfo QDMessageMGT::burthen() {
    const std::lock_guard lock(m_mutex);
    return m_queue.GetBurthenInfo();
}
