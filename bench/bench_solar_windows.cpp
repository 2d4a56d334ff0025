// The Solar Year window after a scene event, on the benchmark city at 50 and 400 houses:
// the time from the event (a parameter spin) to the repainted window, the longest time the
// event loop was blocked meanwhile (one turn of the loop: a slice of the shading run), the
// slices, and the same recomputation run synchronously for comparison. Prints its figures
// and asserts nothing.

#ifdef KORVEL_HAVE_SOLAR_UI

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "bench/BenchCity.h"
#include "render/view/CGScView3D.h"
#include "scene/CGSc.h"
#include "solar/ui/CWndFunc_YearRad.h"
#include "solar/ui/ISolarHost.h"
#include "solar/ui/SceneEvents.h"

namespace {

using namespace korvel;
using Clock = std::chrono::steady_clock;

// Measures how long a Solar Year window takes to show new figures after a scene event, first with
// the recalculation cut into slices that the event loop runs, then with the same work finished in
// one go. App supplies the Qt application that the widgets and the loop need, and BenchHost gives
// the window its scene and view. The benchmark turns the event loop itself, one processEvents call
// at a time, so that it can time each turn.
double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

QApplication* App() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static like the application itself.
    static int argc = 1;
    static char name[] = "bench_solar_windows";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // As the drawing benchmark does: X when there is a display, else off screen.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        // With a display, an unset platform or "offscreen" becomes "xcb"; without one, only an
        // unset platform is filled in. Any other choice stands. This has to happen before the
        // QApplication is constructed, which reads the variable.
        const bool display = !qgetenv("DISPLAY").isEmpty();
        if (display && (platform.isEmpty() || platform == "offscreen"))
            qputenv("QT_QPA_PLATFORM", "xcb");
        else if (!display && platform.isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
    // Null when the existing application object is a plain QCoreApplication, which cannot carry
    // widgets; the benchmark then skips.
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// Holds references only, so the scene and the view must outlive the window that owns this host.
// Notifications end here: the code goes back unchanged.
class BenchHost : public ISolarHost {
public:
    BenchHost(CGSc& scene, CGScView3D& view) : m_scene(scene), m_view(view) {}
    CGSc* GetActiveScene() const override { return &m_scene; }
    CGScView3D* GetActiveView3D() const override { return &m_view; }
    QString GetActiveSceneFrameTitle() const override { return QStringLiteral("city"); }
    void SetActiveDocumentModified() override {}
    int NotifySolarWnds(int code) override { return code; }
    QMdiSubWindow* GetBirdModelFrame() const override { return nullptr; }

private:
    CGSc& m_scene;
    CGScView3D& m_view;
};

void BM_SolarYearWindowAfterEvent(benchmark::State& state) {
    const int houses = static_cast<int>(state.range(0));
    const int dayCount = static_cast<int>(state.range(1));
    if (!App()) {
        state.SkipWithError("another kind of application object runs");
        return;
    }
    CGSc scene;
    bench::BuildCity(scene, houses);
    scene.SetLatitude(48.0);
    CGScView3D view;
    view.m_nDay = 172;
    view.m_dSolarHours = 1.0;
    // These settings are shared beyond this function, so they are set before the window is made
    // and put back to their defaults at the end.
    SolarYearSettings().dayCount = dayCount;
    CWndFunc_YearRad window(std::make_unique<BenchHost>(scene, view));
    window.resize(800, 600);
    // Completes the first calculation outside the timing, so that the measured event meets an idle
    // window.
    window.FinishRecalc();
    QImage image(window.size(), QImage::Format_RGB32);

    double eventToPaint = 0.0;
    double longestBlock = 0.0;
    double synchronous = 0.0;
    long long slices = 0;
    for (auto _ : state) {
        const long long slicesBefore = window.Recalculation().Slices();
        const auto t0 = Clock::now();
        window.OnSceneEvent(SCEVT_PARAM_STEPPED);
        // The handler of the event counts as the first block. Plain assignment also discards the
        // value of an earlier iteration.
        longestBlock = Seconds(t0);
        while (window.IsBusy()) {
            const auto turn = Clock::now();
            QCoreApplication::processEvents();
            longestBlock = std::max(longestBlock, Seconds(turn));
        }
        const auto paint = Clock::now();
        // Painting holds up the loop as well, so it enters the longest block and the total time.
        window.PaintInto(image);
        longestBlock = std::max(longestBlock, Seconds(paint));
        eventToPaint = Seconds(t0);
        // The counter runs on over the window's life, hence the difference; it is taken before the
        // synchronous run below can add to it.
        slices = window.Recalculation().Slices() - slicesBefore;

        const auto s0 = Clock::now();
        window.OnSceneEvent(SCEVT_PARAM_STEPPED);
        // Completes the recalculation without returning to the event loop, so this time holds no
        // turns of the loop.
        window.FinishRecalc();
        window.PaintInto(image);
        synchronous = Seconds(s0);
    }
    state.counters["event_to_paint_s"] = eventToPaint;
    state.counters["longest_block_s"] = longestBlock;
    state.counters["slices"] = static_cast<double>(slices);
    state.counters["synchronous_s"] = synchronous;
    std::printf("\nSolar Year window, %d sample days, city of %d houses: %d objects, %d elements\n",
                dayCount, houses, scene.GetCount(), window.System().GetElementCount());
    std::printf("  scene event to repainted window: %.3f s in %lld slices; longest block of the "
                "event loop %.3f s\n",
                eventToPaint, slices, longestBlock);
    std::printf("  the same synchronously: %.3f s; yearly Tot_S %.17g, annual yield %.17g\n",
                synchronous, window.Sums().Yearly(SOLQ_TOT_S), window.Sums().AnnualYield());
    std::fflush(stdout);
    SolarYearSettings() = CSolarYearSettings{};
}

// The first number is the count of houses, the second the count of sample days, in the order
// state.range reads them.
BENCHMARK(BM_SolarYearWindowAfterEvent)
    ->Args({50, 12})
    ->Args({400, 12})
    ->Args({400, 36})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

#endif
