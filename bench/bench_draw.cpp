// One drawing of the 3D view, off-screen at 800 x 600, with and without shadows, for
// scenes of 1 to 400 gable buildings each with a collector array, the sun at 60, 15
// and 3 degrees; and the smallest scene whose shadowed drawing trips the 500 ms rule.
// A second table draws the same scenes with shadows, without and with the landscape
// (and with its reflection switch, which adds the glints).
// It needs OpenGL (run it under xvfb-run where there is no display); without it the
// benchmark reports an error and the others still run.

#ifdef KORVEL_HAVE_RENDER_GL

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#ifdef KORVEL_HAVE_SOLAR_UI
#include <QApplication>
#endif

#include "render/gl/CDrawTimer.h"
#include "render/gl/CGLFrameTarget.h"
#include "render/gl/CGLOffscreenContext.h"
#include "render/gl/CView3DRenderer.h"
#include "render/gl/GLPlatform.h"
#include "render/gl/GScViewState.h"
#include "scene/CGOb_2D_Rect.h"
#include "scene/CGOb_Bld_42.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGSc.h"

namespace {

using korvel::CGSc;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kHorzRes = 1280;
constexpr double kSpacing = 24.0; // metres between building centres

// The application object and a context for the whole run, made at the first use.
struct GLRun {
    int argc = 1;
    char name[16] = "bench_draw";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    korvel::CGLOffscreenContext gl;
    bool ok = false;
    std::string error;

