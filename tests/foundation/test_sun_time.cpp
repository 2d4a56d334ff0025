#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/SunTime.h"

// Reference values below come from the textbook forms of the formulas (Duffie and
// Beckman, "Solar Engineering of Thermal Processes", chapter 1), evaluated
// independently of the code under test.

namespace korvel {
namespace {

double Deg(double rad) {
    return rad * 180.0 / kPi;
}
double Rad(double deg) {
    return deg * kPi / 180.0;
}

// Cooper (1969): declination in degrees, 23.45 sin(360 (284 + n) / 365).
double CooperDeclinationDeg(int n) {
    return 23.45 * std::sin(Rad(360.0 * (284 + n) / 365.0));
}

double DeclinationDeg(int doy) {
    return Deg(std::asin(SinDeclination(doy)));
}

// Spencer (1971): equation of time in minutes.
double SpencerEquationOfTime(int n) {
    const double b = 2.0 * kPi * (n - 1) / 365.0;
    return 229.18 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) -
                     0.014615 * std::cos(2 * b) - 0.040849 * std::sin(2 * b));
}

// Sunset hour angle: cos ws = -tan(phi) tan(delta), day length 2 ws / 15 hours.
double TextbookDayLength(double latitude, int doy) {
    const double c = -std::tan(Rad(latitude)) * std::tan(Rad(DeclinationDeg(doy)));
    return 2.0 * Deg(std::acos(c)) / 15.0;
}

// ---------------------------------------------------------------- angles

TEST(SunTimeTest, DegreesAndRadians) {
    EXPECT_NEAR(DegToRad(180.0), kPi, 1e-15);
    EXPECT_NEAR(RadToDeg(kPi), 180.0, 1e-13);
    EXPECT_EQ(DegToRad(0.0), 0.0);
    for (double d : {-720.0, -90.0, 1.0, 23.45, 360.0}) {
        EXPECT_NEAR(RadToDeg(DegToRad(d)), d, 1e-12);
    }
}

// ---------------------------------------------------------------- declination

TEST(SunTimeTest, DeclinationKnownValues) {
    EXPECT_EQ(SinDeclination(80), 0.0);
    EXPECT_NEAR(SinDeclination(172), std::sin(Rad(23.45)) * std::sin(2 * kPi * 92 / 365), 1e-15);
    // Near the June solstice the declination is close to its maximum of 23.45.
    EXPECT_NEAR(DeclinationDeg(172), 23.45, 0.005);
    EXPECT_NEAR(DeclinationDeg(355), -23.45, 0.01);
    // Symmetric about the March equinox, one year periodic.
    for (int k = 1; k < 200; k += 13) {
        EXPECT_EQ(SinDeclination(80 + k), -SinDeclination(80 - k));
        EXPECT_NEAR(SinDeclination(k + 365), SinDeclination(k), 1e-14);
    }
}

TEST(SunTimeTest, DeclinationFollowsCooper) {
    // The sine form shifted by a day differs from Cooper's angle form by well under
    // a degree all year.
    for (int n = 1; n <= 365; ++n) {
        EXPECT_NEAR(DeclinationDeg(n), CooperDeclinationDeg(n), 0.6) << n;
    }
}

TEST(SunTimeTest, DayArgumentsFarOutsideTheYearDoNotOverflow) {
    for (int d : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_LE(std::abs(SinDeclination(d)), std::sin(Rad(23.45)) + 1e-15);
        EXPECT_TRUE(std::isfinite(EquationOfTime(d)));
        EXPECT_TRUE(std::isfinite(ExtraterrestrialIrradiance(d)));
    }
}

// ---------------------------------------------------------------- altitude

TEST(SunTimeTest, NoonAltitude) {
    // At solar noon the altitude is 90 - |latitude - declination|.
    for (double lat : {-60.0, -23.0, 0.0, 35.5, 50.0, 66.0}) {
        for (int doy : {1, 80, 172, 266, 355}) {
            const double expected = 90.0 - std::abs(lat - DeclinationDeg(doy));
            EXPECT_NEAR(AltitudeDeg(lat, doy, 0.0), expected, 1e-10) << lat << " " << doy;
            EXPECT_NEAR(AltitudeRad(lat, doy, 0.0), Rad(expected), 1e-12);
        }
    }
    EXPECT_NEAR(AltitudeDeg(50.0, 172, 0.0), 63.448, 0.001);
}

