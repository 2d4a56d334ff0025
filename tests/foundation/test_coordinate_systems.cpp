/*
 * Checks frames made of three perpendicular unit axes and an origin: how they are built, how they
 * convert points and directions, and how they are moved and turned in place. General properties
 * run as a parameterised suite over a table of Euler triples, with helpers that compare vectors
 * and whole frames within a tolerance. Plain tests add frames with known axes, degenerate input
 * and invalid axis numbers. Exact comparison marks values that must be carried over unchanged or
 * computed by identical arithmetic.
 */
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CCS.h"

namespace korvel {
namespace {

// The cosine of this double is about 6e-17, not zero, so frames built from quarter turns are
// compared within 1e-15 rather than exactly.
const double kHalfPi = std::acos(0.0);
const double kPiHere = 2.0 * kHalfPi;

// The tolerance applies to each component separately, not to the distance between the vectors.
void ExpectVecNear(const CVec& actual, const CVec& expected, double tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void ExpectOrthonormalRightHanded(const CCS& cs, double tol) {
    EXPECT_NEAR(cs.AxisX().Length(), 1.0, tol);
    EXPECT_NEAR(cs.AxisY().Length(), 1.0, tol);
    EXPECT_NEAR(cs.AxisZ().Length(), 1.0, tol);
    EXPECT_NEAR(Dot(cs.AxisX(), cs.AxisY()), 0.0, tol);
    EXPECT_NEAR(Dot(cs.AxisY(), cs.AxisZ()), 0.0, tol);
    EXPECT_NEAR(Dot(cs.AxisZ(), cs.AxisX()), 0.0, tol);
    // Lengths and dot products would also pass for a mirrored frame; X cross Y giving +Z is what
    // proves it right-handed.
    ExpectVecNear(Cross(cs.AxisX(), cs.AxisY()), cs.AxisZ(), tol);
}

void ExpectFrameNear(const CCS& a, const CCS& b, double tol) {
    ExpectVecNear(a.AxisX(), b.AxisX(), tol);
    ExpectVecNear(a.AxisY(), b.AxisY(), tol);
    ExpectVecNear(a.AxisZ(), b.AxisZ(), tol);
    ExpectVecNear(a.Origin(), b.Origin(), tol);
}

// Serves as the neutral parent frame and as the expected result of builders that fail.
const CCS kIdentity;

TEST(CCSTest, DefaultIsIdentity) {
    EXPECT_EQ(kIdentity.AxisX(), CVec(1, 0, 0));
    EXPECT_EQ(kIdentity.AxisY(), CVec(0, 1, 0));
    EXPECT_EQ(kIdentity.AxisZ(), CVec(0, 0, 1));
    EXPECT_EQ(kIdentity.Origin(), CVec(0, 0, 0));
}

TEST(CCSTest, FromEulerKnownFrames) {
    const CVec o(1, 2, 3);
    EXPECT_EQ(CCS::FromEuler(CVec(), o),
              CCS(CUVec(1, 0, 0, true), CUVec(0, 1, 0, true), CUVec(0, 0, 1, true), o));
    const CCS e1 = CCS::FromEuler(CVec(kHalfPi, 0, 0), o);
    ExpectVecNear(e1.AxisX(), CVec(0, 1, 0), 1e-15);
    ExpectVecNear(e1.AxisY(), CVec(-1, 0, 0), 1e-15);
    ExpectVecNear(e1.AxisZ(), CVec(0, 0, 1), 1e-15);
    EXPECT_EQ(e1.Origin(), o);
    const CCS e2 = CCS::FromEuler(CVec(0, kHalfPi, 0), o);
    ExpectVecNear(e2.AxisX(), CVec(1, 0, 0), 1e-15);
    ExpectVecNear(e2.AxisY(), CVec(0, 0, 1), 1e-15);
    ExpectVecNear(e2.AxisZ(), CVec(0, -1, 0), 1e-15);
    // Without a tilt the third angle turns about the same Z axis as the first, so the axes must
    // match those of e1.
    const CCS e3 = CCS::FromEuler(CVec(0, 0, kHalfPi), o);
    ExpectVecNear(e3.AxisX(), CVec(0, 1, 0), 1e-15);
    ExpectVecNear(e3.AxisY(), CVec(-1, 0, 0), 1e-15);
    // A tilt of 90 degrees after turning by 90: the Z axis leans toward +x.
    const CCS e12 = CCS::FromEuler(CVec(kHalfPi, kHalfPi, 0), o);
    // The Z axis is (sin E1 sin E2, -cos E1 sin E2, cos E2), which for two quarter turns is (1, 0,
    // 0).
    ExpectVecNear(e12.AxisZ(), CVec(1, 0, 0), 1e-15);
    ExpectVecNear(e12.AxisY(), CVec(0, 0, 1), 1e-15);
}

// ----------------------------------------------- property test over Euler triples

struct EulerCase {
    // The three Euler angles in radians, in the order they are applied: x about Z, y about the
    // turned X, z about the turned Z.
    CVec E;
    CVec o;
};

std::string EulerName(const testing::TestParamInfo<EulerCase>& info) {
    // Test names may hold just letters, digits and underscores, so the position in the table is
    // used instead of the angles, whose signs and decimal points are not allowed. Indexes 0 to 5
    // are the special triples, 6 to 45 the random ones.
    return "triple" + std::to_string(info.index);
}

std::vector<EulerCase> EulerTable() {
    // Special triples first (gimbal lock at E2 = 0 and pi, whole and negative
    // turns), then reproducible random ones.
    std::vector<EulerCase> t = {
        {{0, 0, 0}, {0, 0, 0}},
        {{kHalfPi, 0, 0}, {1, 2, 3}},
        {{0, kPiHere, 0}, {-1, 0, 4}},
        {{0.5, 0.0, -0.5}, {0, 0, 0}},
        {{-kPiHere, kHalfPi, 3 * kHalfPi}, {10, -20, 30}},
        {{2 * kPiHere, -kHalfPi, 7.0}, {0.5, 0.25, -0.125}},
    };
    // The fixed seed lets a failing triple be run again. The C++ standard does not fix the output
    // of the distributions, so another standard library may draw other numbers.
    std::mt19937 gen(1101);
    // Two full turns either way, so angles well outside a single period are covered as well.
    std::uniform_real_distribution<double> angle(-2 * kPiHere, 2 * kPiHere);
    std::uniform_real_distribution<double> pos(-100.0, 100.0);
    for (int i = 0; i < 40; ++i) {
        // Braced initialisers are evaluated from left to right, so the six draws keep a fixed
        // order; as ordinary function arguments their order would be open.
        t.push_back({{angle(gen), angle(gen), angle(gen)}, {pos(gen), pos(gen), pos(gen)}});
    }
    return t;
}

// googletest creates a new fixture for each test and triple, so nothing carries over from one
// check to the next.
class EulerProperty : public testing::TestWithParam<EulerCase> {
protected:
    // A second frame and a few points, shared by the checks.
    const CCS m_parent = CCS::FromEuler(CVec(0.9, -2.1, 0.4), CVec(-7, 3, 11));
    // The origin isolates the translation, the three unit points isolate one axis each, and the
    // last point mixes all of them.
    const std::vector<CVec> m_points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3.5, -2, 7}};
};

TEST_P(EulerProperty, IsOrthonormalAndRightHanded) {
    const EulerCase& c = GetParam();
    const CCS cs = CCS::FromEuler(c.E, c.o);
    ExpectOrthonormalRightHanded(cs, 1e-15);
    EXPECT_EQ(cs.Origin(), c.o);
}

TEST_P(EulerProperty, MatchesTurnsAboutTheFramesOwnAxes) {
    // Z-X-Z: turn about Z by E1, about the new X by E2, about the new Z by E3.
    const EulerCase& c = GetParam();
    // Starts as the identity. Each later turn uses the axes left by the one before, so swapping
    // the calls would describe a different frame.
    CCS turned;
    turned.RotateAboutAxis(2, c.E.x);
    turned.RotateAboutAxis(0, c.E.y);
    turned.RotateAboutAxis(2, c.E.z);
    turned.SetOrigin(c.o);
    // The tolerance is wider than for a frame built in one go because rounding adds up over three
    // successive turns.
    ExpectFrameNear(CCS::FromEuler(c.E, c.o), turned, 1e-14);
}

TEST_P(EulerProperty, LocalGlobalRoundTrip) {
    const EulerCase& c = GetParam();
    const CCS cs = CCS::FromEuler(c.E, c.o);
    for (const CVec& p : m_points) {
        // Origins reach 100 in each coordinate, so adding and subtracting them costs digits; hence
        // 1e-12 here against 1e-14 for directions, which leave the origin out.
        ExpectVecNear(cs.ToLocal(cs.ToGlobal(p)), p, 1e-12);
        ExpectVecNear(cs.ToGlobal(cs.ToLocal(p)), p, 1e-12);
        CVec local;
        cs.GetLocal(cs.ToGlobal(p), local);
        // Exact on purpose: GetLocal, ToLocal and GetLocalXY must use the same arithmetic, so a
        // change to the formula in one of them has to be made in all three.
        EXPECT_EQ(local, cs.ToLocal(cs.ToGlobal(p)));
        double x = 0, y = 0;
        cs.GetLocalXY(cs.ToGlobal(p), x, y);
        EXPECT_EQ(x, local.x);
        EXPECT_EQ(y, local.y);
        CVec dir;
        cs.GetLocalDir(cs.ToGlobalDir(p), dir);
        ExpectVecNear(dir, p, 1e-14);
        // Directions ignore the origin.
        ExpectVecNear(cs.ToGlobalDir(p), cs.ToGlobal(p) - cs.Origin(), 1e-12);
    }
    // Its length is sqrt(4 + 9 + 36) = 7, and a rotation keeps lengths, so dividing by 7 gives the
    // expected unit vector in both directions.
    const CVec v(2, -3, 6);
    ExpectVecNear(cs.ToGlobalUnit(v), CVec(cs.ToGlobalDir(v)) / 7.0, 1e-15);
    ExpectVecNear(cs.ToLocalUnit(cs.ToGlobalDir(v)), v / 7.0, 1e-15);
}

TEST_P(EulerProperty, InIdentityParentEqualsFromEuler) {
    const EulerCase& c = GetParam();
    // Exact equality: going through an identity parent must not add any rounding.
    EXPECT_EQ(CCS::FromEulerInParent(kIdentity, c.E, c.o), CCS::FromEuler(c.E, c.o));
}

TEST_P(EulerProperty, InParentComposes) {
    const EulerCase& c = GetParam();
    const CCS child = CCS::FromEulerInParent(m_parent, c.E, c.o);
    const CCS alone = CCS::FromEuler(c.E, c.o);
    ExpectOrthonormalRightHanded(child, 1e-14);
    // The origin given in the parent lands at q + o.x X + o.y Y + o.z Z.
    const CVec q = m_parent.Origin();
    ExpectVecNear(
        child.Origin(),
        q + c.o.x * m_parent.AxisX() + c.o.y * m_parent.AxisY() + c.o.z * m_parent.AxisZ(), 1e-12);
    // A point given in the child's frame is where the parent puts the point that
    // the child, built alone, gives for it.
    for (const CVec& p : m_points) {
        // Fixes the order of composition: the child's own frame applies first, then the parent.
        // The line after it checks the inverse path.
        ExpectVecNear(child.ToGlobal(p), m_parent.ToGlobal(alone.ToGlobal(p)), 1e-12);
        ExpectVecNear(child.ToLocal(m_parent.ToGlobal(alone.ToGlobal(p))), p, 1e-12);
    }
    // Two levels deep.
    const CCS grandChild = CCS::FromEulerInParent(child, CVec(0.3, 0.2, 0.1), CVec(1, 2, 3));
    const CCS grandAlone = CCS::FromEuler(CVec(0.3, 0.2, 0.1), CVec(1, 2, 3));
    ExpectOrthonormalRightHanded(grandChild, 1e-14);
    for (const CVec& p : m_points) {
        // Looser than one level up, since each further level adds its own rounding.
        ExpectVecNear(grandChild.ToGlobal(p), child.ToGlobal(grandAlone.ToGlobal(p)), 1e-11);
    }
}

TEST_P(EulerProperty, RotationsKeepTheFrame) {
    const EulerCase& c = GetParam();
    for (int i = 0; i < 3; ++i) {
        // Built anew for each axis, so the turns about X, Y and Z do not build on one another.
        CCS cs = CCS::FromEuler(c.E, c.o);
        const CUVec axis = cs.Axis(i);
        cs.RotateAboutAxis(i, 0.77);
        ExpectOrthonormalRightHanded(cs, 1e-14);
        // The axis turned about must keep its exact bits, so the turn may not recompute or
        // renormalise it.
        EXPECT_EQ(cs.Axis(i), axis);
        EXPECT_EQ(cs.Origin(), c.o);
        cs.RotateAboutAxis(i, -0.77);
        ExpectFrameNear(cs, CCS::FromEuler(c.E, c.o), 1e-14);
    }
}

// Runs the six parameterised tests on each of the 46 triples. Without it none of their bodies
// would run.
INSTANTIATE_TEST_SUITE_P(EulerTriples, EulerProperty, testing::ValuesIn(EulerTable()), EulerName);

// ----------------------------------------------- builders from points and directions

TEST(CCSTest, From3Points) {
    // Set to the opposite of the expected answer, so the check fails if the builder does not write
    // the flag.
    bool ok = false;
    // X follows p2 - p1 = (2, 0, 0). p3 - p1 = (4, 5, 0) just selects the side: its part along X
    // drops out and leaves Y as (0, 1, 0).
    const CCS cs = CCS::From3Points(CVec(1, 2, 3), CVec(3, 2, 3), CVec(5, 7, 3), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cs.AxisX(), CVec(1, 0, 0));
    EXPECT_EQ(cs.AxisY(), CVec(0, 1, 0));
    EXPECT_EQ(cs.AxisZ(), CVec(0, 0, 1));
    EXPECT_EQ(cs.Origin(), CVec(1, 2, 3));

    const CVec p1(0.3, -1, 2), p2(4, 1, -2), p3(-1, 5, 0.5);
    const CCS t = CCS::From3Points(p1, p2, p3, ok);
    EXPECT_TRUE(ok);
    ExpectOrthonormalRightHanded(t, 1e-15);
    const CVec l2 = t.ToLocal(p2);
    const CVec l3 = t.ToLocal(p3);
    EXPECT_GT(l2.x, 0.0); // p2 on the local +X axis
    EXPECT_NEAR(l2.y, 0.0, 1e-14);
    EXPECT_NEAR(l2.z, 0.0, 1e-14);
    EXPECT_GT(l3.y, 0.0); // p3 in the XY plane on the +Y side
    EXPECT_NEAR(l3.z, 0.0, 1e-14);
}

TEST(CCSTest, From3PointsFailureGivesTheWorldIdentity) {
    struct Case {
        CVec p1, p2, p3;
    };
    // In these cases the differences from p1 are parallel or zero, so their cross product vanishes
    // and no plane is defined. In the first they are (1, 1, 1) and (3, 3, 3).
    const std::vector<Case> cases = {
        {{1, 2, 3}, {2, 3, 4}, {4, 5, 6}}, // p3 on the line p1 p2
        {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}}, // p1 = p2
        {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}}, // p1 = p3
        {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        bool ok = true;
        // The whole identity is expected, origin at zero included: the position of p1 is given up
        // on failure.
        EXPECT_EQ(CCS::From3Points(c.p1, c.p2, c.p3, ok), kIdentity);
        EXPECT_FALSE(ok);
    }
}

