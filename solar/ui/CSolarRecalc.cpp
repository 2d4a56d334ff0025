/*
 * Drives a client's shading run from a single-shot timer. Post and StartRun only record what is
 * wanted and start the timer; each tick applies the pending action first, then computes one slice,
 * and restarts the timer while work remains. Finish does the same work in a blocking loop, and
 * Cancel discards it.
 */
#include "solar/ui/CSolarRecalc.h"

#include <chrono>

namespace korvel {

CSolarRecalc::CSolarRecalc(IClient& client, QObject* parent) : QObject(parent), m_client(client) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

CSolarRecalc::~CSolarRecalc() = default;

void CSolarRecalc::SetClock(std::function<long long()> nowMs) {
    m_now = std::move(nowMs);
}

long long CSolarRecalc::Now() const {
    if (m_now)
        return m_now();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CSolarRecalc::Post(SolarEventAction action) {
    // m_pending counts only while m_bPending is set; otherwise it may hold a stale action, so it
    // is replaced and not merged.
    m_pending = m_bPending ? MergeSolarEventActions(m_pending, action) : action;
    m_bPending = true;
    if (action == SolarEventAction::Rebuild && m_bRunning) {
        m_client.DropRun();
        EndRun(false);
    }
    Schedule();
}

void CSolarRecalc::StartRun() {
    // A run already going on keeps its start time, so the working notice is not put off.
    if (!m_bRunning) {
        m_bRunning = true;
        m_runStart = Now();
    }
    Schedule();
}

void CSolarRecalc::Schedule() {
    // Nothing is started inside a slice; OnTimer checks the flags afterwards and schedules then.
    if (!m_bInSlice && !m_timer.isActive())
        m_timer.start();
}

void CSolarRecalc::OnTimer() {
    ApplyPending();
    if (m_bRunning)
        Slice();
    // Events posted during the slice.
    if (m_bPending || m_bRunning)
        Schedule();
}

void CSolarRecalc::ApplyPending() {
    if (!m_bPending)
        return;
    const SolarEventAction action = m_pending;
    // Cleared before the client is called, so an event it posts from ApplyAction stays pending for
    // the next round.
    m_bPending = false;
    m_pending = SolarEventAction::Repaint;
    // Post drops the run it finds, but StartRun may have begun another since, and that one would
    // use the state before the rebuild.
    if (action == SolarEventAction::Rebuild && m_bRunning) {
        m_client.DropRun();
        EndRun(false);
    }
    if (m_client.ApplyAction(action) && !m_bRunning) {
        m_bRunning = true;
        m_runStart = Now();
    }
}

void CSolarRecalc::Slice() {
    const long long start = Now();
    int samples = 0;
    m_bInSlice = true;
    // The check follows a sample, so every slice with work left computes at least one. At 15 ms a
    // sample, 15 and 30 pass and 45 stops the slice after three.
    const bool done = m_client.ContinueRun([&] {
        ++samples;
        if (m_nSliceSamples > 0)
            return samples < m_nSliceSamples;
        return Now() - start < kSliceMs;
    });
    m_bInSlice = false;
    ++m_nSlices;
    if (done) {
        // The run is closed first, so the client sees IsRunning() false and the working notice
        // gone when it evaluates the results.
        EndRun(true);
        m_client.FinishRun();
        return;
    }
    if (!m_bWorking && Now() - m_runStart > kWorkingMs) {
        m_bWorking = true;
        m_client.ShowWorking(true);
    }
}

void CSolarRecalc::EndRun(bool completed) {
    m_bRunning = false;
    if (completed)
        ++m_nRuns;
    if (m_bWorking) {
        m_bWorking = false;
        m_client.ShowWorking(false);
    }
}

void CSolarRecalc::Finish() {
    m_timer.stop();
    // Client calls may post again, hence a loop; the guard bounds it if they never stop.
    for (int guard = 0; (m_bPending || m_bRunning) && guard < 1000000; ++guard) {
        ApplyPending();
        if (m_bRunning) {
            m_bInSlice = true;
            const bool done = m_client.ContinueRun([] { return true; });
            m_bInSlice = false;
            ++m_nSlices;
            if (done) {
                EndRun(true);
                m_client.FinishRun();
            }
        }
    }
}

void CSolarRecalc::Cancel() {
    m_timer.stop();
    m_bPending = false;
    if (m_bRunning) {
        m_client.DropRun();
        EndRun(false);
    }
}

} // namespace korvel
