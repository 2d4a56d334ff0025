#include "render/gl/QtDrawClock.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>

namespace korvel {

std::uint64_t ViewClockMs() {
    static QElapsedTimer timer;
    if (!timer.isValid()) {
        timer.start();
    }
    return static_cast<std::uint64_t>(timer.elapsed());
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