TEST(SunTimeTest, AltitudeAgreesWithItsSine) {
    for (double hfn = -12.0; hfn <= 12.0; hfn += 0.75) {
        const double s = SinAltitude(47.0, 123, hfn);
        EXPECT_NEAR(std::sin(AltitudeRad(47.0, 123, hfn)), s, 1e-15);
        EXPECT_NEAR(AltitudeDeg(47.0, 123, hfn), Deg(AltitudeRad(47.0, 123, hfn)), 1e-12);
    }
    // Midnight at the equator on the equinox: the sun is in the nadir.
    EXPECT_NEAR(AltitudeDeg(0.0, 80, 12.0), -90.0, 1e-6);
}

TEST(SunTimeTest, AltitudeAtTheSubsolarPointIsClamped) {
    // With the site under the noon sun the sine of the altitude can round past 1;
    // the altitude must stay 90 degrees, not NaN.
    int pastOne = 0;
    for (int doy = 1; doy <= 365; ++doy) {
        const double lat = Deg(std::asin(SinDeclination(doy)));
        for (double l : {lat, std::nextafter(lat, 0.0), std::nextafter(lat, 90.0)}) {
            const double alt = AltitudeDeg(l, doy, 0.0);
            ASSERT_FALSE(std::isnan(alt)) << doy;
            EXPECT_LE(alt, 90.0);
            EXPECT_NEAR(alt, 90.0, 1e-5);
            if (SinAltitude(l, doy, 0.0) > 1.0) {
                ++pastOne;
                EXPECT_EQ(AltitudeRad(l, doy, 0.0), std::asin(1.0));
            }
        }
    }
    RecordProperty("SineRoundedPastOne", pastOne);
}

// ---------------------------------------------------------------- sun vector

TEST(SunTimeTest, SunVectorIsUnitAndMatchesTheAltitude) {
    for (double lat : {-45.0, 0.0, 50.0, 89.0}) {
        for (int doy : {1, 100, 172, 300}) {
            for (double hfn = -11.5; hfn <= 11.5; hfn += 2.3) {
                const CUVec s = SunVector(lat, doy, hfn);
                EXPECT_NEAR(s.Length(), 1.0, 1e-15);
                EXPECT_NEAR(s.z, SinAltitude(lat, doy, hfn), 1e-15);
                EXPECT_NEAR(s.ElevationDeg(), AltitudeDeg(lat, doy, hfn), 1e-10);
            }
        }
    }
}

TEST(SunTimeTest, SunVectorDirections) {
    // Morning in the east, afternoon in the west, noon in the south for a
    // northern site and in the north for a southern one in its winter.
    EXPECT_GT(SunVector(50.0, 172, -3.0).x, 0.0);
    EXPECT_LT(SunVector(50.0, 172, 3.0).x, 0.0);
    const CUVec noon = SunVector(50.0, 172, 0.0);
    EXPECT_EQ(noon.x, -0.0);
    EXPECT_LT(noon.y, 0.0);
    bool ok = false;
    EXPECT_NEAR(noon.AzimuthDeg(ok), 180.0, 1e-12);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(SunVector(-35.0, 172, 0.0).AzimuthDeg(ok), 0.0, 1e-12);
    // On the equinox the sun rises due east and sets due west everywhere.
    for (double lat : {-60.0, 0.0, 30.0, 50.0}) {
        const CUVec rise = SunVector(lat, 80, -6.0);
        EXPECT_NEAR(rise.x, 1.0, 1e-15);
        EXPECT_NEAR(rise.y, 0.0, 1e-15);
        EXPECT_NEAR(rise.z, 0.0, 1e-15);
        EXPECT_NEAR(SunVector(lat, 80, 6.0).x, -1.0, 1e-15);
    }
    // Morning and afternoon mirror each other about the meridian.
    for (double hfn = 0.5; hfn < 8.0; hfn += 1.5) {
        const double am = SunVector(50.0, 130, -hfn).AzimuthDeg(ok);
        const double pm = SunVector(50.0, 130, hfn).AzimuthDeg(ok);
        EXPECT_NEAR(am + pm, 360.0, 1e-10);
    }
}

