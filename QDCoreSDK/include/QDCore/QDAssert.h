#pragma once

/// A failed check never aborts: it writes the assertion line, and the caller reports failure by its result.
namespace QDLog {
void assertion(const char* file, const char* function, int line);
}

/// Writes the assertion line.
#define QD_FAIL() ::QDLog::assertion(__FILE__, __func__, __LINE__)

/// Writes the assertion line unless `condition` holds, and goes on either way.
#define QD_ASSERT(condition) ((condition) ? void() : QD_FAIL())

/// Unless `condition` holds, writes the assertion line and returns the second argument, if there is one.
#define QD_CHECK(condition, ...)                                                                             \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            QD_FAIL();                                                                                       \
            return __VA_ARGS__;                                                                              \
        }                                                                                                    \
    } while (false)
