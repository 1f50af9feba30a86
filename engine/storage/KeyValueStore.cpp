#include "engine/storage/KeyValueStore.h"

#include "engine/storage/Files.h"

namespace engine {

KeyValueStore::KeyValueStore(const Files& files)
    : m_path(files.writablePath("preferences.xml")), m_values(PropertyList::read(files, m_path)) {}

Value KeyValueStore::get(std::string_view key) const {
    const auto entry = m_values.find(key);
    return entry != m_values.end() ? entry->second : Value();
}

void KeyValueStore::set(const std::string& key, Value value) {
    m_values[key] = std::move(value);
    m_saved = false;
}

bool KeyValueStore::flush() {
    m_saved = m_saved || PropertyList::write(m_path, m_values);
    return m_saved;
}

} // namespace engine
