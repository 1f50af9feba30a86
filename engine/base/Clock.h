#pragma once

#include "QDCore/QDTypes.h"

#include <ctime>

namespace engine {

/// The one source of time.
class Clock {
public:
    enum class Mode {
        Real,  ///< The wall clock is the system's.
        Manual ///< The wall clock starts on a fixed day and moves only with the frames.
    };

    explicit Clock(Mode mode = Mode::Manual) : m_mode(mode) {}

    /// The time that the frames so far add up to. It stands still in the background.
    Seconds now() const { return m_now; }

    /// Seconds since the epoch.
    Seconds wall() const;

    /// The wall clock in the local time zone.
    std::tm localTime() const;

    void advance(Seconds elapsed) { m_now += elapsed; }

private:
    Mode m_mode;
    Seconds m_now = 0;
};

/// Sums of frame times are inexact; two times this close count as equal.
inline constexpr Seconds kTimeTolerance = 1e-6;

} // namespace engine
