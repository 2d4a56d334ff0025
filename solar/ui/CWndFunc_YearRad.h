#pragma once

// The Solar Year window: the collector shading of the latest active scene over a year of
// 12 or 36 sample days, plotted as daily sums over the day of year. Page 1 the daily
// irradiation on a horizontal surface or on the collector system, page 2 the daily shading
// losses in percent, page 3 the daily electric output with and without shading; the legend
// adds the yearly sums and the annual energy yield. Keys '1' - '3' (and the right mouse
// button) switch pages, 'E' sets the efficiency (page 3), 'M' the month mode, 'N' the
// number of sample days (and runs the shading again), 'V' the sky mode.

#include "foundation/CBirdModel.h"
#include "solar/engine/CSolarYearShading.h"
#include "solar/engine/CSolarYearSums.h"
#include "solar/ui/CWndFunc_SolRad.h"

namespace korvel {

// The program-wide settings of the Solar Year windows.
struct CSolarYearSettings {
    int page = 1;
    int monthMode = 1;
    int dayCount = 12;
    int skyMode = 0;
    double latitude = 45.0;
    CBirdModel bird;
};
CSolarYearSettings& SolarYearSettings();

class CWndFunc_YearRad : public CWndFunc_SolRad {
public:
    explicit CWndFunc_YearRad(std::unique_ptr<ISolarHost> host, QWidget* parent = nullptr);
    ~CWndFunc_YearRad() override;

    QString GetArgName() const override;
    QString GetFuncName(int i) const override;
    QString GetFuncFormat(int i) const override;
    int GetPage() const override;
    QString GetTitle() const override;
    bool IsFuncShown(int i) const override;
    void InitFuncs() override;
    void Recalc() override;
    void SetYAxis() override;
    void DrawExtra() override;

    const CSolarYearShading& Shading() const { return m_shading; }
    const CSolarYearSums& Sums() const { return m_sums; }
    CSolarLegend MakeLegend() const;

    void OnKeyDown(int key) override;
    void OnRButtonDown() override;

protected:
    QString ArgValueText(double arg) const override;
    SolarEventAction EventAction(int code, bool hasScene, bool sameScene,
                                 bool sameDay) const override;
    bool ApplyAction(SolarEventAction action) override;
    bool ContinueRun(const std::function<bool()>& keepGoing) override;
    void FinishRun() override;
    void DropRun() override;

private:
    // Steps 5 to 7 of a rebuild without the shading run: the arrays of the page over the
    // sample days, the axis, the sums and curves, the pixels and a repaint.
    void BuildPage();
    // After a key: the page again from the stored shading (with a rebuild on its way, its
    // run builds it).
    void AfterKey();

    CSolarYearShading m_shading;
    CSolarYearSums m_sums;
};

} // namespace korvel
