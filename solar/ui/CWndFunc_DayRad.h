#pragma once

// The Solar Day window: one day of the latest active scene over the hours from solar noon.
// Page 1 the irradiance of the Bird model on a horizontal surface or on the collector
// system, page 2 the shading of the system, page 3 its electric output with and without
// shading; the legend adds the daily sums. The day is the active 3D view's, the site and
// the climate the scene's. Keys '1' - '3' (and the right mouse button) switch pages, 'E'
// sets the efficiency (page 3), 'M' the month mode, 'V' the sky mode, 'Y' the cloud year.

#include "foundation/CBirdModel.h"
#include "solar/engine/CSolarDayCurves.h"
#include "solar/engine/CSolarDayShading.h"
#include "solar/ui/CWndFunc_SolRad.h"

namespace korvel {

// The program-wide settings of the Solar Day windows: they outlive the window, so a
// reopened window shows the last page and modes.
struct CSolarDaySettings {
    int page = 1;
    CSolarDaySky sky; // month mode, sky mode, cloud year
    double latitude = 45.0;
    int day = 80;
    int cloudSeed = 1;
    double clearShare = 0.5;
    CBirdModel bird;
};
CSolarDaySettings& SolarDaySettings();

class CWndFunc_DayRad : public CWndFunc_SolRad {
public:
    explicit CWndFunc_DayRad(std::unique_ptr<ISolarHost> host, QWidget* parent = nullptr);
    ~CWndFunc_DayRad() override;

    QString GetArgName() const override;
    QString GetArgFormat() const override;
    QString GetFuncName(int i) const override;
    QString GetFuncFormat(int i) const override;
    int GetPage() const override;
    QString GetTitle() const override;
    bool IsFuncShown(int i) const override;
    void InitFuncs() override;
    void Evaluate() override;
    void SetYAxis() override;
    void DrawExtra() override;

    const CSolarDayShading& Shading() const { return m_shading; }
    const CSolarDayCurves& Curves() const { return m_curves; }
    // The legend of the current state (what DrawExtra shows).
    CSolarLegend MakeLegend() const;

    // Keys and the right mouse button, as the window's own handlers take them.
    void OnKeyDown(int key) override;
    void OnRButtonDown() override;

protected:
    QString ArgValueText(double arg) const override;
    int ShownDay() const override;
    SolarEventAction EventAction(int code, bool hasScene, bool sameScene,
                                 bool sameDay) const override;
    bool ApplyAction(SolarEventAction action) override;
    bool ContinueRun(const std::function<bool()>& keepGoing) override;
    void FinishRun() override;
    void DropRun() override;

private:
    // Steps 3 to 5 and 7 of a rebuild: the arrays of the page, the arguments and the axis,
    // the curves, the pixels and a repaint (no shading run).
    void BuildPage();
    // After a key: the page again from the stored shading, or the table emptied (with a
    // rebuild on its way, its run builds the page).
    void AfterKey();

    CSolarDayShading m_shading;
    CSolarDayCurves m_curves;
};

} // namespace korvel