TEST(CCSTest, FromXAndPlane) {
    bool ok = false;
    // The direction is normalised to X = (0, 1, 0). Z is X cross the second vector, (0, 0, -1)
    // after scaling, and Y is Z cross X = (1, 0, 0). The second vector need not be perpendicular
    // to X.
    const CCS cs = CCS::FromXAndPlane(CVec(4, 5, 6), CVec(0, 3, 0), CVec(1, 1, 0), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cs.AxisX(), CVec(0, 1, 0));
    EXPECT_EQ(cs.AxisZ(), CVec(0, 0, -1));
    EXPECT_EQ(cs.AxisY(), CVec(1, 0, 0));
    EXPECT_EQ(cs.Origin(), CVec(4, 5, 6));

    const CCS t = CCS::FromXAndPlane(CVec(), CVec(1, 2, 3), CVec(-2, 0.5, 1), ok);
    EXPECT_TRUE(ok);
    ExpectOrthonormalRightHanded(t, 1e-15);

    // Fails in three ways: a zero X direction, a zero second vector, and a second vector that is
    // -3 times the first and so spans no plane with it.
    for (const auto& dw : {std::pair{CVec(), CVec(1, 0, 0)}, std::pair{CVec(1, 2, 3), CVec()},
                           std::pair{CVec(1, 2, 3), CVec(-3, -6, -9)}}) {
        ok = true;
        EXPECT_EQ(CCS::FromXAndPlane(CVec(4, 5, 6), dw.first, dw.second, ok), kIdentity);
        EXPECT_FALSE(ok);
    }
}

