#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Starts watching the log: from now on an assertion line or a missing resource that no ExpectedLog covers
/// fails the running test. With FELLMOORE_VERBOSE set, every line is printed too.
void watchLog();

/// Every line written so far.
std::vector<std::string> logLines();

/// While it lives, lines that contain `text` are no failure. At least one must come.
class ExpectedLog {
public:
    explicit ExpectedLog(std::string_view text);
    ~ExpectedLog();
    ExpectedLog(const ExpectedLog&) = delete;
    ExpectedLog& operator=(const ExpectedLog&) = delete;

    int count() const;

private:
    friend class LogWatch;

    std::string m_text;
    int m_count = 0;
};

/// Expects an assertion line from `function`, or from anywhere.
[[nodiscard]] inline ExpectedLog expectAssertion(std::string_view function = "") {
    return ExpectedLog(std::string(" function:").append(function));
}

} // namespace test
