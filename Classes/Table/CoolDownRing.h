#pragma once

#include "Classes/Table/Options.h"
#include "engine/ui/Widget.h"

namespace Table {

/// Lays the ring over a button.
void AddCoolDownRing(engine::Widget& button, const RingStyle& style);

/// Disables a button while its ring runs down. Does nothing for a duration of 0.
void StartCoolDown(engine::Widget& button, Seconds duration);

} // namespace Table
