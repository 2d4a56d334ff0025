// The scene-event policy of the collector windows and their sliced, coalescing
// recomputation (with a scripted client and clock: nothing here depends on the machine's
// speed).

#include "solar/ui/CSolarRecalc.h"
#include "solar/ui/SolarEventPolicy.h"

#include "solar/ui/SceneEvents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <vector>

namespace korvel {
namespace {

using A = SolarEventAction;

struct PolicyCase {
    int code;
    bool hasScene, sameScene, sameDay;
    A day, year;
};

TEST(SolarEventPolicy, WhichCodesRepaintTakeTheEfficiencyOrRebuild) {
    const PolicyCase cases[] = {
        // Frame changes: a repaint only while scene (and, for the day, the day) stay.
        {SCEVT_SCENE_FRAME_CHANGED, true, true, true, A::Repaint, A::Repaint},
        {SCEVT_SCENE_FRAME_CHANGED, true, true, false, A::Rebuild, A::Repaint},
        {SCEVT_SCENE_FRAME_CHANGED, true, false, true, A::Rebuild, A::Rebuild},
        {SCEVT_SCENE_FRAME_CLOSED, true, true, true, A::Repaint, A::Repaint},
        {SCEVT_SCENE_FRAME_CLOSED, false, false, false, A::Rebuild, A::Rebuild},
        // A day step of the active view: the day window rebuilds for another day; the year
        // window, whose days do not depend on the view, only re-reads the view.
        {SCEVT_VIEW_DAY_CHANGED, true, true, false, A::Rebuild, A::Repaint},
        {SCEVT_VIEW_DAY_CHANGED, true, true, true, A::Repaint, A::Repaint},
        {SCEVT_VIEW_DAY_CHANGED, true, false, false, A::Rebuild, A::Rebuild},
        {SCEVT_VIEW_DAY_CHANGED, false, false, false, A::Rebuild, A::Rebuild},
        // The repaint code repaints the year window only.
        {SCEVT_REPAINT, true, true, true, A::Rebuild, A::Repaint},
        {SCEVT_REPAINT, false, false, false, A::Rebuild, A::Repaint},
        // The new efficiency.
        {SCEVT_SOLAR_DATA_CHANGED, true, true, true, A::Efficiency, A::Efficiency},
        {SCEVT_SOLAR_DATA_CHANGED, false, false, true, A::Rebuild, A::Rebuild},
        // Edits and the end of all scenes rebuild.
        {SCEVT_NO_ACTIVE_SCENE, false, false, false, A::Rebuild, A::Rebuild},
        {SCEVT_NO_ACTIVE_SCENE, false, true, false, A::Rebuild, A::Rebuild},
        {SCEVT_PARAM_STEPPED, true, true, true, A::Rebuild, A::Rebuild},
        {SCEVT_OBJECT_DELETED, true, true, true, A::Rebuild, A::Rebuild},
        {SCEVT_VISIBILITY_CHANGED, true, true, true, A::Rebuild, A::Rebuild},
        {SCEVT_SHADOWER_CHANGED, true, true, true, A::Rebuild, A::Rebuild},
        // A new site (latitude, longitude, time zone) changes every sun of the scene.
        {SCEVT_SITE_CHANGED, true, true, true, A::Rebuild, A::Rebuild},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " scene " << c.hasScene
                                          << " same " << c.sameScene << " day " << c.sameDay);
        EXPECT_EQ(SolarDayEventAction(c.code, c.hasScene, c.sameScene, c.sameDay), c.day);
        EXPECT_EQ(SolarYearEventAction(c.code, c.hasScene, c.sameScene), c.year);
    }
    EXPECT_EQ(MergeSolarEventActions(A::Repaint, A::Efficiency), A::Efficiency);
    EXPECT_EQ(MergeSolarEventActions(A::Rebuild, A::Efficiency), A::Rebuild);
    EXPECT_EQ(MergeSolarEventActions(A::Repaint, A::Repaint), A::Repaint);
}

// A client whose run has a given number of samples; the clock advances by `msPerSample`
// with every sample.
class ScriptedClient : public CSolarRecalc::IClient {
public:
    bool ApplyAction(SolarEventAction a) override {
        actions.push_back(a);
        if (a != A::Rebuild)
            return false;
        next = 0;
        return samples > 0;
    }
    bool ContinueRun(const std::function<bool()>& keepGoing) override {
        ++slices;
        while (next < samples) {
            ++next;
            ++computed;
            now += msPerSample;
            if (!keepGoing())
                break;
        }
        return next >= samples;
    }
    void FinishRun() override { ++finished; }
    void DropRun() override { ++dropped; }
    void ShowWorking(bool w) override { working.push_back(w); }

