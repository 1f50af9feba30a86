#pragma once

#include "engine/storage/PropertyList.h"

namespace engine {

/// The player's settings, kept in the writable folder from one run to the next:
/// `store.get("_musicVolume").asNumber().value_or(1)`.
///
/// A file that cannot be read as settings is moved aside, not written over, since it may hold what nothing
/// else knows, as a profile's secret; the store then starts empty, as on the first run.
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

    /// Where the damaged file now lies; empty when it was sound or missing. Where it could not be moved,
    /// nothing is written over it.
    const std::string& damagedFile() const { return m_damagedFile; }

private:
    void moveAside();

    std::string m_path;
    std::string m_damagedFile;
    ValueMap m_values;
    bool m_saved = true;
};

} // namespace engine