TEST(SunTimeTest, SunriseGeometry) {
    // At the end of the half day the sun is on the horizon, with the compass
    // azimuth of sunrise cos(Az) = sin(delta) / cos(phi).
    for (double lat : {-40.0, 10.0, 50.0, 60.0}) {
        for (int doy : {20, 80, 140, 172, 250, 355}) {
            const double h = HalfDayLength(lat, doy);
            const CUVec rise = SunVector(lat, doy, -h);
            const CUVec set = SunVector(lat, doy, h);
            EXPECT_NEAR(rise.z, 0.0, 1e-14) << lat << " " << doy;
            EXPECT_NEAR(set.z, 0.0, 1e-14);
            bool ok = false;
            const double az = Deg(std::acos(SinDeclination(doy) / std::cos(Rad(lat))));
            EXPECT_NEAR(rise.AzimuthDeg(ok), az, 1e-9);
            EXPECT_NEAR(set.AzimuthDeg(ok), 360.0 - az, 1e-9);
        }
    }
    // Midsummer at 50 degrees north: sunrise about 51.75 degrees east of north.
    bool ok = false;
    EXPECT_NEAR(SunVector(50.0, 172, -HalfDayLength(50.0, 172)).AzimuthDeg(ok), 51.75, 0.01);
}

// ---------------------------------------------------------------- day length

TEST(SunTimeTest, HalfDayLengthKnownValues) {
    EXPECT_NEAR(HalfDayLength(0.0, 80), 6.0, 1e-14);
    EXPECT_EQ(HalfDayLength(80.0, 172), 12.0); // polar day
    EXPECT_EQ(HalfDayLength(80.0, 355), 0.0);  // polar night
    EXPECT_EQ(HalfDayLength(-80.0, 355), 12.0);
    EXPECT_EQ(HalfDayLength(-80.0, 172), 0.0);
    EXPECT_EQ(HalfDayLength(90.0, 172), 12.0);
    EXPECT_EQ(HalfDayLength(90.0, 355), 0.0);
    EXPECT_EQ(DayLength(50.0, 123), 2.0 * HalfDayLength(50.0, 123));
}

TEST(SunTimeTest, DayLengthAtFiftyDegreesOnTheSolstices) {
    EXPECT_NEAR(DayLength(50.0, 172), TextbookDayLength(50.0, 172), 1e-9);
    EXPECT_NEAR(DayLength(50.0, 355), TextbookDayLength(50.0, 355), 1e-9);
    // About 16 h 09 min and 7 h 51 min of geometric day length.
    EXPECT_NEAR(DayLength(50.0, 172), 16.15, 0.01);
    EXPECT_NEAR(DayLength(50.0, 355), 7.85, 0.01);
}

TEST(SunTimeTest, DayLengthTableAgreesWithTheSunsetHourAngle) {
    for (double lat : {-66.0, -50.0, -23.5, 0.0, 23.5, 45.0, 60.0, 66.0}) {
        for (int doy = 1; doy <= 365; doy += 17) {
            EXPECT_NEAR(DayLength(lat, doy), TextbookDayLength(lat, doy), 1e-9)
                << lat << " " << doy;
            // The two hemispheres share the day: 24 hours between them.
            EXPECT_NEAR(DayLength(lat, doy) + DayLength(-lat, doy), 24.0, 1e-12);
        }
    }
}

