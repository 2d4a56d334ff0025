#pragma once

// Waiting in GUI tests for what the test needs, never for a number of event-loop turns: the
// window system (an X server, a compositor, a busy machine) delivers its part when it can.
//
//   WaitFor([&] { return list->isVisible(); })   the event loop runs until the condition holds
//                                                or a generous bound passes; true when it held
//   Settle()                                     delivers every event already posted (and those
//                                                they post in turn) to the end of the queue
//
// Settle() is deterministic: it only delivers what our own code posted. A test that needs
// something of the window system (a window shown, an expose, an activation) waits for it.

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace korvel::test {

// A bound for conditions that hold within milliseconds on an idle machine: long enough for a
// machine many times over-committed, short of the test's own time-out.
inline constexpr int kWaitForMs = 60000;

template <class Pred> bool WaitFor(Pred&& condition, int timeoutMs = kWaitForMs) {
    if (condition())
        return true;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condition())
            return true;
        // Nothing of ours is pending: give the window system a moment.
        QThread::msleep(2);
    }
    return condition();
}

// Delivers the posted events, deferred deletions included, and those that their handlers post
// in turn, a bounded number of generations deep.
inline void Settle(int generations = 8) {
    for (int i = 0; i < generations; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace korvel::test
