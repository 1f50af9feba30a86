#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// The log. It goes to standard error and may be written from any thread.
namespace QDLog {

enum class Kind {
    Debug,          ///< Shown only when verbose.
    Error,          ///< Something outside the program went wrong.
    Assertion,      ///< A failed check; see QDAssert.h.
    MissingResource ///< A picture, frame, layout, widget or sound that the code names does not exist.
};

/// Stands in a line in place of a secret.
inline constexpr std::string_view kMask = "***";

using Listener = std::function<void(Kind, std::string_view line)>;

void setVerbose(bool verbose);

/// Hands every line, verbose or not, to `listener` instead of printing it. It is called under the log's lock.
void setListener(Listener listener);

/// Whether a debug line would reach anybody.
bool wantsDebug();

void write(Kind kind, std::string_view line);

template <typename... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    if (wantsDebug()) {
        write(Kind::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
}

template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Kind::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Reports a resource that does not exist: `missing("picture", name)`.
void missing(std::string_view what, std::string_view name);

} // namespace QDLog