    GLRun() {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const bool display = !qgetenv("DISPLAY").isEmpty();
        if (display && (platform.isEmpty() || platform == "offscreen")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else if (!display && platform.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        korvel::SetDefaultViewSurfaceFormat();
#ifdef KORVEL_HAVE_SOLAR_UI
        // The 'solar' window benchmark in the same program needs widgets.
        if (!QCoreApplication::instance())
            app = std::make_unique<QApplication>(argc, argv);
#else
        app = std::make_unique<QGuiApplication>(argc, argv);
#endif
        ok = gl.Create(korvel::ViewSurfaceFormat(), &error);
    }
};

GLRun& Run() {
    static GLRun run;
    return run;
}

template <class T, class... A> korvel::CGOb* Place(CGSc& scene, double x, double y, A... args) {
    const int i = scene.AddObject(std::make_unique<T>(args...));
    korvel::CGOb* obj = scene.GetObjectAt(i);
    obj->SetOriginXYZ(0, x);
    obj->SetOriginXYZ(1, y);
    return obj;
}

// n gable buildings 10 x 8 on a square grid, each with an array of 4 x 2 inclined
// collectors south of it, on one ground.
std::unique_ptr<CGSc> BuildScene(int n) {
    auto scene = std::make_unique<CGSc>();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const double extent = side * kSpacing;
    Place<korvel::CGOb_2D_Rect>(*scene, 0.0, 0.0, extent + kSpacing, extent + kSpacing);
    for (int k = 0; k < n; ++k) {
        const double x = (k % side - 0.5 * (side - 1)) * kSpacing;
        const double y = (k / side - 0.5 * (side - 1)) * kSpacing;
        Place<korvel::CGOb_Bld_42>(*scene, x, y + 3.0, 10.0, 8.0, 6.0, 0.0, 3.0, 0.5, 0.5);
        Place<korvel::CGOb_RArrI>(*scene, x, y - 6.0, 4, 2, 1.0, 1.6, 0.1, 0.5, 0.3, 30.0);
    }
    scene->UpdateExtent();
    return scene;
}

// A view whose equinox-noon sun stands at the elevation: latitude 90 - elevation.
korvel::GScViewState ViewWithSunAt(CGSc& scene, int elevation) {
    scene.SetLatitude(90.0 - elevation);
    korvel::GScViewState view;
    view.m_nZoom = 0;
    view.m_bLandscape = false;
    return view;
}

struct Timing {
    double median = 0.0;
    double min = 0.0;
    double max = 0.0;
};

Timing TimeDrawings(korvel::CView3DRenderer& renderer, korvel::CGLFrameTarget& target, CGSc& scene,
                    const korvel::GScViewState& view, int count) {
    std::vector<double> ms;
    // The first drawing uploads and compiles what the later ones reuse.
    renderer.RenderToTarget(target, scene, view, kHorzRes);
    for (int i = 0; i < count; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        renderer.RenderToTarget(target, scene, view, kHorzRes);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// The shared context made current and the renderer set up for kWidth x kHeight; false,
// with the benchmark skipped, when either fails.
bool StartDrawing(benchmark::State& state, GLRun& run, korvel::CView3DRenderer& renderer) {
    if (!run.ok || !run.gl.MakeCurrent()) {
        state.SkipWithError(("no OpenGL: " + run.error).c_str());
        return false;
    }
    std::string error;
    if (!renderer.InitializeGL(QGuiApplication::font(), &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    renderer.Resize(kWidth, kHeight);
    return true;
}

void BM_DrawShadowTable(benchmark::State& state) {
    GLRun& run = Run();
    korvel::CView3DRenderer renderer;
    if (!StartDrawing(state, run, renderer)) {
        return;
    }
    korvel::CGLFrameTarget target(kWidth, kHeight);
    if (!target.IsValid()) {
        state.SkipWithError("no off-screen framebuffer");
        return;
    }
    const int sizes[] = {1, 10, 100, 400};
    const int elevations[] = {60, 15, 3};
    for (auto _ : state) {
        std::printf("\n%5s %4s  %27s  %27s  %6s  %8s\n", "bldgs", "sun",
                    "no shadows: median (min-max)", "shadows: median (min-max)", "ratio",
                    "shadowed");
        for (int n : sizes) {
            auto scene = BuildScene(n);
            const int count = n >= 100 ? 5 : 11;
            for (int e : elevations) {
                korvel::GScViewState view = ViewWithSunAt(*scene, e);
                scene->SetDisplayOption(korvel::FlagBit(korvel::GSC_SHOW_SHADOWS), false);
                const Timing off = TimeDrawings(renderer, target, *scene, view, count);
                scene->SetDisplayOption(korvel::FlagBit(korvel::GSC_SHOW_SHADOWS), true);
                const Timing on = TimeDrawings(renderer, target, *scene, view, count);
                std::printf(
                    "%5d %3d°  %9.2f (%7.2f-%7.2f) ms  %9.2f (%7.2f-%7.2f) ms  %6.2f  %8d\n", n, e,
                    off.median, off.min, off.max, on.median, on.min, on.max, on.median / off.median,
                    renderer.Drawer().LastStats().shadowedFaces);
                std::fflush(stdout);
            }
            renderer.ShutdownGL(scene.get(), false);
            renderer.InitializeGL(QGuiApplication::font());
        }
        // The smallest scene (of a doubling ladder) whose shadowed drawing takes more than
        // 500 ms, for each sun.
        for (int e : elevations) {
            int tripped = 0;
            double tookMs = 0.0;
            for (int n = 1; n <= 6400 && tripped == 0; n *= 2) {
                auto scene = BuildScene(n);
                korvel::GScViewState view = ViewWithSunAt(*scene, e);
                const Timing on = TimeDrawings(renderer, target, *scene, view, 3);
                if (korvel::CDrawTimer::IsSlow(static_cast<std::uint64_t>(on.median))) {
                    tripped = n;
                    tookMs = on.median;
                }
            }
            if (tripped > 0) {
                std::printf("sun %2d°: the 500 ms rule trips at %d buildings (%.0f ms)\n", e,
                            tripped, tookMs);
            } else {
                std::printf("sun %2d°: not tripped up to 6400 buildings\n", e);
            }
        }
    }
    renderer.ShutdownGL(nullptr, true);
    run.gl.DoneCurrent();
}
BENCHMARK(BM_DrawShadowTable)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawLandscapeTable(benchmark::State& state) {
    GLRun& run = Run();
    korvel::CView3DRenderer renderer;
    if (!StartDrawing(state, run, renderer)) {
        return;
    }
    korvel::CGLFrameTarget target(kWidth, kHeight);
    if (!target.IsValid()) {
        state.SkipWithError("no off-screen framebuffer");
        return;
    }
    const int sizes[] = {1, 10, 100, 400};
    const int elevations[] = {60, 15};
    for (auto _ : state) {
        std::printf("\n%5s %4s  %27s  %27s  %6s  %27s  %6s  %7s\n", "bldgs", "sun",
                    "no landscape: median (min)", "landscape: median (min)", "ratio",
                    "with glints: median (min)", "ratio", "shadows");
        for (int n : sizes) {
            auto scene = BuildScene(n);
            scene->SetDisplayOption(korvel::FlagBit(korvel::GSC_SHOW_SHADOWS), true);
            const int count = n >= 100 ? 5 : 11;
            for (int e : elevations) {
                korvel::GScViewState view = ViewWithSunAt(*scene, e);
                scene->SetLandscapeReflection(0);
                const Timing off = TimeDrawings(renderer, target, *scene, view, count);
                view.m_bLandscape = true;
                const Timing on = TimeDrawings(renderer, target, *scene, view, count);
                const int groundShadows =
                    static_cast<int>(renderer.Landscape().LastShadows().sizes.size());
                scene->SetLandscapeReflection(1);
                const Timing glints = TimeDrawings(renderer, target, *scene, view, count);
                scene->SetLandscapeReflection(0);
                std::printf("%5d %3d°  %9.2f (%7.2f)    ms  %9.2f (%7.2f)    ms  %6.2f  %9.2f "
                            "(%7.2f)    ms  %6.2f  %7d\n",
                            n, e, off.median, off.min, on.median, on.min, on.median / off.median,
                            glints.median, glints.min, glints.median / off.median, groundShadows);
                std::fflush(stdout);
            }
            renderer.ShutdownGL(scene.get(), false);
            renderer.InitializeGL(QGuiApplication::font());
        }
    }
    renderer.ShutdownGL(nullptr, true);
    run.gl.DoneCurrent();
}
BENCHMARK(BM_DrawLandscapeTable)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

#endif // KORVEL_HAVE_RENDER_GL
