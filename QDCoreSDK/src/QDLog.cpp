#include "QDCore/QDLog.h"

#include "QDCore/QDAssert.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace QDLog {
namespace {

struct State {
    std::mutex mutex;
    Listener listener;
    std::atomic<bool> verbose = false;
    std::atomic<bool> listening = false;
};

/// Never destroyed, so that objects which live until the process ends can still write.
State& state() {
    static auto* const instance = new State;
    return *instance;
}

} // namespace

void setVerbose(bool verbose) {
    state().verbose = verbose;
}

void setListener(Listener listener) {
    const std::lock_guard lock(state().mutex);
    state().listening = static_cast<bool>(listener);
    state().listener = std::move(listener);
}

bool wantsDebug() {
    return state().verbose || state().listening;
}

void write(Kind kind, std::string_view line) {
    const std::lock_guard lock(state().mutex);
    if (state().listener) {
        state().listener(kind, line);
    } else if (kind != Kind::Debug || state().verbose) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void missing(std::string_view what, std::string_view name) {
    write(Kind::MissingResource, fmt::format("missing {}: {}", what, name));
}

void assertion(const char* file, const char* function, int line) {
    write(Kind::Assertion, fmt::format("{} function:{} line:{}", file, function, line));
}

} // namespace QDLog
