/*
 * Checks the arithmetic, products, rotations and angle conversions of CVec, and the construction
 * rules of CUVec, the direction type passed wherever a CVec is expected. The tests share no
 * mutable state, only two constants and a helper that compares component by component, so they can
 * run in any order. Inputs whose results are exact in binary are compared with EXPECT_EQ, while
 * results that pass through roots or trigonometry get an absolute tolerance. Degenerate input is
 * covered as well: a zero direction becomes (0, 0, 1), and calls with a bool out parameter report
 * it there.
 */
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CCS.h"
#include "foundation/CUVec.h"
#include "foundation/CVec.h"

namespace korvel {
namespace {

// Absolute, not relative: near 7, the largest component of the test vectors that use it, this is
// about eleven units in the last place.
constexpr double kEps = 1e-14;
// The double nearest to a quarter turn in radians, so its cosine is about 6e-17 rather than 0.
// Tests that turn by it therefore need a tolerance.
const double kHalfPi = std::acos(0.0);

// Differences up to and including tol pass, so a tol of 0.0 demands equal values yet still accepts
// -0.0 for 0.0. A NaN component fails at any tol.
void ExpectVecNear(const CVec& actual, const CVec& expected, double tol = kEps) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// ---------------------------------------------------------------- CVec

TEST(CVecTest, DefaultIsZero) {
    EXPECT_EQ(CVec(), CVec(0.0, 0.0, 0.0));
}

TEST(CVecTest, Arithmetic) {
    const CVec a(1.0, -2.0, 3.0);
    const CVec b(4.0, 5.0, -6.0);
    EXPECT_EQ(a + b, CVec(5.0, 3.0, -3.0));
    EXPECT_EQ(a - b, CVec(-3.0, -7.0, 9.0));
    EXPECT_EQ(2.0 * a, CVec(2.0, -4.0, 6.0));
    EXPECT_EQ(a * 2.0, CVec(2.0, -4.0, 6.0));
    EXPECT_EQ(b / 2.0, CVec(2.0, 2.5, -3.0));
    EXPECT_EQ(Dot(a, b), 4.0 - 10.0 - 18.0);
}

TEST(CVecTest, CrossProductIsRightHanded) {
    const CVec ex(1.0, 0.0, 0.0);
    const CVec ey(0.0, 1.0, 0.0);
    const CVec ez(0.0, 0.0, 1.0);
    CVec v;
    // SetCross both stores the product and returns it, so the return value and v are checked
    // separately.
    EXPECT_EQ(v.SetCross(ex, ey), ez);
    EXPECT_EQ(v, ez);
    EXPECT_EQ(v.SetCross(ey, ez), ex);
    EXPECT_EQ(v.SetCross(ez, ex), ey);
    EXPECT_EQ(v.SetCross(ey, ex), CVec(0.0, 0.0, -1.0));

    const CVec a(1.0, 2.0, 3.0);
    const CVec b(-4.0, 0.5, 2.0);
    // The product is (2.5, -14, 8.5). Its terms are exact in binary, so both dot products cancel
    // to exactly 0, for example 2.5 - 28 + 25.5 with a.
    const CVec c = CVec().SetCross(a, b);
    EXPECT_EQ(Dot(c, a), 0.0);
    EXPECT_EQ(Dot(c, b), 0.0);
}

TEST(CVecTest, SetCrossMayAliasItsArguments) {
    CVec a(1.0, 2.0, 3.0);
    const CVec b(-4.0, 0.5, 2.0);
    const CVec expected = Cross(a, b);
    // Writing x before computing y would break this: with a.x already 2.5, y would become 3 * -4 -
    // 2.5 * 2 = -17 instead of -14.
    a.SetCross(a, b);
    EXPECT_EQ(a, expected);
    CVec c(-4.0, 0.5, 2.0);
    // The same hazard for the second operand, since y also needs the old c.x.
    c.SetCross(CVec(1.0, 2.0, 3.0), c);
    EXPECT_EQ(c, expected);
}

TEST(CVecTest, LengthAndMidpoint) {
    EXPECT_EQ(CVec(3.0, 4.0, 12.0).Length(), 13.0);
    EXPECT_EQ(CVec().Length(), 0.0);
    EXPECT_EQ(CVec(1.0, 2.0, 3.0).Midpoint(CVec(3.0, -2.0, 0.0)), CVec(2.0, 0.0, 1.5));
}

TEST(CVecTest, PlaneComponentIsNormalToAnyLengthOfN) {
    const CVec v(3.0, -1.0, 7.0);
    for (const CVec& n : {CVec(0.0, 0.0, 5.0), CVec(1.0, 1.0, 0.0), CVec(-0.2, 3.0, 0.7)}) {
        // Two conditions pin down the split: the result is normal to n, and the removed part is
        // parallel to n. None of the three normals has unit length, so the method has to divide by
        // n's squared length.
        const CVec p = v.PlaneComponent(n);
        EXPECT_NEAR(Dot(p, n), 0.0, 1e-13);
        // What is removed lies along n.
        const CVec removed = v - p;
        ExpectVecNear(Cross(removed, n), CVec(), 1e-13);
    }
    EXPECT_EQ(v.PlaneComponent(CVec(0.0, 0.0, 5.0)), CVec(3.0, -1.0, 0.0));
}

TEST(CVecTest, ProjectionAndRemovalSplitTheVector) {
    const CVec v(3.0, -1.0, 7.0);
    // The length of (1, 2, -2) is 3, so u is (1/3, 2/3, -2/3) and Dot(v, u) is (3 - 2 - 14) / 3 =
    // -13/3, the factor expected below.
    const CUVec u(CVec(1.0, 2.0, -2.0));
    const CVec along = v.ProjectOnUnit(u);
    const CVec across = v.RemoveAlong(u);
    ExpectVecNear(along + across, v);
    EXPECT_NEAR(Dot(across, u), 0.0, 1e-14);
    ExpectVecNear(along, (-13.0 / 3.0) * CVec(1.0 / 3.0, 2.0 / 3.0, -2.0 / 3.0));
}

TEST(CVecTest, Copies) {
    const CVec a(1.5, -2.5, 3.5);
    CVec b;
    // CopyTo writes into its argument, whereas Get reads from it.
    a.CopyTo(b);
    EXPECT_EQ(b, a);
    CVec c;
    c.Get(a);
    EXPECT_EQ(c, a);
    CVec d;
    d = a;
    EXPECT_EQ(d, a);
}

// Rotation of a vector about a unit axis.
struct RotationCase {
    CVec v;
    // Must have unit length, because the rotation uses it as given.
    CVec axis;
    // In radians; positive turns are counterclockwise when the axis points at the viewer.
    double angle;
    CVec expected;
};

TEST(CVecTest, RotateAboutAxisKnownTurns) {
    const double s3 = 1.0 / std::sqrt(3.0);
    const std::vector<RotationCase> cases = {
        {{1, 0, 0}, {0, 0, 1}, kHalfPi, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, kHalfPi, {-1, 0, 0}},
        {{0, 1, 0}, {1, 0, 0}, kHalfPi, {0, 0, 1}},
        {{0, 0, 1}, {0, 1, 0}, kHalfPi, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, -kHalfPi, {0, -1, 0}},
        {{1, 2, 3}, {0, 0, 1}, 2.0 * kHalfPi, {-1, -2, 3}},
        // A third of a turn about the diagonal cycles the axes.
        {{1, 0, 0}, {s3, s3, s3}, 4.0 * kHalfPi / 3.0, {0, 1, 0}},
        {{0, 1, 0}, {s3, s3, s3}, 4.0 * kHalfPi / 3.0, {0, 0, 1}},
        // A vector along the axis stays.
        {{0, 0, 2}, {0, 0, 1}, 0.7, {0, 0, 2}},
        {{1, 2, 3}, {0, 0, 1}, 0.0, {1, 2, 3}},
    };
    for (const RotationCase& c : cases) {
        CVec v = c.v;
        RotateAboutAxis(v, c.axis, c.angle);
        ExpectVecNear(v, c.expected, 1e-15 * 8);
        CVec w = c.v;
        w.RotateAboutAxis(c.axis, c.angle);
        // The member and the free function must agree without any tolerance.
        EXPECT_EQ(w, v);
    }
}

TEST(CVecTest, RotateAboutAxisKeepsLengthAndAxialPartAndUndoes) {
    // A fixed seed repeats the engine's sequence on each run. The order in which the d(gen)
    // arguments are evaluated is unspecified, so the checks below must hold for any drawn values,
    // not particular ones.
    std::mt19937 gen(2024);
    std::uniform_real_distribution<double> d(-3.0, 3.0);
    for (int i = 0; i < 200; ++i) {
        const CVec v(d(gen), d(gen), d(gen));
        const CUVec a(CVec(d(gen), d(gen), d(gen)));
        const double t = d(gen);
        CVec r = v;
        RotateAboutAxis(r, a, t);
        EXPECT_NEAR(r.Length(), v.Length(), 1e-13);
        EXPECT_NEAR(Dot(r, a), Dot(v, a), 1e-13);
        // Right-handed: for the part normal to the axis, (v x r) points along a
        // with sin t times the squared length of that part.
        const CVec vn = v.RemoveAlong(a);
        EXPECT_NEAR(Dot(Cross(vn, r.RemoveAlong(a)), a), std::sin(t) * Dot(vn, vn), 1e-12);
        RotateAboutAxis(r, a, -t);
        ExpectVecNear(r, v, 1e-13);
    }
}

TEST(CVecTest, RotateAboutAxisDoesNotNormaliseTheAxis) {
    // With the axis (0, 0, 2) the formula scales instead of turning purely.
    CVec v(1.0, 0.0, 0.0);
    // At a quarter turn the cosine part vanishes and the sine part is axis x v = (0, 2, 0), twice
    // the length of v.
    RotateAboutAxis(v, CVec(0.0, 0.0, 2.0), kHalfPi);
    ExpectVecNear(v, CVec(0.0, 2.0, 0.0), 1e-15);
}

struct AzimuthCase {
    CVec v;
    // Expected bearing in degrees, clockwise from +y, so +x is 90; z plays no part. It is 0 when
    // ok is false.
    double deg;
    bool ok;
};

TEST(CVecTest, AzimuthDegIsACompassBearing) {
    const std::vector<AzimuthCase> cases = {
        {{0, 1, 0}, 0.0, true},       {{1, 0, 5}, 90.0, true},   {{0, -1, -2}, 180.0, true},
        {{-1, 0, 7}, 270.0, true},    {{1, 1, 0}, 45.0, true},   {{1, -1, 0}, 135.0, true},
        {{-1, -1, 0}, 225.0, true},   {{-1, 1, 3}, 315.0, true}, {{0, 0, 5}, 0.0, false},
        {{0, 0, -1}, 0.0, false},     {{0, 0, 0}, 0.0, false},   {{-0.0, 2, 0}, 0.0, true},
        {{1e-300, 0, 1}, 0.0, false}, // squared horizontal length underflows to zero
    };
    for (const AzimuthCase& c : cases) {
        // Starting from the opposite of the expected flag makes a call that leaves ok untouched
        // fail.
        bool ok = !c.ok;
        EXPECT_NEAR(c.v.AzimuthDeg(ok), c.deg, 1e-12) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(CVecTest, AzimuthDegRangeAndTinyComponents) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (int i = 0; i < 1000; ++i) {
        bool ok = false;
        const double az = CVec(d(gen), d(gen), d(gen)).AzimuthDeg(ok);
        EXPECT_TRUE(ok);
        EXPECT_GE(az, 0.0);
        // The upper end is excluded: due north must come out as 0, not 360.
        EXPECT_LT(az, 360.0);
    }
    // With subnormal squares y / r can round past 1: due north or south, not NaN.
    bool ok = false;
    // The square, about 4.942e-324, rounds to the smallest subnormal, 4.941e-324. Its root is
    // slightly below 2.223e-162, so y / r is about 1.0001, outside the domain of the arccosine.
    EXPECT_EQ(CVec(0.0, 2.223e-162, 0.0).AzimuthDeg(ok), 0.0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CVec(0.0, -2.223e-162, 0.0).AzimuthDeg(ok), 180.0);
    EXPECT_TRUE(ok);
    // Squares this small keep only a few significant bits, so just the flag and the range are
    // checked, not the angle.
    for (const CVec& v : {CVec(1e-161, 1e-161, 0), CVec(-4e-162, -3e-162, 0)}) {
        const double az = v.AzimuthDeg(ok);
        EXPECT_TRUE(ok);
        EXPECT_GE(az, 0.0);
        EXPECT_LT(az, 360.0);
    }
}

// ---------------------------------------------------------------- CUVec

TEST(CUVecTest, DefaultIsUp) {
    EXPECT_EQ(CUVec(), CVec(0.0, 0.0, 1.0));
}

TEST(CUVecTest, ConstructorsNormaliseUnlessTold) {
    EXPECT_EQ(CUVec(0.0, 0.0, -3.0, false), CVec(0.0, 0.0, -1.0));
    ExpectVecNear(CUVec(3.0, 0.0, 4.0, false), CVec(0.6, 0.0, 0.8), 4e-16);
    // With true the components are taken as already normalised and stored unchanged, so keeping
    // the length at 1 is up to the caller.
    EXPECT_EQ(CUVec(3.0, 0.0, 4.0, true), CVec(3.0, 0.0, 4.0));
    ExpectVecNear(CUVec(CVec(3.0, 4.0, 0.0), false), CVec(0.6, 0.8, 0.0), 4e-16);
    EXPECT_EQ(CUVec(CVec(3.0, 4.0, 0.0), true), CVec(3.0, 4.0, 0.0));
    ExpectVecNear(CUVec(CVec(0.0, -2.0, 0.0)), CVec(0.0, -1.0, 0.0), 0.0);
    EXPECT_NEAR(CUVec(CVec(1.0, 2.0, 3.0)).Length(), 1.0, 1e-15);
}

TEST(CUVecTest, NormalisingAZeroVectorGivesUpNotNaN) {
    EXPECT_EQ(CUVec(CVec()), CVec(0.0, 0.0, 1.0));
    EXPECT_EQ(CUVec(0.0, 0.0, 0.0, false), CVec(0.0, 0.0, 1.0));
    // The second vector is twice the first, so the cross product is exactly zero and the fallback
    // applies.
    EXPECT_EQ(CUVec::UnitCross(CVec(1, 2, 3), CVec(2, 4, 6)), CVec(0.0, 0.0, 1.0));
}

struct FactoryCase {
    const char* name;
    CUVec result;
    // The flag the factory should have reported; the actual one is in the ok array of the test.
    bool ok;
    CVec expected;
};

TEST(CUVecTest, FactoriesReportZeroInput) {
    // Each factory call writes its own slot while the list below is being built; one shared flag
    // would keep only the last result. Slot i belongs to case i, so a new case needs a matching
    // index and a larger array.
    bool ok[8] = {};
    const std::vector<FactoryCase> cases = {
        {"FromVec zero", CUVec::FromVec(CVec(), ok[0]), false, {0, 0, 1}},
        {"FromVec down", CUVec::FromVec(CVec(0, 0, -3), ok[1]), true, {0, 0, -1}},
        {"FromCross parallel",
         CUVec::FromCross(CVec(1, 2, 3), CVec(-2, -4, -6), ok[2]),
         false,
         {0, 0, 1}},
        {"FromCross x y", CUVec::FromCross(CVec(2, 0, 0), CVec(0, 5, 0), ok[3]), true, {0, 0, 1}},
        {"FromPoints same",
         CUVec::FromPoints(CVec(1, 2, 3), CVec(1, 2, 3), ok[4]),
         false,
         {0, 0, 1}},
        {"FromPoints", CUVec::FromPoints(CVec(1, 2, 3), CVec(1, -2, 3), ok[5]), true, {0, -1, 0}},
        {"FromTriangle collinear",
         CUVec::FromTriangle(CVec(0, 0, 0), CVec(1, 1, 1), CVec(3, 3, 3), ok[6]),
         false,
         {0, 0, 1}},
        {"FromTriangle clockwise seen from +z",
         CUVec::FromTriangle(CVec(0, 0, 0), CVec(0, 1, 0), CVec(1, 0, 0), ok[7]),
         true,
         {0, 0, -1}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Names the failing case, since a mismatch inside ExpectVecNear is reported at the
        // helper's own line.
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(ok[i], cases[i].ok);
        ExpectVecNear(cases[i].result, cases[i].expected, 0.0);
    }
}

TEST(CUVecTest, FactoryFlagIsSetOnSuccessToo) {
    bool ok = false;
    CUVec::FromVec(CVec(1, 0, 0), ok);
    EXPECT_TRUE(ok);
    // The flag is preset to the opposite value before each call, which proves that the factory
    // writes it for both outcomes.
    ok = true;
    CUVec::FromVec(CVec(), ok);
    EXPECT_FALSE(ok);
}

TEST(CUVecTest, TriangleNormal) {
    const CVec p1(1, 1, 1), p2(3, 1, 1), p3(1, 1, 4);
    // (2, 0, 0) x (0, 0, 3) = (0, -6, 0)
    EXPECT_EQ(CUVec::TriangleNormal(p1, p2, p3), CVec(0, -1, 0));
    // A repeated corner gives a zero edge, hence the up direction instead of a normal.
    EXPECT_EQ(CUVec::TriangleNormal(p1, p1, p3), CVec(0, 0, 1));
    bool ok = false;
    EXPECT_EQ(CUVec::TriangleNormal(p1, p2, p3), CUVec::FromTriangle(p1, p2, p3, ok));
}

TEST(CUVecTest, UnitCross) {
    ExpectVecNear(CUVec::UnitCross(CVec(3, 0, 0), CVec(1, 1, 0)), CVec(0, 0, 1), 0.0);
    const CUVec u = CUVec::UnitCross(CVec(1, 2, 3), CVec(-1, 0.5, 2));
    EXPECT_NEAR(u.Length(), 1.0, 1e-15);
}

TEST(CUVecTest, FromAxisOutsideTheRangeGivesZ) {
    // Three unrelated angles give a frame whose axes all differ, so picking the wrong one shows
    // up.
    const CCS cs = CCS::FromEuler(CVec(0.3, 0.7, -1.1), CVec(5, 6, 7));
    EXPECT_EQ(CUVec::FromAxis(cs, 0), cs.AxisX());
    EXPECT_EQ(CUVec::FromAxis(cs, 1), cs.AxisY());
    EXPECT_EQ(CUVec::FromAxis(cs, 2), cs.AxisZ());
    for (int i :
         {-1, 3, 4, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(CUVec::FromAxis(cs, i), cs.AxisZ()) << i;
    }
}

TEST(CUVecTest, NegationAndRemoveAlong) {
    const CUVec u(CVec(1, 2, 2));
    const CUVec n = -u;
    ExpectVecNear(n, CVec(-1.0 / 3, -2.0 / 3, -2.0 / 3), 4e-16);
    // Negation normalises again: a non-unit source comes out unit.
    EXPECT_EQ(-CUVec(2.0, 0.0, 0.0, true), CVec(-1.0, 0.0, 0.0));

    const CUVec v(CVec(1, 1, 0));
    // Taking x out of (0.7071, 0.7071, 0) leaves a vector of length 0.7071, which is why the
    // result is a CVec and not a CUVec.
    const CVec r = v.RemoveAlong(CUVec(1.0, 0.0, 0.0, true));
    ExpectVecNear(r, CVec(0.0, std::sqrt(0.5), 0.0), 4e-16); // not renormalised
}

// Angles are in radians, with azimuth counterclockwise from +x and z the sine of the elevation.
// AzimuthDeg differs in unit, origin and sense: the direction +y is kHalfPi here but a bearing of
// 0 there.
TEST(CUVecTest, FromAzElUsesTheMathematicalAzimuth) {
    ExpectVecNear(CUVec::FromAzEl(0.0, 0.0), CVec(1, 0, 0));
    ExpectVecNear(CUVec::FromAzEl(kHalfPi, 0.0), CVec(0, 1, 0));
    ExpectVecNear(CUVec::FromAzEl(2 * kHalfPi, 0.0), CVec(-1, 0, 0));
    // Straight up, the horizontal part shrinks to rounding error, so the azimuth no longer
    // matters.
    ExpectVecNear(CUVec::FromAzEl(1.234, kHalfPi), CVec(0, 0, 1));
    ExpectVecNear(CUVec::FromAzEl(0.0, -kHalfPi / 3.0), CVec(std::sqrt(3.0) / 2, 0, -0.5));
}

TEST(CUVecTest, ElevationDeg) {
    EXPECT_EQ(CUVec().ElevationDeg(), 90.0);
    EXPECT_EQ(CUVec(0, 0, -1, true).ElevationDeg(), -90.0);
    EXPECT_EQ(CUVec(1, 0, 0, true).ElevationDeg(), 0.0);
    EXPECT_NEAR(CUVec(0, std::sqrt(0.75), 0.5, true).ElevationDeg(), 30.0, 1e-13);
    // Runs from -89 to 86 in exact steps. The arcsine magnifies rounding near the poles, by about
    // 57 at 89 degrees, hence the looser 1e-12.
    for (double e = -89.0; e <= 89.0; e += 7.0) {
        EXPECT_NEAR(CUVec::FromAzEl(0.4, e * kHalfPi / 90.0).ElevationDeg(), e, 1e-12);
    }
}

TEST(CUVecTest, ElevationDegClampsRoundingPastOne) {
    const double above = std::nextafter(1.0, 2.0);
    // The true flag matters: normalising would bring z back to 1 and the clamp would go untested.
    // Without a clamp, the arcsine of a value just above 1 is NaN.
    EXPECT_EQ(CUVec(0, 0, above, true).ElevationDeg(), 90.0);
    EXPECT_EQ(CUVec(0, 0, -above, true).ElevationDeg(), -90.0);
}

} // namespace
} // namespace korvel
