/*
 * Plots a clear-sky model against the zenith angle on three pages, with each curve defined by a
 * row in a per-page table. The curve functions read the shared model when they are called, so a
 * parameter step needs just a new evaluation of the existing arrays (Recompute), while a page
 * change needs new arrays and newly registered functions (RebuildPage). Page, model and selections
 * are globals, so the key handlers change them first and then refresh the window. DrawExtra lays
 * the legend out on screen and composes its text version in the same pass, using the same name and
 * parameter helpers.
 */
#include "solar/ui/CWndFunc_BirdModel.h"

#include <Qt>

#include <algorithm>

namespace korvel {

// The monthly climate window reads this model too: its LoadFromBird copies the parameters held
// here to its twelve months.
CBirdModel g_birdWndModel;
int g_nBirdPage = 3;
// Pages 2 and 3 keep separate selections, so moving the selection on one page leaves the other
// page's choice as it was.
int g_nBirdSelPage2 = 1;
int g_nBirdSelPage3 = 1;

namespace {

using Curve = double (*)(const double& z);

// One curve of a page. The function is a plain pointer, which the table lambdas convert to because
// they capture nothing; they reach the model through the global instead.
struct CurveDef {
    Curve function;
    const char* column;
    const char* legend;
    QColor color;
};

// The position in a page table is the curve index used for AddFunc, the column and the legend. A
// row added here also needs CurveCount raised, since that count, not the array size, bounds the
// access.
const CurveDef kPage1[] = {
    {[](const double& z) { return g_birdWndModel.AirMass(z); },
     "Air M",
     "Air mass M",
     {0, 255, 255}},
    {[](const double& z) { return g_birdWndModel.CorrM(z); },
     "Corr M",
     "Pressure-corrected M",
     {0, 0, 255}},
};
// DrawExtra breaks this page's curve list before index 4, the first aerosol row, so reordering or
// inserting rows moves that break.
const CurveDef kPage2[] = {
    {[](const double& z) { return g_birdWndModel.TRayleigh(z); },
     "Rayl.",
     "Rayleigh",
     {0, 192, 192}},
    {[](const double& z) { return g_birdWndModel.TOzone(z); }, "Ozone", "Ozone", {255, 0, 0}},
    {[](const double& z) { return g_birdWndModel.TGases(z); }, "CO2+O2", "CO2+O2", {0, 255, 0}},
    {[](const double& z) { return g_birdWndModel.TWater(z); }, "Water", "Water", {0, 0, 255}},
    {[](const double& z) { return g_birdWndModel.TAerosol(z); },
     "A-s as",
     "Aerosol (a+s)",
     {255, 0, 255}},
    {[](const double& z) { return g_birdWndModel.TAerosolAbs(z); },
     "A-s a",
     "Aerosol (a)",
     {255, 192, 0}},
    {[](const double& z) { return g_birdWndModel.TAerosolScat(z); },
     "A-s s",
     "Aerosol (s)",
     {192, 192, 0}},
};
const CurveDef kPage3[] = {
    {[](const double& z) { return g_birdWndModel.DirN(z); }, "Dir_N", "Dir_N", {255, 0, 0}},
    {[](const double& z) { return g_birdWndModel.DirH(z); }, "Dir_H", "Dir_H", {128, 0, 255}},
    {[](const double& z) { return g_birdWndModel.DasH(z); }, "Das_H", "Das_H", {192, 192, 0}},
    {[](const double& z) { return g_birdWndModel.DifH(z); }, "Dif_H", "Dif_H", {0, 255, 0}},
    {[](const double& z) { return g_birdWndModel.TotH(z); }, "Tot_H", "Tot_H", {255, 0, 255}},
    {[](const double& z) { return g_birdWndModel.CosZ(z) * CBirdModel::kSolarConstant; },
     "Ext_H",
     "Ext_H",
     {255, 192, 0}},
};

const CurveDef* PageCurves(int page) {
    switch (page) {
    case 1:
        return kPage1;
    case 2:
        return kPage2;
    case 3:
        return kPage3;
    default:
        return nullptr;
    }
}

const CurveDef* CurveOf(int page, int i) {
    const CurveDef* curves = PageCurves(page);
    return curves && i >= 0 && i < CWndFunc_BirdModel::CurveCount(page) ? &curves[i] : nullptr;
}

const QString kKeysHint = QStringLiteral(" Keys '1' - '3' or right-click switch pages.");
const QString kArgumentLine =
    QStringLiteral("Argument: zenith angle Z (from Zenith to visible Sun), degrees");
const QString kPresetHint =
    QStringLiteral("Use keys '8', '9', '0' for USS-, MLS-Atmosphere, Default");
const QString kExtraterrestrial = QStringLiteral("All at Extraterrestrial constant 1.367 kW/m2");

} // namespace

// The arrays are allocated before the functions are registered, and both before Recalc evaluates
// them. InitFuncs is virtual, but during this constructor the call resolves to this class's
// version. With 91 points over 0 to 90, neighbouring samples are one degree apart.
CWndFunc_BirdModel::CWndFunc_BirdModel(QWidget* parent) : CWndFunc(parent) {
    AllocFuncs(CurveCount(g_nBirdPage), kPoints);
    InitFuncs();
    SetArgRange(0, 90);
    Recalc();
}

CWndFunc_BirdModel::~CWndFunc_BirdModel() = default;

// These counts must equal the row counts of kPage1, kPage2 and kPage3. A larger number would let
// CurveOf point past the end of a table.
int CWndFunc_BirdModel::CurveCount(int page) {
    switch (page) {
    case 1:
        return 2;
    case 2:
        return 7;
    case 3:
        return 6;
    default:
        return 0;
    }
}

QString CWndFunc_BirdModel::PageTitle(int page) {
    switch (page) {
    case 1:
        return QStringLiteral("1: Air mass");
    case 2:
        return QStringLiteral("2: Transmittance");
    case 3:
        return QStringLiteral("3: Irradiance, kW/m2");
    default:
        return QString();
    }
}

QString CWndFunc_BirdModel::ColumnName(int page, int i) {
    const CurveDef* curve = CurveOf(page, i);
    return curve ? QString::fromLatin1(curve->column) : QStringLiteral("???");
}

QString CWndFunc_BirdModel::LegendName(int page, int i) {
    const CurveDef* curve = CurveOf(page, i);
    return curve ? QString::fromLatin1(curve->legend) : QStringLiteral("???");
}

QString CWndFunc_BirdModel::GetArgName() const {
    return QStringLiteral("Z, deg");
}

QString CWndFunc_BirdModel::GetFuncName(int i) const {
    return ColumnName(g_nBirdPage, i);
}

int CWndFunc_BirdModel::GetPage() const {
    return g_nBirdPage;
}

void CWndFunc_BirdModel::InitFuncs() {
    const int n = CurveCount(g_nBirdPage);
    for (int i = 0; i < n; ++i) {
        const CurveDef* curve = CurveOf(g_nBirdPage, i);
        AddFunc(i, curve->function, curve->color);
    }
}

// Fixed ranges keep curves comparable while parameters are stepped, because the scale doesn't
// follow the data. The third value is the number of divisions: 0 to 1.4 in 14 parts puts a mark at
// each 0.1.
void CWndFunc_BirdModel::SetYAxis() {
    switch (g_nBirdPage) {
    case 1:
        m_yAxis.Set(0, 10, 10);
        break;
    case 2:
        m_yAxis.Set(0, 1, 10);
        break;
    case 3:
        m_yAxis.Set(0, 1.4, 14);
        break;
    default:
        CWndFunc::SetYAxis();
        break;
    }
}

void CWndFunc_BirdModel::SetPage(int page) {
    if (page < 1 || page > 3 || page == g_nBirdPage)
        return;
    // The global is set before the rebuild because InitFuncs and SetYAxis read the page from it
    // rather than from an argument.
    g_nBirdPage = page;
    RebuildPage(CurveCount(page), kPoints, 0, 90);
}

// For changes of model values on the same page: the arrays and functions stay, the values are
// evaluated again, then mapped to pixels, and a repaint is requested.
void CWndFunc_BirdModel::Recompute() {
    Recalc();
    MapToPixels();
    update();
}

void CWndFunc_BirdModel::OnKeyDown(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int sign = key == Qt::Key_Left ? -1 : 1;
        // Page 1 has one parameter, so its number is fixed at 1 (Pr). The numbers are those of
        // ParameterText, and the switch below must keep the same order.
        const int parameter = g_nBirdPage == 1   ? 1
                              : g_nBirdPage == 2 ? g_nBirdSelPage2
                              : g_nBirdPage == 3 ? g_nBirdSelPage3
                                                 : 0;
        // The Step calls report whether the value changed, so a step without effect costs no
        // recomputation.
        bool changed = false;
        switch (parameter) {
        case 1:
            changed = g_birdWndModel.StepPr(sign);
            break;
        case 2:
            changed = g_birdWndModel.StepOz(sign);
            break;
        case 3:
            changed = g_birdWndModel.StepWt(sign);
            break;
        case 4:
            changed = g_birdWndModel.StepBT(sign);
            break;
        case 5:
            changed = g_birdWndModel.StepGA(sign);
            break;
        default:
            break;
        }
        if (changed)
            Recompute();
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Points at the selection of the shown page so that one piece of code can move either of
        // them. Page 1 has nothing to select and leaves the pointer null.
        int* selected = g_nBirdPage == 2   ? &g_nBirdSelPage2
                        : g_nBirdPage == 3 ? &g_nBirdSelPage3
                                           : nullptr;
        if (!selected)
            break;
        // Page 2 offers Pr, Oz, Wt and BT; page 3 adds GA as the fifth. DrawExtra lists the same
        // numbers of parameters.
        const int last = g_nBirdPage == 2 ? 4 : 5;
        // The selection stops at the ends and doesn't wrap: Up at 1 stays at 1, and Down at 4 on
        // page 2 stays at 4. An unchanged selection causes no repaint.
        const int moved =
            key == Qt::Key_Up ? std::max(1, *selected - 1) : std::min(last, *selected + 1);
        if (moved != *selected) {
            *selected = moved;
            update();
        }
        break;
    }
    case Qt::Key_0:
    case Qt::Key_8:
    case Qt::Key_9: {
        const bool changed = key == Qt::Key_0   ? g_birdWndModel.SetDefault()
                             : key == Qt::Key_8 ? g_birdWndModel.SetUSS()
                                                : g_birdWndModel.SetMLS();
        if (changed)
            Recompute();
        break;
    }
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
        // Qt's digit key codes are consecutive, so Key_2 - Key_0 gives page 2.
        SetPage(key - Qt::Key_0);
        break;
    default:
        break;
    }
    // The base class receives the key in every case, including those handled above.
    CWndFunc::OnKeyDown(key);
}

