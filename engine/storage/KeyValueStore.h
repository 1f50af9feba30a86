#pragma once

#include "engine/storage/PropertyList.h"

namespace engine {

/// The player's settings, kept in the writable folder from one run to the next:
/// `store.get("_musicVolume").asNumber().value_or(1)`.
class KeyValueStore {
public:
    explicit KeyValueStore(const Files& files);
    ~KeyValueStore() { flush(); }
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    Value get(std::string_view key) const;
    void set(const std::string& key, Value value);

    /// Writes the file if anything has been set. A failure is logged, and the next flush tries again.
    bool flush();

private:
    std::string m_path;
    ValueMap m_values;
    bool m_saved = true;
};

} // namespace engine
