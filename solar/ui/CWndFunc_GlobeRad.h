#pragma once

#include "foundation/CAtmPars.h"
#include "foundation/CBirdModel.h"
#include "foundation/CClimate.h"
#include "foundation/CParD.h"
#include "solar/ui/CWndFunc.h"

#include <memory>

namespace korvel {

class ISolarHost;

// The state of the Climate and Irradiance window, kept for the life of the process: its climate
// table and latitude, the day being summed and its model, the page (1 to 3), the cursor (page 1:
// cell 1 to 60, row-major with 12 months per parameter row; pages 2 and 3: the month row, 1 for
// the latitude), the selected row (page 1: the cell's month 1 to 12; pages 2 and 3: 0 the
// latitude, 1 to 12 a month), the month mode (1 month spline, 2 const month), the lock of the
// Up and Down keys, the average-day switch of page 3 and the sums of pages 2 and 3.
extern CClimate g_climateWndClimate;
extern CParD g_climateWndLatitude;
extern CAtmPars g_climateWndDayPars;
extern CBirdModel g_climateWndModel;
extern int g_nClimatePage;
extern int g_nClimateCursor;
extern int g_nClimateRow;
extern int g_nClimateMonthMode;
extern bool g_bClimateLocked;
extern bool g_bClimateMeanDay;
// Sunny hours per month above 0, 15, 30, 45, 60, 75 degrees and their yearly sums (page 2).
extern double g_dMonthSunHours[6][12];
extern double g_dYearSunHours[6];
// Monthly irradiation sums of average days, kWh/m2 - Dir_N, Dir_H, Dif_H, Tot_H, Ext_H - and
// their yearly sums.
extern double g_dMonthSum[5][12];
extern double g_dYearSum[5];

// The 'Climate and Irradiance' window: a site's climate and clear-sky irradiance over the 365
// days of a year. Page 1 the monthly Bird model data with the irradiance above the atmosphere,
// page 2 the probability of a clear sky and the hours of sun above 0 to 75 degrees, page 3 the
// daily irradiation sums. Curve 0 of every page is the date column of the table (never drawn).
//
// Keys: PgUp/PgDn and the arrows move the cursor, Up and Down change the selected value (unless
// locked by 'L'), 'M' switches the month mode, 'V' the average day of page 3, '1' to '3' and
// the right mouse button the pages. 'B' loads the Bird window's atmosphere into all months, 'F'
// the latest active scene's latitude and climate, 'T' gives the scene this window's climate;
// each asks first. The scene is reached only through the host, and only for 'F' and 'T'.
class CWndFunc_GlobeRad : public CWndFunc {
public:
    static constexpr int kDays = 365;

    // The host may be null: then 'B', 'F' and 'T' do nothing.
    explicit CWndFunc_GlobeRad(std::unique_ptr<ISolarHost> host, QWidget* parent = nullptr);
    ~CWndFunc_GlobeRad() override;

    // Curves of a page: 7, 8, 7; 0 for any other page.
    static int CurveCount(int page);
    // A monthly value of parameter k (0 Pr .. 6 Dcs) for month m (0 to 11): the mean of the
    // smoothed daily rows in month-spline mode, the entered row in const-month mode.
    static double GetMonthClimateValue(int m, int k);
    // The climate value k of day d (1 to 365) and its parameter set, by the month mode.
    static double DayValue(int d, int k);
    static CAtmPars DayPars(int d);
    // The yearly probability of a clear sky (days-weighted mean of the months).
    static double YearlyProbability();
    static QString YearlyProbabilityText();

    QString GetArgName() const override;
    QString GetFuncName(int i) const override;
    QString GetFuncFormat(int i) const override;
    int GetPage() const override;
    bool IsFuncShown(int i) const override;
    QString GetValueText(int i, int j) const override;
    void InitFuncs() override;
    void Evaluate() override;
    void SetYAxis() override;
    void DrawExtra() override;

    // Page 2's sunny hours per month and year from its curves.
    void SumMonths();
    void SetPage(int page);
    void OnKeyDown(int key) override;
    void OnRButtonDown() override;

protected:
    ISolarHost* Host() const { return m_pHost.get(); }

private:
    void Rebuild();
    void Recompute();
    bool Ask(const QString& question);
    void LoadFromBird();
    void LoadFromScene();
    void TransferToScene();
    void DrawLegendPage1();
    void DrawLegendPage2();
    void DrawLegendPage3();
    // The block's latitude line with the mode and lock texts.
    void DrawLatitudeLine();
    // One line of the monthly table at the given top: the twelve cells of a row.
    template <class Cell> void DrawMonthRow(int top, Cell cell);
    // A line of runs centred as a whole on the line whose top is given.
    void DrawCentredRuns(int top, const std::vector<std::pair<QString, QColor>>& runs);
    void DrawCentredLine(int top, const QString& text, const QColor& color = QColor(0, 0, 0));

    std::unique_ptr<ISolarHost> m_pHost;
};

} // namespace korvel
