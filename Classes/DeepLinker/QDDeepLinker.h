#pragma once

#include "core/message/Observation.h"

#include <mutex>
#include <optional>
#include <string>

/// Keeps the room of an invitation link until the player is in the lobby, and then joins it. The link may
/// arrive on any thread; `ExecuteEnterRoom` belongs to the main thread.
class QDDeepLinker final : public NotificationDelegate {
public:
    static QDDeepLinker* GetInstance();

    /// A text that does not begin with a number names no room.
    void OnSystemParameter(std::string room);

    /// Whether a link waits to be followed.
    void SetDeepLinker(bool waiting);
    bool IsDeepLinker() const;

    /// Asks for the waiting link's room in the next frame. False when there is nothing to ask for.
    bool ExecuteEnterRoom();

    void onNotificationReceivedFromNetwork(TCP_Command, const void* data, u16 size) override;

private:
    QDDeepLinker() = default;

    bool TakeLink();

    mutable std::mutex m_mutex; ///< Guards the flag and the room.
    bool m_waiting = false;
    std::string m_room;

    /// Starts with the first request, because only the main thread may register an observer.
    std::optional<NetworkObservation> m_replies;
};
