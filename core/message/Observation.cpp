/*
 * Ties a registration with QDNotificationCenter to the lifetime of an object: the constructors
 * register the observer, and the destructors undo that, for a local key only while the observer
 * still holds it.
 */
#include "core/message/Observation.h"

#include "core/message/QDNotificationCenter.h"

namespace {

QDNotificationCenter& center() {
    return *QDNotificationCenter::GetInstance();
}

} // namespace

LocalObservation::LocalObservation(int key, NotificationDelegate* observer)
    : m_key(key), m_observer(observer) {
    center().unregisterLocalObserver(key);
    center().registerLocalObserver(key, observer);
}

LocalObservation::~LocalObservation() {
    // Unregistering goes by key alone, so without this test it would remove a newer holder.
    if (holdsKey()) {
        center().unregisterLocalObserver(m_key);
    }
}

bool LocalObservation::holdsKey() const {
    return center().isLocalObserver(m_key, m_observer);
}

NetworkObservation::NetworkObservation(TCP_Command command, NotificationDelegate* observer)
    : m_command(command), m_observer(observer) {
    center().registerNetworkObserver(command, observer);
}

NetworkObservation::~NetworkObservation() {
    center().unregisterNetworkObserver(m_command, m_observer);
}
