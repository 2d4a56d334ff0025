// View-volume culling, render bits of faces and the sun-frame boxes, without OpenGL.

#include <cmath>

#include <ostream>

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "render/gl/CViewCamera.h"
#include "render/gl/CViewVolume.h"
#include "render/gl/SceneFaceWork.h"
#include "scene/CGOb_3D_Sph.h"
#include "scene/CGSc.h"

namespace korvel::test {
namespace {

// A camera 10 units south of the origin looking north: camera x = world x, camera
// y = world z, the eye at (0, -10, 0).
GScCamera SouthCamera(double d, double hw, double hh) {
    GScCamera cam;
    cam.cs =
        CCS(CUVec(1, 0, 0, true), CUVec(0, 0, 1, true), CUVec(0, -1, 0, true), CVec(0, -10, 0));
    cam.eye = CVec(0, -10, 0);
    cam.viewDir = CUVec(0, 1, 0, true);
    cam.eyeDistance = d;
    cam.nearHalfWidth = hw;
    cam.nearHalfHeight = hh;
    return cam;
}

struct SphereCase {
    bool perspective;
    CVec centre;
    double radius;
    bool outside;
};

void PrintTo(const SphereCase& c, std::ostream* os) {
    *os << (c.perspective ? "persp" : "ortho") << " (" << c.centre.x << "," << c.centre.y << ","
        << c.centre.z << ") r" << c.radius;
}

class ViewVolumeRules : public ::testing::TestWithParam<SphereCase> {};

TEST_P(ViewVolumeRules, SphereOutside) {
    // Near plane at 1 (y = -9), half extents 1 x 0.5 there: in perspective the side
    // planes open at 45 degrees horizontally.
    const CViewVolume volume(SouthCamera(1.0, 1.0, 0.5), GetParam().perspective);
    EXPECT_EQ(volume.SphereOutside(GetParam().centre, GetParam().radius), GetParam().outside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewVolumeRules,
    ::testing::Values(
        // In front, on the axis.
        SphereCase{true, CVec(0, 0, 0), 1.0, false}, SphereCase{false, CVec(0, 0, 0), 1.0, false},
        // Behind the near plane (between it and the eye, or behind the eye).
        SphereCase{true, CVec(0, -9.5, 0), 0.4, true},
        SphereCase{true, CVec(0, -9.5, 0), 0.6, false},
        SphereCase{true, CVec(0, -20, 0), 1.0, true},
        // Perspective: at depth 10 the volume reaches x = +-10 and z = +-5.
        SphereCase{true, CVec(9.0, 0, 0), 0.5, false},
        SphereCase{true, CVec(12.0, 0, 0), 1.0, true},
        SphereCase{true, CVec(-12.0, 0, 0), 1.0, true},
        SphereCase{true, CVec(0, 0, 7.0), 1.0, true},
        SphereCase{true, CVec(0, 0, -5.5), 1.0, false},
        // A sphere whose centre lies exactly its radius beyond a plane is not outside.
        SphereCase{false, CVec(2.0, 0, 0), 1.0, false},
        SphereCase{false, CVec(2.0 + 1e-9, 0, 0), 1.0, true},
        // Orthographic: the sides stay at x = +-1, z = +-0.5 at every depth.
        SphereCase{false, CVec(3.0, 0, 0), 1.0, true},
        SphereCase{false, CVec(0, 100, 1.2), 0.5, true},
        SphereCase{false, CVec(0, 100, 0.9), 0.5, false},
        // No far plane.
        SphereCase{true, CVec(0, 1e6, 0), 1.0, false}));

TEST(SunBoxes, FirstVertexExactLaterOnesWidened) {
    const CCS sun; // identity
    const std::vector<CVec> v{CVec(1, 2, 3), CVec(0, 2, 5), CVec(1, 4, 3)};
    const std::vector<int> idx{0, 1, 2};
    const SunBox box = FaceSunBox(sun, v, idx);
    EXPECT_EQ(box.MinX(), 0.0 - 1e-6);
    EXPECT_EQ(box.MaxX(), 1.0);
    EXPECT_EQ(box.MinY(), 2.0);
    EXPECT_EQ(box.MaxY(), 4.0 + 1e-6);
    EXPECT_EQ(box.MinZ(), 3.0);
    EXPECT_EQ(box.MaxZ(), 5.0 + 1e-6);
}

struct OverlapCase {
    SunBox receiver;
    SunBox caster;
    bool overlap;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    for (double v : c.caster.v) {
        *os << v << " ";
    }
}

class BoxOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(BoxOverlap, FiveConditions) {
    EXPECT_EQ(SunBoxOverlap(GetParam().receiver, GetParam().caster), GetParam().overlap);
}

const SunBox kUnit{{0, 1, 0, 1, 0, 1}};

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlap,
    ::testing::Values(OverlapCase{kUnit, kUnit, true},
                      // Touching counts.
                      OverlapCase{kUnit, SunBox{{1, 2, 1, 2, 1, 2}}, true},
                      // Apart across the sun in x or y.
                      OverlapCase{kUnit, SunBox{{1.1, 2, 0, 1, 0, 1}}, false},
                      OverlapCase{kUnit, SunBox{{-2, -0.1, 0, 1, 0, 1}}, false},
                      OverlapCase{kUnit, SunBox{{0, 1, 1.1, 2, 0, 1}}, false},
                      OverlapCase{kUnit, SunBox{{0, 1, -2, -0.1, 0, 1}}, false},
                      // A caster wholly below the receiver's lowest point cannot shade it.
                      OverlapCase{kUnit, SunBox{{0, 1, 0, 1, -3, -0.1}}, false},
                      OverlapCase{kUnit, SunBox{{0, 1, 0, 1, -3, 0}}, true},
                      // Far toward the sun still shades.
                      OverlapCase{kUnit, SunBox{{0, 1, 0, 1, 50, 60}}, true}));

struct FaceBitsFixture : ::testing::Test {
    FaceBitsFixture() {
        box = AddBox(scene, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0);
        scene.UpdateExtent();
    }
    // The default viewpoint (south-south-east, 45 degrees up), sun at equinox noon.
    void Prepare(bool shadows, const GScViewState& view = GScViewState{}) {
        CViewCamera cam;
        cam.SetViewport(400, 300);
        cam.UpdateViewVolume(scene, view, 1280);
        cam.SetupModelView(view);
        cam.PassCameraToScene(scene, true);
        PrepareFaces(scene, shadows, work);
    }
    // The face of an object whose normal is closest to n.
    static const CGObFace& FaceToward(const CGOb& obj, const CVec& n) {
        const CGObFace* best = nullptr;
        for (const CGObFace& f : obj.GetFaces()) {
            if (!best || Dot(f.GetNormal(), n) > Dot(best->GetNormal(), n)) {
                best = &f;
            }
        }
        return *best;
    }
    CGSc scene;
    CGOb* box = nullptr;
    SceneFaceWork work;
};

TEST_F(FaceBitsFixture, FrontSunwardAndSunlitFaces) {
    Prepare(false);
    const CGObFace& top = FaceToward(*box, CVec(0, 0, 1));
    const CGObFace& south = FaceToward(*box, CVec(0, -1, 0));
    const CGObFace& north = FaceToward(*box, CVec(0, 1, 0));
    const CGObFace& bottom = FaceToward(*box, CVec(0, 0, -1));
    const CGObFace& east = FaceToward(*box, CVec(1, 0, 0));
    // Seen from the south-south-east above: top, south and east are toward the eye.
    EXPECT_EQ(top.RenderBits() & (GOBF_FRONT | GOBF_CULLED), GOBF_FRONT);
    EXPECT_TRUE(south.RenderBits() & GOBF_FRONT);
    EXPECT_TRUE(east.RenderBits() & GOBF_FRONT);
    EXPECT_FALSE(north.RenderBits() & GOBF_FRONT);
    EXPECT_FALSE(bottom.RenderBits() & GOBF_FRONT);
    // The sun due south at 45 degrees.
    EXPECT_TRUE(top.RenderBits() & GOBF_SUNWARD);
    EXPECT_TRUE(south.RenderBits() & GOBF_SUNLIT);
    EXPECT_FALSE(north.RenderBits() & GOBF_SUNWARD);
    EXPECT_FALSE(east.RenderBits() & GOBF_SUNWARD); // the sun grazes it: incidence ~0
    EXPECT_NEAR(top.RendererValues()[0], std::sin(std::acos(-1.0) / 4), 1e-9);
    EXPECT_FALSE(work.objectCulled[0]);
    // The box is flat shaded.
    EXPECT_FALSE(top.RenderBits() & GOBF_SMOOTH);
}

TEST_F(FaceBitsFixture, SpecularNeedsReflectionObjectAndZone) {
    for (int z = 0; z < box->GetZoneCount(); ++z) {
        box->SetZoneFlag(z, FlagBit(GOBZ_SPECULAR), true);
    }
    Prepare(false);
    EXPECT_TRUE(box->GetFaces()[0].RenderBits() & GOBF_SPECULAR);
    box->SetFlag(FlagBit(GOB_NO_SPECULAR), true);
    Prepare(false);
    EXPECT_FALSE(box->GetFaces()[0].RenderBits() & GOBF_SPECULAR);
    box->SetFlag(FlagBit(GOB_NO_SPECULAR), false);
    scene.SetDisplayOption(FlagBit(GSC_SHOW_REFLECTION), false);
    Prepare(false);
    for (const CGObFace& f : box->GetFaces()) {
        EXPECT_FALSE(f.RenderBits() & GOBF_SPECULAR);
    }
}

TEST_F(FaceBitsFixture, ObjectsOutsideTheViewAreCulledButStillCast) {
    AddBox(scene, 1.0, 1.0, 1.0, 500.0, 0.0, 0.0); // outside: the extent is not updated
    Prepare(true);
    EXPECT_FALSE(work.objectCulled[0]);
    EXPECT_TRUE(work.objectCulled[1]);
    const CGOb& far = *scene.GetObjectAt(1);
    for (const CGObFace& f : far.GetFaces()) {
        EXPECT_EQ(f.RenderBits() & (GOBF_CULLED | GOBF_FRONT), GOBF_CULLED);
    }
    // Its sunward faces still have their boxes for the shadows.
    const CGObFace& top = FaceToward(far, CVec(0, 0, 1));
    EXPECT_TRUE(top.RenderBits() & GOBF_SUNWARD);
    const SunBox& b = work.objectBox[1];
    EXPECT_GT(b.MaxX() - b.MinX(), 0.5);
}

TEST_F(FaceBitsFixture, ObjectBoxJoinsSunwardShadowerFaces) {
    Prepare(true);
    const CCS& sun = scene.GetSunCS();
    // Every vertex of a sunward face lies inside the object's box.
    const SunBox& ob = work.objectBox[0];
    for (std::size_t f = 0; f < box->GetFaces().size(); ++f) {
        const CGObFace& face = box->GetFaces()[f];
        if (!(face.RenderBits() & GOBF_SUNWARD)) {
            continue;
        }
        for (int idx : face.GetVertices()) {
            const CVec p = sun.ToLocal(box->GetVertices()[static_cast<std::size_t>(idx)]);
            EXPECT_GE(p.x, ob.MinX() - 1e-12);
            EXPECT_LE(p.x, ob.MaxX() + 1e-12);
            EXPECT_GE(p.z, ob.MinZ() - 1e-12);
            EXPECT_LE(p.z, ob.MaxZ() + 1e-12);
        }
    }
    // A zone that casts no shadow leaves the object's box at its start point.
    for (int z = 0; z < box->GetZoneCount(); ++z) {
        box->SetZoneFlag(z, FlagBit(GOBZ_NO_SHADOWER), true);
    }
    Prepare(true);
    const SunBox& none = work.objectBox[0];
    EXPECT_EQ(none.MinX(), none.MaxX());
    EXPECT_EQ(none.MinZ(), none.MaxZ());
}

TEST(FaceBitsSmooth, SmoothFaceIsSunlitThroughItsVertexNormals) {
    CGSc scene;
    const int i = scene.AddObject(std::make_unique<CGOb_3D_Sph>(12, 8, 2.0));
    CGOb* sph = scene.GetObjectAt(i);
    ASSERT_TRUE(sph->HasFlag(GOB_SMOOTH_ALLOWED));
    sph->SetFlag(FlagBit(GOB_SMOOTH), true);
    scene.UpdateExtent();
    CViewCamera cam;
    GScViewState view;
    cam.SetViewport(400, 300);
    cam.UpdateViewVolume(scene, view, 1280);
    cam.SetupModelView(view);
    cam.PassCameraToScene(scene, true);
    SceneFaceWork work;
    PrepareFaces(scene, false, work);
    int litThroughVertices = 0;
    for (const CGObFace& f : sph->GetFaces()) {
        EXPECT_TRUE(f.RenderBits() & GOBF_SMOOTH);
        if ((f.RenderBits() & GOBF_SUNLIT) && !(f.RenderBits() & GOBF_SUNWARD)) {
            ++litThroughVertices;
        }
        if (f.RenderBits() & GOBF_SUNWARD) {
            EXPECT_TRUE(f.RenderBits() & GOBF_SUNLIT);
        }
    }
    // Faces along the terminator turn away from the sun but have a vertex toward it.
    EXPECT_GT(litThroughVertices, 0);
}

} // namespace
} // namespace korvel::test
