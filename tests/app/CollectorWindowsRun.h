#pragma once

// The fixture of the Solar Day and Solar Year window tests in the running program: a run of
// the application with no file opened, the windows' program-wide settings as at program
// start, and the windows as the bar manager holds them.

#include "AppHarness.h"

#include "framework/ui/CCmdUI.h"

#include "solar/ui/CWndFunc_DayRad.h"
#include "solar/ui/CWndFunc_YearRad.h"

#include <QImage>

namespace korvel::test {

class CollectorWindowsRun : public ::testing::Test {
protected:
    void SetUp() override {
        SolarDaySettings() = CSolarDaySettings{};
        SolarYearSettings() = CSolarYearSettings{};
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        run->dialogs->Clear();
    }
    void TearDown() override { run.reset(); }
    CGScCtrlBars& bars() const { return run->bars(); }
    bool Enabled(int id) const { return run->main()->Router().QueryState(id).IsEnabled(); }
    bool Execute(int id) {
        const bool done = run->main()->Router().Execute(id);
        Settle();
        return done;
    }
    CWndFunc_DayRad* Day() const {
        return dynamic_cast<CWndFunc_DayRad*>(
            bars().GetSolarWindow(CGScCtrlBars::SolarWnd::SolarDay));
    }
    CWndFunc_YearRad* Year() const {
        return dynamic_cast<CWndFunc_YearRad*>(
            bars().GetSolarWindow(CGScCtrlBars::SolarWnd::SolarYear));
    }
    // Until both windows have recomputed.
    void Settle() {
        for (int k = 0; k < 100000; ++k) {
            const bool busy = (Day() && Day()->IsBusy()) || (Year() && Year()->IsBusy());
            if (!busy)
                break;
            QApplication::processEvents();
        }
        Pump();
    }
    static void Paint(CWndFunc* w) {
        QImage image(w->size(), QImage::Format_RGB32);
        w->PaintInto(image);
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

} // namespace korvel::test
