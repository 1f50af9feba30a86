#pragma once

#include "QDCore/QDSingleton.h"
#include "core/message/NotificationDelegate.h"

#include <map>
#include <unordered_map>

/// Knows who observes what; main thread only. Observers register through Observation.h, and producers post to
/// QDMessageMGT.
///
/// An observer that registers during a dispatch does not get that message, nor does one that unregisters
/// before its turn.
class QDNotificationCenter : public QDSingleton<QDNotificationCenter> {
public:
    /// A key has one observer: false, and nothing changes, when it is taken.
    bool registerLocalObserver(int key, NotificationDelegate* observer);
    bool unregisterLocalObserver(int key);
    bool isfindObserver(int key) const { return m_local.contains(key); }
    bool isLocalObserver(int key, const NotificationDelegate* observer) const;

    /// Main 0 stands for every command, and sub 0 for every sub command of its main. Always true.
    bool registerNetworkObserver(TCP_Command command, NotificationDelegate* observer);

    /// Removes every entry of `observer`. Always false.
    bool unregisterNetworkObserver(NotificationDelegate* observer);

    /// Removes one entry.
    void unregisterNetworkObserver(TCP_Command command, NotificationDelegate* observer);

    std::size_t observerCount() const { return m_local.size() + m_network.size(); }

    /// Key 0 reaches every local observer. An observer's exception is logged.
    void sendLocalNotification(int key, int command, const void* data = nullptr, u16 size = 0);

    /// Calls the observers of everything, then those of the main command, then those of this very command,
    /// each in the order of their registration. An exception is logged, unless it comes from the first kind.
    void sendNetworkNotification(TCP_Command command, const void* data, u16 size);

private:
    struct NetworkEntry {
        TCP_Command command;
        u64 serial; ///< Counts registrations.

        auto operator<=>(const NetworkEntry&) const = default;
    };

    void broadcast(int command, const void* data, u16 size);

    std::unordered_map<int, NotificationDelegate*> m_local;
    std::map<NetworkEntry, NotificationDelegate*> m_network;
    u64 m_lastSerial = 0;
};
