/*
 * Turns the four counts that a derived class supplies into totals and rates. Nothing is stored
 * here: each getter asks GetPlayCounts again, so the figures follow a change at once.
 */
#pragma once

#include "QDCore/QDTypes.h"

struct PlayCounts {
    u32 win = 0;
    u32 lost = 0;
    u32 draw = 0;
    u32 flee = 0;
};

/// How a player's games have ended. The rates are percentages, and 0 before the first game.
class PlayStatistics {
public:
    u32 GetUserWinCount() const { return GetPlayCounts().win; }
    u32 GetUserLostCount() const { return GetPlayCounts().lost; }
    u32 GetUserDrawCount() const { return GetPlayCounts().draw; }
    u32 GetUserFleeCount() const { return GetPlayCounts().flee; }
    u32 GetUserPlayCount() const {
        return GetUserWinCount() + GetUserLostCount() + GetUserDrawCount() + GetUserFleeCount();
    }

    float GetUserWinRate() const { return RateOf(GetUserWinCount()); }
    float GetUserLostRate() const { return RateOf(GetUserLostCount()); }
    float GetUserDrawRate() const { return RateOf(GetUserDrawCount()); }
    float GetUserFleeRate() const { return RateOf(GetUserFleeCount()); }

protected:
    // Protected, so that nobody can delete a player through this base, whose destructor is not
    // virtual.
    ~PlayStatistics() = default;

private:
    virtual PlayCounts GetPlayCounts() const = 0;

    // 100.0 makes the sum a double, so 3 of 8 gives 37.5, not 37.
    float RateOf(u32 count) const {
        const u32 played = GetUserPlayCount();
        return played == 0 ? 0 : static_cast<float>(count * 100.0 / played);
    }
};
