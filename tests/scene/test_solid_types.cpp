// Box, cone, cylinders, elliptical cylinder and prism on a segment: mesh counts, closed
// meshes with the polyhedron's volume, reference frames, smooth normals, zones, texture
// coordinates and the validity veto.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MeshHarness.h"
#include "render/texture/CTx2_Grid.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/CGOb_3D_Cone.h"
#include "scene/CGOb_3D_Cyl.h"
#include "scene/CGOb_3D_CylE.h"
#include "scene/CGOb_3D_CylSg.h"
#include "scene/CGOb_3D_Cyl_nH.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"
#include "scene/ObjectTypeRegistry.h"

namespace korvel {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Marks a row whose volume has no closed form here: the top and bottom ellipses differ in
// proportion (10 by 5 over 5 by 5, or 3 by 9 over 6 by 2), so Frustum does not apply. NaN compares
// unequal to everything, itself included, so readers must test for it with std::isnan.
constexpr double kNoVolume = std::numeric_limits<double>::quiet_NaN();

using Maker = std::function<std::unique_ptr<CGOb>()>;

// Packs a constructor call to be run later. The arguments are captured by value because the makers
// sit in tables that outlive this call, and each run of the maker builds a fresh object that a
// test may move or edit. The argument types are deduced from the literals, so counts are written
// as ints and lengths as doubles.
template <class T, class... Args> Maker Make(Args... args) {
    return [=] { return std::unique_ptr<CGOb>(new T(args...)); };
}

// Area of a regular n-gon of circumradius r, and of an elliptical n-gon with radii rx, ry.
double RegularArea(int n, double r) {
    // The n-gon is n triangles around the centre, each r * r / 2 * sin(2 pi / n). For n = 12 and r
    // = 5 that is 6 * 25 * 0.5 = 75, which gives the default cylinder 750 and the default cone
    // 250.
    return n / 2.0 * r * r * std::sin(2.0 * kPi / n);
}
double EllipticArea(int n, double rx, double ry) {
    // Stretching one axis of a regular n-gon scales its area by the same ratio, so r * r becomes
    // rx * ry. With rx = ry this equals RegularArea.
    return n / 2.0 * rx * ry * std::sin(2.0 * kPi / n);
}
// Area of the polygon of a circular segment: a fan of n triangles from the circle's
// centre, less the triangle over the chord (which adds for angles above 180 degrees).
double SegmentArea(int n, double r, double degrees) {
    const double a = degrees * kPi / 180.0;
    // For n = 6, r = 5 and 180 degrees the fan gives 3 * 25 * sin(30) = 37.5 and the chord
    // triangle is zero up to rounding, so the default prism holds 375. At 270 degrees sin(a) is -1
    // and the second term adds 12.5 to a fan of about 53.03.
    return n / 2.0 * r * r * std::sin(a / n) - r * r / 2.0 * std::sin(a);
}
// Volume of a frustum of a pyramid between similar parallel faces of areas at and ab.
double Frustum(double h, double at, double ab) {
    // The square root is the mean term of the frustum formula and holds only for similar faces.
    // Radii 2 and 5 give areas in the ratio 4 to 25 with the root at 10, so height 4 yields 4 / 3
    // * 39 = 52 times the area of the same polygon at radius 1. With at equal to ab the result is
    // h * at.
    return h / 3.0 * (at + ab + std::sqrt(at * ab));
}

// Harness options of a closed solid.
test::MeshCheckOptions ClosedSolid() {
    test::MeshCheckOptions opt;
    opt.closedSolid = true;
    return opt;
}

// Puts the object somewhere off the world axes: shift, Euler angles and origin.
void PlaceAskew(CGOb& obj) {
    // The three values within each triple differ in size, so a mix-up of axes in the placement
    // code changes the result instead of cancelling out. Tests that compare two objects place both
    // with this same call.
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

// Compares component by component with an absolute tolerance. A tolerance of 0.0 therefore demands
// equal values, which callers use when two queries should return the same frame or normal. The
// expectations are not fatal, so a mismatch in x still lets y and z be reported.
void ExpectNear(const CVec& a, const CVec& b, double tol, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// One tolerance serves both the unit axes and the origin. For objects with large coordinates the
// caller has to scale it, because the rounding error of the origin grows with its size.
void ExpectSameFrame(const CCS& a, const CCS& b, double tol, const std::string& what = "") {
    ExpectNear(a.AxisX(), b.AxisX(), tol, what + " X");
    ExpectNear(a.AxisY(), b.AxisY(), tol, what + " Y");
    ExpectNear(a.AxisZ(), b.AxisZ(), tol, what + " Z");
    ExpectNear(a.Origin(), b.Origin(), tol, what + " origin");
}

// Lengths and dot products alone would also accept a mirrored frame. The triple product tells them
// apart: it is +1 for a right-handed frame and -1 for a left-handed one. The origin may lie
// anywhere, so it is only required to be finite.
void ExpectOrthonormalRightHanded(const CCS& f, const std::string& what) {
    const CVec x = f.AxisX();
    const CVec y = f.AxisY();
    const CVec z = f.AxisZ();
    EXPECT_NEAR(x.Length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(y.Length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(z.Length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(Dot(x, y), 0.0, 1e-12) << what;
    EXPECT_NEAR(Dot(y, z), 0.0, 1e-12) << what;
    EXPECT_NEAR(Dot(z, x), 0.0, 1e-12) << what;
    EXPECT_NEAR(Dot(Cross(x, y), z), 1.0, 1e-12) << what;
    EXPECT_TRUE(std::isfinite(f.Origin().x) && std::isfinite(f.Origin().y) &&
                std::isfinite(f.Origin().z))
        << what;
}

// Does no range check of its own. The reference points into the object's vertices, so keep a copy
// of the value if the object is to be edited or moved afterwards.
const CVec& Vertex(const CGOb& obj, int i) {
    return obj.GetVertices()[static_cast<std::size_t>(i)];
}

// ----- the table of solids ---------------------------------------------------------------

struct SolidCase {
    // Row label for failure messages. It is also read by code: VertexNormalsAreUnitAndOutward
    // looks for "far shift" in it, so renaming that row changes what is checked. Rows are filled
    // by position, so the order of the fields here must match the table.
    const char* what;
    Maker make;
    // With n sides: cone n + 1, cylinder 2n, banded cylinder n * (nh + 1), elliptical cylinder 3n
    // because of its middle ring, segment prism 2 * (n + 1). For example n = 4 with nh = 3 gives
    // 16.
    int vertices;
    // Cone 2n, cylinder 3n, segment prism 3 * (n + 1). The banded cylinder also has 3n whatever nh
    // is, since its inner rings carry no edges, whereas the elliptical cylinder counts its
    // triangle sides too and has 7n.
    int edges;
    // Cone n + 1, cylinder n + 2, banded cylinder n * nh + 2, elliptical cylinder 4n + 2, segment
    // prism n + 3. Where the edges cover the whole mesh, Euler's rule is a quick check on a new
    // row: 36 - 84 + 50 = 2 for the default elliptical cylinder.
    int faces;
    // Follows the sides and not the faces: n + 2 for the cone and the three cylinders, so neither
    // extra sections nor the four triangles per column add frames. The segment prism has five
    // fixed frames plus one per curved strip, hence 11 for n = 6. The own frame at index -1 is not
    // counted.
    int refFrames;
    // Independent of n and nh, which is what lets a count change without disturbing colours and
    // textures.
    int zones;
    double volume; // of the polyhedron; NaN: only its sign is checked
};

const std::vector<SolidCase>& Solids() {
    // Built on the first call and then shared by the tests. This is harmless because the rows hold
    // makers and not objects, so moving or editing an object in one test cannot reach another.
    static const std::vector<SolidCase> cases{
        {"box default", CGOb_3D_Box::Create, 8, 12, 6, 6, 6, 1000.0},
        {"box 20x10x5", Make<CGOb_3D_Box>(20.0, 10.0, 5.0), 8, 12, 6, 6, 6, 1000.0},
        {"box thin and tall", Make<CGOb_3D_Box>(0.5, 3.0, 1000.0), 8, 12, 6, 6, 6, 1500.0},
        {"box invalid arguments give the default", Make<CGOb_3D_Box>(0.0, 4.0, 4.0), 8, 12, 6, 6, 6,
         1000.0},

        {"cone default", CGOb_3D_Cone::Create, 13, 24, 13, 14, 2,
         RegularArea(12, 5.0) * 10.0 / 3.0},
        {"cone n 3", Make<CGOb_3D_Cone>(3, 5.0, 10.0), 4, 6, 4, 5, 2,
         RegularArea(3, 5.0) * 10.0 / 3.0},
        {"cone n 36 flat", Make<CGOb_3D_Cone>(36, 1000.0, 1.0), 37, 72, 37, 38, 2,
         RegularArea(36, 1000.0) / 3.0},
        {"cone n below range clamps to 3", Make<CGOb_3D_Cone>(1, 2.0, 3.0), 4, 6, 4, 5, 2,
         RegularArea(3, 2.0) * 3.0 / 3.0},

        {"cylinder default", CGOb_3D_Cyl::Create, 24, 36, 14, 14, 3, RegularArea(12, 5.0) * 10.0},
        {"cylinder n 3 truncated cone", Make<CGOb_3D_Cyl>(3, 2.0, 5.0, 4.0), 6, 9, 5, 5, 3,
         Frustum(4.0, RegularArea(3, 2.0), RegularArea(3, 5.0))},
        {"cylinder n 36 wide top", Make<CGOb_3D_Cyl>(36, 1000.0, 1.0, 1000.0), 72, 108, 38, 38, 3,
         Frustum(1000.0, RegularArea(36, 1000.0), RegularArea(36, 1.0))},

        {"cylinder nH default (nh 1)", CGOb_3D_Cyl_nH::Create, 24, 36, 14, 14, 3,
         RegularArea(12, 5.0) * 10.0},
        {"cylinder nH n 4 nh 3", Make<CGOb_3D_Cyl_nH>(4, 3, 2.0, 5.0, 6.0), 16, 12, 14, 6, 3,
         Frustum(6.0, RegularArea(4, 2.0), RegularArea(4, 5.0))},
        {"cylinder nH n 3 nh 10", Make<CGOb_3D_Cyl_nH>(3, 10, 5.0, 5.0, 10.0), 33, 9, 32, 5, 3,
         RegularArea(3, 5.0) * 10.0},
        {"cylinder nH n 36 nh 10", Make<CGOb_3D_Cyl_nH>(36, 10, 7.0, 3.0, 2.0), 396, 108, 362, 38,
         3, Frustum(2.0, RegularArea(36, 7.0), RegularArea(36, 3.0))},

        {"elliptical cylinder default", CGOb_3D_CylE::Create, 36, 84, 50, 14, 3,
         RegularArea(12, 5.0) * 10.0},
        {"elliptical cylinder n 3", Make<CGOb_3D_CylE>(3, 5.0, 5.0, 0.0, 0.0, 5.0, 5.0, 10.0), 9,
         21, 14, 5, 3, RegularArea(3, 5.0) * 10.0},
        {"elliptical cylinder oblique", Make<CGOb_3D_CylE>(12, 5.0, 5.0, 5.0, 0.0, 5.0, 5.0, 10.0),
         36, 84, 50, 14, 3, RegularArea(12, 5.0) * 10.0},
        {"elliptical cylinder tapered and sheared",
         Make<CGOb_3D_CylE>(8, 4.0, 2.0, -3.0, 7.0, 8.0, 4.0, 6.0), 24, 56, 34, 10, 3,
         Frustum(6.0, EllipticArea(8, 4.0, 2.0), EllipticArea(8, 8.0, 4.0))},
        {"elliptical cylinder warped", Make<CGOb_3D_CylE>(12, 10.0, 5.0, 0.0, 0.0, 5.0, 5.0, 10.0),
         36, 84, 50, 14, 3, kNoVolume},
        {"elliptical cylinder n 36 far shift",
         Make<CGOb_3D_CylE>(36, 3.0, 9.0, -1000.0, 20.0, 6.0, 2.0, 50.0), 108, 252, 146, 38, 3,
         kNoVolume},

        {"segment prism default", CGOb_3D_CylSg::Create, 14, 21, 9, 11, 4,
         SegmentArea(6, 5.0, 180.0) * 10.0},
        {"segment prism n 2", Make<CGOb_3D_CylSg>(2, 5.0, 5.0, 10.0, 180.0), 6, 9, 5, 7, 4,
         SegmentArea(2, 5.0, 180.0) * 10.0},
        {"segment prism n 36 A 355", Make<CGOb_3D_CylSg>(36, 5.0, 5.0, 10.0, 355.0), 74, 111, 39,
         41, 4, SegmentArea(36, 5.0, 355.0) * 10.0},
        {"segment prism A 5", Make<CGOb_3D_CylSg>(3, 5.0, 5.0, 10.0, 5.0), 8, 12, 6, 8, 4,
         SegmentArea(3, 5.0, 5.0) * 10.0},
        {"segment prism conical A 270", Make<CGOb_3D_CylSg>(6, 2.0, 5.0, 4.0, 270.0), 14, 21, 9, 11,
         4, Frustum(4.0, SegmentArea(6, 2.0, 270.0), SegmentArea(6, 5.0, 270.0))},
        {"segment prism A 360 gives the default", Make<CGOb_3D_CylSg>(6, 5.0, 5.0, 10.0, 360.0), 14,
         21, 9, 11, 4, SegmentArea(6, 5.0, 180.0) * 10.0},
    };
    return cases;
}

// Rows with constructor arguments out of range run here as well and must match the object that
// results: a cone asked for n = 1 has the 4 vertices of n = 3, and a box with a zero side has the
// default's counts. None of them may come out flagged as invalid.
TEST(SolidTypes, CountsAtDefaultsAndExtremes) {
    for (const SolidCase& c : Solids()) {
        SCOPED_TRACE(c.what);
        const auto obj = c.make();
        EXPECT_EQ(obj->GetVertexCount(), c.vertices);
        EXPECT_EQ(obj->GetEdgeCount(), c.edges);
        EXPECT_EQ(obj->GetFaceCount(), c.faces);
        EXPECT_EQ(obj->GetRefCSCount(), c.refFrames);
        EXPECT_EQ(obj->GetZoneCount(), c.zones);
        EXPECT_FALSE(obj->IsInvalid());
    }
}

TEST(SolidTypes, ClosedMeshesWithThePolyhedronsVolume) {
    for (const SolidCase& c : Solids()) {
        SCOPED_TRACE(c.what);
        const auto obj = c.make();
        test::ExpectValidMesh(*obj, ClosedSolid());
        const double vol = test::SignedVolume(*obj);
        // The sign checks the winding: a mesh with its faces turned inside out would give the same
        // size with a minus sign. For rows without a known volume this is the only statement about
        // it before the move.
        EXPECT_GT(vol, 0.0);
        // EXPECT_NEAR against NaN fails for any volume, so these rows have to skip the comparison.
        if (!std::isnan(c.volume)) {
            // The tolerance is relative because the volumes span many orders of magnitude, from
            // about 0.012 for the segment prism with A 5 up to about a billion for the cylinder
            // with the wide top.
            EXPECT_NEAR(vol, c.volume, 1e-9 * c.volume);
        }
        // Placed askew: the same mesh, moved rigidly.
        PlaceAskew(*obj);
        test::ExpectValidMesh(*obj, ClosedSolid());
        // The absolute 1e-9 is needed for tiny solids. The segment prism with A 5 has a volume
        // near 0.0123, so the relative part allows only about 1e-11, while the moved coordinates
        // are around 10 and leave more rounding than that when the sum cancels.
        EXPECT_NEAR(test::SignedVolume(*obj), vol, 1e-9 * vol + 1e-9);
    }
}

TEST(SolidTypes, DefaultBoxHasExactlyItsVolume) {
    const auto box = CGOb_3D_Box::Create();
    // Compared without a tolerance. The corners are the whole numbers -5, 5, 0 and 10, which a
    // double holds exactly.
    EXPECT_EQ(test::SignedVolume(*box), 1000.0);
}

TEST(SolidTypes, EveryReferenceFrameIsOrthonormalAndRightHanded) {
    for (const SolidCase& c : Solids()) {
        SCOPED_TRACE(c.what);
        const auto obj = c.make();
        // The first pass sees the object at its default placement, the second sees it moved and
        // turned. PlaceAskew also runs at the end of the second pass, so the fallback checks after
        // the loop look at the askew object.
        for (int pass = 0; pass < 2; ++pass) {
            // Runs one step beyond both ends of the valid range on purpose: an index of -1 or of
            // the count must still give a usable frame.
            for (int k = -1; k <= obj->GetRefCSCount(); ++k)
                ExpectOrthonormalRightHanded(obj->GetRefCS(k), "ref frame " + std::to_string(k));
            for (int k = -1; k <= obj->GetFaceCount(); ++k)
                ExpectOrthonormalRightHanded(obj->GetFaceCS(k), "face frame " + std::to_string(k));
            PlaceAskew(*obj);
        }
        // Beyond the count, and -1: the own frame moved by the shift.
        ExpectSameFrame(obj->GetRefCS(-1), obj->GetShiftedOwnCS(), 0.0, "-1");
        // Zero tolerance, because the fallback has to be the shifted own frame itself and not a
        // recomputed approximation.
        ExpectSameFrame(obj->GetRefCS(obj->GetRefCSCount()), obj->GetShiftedOwnCS(), 0.0, "count");
    }
}

TEST(SolidTypes, TextureCoordinatesAreFiniteForEveryFace) {
    for (const SolidCase& c : Solids()) {
        SCOPED_TRACE(c.what);
        const auto obj = c.make();
        PlaceAskew(*obj);
        // Starts with leftover values, so that a call which appended to the vector instead of
        // replacing its content would fail the size check on the first face.
        std::vector<double> uv{1.0, 2.0};
        for (int k = 0; k < obj->GetFaceCount(); ++k) {
            obj->GetTexCoords(k, uv);
            // Two numbers per corner, u then v, in the order of the face's vertices. The assertion
            // is fatal, so the values are not examined once the layout is wrong.
            ASSERT_EQ(uv.size(), 2 * obj->GetFaces()[k].GetVertices().size()) << "face " << k;
            for (double t : uv)
                EXPECT_TRUE(std::isfinite(t)) << "face " << k;
        }
        // A face index outside the range must leave the vector empty and not untouched; at this
        // point it still holds the last face's coordinates.
        obj->GetTexCoords(-1, uv);
        EXPECT_TRUE(uv.empty());
        // The previous call has just emptied the vector, so it needs new content for the next
        // emptiness check to prove anything.
        uv = {1.0};
        obj->GetTexCoords(obj->GetFaceCount(), uv);
        EXPECT_TRUE(uv.empty());
    }
}

// Smooth types: every per-vertex normal is unit and leans outward against its face.
TEST(SolidTypes, VertexNormalsAreUnitAndOutward) {
    for (const SolidCase& c : Solids()) {
        SCOPED_TRACE(c.what);
        const auto obj = c.make();
        PlaceAskew(*obj);
        // The box is the one flat-sided type in the table. It must neither allow smoothing nor
        // hold vertex normals, and the other types must do both.
        const bool curved = obj->GetTypeName() != "3D_Box";
        EXPECT_EQ(obj->HasFlag(GOB_SMOOTH_ALLOWED), curved);
        EXPECT_EQ(obj->GetVertexNormals().empty(), !curved);
        for (const CUVec& n : obj->GetVertexNormals())
            EXPECT_NEAR(n.Length(), 1.0, 1e-12);
        // A mantle twisted this far has thin triangles that lean away from the exact
        // normals of the ruled surface at its rings; only unit length is checked there.
        const bool twisted = std::string(c.what).find("far shift") != std::string::npos;
        // Counts the corners that refer to a vertex normal. Without it a type whose corners all
        // had a negative index would skip the direction check everywhere and still pass.
        int sideCorners = 0;
        for (int f = 0; f < obj->GetFaceCount(); ++f) {
            const CGObFace& face = obj->GetFaces()[f];
            for (int corner = 0; corner < face.GetVertexCount(); ++corner) {
                // A negative index marks a corner without a vertex normal, as on caps and flat
                // sides.
                if (face.GetVertexNormalIndex(corner) < 0)
                    continue;
                ++sideCorners;
                if (!twisted) {
                    // The test asks for the same side and not for a small angle, because with few
                    // sides the smooth normal legitimately leans far from its flat face: at n = 3
                    // they are 60 degrees apart on a straight mantle.
                    EXPECT_GT(Dot(obj->GetFaceVertexNormal(f, corner), face.GetNormal()), 0.0)
                        << "face " << f << " corner " << corner;
                }
            }
        }
        if (curved) {
            EXPECT_GT(sideCorners, 0);
        }
    }
}

// An empty shell (what the file reader starts from) and an object whose reals a file
// has set to their minimum take every operation without a fault.
TEST(SolidTypes, ShellsAndDegenerateValuesAreSafe) {
    const ObjectTypeRegistry reg;
    for (const char* cls : {"CGOb_3D_Box", "CGOb_3D_Cone", "CGOb_3D_Cyl", "CGOb_3D_Cyl_nH",
                            "CGOb_3D_CylE", "CGOb_3D_CylSg"}) {
        SCOPED_TRACE(cls);
        // Calls each lookup across its range and just beyond it and ignores the results, so what
        // is tested is that the calls return at all. The loop bounds come from the object, so on a
        // shell without faces or zones only the out-of-range indices are tried.
        const auto exercise = [](CGOb& obj) {
            std::vector<double> uv;
            for (int k = -1; k <= obj.GetRefCSCount() + 1; ++k)
                obj.GetRefCS(k);
            for (int k = -1; k <= obj.GetFaceCount(); ++k) {
                obj.GetFaceCS(k);
                obj.GetTexCoords(k, uv);
            }
            for (int z = -1; z <= obj.GetZoneCount(); ++z)
                obj.GetTextureZone(z);
        };
        const auto shell = reg.CreateShellOfClass(cls);
        // Fatal, since the next lines dereference the pointer.
        ASSERT_NE(shell, nullptr);
        shell->UpdateGeometry();
        // A shell has no zones to set up yet, and the call must report that by returning false.
        EXPECT_FALSE(shell->SetupZones());
        exercise(*shell);

        const auto obj = reg.CreateObjectOfType(reg.FindClass(cls));
        ASSERT_NE(obj, nullptr);
        // Writes through the parameter itself and not through SetParamD, whose validity check
        // refuses zero sizes, as ValidityVetoTable shows. That is how the object gets into a state
        // that normal edits cannot produce, and also why UpdateGeometry is called explicitly
        // afterwards.
        for (int k = 0; k < obj->GetCountD(); ++k)
            obj->ParD(k)->SetValue(obj->ParD(k)->min);
        obj->UpdateGeometry();
        exercise(*obj);
        // With sizes at their minimum, edges and axes can shrink to zero length. Normalising such
        // a vector by plain division would give NaN, so the normals must come from code that
        // handles that case.
        for (const CUVec& n : obj->GetVertexNormals())
            EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    }
}

// ----- zones ----------------------------------------------------------------------------

// The face-to-zone map of each type: the box one zone per face; the cone its sides and
// base; the cylinders top, mantle, bottom; the segment prism top, curved side, flat side,
// bottom.
TEST(SolidTypes, FaceZones) {
    // The zone function is given the face count as well, because the last faces are recognised by
    // their distance from the end.
    struct Case {
        const char* what;
        Maker make;
        std::function<int(int face, int faceCount)> zoneOf;
    };
    // With the default count of 14, face 0 maps to zone 0, faces 1 to 12 to zone 1 and face 13 to
    // zone 2. The same rule fits the banded and the elliptical cylinder, whose extra mantle faces
    // also lie between the two caps.
    const auto capped = [](int f, int count) { return f == 0 ? 0 : (f == count - 1 ? 2 : 1); };
    const Case cases[] = {
        {"box", CGOb_3D_Box::Create, [](int f, int) { return f; }},
        {"cone", CGOb_3D_Cone::Create, [](int f, int count) { return f == count - 1 ? 1 : 0; }},
        {"cylinder", CGOb_3D_Cyl::Create, capped},
        {"cylinder nH", Make<CGOb_3D_Cyl_nH>(5, 4, 3.0, 4.0, 5.0), capped},
        {"elliptical cylinder", CGOb_3D_CylE::Create, capped},
        {"segment prism", CGOb_3D_CylSg::Create,
         [](int f, int count) {
             // Tests from the end backwards. With the default count of 9, face 8 is the bottom
             // (zone 3), face 7 the flat side (zone 2), and faces 1 to 6 form the curved side
             // (zone 1).
             return f == 0 ? 0 : (f == count - 1 ? 3 : (f == count - 2 ? 2 : 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto obj = c.make();
        const int count = obj->GetFaceCount();
        for (int f = 0; f < count; ++f) {
            // The zone can be read from the object and from the face itself. Both are compared
            // with the expected value so that the two cannot drift apart.
            EXPECT_EQ(obj->GetFaceZone(f), c.zoneOf(f, count)) << "face " << f;
            EXPECT_EQ(obj->GetFaces()[f].GetZone(), c.zoneOf(f, count)) << "face " << f;
        }
    }
}

TEST(SolidTypes, ChangingACountKeepsZoneColoursAndTextures) {
    struct Case {
        const char* what;
        Maker make;
        // Index among the object's integer counts: 0 is n, and 1 is nh on the banded cylinder.
        int countParam;
    };
    const Case cases[] = {
        {"cone n", CGOb_3D_Cone::Create, 0},
        {"cylinder n", CGOb_3D_Cyl::Create, 0},
        {"cylinder nH n", CGOb_3D_Cyl_nH::Create, 0},
        {"cylinder nH nh", CGOb_3D_Cyl_nH::Create, 1},
        {"elliptical cylinder n", CGOb_3D_CylE::Create, 0},
        {"segment prism n", CGOb_3D_CylSg::Create, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto obj = c.make();
        const int zones = obj->GetZoneCount();
        // Gives each zone its own red and blue, such as 0.0 and 1.0 for zone 0 and 0.1 and 0.9 for
        // zone 1, so colours that move to another zone are noticed.
        for (int z = 0; z < zones; ++z)
            ASSERT_TRUE(obj->SetZoneColor(z, 0.1f * z, 0.2f, 1.0f - 0.1f * z, 0.5f));
        ASSERT_TRUE(obj->SetZoneFlag(zones - 1, FlagBit(GOBZ_SPECULAR), true));
        // Zone 1 exists in each of these types, since the cone has the fewest zones with two.
        ASSERT_TRUE(obj->SetZoneTexture(1, CTx2_Grid::Create()));
        // Keeps the address so that the later check asks for the very same texture object and not
        // for an equal one made anew.
        const CTx* tex = obj->GetZoneTexture(1);
        const int facesBefore = obj->GetFaceCount();

        ASSERT_TRUE(obj->IncParamN(c.countParam));
        // Confirms that the mesh really was rebuilt; otherwise the unchanged zones below would
        // prove nothing.
        EXPECT_GT(obj->GetFaceCount(), facesBefore);
        EXPECT_EQ(obj->GetZoneCount(), zones);
        for (int z = 0; z < zones; ++z) {
            float rgba[4] = {};
            obj->GetZoneColor(z, rgba);
            EXPECT_FLOAT_EQ(rgba[0], Clamp01(0.1f * z)) << z;
            EXPECT_FLOAT_EQ(rgba[2], 1.0f - 0.1f * z) << z;
            EXPECT_FLOAT_EQ(rgba[3], 0.5f) << z;
        }
        EXPECT_EQ(obj->GetZoneFlags(zones - 1), GOBZ_SPECULAR);
        EXPECT_EQ(obj->GetZoneTexture(1), tex);
        test::ExpectValidMesh(*obj, ClosedSolid());
        // The last face is the bottom (or base) and carries the last zone's flags.
        EXPECT_EQ(obj->GetFaces().back().GetZoneFlags(), GOBZ_SPECULAR);
    }
}

// Compares the whole flag word, so an extra flag fails as well as a lacking one. The elliptical
// cylinder is the exception among the smooth types: it does not carry GOB_NO_SELF_SHADOW.
TEST(SolidTypes, DefaultSchemes) {
    EXPECT_EQ(CGOb_3D_Box::Create()->GetFlags(), GOB_NO_SELF_SHADOW);
    EXPECT_EQ(CGOb_3D_Cone::Create()->GetFlags(), GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW);
    EXPECT_EQ(CGOb_3D_Cyl::Create()->GetFlags(), GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW);
    EXPECT_EQ(CGOb_3D_Cyl_nH::Create()->GetFlags(), GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW);
    EXPECT_EQ(CGOb_3D_CylE::Create()->GetFlags(), GOB_SMOOTH_ALLOWED);
    EXPECT_EQ(CGOb_3D_CylSg::Create()->GetFlags(), GOB_SMOOTH_ALLOWED | GOB_NO_SELF_SHADOW);
}

// ----- validity -------------------------------------------------------------------------

TEST(SolidTypes, ValidityVetoTable) {
    struct Case {
        const char* what;
        Maker make;
        // Performs one edit and returns whether the object accepted it, which is compared with the
        // field below.
        std::function<bool(CGOb&)> edit;
        bool accepted;
    };
    // The inner lambda copies k and v because it runs long after setD has returned.
    const auto setD = [](int k, double v) { return [=](CGOb& o) { return o.SetParamD(k, v); }; };
    // Real parameters are addressed by their position. On the elliptical cylinder that is rxt,
    // ryt, xt, yt, rxb, ryb, h, so indices 2 and 3 are the shift of the top, which may be zero or
    // negative, while the radii and the height must stay above zero. On the segment prism index 3
    // is the angle A, which must lie strictly between 0 and 360.
    const Case cases[] = {
        {"box dX 0", CGOb_3D_Box::Create, setD(0, 0.0), false},
        {"box dY 0", CGOb_3D_Box::Create, setD(1, 0.0), false},
        {"box dZ 0", CGOb_3D_Box::Create, setD(2, 0.0), false},
        {"box dZ negative clamps to 0", CGOb_3D_Box::Create, setD(2, -4.0), false},
        {"box dX stepped down to 0", Make<CGOb_3D_Box>(1.0, 2.0, 3.0),
         [](CGOb& o) { return o.DecParamD(0); }, false},
        {"box dZ 0.5", CGOb_3D_Box::Create, setD(2, 0.5), true},
        {"box mapT 2", CGOb_3D_Box::Create, [](CGOb& o) { return o.SetParamI(0, 2); }, true},
        {"cone r 0", CGOb_3D_Cone::Create, setD(0, 0.0), false},
        {"cone h 0", CGOb_3D_Cone::Create, setD(1, 0.0), false},
        {"cone r 1000", CGOb_3D_Cone::Create, setD(0, 1000.0), true},
        {"cone n 2 clamps to 3", CGOb_3D_Cone::Create, [](CGOb& o) { return o.SetParamN(0, 2); },
         true},
        {"cylinder rt 0", CGOb_3D_Cyl::Create, setD(0, 0.0), false},
        {"cylinder rb 0", CGOb_3D_Cyl::Create, setD(1, 0.0), false},
        {"cylinder h 0", CGOb_3D_Cyl::Create, setD(2, 0.0), false},
        {"cylinder rt 2 (truncated cone)", CGOb_3D_Cyl::Create, setD(0, 2.0), true},
        {"cylinder nH rt 0", CGOb_3D_Cyl_nH::Create, setD(0, 0.0), false},
        {"cylinder nH rb 0", CGOb_3D_Cyl_nH::Create, setD(1, 0.0), false},
        {"cylinder nH h 0", CGOb_3D_Cyl_nH::Create, setD(2, 0.0), false},
        {"cylinder nH nh 10", CGOb_3D_Cyl_nH::Create, [](CGOb& o) { return o.SetParamN(1, 10); },
         true},
        {"elliptical cylinder rxt 0", CGOb_3D_CylE::Create, setD(0, 0.0), false},
        {"elliptical cylinder ryt 0", CGOb_3D_CylE::Create, setD(1, 0.0), false},
        {"elliptical cylinder rxb 0", CGOb_3D_CylE::Create, setD(4, 0.0), false},
        {"elliptical cylinder ryb 0", CGOb_3D_CylE::Create, setD(5, 0.0), false},
        {"elliptical cylinder h 0", CGOb_3D_CylE::Create, setD(6, 0.0), false},
        {"elliptical cylinder xt -1000", CGOb_3D_CylE::Create, setD(2, -1000.0), true},
        {"elliptical cylinder yt 1000", CGOb_3D_CylE::Create, setD(3, 1000.0), true},
        {"segment prism rt 0", CGOb_3D_CylSg::Create, setD(0, 0.0), false},
        {"segment prism rb 0", CGOb_3D_CylSg::Create, setD(1, 0.0), false},
        {"segment prism h 0", CGOb_3D_CylSg::Create, setD(2, 0.0), false},
        {"segment prism A 0", CGOb_3D_CylSg::Create, setD(3, 0.0), false},
        {"segment prism A 360", CGOb_3D_CylSg::Create, setD(3, 360.0), false},
        {"segment prism A 355 stepped up to 360", Make<CGOb_3D_CylSg>(6, 5.0, 5.0, 10.0, 355.0),
         [](CGOb& o) { return o.IncParamD(3); }, false},
        {"segment prism A 355", CGOb_3D_CylSg::Create, setD(3, 355.0), true},
        {"segment prism A 5", CGOb_3D_CylSg::Create, setD(3, 5.0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto obj = c.make();
        // Taken before the edit, so that a refusal can be compared with the untouched state bit
        // for bit.
        const test::ObjectSnapshot before = test::Snapshot(*obj);
        const bool changed = c.edit(*obj);
        // A value that is clamped and then accepted counts as a change: the cone's n goes from 12
        // to 3 although 2 was asked for. A box side of -4 clamps to 0 and is then refused.
        EXPECT_EQ(changed, c.accepted);
        const test::ObjectSnapshot after = test::Snapshot(*obj);
        if (c.accepted) {
            // An accepted row therefore has to pick a value that differs from the object's present
            // one. Setting the default again would fail here.
            EXPECT_FALSE(test::SameBits(before, after));
            EXPECT_FALSE(obj->IsInvalid());
            test::ExpectValidMesh(*obj, ClosedSolid());
        } else {
            EXPECT_TRUE(test::SameBits(before, after)) << "a refused edit leaves no trace";
        }
    }
}

// ----- box ------------------------------------------------------------------------------

TEST(SolidBox, DefaultCube) {
    const auto box = CGOb_3D_Box::Create();
    // Counter-clockwise seen from above, first the ring at z = 0 and then the ring at z = 10, so
    // vertex i + 4 stands over vertex i. The box is centred on the origin in X and Y but rests on
    // the plane z = 0.
    const std::vector<CVec> expected{{-5, -5, 0},  {5, -5, 0},  {5, 5, 0},  {-5, 5, 0},
                                     {-5, -5, 10}, {5, -5, 10}, {5, 5, 10}, {-5, 5, 10}};
    ASSERT_EQ(box->GetVertexCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Vertex(*box, i), expected[i]) << i;
    // The reference point is the centre of the body, half the height above the own origin, and the
    // object frame is placed there too.
    EXPECT_EQ(box->GetRefPoint(), (CVec{0, 0, 5}));
    EXPECT_EQ(box->GetObjectCS().Origin(), (CVec{0, 0, 5}));
    // The face order is top, front, left, right, back, bottom, with front towards -Y. Faces f and
    // 5 - f lie opposite each other.
    const CVec normals[] = {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f)
        ExpectNear(box->GetFaces()[f].GetNormal(), normals[f], 1e-15, "face normal");
    EXPECT_EQ(box->GetParamI(0), 0);
    EXPECT_EQ(box->GetStoredCountN(), 0);
    EXPECT_EQ(box->GetStoredCountI(), 0) << "the oldest files hold no mapT";
    EXPECT_EQ(box->GetStoredCountD(), 3);
    EXPECT_EQ(box->GetStoredZoneCount(), 6);
}

TEST(SolidBox, FramesOfTopFrontAndBottom) {
    const auto box = CGOb_3D_Box::Create();
    const CCS top = box->GetRefCS(0);
    ExpectSameFrame(top, CCS({1, 0, 0, true}, {0, 1, 0, true}, {0, 0, 1, true}, {0, 0, 10}), 1e-12,
                    "top");
    // On a wall X runs level and Y points up, which leaves Z as the outward normal: X cross Y is
    // (1, 0, 0) cross (0, 0, 1) = (0, -1, 0). The origin is the centre of the wall.
    const CCS front = box->GetRefCS(1);
    ExpectSameFrame(front, CCS({1, 0, 0, true}, {0, 0, 1, true}, {0, -1, 0, true}, {0, -5, 5}),
                    1e-12, "front");
    // Z points down here, so with X kept as it is Y has to turn to -Y for the frame to remain
    // right-handed.
    const CCS bottom = box->GetRefCS(5);
    ExpectNear(bottom.AxisX(), {1, 0, 0}, 1e-12, "bottom X");
    ExpectNear(bottom.AxisY(), {0, -1, 0}, 1e-12, "bottom Y");
    // A child on the front wall sits at its centre.
    CGSc scene;
    // This box becomes object 0, the parent that the child names by index.
    scene.AddObject(CGOb_3D_Box::Create());
    auto child = CGOb_3D_Box::Create();
    child->SetParentIndex(0);
    child->SetRefCSIndex(1);
    // The raw pointer must be taken before the move, because the child variable is empty once the
    // scene has the object.
    CGOb* c = child.get();
    scene.AddObject(std::move(child));
    c->UpdateOwnCS();
    // The child has no shift or rotation of its own, so its own frame must coincide with the
    // parent's wall frame.
    ExpectSameFrame(c->GetOwnCS(), front, 1e-12, "child");
}

TEST(SolidBox, TextureSquareIsShared) {
    const auto cube = CGOb_3D_Box::Create();
    std::vector<double> uv;
    cube->GetTexCoords(0, uv);
    // The 10 by 10 top fills the unit square: u = x / 10 + 0.5, and v likewise from y.
    const std::vector<double> top{0, 0, 1, 0, 1, 1, 0, 1};
    ASSERT_EQ(uv.size(), top.size());
    for (std::size_t i = 0; i < uv.size(); ++i)
        EXPECT_NEAR(uv[i], top[i], 1e-15) << i;

    const std::unique_ptr<CGOb> box(new CGOb_3D_Box(20.0, 10.0, 5.0));
    box->GetTexCoords(1, uv); // front: (0, 1, 5, 4)
    // The 20 wide and 5 high wall is scaled by 20 in both directions, so the pattern is not
    // stretched. Its height covers 5 / 20 = 0.25 of the square, centred, which gives v from 0.375
    // to 0.625.
    const std::vector<double> front{0, 0.375, 1, 0.375, 1, 0.625, 0, 0.625};
    ASSERT_EQ(uv.size(), front.size());
    for (std::size_t i = 0; i < uv.size(); ++i)
        EXPECT_NEAR(uv[i], front[i], 1e-15) << i;
}

TEST(SolidBox, MapTSharesTextureZonesAndKeepsTheMesh) {
    const auto box = CGOb_3D_Box::Create();
    // Rows are mapT and columns are zones. With 0 each face has its own texture zone, with 1 the
    // four walls share zone 1 while the bottom uses zone 2, and with 2 the whole box uses zone 0.
    const int expected[3][6] = {{0, 1, 2, 3, 4, 5}, {0, 1, 1, 1, 1, 2}, {0, 0, 0, 0, 0, 0}};
    for (int mapT = 0; mapT <= 2; ++mapT) {
        box->SetParamI(0, mapT);
        for (int z = 0; z < 6; ++z)
            EXPECT_EQ(box->GetTextureZone(z), expected[mapT][z]) << "mapT " << mapT << " z " << z;
        // Zone numbers outside the range come back unchanged and are not clamped.
        EXPECT_EQ(box->GetTextureZone(6), 6);
        EXPECT_EQ(box->GetTextureZone(-1), -1);
    }
    // The loop has left mapT at 2, so setting it to 1 below is a real change. Even so the faces,
    // edges and vertices must stay the same and the box keeps six zones: only the texture lookup
    // is redirected.
    const test::ObjectSnapshot before = test::Snapshot(*box);
    ASSERT_TRUE(box->SetParamI(0, 1));
    const test::ObjectSnapshot after = test::Snapshot(*box);
    EXPECT_EQ(after.faces, before.faces);
    EXPECT_EQ(after.edges, before.edges);
    EXPECT_TRUE(test::SameBitsVec(after.vertices, before.vertices));
    EXPECT_EQ(box->GetZoneCount(), 6);
    // Written so that either answer to a value out of range passes, refusing it or clamping it.
    // The expectation fails only if 7 is accepted and also stored.
    EXPECT_FALSE(box->SetParamI(0, 7) && box->GetParamI(0) == 7) << "mapT stays in 0 .. 2";
}

// ----- cone -----------------------------------------------------------------------------

TEST(SolidCone, ApexBaseAndFrames) {
    const auto cone = CGOb_3D_Cone::Create();
    // Vertex 0 is the apex and the rim follows, starting at +Y and running counter-clockwise seen
    // from above. Vertex 4 is three steps of 30 degrees on and so lies at -X. The apex is compared
    // exactly, the rim with a tolerance because it comes from sines and cosines.
    EXPECT_EQ(Vertex(*cone, 0), (CVec{0, 0, 10}));
    ExpectNear(Vertex(*cone, 1), {0, 5, 0}, 1e-12);
    ExpectNear(Vertex(*cone, 4), {-5, 0, 0}, 1e-12);
    EXPECT_EQ(cone->GetRefPoint(), (CVec{0, 0, 5}));
    // Side face k = (k + 1, k + 2, 0), the base (n, n-1, ..., 1).
    EXPECT_EQ(cone->GetFaces()[0].GetVertices(), (std::vector<int>{1, 2, 0}));
    // The last side closes the ring, so its second corner returns to vertex 1 and not to a vertex
    // 13.
    EXPECT_EQ(cone->GetFaces()[11].GetVertices(), (std::vector<int>{12, 1, 0}));
    EXPECT_EQ(cone->GetFaces()[12].GetVertices(),
              (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

    ExpectSameFrame(cone->GetRefCS(0),
                    CCS({1, 0, 0, true}, {0, 1, 0, true}, {0, 0, 1, true}, {0, 0, 10}), 1e-12,
                    "apex");
    ExpectSameFrame(cone->GetRefCS(1),
                    CCS({1, 0, 0, true}, {0, -1, 0, true}, {0, 0, -1, true}, {0, 0, 0}), 1e-12,
                    "base");
    // Frames and faces are numbered differently: the base is the last face but frame 1, and side
    // face k has frame k + 2. Code that turns one index into the other has to allow for this.
    ExpectSameFrame(cone->GetFaceCS(12), cone->GetRefCS(1), 0.0, "base face frame");
    for (int k = 0; k < 12; ++k)
        ExpectSameFrame(cone->GetRefCS(k + 2), cone->GetFaceCS(k), 0.0,
                        "side " + std::to_string(k));
}

TEST(SolidCone, NormalsFollowTheGeneratrix) {
    // Radius 3 and height 4 give a slant length of 5, so the expected components are simple
    // fractions.
    const std::unique_ptr<CGOb> cone(new CGOb_3D_Cone(8, 3.0, 4.0));
    PlaceAskew(*cone);
    const int n = 8;
    const CVec apex = Vertex(*cone, 0);
    // The centre of the base is the own origin after the shift has been applied, which is why the
    // unshifted own frame would not do here.
    const CVec base = cone->GetShiftedOwnCS().Origin();
    const CVec axis = cone->GetOwnCS().AxisZ();
    for (int k = 0; k < n; ++k) {
        const CVec rim = Vertex(*cone, k + 1);
        // Corners follow the face's vertex order, so 0 and 1 are on the rim and 2 is the apex.
        const CUVec b = cone->GetFaceVertexNormal(k, 0);
        EXPECT_NEAR(Dot(b, apex - rim), 0.0, 1e-12) << k;
        // At the generatrix of a cone of slope 4 over 3: the normal rises by 3/5.
        EXPECT_NEAR(Dot(b, axis), 0.6, 1e-12) << k;
        // The apex normal of face k: the rim normal turned by pi/n about the axis, so it
        // stands over the middle of the face's strip with the same slope.
        const CUVec a = cone->GetFaceVertexNormal(k, 2);
        // The modulus takes the last face back to the first rim vertex: for k = 7 it gives 8 % 8 +
        // 1 = 1. Subtracting the base centre leaves a direction that points from the axis to the
        // middle of the strip.
        const CVec mid = 0.5 * (rim + Vertex(*cone, (k + 1) % n + 1)) - base;
        // A zero here puts the normal in the plane of the axis and the strip's middle. The check
        // after it is needed to rule out the direction on the far side of the axis.
        EXPECT_NEAR(Dot(a, Cross(axis, mid)), 0.0, 1e-12) << k;
        EXPECT_GT(Dot(a, mid), 0.0) << k;
        EXPECT_NEAR(Dot(a, axis), 0.6, 1e-12) << k;
        // Neighbouring faces share the rim normal.
        ExpectNear(cone->GetFaceVertexNormal(k, 1), cone->GetFaceVertexNormal((k + 1) % n, 0), 0.0);
    }
}

TEST(SolidCone, TextureBand) {
    const auto cone = CGOb_3D_Cone::Create();
    const double s = std::sqrt(125.0);
    // The band is as long as the rim, 2 pi * 5 = 31.4, measured in units of the slant length s of
    // about 11.18. At 2.81 it is wider than the unit square and centred on u = 0.5, so it starts
    // at about -0.905 and texture coordinates outside 0 to 1 are normal.
    const double q = kPi * 10.0 / s;
    EXPECT_NEAR(q, 2.810, 5e-4);
    std::vector<double> uv;
    cone->GetTexCoords(0, uv);
    ASSERT_EQ(uv.size(), 6u);
    EXPECT_NEAR(uv[0], 0.5 - 0.5 * q, 1e-15);
    EXPECT_NEAR(uv[1], 0.0, 1e-15);
    EXPECT_NEAR(uv[2], 0.5 + (1.0 / 12 - 0.5) * q, 1e-15);
    // The apex is a single point but gets a separate u in each face, the middle of that face's
    // strip, here half of one twelfth.
    EXPECT_NEAR(uv[4], 0.5 + (0.5 / 12 - 0.5) * q, 1e-15);
    EXPECT_NEAR(uv[5], 1.0, 1e-15);
    cone->GetTexCoords(11, uv);
    // Corner 1 of the last face is rim vertex 1 again, yet its u must be the far end of the band.
    // Reusing the u of the first face would squeeze the whole texture backwards into this one
    // strip.
    EXPECT_NEAR(uv[2], 0.5 + 0.5 * q, 1e-15);
    // The base in its frame at the same scale: vertex n (angle 90 - 30 degrees) lies at
    // x = 2.5, y = -4.33 in the base frame (Y reversed).
    cone->GetTexCoords(12, uv);
    ASSERT_EQ(uv.size(), 24u);
    EXPECT_NEAR(uv[0], 2.5 / s + 0.5, 1e-12);
    EXPECT_NEAR(uv[1], -5.0 * std::cos(kPi / 6) / s + 0.5, 1e-12);
}

// ----- cylinders ------------------------------------------------------------------------

TEST(SolidCylinder, RingsFacesAndBand) {
    const auto cyl = CGOb_3D_Cyl::Create();
    ExpectNear(Vertex(*cyl, 0), {0, 5, 10}, 1e-12);
    ExpectNear(Vertex(*cyl, 12), {0, 5, 0}, 1e-12);
    // The top ring is 0 to 11 and the bottom ring 12 to 23. A side face starts at the bottom, goes
    // one column on, then up and back. The next line shows column 11 closing the ring with 12 and
    // 0.
    EXPECT_EQ(cyl->GetFaces()[1].GetVertices(), (std::vector<int>{12, 13, 1, 0}));
    EXPECT_EQ(cyl->GetFaces()[12].GetVertices(), (std::vector<int>{23, 12, 0, 11}));
    EXPECT_EQ(cyl->GetFaces()[13].GetVertex(0), 23);
    // s = L = S = 10, q = pi, the band spans v from 0 to 1.
    std::vector<double> uv;
    cyl->GetTexCoords(1, uv);
    const std::vector<double> first{
        0.5 - kPi / 2, 0, 0.5 + (1.0 / 12 - 0.5) * kPi, 0, 0.5 + (1.0 / 12 - 0.5) * kPi, 1,
        0.5 - kPi / 2, 1};
    ASSERT_EQ(uv.size(), first.size());
    for (std::size_t i = 0; i < uv.size(); ++i)
        EXPECT_NEAR(uv[i], first[i], 1e-15) << i;
    cyl->GetTexCoords(0, uv); // the top: vertex 0 at (0, 5) of the top frame
    EXPECT_NEAR(uv[0], 0.5, 1e-15);
    // The point (0, 5) divided by s = 10 and centred at 0.5 gives (0.5, 1).
    EXPECT_NEAR(uv[1], 1.0, 1e-15);
}

TEST(SolidCylinder, TruncatedConeNormals) {
    const std::unique_ptr<CGOb> cyl(new CGOb_3D_Cyl(12, 2.0, 5.0, 4.0));
    const auto& normals = cyl->GetVertexNormals();
    // One normal per column is enough, because the normal of a cone does not change along a
    // straight generatrix. The top and bottom corners of a column share it.
    ASSERT_EQ(normals.size(), 12u);
    // The radius shrinks by 3 over a height of 4, so the generatrix has length 5 and the normal is
    // 4 / 5 outward and 3 / 5 upward. Column 0 lies at +Y.
    ExpectNear(normals[0], {0, 0.8, 0.6}, 1e-12, "column 0");
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(normals[i].z, 0.6, 1e-12) << i;
    const auto straight = CGOb_3D_Cyl::Create();
    for (const CUVec& n : straight->GetVertexNormals())
        EXPECT_NEAR(n.z, 0.0, 1e-15);
    // Side face 1 + i uses (N[i], N[i'], N[i'], N[i]).
    EXPECT_EQ(cyl->GetFaces()[12].GetVertexNormalIndex(0), 11);
    EXPECT_EQ(cyl->GetFaces()[12].GetVertexNormalIndex(1), 0);
    EXPECT_EQ(cyl->GetFaces()[12].GetVertexNormalIndex(2), 0);
    EXPECT_EQ(cyl->GetFaces()[12].GetVertexNormalIndex(3), 11);
    EXPECT_EQ(cyl->GetFaces()[0].GetVertexNormalIndex(0), -1) << "the caps stay flat";
}

TEST(SolidCylinder, SideFramesAndCaps) {
    const auto cyl = CGOb_3D_Cyl::Create();
    ExpectSameFrame(cyl->GetRefCS(0),
                    CCS({1, 0, 0, true}, {0, 1, 0, true}, {0, 0, 1, true}, {0, 0, 10}), 1e-12,
                    "top");
    ExpectSameFrame(cyl->GetRefCS(1),
                    CCS({1, 0, 0, true}, {0, -1, 0, true}, {0, 0, -1, true}, {0, 0, 0}), 1e-12,
                    "bottom");
    // As on the cone, the bottom is the last face but frame 1; side i is face i + 1 and frame i +
    // 2.
    ExpectSameFrame(cyl->GetFaceCS(13), cyl->GetRefCS(1), 0.0, "bottom face");
    // Side frames: X along the bottom edge counter-clockwise, Y up, Z outward.
    for (int k = 2; k <= 13; ++k) {
        const CCS f = cyl->GetRefCS(k);
        const int i = k - 2;
        // Exactly upright only because the two radii are equal and the wall is vertical.
        EXPECT_NEAR(f.AxisY().z, 1.0, 1e-12) << k;
        ExpectNear(f.AxisZ(), cyl->GetFaces()[k - 1].GetNormal(), 1e-12);
        EXPECT_GT(Dot(f.AxisX(), Vertex(*cyl, 12 + (i + 1) % 12) - Vertex(*cyl, 12 + i)), 0.0);
        EXPECT_NEAR(f.Origin().z, 5.0, 1e-12);
    }
}

TEST(SolidCylinderNH, RingsAndFacesOfFourByThree) {
    const std::unique_ptr<CGOb> cyl(new CGOb_3D_Cyl_nH(4, 3, 2.0, 5.0, 6.0));
    // Rings are numbered from the top with four vertices each, and face 1 + band * n + column
    // covers one cell. Face 5 is therefore band 1, column 0, between ring 2 (from vertex 8) and
    // ring 1 (from vertex 4).
    EXPECT_EQ(cyl->GetFaces()[5].GetVertices(), (std::vector<int>{8, 9, 5, 4}));
    EXPECT_EQ(cyl->GetFaces()[13].GetVertices(), (std::vector<int>{15, 14, 13, 12}));
    // Ring 1 radius 3 at height 4, ring 2 radius 4 at height 2.
    ExpectNear(Vertex(*cyl, 4), {0, 3, 4}, 1e-12);
    // The radius changes evenly from 2 to 5 across three bands, by 1 per ring, while the height
    // falls by 2.
    ExpectNear(Vertex(*cyl, 8), {0, 4, 2}, 1e-12);
    // The wire frame is the plain cylinder's: verticals from the top to the bottom ring.
    EXPECT_EQ(cyl->GetEdges()[4], (CGObEdge{0, 12}));
    // The bands split the plain band evenly.
    std::vector<double> lower;
    std::vector<double> upper;
    cyl->GetTexCoords(9, lower); // band 2, column 0
    cyl->GetTexCoords(1, upper); // band 0, column 0
    // The scale is the larger of the full width L and the slant length S, where S = sqrt(6 * 6 + 3
    // * 3), about 6.708. The band therefore fills only 0.6708 of the unit square's height.
    const double s = 2.0 * 5.0;  // L = 10 > S = sqrt(45)
    const double S = std::sqrt(45.0);
    EXPECT_NEAR(lower[1], 0.5 - 0.5 * S / s, 1e-15);
    // Corner 2 is the upper edge of the lowest band, two thirds of the way down. In numbers the
    // lowest band runs in v from 0.165 to 0.388, and the top of the mantle lies at 0.835.
    EXPECT_NEAR(lower[5], 0.5 + (0.5 - 2.0 / 3.0) * S / s, 1e-15);
    EXPECT_NEAR(upper[5], 0.5 + 0.5 * S / s, 1e-15);
    EXPECT_EQ(lower[0], upper[0]);
}

TEST(SolidCylinderNH, OneSectionEqualsThePlainCylinder) {
    const struct {
        int n;
        double rt, rb, h;
    } shapes[] = {{12, 5, 5, 10}, {3, 2, 5, 4}, {7, 1000, 0.5, 3}};
    for (const auto& sh : shapes) {
        const std::unique_ptr<CGOb> plain(new CGOb_3D_Cyl(sh.n, sh.rt, sh.rb, sh.h));
        const std::unique_ptr<CGOb> banded(new CGOb_3D_Cyl_nH(sh.n, 1, sh.rt, sh.rb, sh.h));
        PlaceAskew(*plain);
        PlaceAskew(*banded);
        const test::ObjectSnapshot a = test::Snapshot(*plain);
        const test::ObjectSnapshot b = test::Snapshot(*banded);
        // Bit for bit and not merely close, so with one section both types have to compute their
        // vertices and normals in a way that rounds the same.
        EXPECT_TRUE(test::SameBitsVec(a.vertices, b.vertices));
        EXPECT_EQ(a.edges, b.edges);
        EXPECT_EQ(a.faces, b.faces);
        EXPECT_EQ(a.refCSCount, b.refCSCount);
        EXPECT_TRUE(test::SameBitsVec(plain->GetVertexNormals(), banded->GetVertexNormals()));
        for (int f = 0; f < plain->GetFaceCount(); ++f) {
            EXPECT_EQ(plain->GetFaceZone(f), banded->GetFaceZone(f));
            std::vector<double> uvA;
            std::vector<double> uvB;
            plain->GetTexCoords(f, uvA);
            banded->GetTexCoords(f, uvB);
            EXPECT_EQ(uvA, uvB) << "face " << f;
        }
        // Frames may differ by rounding. The shape with radius 1000 has coordinates of that size,
        // so the tolerance grows with the bounding radius, while small shapes keep 1e-12.
        const double tol = 1e-12 * std::max(1.0, plain->GetBoundRadius());
        for (int k = -1; k <= plain->GetRefCSCount(); ++k)
            ExpectSameFrame(plain->GetRefCS(k), banded->GetRefCS(k), tol,
                            "frame " + std::to_string(k));
    }
}

TEST(SolidCylinderNH, ChildOnAMantleStripStaysWhenSectionsChange) {
    CGSc scene;
    scene.AddObject(std::unique_ptr<CGOb>(new CGOb_3D_Cyl_nH(8, 1, 3.0, 6.0, 9.0)));
    // The scene holds the parent, and the pointer is kept to edit it in place.
    CGOb* parent = scene.GetObjectAt(0);
    ASSERT_NE(parent, nullptr);
    auto child = CGOb_3D_Box::Create();
    child->SetParentIndex(0);
    child->SetRefCSIndex(4); // mantle strip 2
    CGOb* c = child.get();
    scene.AddObject(std::move(child));
    c->UpdateOwnCS();
    const CCS before = c->GetOwnCS();
    ASSERT_TRUE(parent->SetParamN(1, 10));
    EXPECT_EQ(parent->GetFaceCount(), 8 * 10 + 2);
    // Frames are counted per strip over the full height, 8 + 2 = 10, although there are now 82
    // faces. Index 4 still names the same strip; were the frames per face, the child would jump.
    EXPECT_EQ(parent->GetRefCSCount(), 10);
    // The child is not updated explicitly after the edit; its own frame must be right as it
    // stands.
    ExpectSameFrame(c->GetOwnCS(), before, 1e-12, "child");
}

// ----- elliptical cylinder --------------------------------------------------------------

TEST(SolidEllipticalCylinder, DefaultIsAnUprightCylinder) {
    const auto cyl = CGOb_3D_CylE::Create();
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        const int i1 = (i + 1) % n;
        // Middle vertex n + i belongs to the column between generatrices i and i + 1 and lies at
        // the mean of its four corners, not on a generatrix. The rings are stored top, middle,
        // bottom, starting at 0, n and 2n.
        const CVec expected = 0.25 * (Vertex(*cyl, i) + Vertex(*cyl, i1) +
                                      Vertex(*cyl, 2 * n + i1) + Vertex(*cyl, 2 * n + i));
        ExpectNear(Vertex(*cyl, n + i), expected, 1e-12, "middle");
        EXPECT_NEAR(Vertex(*cyl, n + i).z, 5.0, 1e-12);
        // The four triangles of a column are coplanar.
        for (int p = 1; p < 4; ++p)
            EXPECT_NEAR(Dot(cyl->GetFaces()[1 + 4 * i].GetNormal(),
                            cyl->GetFaces()[1 + 4 * i + p].GetNormal()),
                        1.0, 1e-12);
    }
    // Column i owns faces 1 + 4i to 4 + 4i, and each triangle ends at the middle vertex. The first
    // rests on the bottom edge, the third on the top edge, and the fourth on the column's own
    // generatrix, as the last column shows with (11, 35, 23).
    EXPECT_EQ(cyl->GetFaces()[1].GetVertices(), (std::vector<int>{24, 25, 12}));
    EXPECT_EQ(cyl->GetFaces()[48].GetVertices(), (std::vector<int>{11, 35, 23}));
    EXPECT_EQ(cyl->GetFaces()[49].GetVertices(),
              (std::vector<int>{24, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25}));
    // The strip frames are the plain cylinder's side frames.
    const auto plain = CGOb_3D_Cyl::Create();
    for (int k = -1; k <= 14; ++k)
        ExpectSameFrame(cyl->GetRefCS(k), plain->GetRefCS(k), 1e-12, "frame " + std::to_string(k));
    // s = 10: the middle vertex of column 0 at the centre of its band strip.
    std::vector<double> uv;
    cyl->GetTexCoords(1, uv);
    ASSERT_EQ(uv.size(), 6u);
    EXPECT_NEAR(uv[0], 0.5 - kPi / 2, 1e-15);
    EXPECT_NEAR(uv[1], 0.0, 1e-15);
    EXPECT_NEAR(uv[4], 0.5 + (0.5 / 12 - 0.5) * kPi, 1e-15);
    EXPECT_NEAR(uv[5], 0.5, 1e-15);
    cyl->GetTexCoords(3, uv); // the upper triangle (top i', top i, middle)
    EXPECT_NEAR(uv[0], 0.5 + (1.0 / 12 - 0.5) * kPi, 1e-15);
    EXPECT_NEAR(uv[1], 1.0, 1e-15);
    EXPECT_NEAR(uv[2], 0.5 - kPi / 2, 1e-15);
}

TEST(SolidEllipticalCylinder, ObliqueCylinder) {
    const std::unique_ptr<CGOb> cyl(new CGOb_3D_CylE(12, 5, 5, 5, 0, 5, 5, 10));
    // The shift moves the top's centre to (5, 0, 10), so the top frames follow it, while the
    // reference point is half way between the centres of bottom and top.
    ExpectNear(cyl->GetRefCS(0).Origin(), {5, 0, 10}, 1e-12, "top frame");
    ExpectNear(cyl->GetFaceCS(0).Origin(), {5, 0, 10}, 1e-12, "top face frame");
    ExpectNear(cyl->GetRefPoint(), {2.5, 0, 5}, 1e-12, "reference point");
    for (int i = 0; i < 12; ++i)
        ExpectNear(Vertex(*cyl, i) - Vertex(*cyl, 24 + i), {5, 0, 10}, 1e-12, "generatrix");
}

// The ring normals are the exact normals of the ruled mantle: perpendicular to the
// generatrix and to the ring's tangent, pointing outward; a middle normal is the mean of
// its column's four triangle normals.
TEST(SolidEllipticalCylinder, NormalsOfTheRuledMantle) {
    // The first shape is warped without a shift. The second has different proportions at its two
    // ends, a shifted top and an odd number of columns, so no symmetry can hide an index error.
    const std::unique_ptr<CGOb> shapes[] = {
        std::unique_ptr<CGOb>(new CGOb_3D_CylE(12, 10, 5, 0, 0, 5, 5, 10)),
        std::unique_ptr<CGOb>(new CGOb_3D_CylE(9, 3, 7, -4, 6, 8, 2, 5)),
    };
    for (const auto& cyl : shapes) {
        PlaceAskew(*cyl);
        const int n = cyl->GetParamN(0);
        const auto& N = cyl->GetVertexNormals();
        // Three normals per column, against one on the plain cylinder: when the ellipses are not
        // similar, the tangents at the two ends of a generatrix differ and so do the normals.
        ASSERT_EQ(static_cast<int>(N.size()), 3 * n);
        // The top may be shifted, so its centre is read from the top face's frame. The own origin
        // marks only the centre of the bottom.
        const CVec axisTop = cyl->GetFaceCS(0).Origin();
        const CVec axisBottom = cyl->GetShiftedOwnCS().Origin();
        for (int i = 0; i < n; ++i) {
            const int i1 = (i + 1) % n;
            // Adding n first keeps the remainder from going negative: for i = 0 and n = 9 it gives
            // 8.
            const int i0 = (i + n - 1) % n;
            const CVec gen = Vertex(*cyl, i) - Vertex(*cyl, 2 * n + i);
            const CVec tanTop = Vertex(*cyl, i1) - Vertex(*cyl, i0);
            const CVec tanBottom = Vertex(*cyl, 2 * n + i1) - Vertex(*cyl, 2 * n + i0);
            EXPECT_NEAR(Dot(N[i], gen), 0.0, 1e-12) << i;
            EXPECT_NEAR(Dot(N[2 * n + i], gen), 0.0, 1e-12) << i;
            // The chord between the neighbours is parallel to the ellipse's tangent.
            EXPECT_NEAR(Dot(N[i], tanTop), 0.0, 1e-12) << i;
            EXPECT_NEAR(Dot(N[2 * n + i], tanBottom), 0.0, 1e-12) << i;
            // The perpendicular checks above would also accept a normal pointing inward. These two
            // settle the sign.
            EXPECT_GT(Dot(N[i], Vertex(*cyl, i) - axisTop), 0.0) << i;
            EXPECT_GT(Dot(N[2 * n + i], Vertex(*cyl, 2 * n + i) - axisBottom), 0.0) << i;

            // The sum takes the four unit normals with equal weight, whatever the areas of their
            // triangles, and is then divided by its own length.
            CVec sum;
            for (int p = 0; p < 4; ++p)
                sum = sum + cyl->GetFaces()[1 + 4 * i + p].GetNormal();
            ExpectNear(N[n + i], sum / sum.Length(), 1e-12, "middle");
            // Each triangle refers to the normals of its own vertices, the last column too.
            for (int p = 0; p < 4; ++p) {
                const CGObFace& f = cyl->GetFaces()[1 + 4 * i + p];
                for (int corner = 0; corner < 3; ++corner)
                    EXPECT_EQ(f.GetVertexNormalIndex(corner), f.GetVertex(corner));
            }
        }
    }
}

TEST(SolidEllipticalCylinder, StripFramesPointUpAndOut) {
    const std::unique_ptr<CGOb> cyl(new CGOb_3D_CylE(10, 3, 7, -4, 6, 8, 2, 5));
    PlaceAskew(*cyl);
    const int n = 10;
    for (int c = 0; c < n; ++c) {
        const int c1 = (c + 1) % n;
        const CCS f = cyl->GetRefCS(c + 2);
        // The corners of a twisted strip need not lie in one plane. The frame is fixed at the
        // middle vertex, and its axes are checked only for pointing to the correct side.
        ExpectNear(f.Origin(), Vertex(*cyl, n + c), 1e-12, "origin at the middle vertex");
        CVec out;
        for (int p = 0; p < 4; ++p)
            out = out + cyl->GetFaces()[1 + 4 * c + p].GetNormal();
        EXPECT_GT(Dot(f.AxisZ(), out), 0.0) << c;
        EXPECT_GT(Dot(f.AxisY(), Vertex(*cyl, c) - Vertex(*cyl, 2 * n + c)), 0.0) << c;
        EXPECT_GT(Dot(f.AxisX(), Vertex(*cyl, 2 * n + c1) - Vertex(*cyl, 2 * n + c)), 0.0) << c;
    }
}

// ----- prism on a circular segment ------------------------------------------------------

TEST(SolidSegmentPrism, DefaultHalfCylinder) {
    const auto prism = CGOb_3D_CylSg::Create();
    const double c30 = 5.0 * std::cos(kPi / 6);
    // Vertices 0 and 1 are the ends of the chord, at +X and -X. From 1 the arc runs through -Y
    // back towards 0, and a ring has n + 1 = 7 vertices, so the bottom ring starts at 7.
    const std::vector<CVec> top{{5, 0, 10},  {-5, 0, 10},     {-c30, -2.5, 10}, {-2.5, -c30, 10},
                                {0, -5, 10}, {2.5, -c30, 10}, {c30, -2.5, 10}};
    for (int i = 0; i < 7; ++i) {
        ExpectNear(Vertex(*prism, i), top[i], 1e-12, "top " + std::to_string(i));
        ExpectNear(Vertex(*prism, 7 + i), top[i] - CVec{0, 0, 10}, 1e-12,
                   "bottom " + std::to_string(i));
    }
    EXPECT_EQ(Vertex(*prism, 0), (CVec{5, 0, 10})) << "chord ends are exact";
    EXPECT_EQ(prism->GetRefPoint(), (CVec{0, 0, 5}));
    EXPECT_EQ(prism->GetFaces()[1].GetVertices(), (std::vector<int>{8, 9, 2, 1}));
    // The last curved face ends on column 0, the other end of the chord. The flat side, face 7,
    // then joins columns 0 and 1.
    EXPECT_EQ(prism->GetFaces()[6].GetVertices(), (std::vector<int>{13, 7, 0, 6}));
    EXPECT_EQ(prism->GetFaces()[7].GetVertices(), (std::vector<int>{7, 8, 1, 0}));
    EXPECT_EQ(prism->GetFaces()[8].GetVertices(), (std::vector<int>{8, 7, 13, 12, 11, 10, 9}));
    ExpectNear(prism->GetFaces()[7].GetNormal(), {0, 1, 0}, 1e-15, "flat side");
    // rt = rb: every arc normal horizontal, (cos t_j, sin t_j, 0).
    const auto& N = prism->GetVertexNormals();
    ASSERT_EQ(N.size(), 7u);
    for (int j = 0; j <= 6; ++j) {
        // The arc runs from -180 to 0 degrees in steps of 30, so normal 0 belongs to vertex 1 and
        // normal 6 to vertex 0. The normals are not in vertex order.
        const double t = -kPi + j * kPi / 6;
        ExpectNear(N[j], {std::cos(t), std::sin(t), 0}, 1e-12, "normal " + std::to_string(j));
    }
    // Curved face k refers to (N[k-1], N[k], N[k], N[k-1]).
    EXPECT_EQ(prism->GetFaces()[6].GetVertexNormalIndex(0), 5);
    EXPECT_EQ(prism->GetFaces()[6].GetVertexNormalIndex(1), 6);
    EXPECT_EQ(prism->GetFaces()[7].GetVertexNormalIndex(0), -1) << "the flat side stays flat";
}

TEST(SolidSegmentPrism, FixedFrames) {
    const auto prism = CGOb_3D_CylSg::Create();
    ExpectSameFrame(prism->GetRefCS(0),
                    CCS({-1, 0, 0, true}, {0, -1, 0, true}, {0, 0, 1, true}, {0, 0, 10}), 1e-12,
                    "top circle centre");
    // The segment reaches from the chord at y = 0 to the arc at y = -5, so the middle of its depth
    // is at -2.5.
    ExpectNear(prism->GetRefCS(1).Origin(), {0, -2.5, 10}, 1e-12, "top depth middle");
    ExpectSameFrame(prism->GetRefCS(2),
                    CCS({-1, 0, 0, true}, {0, 0, 1, true}, {0, 1, 0, true}, {0, 0, 5}), 1e-12,
                    "flat side");
    ExpectSameFrame(prism->GetRefCS(3),
                    CCS({1, 0, 0, true}, {0, -1, 0, true}, {0, 0, -1, true}, {0, 0, 0}), 1e-12,
                    "bottom circle centre");
    ExpectSameFrame(prism->GetRefCS(4),
                    CCS({1, 0, 0, true}, {0, -1, 0, true}, {0, 0, -1, true}, {0, -2.5, 0}), 1e-12,
                    "bottom depth middle");
    // A = 270: the circle's centre lies on the arc's side of the chord (towards -Y).
    const std::unique_ptr<CGOb> wide(new CGOb_3D_CylSg(6, 5, 5, 10, 270));
    // The own origin is the middle of the chord, and the circle's centre lies at y = r * cos(A /
    // 2). For 270 degrees that is 5 * cos(135) = -3.54, for 180 degrees it is 0, and below 180 it
    // moves to the other side of the chord.
    ExpectNear(wide->GetRefCS(0).Origin(), {0, -5 * std::sqrt(0.5), 10}, 1e-12, "A 270");
}

TEST(SolidSegmentPrism, StripFramesFollowTheArc) {
    const std::unique_ptr<CGOb> prism(new CGOb_3D_CylSg(7, 2, 5, 4, 250));
    PlaceAskew(*prism);
    const int n = 7;
    const int m = n + 1;
    for (int c = 1; c <= n; ++c) {
        // After the last arc column comes column 0 and not 1. Wrapping with a modulus of n would
        // give the wrong neighbour, since a ring holds n + 1 vertices.
        const int c1 = c == n ? 0 : c + 1;
        // Frames 0 to 4 are the fixed ones, so strip c, which is also face c, has frame c + 4.
        const CCS f = prism->GetRefCS(c + 4);
        const CVec mean = 0.25 * (Vertex(*prism, c) + Vertex(*prism, c1) + Vertex(*prism, m + c) +
                                  Vertex(*prism, m + c1));
        ExpectNear(f.Origin(), mean, 1e-12, "origin");
        EXPECT_NEAR(Dot(f.AxisZ(), prism->GetFaces()[c].GetNormal()), 1.0, 1e-12) << c;
        EXPECT_GT(Dot(f.AxisY(), Vertex(*prism, c) - Vertex(*prism, m + c)), 0.0) << c;
        EXPECT_GT(Dot(f.AxisX(), Vertex(*prism, c1) - Vertex(*prism, c)), 0.0) << c;
    }
}

TEST(SolidSegmentPrism, ConicalNormalsAreExact) {
    const std::unique_ptr<CGOb> prism(new CGOb_3D_CylSg(9, 2, 5, 4, 250));
    PlaceAskew(*prism);
    const int n = 9;
    const int m = n + 1;
    const auto& N = prism->GetVertexNormals();
    // Normal j belongs to column j + 1 (j < n) and normal n to column 0.
    for (int j = 0; j <= n; ++j) {
        const int col = j < n ? j + 1 : 0;
        // Runs from the bottom vertex to the top vertex of the same column. One normal serves both
        // ends, as on the truncated cone.
        const CVec gen = Vertex(*prism, col) - Vertex(*prism, m + col);
        EXPECT_NEAR(Dot(N[j], gen), 0.0, 1e-12) << j;
        EXPECT_NEAR(N[j].Length(), 1.0, 1e-12) << j;
    }
}

TEST(SolidSegmentPrism, TextureScaleAndAlmostFullCylinder) {
    const auto prism = CGOb_3D_CylSg::Create();
    // W = 10, D = 5, S = 10: s = 10 and q = pi/2; the band spans v from 0 to 1.
    std::vector<double> uv;
    prism->GetTexCoords(1, uv);
    ASSERT_EQ(uv.size(), 8u);
    // The band is the arc length pi * 5 divided by 10, about 1.571, centred on 0.5. It runs in u
    // from about -0.285 to 1.285.
    EXPECT_NEAR(uv[0], 0.5 - kPi / 4, 1e-15);
    EXPECT_NEAR(uv[1], 0.0, 1e-15);
    EXPECT_NEAR(uv[2], 0.5 + (1.0 / 6 - 0.5) * kPi / 2, 1e-15);
    EXPECT_NEAR(uv[5], 1.0, 1e-15);
    prism->GetTexCoords(6, uv);
    // The last curved face ends at column 0, and this corner has to reach the end of the band.
    EXPECT_NEAR(uv[2], 0.5 + kPi / 4, 1e-15);
    // The flat side in its face frame: 10 wide, 10 high, filling the unit square.
    prism->GetTexCoords(7, uv);
    const std::vector<double> flat{0, 0, 1, 0, 1, 1, 0, 1};
    ASSERT_EQ(uv.size(), flat.size());
    for (std::size_t i = 0; i < uv.size(); ++i)
        EXPECT_NEAR(uv[i], flat[i], 1e-12) << i;

    const std::unique_ptr<CGOb> full(new CGOb_3D_CylSg(6, 5, 5, 10, 355));
    // The open gap is 5 degrees wide, so the chord is 2 * 5 * sin(2.5 degrees) = 0.436. Even this
    // narrow flat side must keep its two ends apart.
    EXPECT_NEAR((Vertex(*full, 0) - Vertex(*full, 1)).Length(), 0.436, 5e-4);
}

} // namespace
} // namespace korvel
