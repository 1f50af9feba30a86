/*
 * Keeps settings in memory and writes them as one property list when flushed. The constructor
 * loads the file or, if it does not parse, has it moved aside; get and set then touch only the
 * map. m_saved records whether the map has changes still to be written.
 */
#include "engine/storage/KeyValueStore.h"

#include "QDCore/QDLog.h"
#include "engine/storage/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {
namespace {

/// Damaged files kept beside the settings, the oldest under the first name.
constexpr int kMostKept = 100;

} // namespace

KeyValueStore::KeyValueStore(const Files& files) : m_path(files.writablePath("preferences.xml")) {
    const std::optional<std::string> xml = files.readText(m_path);
    if (!xml) {
        return;
    }
    if (std::optional<ValueMap> values = PropertyList::parse(*xml)) {
        m_values = std::move(*values);
    } else {
        moveAside();
    }
}

void KeyValueStore::moveAside() {
    // The names tried are .damaged, .damaged-2 and so on up to .damaged-100. Each is checked for
    // existence first, because rename would replace an earlier copy.
    for (int copy = 1; copy <= kMostKept; ++copy) {
        const std::string aside = m_path + (copy == 1 ? ".damaged" : fmt::format(".damaged-{}", copy));
        std::error_code error;
        if (!std::filesystem::exists(aside, error) && !error &&
            std::rename(m_path.c_str(), aside.c_str()) == 0) {
            QDLog::error("{} is damaged: kept as {}, and the settings start afresh", m_path, aside);
            m_damagedFile = aside;
            return;
        }
    }
    QDLog::error("{} is damaged and cannot be moved aside: {}; no setting is kept", m_path,
                 std::strerror(errno));
    // With m_path empty, flush writes nothing and returns false once a value is set; get and set
    // go on working in memory.
    m_damagedFile = std::exchange(m_path, "");
}

Value KeyValueStore::get(std::string_view key) const {
    const auto entry = m_values.find(key);
    return entry != m_values.end() ? entry->second : Value();
}

void KeyValueStore::set(const std::string& key, Value value) {
    m_values[key] = std::move(value);
    m_saved = false;
}

bool KeyValueStore::flush() {
    // A failed write leaves m_saved false, which is what makes the next flush try again.
    m_saved = m_saved || (!m_path.empty() && PropertyList::write(m_path, m_values));
    return m_saved;
}

} // namespace engine
