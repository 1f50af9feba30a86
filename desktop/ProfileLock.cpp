/*
 * Holds an exclusive flock on a file in the data folder for as long as the object keeps its
 * descriptor open.
 */
#include "desktop/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace desktop {

std::optional<ProfileLock> ProfileLock::take(const std::string& folder) {
    std::error_code error;
    // The error goes unread: if the folder is still missing, the open below fails and decides.
    std::filesystem::create_directories(folder, error);
    const std::string path = (std::filesystem::path(folder) / "playing.lock").string();
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        // A folder there would let any number of games share the profile.
        return errno == EISDIR ? std::nullopt : std::optional(ProfileLock(-1));
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for the other game to end.
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        ::close(file);
        return std::nullopt;
    }
    return ProfileLock(file);
}

ProfileLock::~ProfileLock() {
    if (m_file >= 0) {
        ::close(m_file);
    }
}

} // namespace desktop
