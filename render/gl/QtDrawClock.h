#pragma once

#include "render/gl/CDrawTimer.h"

namespace korvel {

// The drawing timer of a 3D view: QElapsedTimer for the clock and the application's
// override cursor for the wait cursor.
CDrawTimer MakeViewDrawTimer();

// Milliseconds of a monotonic clock since its first use.
std::uint64_t ViewClockMs();

// Shows or hides the wait cursor over the whole application.
void ViewWaitCursor(bool show);

} // namespace korvel
