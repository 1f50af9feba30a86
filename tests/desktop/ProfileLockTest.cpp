/*
 * Checks that a profile folder has one holder at a time, within a process and between processes. A
 * lock lasts as long as its ProfileLock object, so the tests free a folder by resetting the
 * optional.
 */
#include "desktop/ProfileLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace desktop {
namespace {

class ProfileLockTest : public testing::Test {
protected:
    std::string folder(const char* name) const { return (m_root / name).string(); }

private:
    std::filesystem::path m_root = std::filesystem::path(testing::TempDir()) / "profile-lock";
};

TEST_F(ProfileLockTest, OneGameAtATimeHoldsAFolder) {
    std::optional<ProfileLock> first = ProfileLock::take(folder("a"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(ProfileLock::take(folder("a")));
    // The same folder spelt differently is still the same lock.
    EXPECT_FALSE(ProfileLock::take(folder("a") + "/."));
    EXPECT_TRUE(ProfileLock::take(folder("b")));

    first.reset();
    EXPECT_TRUE(ProfileLock::take(folder("a")));
}

TEST_F(ProfileLockTest, AFolderWhereTheLockGoesIsRefusedAsAHeldLock) {
    // A folder of the lock file's name keeps that file from being opened for writing.
    std::filesystem::create_directories(folder("d") + "/playing.lock");
    EXPECT_FALSE(ProfileLock::take(folder("d")));
}

TEST_F(ProfileLockTest, AnotherProcessIsRefusedUntilTheHolderEnds) {
    std::optional<ProfileLock> held = ProfileLock::take(folder("c"));
    ASSERT_TRUE(held);
    const auto otherProcessTakes = [this] {
        const pid_t child = fork();
        if (child == 0) {
            // _exit ends the child without running the exit handlers it shares with the test
            // program; 0 reports that it got the lock.
            _exit(ProfileLock::take(folder("c")) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(otherProcessTakes());
    held.reset();
    EXPECT_TRUE(otherProcessTakes());
}

} // namespace
} // namespace desktop