TEST(CCSTest, FromZ) {
    bool ok = false;
    // X is the world's up direction cross Z, here (0, 0, 1) cross (1, 0, 0) = (0, 1, 0), and Y is
    // Z cross X, which points up.
    const CCS east = CCS::FromZ(CVec(1, 2, 3), CUVec(1, 0, 0, true), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(east.AxisX(), CVec(0, 1, 0));
    EXPECT_EQ(east.AxisY(), CVec(0, 0, 1));
    EXPECT_EQ(east.AxisZ(), CVec(1, 0, 0));
    EXPECT_EQ(east.Origin(), CVec(1, 2, 3));

    const CUVec tilted(CVec(0.3, -0.5, 0.8));
    const CCS t = CCS::FromZ(CVec(), tilted, ok);
    EXPECT_TRUE(ok);
    ExpectOrthonormalRightHanded(t, 1e-15);
    EXPECT_EQ(t.AxisX().z, 0.0); // X stays horizontal
    // The given direction must be stored as it is; X and Y are fitted to it.
    EXPECT_EQ(t.AxisZ(), tilted);
}

TEST(CCSTest, FromZVerticalKeepsTheOrigin) {
    const CVec o(7, -8, 9);
    for (const CUVec& z : {CUVec(), CUVec(0, 0, -1, true)}) {
        bool ok = true;
        const CCS cs = CCS::FromZ(o, z, ok);
        EXPECT_FALSE(ok);
        // With a vertical Z the horizontal X direction is undetermined. Unlike From3Points, the
        // builder then keeps the origin but returns world axes, so for a downward Z the result
        // points up and the flag is the sole sign of it.
        EXPECT_EQ(cs, CCS(CUVec(1, 0, 0, true), CUVec(0, 1, 0, true), CUVec(0, 0, 1, true), o));
    }
}

// ----------------------------------------------- access and conversions

TEST(CCSTest, AxisOutsideTheRangeGivesZ) {
    const CCS cs = CCS::FromEuler(CVec(0.3, 0.7, -1.1), CVec(5, 6, 7));
    EXPECT_EQ(cs.Axis(0), cs.AxisX());
    EXPECT_EQ(cs.Axis(1), cs.AxisY());
    EXPECT_EQ(cs.Axis(2), cs.AxisZ());
    // Numbers outside 0 to 2 fall back to Z instead of failing, the extreme integers included.
    for (int i : {-1, 3, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(cs.Axis(i), cs.AxisZ()) << i;
    }
}

TEST(CCSTest, ConversionsOfAKnownFrame) {
    // Turned by 90 degrees about Z and moved to (1, 2, 3): local x is world y.
    const CCS cs(CUVec(0, 1, 0, true), CUVec(-1, 0, 0, true), CUVec(0, 0, 1, true), CVec(1, 2, 3));
    EXPECT_EQ(cs.ToGlobal(CVec(1, 0, 0)), CVec(1, 3, 3));
    // 2 * (0, 1, 0) + 5 * (-1, 0, 0) - (0, 0, 1) = (-5, 2, -1), and adding the origin gives (-4,
    // 4, 2). With whole-number axes nothing rounds, so the comparisons can be exact.
    EXPECT_EQ(cs.ToGlobal(CVec(2, 5, -1)), CVec(-4, 4, 2));
    EXPECT_EQ(cs.ToGlobalDir(CVec(2, 5, -1)), CVec(-5, 2, -1));
    EXPECT_EQ(cs.ToLocal(CVec(-4, 4, 2)), CVec(2, 5, -1));
    double x = 0, y = 0;
    cs.GetLocalXY(CVec(-4, 4, 2), x, y);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 5.0);
    CVec d;
    cs.GetLocalDir(CVec(-5, 2, -1), d);
    EXPECT_EQ(d, CVec(2, 5, -1));
    EXPECT_EQ(cs.ToGlobalUnit(CVec(0, 0, -4)), CVec(0, 0, -1));
    // World +y is local x, so (0, 3, 0) becomes (3, 0, 0) in the frame and then (1, 0, 0) by
    // normalising.
    EXPECT_EQ(cs.ToLocalUnit(CVec(0, 3, 0)), CVec(1, 0, 0));
    EXPECT_EQ(cs.ToLocalUnit(CVec(0, 3, 0)).Length(), 1.0);
}

TEST(CCSTest, MovingTheOrigin) {
    CCS cs = CCS::FromEuler(CVec(kHalfPi, 0, 0), CVec(1, 2, 3));
    const CCS before = cs;
    cs.SetOrigin(CVec(-1, -1, -1));
    EXPECT_EQ(cs.Origin(), CVec(-1, -1, -1));
    // Translate works along the world axes: (-1, -1, -1) + (1, 2, 3) = (0, 1, 2), although the
    // frame is turned. MoveLocal below takes its offset along the frame's own axes.
    cs.Translate(CVec(1, 2, 3));
    EXPECT_EQ(cs.Origin(), CVec(0, 1, 2));
    cs.MoveLocal(CVec(1, 0, 0)); // along local X = world +y
    ExpectVecNear(cs.Origin(), CVec(0, 2, 2), 1e-15);
    // Exact, because moving the origin has no reason to touch the axes.
    EXPECT_EQ(cs.AxisX(), before.AxisX());
    EXPECT_EQ(cs.AxisY(), before.AxisY());
    EXPECT_EQ(cs.AxisZ(), before.AxisZ());
}

TEST(CCSTest, RotateAboutOwnAxis) {
    struct Case {
        int axis;
        CVec x, y, z; // expected axes after a quarter turn of the identity
    };
    // Rows follow the right-hand rule. In the second, a quarter turn about Y takes X to -Z and Z
    // to +X, and Y stays.
    const std::vector<Case> cases = {
        {0, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {1, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {2, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The origin lies away from zero to show that the turn is about the frame's own origin,
        // which must not move.
        CCS cs(CUVec(1, 0, 0, true), CUVec(0, 1, 0, true), CUVec(0, 0, 1, true), CVec(4, 5, 6));
        cs.RotateAboutAxis(c.axis, kHalfPi);
        ExpectVecNear(cs.AxisX(), c.x, 1e-15);
        ExpectVecNear(cs.AxisY(), c.y, 1e-15);
        ExpectVecNear(cs.AxisZ(), c.z, 1e-15);
        EXPECT_EQ(cs.Origin(), CVec(4, 5, 6));
    }
    // The X axis of any frame becomes its old Y axis after a quarter turn about Z.
    CCS cs = CCS::FromEuler(CVec(0.4, 1.2, -0.3), CVec());
    // Copied before the turn, since RotateAboutAxis changes the frame in place.
    const CUVec oldY = cs.AxisY();
    cs.RotateAboutAxis(2, kHalfPi);
    ExpectVecNear(cs.AxisX(), oldY, 1e-15);
}

TEST(CCSTest, RotateAboutAnInvalidAxisChangesNothing) {
    const CCS before = CCS::FromEuler(CVec(0.4, 1.2, -0.3), CVec(1, 2, 3));
    // Axis answers such numbers with Z, but a turn must ignore them; falling back to Z here would
    // silently rotate the frame.
    for (int i : {3, -1, 99}) {
        CCS cs = before;
        cs.RotateAboutAxis(i, 1.0);
        EXPECT_EQ(cs, before);
    }
}

} // namespace
} // namespace korvel
