/*
 * Hands messages to registered observers by direct call, so their handlers have run by the time a
 * send returns. Local observers sit in a hash map under an int key; network observers sit in an
 * ordered map under a command and a serial, and that order is the calling order. Handlers may
 * register and unregister during a dispatch: broadcast walks a copy and checks it against the live
 * map, while the network loop looks up its place again after a call. The maps hold plain pointers
 * and own nothing, so an observer has to unregister before it is destroyed.
 */
#include "core/message/QDNotificationCenter.h"

#include "QDCore/QDAssert.h"
#include "QDCore/QDLog.h"
#include "core/message/LocalMessages.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr u16 kEveryCommand = 0;

// An observed {5, 0} covers {5, 9}, while {5, 3} does not. With main 0 the sub is not looked at.
bool covers(TCP_Command observed, TCP_Command command) {
    const auto [main, sub] = observed;
    return main == kEveryCommand ||
           (main == command.wMainCmdID && (sub == kEveryCommand || sub == command.wSubCmdID));
}

void deliverLocal(NotificationDelegate& observer, int command, const void* data, u16 size) {
    try {
        observer.onNotificationReceivedFromLocal(command, data, size);
    } catch (...) {
        QDLog::error("LocalNotification Message Exception command = {}", command);
        QD_FAIL();
    }
}

void deliverNetwork(NotificationDelegate& observer, TCP_Command command, const void* data, u16 size) {
    try {
        observer.onNotificationReceivedFromNetwork(command, data, size);
    } catch (...) {
        QDLog::error("Network Message Exception wMainCmdID = {}, wSubCmdID = {}", command.wMainCmdID,
                     command.wSubCmdID);
        QD_FAIL();
    }
}

} // namespace

bool QDNotificationCenter::registerLocalObserver(int key, NotificationDelegate* observer) {
    return m_local.try_emplace(key, observer).second;
}

bool QDNotificationCenter::unregisterLocalObserver(int key) {
    return m_local.erase(key) > 0;
}

bool QDNotificationCenter::isLocalObserver(int key, const NotificationDelegate* observer) const {
    const auto entry = m_local.find(key);
    return entry != m_local.end() && entry->second == observer;
}

bool QDNotificationCenter::registerNetworkObserver(TCP_Command command, NotificationDelegate* observer) {
    // The serial makes the map key unique, so an observer registered twice for one command has two
    // entries and is called twice.
    m_network.emplace(NetworkEntry{command, ++m_lastSerial}, observer);
    return true;
}

bool QDNotificationCenter::unregisterNetworkObserver(NotificationDelegate* observer) {
    QD_ASSERT(observer);
    std::erase_if(m_network, [observer](const auto& entry) { return entry.second == observer; });
    return false;
}

void QDNotificationCenter::unregisterNetworkObserver(TCP_Command command, NotificationDelegate* observer) {
    // Takes the oldest matching registration; a second one of the same pair stays.
    const auto found = std::ranges::find_if(m_network, [&](const auto& entry) {
        return entry.first.command == command && entry.second == observer;
    });
    if (found != m_network.end()) {
        m_network.erase(found);
    }
}

void QDNotificationCenter::sendLocalNotification(int key, int command, const void* data, u16 size) {
    if (key == LOCAL_KEY_EVERYONE) {
        broadcast(command, data, size);
    } else if (const auto entry = m_local.find(key); entry != m_local.end()) {
        deliverLocal(*entry->second, command, data, size);
    } else {
        QDLog::error("error LocalNotification Message Exception command = {}", command);
        QD_FAIL();
    }
}

void QDNotificationCenter::broadcast(int command, const void* data, u16 size) {
    const auto snapshot = m_local;
    std::unordered_set<NotificationDelegate*> called; // one observer may hold several keys
    for (const auto& [key, observer] : snapshot) {
        // The live check comes first, so a stale key does not mark its observer as called. If an
        // observer loses key 3 during the dispatch but still holds key 4, the entry for 4 can
        // still reach it.
        if (isLocalObserver(key, observer) && called.insert(observer).second) {
            deliverLocal(*observer, command, data, size);
        }
    }
}

void QDNotificationCenter::sendNetworkNotification(TCP_Command command, const void* data, u16 size) {
    // Finding the place again after a call and passing over newer entries does for a snapshot, without a
    // copy.
    const u64 newest = m_lastSerial;
    for (auto next = m_network.begin(); next != m_network.end();) {
        // Copies, because the handler may erase this very entry, and the key is needed afterwards
        // to go on.
        const auto [entry, observer] = *next;
        if (entry.serial > newest || !covers(entry.command, command)) {
            ++next;
            continue;
        }
        if (entry.command.wMainCmdID == kEveryCommand) {
            observer->onNotificationReceivedFromNetwork(command, data, size);
        } else {
            deliverNetwork(*observer, command, data, size);
        }
        // `next` may be dangling after the call. upper_bound needs just the key's value, so it
        // finds the following entry even when this one is gone.
        next = m_network.upper_bound(entry);
    }
}
