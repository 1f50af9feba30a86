/*
 * Finds resource files by name and reads and replaces whole files. Reading by name goes through
 * resolve, which tries the folders in the order they were added, the resource folder first.
 * Writing goes to a draft beside the target that is renamed over it at the end, so a reader sees
 * the old content or the new, not a part.
 */
#include "engine/storage/Files.h"

#include "QDCore/QDLog.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Makes the path absolute, ends it in a slash and folds dots, so names can be appended directly
// and equal folders compare equal: with /app as the current directory, "res/./ui" gives
// "/app/res/ui/".
std::string asFolder(const fs::path& path) {
    return (fs::absolute(path) / "").lexically_normal();
}

bool isFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Opens at the end so that tellg gives the size, then rewinds. An empty file gives an empty
// buffer; a file that does not open or yields fewer bytes than its size gives nullopt.
template <typename Buffer>
std::optional<Buffer> readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return std::nullopt;
    }
    Buffer content(static_cast<std::size_t>(file.tellg()), 0);
    file.seekg(0).read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
    return file ? std::optional(std::move(content)) : std::nullopt;
}

bool writeAll(int descriptor, ByteView content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        // A write may take only part of the content, and the rest goes round again; an interrupted
        // one returns -1 and counts as 0 bytes.
        content = content.subspan(std::max<ssize_t>(written, 0));
    }
    return fsync(descriptor) == 0;
}

} // namespace

Files::Files(const std::string& resourceFolder, const std::string& writableFolder)
    : m_searchFolders{asFolder(resourceFolder)}, m_writableFolder(asFolder(writableFolder)) {
    std::error_code error;
    // True only when the folder was made just now, so the permissions of an existing one stay as
    // they are.
    if (fs::create_directories(m_writableFolder, error)) {
        fs::permissions(m_writableFolder, fs::perms::owner_all, error);
    }
    if (error) {
        QDLog::error("cannot create {}: {}", m_writableFolder, error.message());
    }
}

void Files::addSearchPath(std::string_view folder) {
    std::string path = asFolder(fs::path(m_searchFolders.front()) / folder);
    if (std::ranges::find(m_searchFolders, path) == m_searchFolders.end()) {
        m_searchFolders.push_back(std::move(path));
    }
}

std::string Files::resolve(std::string_view name) const {
    if (name.starts_with('/')) {
        return isFile(std::string(name)) ? std::string(name) : std::string();
    }
    // Copied on purpose, since append changes the string.
    for (std::string path : m_searchFolders) {
        if (isFile(path.append(name))) {
            return path;
        }
    }
    return {};
}

std::optional<Bytes> Files::read(std::string_view name) const {
    return readWhole<Bytes>(resolve(name));
}

std::optional<Bytes> Files::readFile(const std::string& path) {
    return readWhole<Bytes>(path);
}

Bytes Files::readStart(const std::string& path, std::size_t count) {
    std::ifstream file(path, std::ios::binary);
    Bytes start(count);
    file.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(count));
    // A file shorter than `count` fails the read, but gcount still tells what arrived: 5 bytes of
    // a requested 16 leave 5.
    start.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return start;
}

std::optional<std::string> Files::readText(std::string_view name) const {
    return readWhole<std::string>(resolve(name));
}

bool Files::write(const std::string& path, ByteView content) {
    std::string draft = path + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    const bool written =
        descriptor >= 0 && writeAll(descriptor, content) && rename(draft.c_str(), path.c_str()) == 0;
    if (!written) {
        // Logged before close and unlink, which may change errno.
        QDLog::error("cannot write {}: {}", path, std::strerror(errno));
    }
    if (descriptor >= 0) {
        close(descriptor);
        if (!written) {
            unlink(draft.c_str());
        }
    }
    return written;
}

bool Files::write(const std::string& path, std::string_view text) {
    return write(path, viewBytes(text.data(), text.size()));
}

} // namespace engine