    int samples = 10;
    long long msPerSample = 0;
    long long now = 0;
    int next = 0;
    int computed = 0;
    int slices = 0;
    int finished = 0;
    int dropped = 0;
    std::vector<SolarEventAction> actions;
    std::vector<bool> working;
};

void Drain(const CSolarRecalc& r) {
    for (int k = 0; k < 100000 && (r.HasPending() || r.IsRunning()); ++k)
        QCoreApplication::processEvents();
}

TEST(SolarRecalc, ABurstOfEventsGivesOneRecomputationAfterIt) {
    ScriptedClient client;
    CSolarRecalc recalc(client);
    recalc.SetClock([&] { return client.now; });
    for (int k = 0; k < 20; ++k)
        recalc.Post(A::Rebuild);
    EXPECT_TRUE(client.actions.empty()) << "nothing before the burst is over";
    Drain(recalc);
    ASSERT_EQ(client.actions.size(), 1u);
    EXPECT_EQ(client.actions[0], A::Rebuild);
    EXPECT_EQ(client.finished, 1);
    EXPECT_EQ(client.computed, 10);
    EXPECT_EQ(recalc.CompletedRuns(), 1);

    // Repaints and an efficiency merge into the largest action.
    recalc.Post(A::Repaint);
    recalc.Post(A::Efficiency);
    recalc.Post(A::Repaint);
    Drain(recalc);
    ASSERT_EQ(client.actions.size(), 2u);
    EXPECT_EQ(client.actions[1], A::Efficiency);
    EXPECT_EQ(client.finished, 1);
}

TEST(SolarRecalc, RunsInSlicesAndAnEventDropsTheRunInProgress) {
    ScriptedClient client;
    client.samples = 25;
    CSolarRecalc recalc(client);
    recalc.SetClock([&] { return client.now; });
    recalc.SetSliceSampleLimit(4);
    recalc.Post(A::Rebuild);
    QCoreApplication::processEvents(); // the action and the first slice
    EXPECT_TRUE(recalc.IsRunning());
    EXPECT_EQ(client.computed, 4);
    // Another edit: the run goes, and the one after the event completes.
    recalc.Post(A::Rebuild);
    EXPECT_EQ(client.dropped, 1);
    EXPECT_FALSE(recalc.IsRunning());
    Drain(recalc);
    EXPECT_EQ(client.finished, 1);
    EXPECT_EQ(client.slices, 1 + 7); // 25 samples in slices of 4
    EXPECT_EQ(recalc.CompletedRuns(), 1);
    // A repaint leaves a run alone.
    recalc.Post(A::Rebuild);
    QCoreApplication::processEvents();
    recalc.Post(A::Repaint);
    Drain(recalc);
    EXPECT_EQ(client.dropped, 1);
    EXPECT_EQ(client.finished, 2);
}

TEST(SolarRecalc, SlicesEndByTheClockAndALongRunShowsItIsWorking) {
    ScriptedClient client;
    client.samples = 100;
    client.msPerSample = 10; // 1 s in all
    CSolarRecalc recalc(client);
    recalc.SetClock([&] { return client.now; });
    recalc.Post(A::Rebuild);
    Drain(recalc);
    EXPECT_EQ(client.finished, 1);
    // Each slice stops once it has taken its time.
    EXPECT_EQ(client.slices, (100 * 10 + CSolarRecalc::kSliceMs - 1) / CSolarRecalc::kSliceMs);
    EXPECT_EQ(client.working, (std::vector<bool>{true, false}));

    // A short run does not.
    client.working.clear();
    client.msPerSample = 1;
    recalc.Post(A::Rebuild);
    Drain(recalc);
    EXPECT_TRUE(client.working.empty());
}

TEST(SolarRecalc, FinishRunsEverythingNowAndCancelDropsIt) {
    ScriptedClient client;
    CSolarRecalc recalc(client);
    recalc.SetSliceSampleLimit(3);
    recalc.Post(A::Rebuild);
    recalc.Finish();
    EXPECT_FALSE(recalc.HasPending());
    EXPECT_FALSE(recalc.IsRunning());
    EXPECT_EQ(client.finished, 1);
    EXPECT_EQ(client.computed, 10);

    recalc.Post(A::Rebuild);
    QCoreApplication::processEvents();
    recalc.Cancel();
    EXPECT_FALSE(recalc.HasPending());
    EXPECT_FALSE(recalc.IsRunning());
    QCoreApplication::processEvents();
    EXPECT_EQ(client.finished, 1);
}

} // namespace
} // namespace korvel
