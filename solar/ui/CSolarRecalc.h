#pragma once

// The recomputation of a Solar Day or Solar Year window after scene events, kept
// responsive on the user-interface thread.
//
// Events are posted, not handled at once: a burst of them (a held spin sends one per step)
// merges into one action that runs from a zero timer once the burst is over. A shading run
// goes in slices: each slice computes samples until it has taken kSliceMs, sets the scene's
// sun back to the view's and returns to the event loop; the next slice continues from a
// zero timer. A new event that needs a rebuild drops the run in progress, so only the run
// after the last event completes. Once a run has taken longer than kWorkingMs the window is
// told to show that it is working. The samples are those of one uninterrupted run, in the
// same order, so the numbers equal those of a synchronous run.
//
// The window is the client; the scheduler owns nothing of it.

#include <QObject>
#include <QTimer>

#include <functional>

#include "solar/ui/SolarEventPolicy.h"

namespace korvel {

class CSolarRecalc : public QObject {
public:
    static constexpr int kSliceMs = 40;
    static constexpr int kWorkingMs = 500;

    class IClient {
    public:
        virtual ~IClient() = default;
        // The merged action of the posted events, on a zero timer after them: re-read the
        // scene, rebuild what the action asks. Result: whether a shading run must follow.
        virtual bool ApplyAction(SolarEventAction action) = 0;
        // Computes the next samples of the run while keepGoing() allows; sets the sun back.
        // Result: whether the run is done.
        virtual bool ContinueRun(const std::function<bool()>& keepGoing) = 0;
        // The run is complete: evaluate the curves, map and repaint.
        virtual void FinishRun() = 0;
        // The run in progress is dropped (a rebuild follows).
        virtual void DropRun() {}
        // The run has gone on for longer than kWorkingMs (true), or it has ended (false).
        virtual void ShowWorking(bool working) = 0;
    };

    explicit CSolarRecalc(IClient& client, QObject* parent = nullptr);
    ~CSolarRecalc() override;

    // Posts the action of one scene event. A rebuild drops a run in progress at once.
    void Post(SolarEventAction action);
    // Starts a run now (the window's own keys: a new page, 'N'); it goes in slices too.
    void StartRun();
    // Runs a pending action and the run to their end now (construction, tests).
    void Finish();
    // Drops everything pending (the window goes away).
    void Cancel();

    bool HasPending() const { return m_bPending; }
    bool IsRunning() const { return m_bRunning; }
    // A run goes on, or a rebuild is posted (a run may follow): what the client shows now
    // is about to be replaced.
    bool RebuildAhead() const {
        return m_bRunning || (m_bPending && m_pending == SolarEventAction::Rebuild);
    }
    bool IsWorking() const { return m_bWorking; }
    // Completed runs, and slices of all runs (for tests and the benchmark).
    int CompletedRuns() const { return m_nRuns; }
    long long Slices() const { return m_nSlices; }

    // The clock in milliseconds (a steady clock; tests give their own). With no slice
    // limit a run is one slice; a sample limit > 0 ends every slice after that many
    // samples (tests).
    void SetClock(std::function<long long()> nowMs);
    void SetSliceSampleLimit(int samples) { m_nSliceSamples = samples; }

private:
    void Schedule();
    void OnTimer();
    void ApplyPending();
    void Slice();
    void EndRun(bool completed);
    long long Now() const;

    IClient& m_client;
    QTimer m_timer;
    std::function<long long()> m_now;
    bool m_bPending = false;
    SolarEventAction m_pending = SolarEventAction::Repaint;
    bool m_bRunning = false;
    bool m_bWorking = false;
    bool m_bInSlice = false;
    long long m_runStart = 0;
    int m_nSliceSamples = 0;
    int m_nRuns = 0;
    long long m_nSlices = 0;
};

} // namespace korvel
