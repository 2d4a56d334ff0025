#pragma once

// The texts of the Solar Day and Solar Year windows as functions of the engine's results:
// curve names and colours by page, the legend drawn over the plot (top line, the texts of
// a missing scene, day light or collector system, the block of lines at the top left, the
// argument line and the table near the bottom) and the same legend as text for the
// clipboard (lines ended by "\r\n", table cells separated by tabs).
//
// Numbers in legends always use the C locale ("1.5", never "1,5").

#include <string>
#include <vector>

namespace korvel {

class CCollectorSystem;
class CSolarDayCurves;
class CSolarYearSums;

// A piece of a legend line: its text and colour (0xRRGGBB, or -1 for the window's text
// colour).
struct CLegendSpan {
    std::string text;
    int rgb = -1;
    friend bool operator==(const CLegendSpan&, const CLegendSpan&) = default;
};
using CLegendLine = std::vector<CLegendSpan>;
// The text of a line without its colours.
std::string LegendLineText(const CLegendLine& line);

struct CSolarLegend {
    std::string topLine;               // centred near the top of the window
    std::vector<std::string> centered; // centred in the plot area, instead of everything below
    std::vector<CLegendLine> block;    // top left of the plot area
    std::string argumentLine;          // centred along the bottom of the window
    std::string tableHeader;           // near the bottom of the plot area
    CLegendLine tableValues;
    std::string yieldLine; // the Solar Year window's page 2: two lines below the table
    std::string text;      // the legend as text
};

// ----- curves ------------------------------------------------------------------------------

// Function i of a page (0 is the time or date column): its name, "???" for a page outside
// 1 .. 3 or an index beyond the page's functions.
std::string SolarDayFuncName(int page, bool hasSystem, int i);
std::string SolarYearFuncName(int page, bool hasSystem, int i);
// Functions of a page, the column 0 included (0 for pages 2 and 3 without a system).
int SolarDayFuncCount(int page, bool hasSystem);
int SolarYearFuncCount(int page, bool hasSystem);
// Colour of curve c (1-based) of a page, 0xRRGGBB; 0 out of range.
int SolarDayCurveColor(int page, int c);
int SolarYearCurveColor(int page, int c);

// The decimals of page 3's output values: (int)log10(7000 / max(scale, 0.01)), at least 0,
// with scale efficiency * area (a day, kW) or 10 * efficiency * area (a year, kWh).
int SolarOutputDecimals(double scale);

// The kWh texts of the output tables.
std::string SolarDayKWhText(double kWh);
std::string SolarYearKWhText(double kWh);

// ----- legends -----------------------------------------------------------------------------

// What both legends show besides the engine's numbers.
struct CSolarLegendInputs {
    std::string frameTitle; // "Solar Day of ..." / "Solar Year (no scene)"
    int page = 1;
    bool hasScene = false;
    const CCollectorSystem* system = nullptr; // null: none
    double latitude = 45.0;
    int monthMode = 1;
    int skyMode = 0;
};

struct CSolarDayLegendInputs : CSolarLegendInputs {
    int day = 80;
    bool hasSteps = false;
    int cloudYear = 0;
    double prob = 0.0;       // the day's clear-sky probability (sky mode 1)
    double clearShare = 0.5; // the achieved clear share (sky mode 2)
};

struct CSolarYearLegendInputs : CSolarLegendInputs {
    int dayCount = 12;
};

// The legend of the Solar Day window for the curves of its current page.
CSolarLegend SolarDayLegend(const CSolarDayLegendInputs& in, const CSolarDayCurves& curves);
// The legend of the Solar Year window for its current sums.
CSolarLegend SolarYearLegend(const CSolarYearLegendInputs& in, const CSolarYearSums& sums);

// Pieces the legends share.
std::string SolarSystemLine(const CCollectorSystem* system);
std::string SolarLatitudeDateLine(double latitude, int day);
std::string SolarMonthModeText(int monthMode);
std::string SolarSkyModeText(int skyMode);

} // namespace korvel