void CWndFunc_BirdModel::OnRButtonDown() {
    // The curve count is looked up after TurnPage, so it belongs to the page that g_nBirdPage then
    // holds.
    if (TurnPage(g_nBirdPage))
        RebuildPage(CurveCount(g_nBirdPage), kPoints, 0, 90);
    CWndFunc::OnRButtonDown();
}

QString CWndFunc_BirdModel::ParameterText(int parameter) const {
    const CBirdModel& m = g_birdWndModel;
    switch (parameter) {
    case 1:
        return QString::asprintf("Pr = %.2f bar -- pressure", m.GetPr());
    case 2:
        return QString::asprintf("Oz = %.2f cm -- ozone", m.GetOz());
    case 3:
        return QString::asprintf("Wt = %.1f cm -- water", m.GetWt());
    case 4:
        return QString::asprintf("BT = %.2f -- broadband turbidity", m.GetBT());
    case 5:
        return QString::asprintf("GA = %.2f -- ground albedo", m.GetGA());
    default:
        return QString();
    }
}

void CWndFunc_BirdModel::DrawExtra() {
    const int page = g_nBirdPage;
    const QString& sep = g_strLegendSep;
    // The text starts with the window title before the page is tested, so an unknown page leaves a
    // title-only legend rather than the text of an earlier drawing.
    m_strLegend = GetFrameTitle() + sep;
    if (page < 1 || page > 3)
        return;
    const int h = LineHeight();
    const int mx = m_nMarginX;
    const int my = m_nMarginY;

    // The height expression comes to one line: with h = 16 it is 21 - 5 = 16, starting 5 pixels
    // from the top. The strip at the bottom mirrors this, ending the same h / 3 above the client
    // edge.
    g_rcLegend = QRect(0, h / 3, m_nClientW, 4 * h / 3 - h / 3);
    DrawTextCentred(QStringLiteral("Page ") + PageTitle(page) + QStringLiteral(".") + kKeysHint,
                    -1);
    g_rcLegend = QRect(0, m_nClientH - 4 * h / 3, m_nClientW, 4 * h / 3 - h / 3);
    DrawTextCentred(kArgumentLine, -1);

    const int n = CurveCount(page);
    const int parameters = page == 1 ? 1 : page == 2 ? 4 : 5;
    const int selected = page == 1 ? 1 : page == 2 ? g_nBirdSelPage2 : g_nBirdSelPage3;
    // The line counts match what is drawn below. Page 2 has 8 lines (two of curves, a heading,
    // four parameters, the preset hint) and ends 25 pixels above the plot bottom. Page 3 has 10,
    // including one blank, and is centred. Adding a line means changing these numbers.
    const int top = page == 1   ? my + 25
                    : page == 2 ? my + m_nPlotH - 8 * h - 25
                                : (m_nClientH - 10 * h) / 2;
    StartLegendLine(mx + 25, top);
    if (page == 3) {
        DrawTextRun(kExtraterrestrial, -1);
        NextLegendLine();
        NextLegendLine();
    }
    DrawTextRun(QStringLiteral("Curves: "), -1);
    for (int i = 0; i < n; ++i) {
        if (page == 2 && i == 4) {
            NextLegendLine();
            DrawTextRun(QStringLiteral("Curves: "), -2);
        }
        DrawTextRun(LegendName(page, i), i);
        // (Page 2 ends its first line with ", " after "Water" too.)
        if (i + 1 < n)
            DrawTextRun(QStringLiteral(", "), -1);
    }
    NextLegendLine();
    DrawTextRun(page == 1 ? QStringLiteral("Parameter (use left/right arrow keys to change):")
                          : QStringLiteral("Parameters (use arrow keys to select/change):"),
                -1);
    for (int p = 1; p <= parameters; ++p) {
        NextLegendLine();
        DrawTextRun(QStringLiteral("   ") + ParameterText(p) + QStringLiteral("   "), -1,
                    page == 1 || p == selected);
    }
    NextLegendLine();
    DrawTextRun(kPresetHint, -1);

    // The legend text.
    QString& t = m_strLegend;
    // The text version numbers curves and parameters from 1 and puts each on its own line, unlike
    // the comma-separated run on screen.
    t += QStringLiteral("Page ") + PageTitle(page) + sep;
    t += sep;
    t += kArgumentLine + sep;
    t += sep;
    if (page == 3)
        t += kExtraterrestrial + sep + sep;
    t += QStringLiteral("Curves: ") + sep;
    for (int i = 0; i < n; ++i)
        t += QString::asprintf("%i) ", i + 1) + LegendName(page, i) + sep;
    t += sep;
    t += (page == 1 ? QStringLiteral("Parameter:") : QStringLiteral("Parameters:")) + sep;
    for (int p = 1; p <= parameters; ++p)
        t += QString::asprintf("%i) ", p) + ParameterText(p) + sep;
}

} // namespace korvel
