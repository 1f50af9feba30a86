#include "tests/support/LogWatch.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

/// The client's singletons live until the process ends, so every test needs a process of its own. ctest sees
/// to that; this does the same for a test program that is started by hand with several tests to run.
class OneProcessPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const testing::UnitTest& program) override {
        if (program.test_to_run_count() <= 1) {
            return;
        }
        int failed = 0;
        for (int s = 0; s < program.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *program.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                if (const testing::TestInfo& test = *suite.GetTestInfo(t); test.should_run()) {
                    failed += passesAlone(std::string(suite.name()) + "." + test.name()) ? 0 : 1;
                }
            }
        }
        std::printf("%d passed, %d failed\n", program.test_to_run_count() - failed, failed);
        std::exit(failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
    }

private:
    static bool passesAlone(const std::string& name) {
        std::printf("%s\n", name.c_str());
        std::fflush(stdout);
        const std::string filter = "--gtest_filter=" + name;
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", "test", filter.c_str(), "--gtest_brief=1", nullptr);
            _exit(EXIT_FAILURE);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && status == 0;
    }
};

} // namespace

/// The leak checker can misjudge the thread-local storage of the OpenGL driver, and then crashes at exit.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessPerTest);
    test::watchLog();
    return RUN_ALL_TESTS();
}
