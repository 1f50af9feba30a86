/*
 * Keeps one set, shared by all threads behind a mutex, of the ids of tracked objects that still
 * exist. An object enters it with its first handle and leaves it in its destructor; a handle is
 * alive while its id is there.
 */
#include "engine/base/Tracked.h"

#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

struct Living {
    std::mutex mutex;
    std::unordered_set<u64> ids;
    u64 lastId = 0;
};

/// Never destroyed, so that static objects can be tracked too.
Living& living() {
    static auto* const instance = new Living;
    return *instance;
}

} // namespace

bool WeakHandle::isAlive() const {
    const std::lock_guard lock(living().mutex);
    return living().ids.contains(m_id);
}

WeakHandle Tracked::weakHandle() const {
    const std::lock_guard lock(living().mutex);
    if (m_id == 0) {
        // Ids count up from 1 and are not reused, so a default handle, with id 0, is never alive.
        m_id = ++living().lastId;
        living().ids.insert(m_id);
    }
    return WeakHandle(m_id);
}

Tracked::~Tracked() {
    if (m_id != 0) {
        const std::lock_guard lock(living().mutex);
        living().ids.erase(m_id);
    }
}

} // namespace engine
