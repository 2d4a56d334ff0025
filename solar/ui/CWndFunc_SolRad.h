#pragma once

// Common base of the Solar Day and Solar Year windows: a plot window that holds the
// collector system of the latest active scene, the shading engine, the sampling of the
// current day and the sliced recomputation after scene events.
//
// The window re-reads the active scene, its 3D view (day and solar time, kept as values)
// and its frame title through its host on every scene event; it never holds the view. An
// event that leaves no scene, or another scene, clears the collector system at once, so
// nothing points into a closed scene while the recomputation waits for its turn. Shading
// runs go in slices (CSolarRecalc). From the moment a rebuild is posted (the window's
// construction too) until its result is there, the plot and a table window that shows the
// window say that it is computing instead of showing values that are not the scene's. Keys
// and the right mouse button take effect at any time: a key that only needs the stored
// shading changes the settings, which the run uses when it ends; one that needs a new
// shading (the Solar Year window's 'N') starts the run again.

#include <memory>
#include <optional>

#include "solar/engine/CCollectorSystem.h"
#include "solar/engine/CDaySampling.h"
#include "solar/engine/CShadingEngine.h"
#include "solar/engine/SolarEngineDefs.h"
#include "solar/ui/CSolarRecalc.h"
#include "solar/ui/CWndFunc.h"
#include "solar/ui/SceneEvents.h"
#include "solar/ui/SolarLegend.h"

namespace korvel {

class CGSc;
class ISolarHost;

class CWndFunc_SolRad : public CWndFunc, public ISceneEventSink, protected CSolarRecalc::IClient {
public:
    ~CWndFunc_SolRad() override;

    // -- The collector engine ----------------------------------------------------------------
    // Re-reads scene, 3D view and frame title from the host.
    void ReadActiveScene();
    // BuildCollectorSystem on the window's scene (none: no system).
    void BuildCollectorSystem();
    // SetupDaySteps: the sampling of a day at a latitude; result: whether it has steps.
    bool SetupDaySteps(double latitude, int day);
    // The Set Efficiency dialog (through the dialog seam): true when a new efficiency was
    // written into the scene, which then must still be the active scene; the document of the
    // active 3D view is marked modified.
    bool EditEfficiency();

    CGSc* GetScene() const { return m_pScene; }
    bool HasView() const { return m_bHasView; }
    const CViewSunTime& ViewSun() const { return m_viewSun; }
    const QString& SceneTitle() const { return m_strSceneTitle; }
    const CCollectorSystem& System() const { return m_system; }
    CCollectorSystem& System() { return m_system; }
    bool HasSystem() const { return m_system.HasSystem(); }
    const CDaySampling& Sampling() const { return m_sampling; }
    bool DayHasSteps() const { return m_sampling.HasSteps(); }
    const CShadingEngine& Engine() const { return m_engine; }
    CSolarRecalc& Recalculation() { return m_recalc; }
    // A recomputation is pending or running.
    bool IsBusy() const { return m_recalc.HasPending() || m_recalc.IsRunning(); }
    // A rebuild is pending or its shading run goes on: the window shows BusyText.
    bool Computing() const { return m_recalc.RebuildAhead(); }
    // "Computing the shading ... N %" while Computing, else empty.
    QString BusyText() const override;
    // Runs whatever is pending to its end now.
    void FinishRecalc() { m_recalc.Finish(); }

    // Scene events of the bar manager: the action of the code is posted; the recomputation
    // follows once the events stop.
    void OnSceneEvent(int code) override;

    // The argument column (curve 0) as ArgValueText writes it; the curves as the plot base.
    QString GetValueText(int i, int j) const override;
    // The frame title follows the scene and the name of its frame.
    void BeforePaint() override;

protected:
    explicit CWndFunc_SolRad(std::unique_ptr<ISolarHost> host, QWidget* parent = nullptr);

    // The action of one scene event (before the scene is re-read: sameScene compares the
    // active scene with the window's, sameDay the active view's day with the window's).
    virtual SolarEventAction EventAction(int code, bool hasScene, bool sameScene,
                                         bool sameDay) const = 0;

    // The text of one argument value in the table.
    virtual QString ArgValueText(double arg) const = 0;
    // The day the window shows, which a scene event compares with the active view's day
    // (the view's day as last read; the Solar Day window keeps the day of its last rebuild).
    virtual int ShownDay() const { return m_viewSun.day; }

    ISolarHost& Host() const { return *m_pHost; }
    // The frame title "<name> of <scene>" or "<name> (no scene)".
    QString SolarTitle(const QString& name) const;
    // The legend on screen: the top line, the centred texts, the block, the argument line and
    // the table (while a shading run goes on, its progress), and its text for the clipboard.
    void DrawSolarLegend(const CSolarLegend& legend);
    // The inputs of the legend that come from the window: its frame title, scene and system.
    void SetLegendWindow(CSolarLegendInputs& in) const;

    // The keys both windows take alike (the caller checks KeysEnabled): '1' - '3'
    // choose the page, 'E' on page 3 runs the Set Efficiency dialog and tells the 'solar'
    // windows of a new efficiency. Result: none for another key, else whether the page is
    // to be built again (another page than before).
    std::optional<bool> TakePageKey(int key, int& page);
    // Empties the table window when it shows this window's values (while the window is
    // computing, the table says that instead).
    void ClearTableIfMine();
    // Posts a rebuild (the window's own: construction, 'N'): the window shows that it is
    // computing from now on.
    void PostRebuild();

    void ShowWorking(bool working) override;

    CGSc* m_pScene = nullptr;
    bool m_bHasView = false;
    CViewSunTime m_viewSun;
    QString m_strSceneTitle;
    CCollectorSystem m_system;
    CShadingEngine m_engine;
    CDaySampling m_sampling;
    CSolarRecalc m_recalc;
    bool m_bWorking = false;
    // Share of the run done, for the working note (0 .. 100).
    int m_nProgress = 0;

private:
    std::unique_ptr<ISolarHost> m_pHost;
};

// The text colour of a legend span.
QColor LegendColor(int rgb);

} // namespace korvel
