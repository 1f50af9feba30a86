#pragma once

#include "QDCore/QDTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The read-only resources and the player's writable folder. A name is either an absolute path or is looked
/// up in the resource folder and then in each search path.
class Files {
public:
    /// Creates the writable folder, for its owner only, when it does not exist.
    Files(const std::string& resourceFolder, const std::string& writableFolder);

    /// Adds a folder below the resource folder; adding one twice changes nothing.
    void addSearchPath(std::string_view folder);

    /// The absolute path of the file; empty when there is none.
    std::string resolve(std::string_view name) const;
    bool exists(std::string_view name) const { return !resolve(name).empty(); }

    std::optional<Bytes> read(std::string_view name) const;
    /// Reads a file by its path, from any thread.
    static std::optional<Bytes> readFile(const std::string& path);
    /// Up to `count` bytes from the start of the file; empty when there is none.
    static Bytes readStart(const std::string& path, std::size_t count);
    std::optional<std::string> readText(std::string_view name) const;

    /// The absolute path of `name` in the writable folder; the folder itself ends in a slash.
    std::string writablePath(std::string_view name = "") const {
        return m_writableFolder + std::string(name);
    }

    /// Writes the whole file or nothing, readable by its owner only. A failure is logged.
    static bool write(const std::string& path, ByteView content);
    static bool write(const std::string& path, std::string_view text);

private:
    std::vector<std::string> m_searchFolders;
    std::string m_writableFolder;
};

} // namespace engine
