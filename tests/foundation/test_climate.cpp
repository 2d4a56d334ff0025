/*
 * Checks a set of seven ranged atmosphere values and the climate table built from twelve such
 * sets. Monthly input is clamped to the program-wide ranges, then carried into corrected month
 * values, daily rows and the means of those rows. The tests write the monthly input and read the
 * derived tables back, so a write that fails to refresh them shows up as a mismatch. Setters and
 * steppers return whether a held value changed, and several loops and expectations lean on that.
 * Exact comparison is used where a value must be stored or reproduced bit for bit, a tolerance
 * where rounding may enter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "foundation/CAtmPars.h"
#include "foundation/CClimate.h"
#include "foundation/SunTime.h"

using namespace korvel;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every value of row p of all four tables of a climate, by a predicate.
template <class F> void ForEachValue(const CClimate& c, int p, F f) {
    // Month and day indexes start at 0. The table name and index go to the predicate next to the
    // value so that a failed expectation can say where it happened.
    for (int m = 0; m < CClimate::kMonths; ++m) {
        f(c.GetMonthly(m, p), "monthly", m);
        f(c.GetCorrected(m, p), "corrected", m);
        f(c.GetMonthMean(m, p), "mean", m);
    }
    for (int d = 0; d < CClimate::kDays; ++d) {
        f(c.GetDaily(d, p), "daily", d);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CAtmPars

TEST(CAtmParsTest, DefaultRangesStepsAndValues) {
    struct Row {
        double min, max;
        int steps;
        double value;
    };
    // Rows stand in index order, the order of the ATM_ constants. The step count fixes the grid
    // spacing: the first row has (1.05 - 0.8) / 25 = 0.01, the third (5.0 - 0.5) / 45 = 0.1.
    const Row rows[kAtmParCount] = {
        {0.8, 1.05, 25, 1.01},  {0.05, 0.4, 35, 0.34}, {0.5, 5.0, 45, 1.4},  {0.05, 0.5, 45, 0.19},
        {0.05, 0.95, 18, 0.25}, {0.0, 1.0, 100, 0.5},  {0.5, 1.5, 100, 1.0},
    };
    const CAtmPars a;
    for (int i = 0; i < kAtmParCount; ++i) {
        const CParD p = a.GetPar(i);
        EXPECT_EQ(p.min, rows[i].min) << i;
        EXPECT_EQ(p.max, rows[i].max) << i;
        EXPECT_EQ(p.steps, rows[i].steps) << i;
        EXPECT_EQ(p.value, rows[i].value) << i;
        EXPECT_EQ(a.GetMin(i), rows[i].min);
        EXPECT_EQ(a.GetMax(i), rows[i].max);
        EXPECT_EQ(a.GetValue(i), rows[i].value);
    }
    EXPECT_EQ(a, g_AtmDefaults());
}

TEST(CAtmParsTest, IndexesOutsideTheRangeAnswerZeroOrTheDefaultRecord) {
    const CAtmPars a;
    // 7 is the first index past the last record; the negative ones catch a check that tests just
    // the upper end.
    for (int i : {7, 8, -1, 1000, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(a.GetValue(i), 0.0) << i;
        EXPECT_EQ(a.GetMin(i), 0.0) << i;
        EXPECT_EQ(a.GetMax(i), 0.0) << i;
        EXPECT_EQ(a.GetPar(i), CParD()) << i;
        // Without a record there is no range to apply, so Clamp hands its argument back unchanged.
        EXPECT_EQ(a.Clamp(i, 123.0), 123.0) << i;
    }
    // The answers differ by accessor: GetMax(7) is 0.0, while the record from GetPar(7) is a
    // default CParD with a maximum of 10.0. Callers cannot treat the two as interchangeable.
    const CParD p = a.GetPar(7);
    EXPECT_EQ(p.min, 0.0);
    EXPECT_EQ(p.max, 10.0);
    EXPECT_EQ(p.steps, 10);
    EXPECT_EQ(p.value, 1.0);
}

TEST(CAtmParsTest, RowsAreClampedAndReportChange) {
    // Three entries lie outside their ranges: 2.0 drops to 1.05, 0.1 rises to 0.5 and -1.0 rises
    // to 0.0. The other four must pass through untouched.
    const double row[kAtmParCount] = {2.0, 0.2, 0.1, 0.3, 0.5, -1.0, 1.2};
    CAtmPars a(row);
    double out[kAtmParCount];
    a.GetValues(out);
    const double want[kAtmParCount] = {1.05, 0.2, 0.5, 0.3, 0.5, 0.0, 1.2};
    for (int i = 0; i < kAtmParCount; ++i) {
        EXPECT_EQ(out[i], want[i]) << i;
    }
    EXPECT_FALSE(a.SetValues(want));
    EXPECT_FALSE(a.SetValues(row)); // clamps to the values held
    double one[kAtmParCount];
    a.GetValues(one);
    // One differing entry is enough for SetValues to report a change, even though the other six
    // equal the values held.
    one[ATM_DCS] = 0.9;
    EXPECT_TRUE(a.SetValues(one));
    EXPECT_EQ(a.GetValue(ATM_DCS), 0.9);
    EXPECT_EQ(a.Clamp(ATM_GA, 2.0), 0.95);
    EXPECT_EQ(a.Clamp(ATM_GA, 0.0), 0.05);
    EXPECT_EQ(a.Clamp(ATM_GA, 0.3), 0.3);
}

TEST(CAtmParsTest, NonFiniteValuesInARowAreSkipped) {
    CAtmPars a;
    double row[kAtmParCount];
    a.GetValues(row);
    // The remaining four entries are the values already held, so a change could come from these
    // three alone. Infinity must be skipped as well, not clamped to a bound.
    row[ATM_PR] = kNaN;
    row[ATM_OZ] = kInf;
    row[ATM_WT] = -kInf;
    EXPECT_FALSE(a.SetValues(row));
    EXPECT_EQ(a, CAtmPars());
    // A skipped entry does not void the row: 0.3 is taken over and reported, while ATM_PR keeps
    // its 1.01.
    row[ATM_BT] = 0.3;
    EXPECT_TRUE(a.SetValues(row));
    EXPECT_EQ(a.GetValue(ATM_PR), 1.01);
    EXPECT_EQ(a.GetValue(ATM_BT), 0.3);
    // Built from a row, a set starts from the defaults, so skipped entries end as default values
    // and the result equals the set that was updated in place.
    const CAtmPars b(row);
    EXPECT_EQ(b, a);
}

TEST(CAtmParsTest, SetDefaultsRestoresRangesAndValues) {
    CAtmPars a;
    // Par gives write access to the record itself, range included, so restoring the values alone
    // would not make the sets equal again.
    a.Par(ATM_WT).Set(0.0, 1.0, 0.5, 0.7);
    a.Par(ATM_GA).SetValue(0.9);
    a.SetDefaults();
    EXPECT_EQ(a, CAtmPars());
}

TEST(CAtmParsTest, ProgramDefaultsAreOneInstance) {
    // Compares addresses, not contents: the function has to return a reference to one lasting
    // object, not a fresh copy per call.
    EXPECT_EQ(&g_AtmDefaults(), &g_AtmDefaults());
    EXPECT_EQ(g_AtmDefaults(), CAtmPars());
}

// Every one of the seven records walks its grid from min to max and back.
TEST(CAtmParsTest, WalkOfEachRecord) {
    for (int i = 0; i < kAtmParCount; ++i) {
        SCOPED_TRACE(i);
        // p is a copy, so the walk leaves the program-wide defaults as they were for the other
        // tests.
        CParD p = g_AtmDefaults().GetPar(i);
        const int n = p.steps;
        const double d = p.max - p.min;
        p.SetValue(p.min);
        int count = 0;
        while (p.Step(1)) {
            ++count;
            // Stops the walk if Step goes on reporting a change beyond the last grid point; the
            // while loop would otherwise not end.
            ASSERT_LE(count, n);
            const double k = count;
            // Equality is exact, so Step must compute in this order: multiply, divide, add. For
            // the first record the first step gives 0.25 * 1 / 25 + 0.8, about 0.81. The last step
            // must land on the bound itself, which the formula could miss by a rounding error.
            EXPECT_EQ(p.value, count == n ? p.max : d * k / n + p.min) << count;
        }
        EXPECT_EQ(count, n);
        EXPECT_EQ(p.value, p.max);
        count = 0;
        while (p.Step(-1)) {
            ++count;
            ASSERT_LE(count, n);
            // Going down, the grid index is still counted from the minimum: the first step leads
            // to n - 1 and the n-th to 0.
            const double k = n - count;
            EXPECT_EQ(p.value, count == n ? p.min : d * k / n + p.min) << count;
        }
        EXPECT_EQ(count, n);
        EXPECT_EQ(p.value, p.min);
    }
}

// ---------------------------------------------------------------------------
// CClimate

TEST(CClimateTest, IsAPlainValue) {
    // Fails the build if the table gains a member that manages memory, such as a std::vector;
    // copies must stay plain and independent.
    static_assert(std::is_trivially_copyable_v<CClimate>);
    CClimate a;
    ASSERT_TRUE(a.SetMonthly(3, ATM_WT, 3.0));
    CClimate b = a;
    EXPECT_EQ(a, b);
    // Changes the copy alone; a must keep its 3.0, which shows that the two share no storage.
    ASSERT_TRUE(b.SetMonthly(3, ATM_WT, 2.0));
    EXPECT_EQ(a.GetMonthly(3, ATM_WT), 3.0);
    EXPECT_NE(a, b);
    a = b;
    EXPECT_EQ(a, b);
    CClimate c;
    c.CopyFrom(a);
    EXPECT_EQ(c, a);
    // Copying a table onto itself must leave its contents intact.
    c.CopyFrom(c);
    EXPECT_EQ(c, a);
    EXPECT_EQ(c.GetDaily(100, ATM_WT), a.GetDaily(100, ATM_WT));
}

TEST(CClimateTest, FreshTableHoldsTheDefaultRowEverywhere) {
    const CClimate c;
    for (int p = 0; p < kAtmParCount; ++p) {
        const double want = g_AtmDefaults().GetValue(p);
        // The comparison is exact here: the correction and the daily profile must not add any
        // rounding to the default row.
        ForEachValue(c, p, [&](double v, const char* table, int i) {
            EXPECT_EQ(v, want) << table << " " << i << " p " << p;
        });
    }
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(c.GetMonthPars(m), CAtmPars());
    }
    for (int d = 0; d < 365; ++d) {
        EXPECT_EQ(c.GetDayPars(d), CAtmPars());
    }
}

TEST(CClimateTest, ResetRestoresTheFreshTable) {
    CClimate c;
    c.SetMonthly(0, ATM_PR, 0.9);
    c.SetMonthly(7, ATM_PROB, 0.1);
    c.Reset();
    EXPECT_EQ(c, CClimate());
}

TEST(CClimateTest, AccessorsOutsideTheirRangeAnswerAsCAtmParsDoes) {
    const CClimate c;
    // Months run from 0 to 11 and days from 0 to 364, so 12 and 365 are the first indexes past the
    // end. The daily table has no row for a leap day.
    for (int m : {-1, 12, 100, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(c.GetMonthly(m, 0), 0.0) << m;
        EXPECT_EQ(c.GetCorrected(m, 0), 0.0) << m;
        EXPECT_EQ(c.GetMonthMean(m, 0), 0.0) << m;
        // A single value out of range reads as 0.0, but a whole row reads as the default set, so a
        // bad month yields plausible numbers here instead of zeros.
        EXPECT_EQ(c.GetMonthPars(m), CAtmPars()) << m;
    }
    for (int d : {-1, 365, 366, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(c.GetDaily(d, 0), 0.0) << d;
        EXPECT_EQ(c.GetDayPars(d), CAtmPars()) << d;
    }
    for (int p : {-1, 7, 8}) {
        EXPECT_EQ(c.GetMonthly(0, p), 0.0) << p;
        EXPECT_EQ(c.GetCorrected(0, p), 0.0) << p;
        EXPECT_EQ(c.GetMonthMean(0, p), 0.0) << p;
        EXPECT_EQ(c.GetDaily(0, p), 0.0) << p;
    }
    CClimate w;
    EXPECT_FALSE(w.SetMonthly(12, 0, 1.0));
    EXPECT_FALSE(w.SetMonthly(-1, 0, 1.0));
    EXPECT_FALSE(w.SetMonthly(0, 7, 1.0));
    EXPECT_FALSE(w.StepMonthly(12, 0, 1));
    EXPECT_FALSE(w.StepMonthly(0, -1, 1));
    // Equality with a fresh table shows that none of the refused calls wrote anything before
    // returning false.
    EXPECT_EQ(w, CClimate());
}

TEST(CClimateTest, SetMonthlyClampsByTheProgramDefaults) {
    CClimate c;
    EXPECT_TRUE(c.SetMonthly(4, ATM_PR, 2.0));
    EXPECT_EQ(c.GetMonthly(4, ATM_PR), 1.05);
    EXPECT_TRUE(c.SetMonthly(4, ATM_GA, -1.0));
    EXPECT_EQ(c.GetMonthly(4, ATM_GA), 0.05);
    // The value already held: no change, nothing recomputed.
    const CClimate before = c;
    EXPECT_FALSE(c.SetMonthly(4, ATM_PR, 1.05));
    // 7.0 clamps to 1.05, the value held. The comparison must follow the clamping, or this would
    // count as a change.
    EXPECT_FALSE(c.SetMonthly(4, ATM_PR, 7.0));
    EXPECT_EQ(c, before);
}

TEST(CClimateTest, NonFiniteMonthlyValuesChangeNothing) {
    CClimate c;
    // Infinity is refused like NaN rather than clamped to the nearer bound, as a large finite
    // value would be.
    for (double bad : {kNaN, kInf, -kInf}) {
        EXPECT_FALSE(c.SetMonthly(0, ATM_WT, bad));
    }
    EXPECT_EQ(c, CClimate());
}

TEST(CClimateTest, EqualMonthsGiveThatValueEverywhere) {
    CClimate c;
    CAtmPars pars;
    // The last two entries must stay at their defaults, 0.5 and 1.0: SetAllMonths does not write
    // them, so other numbers would fail the check below for these two.
    const double row[kAtmParCount] = {0.93, 0.27, 2.2, 0.11, 0.6, 0.5, 1.0};
    ASSERT_TRUE(pars.SetValues(row));
    ASSERT_TRUE(c.SetAllMonths(pars));
    for (int p = 0; p < kAtmParCount; ++p) {
        ForEachValue(c, p, [&](double v, const char* table, int i) {
            EXPECT_NEAR(v, row[p], 1e-12) << table << " " << i << " p " << p;
        });
    }
}

TEST(CClimateTest, SetAllMonthsWritesOnlyTheFiveModelValues) {
    CClimate c;
    for (int m = 0; m < 12; ++m) {
        // The largest values, 0.05 * 11 = 0.55 and 0.6 + 0.55 = 1.15, lie within their ranges, so
        // nothing is clamped and the exact checks below hold. Results are not asserted because
        // month 10 gets 0.5, the default, and reports no change.
        c.SetMonthly(m, ATM_PROB, 0.05 * m);
        c.SetMonthly(m, ATM_DCS, 0.6 + 0.05 * m);
    }
    // 0.99 and 1.4 match no month's own value, so overwriting either of the last two parameters
    // would be noticed.
    const double row[kAtmParCount] = {0.9, 0.3, 3.0, 0.2, 0.4, 0.99, 1.4};
    const CAtmPars pars(row);
    EXPECT_TRUE(c.SetAllMonths(pars));
    for (int m = 0; m < 12; ++m) {
        // Relies on ATM_PR to ATM_GA being the consecutive indexes 0 to 4.
        for (int p = ATM_PR; p <= ATM_GA; ++p) {
            EXPECT_EQ(c.GetMonthly(m, p), row[p]);
        }
        EXPECT_EQ(c.GetMonthly(m, ATM_PROB), 0.05 * m);
        EXPECT_EQ(c.GetMonthly(m, ATM_DCS), 0.6 + 0.05 * m);
    }
    EXPECT_FALSE(c.SetAllMonths(pars));
}

TEST(CClimateTest, SetAllMonthsClampsByTheProgramDefaults) {
    // A set with a wider range of its own still gives values in the table's range.
    CAtmPars wide;
    wide.Par(ATM_WT).Set(0.0, 20.0, 0.1, 12.0);
    CClimate c;
    EXPECT_TRUE(c.SetAllMonths(wide));
    for (int m = 0; m < 12; ++m) {
        // 12.0 is valid in the wider set, but the program-wide maximum of 5.0 decides what the
        // table stores.
        EXPECT_EQ(c.GetMonthly(m, ATM_WT), 5.0);
    }
}

TEST(CClimateTest, StepMonthlyMovesOneGridStep) {
    CClimate c;
    // The default 1.01 lies on the 0.01 grid, so one step up gives 1.02 and two steps down give
    // 1.00.
    EXPECT_TRUE(c.StepMonthly(0, ATM_PR, 1));
    EXPECT_NEAR(c.GetMonthly(0, ATM_PR), 1.02, 1e-15);
    EXPECT_TRUE(c.StepMonthly(0, ATM_PR, -1));
    EXPECT_TRUE(c.StepMonthly(0, ATM_PR, -1));
    EXPECT_NEAR(c.GetMonthly(0, ATM_PR), 1.00, 1e-15);
    EXPECT_FALSE(c.StepMonthly(0, ATM_PR, 0));
    // A value between grid points moves to the next one.
    ASSERT_TRUE(c.SetMonthly(1, ATM_PR, 1.013));
    // From 1.013 the step goes to the grid point 1.02, not to 1.023: steps follow the grid and are
    // not added to the value.
    EXPECT_TRUE(c.StepMonthly(1, ATM_PR, 1));
    EXPECT_NEAR(c.GetMonthly(1, ATM_PR), 1.02, 1e-15);
    // The derived tables follow.
    CClimate direct;
    // A table given the final values directly must equal the stepped one in full, so the derived
    // tables depend on the monthly input and not on the path that led to it.
    direct.SetMonthly(0, ATM_PR, c.GetMonthly(0, ATM_PR));
    direct.SetMonthly(1, ATM_PR, c.GetMonthly(1, ATM_PR));
    EXPECT_EQ(direct, c);
}

TEST(CClimateTest, StepMonthlyAtTheBoundReportsNoChange) {
    CClimate c;
    ASSERT_TRUE(c.SetMonthly(0, ATM_PR, 1.05));
    EXPECT_FALSE(c.StepMonthly(0, ATM_PR, 1));
    ASSERT_TRUE(c.SetMonthly(0, ATM_PROB, 0.0));
    EXPECT_FALSE(c.StepMonthly(0, ATM_PROB, -1));
}

// Each of the seven values of a month walks the grid of its program-wide record.
TEST(CClimateTest, StepMonthlyWalkOfEachValue) {
    for (int p = 0; p < kAtmParCount; ++p) {
        SCOPED_TRACE(p);
        const CParD r = g_AtmDefaults().GetPar(p);
        const int n = r.steps;
        const double d = r.max - r.min;
        CClimate c;
        c.SetMonthly(5, p, r.min);
        int count = 0;
        // StepMonthly returns false once the bound is reached, which ends the loop; the count then
        // proves that no grid point was skipped or visited twice.
        while (c.StepMonthly(5, p, 1)) {
            ++count;
            ASSERT_LE(count, n);
            const double k = count;
            EXPECT_EQ(c.GetMonthly(5, p), count == n ? r.max : d * k / n + r.min);
        }
        EXPECT_EQ(count, n);
        EXPECT_EQ(c.GetMonthly(5, p), r.max);
        count = 0;
        while (c.StepMonthly(5, p, -1)) {
            ++count;
            ASSERT_LE(count, n);
            const double k = n - count;
            EXPECT_EQ(c.GetMonthly(5, p), count == n ? r.min : d * k / n + r.min);
        }
        EXPECT_EQ(count, n);
        EXPECT_EQ(c.GetMonthly(5, p), r.min);
    }
}

TEST(CClimateTest, WrapMonth) {
    // The remainder of a negative number is negative in C++: -13 % 12 is -1 and needs 12 added to
    // give 11. -12 is listed because its remainder is 0, and adding 12 blindly would give 12.
    const int cases[][2] = {{-1, 11}, {0, 0},   {5, 5},    {11, 11}, {12, 0},
                            {13, 1},  {-12, 0}, {-13, 11}, {25, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(WrapMonth(c[0]), c[1]) << c[0];
    }
}

// One month differs from the others: its profile and its neighbours' follow the
// corrected value c = 1.25 x - 0.25 (15/D xp + (D - 15)/D xn) and the boundary
// values (x + neighbour) / 2, with the weights ((15.5 - k) / 15)^2 before day 16
// and ((k - 15.5) / (D - 15))^2 from it.
TEST(CClimateTest, ProfileOfASingleDifferentMonth) {
    CClimate c;
    for (int m = 0; m < 12; ++m) {
        c.SetMonthly(m, ATM_PR, 1.0);
    }
    ASSERT_TRUE(c.SetMonthly(2, ATM_PR, 1.01)); // March
    // Both neighbours are 1.0, so the bracket is 1.0 and March becomes 1.2625 - 0.25 = 1.0125,
    // pushed further from its neighbours than the input.
    const double cMar = 1.25 * 1.01 - 0.25 * 1.0;
    // February has D = 28 and March as next month, so March weighs 13/28 and the result is about
    // 0.99884. April has D = 30 and March as previous month, weight 15/30, which makes its bracket
    // 1.005 and the result 0.99875.
    const double cFeb = 1.0 - 0.25 * 13.0 / 28.0 * 0.01;
    const double cApr = 1.25 * 1.0 - 0.25 * 1.005;
    EXPECT_NEAR(c.GetCorrected(2, ATM_PR), cMar, 1e-14);
    EXPECT_NEAR(c.GetCorrected(1, ATM_PR), cFeb, 1e-14);
    EXPECT_NEAR(c.GetCorrected(3, ATM_PR), cApr, 1e-14);
    // January borders February, whose input is 1.0 though its corrected value is not. January
    // staying at 1.0 shows that the correction reads the neighbours' inputs.
    EXPECT_NEAR(c.GetCorrected(0, ATM_PR), 1.0, 1e-14);

    struct Day {
        int doy;
        double want;
    };
    // The boundary value between March and either neighbour, (1.01 + 1.0) / 2.
    const double b = 1.005;
    // For 1 March, k = 1 and the weight is (14.5 / 15)^2 = 0.9344, so the value is 1.0125 - 0.0075
    // * 0.9344, about 1.00549. The rows for 15 and 16 March sit on both sides of the switch
    // between the two weights. 1 February uses 1.0 as boundary, since January and February have
    // equal inputs.
    const Day days[] = {
        {60, cMar + (b - cMar) * (14.5 / 15) * (14.5 / 15)},   // 1 March
        {74, cMar + (b - cMar) * (0.5 / 15) * (0.5 / 15)},     // 15 March
        {75, cMar + (b - cMar) * (0.5 / 16) * (0.5 / 16)},     // 16 March
        {90, cMar + (b - cMar) * (15.5 / 16) * (15.5 / 16)},   // 31 March
        {59, cFeb + (b - cFeb) * (12.5 / 13) * (12.5 / 13)},   // 28 February
        {32, cFeb + (1.0 - cFeb) * (14.5 / 15) * (14.5 / 15)}, // 1 February
        {91, cApr + (b - cApr) * (14.5 / 15) * (14.5 / 15)},   // 1 April
        {1, 1.0},
        {365, 1.0},
        {200, 1.0},
    };
    for (const Day& d : days) {
        // Days of the year count from 1, table rows from 0.
        EXPECT_NEAR(c.GetDaily(d.doy - 1, ATM_PR), d.want, 1e-14) << d.doy;
        EXPECT_NEAR(c.GetDayPars(d.doy - 1).GetValue(ATM_PR), d.want, 1e-14) << d.doy;
    }
    // The monthly means are the means of the daily rows of each month.
    for (int m = 0; m < 12; ++m) {
        double sum = 0.0;
        // The calendar helpers take months 1 to 12 and return days counted from 1, hence m + 1
        // here and doy - 1 below.
        for (int doy = FirstDoyOfMonth(m + 1); doy <= LastDoyOfMonth(m + 1); ++doy) {
            sum += c.GetDaily(doy - 1, ATM_PR);
        }
        EXPECT_NEAR(c.GetMonthMean(m, ATM_PR), sum / DaysInMonth(m + 1), 1e-14) << m;
    }
}

TEST(CClimateTest, MonthOutsideTheRangeAfterCorrectionKeepsItsInput) {
    CClimate c;
    for (int m = 0; m < 12; ++m) {
        c.SetMonthly(m, ATM_GA, 0.1);
    }
    ASSERT_TRUE(c.SetMonthly(5, ATM_GA, 0.9)); // June
    // 1.25 * 0.9 - 0.25 * 0.1 = 1.1 exceeds the maximum of 0.95. The corrected table still shows
    // 1.1; the fallback to the input appears in the daily rows and their mean.
    EXPECT_NEAR(c.GetCorrected(5, ATM_GA), 1.1, 1e-12);
    for (int doy = 152; doy <= 181; ++doy) {
        EXPECT_EQ(c.GetDaily(doy - 1, ATM_GA), 0.9) << doy;
    }
    EXPECT_EQ(c.GetMonthMean(5, ATM_GA), 0.9);
    // Its neighbours are corrected below the input but stay in range.
    EXPECT_NE(c.GetDaily(150, ATM_GA), 0.9);
    EXPECT_NE(c.GetDaily(181, ATM_GA), 0.9);
    // The day rows stay inside the range everywhere.
    for (int d = 0; d < 365; ++d) {
        EXPECT_GE(c.GetDaily(d, ATM_GA), 0.05);
        EXPECT_LE(c.GetDaily(d, ATM_GA), 0.95);
    }
}

TEST(CClimateTest, DailyRowsOfAMonthAtItsBoundKeepItsInput) {
    // February at the bound between two low months is corrected beyond the range.
    CClimate c;
    for (int m = 0; m < 12; ++m) {
        c.SetMonthly(m, ATM_PR, 0.8);
    }
    // The corrected value would be 1.25 * 1.05 - 0.25 * 0.8 = 1.1125, above the maximum of 1.05,
    // so days 32 to 59 hold the input.
    ASSERT_TRUE(c.SetMonthly(1, ATM_PR, 1.05));
    for (int doy = 32; doy <= 59; ++doy) {
        EXPECT_EQ(c.GetDaily(doy - 1, ATM_PR), 1.05) << doy;
    }
    // Rows 30 and 59 are 31 January and 1 March, the days next to February; the flat stretch must
    // not spill over into them.
    EXPECT_LT(c.GetDaily(30, ATM_PR), 1.05);
    EXPECT_LT(c.GetDaily(59, ATM_PR), 1.05);
}

// A smooth seasonal input gives a smooth daily curve whose monthly means stay
// close to the input.
TEST(CClimateTest, SeasonalInputGivesASmoothCurveWithMatchingMeans) {
    CClimate c;
    for (int m = 0; m < 12; ++m) {
        // The curve peaks between July and August and stays between 1.0 and 4.0, inside the 0.5 to
        // 5.0 range, so no input is clamped.
        c.SetMonthly(m, ATM_WT, 2.5 + 1.5 * std::cos(2.0 * kPi * (m - 6.5) / 12.0));
    }
    for (int m = 0; m < 12; ++m) {
        EXPECT_NEAR(c.GetMonthMean(m, ATM_WT), c.GetMonthly(m, ATM_WT), 2e-4) << m;
    }
    // Months differ by up to 0.78 cm; the days change by at most a fifteenth of it.
    for (int d = 0; d < 365; ++d) {
        // The remainder closes the year: row 364 is compared with row 0, so a jump between 31
        // December and 1 January is caught too.
        const double jump = c.GetDaily((d + 1) % 365, ATM_WT) - c.GetDaily(d, ATM_WT);
        EXPECT_LT(std::abs(jump), 0.06) << d;
    }
}
