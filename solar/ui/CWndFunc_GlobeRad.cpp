/*
 * Plots climate and daily solar sums over the days of a year and lets the user edit the monthly
 * climate values behind them. The state is global: a climate table, a latitude, page, cursor and
 * modes, plus the sum tables that the legends print. Evaluate fills both the curves and the sums,
 * so the legend functions depend on it having run for the current page; SumMonths adds the sunny
 * hours when page 2 is drawn. Key handlers change the globals, then call Recompute for new values
 * on the same page or Rebuild for another page. Data can also be exchanged with the Bird window
 * and the active scene, after a confirmation.
 */
#include "solar/ui/CWndFunc_GlobeRad.h"

#include "foundation/SunTime.h"
#include "framework/ui/IDialogs.h"
#include "scene/CGSc.h"
#include "solar/ui/CWndFunc_BirdModel.h"
#include "solar/ui/ISolarHost.h"

#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPainter>

#include <cmath>

namespace korvel {

CClimate g_climateWndClimate;
CParD g_climateWndLatitude(-90.0, 90.0, 1.0, 45.0);
CAtmPars g_climateWndDayPars;
CBirdModel g_climateWndModel;
int g_nClimatePage = 3;
// Cell of the page 1 table, 1 to 60, counted through five parameter rows of twelve months: 12 *
// parameter + month index + 1. Cell 27 is therefore parameter 2 (Wt), month index 2 (March).
int g_nClimateCursor = 1;
// Selection on pages 2 and 3: 0 is the latitude, 1 to 12 a month. OnKeyDown keeps it in step with
// the cursor of page 1.
int g_nClimateRow = 0;
// 1 takes daily values from the spline through the year; the other value, 2, holds each month
// constant.
int g_nClimateMonthMode = 1;
bool g_bClimateLocked = false;
// Applies to the curves of page 3: when true they are weighted with the clear-sky probability and
// the Dcs correction. The sum tables carry these weights in either state.
bool g_bClimateMeanDay = false;
// The first index is the elevation limit in steps of 15 degrees, from 0 to 75; the second is the
// month from 0. The values are hours already multiplied by the month's clear-sky probability.
double g_dMonthSunHours[6][12] = {};
double g_dYearSunHours[6] = {};
// Rows 0 to 4 are Dir_N, Dir_H, Dif_H, Tot_H and Ext_H, in kWh/m2. Page 3 fills all rows, page 2
// just row 3.
double g_dMonthSum[5][12] = {};
double g_dYearSum[5] = {};

namespace {

// The scene event that tells the Solar Day and Solar Year windows of new climate data.
constexpr int kSolarDataChanged = 411;

// The two names differ where a curve is drawn scaled: the screen name carries the factor, as in
// "0.1*Wt", while the table column has the plain name because GetValueText undoes the scaling.
struct CurveInfo {
    const char* column;
    const char* screen;
    QColor color;
};

// Curves 1.. of each page (curve 0 is the date).
const CurveInfo kPage1[] = {{"Ext", "Ext", {255, 192, 0}}, {"Pr", "Pr", {0, 255, 255}},
                            {"Oz", "Oz", {255, 0, 0}},     {"Wt", "0.1*Wt", {0, 0, 255}},
                            {"BT", "BT", {255, 0, 255}},   {"GA", "GA", {0, 192, 0}}};
const CurveInfo kPage2[] = {
    {"Prob", "0.1*Prob", {160, 160, 160}}, {"E > 0", "E > 0", {255, 0, 0}},
    {"E > 15", "E > 15", {0, 255, 0}},     {"E > 30", "E > 30", {128, 128, 255}},
    {"E > 45", "E > 45", {192, 192, 0}},   {"E > 60", "E > 60", {255, 128, 255}},
    {"E > 75", "E > 75", {255, 192, 0}}};
const CurveInfo kPage3[] = {{"Dcs", "10*Dcs", {160, 160, 160}}, {"Dir_N", "Dir_N", {255, 0, 0}},
                            {"Dir_H", "Dir_H", {128, 0, 255}},  {"Dif_H", "Dif_H", {0, 255, 0}},
                            {"Tot_H", "Tot_H", {255, 0, 255}},  {"Ext_H", "Ext_H", {255, 192, 0}}};

// Index 0 is the date, which has no entry in the tables, so curve i is found at i - 1. The date,
// an index past the end and an unknown page give null.
const CurveInfo* Curve(int page, int i) {
    if (i < 1 || i >= CWndFunc_GlobeRad::CurveCount(page))
        return nullptr;
    switch (page) {
    case 1:
        return &kPage1[i - 1];
    case 2:
        return &kPage2[i - 1];
    case 3:
        return &kPage3[i - 1];
    default:
        return nullptr;
    }
}

const QColor kTotHColor(255, 0, 255);
const QString kKeysHint = QStringLiteral(" Keys '1' - '3' or right-click switch pages.");
const QString kArgumentLine = QStringLiteral("Argument: DOY -- day of year");
const QString kKeysBase = QStringLiteral("Arrow keys select/change param");

// Rounds a positive argument to the nearest day, so a sample that arrives as 31.9999 counts as day
// 32 instead of being cut to 31.
int DayOf(double argument) {
    return int(std::trunc(argument + 0.5));
}

QString ModeText() {
    return g_nClimateMonthMode == 1 ? QStringLiteral("month spline")
                                    : QStringLiteral("const month");
}

QString LockText() {
    return g_bClimateLocked ? QStringLiteral("'L' locked") : QStringLiteral("'L' unlocked");
}

QString KeysText(int page) {
    return kKeysBase + (page == 2 ? QStringLiteral(", 'F'/'T' from/to Scene")
                                  : QStringLiteral(", 'B' from Bird, 'F'/'T' from/to Scene"));
}

QString LatitudeText() {
    return QString::asprintf("Latitude = %+.1f deg", g_climateWndLatitude.value);
}

double Latitude() {
    return g_climateWndLatitude.value;
}

} // namespace

// The arrays must exist before InitFuncs and Recalc use them. The host may be null; the functions
// that exchange data test it before each use.
CWndFunc_GlobeRad::CWndFunc_GlobeRad(std::unique_ptr<ISolarHost> host, QWidget* parent)
    : CWndFunc(parent), m_pHost(std::move(host)) {
    AllocFuncs(CurveCount(g_nClimatePage), kDays);
    InitFuncs();
    SetArgRange(1, kDays);
    m_xAxis.Set(1, kDays, 12);
    Recalc();
}

CWndFunc_GlobeRad::~CWndFunc_GlobeRad() = default;

// The counts include the date as curve 0, so they are one more than the rows in kPage1 to kPage3
// and must change together with them.
int CWndFunc_GlobeRad::CurveCount(int page) {
    switch (page) {
    case 1:
    case 3:
        return 7;
    case 2:
        return 8;
    default:
        return 0;
    }
}

// Monthly value k of month m, counted from 0. In spline mode it is the mean of the month, which
// can differ from the value the user set; in constant mode it is the set value itself.
double CWndFunc_GlobeRad::GetMonthClimateValue(int m, int k) {
    return g_nClimateMonthMode == 1 ? g_climateWndClimate.GetMonthMean(m, k)
                                    : g_climateWndClimate.GetMonthly(m, k);
}

// Days are counted from 1 here but from 0 in GetDaily, hence d - 1. MonthIndexOfDoy takes the day
// from 1 and gives a month index from 0.
double CWndFunc_GlobeRad::DayValue(int d, int k) {
    return g_nClimateMonthMode == 1 ? g_climateWndClimate.GetDaily(d - 1, k)
                                    : g_climateWndClimate.GetMonthly(MonthIndexOfDoy(d), k);
}

// The whole parameter set for a day, chosen by the same mode rule as DayValue. Evaluate loads it
// into the model before asking for daily sums.
CAtmPars CWndFunc_GlobeRad::DayPars(int d) {
    return g_nClimateMonthMode == 1 ? g_climateWndClimate.GetDayPars(d - 1)
                                    : g_climateWndClimate.GetMonthPars(MonthIndexOfDoy(d));
}

// Mean over the year weighted by month length, so a 31-day month counts more than February. With
// probability 1 in each month the sum is 365 and the result 1.
double CWndFunc_GlobeRad::YearlyProbability() {
    double p = 0.0;
    for (int m = 0; m < 12; ++m)
        p += GetMonthClimateValue(m, ATM_PROB) * DaysInMonth(m + 1);
    return p * (1.0 / 365.0);
}

// Values that would round to 100.0 are written as "100" without a decimal; 0.998 becomes "99.8".
QString CWndFunc_GlobeRad::YearlyProbabilityText() {
    const double p = YearlyProbability();
    return p > 0.9995 ? QStringLiteral("100") : QString::asprintf("%.1f", 100.0 * p);
}

QString CWndFunc_GlobeRad::GetArgName() const {
    return QStringLiteral("DOY");
}

QString CWndFunc_GlobeRad::GetFuncName(int i) const {
    if (CurveCount(g_nClimatePage) == 0)
        return QStringLiteral("???");
    if (i == 0)
        return QStringLiteral("Date");
    const CurveInfo* curve = Curve(g_nClimatePage, i);
    return curve ? QString::fromLatin1(curve->column) : QStringLiteral("???");
}

QString CWndFunc_GlobeRad::GetFuncFormat(int i) const {
    if (i < 1)
        return DecimalsFormat(0);
    return DecimalsFormat(g_nClimatePage == 2 ? 2 : 3);
}

int CWndFunc_GlobeRad::GetPage() const {
    return g_nClimatePage;
}

bool CWndFunc_GlobeRad::IsFuncShown(int i) const {
    return i >= 1;
}

// Text of a table cell in true units. Column 0 turns the sample index into a calendar date; the
// scaled curves are multiplied back, so a Wt of 1.5, plotted as 0.15, reads "1.500".
QString CWndFunc_GlobeRad::GetValueText(int i, int j) const {
    if (i == 0) {
        if (j < 0 || j >= m_nPoints)
            return QStringLiteral("a?");
        if (!HasArrays())
            return QStringLiteral("!m_pA");
        return QString::fromStdString(MonthDayText(j + 1));
    }
    const QString base = CWndFunc::GetValueText(i, j);
    // Column and sample are checked before m_pF is read directly below; outside the arrays the
    // base class's answer stands.
    if (i >= m_nFuncs || j < 0 || j >= m_nPoints || m_pF.empty())
        return base;
    if (g_nClimatePage == 1 && i == 4)
        return QString::asprintf("%.3f", 10.0 * m_pF[i][j]);
    // Curve 1 is drawn ten times enlarged on both pages, as 10 * Prob or 10 * Dcs, so the factor
    // here is 0.1.
    if ((g_nClimatePage == 2 || g_nClimatePage == 3) && i == 1)
        return QString::asprintf("%.3f", 0.1 * m_pF[i][j]);
    return base;
}

// Page 2 registers a function per curve, which the base Evaluate then runs. Pages 1 and 3 register
// colours alone, because Evaluate computes several of their curves together for each day and
// writes the arrays itself.
void CWndFunc_GlobeRad::InitFuncs() {
    const int n = CurveCount(g_nClimatePage);
    if (n == 0)
        return;
    AddFunc(0, {}, g_clrText); // the date: no function
    for (int i = 1; i < n; ++i) {
        const QColor color = Curve(g_nClimatePage, i)->color;
        if (g_nClimatePage != 2) {
            SetFuncColor(i, color);
            continue;
        }
        Function f;
        // Curve 1 is the probability, curve 2 the full day length, and curves 3 to 7 the time the
        // sun stands above 15, 30, 45, 60 and 75 degrees: for i = 5 the limit is 15 * 3 = 45. The
        // limit is captured by value, since the function outlives the loop.
        if (i == 1)
            f = [](const double& x) { return 10.0 * DayValue(DayOf(x), ATM_PROB); };
        else if (i == 2)
            f = [](const double& x) { return DayLength(Latitude(), DayOf(x)); };
        else
            f = [h = 15.0 * (i - 2)](const double& x) {
                // The helper gives half of the day's span, from noon to one side, so it is
                // doubled.
                return 2.0 * HalfDayLengthAt(Latitude(), DayOf(x), h);
            };
        AddFunc(i, std::move(f), color);
    }
}

// Computes the curves of the current page from the climate, latitude and mode, and on pages 2 and
// 3 the sums for the legend as well. Column 0 gets no values because GetValueText derives the date
// from the sample index.
void CWndFunc_GlobeRad::Evaluate() {
    if (!HasArrays())
        return;
    const double latitude = Latitude();
    switch (g_nClimatePage) {
    case 1:
        for (int j = 0; j < m_nPoints; ++j) {
            const int d = DayOf(m_pA[j]);
            m_pF[1][j] = ExtraterrestrialIrradiance(d);
            m_pF[2][j] = DayValue(d, ATM_PR);
            m_pF[3][j] = DayValue(d, ATM_OZ);
            // Scaled by 0.1 to fit the common axis of 0 to 1.5; GetValueText multiplies it back
            // for the table.
            m_pF[4][j] = 0.1 * DayValue(d, ATM_WT);
            m_pF[5][j] = DayValue(d, ATM_BT);
            m_pF[6][j] = DayValue(d, ATM_GA);
        }
        break;
    case 2: {
        // The base version runs the functions registered in InitFuncs. The loop afterwards doesn't
        // touch the curves; it gathers Tot_H sums for the legend.
        CWndFunc::Evaluate();
        for (int m = 0; m < 12; ++m)
            g_dMonthSum[3][m] = 0.0;
        // Month and year sums are accumulated below, so they must start from zero at each
        // evaluation. Without this a repeated Recompute would add the year again.
        g_dYearSum[3] = 0.0;
        for (int j = 0; j < m_nPoints; ++j) {
            const int d = DayOf(m_pA[j]);
            g_climateWndDayPars = DayPars(d);
            // The model takes its state from SetPars, so the day's parameters must be loaded
            // before its probability, correction and daily sums are read.
            g_climateWndModel.SetPars(g_climateWndDayPars);
            // Expected total on a horizontal surface: direct part times clear-sky probability,
            // plus diffuse part times its correction. Page 3 uses the same formula for row 3, so
            // both pages print the same Tot_H.
            const double tot =
                g_climateWndModel.GetProb() * g_climateWndModel.DaySumDirH(latitude, d) +
                g_climateWndModel.GetDcs() * g_climateWndModel.DaySumDifH(latitude, d);
            g_dMonthSum[3][MonthIndexOfDoy(d)] += tot;
            g_dYearSum[3] += tot;
        }
        break;
    }
    case 3: {
        for (auto& row : g_dMonthSum)
            for (double& v : row)
                v = 0.0;
        for (double& v : g_dYearSum)
            v = 0.0;
        for (int j = 0; j < m_nPoints; ++j) {
            const int d = DayOf(m_pA[j]);
            const int m = MonthIndexOfDoy(d);
            g_climateWndDayPars = DayPars(d);
            g_climateWndModel.SetPars(g_climateWndDayPars);
            const double prob = g_climateWndModel.GetProb();
            const double dcs = g_climateWndModel.GetDcs();
            const double n = g_climateWndModel.DaySumDirN(latitude, d);
            const double h = g_climateWndModel.DaySumDirH(latitude, d);
            const double dif = g_climateWndModel.DaySumDifH(latitude, d);
            const double x = DaySumExtH(latitude, d);
            // The tables use the weighted sums whatever the 'V' mode. With prob 0.6, h 5, dcs 1.2
            // and dif 1.5 the total is 3.0 + 1.8 = 4.8. The order of this array is the row order
            // of g_dMonthSum and of curves 2 to 6.
            const double sums[5] = {prob * n, prob * h, dcs * dif, prob * h + dcs * dif, x};
            for (int k = 0; k < 5; ++k) {
                g_dMonthSum[k][m] += sums[k];
                g_dYearSum[k] += sums[k];
            }
            // The weights for the curves depend on the mode, unlike those for the sums above. In
            // the example, a clear-sky day is drawn with 5 + 1.5 = 6.5 and a mean day with 4.8.
            const double f = g_bClimateMeanDay ? prob : 1.0;
            const double g = g_bClimateMeanDay ? dcs : 1.0;
            m_pF[1][j] = 10.0 * dcs;
            m_pF[2][j] = f * n;
            m_pF[3][j] = f * h;
            m_pF[4][j] = g * dif;
            // The total adds the two curves just stored, so it follows the mode too and has to
            // come after them.
            m_pF[5][j] = m_pF[3][j] + m_pF[4][j];
            m_pF[6][j] = x;
        }
        break;
    }
    default:
        break;
    }
}

// Pages 2 and 3 choose among fixed scales by the largest value, so the values must be evaluated
// before the axis is set. The divisions stay at whole units: a largest value of 17 hours takes 0
// to 20 in 10 parts, two hours each.
void CWndFunc_GlobeRad::SetYAxis() {
    const double top = m_dValMax;
    switch (g_nClimatePage) {
    case 1:
        m_yAxis.Set(0, 1.5, 15);
        break;
    case 2:
        if (top > 20)
            m_yAxis.Set(0, 24, 12);
        else if (top > 16)
            m_yAxis.Set(0, 20, 10);
        else
            m_yAxis.Set(0, 16, 8);
        break;
    case 3:
        if (top > 20)
            m_yAxis.Set(0, 22, 11);
        else if (top > 15)
            m_yAxis.Set(0, 20, 10);
        else if (top > 10)
            m_yAxis.Set(0, 15, 15);
        else
            m_yAxis.Set(0, 10, 10);
        break;
    default:
        CWndFunc::SetYAxis();
        break;
    }
}

// Adds the daily hours of page 2 into months and the year. The yearly figures are cleared before
// the page test because they accumulate; the monthly ones are overwritten.
void CWndFunc_GlobeRad::SumMonths() {
    for (double& v : g_dYearSunHours)
        v = 0.0;
    // The loops read curves 2 to 7, so eight functions must be present.
    if (g_nClimatePage != 2 || !HasArrays() || m_nFuncs < 8)
        return;
    for (int m = 1; m <= 12; ++m) {
        // The same probability weights each elevation limit of the month: 31 days of 10 hours at
        // probability 0.5 give 155 sunny hours.
        const double prob = GetMonthClimateValue(m - 1, ATM_PROB);
        for (int h = 0; h < 6; ++h) {
            // Curve h + 2 belongs to limit h, since 0 is the date and 1 the probability. Day d
            // sits at sample d - 1 because the arguments begin at day 1.
            double sum = 0.0;
            for (int d = FirstDoyOfMonth(m); d <= LastDoyOfMonth(m); ++d)
                sum += m_pF[h + 2][d - 1];
            g_dMonthSunHours[h][m - 1] = sum * prob;
            g_dYearSunHours[h] += g_dMonthSunHours[h][m - 1];
        }
    }
}

void CWndFunc_GlobeRad::Rebuild() {
    RebuildPage(CurveCount(g_nClimatePage), kDays, 1, kDays);
    // Sets the twelve-part axis of the constructor after the page has been rebuilt, then maps the
    // curves again so that their pixels fit this axis.
    m_xAxis.Set(1, kDays, 12);
    MapToPixels();
    update();
}

void CWndFunc_GlobeRad::SetPage(int page) {
    if (page < 1 || page > 3 || page == g_nClimatePage)
        return;
    // Rebuild and the functions it calls read the page from the global, so it is set first.
    g_nClimatePage = page;
    Rebuild();
}

// For changed values on an unchanged page. It uses repaint, which draws at once, where Rebuild
// merely schedules a drawing with update.
void CWndFunc_GlobeRad::Recompute() {
    Recalc();
    MapToPixels();
    repaint();
}

bool CWndFunc_GlobeRad::Ask(const QString& question) {
    return UiDialogs().MessageBox(this, question, IDialogs::Buttons::YesNo,
                                  IDialogs::Icon::Question) == IDialogs::Answer::Yes;
}

// Copies the Bird window's parameters to all twelve months. It requires that window to be open,
// because its title appears in the question, and does nothing on page 2.
void CWndFunc_GlobeRad::LoadFromBird() {
    QMdiSubWindow* birdFrame = m_pHost ? m_pHost->GetBirdModelFrame() : nullptr;
    if (g_nClimatePage == 2 || !birdFrame)
        return;
    const QString question =
        QStringLiteral("Do you want to load the climate data\n") + QStringLiteral("from '") +
        birdFrame->windowTitle() + QStringLiteral("' window\n") +
        QStringLiteral("uniformly to all months\n") + QStringLiteral("of the '") + GetFrameTitle() +
        QStringLiteral("' window?");
    if (!Ask(question))
        return;
    // The curves are recomputed just when SetAllMonths reports a change.
    if (g_climateWndClimate.SetAllMonths(g_birdWndModel.Pars()))
        Recompute();
}

// Replaces both the climate and the latitude of this window with those of the scene. A missing or
// empty scene ends it before the question is asked.
void CWndFunc_GlobeRad::LoadFromScene() {
    CGSc* scene = m_pHost ? m_pHost->GetActiveScene() : nullptr;
    if (!scene || scene->GetCount() < 1)
        return;
    const QString question = QStringLiteral("Do you want to load the climate data\n") +
                             QStringLiteral("and the geographical latitude\n") +
                             QStringLiteral("from the latest active scene\n") +
                             QStringLiteral("'") + m_pHost->GetActiveSceneFrameTitle() +
                             QStringLiteral("'\n") + QStringLiteral("to the '") + GetFrameTitle() +
                             QStringLiteral("' window?");
    if (!Ask(question))
        return;
    // The scene may have gone while the question was open.
    scene = m_pHost->GetActiveScene();
    if (!scene)
        return;
    // The scene's latitude is limited to -90 to 90, the range with which g_climateWndLatitude was
    // created.
    g_climateWndLatitude.SetValue(std::fmin(90.0, std::fmax(-90.0, scene->GetLatitude())));
    g_climateWndClimate.CopyFrom(scene->Climate());
    Recompute();
}

// The reverse direction passes on the climate but leaves the scene's latitude alone, as the
// question tells the user.
void CWndFunc_GlobeRad::TransferToScene() {
    CGSc* scene = m_pHost ? m_pHost->GetActiveScene() : nullptr;
    if (!scene || scene->GetCount() < 1)
        return;
    const QString question = QStringLiteral("Do you want to transfer the climate data\n") +
                             QStringLiteral("(but not the geographical latitude)\n") +
                             QStringLiteral("from the '") + GetFrameTitle() +
                             QStringLiteral("' window\n") +
                             QStringLiteral("to the latest active scene\n") + QStringLiteral("'") +
                             m_pHost->GetActiveSceneFrameTitle() + QStringLiteral("'?");
    if (!Ask(question))
        return;
    // The scene is fetched again after the question, since the earlier pointer may no longer be
    // valid once the dialog has run.
    scene = m_pHost->GetActiveScene();
    if (!scene)
        return;
    // The copy comes before the notification, so that windows which react to the event at once
    // find the new data.
    scene->Climate().CopyFrom(g_climateWndClimate);
    m_pHost->SetActiveDocumentModified();
    m_pHost->NotifySolarWnds(kSolarDataChanged);
}

void CWndFunc_GlobeRad::OnKeyDown(int key) {
    const int page = g_nClimatePage;
    // Month 1 to 12 of a page 1 cell. For cell 12 the quotient 11.5 / 12 truncates to 0 and the
    // result is 12; for cell 13 it truncates to 1, giving 13 - 12 = 1.
    auto rowOfCursor = [] {
        return g_nClimateCursor - 12 * int(std::trunc((g_nClimateCursor - 0.5) / 12));
    };
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (page == 1) {
            // Moves one parameter up or down within the same month. The limits keep the cursor in
            // 1 to 60: cells 1 to 12 have no row above and cells 49 to 60 none below.
            if (key == Qt::Key_PageUp && g_nClimateCursor > 12)
                g_nClimateCursor -= 12;
            else if (key == Qt::Key_PageDown && g_nClimateCursor < 49)
                g_nClimateCursor += 12;
            g_nClimateRow = rowOfCursor();
            repaint();
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (page == 1) {
            // Left and Right run through the cells without regard to rows, so Right from December
            // of one parameter (12) leads to January of the next (13).
            if (key == Qt::Key_Left && g_nClimateCursor > 1)
                --g_nClimateCursor;
            else if (key == Qt::Key_Right && g_nClimateCursor < 60)
                ++g_nClimateCursor;
            g_nClimateRow = rowOfCursor();
            repaint();
        } else if (page == 2 || page == 3) {
            if (key == Qt::Key_Left && g_nClimateRow > 0)
                --g_nClimateRow;
            else if (key == Qt::Key_Right && g_nClimateRow < 12)
                ++g_nClimateRow;
            // Keeps page 1's cursor on the same month, in its first row. The latitude has no cell
            // there, so it maps to cell 1.
            g_nClimateCursor = g_nClimateRow == 0 ? 1 : g_nClimateRow;
            repaint();
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // The lock stops the stepping of values by Up and Down. Selection, month mode and the
        // loads from Bird or the scene don't consult it.
        if (g_bClimateLocked)
            break;
        const int sign = key == Qt::Key_Up ? 1 : -1;
        bool changed = false;
        if (page == 1) {
            // Splits the cell number into month and parameter: cell 27 gives 26 % 12 = 2 and
            // trunc(26.5 / 12) = 2, so Wt of March is stepped.
            changed = g_climateWndClimate.StepMonthly(
                (g_nClimateCursor - 1) % 12, int(std::trunc((g_nClimateCursor - 0.5) / 12)), sign);
        } else if (page == 2 || page == 3) {
            // Row 0 steps the latitude; the other rows step one monthly value, the probability on
            // page 2 and the Dcs correction on page 3.
            if (g_nClimateRow == 0)
                changed = g_climateWndLatitude.Step(sign);
            else
                changed = g_climateWndClimate.StepMonthly(g_nClimateRow - 1,
                                                          page == 2 ? ATM_PROB : ATM_DCS, sign);
        }
        if (changed)
            Recompute();
        break;
    }
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
        SetPage(key - Qt::Key_0);
        break;
    case Qt::Key_M:
        // The mode affects each page through DayValue, DayPars and GetMonthClimateValue, so the
        // curves and sums are computed again.
        g_nClimateMonthMode = g_nClimateMonthMode == 1 ? 2 : 1;
        Recompute();
        break;
    case Qt::Key_L:
        g_bClimateLocked = !g_bClimateLocked;
        repaint();
        break;
    case Qt::Key_V:
        // The weighting by mean cloudiness concerns the curves of page 3, so the key has no effect
        // on the others.
        if (page == 3) {
            g_bClimateMeanDay = !g_bClimateMeanDay;
            Recompute();
        }
        break;
    case Qt::Key_B:
        LoadFromBird();
        break;
    case Qt::Key_F:
        LoadFromScene();
        break;
    case Qt::Key_T:
        TransferToScene();
        break;
    default:
        break;
    }
    CWndFunc::OnKeyDown(key);
}

void CWndFunc_GlobeRad::OnRButtonDown() {
    if (TurnPage(g_nClimatePage))
        Rebuild();
    CWndFunc::OnRButtonDown();
}

// ---------------------------------------------------------------------------------------------
// Legend and monthly tables

template <class Cell> void CWndFunc_GlobeRad::DrawMonthRow(int top, Cell cell) {
    // Calls cell once per month with g_rcLegend set to that month's box. The cell function draws
    // into this shared rectangle and gets the month index from 0.
    const int h = LineHeight();
    for (int m = 0; m < 12; ++m) {
        // Multiplying before dividing keeps the columns aligned with the twelve parts of the axis.
        // For a plot 500 wide the last column starts at 458, whereas 11 * (500 / 12) would give
        // 451.
        const int left = m_nMarginX + m_nPlotW * m / 12;
        g_rcLegend = QRect(left, top, m_nPlotW / 12, h);
        cell(m);
    }
}

void CWndFunc_GlobeRad::DrawCentredLine(int top, const QString& text, const QColor& color) {
    g_rcLegend = QRect(0, top, m_nClientW, LineHeight());
    DrawTextCentred(text, color);
}

// Centres a line made of differently coloured pieces: the widths are added up first, then the
// pieces are drawn one after another from the computed left edge.
void CWndFunc_GlobeRad::DrawCentredRuns(int top,
                                        const std::vector<std::pair<QString, QColor>>& runs) {
    // The metrics come from the memory painter when there is one, so the measured width matches
    // the font in use there; otherwise m_font serves.
    const QFontMetrics fm = m_pMemDC ? m_pMemDC->fontMetrics() : QFontMetrics(m_font);
    int width = 0;
    for (const auto& run : runs)
        width += fm.horizontalAdvance(run.first);
    // The width is kept at 1 or more so that an empty list still gives a valid rectangle.
    g_rcLegend = QRect((m_nClientW - width) / 2, top, std::max(1, width), LineHeight());
    for (const auto& run : runs)
        DrawTextRun(run.first, run.second);
}

// The last argument marks the latitude as selected when the row is 0. Pages 2 and 3 share this
// line.
void CWndFunc_GlobeRad::DrawLatitudeLine() {
    DrawTextRun(QStringLiteral("   ") + LatitudeText() + QStringLiteral("   "), -1,
                g_nClimateRow == 0);
    LegendGap();
    DrawTextRun(QStringLiteral("'M' ") + ModeText(), -1);
    LegendGap();
    DrawTextRun(LockText(), -1);
}

// Draws the page title and the argument line, then hands over to the legend of the page.
// m_strLegend is started afresh here, and the page functions append to it, so they rely on being
// called from this point.
void CWndFunc_GlobeRad::DrawExtra() {
    m_strLegend = GetFrameTitle() + g_strLegendSep;
    const int page = g_nClimatePage;
    if (page < 1 || page > 3)
        return;
    const int h = LineHeight();
    static const char* const kTitles[3] = {"1: Extraterrestrial kW/m2",
                                           "2: Light day duration, hours", "3: Daily sum, kWh/m2"};
    g_rcLegend = QRect(0, h / 3, m_nClientW, 4 * h / 3 - h / 3);
    DrawTextCentred(QStringLiteral("Page ") + QLatin1String(kTitles[page - 1]) +
                        QStringLiteral(".") + kKeysHint,
                    -1);
    g_rcLegend = QRect(0, m_nClientH - 4 * h / 3, m_nClientW, 4 * h / 3 - h / 3);
    DrawTextCentred(kArgumentLine, -1);
    if (page == 1)
        DrawLegendPage1();
    else if (page == 2)
        DrawLegendPage2();
    else
        DrawLegendPage3();
}

// Draws the curve names and the editable table of five parameters by twelve months, then writes
// the same table as tab-separated text with months as rows.
void CWndFunc_GlobeRad::DrawLegendPage1() {
    const int h = LineHeight();
    const int mx = m_nMarginX;
    const int my = m_nMarginY;
    const QString& sep = g_strLegendSep;

    // The y axis of this page has 15 parts of 0.1, so 2 / 15 of the plot height puts the legend
    // half a line below the 1.3 mark.
    StartLegendLine(mx + 25, my + 2 * m_nPlotH / 15 + h / 2);
    DrawTextRun(QStringLiteral("Curves: "), -1);
    for (int i = 1; i <= 6; ++i) {
        if (i > 1)
            DrawTextRun(QStringLiteral(", "), -1);
        DrawTextRun(QLatin1String(kPage1[i - 1].screen), i);
    }
    LegendGap();
    DrawTextRun(QStringLiteral("'M' ") + ModeText(), -1);
    LegendGap();
    DrawTextRun(LockText(), -1);
    NextLegendLine();
    DrawTextRun(QStringLiteral("Parameters: monthly data Pr, Oz, Wt, BT, GA\n") + KeysText(1), -1);

    // One caption and five parameter rows make the six lines that are centred here.
    const int top = (m_nClientH - 6 * h) / 2;
    DrawCentredLine(top, QStringLiteral("Set monthly Bird Model data"));
    for (int p = 0; p < 5; ++p)
        DrawMonthRow(top + (p + 1) * h, [this, p](int m) {
            // Parameter p is drawn as curve p + 2, because the date and Ext come before Pr. The
            // comparison is the inverse of the cell numbering in OnKeyDown and has to change with
            // it.
            DrawTextCentred(QString::asprintf("%.2f", GetMonthClimateValue(m, p)), p + 2,
                            g_nClimateCursor == 12 * p + m + 1);
        });

    QString& t = m_strLegend;
    t += QStringLiteral("Page 1: Extraterrestrial kW/m2") + sep + sep + kArgumentLine + sep + sep;
    t += QStringLiteral("Curves: ") + sep;
    for (int i = 1; i <= 6; ++i)
        t += QString::asprintf("%i) ", i) + QLatin1String(kPage1[i - 1].screen) + sep;
    t += sep + QStringLiteral("Mode: ") + ModeText() + sep;
    t += sep + QStringLiteral("Table: Bird Model monthly data") + sep;
    t += QStringLiteral("Month\tPr\tOz\tWt\tBT\tGA") + sep;
    for (int m = 0; m < 12; ++m) {
        t += QString::asprintf("%i", m + 1);
        for (int p = 0; p < 5; ++p)
            t += QString::asprintf("\t%.2f", GetMonthClimateValue(m, p));
        t += sep;
    }
}

// Shows probabilities and sunny hours per month, the average day and the yearly totals, on screen
// and as text.
void CWndFunc_GlobeRad::DrawLegendPage2() {
    // Must come first: the tables below print the hours it computes. The Tot_H sums come from
    // Evaluate instead.
    SumMonths();
    const int h = LineHeight();
    const int mx = m_nMarginX;
    const int my = m_nMarginY;
    const QString& sep = g_strLegendSep;

    StartLegendLine(mx + 25, my + 25);
    DrawTextRun(QStringLiteral("E -- sun elevation above horizon, degrees"), -1);
    NextLegendLine();
    DrawTextRun(QStringLiteral("Curves: "), -1);
    for (int i = 1; i <= 7; ++i) {
        if (i > 1)
            DrawTextRun(QStringLiteral(", "), -1);
        DrawTextRun(QLatin1String(kPage2[i - 1].screen), i);
    }
    NextLegendLine();
    DrawTextRun(QStringLiteral("Parameters: latitude and monthly probabilites of clear sky\n") +
                    KeysText(2),
                -1);
    NextLegendLine();
    NextLegendLine();
    DrawLatitudeLine();

    // Months are counted from 0 in the tables and from 1 in DaysInMonth.
    auto days = [](int m) { return double(DaysInMonth(m + 1)); };
    int top = (m_nClientH - 9 * h) / 2;
    DrawCentredLine(top, QStringLiteral("Monthly probabilities (%) and sunny hours graded by E"));
    top += h;
    DrawMonthRow(top, [this](int m) {
        DrawTextCentred(QString::asprintf("%.0f", 100.0 * GetMonthClimateValue(m, ATM_PROB)), 1,
                        g_nClimateRow == m + 1);
    });
    for (int e = 0; e < 6; ++e) {
        top += h;
        DrawMonthRow(top, [this, e](int m) {
            // Limit e has the colour of curve e + 2, so each row matches its "E >" curve.
            DrawTextCentred(QString::asprintf("%.0f", g_dMonthSunHours[e][m]), e + 2);
        });
    }
    top += 2 * h;
    DrawCentredLine(top, QStringLiteral("Average days: sunny hours and Tot_H sums kWh/m2"));
    top += h;
    DrawMonthRow(top, [this, days](int m) {
        // Monthly hours divided by the length of the month give the average day: 155 hours in a
        // 31-day month show as 5.00.
        DrawTextCentred(QString::asprintf("%.2f", g_dMonthSunHours[0][m] / days(m)), 2);
    });
    top += h;
    DrawMonthRow(top, [this, days](int m) {
        DrawTextCentred(QString::asprintf("%.2f", g_dMonthSum[3][m] / days(m)), kTotHColor);
    });

    const QString yearCaption =
        QStringLiteral("Yearly probability (%), sunny hours graded by E, and Tot_H sum kWh/m2");
    // Leaves room for the caption and the line of values, ending 25 pixels above the bottom of the
    // plot.
    const int yearTop = my + m_nPlotH - 2 * h - 25;
    DrawCentredLine(yearTop, yearCaption);
    // Each number takes the colour of its curve and the separators the text colour, which is why
    // the line is put together from separate runs.
    std::vector<std::pair<QString, QColor>> runs{{YearlyProbabilityText(), FuncColor(1)},
                                                 {QStringLiteral(", "), g_clrText},
                                                 {QStringLiteral("hours "), g_clrText}};
    for (int e = 0; e < 6; ++e) {
        runs.emplace_back(QString::asprintf("%.0f", g_dYearSunHours[e]), FuncColor(e + 2));
        runs.emplace_back(QStringLiteral(", "), g_clrText);
    }
    runs.emplace_back(QStringLiteral("Tot_H "), g_clrText);
    runs.emplace_back(QString::asprintf("%.0f", g_dYearSum[3]), kTotHColor);
    DrawCentredRuns(yearTop + h, runs);

    QString& t = m_strLegend;
    t +=
        QStringLiteral("Page 2: Light day duration, hours") + sep + sep + kArgumentLine + sep + sep;
    t += QStringLiteral("E -- sun elevation above horizon, degrees") + sep + sep;
    t += QStringLiteral("Curves: ") + sep;
    for (int i = 1; i <= 7; ++i)
        t += QString::asprintf("%i) ", i) + QLatin1String(kPage2[i - 1].screen) + sep;
    t += sep + QStringLiteral("Mode: ") + ModeText() + sep;
    t += sep + LatitudeText() + sep;
    t += sep +
         QStringLiteral(
             "Table: Monthly probabilities (%), sunny hours graded by E, and average days") +
         sep;
    t += QStringLiteral("Month\tProb\tE> 0\tE>15\tE>30\tE>45\tE>60\tE>75\t<Hours>") + sep;
    for (int m = 0; m < 12; ++m) {
        t += QString::asprintf("%i\t%.0f", m + 1, 100.0 * GetMonthClimateValue(m, ATM_PROB));
        for (int e = 0; e < 6; ++e)
            t += QString::asprintf("\t%.0f", g_dMonthSunHours[e][m]);
        t += QString::asprintf("\t%.2f", g_dMonthSunHours[0][m] / days(m)) + sep;
    }
    t += sep + QStringLiteral("Table: ") + yearCaption + sep;
    t += QStringLiteral("Year\tProb\tE>0\tE>15\tE>30\tE>45\tE>60\tE>75\tTot_H") + sep;
    // The leading tab leaves the "Year" cell empty, so the values stand under their own headings.
    t += QStringLiteral("\t") + YearlyProbabilityText();
    for (int e = 0; e < 6; ++e)
        t += QString::asprintf("\t%.0f", g_dYearSunHours[e]);
    t += QString::asprintf("\t%.0f", g_dYearSum[3]) + sep;
}

// Shows the Dcs corrections with the monthly and yearly sums. The sums were filled by Evaluate for
// this page, and 'V' changes the curves and the caption but not these tables.
void CWndFunc_GlobeRad::DrawLegendPage3() {
    const int h = LineHeight();
    const int mx = m_nMarginX;
    const int my = m_nMarginY;
    const QString& sep = g_strLegendSep;
    const QString cloudiness =
        g_bClimateMeanDay ? QStringLiteral("mean cloudiness") : QStringLiteral("100% clear sky");

    StartLegendLine(mx + 25, my + 25);
    DrawTextRun(QStringLiteral("Curves ('V' ") + cloudiness + QStringLiteral("): "), -1);
    for (int i = 1; i <= 6; ++i) {
        if (i > 1)
            DrawTextRun(QStringLiteral(", "), -1);
        DrawTextRun(QLatin1String(kPage3[i - 1].screen), i);
    }
    NextLegendLine();
    DrawTextRun(QStringLiteral("Parameters: latitude and monthly Dcs-corrections\n") + KeysText(3),
                -1);
    NextLegendLine();
    NextLegendLine();
    DrawLatitudeLine();

    auto days = [](int m) { return double(DaysInMonth(m + 1)); };
    int top = (m_nClientH - 8 * h) / 2;
    DrawCentredLine(top, QStringLiteral("Monthly Dcs-corrections and sums kWh/m2"));
    top += h;
    DrawMonthRow(top, [this](int m) {
        DrawTextCentred(QString::asprintf("%.2f", GetMonthClimateValue(m, ATM_DCS)), 1,
                        g_nClimateRow == m + 1);
    });
    // Row k of the sums has the colour of curve k + 2: curve 1 is Dcs, so Dir_N starts at 2 and
    // Ext_H is 6.
    for (int k = 0; k < 5; ++k) {
        top += h;
        DrawMonthRow(top, [this, k](int m) {
            DrawTextCentred(QString::asprintf("%.0f", g_dMonthSum[k][m]), k + 2);
        });
    }
    top += 2 * h;
    DrawCentredRuns(top, {{QStringLiteral("Average days: "), g_clrText},
                          {QStringLiteral("Tot_H"), FuncColor(5)},
                          {QStringLiteral(" sums kWh/m2"), g_clrText}});
    top += h;
    DrawMonthRow(top, [this, days](int m) {
        // Row 3 is Tot_H, here divided by the days of the month and drawn in the colour of its
        // curve, 5.
        DrawTextCentred(QString::asprintf("%.2f", g_dMonthSum[3][m] / days(m)), 5);
    });

    const int yearTop = my + m_nPlotH - 2 * h - 25;
    DrawCentredLine(yearTop, QStringLiteral("Yearly sums kWh/m2"));
    std::vector<std::pair<QString, QColor>> runs;
    // The separator precedes each value except the first, so the centred line doesn't end in a
    // comma.
    for (int k = 0; k < 5; ++k) {
        if (k > 0)
            runs.emplace_back(QStringLiteral(", "), g_clrText);
        runs.emplace_back(QString::asprintf("%.0f", g_dYearSum[k]), FuncColor(k + 2));
    }
    DrawCentredRuns(yearTop + h, runs);

    QString& t = m_strLegend;
    t += QStringLiteral("Page 3: Daily sum, kWh/m2") + sep + sep + kArgumentLine + sep + sep;
    t += QStringLiteral("Curves (") + cloudiness + QStringLiteral("): ") + sep;
    for (int i = 1; i <= 6; ++i)
        t += QString::asprintf("%i) ", i) + QLatin1String(kPage3[i - 1].screen) + sep;
    t += sep + QStringLiteral("Mode: ") + ModeText() + sep;
    t += sep + LatitudeText() + sep;
    t += sep +
         QStringLiteral(
             "Table: Monthly Dcs-corrections and sums kWh/m2; Tot_H sums of average days") +
         sep;
    t += QStringLiteral("Month\tDcs\tDir_N\tDir_H\tDif_H\tTot_H\tExt_H\t<Tot_H>") + sep;
    // The text has one line per month, while the screen shows the months as columns. The last
    // column is the average day's Tot_H.
    for (int m = 0; m < 12; ++m) {
        t += QString::asprintf("%i\t%.2f", m + 1, GetMonthClimateValue(m, ATM_DCS));
        for (int k = 0; k < 5; ++k)
            t += QString::asprintf("\t%.0f", g_dMonthSum[k][m]);
        t += QString::asprintf("\t%.2f", g_dMonthSum[3][m] / days(m)) + sep;
    }
    t += sep + QStringLiteral("Table: Yearly sums kWh/m2") + sep;
    t += QStringLiteral("Year\tDir_N\tDir_H\tDif_H\tTot_H\tExt_H") + sep;
    // Each value brings its own leading tab, so here too the "Year" cell stays empty and the
    // columns line up with the heading.
    for (int k = 0; k < 5; ++k)
        t += QString::asprintf("\t%.0f", g_dYearSum[k]);
    t += sep;
}

} // namespace korvel