TEST(SunTimeTest, HalfDayLengthAtAnAltitude) {
    // The hour found brings the sun exactly to h0.
    for (double h0 : {-0.833, 5.0, 20.0, 40.0}) {
        for (int doy : {30, 172, 300}) {
            const double h = HalfDayLengthAt(48.0, doy, h0);
            if (h > 0.0 && h < 12.0) {
                EXPECT_NEAR(AltitudeDeg(48.0, doy, h), h0, 1e-9) << h0 << " " << doy;
                EXPECT_NEAR(AltitudeDeg(48.0, doy, -h), h0, 1e-9);
            }
        }
    }
    // Refraction lengthens the day; a higher threshold shortens it.
    EXPECT_GT(HalfDayLengthAt(48.0, 100, -0.833), HalfDayLength(48.0, 100));
    EXPECT_LT(HalfDayLengthAt(48.0, 100, 10.0), HalfDayLength(48.0, 100));
    // Above the noon altitude the sun never gets there; below the midnight
    // altitude it never leaves.
    const double noon = AltitudeDeg(48.0, 100, 0.0);
    EXPECT_EQ(HalfDayLengthAt(48.0, 100, noon + 0.01), 0.0);
    EXPECT_GT(HalfDayLengthAt(48.0, 100, noon - 0.01), 0.0);
    const double midnight = AltitudeDeg(48.0, 100, 12.0);
    EXPECT_EQ(HalfDayLengthAt(48.0, 100, midnight - 0.01), 12.0);
    EXPECT_LT(HalfDayLengthAt(48.0, 100, midnight + 0.01), 12.0);
}

// ---------------------------------------------------------------- irradiance

TEST(SunTimeTest, ExtraterrestrialIrradiance) {
    EXPECT_NEAR(ExtraterrestrialIrradiance(1), 1.367 * 1.03505, 1e-15);
    // Largest near perihelion (early January), smallest near aphelion (early July).
    int maxDay = 1, minDay = 1;
    double sum = 0.0;
    for (int d = 1; d <= 365; ++d) {
        const double g = ExtraterrestrialIrradiance(d);
        sum += g;
        if (g > ExtraterrestrialIrradiance(maxDay)) {
            maxDay = d;
        }
        if (g < ExtraterrestrialIrradiance(minDay)) {
            minDay = d;
        }
    }
    EXPECT_LE(maxDay, 5);
    EXPECT_GE(minDay, 182);
    EXPECT_LE(minDay, 190);
    EXPECT_NEAR(ExtraterrestrialIrradiance(maxDay), 1.415, 0.001);
    EXPECT_NEAR(ExtraterrestrialIrradiance(minDay), 1.321, 0.001);
    // The harmonics average out over the year: the mean is the constant term.
    EXPECT_NEAR(sum / 365.0, 1.367 * 1.00011, 1e-12);
}

// ---------------------------------------------------------------- equation of time

TEST(SunTimeTest, EquationOfTimeFollowsSpencer) {
    for (int n = 1; n <= 365; ++n) {
        EXPECT_NEAR(EquationOfTime(n), SpencerEquationOfTime(n), 0.9) << n;
    }
}

TEST(SunTimeTest, EquationOfTimeExtremesAndZeros) {
    int maxDay = 1, minDay = 1;
    for (int d = 1; d <= 365; ++d) {
        if (EquationOfTime(d) > EquationOfTime(maxDay)) {
            maxDay = d;
        }
        if (EquationOfTime(d) < EquationOfTime(minDay)) {
            minDay = d;
        }
    }
    // About +16.4 min early in November, -14.2 min in mid-February.
    EXPECT_NEAR(maxDay, 307, 3);
    EXPECT_NEAR(EquationOfTime(maxDay), 16.4, 0.2);
    EXPECT_NEAR(minDay, 42, 3);
    EXPECT_NEAR(EquationOfTime(minDay), -14.2, 0.2);
    // Four sign changes: mid-April, mid-June, early September, late December.
    std::vector<int> zeros;
    for (int d = 1; d < 365; ++d) {
        if (EquationOfTime(d) * EquationOfTime(d + 1) <= 0.0) {
            zeros.push_back(d);
        }
    }
    ASSERT_EQ(zeros.size(), 4u);
    EXPECT_NEAR(zeros[0], 105, 2);
    EXPECT_NEAR(zeros[1], 164, 2);
    EXPECT_NEAR(zeros[2], 244, 2);
    EXPECT_NEAR(zeros[3], 359, 2);
}

