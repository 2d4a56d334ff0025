// Ellipsoid, sphere, their caps and the oriel: mesh counts and anatomy, closed solids
// with the polyhedron's volume, exact radii and rims, smooth normals, zones and texture
// zones, texture coordinates, reference frames and the validity veto.

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MeshHarness.h"
#include "scene/CGOb_3D_Ell.h"
#include "scene/CGOb_3D_EllSg.h"
#include "scene/CGOb_3D_Sph.h"
#include "scene/CGOb_3D_SphSg.h"
#include "scene/CGOb_BlF_Orl.h"
#include "scene/GObDefs.h"

namespace korvel {
namespace {

constexpr double kPi = 3.14159265358979323846;

using Maker = std::function<std::unique_ptr<CGOb>()>;

// Puts the object somewhere off the world axes: shift, Euler angles and origin.
void PlaceAskew(CGOb& obj) {
    // The setters change the object in place, so expectations that follow must go through its own
    // CS or compare relative distances. The nine values are nonzero and all different, so a
    // swapped axis or a dropped term would move the mesh visibly.
    obj.SetOwnXYZ(0, 0.75);
    obj.SetOwnXYZ(1, -1.25);
    obj.SetOwnXYZ(2, 0.5);
    obj.SetEulerAngle(0, 0.3);
    obj.SetEulerAngle(1, 0.7);
    obj.SetEulerAngle(2, -1.1);
    obj.SetOriginXYZ(0, 12.0);
    obj.SetOriginXYZ(1, -7.0);
    obj.SetOriginXYZ(2, 3.0);
}

// The tolerance applies to each component separately, so two points may lie up to sqrt(3) times
// tol apart and still pass. A tol of 0 demands equal components, which the pole checks in
// EllipsoidAnatomy use.
void ExpectNear(const CVec& a, const CVec& b, double tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Unit lengths and zero dot products alone would also accept a mirrored frame. The cross product
// settles the handedness, because X x Y gives -Z in a left-handed system.
void ExpectOrthonormalRightHanded(const CCS& cs, const std::string& what) {
    const CVec X = cs.AxisX();
    const CVec Y = cs.AxisY();
    const CVec Z = cs.AxisZ();
    EXPECT_NEAR(X.Length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(Y.Length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(Z.Length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(Dot(X, Y), 0.0, 1e-12) << what;
    EXPECT_NEAR(Dot(Y, Z), 0.0, 1e-12) << what;
    EXPECT_NEAR(Dot(Z, X), 0.0, 1e-12) << what;
    ExpectNear(Cross(X, Y), Z, 1e-12, what + " right-handed");
}

// Axes of a frame in terms of the own CS axes of obj.
void ExpectAxes(const CGOb& obj, const CCS& cs, const CVec& x, const CVec& y, const CVec& z,
                const std::string& what) {
    // ToGlobalDir turns directions only, so the caller can write the expected axes as plain unit
    // vectors even after PlaceAskew. Origins are compared apart from this, through LocalToWorld.
    const CCS& own = obj.GetOwnCS();
    ExpectNear(cs.AxisX(), own.ToGlobalDir(x), 1e-12, what + " X");
    ExpectNear(cs.AxisY(), own.ToGlobalDir(y), 1e-12, what + " Y");
    ExpectNear(cs.AxisZ(), own.ToGlobalDir(z), 1e-12, what + " Z");
}

// Shape coordinates of a world point: the own CS before the shift.
CVec ShapePoint(const CGOb& obj, const CVec& world) {
    // The shift is subtracted last because it is measured along the own CS axes. Taking it off the
    // world point first would be wrong as soon as the Euler angles are nonzero.
    return obj.GetOwnCS().ToLocal(world) - obj.GetShift();
}

// Volume of the faceted solid as a stack of frusta of similar polygons between the
// parallels: each parallel is an affine image of a regular ne-gon of area
// rx ry (ne / 2) cos^2(lat) sin(2 pi / ne), and a frustum between parallel planes of
// similar polygons holds h (A1 + A2 + sqrt(A1 A2)) / 3. For a cap the last level is
// the rim; its base closes the stack.
double FacetedVolume(int nm, int ne, double rx, double ry, double rz, bool cap,
                     double angleDeg = 180.0) {
    // A full solid spans 180 degrees of latitude from pole to pole, a cap only half its central
    // angle from the apex. With nm 3 and A 180 a cap steps by 90 / 3 = 30 degrees, the same as a
    // full solid with nm 6. That is why the default half sphere is exactly half of the default
    // sphere. Without cap set, angleDeg is ignored.
    const double step = cap ? (angleDeg * kPi / 180.0) / 2.0 / nm : kPi / nm;
    double vol = 0.0;
    for (int k = 0; k < nm; ++k) {
        const double lat0 = kPi / 2.0 - k * step;
        const double lat1 = kPi / 2.0 - (k + 1) * step;
        // This is the polygon area at the equator. For ne 12 and both radii 5 it is 25 * 6 * sin
        // 30 = 75, against 78.5 for the circle. The parallels scale it by cos^2 of their latitude.
        const double poly = rx * ry * ne / 2.0 * std::sin(2.0 * kPi / ne);
        const double a0 = poly * std::cos(lat0) * std::cos(lat0);
        const double a1 = poly * std::cos(lat1) * std::cos(lat1);
        // At a pole the cosine is practically zero, so the frustum formula turns into that of a
        // pyramid, h * A / 3, and needs no special case. For caps beyond 180 degrees lat1 becomes
        // negative, but the sine keeps falling, so h stays positive.
        const double h = rz * (std::sin(lat0) - std::sin(lat1));
        vol += h * (a0 + a1 + std::sqrt(a0 * a1)) / 3.0;
    }
    return vol;
}

// ----- counts ---------------------------------------------------------------------------

struct CountCase {
    // One constructor call with the counts it must give. The label goes into the trace, so a
    // failure names the shape rather than a row number.
    std::string label;
    Maker make;
    int vertices, edges, faces, refFrames, zones;
};

std::vector<CountCase> CountCases() {
    // The full solids follow V = ne (nm - 1) + 2, E = ne (2 nm - 1), F = ne nm: nm 6 and ne 12
    // give 62, 132 and 72. Caps have V = ne nm + 1, E = 2 ne nm, F = ne nm + 1. The oriel has 2
    // (nw + 1) wall vertices plus 6 roof vertices, and one more for odd nw; its edges number 2 nw
    // + 8, its faces nw + 5 and its frames nw + 2.
    return {
        {"Ell default", [] { return CGOb_3D_Ell::Create(); }, 62, 132, 72, 6, 6},
        {"Ell nm2 ne3", [] { return std::make_unique<CGOb_3D_Ell>(2, 3, 5, 5, 5); }, 5, 9, 6, 6, 6},
        {"Ell nm18 ne36", [] { return std::make_unique<CGOb_3D_Ell>(18, 36, 4, 3, 2); }, 614, 1260,
         648, 6, 6},
        {"Sph default", [] { return CGOb_3D_Sph::Create(); }, 62, 132, 72, 6, 6},
        {"Sph nm2 ne3", [] { return std::make_unique<CGOb_3D_Sph>(2, 3, 1); }, 5, 9, 6, 6, 6},
        {"Sph nm18 ne36", [] { return std::make_unique<CGOb_3D_Sph>(18, 36, 7); }, 614, 1260, 648,
         6, 6},
        {"EllSg default", [] { return CGOb_3D_EllSg::Create(); }, 37, 72, 37, 7, 7},
        {"EllSg nm2 ne3", [] { return std::make_unique<CGOb_3D_EllSg>(2, 3, 5, 5, 5, 180); }, 7, 12,
         7, 7, 7},
        {"EllSg nm18 ne36", [] { return std::make_unique<CGOb_3D_EllSg>(18, 36, 3, 4, 5, 355); },
         649, 1296, 649, 7, 7},
        {"SphSg default", [] { return CGOb_3D_SphSg::Create(); }, 37, 72, 37, 7, 7},
        {"SphSg nm2 ne3", [] { return std::make_unique<CGOb_3D_SphSg>(2, 3, 5, 5); }, 7, 12, 7, 7,
         7},
        {"SphSg nm18 ne36", [] { return std::make_unique<CGOb_3D_SphSg>(18, 36, 5, 90); }, 649,
         1296, 649, 7, 7},
        {"Oriel nw2", [] { return std::make_unique<CGOb_BlF_Orl>(2, 2, 3, 2, 0, 0); }, 12, 12, 7, 4,
         4},
        {"Oriel default", [] { return CGOb_BlF_Orl::Create(); }, 15, 14, 8, 5, 4},
        {"Oriel nw4", [] { return std::make_unique<CGOb_BlF_Orl>(4, 2, 3, 2, 0, 0); }, 16, 16, 9, 6,
         4},
        {"Oriel nw5", [] { return std::make_unique<CGOb_BlF_Orl>(5, 2, 3, 2, 0, 0); }, 19, 18, 10,
         7, 4},
    };
}

TEST(RoundTypes, CountsAtDefaultsAndExtremes) {
    for (const CountCase& c : CountCases()) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<CGOb> obj = c.make();
        EXPECT_EQ(obj->GetVertexCount(), c.vertices);
        EXPECT_EQ(obj->GetEdgeCount(), c.edges);
        EXPECT_EQ(obj->GetFaceCount(), c.faces);
        EXPECT_EQ(obj->GetRefCSCount(), c.refFrames);
        EXPECT_EQ(obj->GetZoneCount(), c.zones);
    }
}

TEST(RoundTypes, ParameterTablesAndSchemes) {
    struct Row {
        Maker make;
        int n, i, d, storedI;
        std::uint32_t flags;
    };
    // The four round types share these two flags, while the oriel, made of flat faces only,
    // expects none.
    const std::uint32_t round = GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW;
    const std::vector<Row> rows{
        {[] { return CGOb_3D_Ell::Create(); }, 2, 1, 3, 0, round},
        {[] { return CGOb_3D_Sph::Create(); }, 2, 1, 1, 0, round},
        {[] { return CGOb_3D_EllSg::Create(); }, 2, 1, 4, 0, round},
        {[] { return CGOb_3D_SphSg::Create(); }, 2, 1, 2, 0, round},
        {[] { return CGOb_BlF_Orl::Create(); }, 1, 0, 5, 0, 0u},
    };
    for (const Row& r : rows) {
        const std::unique_ptr<CGOb> obj = r.make();
        SCOPED_TRACE(obj->GetTypeName());
        EXPECT_EQ(obj->GetCountN(), r.n);
        EXPECT_EQ(obj->GetCountI(), r.i);
        EXPECT_EQ(obj->GetCountD(), r.d);
        EXPECT_EQ(obj->GetStoredCountI(), r.storedI);
        EXPECT_EQ(obj->GetStoredCountN(), r.n);
        EXPECT_EQ(obj->GetStoredCountD(), r.d);
        EXPECT_EQ(obj->GetFlags(), r.flags);
    }
    // Records as the types define them.
    const auto ell = CGOb_3D_EllSg::Create();
    // ParN(0) counts the bands between apex and rim, and ParN(1) the meridians. Both limits matter
    // elsewhere: the value constructor pulls larger counts back to 18 and 36.
    EXPECT_EQ(ell->ParN(0)->min, 2);
    EXPECT_EQ(ell->ParN(0)->max, 18);
    EXPECT_EQ(ell->ParN(0)->value, 3);
    EXPECT_EQ(ell->ParN(1)->max, 36);
    // The texture mapping choice runs up to 3, which matches the four mapT cases in
    // TextureZonesFollowMapT.
    EXPECT_EQ(ell->ParI(0)->max, 3);
    EXPECT_EQ(ell->ParD(3)->steps, 72);
    // The record's upper bound is not the same as the accepted range. 360 is within the table, yet
    // ValidityVeto expects SetParamD to refuse it, since a cap of 360 degrees would have no rim
    // left.
    EXPECT_EQ(ell->ParD(3)->max, 360.0);
    EXPECT_EQ(ell->ParD(0)->steps, 1000);
    const auto orl = CGOb_BlF_Orl::Create();
    EXPECT_EQ(orl->ParD(0)->steps, 10000);
    EXPECT_EQ(orl->GetParamD(0), 2.0);
    EXPECT_EQ(orl->GetParamD(1), 3.0);
    EXPECT_EQ(orl->GetParamD(2), 2.0);
}

// ----- mesh invariants -------------------------------------------------------------------

std::vector<std::pair<std::string, Maker>> RoundSolids() {
    // Makers are listed instead of objects so that each test gets fresh ones and may move them
    // freely. The list covers the smallest and largest counts, unequal radii, a nearly flat cap at
    // 5 degrees and a nearly closed one at 355. A shape added here is also run through the texture
    // coordinate and frame tests.
    return {
        {"Ell default", [] { return CGOb_3D_Ell::Create(); }},
        {"Ell nm2 ne3", [] { return std::make_unique<CGOb_3D_Ell>(2, 3, 4, 2, 8); }},
        {"Ell flat", [] { return std::make_unique<CGOb_3D_Ell>(7, 5, 10, 6, 1); }},
        {"Ell fine", [] { return std::make_unique<CGOb_3D_Ell>(18, 36, 3, 9, 5); }},
        {"Sph default", [] { return CGOb_3D_Sph::Create(); }},
        {"Sph nm2 ne3", [] { return std::make_unique<CGOb_3D_Sph>(2, 3, 2); }},
        {"Sph fine", [] { return std::make_unique<CGOb_3D_Sph>(18, 36, 1000); }},
        {"EllSg default", [] { return CGOb_3D_EllSg::Create(); }},
        {"EllSg nm2 ne3", [] { return std::make_unique<CGOb_3D_EllSg>(2, 3, 4, 2, 8, 180); }},
        {"EllSg A5", [] { return std::make_unique<CGOb_3D_EllSg>(4, 8, 4, 2, 8, 5); }},
        {"EllSg A90", [] { return std::make_unique<CGOb_3D_EllSg>(5, 10, 6, 3, 2, 90); }},
        {"EllSg A355", [] { return std::make_unique<CGOb_3D_EllSg>(18, 36, 3, 4, 5, 355); }},
        {"SphSg default", [] { return CGOb_3D_SphSg::Create(); }},
        {"SphSg nm2 ne3", [] { return std::make_unique<CGOb_3D_SphSg>(2, 3, 3, 60); }},
        {"SphSg A270", [] { return std::make_unique<CGOb_3D_SphSg>(9, 17, 5, 270); }},
    };
}

TEST(RoundTypes, ClosedSolidsPassTheHarness) {
    for (const auto& [label, make] : RoundSolids()) {
        SCOPED_TRACE(label);
        std::unique_ptr<CGOb> obj = make();
        // The check runs first at the identity placement and again after PlaceAskew, so a fault in
        // the mesh itself can be told from one in the transformation. frontBackPairs is empty
        // because no two faces of these solids lie back to back.
        test::ExpectValidMesh(*obj, {.closedSolid = true, .frontBackPairs = {}});
        PlaceAskew(*obj);
        test::ExpectValidMesh(*obj, {.closedSolid = true, .frontBackPairs = {}});
    }
}

TEST(RoundTypes, VolumeIsThatOfTheFacetedSolid) {
    struct Row {
        Maker make;
        int nm, ne;
        double rx, ry, rz;
        bool cap;
        double A;
    };
    // The columns nm to A repeat the maker's arguments by hand and must be changed along with it.
    // For the second row the polygon is 4 * 2 * 1.5 * sin 120 = 10.39; two pyramids of height 8
    // over it give 2 * 8 * 10.39 / 3 = 55.4. A is ignored where cap is false.
    const std::vector<Row> rows{
        {[] { return CGOb_3D_Ell::Create(); }, 6, 12, 5, 5, 5, false, 0},
        {[] { return std::make_unique<CGOb_3D_Ell>(2, 3, 4, 2, 8); }, 2, 3, 4, 2, 8, false, 0},
        {[] { return std::make_unique<CGOb_3D_Ell>(18, 36, 3, 9, 5); }, 18, 36, 3, 9, 5, false, 0},
        {[] { return std::make_unique<CGOb_3D_Sph>(5, 7, 2.5); }, 5, 7, 2.5, 2.5, 2.5, false, 0},
        {[] { return CGOb_3D_EllSg::Create(); }, 3, 12, 5, 5, 5, true, 180},
        {[] { return std::make_unique<CGOb_3D_EllSg>(2, 3, 4, 2, 8, 90); }, 2, 3, 4, 2, 8, true,
         90},
        {[] { return std::make_unique<CGOb_3D_EllSg>(18, 36, 3, 4, 5, 355); }, 18, 36, 3, 4, 5,
         true, 355},
        {[] { return std::make_unique<CGOb_3D_SphSg>(7, 9, 6, 230); }, 7, 9, 6, 6, 6, true, 230},
    };
    for (const Row& r : rows) {
        std::unique_ptr<CGOb> obj = r.make();
        SCOPED_TRACE(obj->GetTypeName() + " nm " + std::to_string(r.nm));
        const double expected = FacetedVolume(r.nm, r.ne, r.rx, r.ry, r.rz, r.cap, r.A);
        // The volume is signed and the expected value positive, so faces wound inwards fail here
        // too. The tolerance is relative, which lets large and small solids share one limit.
        EXPECT_NEAR(test::SignedVolume(*obj), expected, 1e-9 * expected);
        PlaceAskew(*obj); // a rigid motion keeps the volume
        EXPECT_NEAR(test::SignedVolume(*obj), expected, 1e-9 * expected);
    }
}

TEST(RoundTypes, FineFacetsApproachTheSmoothSolid) {
    // The ball measures about 113.1 for this radius. The 36-sided parallels alone lose about half
    // a percent of the area, and the 18 bands lose some more, hence a bound of 98 percent and not
    // a near-equality.
    const double r = 3.0;
    const double ball = 4.0 / 3.0 * kPi * r * r * r;
    const double v = test::SignedVolume(*std::make_unique<CGOb_3D_Sph>(18, 36, r));
    EXPECT_LT(v, ball); // inscribed
    EXPECT_GT(v, 0.98 * ball);
    // The default half sphere is exactly the upper half of the default sphere's facets.
    EXPECT_NEAR(test::SignedVolume(*CGOb_3D_SphSg::Create()),
                test::SignedVolume(*CGOb_3D_Sph::Create()) / 2.0, 1e-9);
}

TEST(RoundTypes, SphereVerticesLieAtTheRadius) {
    // The three loops give 27 spheres, from the coarsest counts to the finest and over radii from
    // 0.5 to 1000.
    for (int nm : {2, 5, 18})
        for (int ne : {3, 8, 36})
            for (double r : {0.5, 5.0, 1000.0}) {
                CGOb_3D_Sph sph(nm, ne, r);
                PlaceAskew(sph);
                // After PlaceAskew the centre is no longer the world origin, so distances are
                // taken from the reference point. The limit grows with r + 20 because rounding
                // follows the size of the world coordinates: the origin lies about 14.2 away and
                // the shift adds about 1.5.
                const CVec c = sph.GetRefPoint();
                for (const CVec& v : sph.GetVertices())
                    EXPECT_NEAR((v - c).Length(), r, 1e-13 * (r + 20.0));
                // At the identity placement there is no rounding of the frame.
                CGOb_3D_Sph still(nm, ne, r);
                // The unmoved sphere is centred on the origin, so the length of the vertex is its
                // radius directly. The limit of 1e-15 * r is only a few units in the last place of
                // a double.
                for (const CVec& v : still.GetVertices())
                    EXPECT_NEAR(v.Length(), r, 1e-15 * r);
            }
}

TEST(RoundTypes, CapRimLiesInTheBasePlane) {
    // The angles fall on both sides of 180, so the full solid's centre lies below the base plane
    // for 5 and 90, in it for 180 and above it for 270 and 355.
    for (double A : {5.0, 90.0, 180.0, 270.0, 355.0}) {
        CGOb_3D_EllSg cap(4, 9, 3, 5, 7, A);
        const int ne = 9;
        const int nV = cap.GetVertexCount();
        // The rim is the last ring of vertices, here 28 to 36 of 37. At the identity placement its
        // z must equal 0.0 exactly; a height computed as a difference of rounded cosines could
        // miss that by a few bits.
        for (int i = nV - ne; i < nV; ++i)
            EXPECT_EQ(cap.GetVertices()[i].z, 0.0) << "A " << A << " rim vertex " << i;
        // Every other vertex lies above the base plane.
        for (int i = 0; i < nV - ne; ++i)
            EXPECT_GT(cap.GetVertices()[i].z, 0.0) << "A " << A << " vertex " << i;
        PlaceAskew(cap);
        // Once the cap is moved, the trip to world coordinates and back adds rounding, so only
        // nearness can be asked for.
        for (int i = nV - ne; i < nV; ++i)
            EXPECT_NEAR(ShapePoint(cap, cap.GetVertices()[i]).z, 0.0, 1e-12);
        // The base face is the rim in reverse order, facing down.
        const std::vector<int>& base = cap.GetFaces().back().GetVertices();
        // A wrong corner count must stop the test, since the loop below indexes the face up to ne
        // - 1. With 37 vertices the base reads 36, 35, down to 28.
        ASSERT_EQ(static_cast<int>(base.size()), ne);
        for (int i = 0; i < ne; ++i)
            EXPECT_EQ(base[i], nV - 1 - i);
        // The reversed order is what makes the normal point down. Listing the rim forwards would
        // turn the base inwards and break the closed solid.
        ExpectNear(cap.GetFaces().back().GetNormal(), cap.GetOwnCS().ToGlobalDir({0, 0, -1}), 1e-12,
                   "base normal");
    }
}

TEST(RoundTypes, CapShapeFollowsTheCentralAngle) {
    // A = 90: apex at rz (1 - cos 45), the full solid's centre at -rz cos 45.
    CGOb_3D_SphSg cap(3, 12, 5, 90);
    // With r 5 the apex height is 5 * (1 - 0.7071) = 1.464 and the centre lies at z = -3.536. The
    // two are 5 apart, as they must be, because the base plane and not the centre is at z = 0.
    EXPECT_NEAR(cap.GetVertices()[0].z, 5 * (1 - std::cos(kPi / 4)), 1e-12);
    ExpectNear(cap.GetRefPoint(), {0, 0, -5 * std::cos(kPi / 4)}, 1e-12, "reference point");
    // Every vertex of the spherical cap lies at r from the full sphere's centre.
    for (const CVec& v : cap.GetVertices())
        EXPECT_NEAR((v - cap.GetRefPoint()).Length(), 5.0, 1e-12);
    // Default: a half sphere with its apex at (0, 0, 5).
    const auto half = CGOb_3D_EllSg::Create();
    // At 180 degrees the centre falls into the base plane, so both points coincide with those of a
    // full sphere at the origin.
    ExpectNear(half->GetVertices()[0], {0, 0, 5}, 1e-15, "apex");
    ExpectNear(half->GetRefPoint(), {0, 0, 0}, 1e-15, "centre");
}

TEST(RoundTypes, EllipsoidAnatomy) {
    // With nm 6 and ne 12, vertex 0 is the north pole, the five rings take 1 to 60 in twelves and
    // 61 is the south pole. The literal indices in this test hold only for these defaults.
    const auto ell = CGOb_3D_Ell::Create();
    const std::vector<int> face0{1, 2, 0};
    EXPECT_EQ(ell->GetFaces()[0].GetVertices(), face0);
    // The first ring lies one step of 30 degrees below the pole, at latitude 60, so y = 2.5 and z
    // = 4.33. Longitude starts on +Y, not on +X.
    ExpectNear(ell->GetVertices()[1], {0, 5 * std::cos(kPi / 3), 5 * std::sin(kPi / 3)}, 1e-12,
               "vertex 1 on +Y");
    // The tolerance is 0: the poles must hit the axis exactly, with no trace of cos 90 in x or y.
    ExpectNear(ell->GetVertices()[0], {0, 0, 5}, 0, "north pole");
    ExpectNear(ell->GetVertices()[61], {0, 0, -5}, 0, "south pole");
    // Band quads and south-cap triangles as listed.
    const std::vector<int> band{13, 14, 2, 1};
    // Face 12 opens the second band. A quad starts on its lower ring and returns along the upper
    // one, so it reads 13, 14 and then 2, 1.
    EXPECT_EQ(ell->GetFaces()[12].GetVertices(), band);
    const std::vector<int> south{61, 50, 49};
    EXPECT_EQ(ell->GetFaces()[60].GetVertices(), south);
    // Edges: the rings first, then the meridians from the north pole.
    EXPECT_EQ(ell->GetEdges()[0], (CGObEdge{1, 2}));
    // The last edge of a ring closes it from vertex 12 back to 1. Five rings of twelve edges fill
    // 0 to 59, and meridian j then starts at edge 60 + 6 j.
    EXPECT_EQ(ell->GetEdges()[11], (CGObEdge{12, 1}));
    EXPECT_EQ(ell->GetEdges()[60], (CGObEdge{0, 1}));
    EXPECT_EQ(ell->GetEdges()[65], (CGObEdge{49, 61}));
    EXPECT_EQ(ell->GetEdges()[131], (CGObEdge{60, 61}));
}

TEST(RoundTypes, SmoothNormalsAreTheSurfaceNormals) {
    CGOb_3D_Ell ell(7, 9, 4, 2, 8);
    PlaceAskew(ell);
    const CCS& own = ell.GetOwnCS();
    // The loops below index the normals by vertex number, so there must be exactly one for each
    // vertex.
    ASSERT_EQ(static_cast<int>(ell.GetVertexNormals().size()), ell.GetVertexCount());
    for (int i = 0; i < ell.GetVertexCount(); ++i) {
        const CVec p = ShapePoint(ell, ell.GetVertices()[i]);
        // This is half the gradient of x^2/16 + y^2/4 + z^2/64, with the squared radii 4, 2 and 8
        // as divisors. The factor 2 drops out on normalising. With unequal radii the result
        // differs from the direction to the centre, so a sphere shortcut in the normals would
        // show.
        const CVec grad{p.x / 16.0, p.y / 4.0, p.z / 64.0};
        ExpectNear(ell.GetVertexNormals()[i], own.ToGlobalDir(grad / grad.Length()), 1e-12,
                   "normal " + std::to_string(i));
    }
    // Every corner of every face uses the normal of its own vertex.
    for (int f = 0; f < ell.GetFaceCount(); ++f)
        for (int c = 0; c < ell.GetFaces()[f].GetVertexCount(); ++c)
            EXPECT_EQ(ell.GetFaces()[f].GetVertexNormalIndex(c), ell.GetFaces()[f].GetVertex(c));

    CGOb_3D_SphSg cap(4, 6, 3, 250);
    PlaceAskew(cap);
    for (int i = 0; i < cap.GetVertexCount(); ++i) {
        // On a sphere the normal is the direction from the centre. At 250 degrees the rim lies 35
        // degrees below the equator, so its normals lean downwards, and they must still come from
        // the curved side and not from the base.
        const CVec radial = cap.GetVertices()[i] - cap.GetRefPoint();
        ExpectNear(cap.GetVertexNormals()[i], radial / radial.Length(), 1e-12,
                   "cap normal " + std::to_string(i));
    }
    // The base keeps its flat normal.
    const CGObFace& base = cap.GetFaces().back();
    // An index of -1 means the corner takes the face normal. Rim vertices belong to both the
    // curved side and the base, and using their smooth normals here would shade the flat base as
    // if it were rounded.
    for (int c = 0; c < base.GetVertexCount(); ++c)
        EXPECT_EQ(base.GetVertexNormalIndex(c), -1);
}

// ----- zones --------------------------------------------------------------------------------

TEST(RoundTypes, LatitudeZones) {
    struct Row {
        Maker make;
        std::vector<int> bandZones; // zone of each band of faces, north to south
    };
    // The listed zones are the sixth of the latitude range that holds the middle of the band,
    // floor(6 (b + 0.5) / nm). For nm 4 the middles are 0.75, 2.25, 3.75 and 5.25, giving 0, 2, 3
    // and 5. Caps divide their own range from apex to rim, so the half sphere with three bands
    // gets 1, 3, 5 and not 0, 1, 2. With fewer than six bands some zones have no faces.
    const std::vector<Row> rows{
        {[] { return CGOb_3D_Ell::Create(); }, {0, 1, 2, 3, 4, 5}},
        {[] { return std::make_unique<CGOb_3D_Sph>(2, 3, 1); }, {1, 4}},
        {[] { return std::make_unique<CGOb_3D_Sph>(4, 5, 1); }, {0, 2, 3, 5}},
        {[] { return std::make_unique<CGOb_3D_Ell>(18, 4, 1, 1, 1); },
         {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5}},
        {[] { return CGOb_3D_EllSg::Create(); }, {1, 3, 5}},
        {[] { return std::make_unique<CGOb_3D_SphSg>(2, 3, 1, 90); }, {1, 4}},
    };
    for (const Row& r : rows) {
        const std::unique_ptr<CGOb> obj = r.make();
        const int ne = obj->GetParamN(1);
        const int bands = static_cast<int>(r.bandZones.size());
        SCOPED_TRACE(obj->GetTypeName() + " bands " + std::to_string(bands));
        for (int b = 0; b < bands; ++b)
            for (int j = 0; j < ne; ++j) {
                // Faces are stored band by band from the north, so face b * ne + j is the one at
                // meridian j. The zone is asked of the object and of the face, and both must
                // agree.
                EXPECT_EQ(obj->GetFaceZone(b * ne + j), r.bandZones[b]) << "band " << b;
                EXPECT_EQ(obj->GetFaces()[b * ne + j].GetZone(), r.bandZones[b]);
            }
        // Only caps have a face beyond the bands. The base has zone 6 whatever nm is, so it never
        // shares a colour zone with the curved side.
        if (obj->GetFaceCount() > bands * ne) {
            EXPECT_EQ(obj->GetFaceZone(bands * ne), 6) << "the base";
        }
    }
}

TEST(RoundTypes, TextureZonesFollowMapT) {
    struct Row {
        bool cap;
        int mapT;
        std::vector<int> zones; // texture zone of zones 0 ..
    };
    // The six latitude zones map to z, z / 2, z / 3 or 0 for mapT 0 to 3. The base of a cap takes
    // the next free number: with mapT 2 the curved side uses 0 and 1, so the base gets 2.
    const std::vector<Row> rows{
        {false, 0, {0, 1, 2, 3, 4, 5}},   {false, 1, {0, 0, 1, 1, 2, 2}},
        {false, 2, {0, 0, 0, 1, 1, 1}},   {false, 3, {0, 0, 0, 0, 0, 0}},
        {true, 0, {0, 1, 2, 3, 4, 5, 6}}, {true, 1, {0, 0, 1, 1, 2, 2, 3}},
        {true, 2, {0, 0, 0, 1, 1, 1, 2}}, {true, 3, {0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Row& r : rows) {
        std::unique_ptr<CGOb> obj = r.cap ? CGOb_3D_EllSg::Create() : CGOb_3D_Sph::Create();
        const test::ObjectSnapshot before = test::Snapshot(*obj);
        // The rows with mapT 0 check the state as created, so the parameter is set only for the
        // others.
        if (r.mapT != 0) {
            ASSERT_TRUE(obj->SetParamI(0, r.mapT));
        }
        for (std::size_t z = 0; z < r.zones.size(); ++z)
            EXPECT_EQ(obj->GetTextureZone(static_cast<int>(z)), r.zones[z])
                << obj->GetTypeName() << " mapT " << r.mapT << " zone " << z;
        // mapT changes nothing but the texture zones.
        test::ObjectSnapshot after = test::Snapshot(*obj);
        // The parameter itself has changed, so its old value is put back into the second snapshot.
        // After that any difference in bits means that mapT touched something besides texture
        // zones.
        after.paramI = before.paramI;
        EXPECT_TRUE(test::SameBits(before, after));
    }
}

TEST(RoundTypes, CountEditRebuildsAndKeepsZoneColours) {
    auto sph = CGOb_3D_Sph::Create();
    // Zone 4 is chosen because it still has faces after the edit: with two bands only zones 1 and
    // 4 are in use. The colour has to survive although the whole mesh is rebuilt.
    ASSERT_TRUE(sph->SetZoneColor(4, 0.25f, 0.5f, 0.75f, 1.0f));
    ASSERT_TRUE(sph->SetParamN(0, 2));
    // One ring of 12 is left between the poles, so 12 + 2 = 14. The normals must be rebuilt to the
    // same number, or smooth corners would refer to stale entries.
    EXPECT_EQ(sph->GetVertexCount(), 14);
    EXPECT_EQ(static_cast<int>(sph->GetVertexNormals().size()), 14);
    EXPECT_EQ(sph->GetRefCSCount(), 6);
    test::ExpectValidMesh(*sph, {.closedSolid = true, .frontBackPairs = {}});
    float rgba[4] = {};
    sph->GetZoneColor(4, rgba);
    EXPECT_EQ(rgba[1], 0.5f);
    EXPECT_EQ(sph->GetFaces()[sph->GetFaceCount() - 1].GetZone(), 4);

    auto orl = CGOb_BlF_Orl::Create();
    ASSERT_TRUE(orl->SetParamN(0, 5));
    // Five walls give 2 * 6 wall vertices, 6 roof vertices and the top point of the middle wall,
    // 19 in all. The frames grow with the walls to nw + 2 = 7.
    EXPECT_EQ(orl->GetVertexCount(), 19);
    EXPECT_EQ(orl->GetRefCSCount(), 7);
    test::ExpectValidMesh(*orl);
}

TEST(RoundTypes, CloneMatchesTheSource) {
    CGOb_3D_EllSg src(5, 7, 3, 4, 6, 250);
    ASSERT_TRUE(src.SetParamI(0, 2));
    const std::unique_ptr<CGOb> copy = src.Clone();
    ASSERT_NE(copy, nullptr);
    // The own CS of the copy is updated before its vertices are read. The comparison after it is
    // exact, so the copy must arrive at the same coordinates and not merely near ones.
    copy->UpdateOwnCS();
    EXPECT_EQ(copy->GetVertexCount(), src.GetVertexCount());
    EXPECT_EQ(copy->GetVertices(), src.GetVertices());
    // With mapT 2 zone 4 maps to 4 / 3 = 1. Had the copy fallen back to mapT 0 it would answer 4,
    // so this line proves that the setting is cloned.
    EXPECT_EQ(copy->GetTextureZone(4), 1);
    test::ExpectValidMesh(*copy, {.closedSolid = true, .frontBackPairs = {}});
}

// ----- texture coordinates -------------------------------------------------------------

TEST(RoundTypes, TextureCoordinatesUnrollTheSurface) {
    // Ellipsoid 4 x 2 x 8: s = pi 4 / 8.
    CGOb_3D_Ell ell(6, 12, 4, 2, 8);
    const double s = kPi / 2.0;
    // u runs with the meridian number and v with the parallel counted from the north, both centred
    // on 0.5. Values may leave 0 to 1: u(0) is 0.5 - pi / 4 = -0.285 and v(0) is 1.285.
    const auto u = [s](double t) { return (t / 12.0 - 0.5) * s + 0.5; };
    const auto v = [](double b) { return (0.5 - b / 6.0) * kPi / 2.0 + 0.5; };
    std::vector<double> uv;
    ell.GetTexCoords(0, uv);
    // The pairs follow the corner order of face 0, which is 1, 2, 0. The pole has no longitude of
    // its own, so each triangle places it halfway between its two meridians, here at u(0.5).
    const std::vector<double> north{u(0), v(1), u(1), v(1), u(0.5), v(0)};
    ASSERT_EQ(uv.size(), north.size());
    for (std::size_t i = 0; i < uv.size(); ++i)
        EXPECT_NEAR(uv[i], north[i], 1e-15) << i;
    // Face 29 lies between parallels 2 and 3. Its corners start on the lower one, so v(3) comes
    // before v(2).
    ell.GetTexCoords(12 * 2 + 5, uv); // band 2, meridian 5
    const std::vector<double> band{u(5), v(3), u(6), v(3), u(6), v(2), u(5), v(2)};
    ASSERT_EQ(uv.size(), band.size());
    for (std::size_t i = 0; i < uv.size(); ++i)
        EXPECT_NEAR(uv[i], band[i], 1e-15) << i;
    ell.GetTexCoords(71, uv); // the last south-cap triangle
    // The last triangle closes the ring, and its second corner is the vertex of meridian 0. It
    // must still get u(12) and not u(0); otherwise the texture would run backwards across the
    // whole band within one face.
    const std::vector<double> south{u(11.5), v(6), u(12), v(5), u(11), v(5)};
    ASSERT_EQ(uv.size(), south.size());
    for (std::size_t i = 0; i < uv.size(); ++i)
        EXPECT_NEAR(uv[i], south[i], 1e-15) << i;
    // The band wraps once around: u from 0.5 - s/2 to 0.5 + s/2, v over pi/2.
    EXPECT_NEAR(u(12) - u(0), s, 1e-15);
    EXPECT_NEAR(v(0) - v(6), kPi / 2.0, 1e-15);

    // An index outside the faces empties the vector. It still holds the six values of the last
    // triangle here, so a call that merely returned would fail. 72 is the face count, the first
    // index past the end.
    ell.GetTexCoords(-1, uv);
    EXPECT_TRUE(uv.empty());
    ell.GetTexCoords(72, uv);
    EXPECT_TRUE(uv.empty());

    // The sphere's band is pi wide.
    CGOb_3D_Sph sph(6, 12, 3);
    sph.GetTexCoords(0, uv);
    // Width and height of a sphere are equal, so s = pi and the first corner is u(0). The sixth
    // value is the v of the pole.
    EXPECT_NEAR(uv[0], 0.5 - kPi / 2.0, 1e-15);
    EXPECT_NEAR(uv[5], 0.5 + kPi / 4.0, 1e-15);
}

TEST(RoundTypes, CapTextureCoordinates) {
    // Default half sphere: W = 10, H = 5, D = 10, s = pi.
    const auto cap = CGOb_3D_SphSg::Create();
    std::vector<double> uv;
    cap->GetTexCoords(0, uv);
    ASSERT_EQ(uv.size(), 6u);
    EXPECT_NEAR(uv[0], 0.5 - kPi / 2.0, 1e-15);
    EXPECT_NEAR(uv[1], (0.5 - 1.0 / 3.0) * kPi / 2.0 + 0.5, 1e-15);
    // The base in its downward frame, scaled by 1 / D: the rim vertex of meridian 0 at
    // (0, 5) maps to (0.5, 0.5 - 0.5).
    const int base = cap->GetFaceCount() - 1;
    // The base is flat and uses no unrolling: its corners are taken in the base's own frame,
    // divided by a single scale and centred on 0.5. That frame has its Y axis turned over, so
    // meridian 0 on +Y ends at v = 0 and not at 1.
    cap->GetTexCoords(base, uv);
    ASSERT_EQ(static_cast<int>(uv.size()), 2 * 12);
    const int last = 11; // the base lists the rim backwards: meridian 0 comes last
    EXPECT_NEAR(uv[2 * last], 0.5, 1e-12);
    EXPECT_NEAR(uv[2 * last + 1], 0.0, 1e-12);

    // A = 90: W = 10 sin 45 > H, so s = pi; the base scale is W.
    CGOb_3D_SphSg flat(3, 12, 5, 90);
    // Here W = 7.07 and H = 1.46. W / H would exceed 1, and the width of the band stays at pi
    // instead of growing with it. The base radius 3.54 over the scale 7.07 is 0.5, so the rim
    // again reaches v = 0.
    const double w = 10.0 * std::sin(kPi / 4.0);
    flat.GetTexCoords(flat.GetFaceCount() - 1, uv);
    EXPECT_NEAR(uv[2 * last + 1], 0.5 - (5.0 * std::sin(kPi / 4.0)) / w, 1e-12);
    flat.GetTexCoords(0, uv);
    EXPECT_NEAR(uv[0], 0.5 - kPi / 2.0, 1e-15);

    // A tall narrow cap: rz 20 over a radius 1, A 60: W = 2 sin 30 = 1, H = 20 (1 - cos 30);
    // s = pi W / H.
    CGOb_3D_EllSg tall(3, 12, 1, 1, 20, 60);
    // H is about 2.68, so s = pi / 2.68 = 1.17 and u starts at 0.5 - 0.59 = -0.09. This is the
    // case where the cap is taller than wide and the band becomes narrower than pi.
    const double h = 20.0 * (1.0 - std::cos(kPi / 6.0));
    tall.GetTexCoords(0, uv);
    EXPECT_NEAR(uv[0], 0.5 - 0.5 * kPi * 1.0 / h, 1e-12);
}

TEST(RoundTypes, TextureCoordinatesAreFinite) {
    std::vector<std::unique_ptr<CGOb>> objs;
    for (const auto& [label, make] : RoundSolids())
        objs.push_back(make());
    // One oriel for each wall count is added, with eaves on both sides, so that pentagon walls and
    // even-numbered fronts are both covered.
    for (int nw = 2; nw <= 5; ++nw)
        objs.push_back(std::make_unique<CGOb_BlF_Orl>(nw, 2, 3, 2, 1, 1));
    for (const auto& obj : objs) {
        PlaceAskew(*obj);
        std::vector<double> uv;
        for (int f = 0; f < obj->GetFaceCount(); ++f) {
            obj->GetTexCoords(f, uv);
            // Two numbers are due for each corner. The assertion comes first so that a short
            // vector cannot pass the finite check simply by having less to look at.
            ASSERT_EQ(static_cast<int>(uv.size()), 2 * obj->GetFaces()[f].GetVertexCount())
                << obj->GetTypeName() << " face " << f;
            for (double x : uv)
                EXPECT_TRUE(std::isfinite(x)) << obj->GetTypeName() << " face " << f;
        }
        obj->GetTexCoords(obj->GetFaceCount(), uv);
        EXPECT_TRUE(uv.empty());
    }
}

// ----- frames ---------------------------------------------------------------------------

TEST(RoundTypes, EveryFrameIsOrthonormalAndRightHanded) {
    std::vector<std::unique_ptr<CGOb>> objs;
    for (const auto& [label, make] : RoundSolids())
        objs.push_back(make());
    for (int nw = 2; nw <= 5; ++nw)
        objs.push_back(std::make_unique<CGOb_BlF_Orl>(nw, 2, 3, 2, 1, 1));
    objs.push_back(std::make_unique<CGOb_BlF_Orl>(3, 2, 3, 0, 8, 0)); // flat roof
    for (const auto& obj : objs) {
        PlaceAskew(*obj);
        const std::string name = obj->GetTypeName();
        // The range runs one past both ends on purpose. For -1 and for the count itself GetRefCS
        // must still hand back a proper frame.
        for (int k = -1; k <= obj->GetRefCSCount(); ++k)
            ExpectOrthonormalRightHanded(obj->GetRefCS(k), name + " ref " + std::to_string(k));
        for (int k = -1; k <= obj->GetFaceCount(); ++k) {
            const CCS f = obj->GetFaceCS(k);
            ExpectOrthonormalRightHanded(f, name + " face " + std::to_string(k));
            // The two indices outside the range have no face to compare with, so the guard keeps
            // GetFaces from being read out of bounds.
            if (k >= 0 && k < obj->GetFaceCount())
                ExpectNear(f.AxisZ(), obj->GetFaces()[k].GetNormal(), 1e-9,
                           name + " face frame Z is the normal " + std::to_string(k));
        }
    }
}

TEST(RoundTypes, SpheroidReferenceFrames) {
    CGOb_3D_Ell ell(6, 12, 4, 2, 8);
    PlaceAskew(ell);
    const CVec X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    struct Row {
        int k;
        CVec origin, x, y, z;
    };
    // Frame 0 sits on the north pole, 1 to 4 on the equator at -Y, -X, +X and +Y, and 5 on the
    // south pole. Each of these has Z pointing outwards, and on the equator Y points up. The last
    // two rows are indices outside the six frames and fall back to the centre.
    const std::vector<Row> rows{
        {0, {0, 0, 8}, X, Y, Z}, {1, {0, -2, 0}, X, Z, -1 * Y}, {2, {-4, 0, 0}, -1 * Y, Z, -1 * X},
        {3, {4, 0, 0}, Y, Z, X}, {4, {0, 2, 0}, -1 * X, Z, Y},  {5, {0, 0, -8}, X, -1 * Y, -1 * Z},
        {6, {0, 0, 0}, X, Y, Z}, {-1, {0, 0, 0}, X, Y, Z},
    };
    for (const Row& r : rows) {
        const CCS cs = ell.GetRefCS(r.k);
        const std::string what = "frame " + std::to_string(r.k);
        ExpectNear(cs.Origin(), ell.LocalToWorld(r.origin), 1e-12, what + " origin");
        ExpectAxes(ell, cs, r.x, r.y, r.z, what);
    }
    // Frames 6 and -1 are the object CS at the centre.
    ExpectNear(ell.GetRefCS(6).Origin(), ell.GetObjectCS().Origin(), 1e-12, "object CS");
}

TEST(RoundTypes, CapReferenceFrames) {
    CGOb_3D_EllSg cap(3, 12, 4, 2, 8, 90);
    PlaceAskew(cap);
    // The centre of the full ellipsoid is at -8 * 0.7071 = -5.66, so the apex is at z0 + 8 = 2.34.
    // Frames 2 to 5 stay on the equator of the full solid, which for 90 degrees lies below the
    // base plane and so off the cap itself.
    const double z0 = -8 * std::cos(kPi / 4);
    const CVec X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    struct Row {
        int k;
        CVec origin, x, y, z;
    };
    const std::vector<Row> rows{
        {0, {0, 0, z0}, X, Y, Z},          {1, {0, 0, z0 + 8}, X, Y, Z},
        {2, {0, -2, z0}, X, Z, -1 * Y},    {3, {-4, 0, z0}, -1 * Y, Z, -1 * X},
        {4, {4, 0, z0}, Y, Z, X},          {5, {0, 2, z0}, -1 * X, Z, Y},
        {6, {0, 0, 0}, X, -1 * Y, -1 * Z}, {7, {0, 0, 0}, X, Y, Z},
        {-1, {0, 0, 0}, X, Y, Z},
    };
    for (const Row& r : rows) {
        const CCS cs = cap.GetRefCS(r.k);
        const std::string what = "frame " + std::to_string(r.k);
        ExpectNear(cs.Origin(), cap.LocalToWorld(r.origin), 1e-12, what + " origin");
        ExpectAxes(cap, cs, r.x, r.y, r.z, what);
    }
    // The base face frame: at the base centre, upside down.
    const CCS base = cap.GetFaceCS(cap.GetFaceCount() - 1);
    // The base face frame agrees with reference frame 6 in the table above: X is kept while Y and
    // Z are turned over, which leaves it right-handed with Z out of the solid.
    ExpectNear(base.Origin(), cap.LocalToWorld({0, 0, 0}), 1e-12, "base frame origin");
    ExpectAxes(cap, base, X, -1 * Y, -1 * Z, "base frame");
}

TEST(RoundTypes, SouthCapFramesRunWithLongitude) {
    CGOb_3D_Sph sph(4, 7, 3);
    PlaceAskew(sph);
    const int ne = 7;
    const int nF = sph.GetFaceCount();
    const auto& v = sph.GetVertices();
    for (int j = 0; j < ne; ++j) {
        // The south triangles are the last ne faces, here 21 to 27 of 28.
        const int k = nF - ne + j;
        const std::vector<int>& f = sph.GetFaces()[k].GetVertices(); // (pole, A, B)
        const CCS cs = sph.GetFaceCS(k);
        // The corners are pole, meridian j + 1, meridian j, so the difference must be taken as
        // first rim corner minus second. The opposite order would run against the longitude and,
        // with Z still outwards, turn Y over as well.
        const CVec along = v[f[1]] - v[f[2]]; // from meridian j to j + 1
        ExpectNear(cs.AxisX(), along / along.Length(), 1e-12, "X along the rim");
        // The origin is halfway between the pole and the middle of the rim edge. This is half the
        // height of the triangle and not its centroid, which would be nearer the rim.
        ExpectNear(cs.Origin(), v[f[0]].Midpoint(v[f[1]].Midpoint(v[f[2]])), 1e-12, "origin");
        ExpectNear(cs.AxisZ(), sph.GetFaces()[k].GetNormal(), 1e-12, "Z outward");
    }
    // The other faces' X axes also run with growing longitude.
    const CCS north = sph.GetFaceCS(0);
    const CVec along = v[2] - v[1];
    ExpectNear(north.AxisX(), along / along.Length(), 1e-12, "north X");
}

// ----- validity -------------------------------------------------------------------------

TEST(RoundTypes, ValidityVeto) {
    struct Row {
        std::string label;
        Maker make;
        int d; // index among the d-parameters
        double value;
        bool accepted;
    };
    // Lengths must be above zero, except for the oriel's hr, where 0 means a flat roof. The angle
    // must lie strictly between 0 and 360. Each accepted value differs from the default, which the
    // test needs in order to see a change.
    const std::vector<Row> rows{
        {"Ell rx 0", [] { return CGOb_3D_Ell::Create(); }, 0, 0.0, false},
        {"Ell ry 0", [] { return CGOb_3D_Ell::Create(); }, 1, 0.0, false},
        {"Ell rz -3", [] { return CGOb_3D_Ell::Create(); }, 2, -3.0, false},
        {"Ell rx 1", [] { return CGOb_3D_Ell::Create(); }, 0, 1.0, true},
        {"Sph r 0", [] { return CGOb_3D_Sph::Create(); }, 0, 0.0, false},
        {"Sph r 1000", [] { return CGOb_3D_Sph::Create(); }, 0, 1000.0, true},
        {"EllSg rz 0", [] { return CGOb_3D_EllSg::Create(); }, 2, 0.0, false},
        {"EllSg A 0", [] { return CGOb_3D_EllSg::Create(); }, 3, 0.0, false},
        {"EllSg A 360", [] { return CGOb_3D_EllSg::Create(); }, 3, 360.0, false},
        {"EllSg A 400", [] { return CGOb_3D_EllSg::Create(); }, 3, 400.0, false},
        {"EllSg A 355", [] { return CGOb_3D_EllSg::Create(); }, 3, 355.0, true},
        {"EllSg A 5", [] { return CGOb_3D_EllSg::Create(); }, 3, 5.0, true},
        {"SphSg r 0", [] { return CGOb_3D_SphSg::Create(); }, 0, 0.0, false},
        {"SphSg A 360", [] { return CGOb_3D_SphSg::Create(); }, 1, 360.0, false},
        {"SphSg A 0", [] { return CGOb_3D_SphSg::Create(); }, 1, 0.0, false},
        {"SphSg A 300", [] { return CGOb_3D_SphSg::Create(); }, 1, 300.0, true},
        {"Oriel rwp 0", [] { return CGOb_BlF_Orl::Create(); }, 0, 0.0, false},
        {"Oriel hw 0", [] { return CGOb_BlF_Orl::Create(); }, 1, 0.0, false},
        {"Oriel hw -1", [] { return CGOb_BlF_Orl::Create(); }, 1, -1.0, false},
        {"Oriel hr 0", [] { return CGOb_BlF_Orl::Create(); }, 2, 0.0, true},
        {"Oriel ex 5", [] { return CGOb_BlF_Orl::Create(); }, 3, 5.0, true},
        {"Oriel ey 1.5", [] { return CGOb_BlF_Orl::Create(); }, 4, 1.5, true},
        {"Oriel rwp 0.1", [] { return CGOb_BlF_Orl::Create(); }, 0, 0.1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        std::unique_ptr<CGOb> obj = r.make();
        // The object is moved before the snapshot, so a refused value must leave its placement
        // unchanged as well as its mesh.
        PlaceAskew(*obj);
        const test::ObjectSnapshot before = test::Snapshot(*obj);
        EXPECT_EQ(obj->SetParamD(r.d, r.value), r.accepted);
        if (r.accepted) {
            EXPECT_FALSE(test::SameBits(before, test::Snapshot(*obj)));
            // The oriel is the only type here with four zones, and it is not a closed solid, so
            // the zone count selects the option.
            test::ExpectValidMesh(*obj,
                                  {.closedSolid = obj->GetZoneCount() != 4, .frontBackPairs = {}});
        } else {
            // A refusal must leave no trace: the snapshot has to match bit for bit, which rules
            // out setting the value, rebuilding and then going back with rounding.
            EXPECT_TRUE(test::SameBits(before, test::Snapshot(*obj)));
        }
    }
}

TEST(RoundTypes, ValueConstructorFallsBackToDefaults) {
    // One invalid argument discards the whole set. rx is 0, and so nm returns to 6 although 4 was
    // allowed, and ry to 5 although 3 was.
    CGOb_3D_Ell ell(4, 5, 0, 3, 3);
    EXPECT_EQ(ell.GetParamN(0), 6);
    EXPECT_EQ(ell.GetParamD(1), 5.0);
    // An angle of 360 is refused just like a zero length, and the valid nm 4 is dropped with it.
    CGOb_3D_SphSg cap(4, 5, 3, 360);
    EXPECT_EQ(cap.GetParamD(1), 180.0);
    EXPECT_EQ(cap.GetParamN(0), 3);
    CGOb_BlF_Orl orl(5, 0, 3, 2, 0, 0);
    EXPECT_EQ(orl.GetParamN(0), 3);
    EXPECT_EQ(orl.GetParamD(0), 2.0);
    // Counts are held in range by their records.
    CGOb_3D_Sph big(40, 99, 2);
    // Counts behave differently from measures: too large a count is cut to its maximum, 40 to 18
    // and 99 to 36.
    EXPECT_EQ(big.GetParamN(0), 18);
    EXPECT_EQ(big.GetParamN(1), 36);
}

// ----- oriel ----------------------------------------------------------------------------

void ExpectShapeVertices(const CGOb& obj, const std::vector<std::pair<int, CVec>>& expected) {
    for (const auto& [i, p] : expected)
        ExpectNear(ShapePoint(obj, obj.GetVertices()[i]), p, 1e-12, "vertex " + std::to_string(i));
}

TEST(Oriel, DefaultShape) {
    const auto orl = CGOb_BlF_Orl::Create();
    // The three walls are full sides of a hexagon with corner radius 2. The front wall therefore
    // lies at the inner radius 2 cos 30 = sqrt(3).
    const double c = std::sqrt(3.0);
    // Vertices 0 to 3 are the ground corners, 4 to 7 the wall tops, 8 to 13 the roof and 14 the
    // peak of the front wall. The roof falls by hr / rwp = 1 from the ridge at z = 5, so the tops
    // stand at 5 - |x|: 4 at x = 1 and 3 at x = 2. Roof vertices repeat positions of the walls,
    // for example 4 and 11, because the two parts do not share indices.
    ExpectShapeVertices(*orl, {{0, {-2, 0, 0}},
                               {1, {-1, -c, 0}},
                               {2, {1, -c, 0}},
                               {3, {2, 0, 0}},
                               {4, {-2, 0, 3}},
                               {5, {-1, -c, 4}},
                               {6, {1, -c, 4}},
                               {7, {2, 0, 3}},
                               {8, {-2, -c, 3}},
                               {9, {0, -c, 5}},
                               {10, {2, -c, 3}},
                               {11, {-2, 0, 3}},
                               {12, {0, 0, 5}},
                               {13, {2, 0, 3}},
                               {14, {0, -c, 5}}});
    // Walls come first, then the corner posts, then the roof. The open back from 0 to 3 and the
    // slanting wall tops have no edge in the list.
    const std::vector<CGObEdge> edges{{0, 1},  {1, 2},   {2, 3},   {0, 4},  {1, 5},
                                      {2, 6},  {3, 7},   {8, 9},   {9, 10}, {8, 11},
                                      {9, 12}, {10, 13}, {11, 12}, {12, 13}};
    EXPECT_EQ(orl->GetEdges(), edges);
    const std::vector<std::vector<int>> faces{{0, 1, 5, 4},   {1, 2, 6, 14, 5}, {2, 3, 7, 6},
                                              {0, 3, 2, 1},   {11, 8, 9, 12},   {10, 13, 12, 9},
                                              {8, 11, 12, 9}, {13, 10, 9, 12}};
    ASSERT_EQ(orl->GetFaceCount(), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(orl->GetFaces()[k].GetVertices(), faces[k]) << "face " << k;
    ExpectNear(orl->GetRefPoint(), {0, 0, 1.5}, 1e-15, "reference point");
    // Zones: roof upper sides 0, undersides 1, walls 2, floor 3.
    const std::vector<int> zones{2, 2, 2, 3, 0, 0, 1, 1};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(orl->GetFaceZone(k), zones[k]) << "face " << k;
    // Each roof half is a sheet with two faces over the same four vertices in opposite order. The
    // harness has to be told these pairs: 4 with 6 and 5 with 7.
    test::ExpectValidMesh(*orl, {.frontBackPairs = {{4, 6}, {5, 7}}});
}

TEST(Oriel, PolygonsByWallCount) {
    // Four walls stand on a hexagon and five on an octagon, both with corner radius 2. In each,
    // the two end walls are half sides cut off at y = 0: for four walls the end wall is 1 long
    // where a full side is 2.
    const double c6 = 2 * std::cos(kPi / 6);
    const double c8 = 2 * std::cos(kPi / 8);
    const double s8 = 2 * std::sin(kPi / 8);
    CGOb_BlF_Orl two(2, 2, 3, 2, 0, 0);
    // Index 4 is the top of corner 1, as the tops start at nw + 1 = 3. It lies under the ridge at
    // x = 0 and so reaches the full height 3 + 2 = 5.
    ExpectShapeVertices(two, {{0, {-2, 0, 0}}, {1, {0, -2, 0}}, {2, {2, 0, 0}}, {4, {0, -2, 5}}});
    // The front corner's top meets the front end of the ridge.
    ExpectNear(two.GetVertices()[4], two.GetVertices()[2 * 3 + 1], 1e-12, "corner at the ridge");

    CGOb_BlF_Orl four(4, 2, 3, 2, 0, 0);
    ExpectShapeVertices(four, {{0, {-c6, 0, 0}},
                               {1, {-c6, -1, 0}},
                               {2, {0, -2, 0}},
                               {3, {c6, -1, 0}},
                               {4, {c6, 0, 0}},
                               {10, {-c6, -2, 3}},
                               {15, {c6, 0, 3}}});
    const std::vector<std::vector<int>> walls{
        {0, 1, 6, 5}, {1, 2, 7, 6}, {2, 3, 8, 7}, {3, 4, 9, 8}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(four.GetFaces()[k].GetVertices(), walls[k]);
    // The floor runs through the ground corners backwards after the first, which turns its normal
    // down, away from the walls above.
    const std::vector<int> floor{0, 4, 3, 2, 1};
    EXPECT_EQ(four.GetFaces()[4].GetVertices(), floor);

    // Five walls stand on an octagon; the middle wall lies at the inner radius, and so do
    // the front edge of the roof and the apex.
    CGOb_BlF_Orl five(5, 2, 3, 2, 0, 0);
    EXPECT_EQ(five.GetVertexCount(), 19);
    ExpectShapeVertices(five, {{0, {-c8, 0, 0}},
                               {1, {-c8, -s8, 0}},
                               {2, {-s8, -c8, 0}},
                               {3, {s8, -c8, 0}},
                               {4, {c8, -s8, 0}},
                               {5, {c8, 0, 0}},
                               {12, {-c8, -c8, 3}},
                               {13, {0, -c8, 5}},
                               {18, {0, -c8, 5}}});
    // With an odd number of walls the middle one passes under the ridge and needs a fifth corner
    // at its peak. That is vertex 18, added after the roof vertices so that the other indices keep
    // their places.
    const std::vector<int> middle{2, 3, 9, 18, 8};
    EXPECT_EQ(five.GetFaces()[2].GetVertices(), middle);
    for (int i : middle)
        EXPECT_NEAR(ShapePoint(five, five.GetVertices()[i]).y, -c8, 1e-12) << i;
    test::ExpectValidMesh(five);
}

TEST(Oriel, EavesAndFlatRoof) {
    // ex 5: the drop 5 exceeds hw 3, so the eave is shortened to x = -5 and 5 on z = 0.
    CGOb_BlF_Orl wide(3, 2, 3, 2, 5, 0);
    ExpectShapeVertices(wide, {{8, {-5, -std::sqrt(3.0), 0}},
                               {10, {5, -std::sqrt(3.0), 0}},
                               {11, {-5, 0, 0}},
                               {13, {5, 0, 0}}});
    // ex 1, ey 0.5: drop 1; the front edge moves out by ey.
    CGOb_BlF_Orl out(3, 2, 3, 2, 1, 0.5);
    ExpectShapeVertices(out,
                        {{8, {-3, -std::sqrt(3.0) - 0.5, 2}}, {9, {0, -std::sqrt(3.0) - 0.5, 5}}});
    // hr 0: a flat roof at hw over walls of height hw.
    CGOb_BlF_Orl flat(4, 2, 3, 0, 1, 1);
    // From index nw + 1 = 5 on, everything is a wall top or a roof vertex. With hr 0 the slope is
    // 0, so the eave of 1 has no drop and all of them share the height 3.
    for (int i = 5; i < flat.GetVertexCount(); ++i)
        EXPECT_NEAR(ShapePoint(flat, flat.GetVertices()[i]).z, 3.0, 1e-12) << i;
    test::ExpectValidMesh(flat);
}

// Distance of p from the plane of face k (world coordinates).
double PlaneDistance(const CGOb& obj, int k, const CVec& p) {
    // The result is signed, positive on the side the normal points to, and is a true distance only
    // because the normal has unit length. Any vertex of the face would do as the base point.
    const CGObFace& f = obj.GetFaces()[k];
    return Dot(p - obj.GetVertices()[f.GetVertex(0)], f.GetNormal());
}

TEST(Oriel, RandomShapesStandOnTheGroundUnderTheirRoof) {
    // The seed is fixed, so a failing trial comes back on the next run and can be found by its
    // number in the trace.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> len(0.1, 20.0);
    std::uniform_real_distribution<double> ext(0.0, 30.0);
    std::uniform_int_distribution<int> walls(2, 5);
    for (int trial = 0; trial < 200; ++trial) {
        const int nw = walls(rng);
        // Every seventh trial, starting with trial 0, has a flat roof. Such a trial draws no
        // number for hr, so changing the condition shifts all later shapes.
        const double rwp = len(rng), hw = len(rng), hr = trial % 7 == 0 ? 0.0 : len(rng);
        CGOb_BlF_Orl orl(nw, rwp, hw, hr, ext(rng), ext(rng));
        // The indices below are built from nw. If the constructor had fallen back to its defaults,
        // they would point at the wrong vertices, so the test stops here.
        ASSERT_EQ(orl.GetParamN(0), nw);
        SCOPED_TRACE("trial " + std::to_string(trial) + " nw " + std::to_string(nw));
        // The coordinates can reach tens of units, so the tolerance grows with the bounding radius
        // but does not drop below 1e-9.
        const double tol = 1e-9 * std::max(1.0, orl.GetBoundRadius());
        for (const CVec& v : orl.GetVertices())
            EXPECT_GE(v.z, -tol);
        // Every wall top lies in the roof plane above it.
        const int q = nw + 1;
        std::vector<int> tops;
        for (int i = 0; i <= nw; ++i)
            tops.push_back(q + i);
        // Odd wall counts have the peak of the middle wall as the very last vertex, outside the
        // run of nw + 1 corner tops.
        if (nw % 2 == 1)
            tops.push_back(orl.GetVertexCount() - 1);
        for (int t : tops) {
            const CVec& p = orl.GetVertices()[t];
            // Face nw + 1 is the upper side of the left roof half and nw + 2 that of the right
            // one. A top at x = 0 lies on the ridge and belongs to both planes, so taking the left
            // one is enough. The object is not moved here, so p.x can decide the side directly.
            const double left = std::fabs(PlaneDistance(orl, nw + 1, p));
            const double right = std::fabs(PlaneDistance(orl, nw + 2, p));
            EXPECT_LT(p.x <= 0 ? left : right, tol) << "top " << t;
        }
        test::ExpectValidMesh(orl, {.frontBackPairs = {{nw + 1, nw + 3}, {nw + 2, nw + 4}}});
        // One bad shape usually means many more, so the loop ends at the first failing trial
        // instead of reporting up to 200.
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(Oriel, WallFramesAndReferenceFrames) {
    for (int nw = 2; nw <= 5; ++nw) {
        CGOb_BlF_Orl orl(nw, 2, 3, 2, 0.5, 0.5);
        PlaceAskew(orl);
        SCOPED_TRACE("nw " + std::to_string(nw));
        const auto& v = orl.GetVertices();
        // Up is taken from the own CS because PlaceAskew has tilted the oriel; world Z would be
        // wrong for the wall frames.
        const CVec up = orl.GetOwnCS().ToGlobalDir({0, 0, 1});
        for (int k = 0; k < nw; ++k) {
            const CCS cs = orl.GetFaceCS(k);
            // The first two corners of a wall face are its bottom edge, which also holds for the
            // pentagon in the middle of an odd front.
            const std::vector<int>& f = orl.GetFaces()[k].GetVertices();
            // Above the middle of the bottom edge, at half the minimal wall height.
            ExpectNear(cs.Origin(), v[f[0]].Midpoint(v[f[1]]) + 1.5 * up, 1e-12, "wall origin");
            ExpectNear(cs.AxisY(), up, 1e-12, "wall Y up");
            ExpectNear(cs.AxisZ(), orl.GetFaces()[k].GetNormal(), 1e-12, "wall Z outward");
            // Outward: away from the oriel's axis.
            EXPECT_GT(Dot(cs.AxisZ(), cs.Origin() - orl.GetRefPoint()), 0.0);
            // Frames 2 .. nw + 1 are the walls from left to right.
            EXPECT_EQ(orl.GetRefCS(k + 2), cs);
        }
        // Reference frames 0 and 1 are those of the upper roof faces, left and right. Comparison
        // is exact, so both calls must give the same frame to the last bit.
        EXPECT_EQ(orl.GetRefCS(0), orl.GetFaceCS(nw + 1));
        EXPECT_EQ(orl.GetRefCS(1), orl.GetFaceCS(nw + 2));
        EXPECT_GT(Dot(orl.GetRefCS(0).AxisZ(), up), 0.0);
        // nw + 2 is the number of frames and thus the first index outside, as nw + 5 is for faces.
        // Both, like -1, fall back to the shifted own CS.
        EXPECT_EQ(orl.GetRefCS(nw + 2), orl.GetShiftedOwnCS());
        EXPECT_EQ(orl.GetRefCS(-1), orl.GetShiftedOwnCS());
        EXPECT_EQ(orl.GetFaceCS(nw + 5), orl.GetShiftedOwnCS());
    }
}

TEST(Oriel, MeasureEditsMoveVerticesOnly) {
    auto orl = CGOb_BlF_Orl::Create();
    // The index lists are copied out before the edits, since references into the object would show
    // the new state and compare equal to themselves.
    const std::vector<std::vector<int>> faces = [&] {
        std::vector<std::vector<int>> out;
        for (const CGObFace& f : orl->GetFaces())
            out.push_back(f.GetVertices());
        return out;
    }();
    // Parameter 0 is the radius rwp and 4 the front overhang ey. Neither changes the number of
    // walls, so the vertex order of each face must stay the same.
    ASSERT_TRUE(orl->SetParamD(0, 4.0));
    ASSERT_TRUE(orl->SetParamD(4, 2.0));
    ASSERT_EQ(orl->GetFaceCount(), static_cast<int>(faces.size()));
    for (int k = 0; k < orl->GetFaceCount(); ++k)
        EXPECT_EQ(orl->GetFaces()[k].GetVertices(), faces[k]);
    // The front of the ridge moves to y = -4 * 0.866 - 2 = -5.46. Its height remains hw + hr = 5,
    // since neither edit touches the heights.
    ExpectNear(orl->GetVertices()[9], {0, -4 * std::cos(kPi / 6) - 2, 5}, 1e-12, "ridge front");
}

} // namespace
} // namespace korvel
