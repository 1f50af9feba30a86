#include "tests/support/Loopback.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

namespace test {
namespace {

using namespace testing;

/// A run of fellmoore-servers, with what it prints on either stream.
class Program {
public:
    explicit Program(std::string_view arguments = "")
        : m_output(popen(fmt::format("echo $$; exec '{}' --listen {} --data-dir '{}' {} 2>&1",
                                     FELLMOORE_SERVERS, loopbackAddress(), folder(), arguments)
                             .c_str(),
                         "r")),
          m_id(std::stoi(nextLine())) {}

    ~Program() {
        if (m_output) {
            stop(SIGKILL);
        }
    }

    static std::string folder() { return fmt::format("{}fellmoore-servers-{}", TempDir(), getpid()); }

    /// Empty once the program has ended.
    std::string nextLine() {
        std::array<char, 256> line{};
        return std::fgets(line.data(), line.size(), m_output) ? line.data() : "";
    }

    int exitStatus() {
        const int status = pclose(std::exchange(m_output, nullptr));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int stop(int signal) {
        kill(m_id, signal);
        return exitStatus();
    }

private:
    std::FILE* m_output;
    pid_t m_id;
};

TEST(Program, SaysWhenItListensRefusesATakenPortAndStopsCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        Program first("--fill-after never");
        ASSERT_THAT(first.nextLine(), HasSubstr("listening on " + loopbackAddress()));

        Program second("--fill-after 0.5");
        EXPECT_THAT(second.nextLine(), HasSubstr(":6300: Address already in use"));
        EXPECT_EQ(second.nextLine(), "");
        EXPECT_EQ(second.exitStatus(), 1);

        EXPECT_EQ(first.stop(signal), 0);
    }
    std::filesystem::remove_all(Program::folder());
}

TEST(Program, NamesABadOption) {
    Program program("--fill-after soon");
    EXPECT_THAT(program.nextLine(), HasSubstr("--fill-after: expected a number"));
    EXPECT_NE(program.exitStatus(), 0);
}

} // namespace
} // namespace test