// ---------------------------------------------------------------- clock time

TEST(SunTimeTest, ClockTimeOnTheZoneMeridian) {
    // Longitude 15 east in zone +1: clock time is solar time corrected by the
    // equation of time alone.
    for (int doy : {1, 105, 200, 307}) {
        for (double hfn : {-5.0, 0.0, 2.5}) {
            EXPECT_NEAR(ClockTime(doy, hfn, 15.0, 1.0, false, 28), hfn - EquationOfTime(doy) / 60.0,
                        1e-14);
        }
    }
    // On the day the equation of time is closest to zero, clock and solar time agree.
    int best = 1;
    for (int d = 1; d <= 365; ++d) {
        if (std::abs(EquationOfTime(d)) < std::abs(EquationOfTime(best))) {
            best = d;
        }
    }
    EXPECT_NEAR(ClockTime(best, 1.25, 15.0, 1.0, false, 28), 1.25, 0.2 / 60.0);
}

TEST(SunTimeTest, ClockTimeAtGreenwich) {
    // Solar noon at Greenwich on 3 November falls at about 11:43:35 GMT.
    EXPECT_NEAR(ClockTime(307, 0.0, 0.0, 0.0, false, 28) * 60.0, -16.4, 0.2);
    // Half a zone west of its meridian a site's solar noon comes half an hour late.
    EXPECT_NEAR(ClockTime(1, 0.0, 7.5, 1.0, false, 28) - ClockTime(1, 0.0, 15.0, 1.0, false, 28),
                0.5, 1e-14);
}

struct SummerCase {
    int startDay;
    int doy;
    bool summer;
};

TEST(SunTimeTest, SummerTimeWindow) {
    const std::vector<SummerCase> cases = {
        // Default start 28 March: DOY 87 to 303.
        {28, 1, false},
        {28, 86, false},
        {28, 87, true},
        {28, 200, true},
        {28, 303, true},
        {28, 304, false},
        {28, 365, false},
        // 25 March is DOY 84; 31 whole weeks end with DOY 300.
        {25, 83, false},
        {25, 84, true},
        {25, 300, true},
        {25, 301, false},
        // 31 March is DOY 90; 30 whole weeks end with DOY 299.
        {31, 90, true},
        {31, 299, true},
        {31, 300, false},
        // An invalid start day counts as DOY 1: 43 weeks from DOY 1 to 301.
        {0, 1, true},
        {0, 301, true},
        {0, 302, false},
        {32, 1, true},
    };
    for (const SummerCase& c : cases) {
        const double off = ClockTime(c.doy, 0.0, 15.0, 1.0, true, c.startDay) -
                           ClockTime(c.doy, 0.0, 15.0, 1.0, false, c.startDay);
        EXPECT_NEAR(off, c.summer ? 1.0 : 0.0, 1e-12) << c.startDay << " " << c.doy;
    }
}

// ---------------------------------------------------------------- calendar

TEST(CalendarTest, MonthTables) {
    struct Row {
        int month, days, first, last;
    };
    const std::vector<Row> rows = {
        {1, 31, 1, 31},
        {2, 28, 32, 59},
        {3, 31, 60, 90},
        {4, 30, 91, 120},
        {5, 31, 121, 151},
        {6, 30, 152, 181},
        {7, 31, 182, 212},
        {8, 31, 213, 243},
        {9, 30, 244, 273},
        {10, 31, 274, 304},
        {11, 30, 305, 334},
        {12, 31, 335, 365},
        {0, 30, 1, 30},
        {13, 30, 1, 30},
        {-1, 30, 1, 30},
        {std::numeric_limits<int>::min(), 30, 1, 30},
        {std::numeric_limits<int>::max(), 30, 1, 30},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(DaysInMonth(r.month), r.days) << r.month;
        EXPECT_EQ(FirstDoyOfMonth(r.month), r.first) << r.month;
        EXPECT_EQ(LastDoyOfMonth(r.month), r.last) << r.month;
    }
    int total = 0;
    for (int m = 1; m <= 12; ++m) {
        total += DaysInMonth(m);
        EXPECT_EQ(LastDoyOfMonth(m) - FirstDoyOfMonth(m) + 1, DaysInMonth(m));
        if (m < 12) {
            EXPECT_EQ(FirstDoyOfMonth(m + 1), LastDoyOfMonth(m) + 1);
        }
    }
    EXPECT_EQ(total, 365);
}

