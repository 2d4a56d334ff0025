#include "render/gl/QtDrawClock.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <utility>

namespace korvel {

namespace {

CDrawTimer::Clock& InstalledViewClock() {
    static CDrawTimer::Clock clock;
    return clock;
}

} // namespace

std::uint64_t ViewClockMs() {
    if (const CDrawTimer::Clock& clock = InstalledViewClock())
        return clock();
    static QElapsedTimer timer;
    if (!timer.isValid()) {
        timer.start();
    }
    return static_cast<std::uint64_t>(timer.elapsed());
}

CDrawTimer::Clock SetViewClock(CDrawTimer::Clock clock) {
    return std::exchange(InstalledViewClock(), std::move(clock));
}

void ViewWaitCursor(bool show) {
    if (!QGuiApplication::instance()) {
        return;
    }
    if (show) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

CDrawTimer MakeViewDrawTimer() {
    return CDrawTimer(&ViewClockMs, &ViewWaitCursor);
}

} // namespace korvel
