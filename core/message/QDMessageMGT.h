#pragma once

#include "QDCore/QDSingleton.h"
#include "core/message/LocalMessages.h"
#include "core/message/QDDataQueue.h"
#include "core/message/STMessage.h"
#include "engine/base/Scheduler.h"
#include "protocol/Command.h"
#include "protocol/Wire.h"

#include <concepts>

/// The queue between all modules. Any thread may post; once a frame the main thread hands the messages to
/// QDNotificationCenter in the order of their posting. Nothing is delivered inside a post.
class QDMessageMGT : public QDSingleton<QDMessageMGT> {
public:
    using BurthenListener = std::function<void(const tagBurthenInfo&)>;

    /// A message that does not fit in this, with its key and command, is refused with an assertion line.
    static constexpr std::size_t kBufferSize = 16384;

    QDMessageMGT() { registerScheduler(); }

    void postLocalMessage(int key, int command, ByteView data = {});
    void postLocalMessage(int key, int command, const void* data, std::size_t size) {
        postLocalMessage(key, command, viewBytes(data, size));
    }

    /// Posts a number or a protocol struct, for the observer to `protocol::decode`.
    template <typename Message>
        requires(!std::convertible_to<Message, ByteView>)
    void postLocalMessage(int key, int command, const Message& message) {
        postLocalMessage(key, command, protocol::encode(message));
    }

    void postNetWorkMessage(TCP_Command command, ByteView data = {});
    void postNetWorkMessage(TCP_Command command, const void* data, std::size_t size) {
        postNetWorkMessage(command, viewBytes(data, size));
    }

    /// Shows or hides the modal loading indicator.
    void setNetWorkLoading(bool on);

    void popupMessageBox(MBStyle style, std::string_view text, ccMBCallBack callback = {});
    void popupMessageBox(std::string_view text) { popupMessageBox(MB_OK, text); }

    /// The drain. What observers post meanwhile is delivered by the same drain.
    void runSchedule(Seconds elapsed = 0);

    void registerScheduler();
    void unregisterScheduler() { m_timer.stop(); }

    /// With false, a frame delivers one message at most.
    void setHandleOnSingleFrme(bool all) { m_drainsAll = all; }

    /// `listener` hears the queue's load after every drain.
    void setBurthenListener(BurthenListener listener) { m_burthenListener = std::move(listener); }

private:
    enum Kind : u16 { kLocal, kNetwork };

    void post(Kind kind, ByteView address, ByteView data);
    bool deliverNext();
    tagBurthenInfo burthen();

    std::mutex m_mutex; ///< Guards the queue; never held while an observer runs.
    QDDataQueue m_queue;
    std::array<u8, kBufferSize> m_drainBuffer{};
    bool m_drainsAll = true;
    BurthenListener m_burthenListener;
    engine::Timer m_timer;
};
