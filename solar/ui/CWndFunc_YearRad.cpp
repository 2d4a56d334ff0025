#include "solar/ui/CWndFunc_YearRad.h"

#include "foundation/SunTime.h"
#include "scene/CGSc.h"
#include "solar/ui/CWndTable.h"
#include "solar/ui/ISolarHost.h"

namespace korvel {

CSolarYearSettings& SolarYearSettings() {
    static CSolarYearSettings settings;
    return settings;
}

CWndFunc_YearRad::CWndFunc_YearRad(std::unique_ptr<ISolarHost> host, QWidget* parent)
    : CWndFunc_SolRad(std::move(host), parent) {
    m_shading.Clear(SolarYearSettings().dayCount);
    PostRebuild();
}

CWndFunc_YearRad::~CWndFunc_YearRad() {
    m_recalc.Cancel();
}

// ----- the plot base's operations -----------------------------------------------------------

QString CWndFunc_YearRad::GetArgName() const {
    return QStringLiteral("DOY");
}

QString CWndFunc_YearRad::GetFuncName(int i) const {
    return QString::fromStdString(SolarYearFuncName(GetPage(), HasSystem(), i));
}

QString CWndFunc_YearRad::GetFuncFormat(int i) const {
    switch (GetPage()) {
    case 2:
        return DecimalsFormat(1);
    case 3:
        return DecimalsFormat(
            SolarOutputDecimals(10.0 * m_system.GetEfficiency() * m_system.GetArea()));
    default:
        return DecimalsFormat(3);
    }
}

int CWndFunc_YearRad::GetPage() const {
    return SolarYearSettings().page;
}

QString CWndFunc_YearRad::GetTitle() const {
    return SolarTitle(QStringLiteral("Solar Year"));
}

bool CWndFunc_YearRad::IsFuncShown(int i) const {
    return i >= 1;
}

QString CWndFunc_YearRad::ArgValueText(double arg) const {
    return QString::fromStdString(MonthDayText(static_cast<int>(arg + 0.5)));
}

void CWndFunc_YearRad::InitFuncs() {
    const int n = SolarYearFuncCount(GetPage(), HasSystem());
    for (int c = 1; c < n; ++c)
        SetFuncColor(c, LegendColor(SolarYearCurveColor(GetPage(), c)));
}

void CWndFunc_YearRad::Recalc() {
    if (!HasArrays() || m_nFuncs == 0 || !m_pScene) {
        ClearTableIfMine();
        return;
    }
    const CSolarYearSettings& g = SolarYearSettings();
    m_sums.Compute(m_shading, g.latitude, g.monthMode, m_pScene->Climate(),
                   SolarYearSettings().bird);
    SetupDaySteps(g.latitude, m_viewSun.day);
    const double area = m_system.GetArea();
    const double eff = m_system.GetEfficiency();
    for (int j = 0; j < m_nPoints; ++j) {
        m_pF[0][j] = m_pA[j];
        for (int c = 1; c < m_nFuncs; ++c)
            m_pF[c][j] = m_sums.Curve(g.page, c, j, g.skyMode, HasSystem(), area, eff);
    }
    ComputeValueRange();
    SetYAxis();
    if (CWndTable* table = FindTableWnd(); table && table->Source() == this)
        table->ShowFuncData(this);
}

void CWndFunc_YearRad::SetYAxis() {
    m_yAxis.SetNice(0.0, m_dValMax);
}

CSolarLegend CWndFunc_YearRad::MakeLegend() const {
    const CSolarYearSettings& g = SolarYearSettings();
    CSolarYearLegendInputs in;
    SetLegendWindow(in);
    in.page = g.page;
    in.latitude = g.latitude;
    in.monthMode = g.monthMode;
    in.skyMode = g.skyMode;
    in.dayCount = g.dayCount;
    return SolarYearLegend(in, m_sums);
}

void CWndFunc_YearRad::DrawExtra() {
    DrawSolarLegend(MakeLegend());
}

// ----- keys --------------------------------------------------------------------------------

void CWndFunc_YearRad::OnKeyDown(int key) {
    // Keys take effect during a recomputation too: the settings change at once and the run
    // builds the page with them when it ends; 'N' starts the run again.
    if (KeysEnabled()) {
        CSolarYearSettings& g = SolarYearSettings();
        bool rebuild = true;
        if (const std::optional<bool> taken = TakePageKey(key, g.page)) {
            rebuild = *taken;
        } else {
            switch (key) {
            case Qt::Key_M:
                g.monthMode = g.monthMode == 1 ? 2 : 1;
                break;
            case Qt::Key_N:
                rebuild = false;
                g.dayCount = g.dayCount == 12 ? 36 : 12;
                // The sample days change: the shading runs again, in slices (a run in
                // progress starts again with the new days).
                if (m_pScene) {
                    FreeFuncs();
                    PostRebuild();
                }
                update();
                break;
            case Qt::Key_V:
                g.skyMode = g.skyMode == 0 ? 1 : 0;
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

void CWndFunc_YearRad::OnRButtonDown() {
    CSolarYearSettings& g = SolarYearSettings();
    if (KeysEnabled() && TurnPage(g.page))
        AfterKey();
    CWndFunc::OnRButtonDown();
}

// ----- scene events and the recomputation ---------------------------------------------------

SolarEventAction CWndFunc_YearRad::EventAction(int code, bool hasScene, bool sameScene,
                                               bool) const {
    return SolarYearEventAction(code, hasScene, sameScene);
}

bool CWndFunc_YearRad::ApplyAction(SolarEventAction action) {
    ReadActiveScene();
    CSolarYearSettings& g = SolarYearSettings();
    if (action != SolarEventAction::Rebuild) {
        // The system is read again for every event; a run in progress keeps its own.
        const bool running = m_recalc.IsRunning();
        if (!running)
            BuildCollectorSystem();
        if (action == SolarEventAction::Efficiency && m_pScene) {
            // A run in progress takes the new efficiency when it ends.
            m_system.ReadEfficiency();
            if (!running) {
                Recalc();
                MapToPixels();
            }
        }
        update();
        return false;
    }
    FreeFuncs();
    BuildCollectorSystem();
    m_shading.Clear(g.dayCount);
    if (!m_pScene || !HasView()) {
        ClearTableIfMine();
        update();
        return false;
    }
    g.latitude = m_pScene->GetLatitude();
    m_shading.Start(m_system, g.latitude, g.dayCount);
    if (m_shading.Done()) {
        BuildPage();
        return false;
    }
    m_nProgress = 0;
    update();
    return true;
}

bool CWndFunc_YearRad::ContinueRun(const std::function<bool()>& keepGoing) {
    const bool done = m_shading.Continue(m_system, m_engine, m_viewSun, keepGoing);
    const int total = std::max(1, m_shading.TotalSamples());
    m_nProgress = static_cast<int>(100LL * m_shading.ComputedSamples() / total);
    if (m_bWorking)
        update();
    return done;
}

void CWndFunc_YearRad::DropRun() {
    m_shading.Clear(SolarYearSettings().dayCount);
}

void CWndFunc_YearRad::FinishRun() {
    BuildPage();
}

void CWndFunc_YearRad::AfterKey() {
    // With a rebuild on its way the page is built when its run ends.
    if (m_pScene && !Computing())
        BuildPage();
    update();
}

void CWndFunc_YearRad::BuildPage() {
    FreeFuncs();
    const CSolarYearSettings& g = SolarYearSettings();
    const int n = SolarYearFuncCount(g.page, HasSystem());
    const int days = m_shading.DayCount();
    if (n > 0 && m_pScene && AllocFuncs(n, days)) {
        InitFuncs();
        SetArgRange(1.0, 365.0);
        // The arguments are the sample days themselves.
        for (int j = 0; j < days; ++j)
            m_pA[j] = m_shading.Day(j);
        m_xAxis.Set(1.0, 365.0, 12);
        Recalc();
        MapToPixels();
    }
    update();
}

} // namespace korvel
