#pragma once

#include <optional>
#include <string>
#include <utility>

namespace desktop {

/// Keeps one game at a time on a data folder: two on one profile would sign in twice as the same player and
/// write over each other's choices. The lock is the system's, on a file in the folder, and ends with the
/// process however it ends.
class ProfileLock {
public:
    /// Nothing when another game holds the folder, or a folder stands where the lock goes. Where no lock can
    /// be made, as in a folder that cannot be written, the folder is not held.
    static std::optional<ProfileLock> take(const std::string& folder);

    ProfileLock(ProfileLock&& other) noexcept : m_file(std::exchange(other.m_file, -1)) {}
    ProfileLock& operator=(ProfileLock&&) = delete;
    ~ProfileLock();

private:
    explicit ProfileLock(int file) : m_file(file) {}

    int m_file;
};

} // namespace desktop
