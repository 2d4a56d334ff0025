/*
 * Shows the curves of a single day, computed from a scene in two stages: a sliced shading run,
 * then a cheap evaluation of the page from the stored shading. A scene event reaches ApplyAction,
 * which prepares the system and the day's steps and starts the run; ContinueRun advances it and
 * FinishRun builds the page. Keys change the shared settings and rebuild the page from the stored
 * shading, without a new run. Evaluate and the legend both read the day and latitude from those
 * settings, so ApplyAction must store them before the page is built.
 */
#include "solar/ui/CWndFunc_DayRad.h"

#include "foundation/SunTime.h"
#include "scene/CGSc.h"
#include "solar/ui/ISolarHost.h"

namespace korvel {

// One instance serves all windows of this kind. It is created on the first call and handed out by
// reference, so a write through the result changes the settings for everyone.
CSolarDaySettings& SolarDaySettings() {
    static CSolarDaySettings settings;
    return settings;
}

CWndFunc_DayRad::CWndFunc_DayRad(std::unique_ptr<ISolarHost> host, QWidget* parent)
    : CWndFunc_SolRad(std::move(host), parent) {
    // The first picture comes from the same sliced recomputation as every later one; until
    // it is there the window says that it is computing.
    PostRebuild();
}

// The cancellation belongs in this destructor: after it, m_shading and this class's ContinueRun no
// longer exist, so a slice arriving during base destruction would have nothing to work on.
CWndFunc_DayRad::~CWndFunc_DayRad() {
    m_recalc.Cancel();
}

// ----- the plot base's operations -----------------------------------------------------------

QString CWndFunc_DayRad::GetArgName() const {
    return QStringLiteral("HFN");
}

QString CWndFunc_DayRad::GetArgFormat() const {
    return DecimalsFormat(2);
}

QString CWndFunc_DayRad::GetFuncName(int i) const {
    return QString::fromStdString(SolarDayFuncName(GetPage(), HasSystem(), i));
}

// On the output page the number of decimals follows efficiency times area, so a small system and a
// large one both get a fitting precision.
QString CWndFunc_DayRad::GetFuncFormat(int i) const {
    if (GetPage() == 3)
        return DecimalsFormat(SolarOutputDecimals(m_system.GetEfficiency() * m_system.GetArea()));
    return DecimalsFormat(3);
}

int CWndFunc_DayRad::GetPage() const {
    return SolarDaySettings().page;
}

QString CWndFunc_DayRad::GetTitle() const {
    return SolarTitle(QStringLiteral("Solar Day"));
}

// Column 0 holds a copy of the argument (see Evaluate) and isn't a curve to draw.
bool CWndFunc_DayRad::IsFuncShown(int i) const {
    return i != 0;
}

QString CWndFunc_DayRad::ArgValueText(double arg) const {
    return QString::fromStdString(ClockText(arg));
}

int CWndFunc_DayRad::ShownDay() const {
    return SolarDaySettings().day;
}

// Colours start at 1 because column 0 is the argument. Values need no functions here, since
// Evaluate fills the arrays itself.
void CWndFunc_DayRad::InitFuncs() {
    const int n = SolarDayFuncCount(GetPage(), HasSystem());
    for (int c = 1; c < n; ++c)
        SetFuncColor(c, LegendColor(SolarDayCurveColor(GetPage(), c)));
    if (!DayHasSteps())
        ClearTableIfMine();
}

// Gathers the settings and the system's data into one input, lets m_curves compute the day from
// the sampling, climate and stored shading, then copies the results into the plot arrays. It needs
// allocated arrays and a scene, otherwise it leaves everything as it is.
void CWndFunc_DayRad::Evaluate() {
    if (!HasArrays() || !m_pScene)
        return;
    CSolarDaySettings& g = SolarDaySettings();
    CSolarDayInputs in;
    in.page = g.page;
    in.sky = g.sky;
    in.latitude = g.latitude;
    in.day = g.day;
    in.hasSystem = HasSystem();
    in.efficiency = m_system.GetEfficiency();
    in.area = m_system.GetArea();
    m_curves.Evaluate(in, m_sampling, m_pScene->Climate(), g.bird, m_shading);
    // The clear share drawn for a random sky goes back to the settings, from where MakeLegend
    // takes it.
    if (g.sky.skyMode == SOLSKY_RANDOM) {
        g.cloudSeed = m_curves.Clouds().Seed();
        g.clearShare = m_curves.Clouds().ClearShare();
    }
    for (int j = 0; j < m_nPoints; ++j) {
        m_pF[0][j] = m_pA[j];
        for (int c = 1; c < m_nFuncs; ++c)
            m_pF[c][j] = m_curves.Value(c, j);
    }
}

void CWndFunc_DayRad::SetYAxis() {
    if (GetPage() == 2)
        m_yAxis.Set(0.0, 1.0, 10);
    else
        CWndFunc::SetYAxis();
}

// Reads the results of the last Evaluate through m_curves, so the sums in the legend match the
// curves only after the page has been evaluated.
CSolarLegend CWndFunc_DayRad::MakeLegend() const {
    const CSolarDaySettings& g = SolarDaySettings();
    CSolarDayLegendInputs in;
    SetLegendWindow(in);
    in.page = g.page;
    in.latitude = g.latitude;
    in.monthMode = g.sky.monthMode;
    in.skyMode = g.sky.skyMode;
    in.day = g.day;
    in.hasSteps = DayHasSteps();
    in.cloudYear = g.sky.cloudYear;
    in.prob = m_curves.Prob();
    in.clearShare = g.clearShare;
    return SolarDayLegend(in, m_curves);
}

void CWndFunc_DayRad::DrawExtra() {
    const CSolarLegend lg = MakeLegend();
    if (m_pScene && !DayHasSteps())
        ClearTableIfMine();
    DrawSolarLegend(lg);
}

// ----- keys --------------------------------------------------------------------------------

void CWndFunc_DayRad::OnKeyDown(int key) {
    // Keys take effect during a recomputation too: the settings change at once and the run
    // builds the page with them when it ends.
    if (KeysEnabled()) {
        CSolarDaySettings& g = SolarDaySettings();
        bool rebuild = true;
        // An engaged result means the key was a page key, and its value says whether a rebuild is
        // needed. The test is for presence, not for true: a page key that needs no rebuild must
        // still skip the switch below.
        if (const std::optional<bool> taken = TakePageKey(key, g.page)) {
            rebuild = *taken;
        } else {
            switch (key) {
            case Qt::Key_M:
                g.sky.monthMode =
                    g.sky.monthMode == SOLMONTH_SPLINE ? SOLMONTH_CONST : SOLMONTH_SPLINE;
                break;
            case Qt::Key_V:
                g.sky.skyMode = (g.sky.skyMode + 1) % 3;
                break;
            case Qt::Key_Y:
                if (g.sky.skyMode == SOLSKY_RANDOM)
                    g.sky.cloudYear = (g.sky.cloudYear + 1) % CCloudSequence::kCloudYears;
                break;
            default:
                rebuild = false;
                break;
            }
        }
        if (rebuild)
            AfterKey();
    }
    CWndFunc::OnKeyDown(key);
}

void CWndFunc_DayRad::OnRButtonDown() {
    CSolarDaySettings& g = SolarDaySettings();
    if (KeysEnabled() && TurnPage(g.page))
        AfterKey();
    CWndFunc::OnRButtonDown();
}

// Builds the page from the shading already stored, which suffices because the keys change the page
// or the sky and month modes but not the geometry.
void CWndFunc_DayRad::AfterKey() {
    // With a rebuild on its way the page is built when its run ends.
    if (m_pScene && !Computing()) {
        // The old curves go first, so a window without day steps doesn't keep showing the former
        // page.
        FreeFuncs();
        if (DayHasSteps())
            BuildPage();
        else
            ClearTableIfMine();
    }
    update();
}

// ----- scene events and the recomputation ---------------------------------------------------

SolarEventAction CWndFunc_DayRad::EventAction(int code, bool hasScene, bool sameScene,
                                              bool sameDay) const {
    return SolarDayEventAction(code, hasScene, sameScene, sameDay);
}

// Returns true when a shading run has been started and must be continued in slices. False means
// the action is complete, either because the page is already built or because there is nothing to
// compute.
bool CWndFunc_DayRad::ApplyAction(SolarEventAction action) {
    ReadActiveScene();
    CSolarDaySettings& g = SolarDaySettings();
    switch (action) {
    case SolarEventAction::Repaint:
        update();
        return false;
    case SolarEventAction::Efficiency:
        // Efficiency doesn't enter the shading, so the stored run stays valid and the curves are
        // just evaluated again in their present arrays.
        m_system.ReadEfficiency();
        if (DayHasSteps()) {
            Recalc();
            MapToPixels();
        } else {
            ClearTableIfMine();
        }
        update();
        return false;
    case SolarEventAction::Rebuild:
        break;
    }
    // The system is rebuilt on every rebuild, with no scene too: nothing keeps pointing
    // into a closed scene.
    BuildCollectorSystem();
    // Curves and shading of the former state are dropped before the checks below, so each early
    // return leaves an empty window instead of outdated data.
    FreeFuncs();
    m_shading.Clear();
    if (!m_pScene || !HasView()) {
        m_sampling = CDaySampling{};
        ClearTableIfMine();
        update();
        return false;
    }
    g.latitude = m_pScene->GetLatitude();
    g.day = m_viewSun.day;
    if (!SetupDaySteps(g.latitude, g.day)) {
        ClearTableIfMine();
        update();
        return false;
    }
    // The run computes for this day and latitude to its end, whatever the view shows
    // meanwhile; a new day or site comes only with a new rebuild.
    if (!m_shading.Start(m_system, m_sampling, g.latitude, g.day)) {
        // Start returned false, so there is no run to wait for and the page can be built at once.
        BuildPage();
        return false;
    }
    m_nProgress = 0;
    update();
    return true;
}

// Does a slice of the run for as long as keepGoing allows and returns whether the run is complete.
bool CWndFunc_DayRad::ContinueRun(const std::function<bool()>& keepGoing) {
    // The sun goes back to what the view shows now.
    const bool done = m_shading.Continue(m_system, m_engine, m_viewSun, keepGoing);
    // At least 1, to avoid dividing by zero with no samples. The percentage is an integer: 30 of
    // 120 samples give 100 * 30 / 120 = 25.
    const int samples = std::max(1, m_shading.Samples());
    m_nProgress = 100 * m_shading.Computed() / samples;
    if (m_bWorking)
        update();
    return done;
}

void CWndFunc_DayRad::DropRun() {
    m_shading.Clear();
}

void CWndFunc_DayRad::FinishRun() {
    BuildPage();
}

void CWndFunc_DayRad::BuildPage() {
    FreeFuncs();
    const int n = SolarDayFuncCount(GetPage(), HasSystem());
    // The allocation comes last in the condition, so it isn't attempted without curves, a scene or
    // day steps. If anything fails, the freed arrays stay empty and the repaint below still
    // follows.
    if (n > 0 && m_pScene && DayHasSteps() && AllocFuncs(n, m_sampling.Samples())) {
        InitFuncs();
        // The samples span SampledHalfSpan on either side of noon while the axis spans HalfSpan,
        // so the two ranges are set separately. Both must be in place before Recalc and
        // MapToPixels use them.
        SetArgRange(-m_sampling.SampledHalfSpan(), m_sampling.SampledHalfSpan());
        m_xAxis.Set(-m_sampling.HalfSpan(), m_sampling.HalfSpan(), m_sampling.SpanDivisions());
        Recalc();
        MapToPixels();
    }
    update();
}

} // namespace korvel
