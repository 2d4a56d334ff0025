#pragma once

#include "render/gl/CDrawTimer.h"

namespace korvel {

// The drawing timer of a 3D view: the views' clock and the application's override cursor for
// the wait cursor.
CDrawTimer MakeViewDrawTimer();

// Milliseconds of the views' clock: a monotonic clock since its first use, or the clock
// installed by SetViewClock.
std::uint64_t ViewClockMs();

// Installs the clock that every 3D view's drawing timer reads from now on, also in views that
// exist already (tests drive the slow-drawing rule with it); an empty clock puts back the
// monotonic one. Answers the clock installed before.
CDrawTimer::Clock SetViewClock(CDrawTimer::Clock clock);

// Shows or hides the wait cursor over the whole application.
void ViewWaitCursor(bool show);

} // namespace korvel
