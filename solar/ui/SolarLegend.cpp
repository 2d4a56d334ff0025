/*
 * Turns engine results into the words, numbers and colours of a legend, once as coloured spans for
 * the screen and once as plain text. Both legend builders take the same path: Begin writes the
 * title, then either Centered puts a message in place of the curves, or NormalBlock writes the
 * system, latitude, keys and curve list and the page's own branch adds the table. The name, count
 * and colour functions share one numbering, in which 0 is the argument column and curves start at
 * 1. CTextLines gathers the plain text along the way, and it is stored in the legend last.
 */
#include "solar/ui/SolarLegend.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/SunTime.h"
#include "framework/ui/NumberText.h"
#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CSolarDayCurves.h"
#include "solar/engine/CSolarYearSums.h"
#include "solar/engine/SolarEngineDefs.h"

namespace korvel {

namespace {

// Two characters long, which Lines relies on when it skips a separator.
constexpr const char* kCrLf = "\r\n";
constexpr const char* kPagesHint = " Keys '1' - '3' or right-click switch pages.";

// Each part must lie in 0 .. 255, since a larger one would spill into the channel above it.
// Rgb(255, 128, 0) gives 0xFF8000.
int Rgb(int r, int g, int b) {
    return (r << 16) | (g << 8) | b;
}

// Names of the curves 1 .. 5 by page; page 1 has a line with and one without a system.
constexpr std::array<const char*, 5> kDayPage1System = {"Dir_N", "cos_i", "Dir_S", "Dif_H",
                                                        "Tot_S"};
constexpr std::array<const char*, 5> kDayPage1None = {"Dir_N", "cos_Z", "Dir_H", "Dif_H", "Tot_H"};
// The order fixes the curve numbers: Full is curve 4 and Self curve 5 here, and the colour table
// and the page 2 table of the day legend index by the same positions.
constexpr std::array<const char*, 5> kDayPage2 = {"Dir_S", "Tot_S", "Max 1", "Full", "Self"};
constexpr std::array<const char*, 3> kOutputPage = {"No Sh", "Full", "Self"};
constexpr std::array<const char*, 4> kYearPage1System = {"Dir_N", "Dir_S", "Dif_H", "Tot_S"};
constexpr std::array<const char*, 4> kYearPage1None = {"Dir_N", "Dir_H", "Dif_H", "Tot_H"};
constexpr std::array<const char*, 2> kYearPage2 = {"Full, %", "Self, %"};

template <std::size_t N> std::string Pick(const std::array<const char*, N>& names, int c) {
    return (c >= 1 && c <= static_cast<int>(N)) ? names[static_cast<std::size_t>(c - 1)] : "???";
}

std::string WithoutFullStop(std::string s) {
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

std::string DayPageTitle(int page) {
    switch (page) {
    case 1:
        return "1: Irradiance, kW/m2.";
    case 2:
        return "2: Shading.";
    case 3:
        return "3: System output, kW.";
    default:
        return "???";
    }
}

std::string YearPageTitle(int page) {
    switch (page) {
    case 1:
        return "1: Daily sum, kWh/m2.";
    case 2:
        return "2: Daily shading, %.";
    case 3:
        return "3: Daily system output, kWh.";
    default:
        return "???";
    }
}

// Splits a text at its "\r\n" line ends.
std::vector<std::string> Lines(std::string_view text) {
    // "a\r\nb" finds a separator at 1, stores "a", goes on at 3 and stores "b" as the rest. An
    // empty text gives one empty line, and a separator at the very end gives an empty last line.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(kCrLf, start);
        out.emplace_back(
            text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos)
            return out;
        start = end + 2;
    }
}

// Collects the legend text line by line.
class CTextLines {
public:
    // Every line gets its ending here, so the finished text also ends with one.
    void Line(const std::string& s) { m_text += s + kCrLf; }
    void Blank() { m_text += kCrLf; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Curve 1, the output without shading, is shown in whole percent, the shaded curves 2 and 3 with
// one decimal: 100 and 94.4.
std::string PercentText(int c, double percent) {
    return c == 1 ? FormatNumberStd("%.0f", percent) : FormatNumberStd("%.1f", percent);
}

std::string AreaLine(const CCollectorSystem& s) {
    const int n = s.GetElementCount();
    return FormatNumberStd("Area: %i %s * %.2f m * %.2f m = %.2f m2", n,
                           n > 1 ? "shields" : "shield", s.GetDX(), s.GetDY(), s.GetArea());
}

// The efficiency is held as a fraction and shown in percent, so 0.15 reads "15.0 %".
std::string EfficiencyLine(const CCollectorSystem& s) {
    return FormatNumberStd("Efficiency: %.1f %% (use key 'E')", s.GetEfficiency() * 100.0);
}

// The curve line of the block: "Curves: " and the names in their colours.
CLegendLine CurvesLine(const std::vector<std::string>& names, const std::vector<int>& colors) {
    // Labels and commas carry -1 and so take the window's text colour. Both vectors must have the
    // same length, as colors is read at the index of names.
    CLegendLine line{{"Curves: ", -1}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            line.push_back({", ", -1});
        line.push_back({names[i], colors[i]});
    }
    return line;
}

// The start every legend shares: the top line, and the title and the page in the text.
void Begin(CSolarLegend& lg, CTextLines& text, const std::string& frameTitle,
           const std::string& pageTitle) {
    // Must run before anything else is added to the text, as it writes the first two lines.
    lg.topLine = "Page " + pageTitle + kPagesHint;
    text.Line(frameTitle);
    text.Line("Page " + WithoutFullStop(pageTitle));
}

// The centred texts that stand in for the curves: on screen and between blank lines in the
// text.
void Centered(CSolarLegend& lg, CTextLines& text, std::string_view message) {
    // A message may hold several lines. They are copied into the legend, so the caller may pass a
    // view of a temporary string.
    for (const std::string& l : Lines(message))
        lg.centered.push_back(l);
    text.Blank();
    for (const std::string& l : lg.centered)
        text.Line(l);
    text.Blank();
}

// Covers both a null pointer and an object that holds no system, so code behind this test may
// dereference in.system.
bool HasSystem(const CSolarLegendInputs& in) {
    return in.system && in.system->HasSystem();
}

// The block and the text up to the curve list (the normal case of both windows).
void NormalBlock(CSolarLegend& lg, CTextLines& text, const CSolarLegendInputs& in,
                 const std::string& latitudeLine, const std::string& keysLine,
                 const std::vector<std::string>& names, const std::vector<int>& colors) {
    // Screen and text differ in order: on screen the area and efficiency follow the keys line, in
    // the text they come right after the system line. The caller must have set lg.argumentLine
    // before the call, because it is copied into the text here.
    const bool system = HasSystem(in);
    const std::string systemLine = SolarSystemLine(in.system);
    lg.block.push_back({{systemLine, -1}});
    lg.block.push_back({{latitudeLine, -1}});
    lg.block.push_back(CurvesLine(names, colors));
    lg.block.push_back({{keysLine, -1}});
    text.Blank();
    text.Line(systemLine);
    if (in.page == 3 && system) {
        lg.block.push_back({{AreaLine(*in.system), -1}});
        lg.block.push_back({{EfficiencyLine(*in.system), -1}});
        text.Line(AreaLine(*in.system));
        text.Line(EfficiencyLine(*in.system));
    }
    text.Blank();
    text.Line(latitudeLine);
    text.Blank();
    text.Line(lg.argumentLine);
    text.Blank();
    text.Line(keysLine);
    text.Blank();
    text.Line("Curves: ");
    for (std::size_t i = 0; i < names.size(); ++i)
        text.Line(FormatNumberStd("%i) ", static_cast<int>(i + 1)) + names[i]);
    text.Blank();
}

// The values of the output tables: kWh in the curve's colour and its percentage.
void OutputValues(CLegendLine& values, int c, const std::string& kWh, const std::string& percent,
                  int color) {
    // The comma belongs to the value after it, so calls for c = 1, 2, 3 in turn build "12.5 (100),
    // 11.8 (94.4), 12.1 (96.8)" with no comma at either end.
    if (c > 1)
        values.push_back({", ", -1});
    values.push_back({kWh, color});
    values.push_back({" (" + percent + ")", -1});
}

} // namespace

std::string LegendLineText(const CLegendLine& line) {
    std::string s;
    for (const CLegendSpan& span : line)
        s += span.text;
    return s;
}

// ----- curves ------------------------------------------------------------------------------

std::string SolarDayFuncName(int page, bool hasSystem, int i) {
    if (page < 1 || page > 3)
        return "???";
    if (i == 0)
        return "Time";
    switch (page) {
    case 1:
        return hasSystem ? Pick(kDayPage1System, i) : Pick(kDayPage1None, i);
    case 2:
        return Pick(kDayPage2, i);
    default:
        return Pick(kOutputPage, i);
    }
}

std::string SolarYearFuncName(int page, bool hasSystem, int i) {
    if (page < 1 || page > 3)
        return "???";
    if (i == 0)
        return "Date";
    switch (page) {
    case 1:
        return hasSystem ? Pick(kYearPage1System, i) : Pick(kYearPage1None, i);
    case 2:
        return Pick(kYearPage2, i);
    default:
        return Pick(kOutputPage, i);
    }
}

// The counts must agree with the name arrays: page 1 has the time column and five curves, hence 6.
// The legend subtracts 1 to get the number of curves.
int SolarDayFuncCount(int page, bool hasSystem) {
    switch (page) {
    case 1:
        return 6;
    case 2:
        return hasSystem ? 6 : 0;
    case 3:
        return hasSystem ? 4 : 0;
    default:
        return 0;
    }
}

int SolarYearFuncCount(int page, bool hasSystem) {
    switch (page) {
    case 1:
        return 5;
    case 2:
        return hasSystem ? 3 : 0;
    case 3:
        return hasSystem ? 4 : 0;
    default:
        return 0;
    }
}

// Full, Self and the unshaded total keep their colours from page 2 to page 3 although their curve
// numbers change: Full is curve 4 on page 2 and curve 2 on page 3. The zeros only fill the row of
// page 3, which has three curves.
int SolarDayCurveColor(int page, int c) {
    static const std::array<std::array<int, 5>, 3> colors = {{
        {Rgb(255, 0, 0), Rgb(160, 160, 160), Rgb(128, 128, 255), Rgb(0, 255, 0), Rgb(255, 0, 255)},
        {Rgb(128, 128, 255), Rgb(255, 0, 255), Rgb(255, 128, 0), Rgb(0, 192, 0), Rgb(192, 192, 0)},
        {Rgb(255, 0, 255), Rgb(0, 192, 0), Rgb(192, 192, 0), 0, 0},
    }};
    if (page < 1 || page > 3 || c < 1 || c > 5)
        return 0;
    return colors[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(c - 1)];
}

// Rows are four wide here against five for the day, so the bound on c differs too. Full and Self
// are curves 1 and 2 of page 2, in the same colours as in the day window.
int SolarYearCurveColor(int page, int c) {
    static const std::array<std::array<int, 4>, 3> colors = {{
        {Rgb(255, 0, 0), Rgb(128, 128, 255), Rgb(0, 255, 0), Rgb(255, 0, 255)},
        {Rgb(0, 192, 0), Rgb(192, 192, 0), 0, 0},
        {Rgb(255, 0, 255), Rgb(0, 192, 0), Rgb(192, 192, 0), 0},
    }};
    if (page < 1 || page > 3 || c < 1 || c > 4)
        return 0;
    return colors[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(c - 1)];
}

int SolarOutputDecimals(double scale) {
    // A NaN scale (a hostile efficiency) counts as the smallest.
    const double s = (scale >= 0.01) ? scale : 0.01;
    // A scale of 2 gives log10(3500) = 3.54 and so 3 decimals; the smallest scale, 0.01, gives
    // log10(700000) = 5.85 and so 5.
    const double d = std::log10(7000.0 / s);
    // An infinite scale makes the quotient 0 and its logarithm minus infinity, which must not be
    // cast to int. A scale above 7000 has a negative logarithm, which max lifts to 0.
    return std::isfinite(d) ? std::max(0, static_cast<int>(d)) : 0;
}

// Small values get more decimals. The bounds are strict and compare the value before rounding: 500
// reads "500.0", 10 reads "10.0", 0.2 reads "0.200" and 0.15 reads "0.1500", while 9.999 still
// takes two decimals and reads "10.00".
std::string SolarDayKWhText(double kWh) {
    const char* format = "%.1f";
    if (kWh > 500)
        format = "%.0f";
    else if (kWh < 0.2)
        format = "%.4f";
    else if (kWh < 1)
        format = "%.3f";
    else if (kWh < 10)
        format = "%.2f";
    return FormatNumberStd(format, kWh);
}

// Coarser than the day's format, with no extra decimals below 1: 0.15 reads "0.15" here.
std::string SolarYearKWhText(double kWh) {
    const char* format = "%.1f";
    if (kWh > 500)
        format = "%.0f";
    else if (kWh < 10)
        format = "%.2f";
    return FormatNumberStd(format, kWh);
}

// ----- shared pieces -----------------------------------------------------------------------

std::string SolarSystemLine(const CCollectorSystem* system) {
    // The test for an empty list keeps members.front() below valid.
    if (!system || !system->HasSystem() || system->GetMembers().empty())
        return std::string(g_strNoActiveCollectors);
    const char* type = system->GetSystemType() == COLLSYS_TRACKING ? "Arr RectST" : "Arr RectInc";
    const std::vector<int>& members = system->GetMembers();
    // Members are 0-based indexes shown 1-based: 0 and 3 in a tracking system read "System of 'Arr
    // RectST' object(s): 1, 4". The first stands apart from the loop so that commas fall only
    // between numbers.
    std::string s = FormatNumberStd("System of '%s' object(s): %i", type, members.front() + 1);
    for (std::size_t k = 1; k < members.size(); ++k)
        s += FormatNumberStd(", %i", members[k] + 1);
    return s;
}

std::string SolarLatitudeDateLine(double latitude, int day) {
    // The day of the year becomes a calendar date here; the plus in the format shows the sign of
    // northern latitudes too, as in +47.5.
    const CMonthDay md = MonthDayOfDoy(day);
    return FormatNumberStd("Latitude %+2.1f deg, Date %02i/%02i", latitude, md.month, md.day);
}

std::string SolarMonthModeText(int monthMode) {
    return monthMode == 2 ? "const month" : "month spline";
}

// Mode 0 and any unknown mode read as clear sky.
std::string SolarSkyModeText(int skyMode) {
    switch (skyMode) {
    case 1:
        return "mean cloudiness";
    case 2:
        return "random clouds";
    default:
        return "100% clear sky";
    }
}

// ----- the Solar Day legend ----------------------------------------------------------------

CSolarLegend SolarDayLegend(const CSolarDayLegendInputs& in, const CSolarDayCurves& curves) {
    CSolarLegend lg;
    CTextLines text;
    Begin(lg, text, in.frameTitle, DayPageTitle(in.page));
    const bool system = HasSystem(in);
    // The order of the tests decides which message wins: a missing scene, then a day without sun
    // on whichever page, then a missing system on pages 2 and 3. A page outside 1 .. 3 that passes
    // them gets just the top line and the title.
    if (!in.hasScene) {
        Centered(lg, text, g_strNeedsSceneWindows);
    } else if (!in.hasSteps) {
        Centered(lg, text,
                 SolarLatitudeDateLine(in.latitude, in.day) + kCrLf + std::string(g_strNoSunLight));
    } else if (!system && (in.page == 2 || in.page == 3)) {
        Centered(lg, text, in.page == 2 ? g_strCollectorsHelpPage2 : g_strCollectorsHelpPage3);
    } else if (in.page >= 1 && in.page <= 3) {
        lg.argumentLine = "Argument: HFN -- hours from solar noon";
        std::string keys = "Keys: 'M' " + SolarMonthModeText(in.monthMode) + ", " + "'V' " +
                           SolarSkyModeText(in.skyMode);
        // Mode 1 shows the probability of the day, mode 2 the share actually reached and the cloud
        // year, counted from 1 for the reader. With cloudYear 2 and clearShare 0.5 the line ends
        // in ", 'Y' 3; Prob 50.0".
        if (in.skyMode == 1)
            keys += FormatNumberStd("; Prob %.1f", in.prob * 100.0);
        else if (in.skyMode == 2)
            keys += FormatNumberStd(", 'Y' %i; Prob %.1f", in.cloudYear + 1, in.clearShare * 100.0);
        // Leaves out the time column. Pages 2 and 3 come here only with a system, so the count is
        // not 0 and n is at least 3.
        const int n = SolarDayFuncCount(in.page, system) - 1;
        std::vector<std::string> names;
        std::vector<int> colors;
        for (int c = 1; c <= n; ++c) {
            names.push_back(SolarDayFuncName(in.page, system, c));
            colors.push_back(SolarDayCurveColor(in.page, c));
        }
        NormalBlock(lg, text, in, SolarLatitudeDateLine(in.latitude, in.day), keys, names, colors);

        std::vector<std::string> header;
        std::vector<std::string> row;
        if (in.page == 1) {
            lg.tableHeader = std::string("Daily sum, kWh/m2, and <cos_") + (system ? "i" : "Z") +
                             "> averaged by time";
            // Curve 2 is a cosine, so it is averaged while the other four are summed. The angle
            // brackets mark the average on screen and in the text's header, but the text's row
            // keeps the bare number.
            for (int c = 1; c <= 5; ++c) {
                if (c > 1)
                    lg.tableValues.push_back({", ", -1});
                const std::string v = c == 2 ? FormatNumberStd("%.3f", curves.MeanOverSamples(2))
                                             : FormatNumberStd("%.2f", curves.DailySum(c));
                lg.tableValues.push_back({c == 2 ? "<" + v + ">" : v, colors[c - 1]});
                header.push_back(c == 2 ? "<" + names[c - 1] + ">" : names[c - 1]);
                row.push_back(v);
            }
            text.Line("Table: " + lg.tableHeader);
            // Indexes 0 .. 4 exist because the loop above pushed one header and one value for each
            // of the five curves.
            text.Line(header[0] + "\t" + header[1] + "\t" + header[2] + "\t" + header[3] + "\t" +
                      header[4]);
            text.Line(row[0] + "\t" + row[1] + "\t" + row[2] + "\t" + row[3] + "\t" + row[4]);
        } else if (in.page == 2) {
            lg.tableHeader = "Daily losses of Dir_S as % of the Tot_S sum";
            const std::string full = FormatNumberStd("%.1f", curves.FullLossPercent());
            const std::string self = FormatNumberStd("%.1f", curves.SelfLossPercent());
            // Positions 3 and 4 are curves 4 and 5 of this page, Full and Self, so the numbers
            // match the curves they sum up. The percent sign appears on screen only.
            lg.tableValues = {{full + " %", colors[3]}, {", ", -1}, {self + " %", colors[4]}};
            text.Line("Table: " + lg.tableHeader);
            text.Line("Full\tSelf");
            text.Line(full + "\t" + self);
        } else {
            lg.tableHeader = "Daily sum in kWh and (%)";
            // Four elements let the curve number serve as the index; element 0 stays empty.
            std::array<std::string, 4> kWh;
            std::array<std::string, 4> pct;
            for (int c = 1; c <= 3; ++c) {
                kWh[c] = SolarDayKWhText(curves.DailyKWh(c));
                pct[c] = PercentText(c, curves.DailyPercent(c));
                OutputValues(lg.tableValues, c, kWh[c], pct[c], colors[c - 1]);
            }
            text.Line("Table: " + lg.tableHeader);
            // The text lists Self before Full, while the screen follows the curve order with Full
            // first. Label and index belong together: 2 is Full and 3 is Self.
            text.Line("No Sh\t" + kWh[1] + "\t" + pct[1]);
            text.Line("Self\t" + kWh[3] + "\t" + pct[3]);
            text.Line("Full\t" + kWh[2] + "\t" + pct[2]);
        }
    }
    lg.text = text.Text();
    return lg;
}

// ----- the Solar Year legend ---------------------------------------------------------------

CSolarLegend SolarYearLegend(const CSolarYearLegendInputs& in, const CSolarYearSums& sums) {
    CSolarLegend lg;
    CTextLines text;
    Begin(lg, text, in.frameTitle, YearPageTitle(in.page));
    const bool system = HasSystem(in);
    // Unlike the day legend there is no case for missing sunlight, so with a scene present page 1
    // always shows its table.
    if (!in.hasScene) {
        Centered(lg, text, g_strNeedsSceneWindows);
    } else if (!system && (in.page == 2 || in.page == 3)) {
        Centered(lg, text, in.page == 2 ? g_strCollectorsHelpPage2 : g_strCollectorsHelpPage3);
    } else if (in.page >= 1 && in.page <= 3) {
        lg.argumentLine = "Argument: DOY -- day of year";
        // The number of days comes from the inputs and is only shown here; it does not alter the
        // sums.
        const std::string keys = "Keys: 'M' " + SolarMonthModeText(in.monthMode) + ", " + "'V' " +
                                 SolarSkyModeText(in.skyMode) + ", " + "'N' " +
                                 FormatNumberStd("%i days", in.dayCount);
        const int n = SolarYearFuncCount(in.page, system) - 1;
        std::vector<std::string> names;
        std::vector<int> colors;
        for (int c = 1; c <= n; ++c) {
            names.push_back(SolarYearFuncName(in.page, system, c));
            colors.push_back(SolarYearCurveColor(in.page, c));
        }
        NormalBlock(lg, text, in, FormatNumberStd("Latitude %+2.1f deg", in.latitude), keys, names,
                    colors);

        if (in.page == 1) {
            lg.tableHeader = "Yearly sum, kWh/m2";
            // Must run parallel to the page 1 names, since names, colours and quantities are read
            // at the same index. Without a system the horizontal quantities take the place of
            // those on the collector surface.
            const std::array<int, 4> q = {SOLQ_DIR_N, system ? SOLQ_DIR_S : SOLQ_DIR_H, SOLQ_DIF_H,
                                          system ? SOLQ_TOT_S : SOLQ_TOT_H};
            std::string header, row;
            for (int c = 1; c <= 4; ++c) {
                const std::string v = FormatNumberStd("%.0f", sums.Yearly(q[c - 1]));
                // One test places the separators of both forms: commas on screen, tabs in the
                // text.
                if (c > 1) {
                    lg.tableValues.push_back({", ", -1});
                    header += "\t";
                    row += "\t";
                }
                lg.tableValues.push_back({v, colors[c - 1]});
                header += names[c - 1];
                row += v;
            }
            text.Line("Table: " + lg.tableHeader);
            text.Line(header);
            text.Line(row);
        } else if (in.page == 2) {
            lg.tableHeader = "Yearly losses of Dir_S as % of the Tot_S sum";
            const std::string full = FormatNumberStd("%.1f", sums.YearlyFullLossPercent());
            const std::string self = FormatNumberStd("%.1f", sums.YearlySelfLossPercent());
            // Full and Self are curves 1 and 2 on this page, hence colours 0 and 1, where the day
            // legend uses 3 and 4.
            lg.tableValues = {{full, colors[0]}, {", ", -1}, {self, colors[1]}};
            lg.yieldLine =
                FormatNumberStd("Annual energy yield = %.0f kWh/kWp", sums.AnnualYield());
            text.Line("Table: " + lg.tableHeader);
            text.Line("<Full>\t<Self>");
            text.Line(full + "\t" + self);
            text.Blank();
            text.Line(lg.yieldLine);
        } else {
            lg.tableHeader = "Yearly sum in kWh and (%)";
            // in.system is not null here, as page 3 without a system has already gone to Centered.
            // Area and efficiency are handed to the sums with each call, whereas the day's curves
            // are asked by curve number alone.
            const double area = in.system->GetArea();
            const double eff = in.system->GetEfficiency();
            std::array<std::string, 4> kWh;
            std::array<std::string, 4> pct;
            for (int c = 1; c <= 3; ++c) {
                kWh[c] = SolarYearKWhText(sums.YearlyKWh(c, area, eff));
                pct[c] = PercentText(c, sums.YearlyPercent(c, area, eff));
                OutputValues(lg.tableValues, c, kWh[c], pct[c], colors[c - 1]);
            }
            text.Line("Table: " + lg.tableHeader);
            // Same row order as the day's text, Self before Full, with the curve numbers as
            // indexes.
            text.Line("No Sh\t" + kWh[1] + "\t" + pct[1]);
            text.Line("Self\t" + kWh[3] + "\t" + pct[3]);
            text.Line("Full\t" + kWh[2] + "\t" + pct[2]);
        }
    }
    // Taken last, so the text holds whatever the chosen branch wrote, or just the title lines for
    // an unknown page.
    lg.text = text.Text();
    return lg;
}

} // namespace korvel
