// Keys, wheel, spins and commands of the 3D view on its state, the step rules, and the
// texts of its commands: the scene structure report, the parent-link check and the F12
// box.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/SunTime.h"
#include "render/gl/GScViewState.h"
#include "render/gl/ViewKeys.h"
#include "res/CommandIds.h"
#include "scene/CGOb_2D_Rect.h"
#include "scene/CGSc.h"

namespace korvel::test {
namespace {

const ViewGuard kOpen{true, false, true};

struct State {
    GScViewState view;
    View3DModes modes;
    bool operator==(const State& o) const {
        return view.m_nAzimuth == o.view.m_nAzimuth && view.m_nElevation == o.view.m_nElevation &&
               view.m_nZoom == o.view.m_nZoom && view.m_nTimeMin == o.view.m_nTimeMin &&
               view.m_dSolarHours == o.view.m_dSolarHours &&
               view.m_bViewFromSun == o.view.m_bViewFromSun && view.m_nDay == o.view.m_nDay &&
               modes.m_nKeyMode == o.modes.m_nKeyMode && modes.m_bSunMarks == o.modes.m_bSunMarks &&
               modes.m_bObjectNumbers == o.modes.m_bObjectNumbers;
    }
};

const ViewKey kAllKeys[] = {
    ViewKey::Other,  ViewKey::PageUp, ViewKey::PageDown, ViewKey::Space,  ViewKey::Left,
    ViewKey::Right,  ViewKey::Up,     ViewKey::Down,     ViewKey::Digit0, ViewKey::Digit1,
    ViewKey::Digit2, ViewKey::Digit3, ViewKey::Digit4,   ViewKey::Digit9, ViewKey::P,
    ViewKey::E,      ViewKey::F,      ViewKey::R,        ViewKey::S,      ViewKey::O,
    ViewKey::A,      ViewKey::H,      ViewKey::T,        ViewKey::I,      ViewKey::C,
    ViewKey::F12,
};

TEST(ViewKeyGuard, NothingHappensWhileTheGuardFails) {
    const ViewGuard failing[] = {
        {false, false, true}, // empty scene
        {true, true, true},   // minimized frame
        {true, false, false}, // a drawing runs
    };
    for (const ViewGuard& g : failing) {
        EXPECT_FALSE(g.Passes());
        for (const ViewKey key : kAllKeys) {
            for (const bool ctrl : {false, true}) {
                State s;
                s.view.m_bViewFromSun = true;
                const State before = s;
                const ViewKeyResult r = HandleViewKey(key, ctrl, g, s.view, s.modes);
                EXPECT_FALSE(r.guardPassed);
                EXPECT_FALSE(r.redraw);
                EXPECT_FALSE(r.dayChanged);
                EXPECT_EQ(r.action, ViewKeyAction::None);
                EXPECT_TRUE(s == before) << static_cast<int>(key);
            }
        }
        State s;
        const State before = s;
        bool invalidate = true;
        EXPECT_FALSE(HandleViewWheel(120, true, g, s.view, invalidate));
        EXPECT_FALSE(invalidate);
        for (const int id : {IDC_LATITUDE_SPIN, IDC_MONTH_SPIN, IDC_DAY_SPIN, IDC_TIME_SPIN,
                             IDC_ELEVATION_SPIN, IDC_AZIMUTH_SPIN, IDC_ZOOM_SPIN}) {
            const ViewSpinResult r = HandleViewSpin(id, 1, g, s.view, s.modes);
            EXPECT_FALSE(r.redraw);
            EXPECT_FALSE(r.dayChanged);
            EXPECT_EQ(r.latitudeSign, 0);
        }
        EXPECT_FALSE(ToggleViewFromSun(g, s.view, s.modes));
        EXPECT_FALSE(ToggleSunMarks(g, s.modes));
        EXPECT_FALSE(ToggleObjectNumbers(g, s.modes));
        EXPECT_TRUE(s == before);
    }
}

TEST(ViewKeyTable, KeysUnderTheGuard) {
    struct Case {
        const char* name;
        ViewKey key;
        bool ctrl;
        // before
        int mode;
        bool fromSun;
        int azimuth;
        int elevation;
        int zoom;
        int time;
        // after
        int modeAfter;
        bool fromSunAfter;
        int azimuthAfter;
        int elevationAfter;
        int zoomAfter;
        int timeAfter;
        bool redraw;
        ViewKeyAction action;
    };
    using A = ViewKeyAction;
    constexpr int VP = KEYMODE_VIEWPOINT;
    constexpr int TM = KEYMODE_TIME;
    constexpr int LA = KEYMODE_LATITUDE;
    constexpr int MO = KEYMODE_MONTH;
    const Case cases[] = {
        {"page up", ViewKey::PageUp, false, VP, false, 150, 45, 8, 0, VP, false, 150, 45, 9, 0,
         true, A::None},
        {"page up at 24", ViewKey::PageUp, false, VP, false, 150, 45, 24, 0, VP, false, 150, 45, 24,
         0, false, A::None},
        {"page down", ViewKey::PageDown, false, VP, false, 150, 45, 8, 0, VP, false, 150, 45, 7, 0,
         true, A::None},
        {"page down at 0", ViewKey::PageDown, false, VP, false, 150, 45, 0, 0, VP, false, 150, 45,
         0, 0, false, A::None},
        {"space from viewpoint", ViewKey::Space, false, VP, false, 150, 45, 8, 0, TM, false, 150,
         45, 8, 0, false, A::None},
        {"space from time", ViewKey::Space, false, TM, false, 150, 45, 8, 0, VP, false, 150, 45, 8,
         0, false, A::None},
        {"space from latitude", ViewKey::Space, false, LA, false, 150, 45, 8, 0, VP, false, 150, 45,
         8, 0, false, A::None},
        {"space ends view from sun", ViewKey::Space, false, TM, true, 150, 45, 8, 0, VP, false, 150,
         45, 8, 0, true, A::None},
        {"left in viewpoint", ViewKey::Left, false, VP, false, 150, 45, 8, 0, VP, false, 153, 45, 8,
         0, true, A::None},
        {"right in viewpoint", ViewKey::Right, false, VP, false, 150, 45, 8, 0, VP, false, 147, 45,
         8, 0, true, A::None},
        {"left in view from sun", ViewKey::Left, false, VP, true, 150, 45, 8, 0, VP, true, 153, 45,
         8, 0, true, A::None},
        {"left in time", ViewKey::Left, false, TM, false, 150, 45, 8, 0, TM, false, 150, 45, 8, -10,
         true, A::None},
        {"right in month", ViewKey::Right, false, MO, false, 150, 45, 8, 0, MO, false, 150, 45, 8,
         10, true, A::None},
        {"right at midnight", ViewKey::Right, false, TM, false, 150, 45, 8, 720, TM, false, 150, 45,
         8, 720, false, A::None},
        {"left at midnight", ViewKey::Left, false, TM, false, 150, 45, 8, -720, TM, false, 150, 45,
         8, -720, false, A::None},
        {"left in latitude", ViewKey::Left, false, LA, false, 150, 45, 8, 0, LA, false, 150, 45, 8,
         0, false, A::None},
        {"up in viewpoint", ViewKey::Up, false, VP, false, 150, 45, 8, 0, VP, false, 150, 48, 8, 0,
         true, A::None},
        {"down in viewpoint", ViewKey::Down, false, VP, false, 150, 45, 8, 0, VP, false, 150, 42, 8,
         0, true, A::None},
        {"up at 90", ViewKey::Up, false, VP, false, 150, 90, 8, 0, VP, false, 150, 90, 8, 0, false,
         A::None},
        {"down at -90", ViewKey::Down, false, VP, false, 150, -90, 8, 0, VP, false, 150, -90, 8, 0,
         false, A::None},
        // UP / DOWN step the day in time mode (ViewDayKeys below) and ask for the latitude
        // step in latitude mode.
        {"up in time", ViewKey::Up, false, TM, false, 150, 45, 8, 0, TM, false, 150, 45, 8, 0, true,
         A::None},
        {"down in latitude", ViewKey::Down, false, LA, false, 150, 45, 8, 0, LA, false, 150, 45, 8,
         0, false, A::StepLatitude},
        {"0 resets the viewpoint", ViewKey::Digit0, false, TM, true, 33, -12, 5, 60, VP, false, 150,
         45, 5, 60, true, A::None},
        {"ctrl 0", ViewKey::Digit0, true, TM, true, 33, -12, 5, 60, TM, true, 33, -12, 5, 60, false,
         A::ResetAppearance},
        {"1", ViewKey::Digit1, false, VP, false, 150, 45, 8, 0, LA, false, 150, 45, 8, 0, false,
         A::None},
        {"2", ViewKey::Digit2, false, VP, false, 150, 45, 8, 0, TM, false, 150, 45, 8, 0, false,
         A::None},
        {"4", ViewKey::Digit4, false, VP, false, 150, 45, 8, 0, MO, false, 150, 45, 8, 0, false,
         A::None},
        {"3", ViewKey::Digit3, false, TM, false, 150, 45, 8, 0, VP, false, 150, 45, 8, 0, false,
         A::None},
        {"3 ends view from sun", ViewKey::Digit3, false, TM, true, 150, 45, 8, 0, VP, false, 150,
         45, 8, 0, true, A::None},
        {"9 from viewpoint", ViewKey::Digit9, false, VP, false, 150, 45, 8, 0, TM, true, 150, 45, 8,
         0, true, A::None},
        {"9 from month", ViewKey::Digit9, false, MO, false, 150, 45, 8, 0, MO, true, 150, 45, 8, 0,
         true, A::None},
        {"ctrl R", ViewKey::R, true, VP, false, 150, 45, 8, 0, VP, false, 150, 45, 8, 0, false,
         A::CheckParentLinks},
        {"R", ViewKey::R, false, VP, false, 150, 45, 8, 0, VP, false, 150, 45, 8, 0, false,
         A::ToggleDisplayOption},
        {"ctrl P still toggles", ViewKey::P, true, VP, false, 150, 45, 8, 0, VP, false, 150, 45, 8,
         0, false, A::ToggleDisplayOption},
        {"C", ViewKey::C, false, VP, false, 150, 45, 8, 0, VP, false, 150, 45, 8, 0, false,
         A::LoadClimate},
        {"F12", ViewKey::F12, false, VP, false, 150, 45, 8, 0, VP, false, 150, 45, 8, 0, false,
         A::ShowGLInfo},
        {"other", ViewKey::Other, false, VP, false, 150, 45, 8, 0, VP, false, 150, 45, 8, 0, false,
         A::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GScViewState view;
        View3DModes modes;
        modes.m_nKeyMode = c.mode;
        view.m_bViewFromSun = c.fromSun;
        view.m_nAzimuth = c.azimuth;
        view.m_nElevation = c.elevation;
        view.m_nZoom = c.zoom;
        view.m_nTimeMin = c.time;
        view.m_dSolarHours = c.time / 60.0;
        const ViewKeyResult r = HandleViewKey(c.key, c.ctrl, kOpen, view, modes);
        EXPECT_TRUE(r.guardPassed);
        EXPECT_EQ(modes.m_nKeyMode, c.modeAfter);
        EXPECT_EQ(view.m_bViewFromSun, c.fromSunAfter);
        EXPECT_EQ(view.m_nAzimuth, c.azimuthAfter);
        EXPECT_EQ(view.m_nElevation, c.elevationAfter);
        EXPECT_EQ(view.m_nZoom, c.zoomAfter);
        EXPECT_EQ(view.m_nTimeMin, c.timeAfter);
        EXPECT_DOUBLE_EQ(view.m_dSolarHours, c.timeAfter / 60.0);
        EXPECT_EQ(r.redraw, c.redraw);
        EXPECT_EQ(r.timeChanged, c.time != c.timeAfter);
        EXPECT_EQ(r.action, c.action);
        EXPECT_FALSE(modes.m_bSunMarks);
    }
}

TEST(ViewKeyTable, SunMarksKeyTogglesAndRedraws) {
    GScViewState view;
    View3DModes modes;
    EXPECT_TRUE(HandleViewKey(ViewKey::I, false, kOpen, view, modes).redraw);
    EXPECT_TRUE(modes.m_bSunMarks);
    EXPECT_TRUE(HandleViewKey(ViewKey::I, false, kOpen, view, modes).redraw);
    EXPECT_FALSE(modes.m_bSunMarks);
}

TEST(ViewKeyTable, DisplayTogglesByLetter) {
    const std::pair<ViewKey, std::uint32_t> expected[] = {
        {ViewKey::P, GSC_SHOW_POINTS},    {ViewKey::E, GSC_SHOW_EDGES},
        {ViewKey::F, GSC_SHOW_FACES},     {ViewKey::R, GSC_SHOW_REFLECTION},
        {ViewKey::S, GSC_SHOW_SHADOWS},   {ViewKey::O, GSC_SHOW_OWN_CS},
        {ViewKey::A, GSC_SHOW_PARENT_CS}, {ViewKey::H, GSC_HIDE_SELECTION},
        {ViewKey::T, GSC_SHOW_TEXTURES},
    };
    std::set<std::uint32_t> options;
    for (const auto& [key, option] : expected) {
        EXPECT_EQ(DisplayToggleOfKey(key), option);
        options.insert(option);
        GScViewState view;
        View3DModes modes;
        const ViewKeyResult r = HandleViewKey(key, false, kOpen, view, modes);
        EXPECT_EQ(r.action, ViewKeyAction::ToggleDisplayOption);
        EXPECT_EQ(r.displayOption, option);
        // The widget toggles the bit of the option in the scene.
        CGSc scene;
        const bool was = scene.HasDisplayOption(option);
        EXPECT_TRUE(scene.ToggleDisplayOption(FlagBit(r.displayOption)));
        EXPECT_NE(scene.HasDisplayOption(option), was);
    }
    EXPECT_EQ(options.size(), 9u);
    for (const DisplayToggleKey& k : kDisplayToggleKeys) {
        EXPECT_EQ(DisplayToggleOfKey(k.key), k.option) << k.letter;
    }
    for (const ViewKey key : {ViewKey::I, ViewKey::C, ViewKey::Other, ViewKey::Digit0}) {
        EXPECT_EQ(DisplayToggleOfKey(key), 0u);
    }
}

TEST(ViewSteps, Time) {
    struct Case {
        int start;
        int minutes;
        int result;
        bool changed;
    };
    const Case cases[] = {
        {0, 10, 10, true},          {0, -10, -10, true},
        {710, 10, 720, true},       {720, 10, 720, false},
        {-720, -10, -720, false},   {715, 10, 720, true},
        {-700, -100, -720, true},   {0, 0, 0, false},
        {0, 2000000000, 720, true}, {0, -2000000000, -720, true},
    };
    for (const Case& c : cases) {
        GScViewState view;
        view.m_nTimeMin = c.start;
        view.m_dSolarHours = c.start / 60.0;
        EXPECT_EQ(StepTime(view, c.minutes), c.changed) << c.start << " " << c.minutes;
        EXPECT_EQ(view.m_nTimeMin, c.result);
        EXPECT_DOUBLE_EQ(view.m_dSolarHours, c.result / 60.0);
    }
    GScViewState view;
    StepTime(view, -250);
    EXPECT_EQ(TimePaneText(view), "07:50");
    StepTime(view, 2000);
    EXPECT_EQ(TimePaneText(view), "24:00"); // midnight after noon, on the 24-hour dial
}

TEST(ViewSteps, DayWrapsAtTheEndsOfTheYear) {
    struct Case {
        int start, sign, result;
    };
    const Case cases[] = {
        {80, 1, 81}, {80, -1, 79}, {365, 1, 1},  {1, -1, 365}, {364, 1, 365},
        {2, -1, 1},  {80, 7, 81},  {80, -7, 79}, // a step is one day whatever the size of the sign
    };
    for (const Case& c : cases) {
        GScViewState view;
        view.m_nDay = c.start;
        EXPECT_TRUE(StepDay(view, c.sign)) << c.start << " " << c.sign;
        EXPECT_EQ(view.m_nDay, c.result) << c.start << " " << c.sign;
    }
    GScViewState view;
    EXPECT_FALSE(StepDay(view, 0));
    EXPECT_EQ(view.m_nDay, 80);
    // A whole year of steps comes back to the same day through every day once.
    std::set<int> days;
    for (int i = 0; i < 365; ++i) {
        StepDay(view, -1);
        days.insert(view.m_nDay);
    }
    EXPECT_EQ(view.m_nDay, 80);
    EXPECT_EQ(days.size(), 365u);
    EXPECT_EQ(*days.begin(), 1);
    EXPECT_EQ(*days.rbegin(), 365);
}

TEST(ViewSteps, MonthGoesToTheFifteenthOfTheNextOrPreviousMonth) {
    // The 15th of every month (no leap years): 15, 46, 74, 105, ... 349.
    const int fifteenth[12] = {15, 46, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349};
    for (int m = 0; m < 12; ++m) {
        // From the first, the 15th and the last day of month m.
        for (const int day : {FirstDoyOfMonth(m + 1), fifteenth[m], LastDoyOfMonth(m + 1)}) {
            SCOPED_TRACE(day);
            GScViewState up;
            up.m_nDay = day;
            EXPECT_TRUE(StepMonth(up, 1));
            EXPECT_EQ(up.m_nDay, fifteenth[(m + 1) % 12]);
            GScViewState down;
            down.m_nDay = day;
            EXPECT_TRUE(StepMonth(down, -1));
            EXPECT_EQ(down.m_nDay, fifteenth[(m + 11) % 12]);
        }
    }
    GScViewState view;
    EXPECT_FALSE(StepMonth(view, 0));
    EXPECT_EQ(view.m_nDay, 80);
    // Twelve steps either way come back to the 15th of the month.
    for (int i = 0; i < 12; ++i)
        StepMonth(view, 1);
    EXPECT_EQ(view.m_nDay, 74);
    for (int i = 0; i < 12; ++i)
        StepMonth(view, -1);
    EXPECT_EQ(view.m_nDay, 74);
}

TEST(ViewSteps, Azimuth) {
    struct Case {
        int start;
        int degrees;
        int result;
    };
    const Case cases[] = {
        {150, 3, 153}, {150, -3, 147},  {359, 3, 3},       {0, -3, 357}, {357, 3, 360},
        {360, 3, 3},   {3, -3, 0},      {0, 3, 3},         {1, -3, 357}, {360, -3, 357},
        {358, 3, 3},   {150, 1000, 70}, {150, -1000, 230},
    };
    for (const Case& c : cases) {
        GScViewState view;
        view.m_nAzimuth = c.start;
        StepAzimuth(view, c.degrees);
        EXPECT_EQ(view.m_nAzimuth, c.result) << c.start << " " << c.degrees;
    }
}

TEST(ViewSteps, AzimuthRunsThroughTheMultiplesOfThree) {
    std::set<int> up;
    std::set<int> down;
    GScViewState a;
    GScViewState b;
    for (int k = 0; k < 400; ++k) {
        StepAzimuth(a, 3);
        StepAzimuth(b, -3);
        up.insert(a.m_nAzimuth);
        down.insert(b.m_nAzimuth);
    }
    std::set<int> all = up;
    all.insert(down.begin(), down.end());
    EXPECT_EQ(all.size(), 121u);
    for (int v : all) {
        EXPECT_EQ(v % 3, 0);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 360);
    }
    EXPECT_TRUE(up.count(360));
    EXPECT_TRUE(down.count(0));
}

TEST(ViewSteps, Elevation) {
    struct Case {
        int start;
        int degrees;
        int result;
        bool changed;
    };
    const Case cases[] = {
        {45, 3, 48, true},     {88, 3, 90, true}, {90, 3, 90, false},        {-88, -3, -90, true},
        {-90, -3, -90, false}, {0, 0, 0, false},  {0, 1000000000, 90, true},
    };
    for (const Case& c : cases) {
        GScViewState view;
        view.m_nElevation = c.start;
        EXPECT_EQ(StepElevation(view, c.degrees), c.changed) << c.start << " " << c.degrees;
        EXPECT_EQ(view.m_nElevation, c.result);
    }
}

TEST(ViewZoom, WheelSpinAndKeysStayWithin0To24) {
    GScViewState view;
    bool invalidate = false;
    view.m_nZoom = 24;
    EXPECT_TRUE(HandleViewWheel(120, true, kOpen, view, invalidate));
    EXPECT_FALSE(invalidate);
    EXPECT_EQ(view.m_nZoom, 24);
    EXPECT_TRUE(HandleViewWheel(-120, true, kOpen, view, invalidate));
    EXPECT_TRUE(invalidate);
    EXPECT_EQ(view.m_nZoom, 23);
    // Outside the window the wheel is handled but changes nothing.
    EXPECT_TRUE(HandleViewWheel(-120, false, kOpen, view, invalidate));
    EXPECT_FALSE(invalidate);
    EXPECT_EQ(view.m_nZoom, 23);

    View3DModes modes;
    view.m_nZoom = 0;
    EXPECT_FALSE(HandleViewSpin(IDC_ZOOM_SPIN, -1, kOpen, view, modes).redraw);
    EXPECT_EQ(view.m_nZoom, 0);
    EXPECT_TRUE(HandleViewSpin(IDC_ZOOM_SPIN, 1, kOpen, view, modes).redraw);
    EXPECT_EQ(view.m_nZoom, 1);
    for (int k = 0; k < 40; ++k) {
        HandleViewSpin(IDC_ZOOM_SPIN, 1, kOpen, view, modes);
        HandleViewKey(ViewKey::PageUp, false, kOpen, view, modes);
    }
    EXPECT_EQ(view.m_nZoom, 24);
    for (int k = 0; k < 40; ++k) {
        HandleViewWheel(-120, true, kOpen, view, invalidate);
        HandleViewKey(ViewKey::PageDown, false, kOpen, view, modes);
    }
    EXPECT_EQ(view.m_nZoom, 0);
}

TEST(ViewSpins, TimeElevationAndAzimuth) {
    GScViewState view;
    View3DModes modes;
    // The time spin selects the time mode, even when the time cannot move.
    view.m_nTimeMin = 720;
    ViewSpinResult r = HandleViewSpin(IDC_TIME_SPIN, 1, kOpen, view, modes);
    EXPECT_EQ(modes.m_nKeyMode, KEYMODE_TIME);
    EXPECT_FALSE(r.redraw);
    r = HandleViewSpin(IDC_TIME_SPIN, -1, kOpen, view, modes);
    EXPECT_TRUE(r.redraw);
    EXPECT_TRUE(r.timeChanged);
    EXPECT_EQ(view.m_nTimeMin, 710);

    r = HandleViewSpin(IDC_ELEVATION_SPIN, 1, kOpen, view, modes);
    EXPECT_EQ(modes.m_nKeyMode, KEYMODE_VIEWPOINT);
    EXPECT_TRUE(r.redraw);
    EXPECT_EQ(view.m_nElevation, 48);
    // The azimuth spin turns the other way round than its delta.
    r = HandleViewSpin(IDC_AZIMUTH_SPIN, 1, kOpen, view, modes);
    EXPECT_TRUE(r.redraw);
    EXPECT_EQ(view.m_nAzimuth, 147);
    HandleViewSpin(IDC_AZIMUTH_SPIN, -1, kOpen, view, modes);
    EXPECT_EQ(view.m_nAzimuth, 150);

    // A zero delta does nothing, not even the mode.
    modes.m_nKeyMode = KEYMODE_MONTH;
    for (const int id : {IDC_TIME_SPIN, IDC_ELEVATION_SPIN, IDC_AZIMUTH_SPIN, IDC_ZOOM_SPIN}) {
        EXPECT_FALSE(HandleViewSpin(id, 0, kOpen, view, modes).redraw);
    }
    EXPECT_EQ(modes.m_nKeyMode, KEYMODE_MONTH);

    // In View from Sun the viewpoint spins do nothing.
    view.m_bViewFromSun = true;
    EXPECT_FALSE(HandleViewSpin(IDC_ELEVATION_SPIN, 1, kOpen, view, modes).redraw);
    EXPECT_FALSE(HandleViewSpin(IDC_AZIMUTH_SPIN, 1, kOpen, view, modes).redraw);
    EXPECT_EQ(view.m_nElevation, 48);
    EXPECT_EQ(view.m_nAzimuth, 150);
    EXPECT_EQ(modes.m_nKeyMode, KEYMODE_MONTH);
    // The spins without a handler do nothing.
    for (const int id : {IDC_SUN_ELEVATION_SPIN, IDC_SUN_AZIMUTH_SPIN}) {
        const ViewSpinResult r = HandleViewSpin(id, 1, kOpen, view, modes);
        EXPECT_FALSE(r.redraw);
        EXPECT_FALSE(r.dayChanged);
        EXPECT_EQ(r.latitudeSign, 0);
    }
    EXPECT_EQ(modes.m_nKeyMode, KEYMODE_MONTH);
}

// The latitude, month and day spins do what their keys do and take the keys' modes; +1 is
// the up or right arrow.
TEST(ViewSpins, LatitudeMonthAndDayAsTheirKeys) {
    struct Case {
        int id;
        int delta;
        int day, dayAfter;
        int modeAfter;
        int latitudeSign;
    };
    const Case cases[] = {
        {IDC_DAY_SPIN, 1, 80, 81, KEYMODE_TIME, 0},
        {IDC_DAY_SPIN, -1, 1, 365, KEYMODE_TIME, 0},
        {IDC_DAY_SPIN, 1, 365, 1, KEYMODE_TIME, 0},
        {IDC_MONTH_SPIN, 1, 80, 105, KEYMODE_MONTH, 0},  // 21 March -> 15 April
        {IDC_MONTH_SPIN, -1, 80, 46, KEYMODE_MONTH, 0},  // 21 March -> 15 February
        {IDC_MONTH_SPIN, 1, 349, 15, KEYMODE_MONTH, 0},  // December -> January
        {IDC_MONTH_SPIN, -1, 20, 349, KEYMODE_MONTH, 0}, // January -> December
        {IDC_LATITUDE_SPIN, 1, 80, 80, KEYMODE_LATITUDE, 1},
        {IDC_LATITUDE_SPIN, -1, 80, 80, KEYMODE_LATITUDE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " " << c.delta << " from " << c.day);
        GScViewState view;
        view.m_nDay = c.day;
        View3DModes modes;
        const ViewSpinResult r = HandleViewSpin(c.id, c.delta, kOpen, view, modes);
        EXPECT_EQ(view.m_nDay, c.dayAfter);
        EXPECT_EQ(r.dayChanged, c.day != c.dayAfter);
        EXPECT_EQ(r.redraw, c.day != c.dayAfter);
        EXPECT_EQ(r.latitudeSign, c.latitudeSign);
        EXPECT_EQ(modes.m_nKeyMode, c.modeAfter);
        // The same step by the key of that mode.
        GScViewState byKey;
        byKey.m_nDay = c.day;
        View3DModes keyModes;
        keyModes.m_nKeyMode = c.modeAfter;
        const ViewKeyResult k =
            HandleViewKey(c.delta > 0 ? ViewKey::Up : ViewKey::Down, false, kOpen, byKey, keyModes);
        EXPECT_EQ(byKey.m_nDay, c.dayAfter);
        EXPECT_EQ(k.dayChanged, r.dayChanged);
        EXPECT_EQ(k.latitudeSign, c.latitudeSign);
        EXPECT_EQ(k.action,
                  c.latitudeSign != 0 ? ViewKeyAction::StepLatitude : ViewKeyAction::None);
        EXPECT_FALSE(k.timeChanged);
    }
    // A zero delta does nothing.
    GScViewState view;
    View3DModes modes;
    for (const int id : {IDC_LATITUDE_SPIN, IDC_MONTH_SPIN, IDC_DAY_SPIN}) {
        const ViewSpinResult r = HandleViewSpin(id, 0, kOpen, view, modes);
        EXPECT_FALSE(r.dayChanged);
        EXPECT_EQ(r.latitudeSign, 0);
    }
    EXPECT_EQ(view.m_nDay, GScViewState::kDefaultDay);
    EXPECT_EQ(modes.m_nKeyMode, KEYMODE_VIEWPOINT);
}

TEST(ViewCommands, TogglesAndTheirStates) {
    GScViewState view;
    View3DModes modes;
    EXPECT_TRUE(ToggleViewFromSun(kOpen, view, modes));
    EXPECT_TRUE(view.m_bViewFromSun);
    EXPECT_EQ(modes.m_nKeyMode, KEYMODE_TIME);
    EXPECT_TRUE(ToggleSunMarks(kOpen, modes));
    EXPECT_TRUE(ToggleObjectNumbers(kOpen, modes));

    const SceneTextureFacts none;
    const SceneTextureFacts files{true, true, false};
    const SceneTextureFacts broken{true, true, true};
    struct Case {
        int id;
        const SceneTextureFacts* tex;
        ViewCommandState state;
    };
    const Case cases[] = {
        {ID_VIEW_FROM_SUN, &none, {true, true}},
        {ID_SUN_MARKS, &none, {true, true}},
        {ID_OBJECT_NUMBERS, &none, {true, true}},
        {IDC_TIME_SPIN, &none, {true, false}},
        {IDC_ZOOM_SPIN, &none, {true, false}},
        {IDC_ELEVATION_SPIN, &none, {false, false}}, // in View from Sun
        {IDC_AZIMUTH_SPIN, &none, {false, false}},
        // The site and date spins need the guard only (View from Sun is on here); the
        // latitude spin also while the latitude is locked, to say why it changes nothing.
        {IDC_LATITUDE_SPIN, &none, {true, false}},
        {IDC_MONTH_SPIN, &none, {true, false}},
        {IDC_DAY_SPIN, &none, {true, false}},
        {IDC_SUN_ELEVATION_SPIN, &none, {false, false}},
        {IDC_SUN_AZIMUTH_SPIN, &none, {false, false}},
        {ID_SCENE_STRUCTURE, &none, {true, false}},
        {ID_TEX_STATISTICS, &none, {false, false}},
        {ID_TEX_STATISTICS, &files, {true, false}},
        {ID_TEX_LINKS, &none, {false, false}},
        {ID_TEX_LINKS, &files, {true, false}},
        {ID_TEX_EXPORT, &files, {true, false}},
        {ID_TEX_REDIRECT_ALL, &files, {true, false}},
        {ID_TEX_BROKEN_LINKS, &files, {false, false}},
        {ID_TEX_BROKEN_LINKS, &broken, {true, false}},
        {ID_TEX_REDIRECT_BROKEN, &broken, {true, false}},
        {ID_COPY_VIEW3D, &none, {true, false}},
    };
    for (const Case& c : cases) {
        const auto s = ViewCommandStateOf(c.id, kOpen, view, modes, *c.tex);
        ASSERT_TRUE(s.has_value()) << c.id;
        EXPECT_EQ(*s, c.state) << c.id;
    }
    EXPECT_FALSE(ViewCommandStateOf(ID_FILE_PRINT, kOpen, view, modes, none).has_value());

    // Everything but the copy of the view needs the guard; the copy only a frame that is
    // not minimized and no drawing running.
    const ViewGuard empty{false, false, true};
    for (const Case& c : cases) {
        const auto s = ViewCommandStateOf(c.id, empty, view, modes, broken);
        EXPECT_EQ(s->enabled, c.id == ID_COPY_VIEW3D) << c.id;
    }
    EXPECT_FALSE(
        ViewCommandStateOf(ID_COPY_VIEW3D, {true, true, true}, view, modes, none)->enabled);
    EXPECT_FALSE(
        ViewCommandStateOf(ID_COPY_VIEW3D, {true, false, false}, view, modes, none)->enabled);

    EXPECT_TRUE(ToggleViewFromSun(kOpen, view, modes));
    EXPECT_FALSE(view.m_bViewFromSun);
    EXPECT_EQ(modes.m_nKeyMode, KEYMODE_VIEWPOINT);
    EXPECT_TRUE(ViewCommandStateOf(IDC_AZIMUTH_SPIN, kOpen, view, modes, none)->enabled);
}

TEST(ViewCommandTexts, ParentLinksClimateAndGLInfo) {
    EXPECT_EQ(ParentLinksMessage(0), "Tree of object Families:\nAll references are valid");
    EXPECT_EQ(ParentLinksMessage(3), "Tree of object Families:\n3 invalid reference(s)\nDo you "
                                     "want to repair the tree?");
    EXPECT_EQ(ClimateLoadQuestion("Climate", "house.kv1"),
              "Do you want to load the climate data\n(but not the geographical latitude)\nfrom "
              "the 'Climate' window\nto the active scene\n'house.kv1'?");

    GLInfo info;
    info.colorBits = 24;
    info.depthBits = 24;
    info.stencilBits = 8;
    info.maxViewportWidth = 16384;
    info.maxViewportHeight = 8192;
    info.maxTextureSize = 4096;
    info.maxLights = 8;
    info.vendor = "V";
    info.renderer = "R";
    info.version = "2.1";
    EXPECT_EQ(GLInfoText(info), "OpenGL on your PC: \n\nPF_idx none (max none) \nColor 24 \nDepth "
                                "24\nStencil 8 \nPalette 0 \nMax Viewport 16384 * 8192\nMax "
                                "Texture Size 4096 \nMax Lights 8\n\nGL_VENDOR: V\nGL_RENDERER: "
                                "R\nGL_VERSION:  2.1");
    info.pixelFormatIndex = 7;
    info.maxPixelFormatIndex = 90;
    info.palette = true;
    const std::string text = GLInfoText(info);
    EXPECT_NE(text.find("PF_idx 7 (max 90) \n"), std::string::npos);
    EXPECT_NE(text.find("\nPalette 1 \n"), std::string::npos);
}

// ----- scene structure -------------------------------------------------------------------

// A scene of n objects with the given parent indexes (-1: none).
std::unique_ptr<CGSc> Family(const std::vector<int>& parents) {
    auto scene = std::make_unique<CGSc>();
    for (std::size_t i = 0; i < parents.size(); ++i) {
        scene->AddObject(std::make_unique<CGOb_2D_Rect>());
    }
    for (std::size_t i = 0; i < parents.size(); ++i) {
        scene->GetObjectAt(static_cast<int>(i))->StoreParentIndex(parents[i]);
    }
    return scene;
}

const std::string kHead = "The structure of the active scene\n\nNumber of objects ";

TEST(SceneStructure, Families) {
    struct Case {
        const char* name;
        std::vector<int> parents;
        std::string text;
    };
    const std::string roots = "\n\nRoot handles and numbers of children:\n\n";
    const std::string handles = "\n\nHandles and their immediate children:\n\n";
    const Case cases[] = {
        {"empty", {}, kHead + "0\nNumber of handles 0"},
        {"no families", {-1, -1}, kHead + "2\nNumber of handles 0"},
        {"one family",
         {-1, 0, 0},
         kHead + "3\nNumber of handles 1" + roots + "1[2]" + handles + "1{2,3}"},
        {"a chain",
         {-1, 0, 1},
         kHead + "3\nNumber of handles 2" + roots + "1[2]" + handles + "1{2-}, 2{3}"},
        {"two trees",
         {1, -1, -1, 2, 3, 2},
         kHead + "6\nNumber of handles 3" + roots + "2[1], 3[3]" + handles + "2{1}, 3{4-,6}, 4{5}"},
        {"a link to no object",
         {-1, 0, 40},
         kHead + "3\nNumber of handles 1" + roots + "1[1]" + handles + "1{2}"},
        // A cycle 1 -> 2 -> 1 with a child 3 of 1: no roots, every walk ends.
        {"a cycle",
         {1, 0, 0},
         kHead + "3\nNumber of handles 2" + roots + handles + "1{2-,3}, 2{1-}"},
        {"its own parent", {0, 0}, kHead + "2\nNumber of handles 1" + roots + handles + "1{1-,2}"},
        {"a cycle above a tree",
         {2, 0, 1, 3, 3, -1, 5},
         kHead + "7\nNumber of handles 5" + roots + "6[1]" + handles +
             "1{2-}, 2{3-}, 3{1-}, 4{4-,5}, 6{7}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto scene = Family(c.parents);
        EXPECT_EQ(SceneStructureText(*scene), c.text);
    }
}

TEST(SceneStructure, DescendantsCountEveryGeneration) {
    // 1 -> 2 -> 3 -> 4, and 5 under 2.
    const auto scene = Family({-1, 0, 1, 2, 1});
    const std::string text = SceneStructureText(*scene);
    EXPECT_NE(text.find(":\n\n1[4]\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1{2-}, 2{3-,5}, 3{4}"), std::string::npos) << text;
}

TEST(SceneStructure, LongListsBreakAfterThirtyCharacters) {
    // Seven roots 1..7, each with one child 8..14.
    std::vector<int> parents(14, -1);
    for (int k = 0; k < 7; ++k) {
        parents[static_cast<std::size_t>(7 + k)] = k;
    }
    const auto scene = Family(parents);
    const std::string text = SceneStructureText(*scene);
    // The closing "}" does not count toward the line: six pieces fit on the first line.
    EXPECT_EQ(text, kHead + "14\nNumber of handles 7" +
                        "\n\nRoot handles and numbers of children:\n\n" +
                        "1[1], 2[1], 3[1], 4[1], 5[1], 6[1]\n7[1]" +
                        "\n\nHandles and their immediate children:\n\n" +
                        "1{8}, 2{9}, 3{10}, 4{11}, 5{12}, 6{13}\n7{14}");
}

TEST(SceneStructure, ALongCycleEnds) {
    // 2000 objects in one ring of parents: every object has one child, none is a root.
    std::vector<int> parents(2000);
    for (int i = 0; i < 2000; ++i) {
        parents[static_cast<std::size_t>(i)] = (i + 1) % 2000;
    }
    const auto scene = Family(parents);
    const std::string text = SceneStructureText(*scene);
    EXPECT_EQ(text.rfind(kHead + "2000\nNumber of handles 2000", 0), 0u);
    EXPECT_NE(text.find("2000{1999-}"), std::string::npos);
}

} // namespace
} // namespace korvel::test