TEST(CalendarTest, DayOfYearEdges) {
    struct Case {
        int month, day, doy;
    };
    const std::vector<Case> cases = {
        {1, 1, 1},
        {1, 31, 31},
        {2, 1, 32},
        {2, 28, 59},
        {2, 29, 1}, // no leap years
        {3, 1, 60},
        {3, 40, 1},
        {6, 21, 172},
        {12, 21, 355},
        {12, 31, 365},
        {12, 32, 1},
        {0, 5, 1},
        {13, 1, 1},
        {5, 0, 1},
        {6, -3, 1},
        {4, 31, 1},
        {std::numeric_limits<int>::max(), 1, 1},
        {1, std::numeric_limits<int>::max(), 1},
        {1, std::numeric_limits<int>::min(), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayOfYear(c.month, c.day), c.doy) << c.month << "/" << c.day;
    }
}

TEST(CalendarTest, MonthDayRoundTrip) {
    for (int doy = 1; doy <= 365; ++doy) {
        const CMonthDay md = MonthDayOfDoy(doy);
        EXPECT_EQ(DayOfYear(md.month, md.day), doy);
        EXPECT_EQ(MonthIndexOfDoy(doy), md.month - 1);
    }
    EXPECT_EQ(MonthDayOfDoy(60), (CMonthDay{3, 1}));
    EXPECT_EQ(MonthDayOfDoy(365), (CMonthDay{12, 31}));
    for (int doy :
         {0, -1, 366, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(MonthDayOfDoy(doy), (CMonthDay{1, 1})) << doy;
        EXPECT_EQ(MonthIndexOfDoy(doy), 0) << doy;
    }
    EXPECT_EQ(MonthIndexOfDoy(31), 0);
    EXPECT_EQ(MonthIndexOfDoy(32), 1);
    EXPECT_EQ(MonthIndexOfDoy(365), 11);
}

TEST(CalendarTest, MonthDayText) {
    struct Case {
        int doy;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1, "01/01"},   {31, "01/31"}, {60, "03/01"}, {172, "06/21"},
        {365, "12/31"}, {0, "DOY?"},   {366, "DOY?"}, {-5, "DOY?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthDayText(c.doy), c.text) << c.doy;
    }
}

// ---------------------------------------------------------------- clock texts

TEST(CalendarTest, ClockTexts) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double hfn;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.0, "12:00"},
        {11.9999, "24:00"},
        {-12.5, "23:30"},
        {-40.0, "00:00"},
        {0.5, "12:30"},
        {-0.25, "11:45"},
        {1.0 / 3.0, "12:20"},
        {-12.0, "00:00"},
        {12.0, "24:00"},
        {12.5, "00:30"},
        {40.0, "24:00"},
        {-11.99, "00:01"},
        {inf, "24:00"},
        {-inf, "00:00"},
        // No clock reading exists for NaN: midnight, without undefined conversion.
        {std::numeric_limits<double>::quiet_NaN(), "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClockText(c.hfn), c.text) << c.hfn;
    }
    EXPECT_EQ(SolarHourToClock(11.9999), (CClockHM{24, 0}));
    EXPECT_EQ(SolarHourToClock(-12.5), (CClockHM{23, 30}));
    EXPECT_EQ(SolarHourToClock(2.0 + 59.6 / 60.0), (CClockHM{15, 0})); // minute 60 rolls over
}

} // namespace
} // namespace korvel
