// Choices of the scene drawing by display options and selection: textures, edges, edge
// colours and axes.

#include <array>

#include <ostream>

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "render/gl/SceneDrawRules.h"
#include "scene/CGOb_2D_GrR.h"
#include "scene/CGSc.h"

namespace korvel::test {
namespace {

// SetDisplayOption takes FlagBit of a mask rather than the mask, so the tests can pass the GSC_
// constants as they stand.
void SetOption(CGSc& scene, std::uint32_t mask, bool on) {
    scene.SetDisplayOption(FlagBit(mask), on);
}

// Index 0 is box, the selected object, and index 1 is other, which stands clear of it along x.
// Each rule can so be asked for both kinds of object in one scene.
struct RulesFixture : ::testing::Test {
    RulesFixture() {
        box = AddBox(scene, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        other = AddBox(scene, 1.0, 1.0, 1.0, 3.0, 0.0, 0.0);
        scene.UpdateExtent();
        scene.SetSelected(0);
    }
    CGSc scene;
    CGOb* box = nullptr;
    CGOb* other = nullptr;
};

// With textures off, only an object that is both selected and under a hidden selection keeps them;
// showing the selection again takes them away.
TEST_F(RulesFixture, HiddenSelectionKeepsTheSelectedObjectsTextures) {
    SetOption(scene, GSC_SHOW_TEXTURES, false);
    SetOption(scene, GSC_HIDE_SELECTION, true);
    EXPECT_TRUE(ObjectTexturesOn(scene, 0));
    EXPECT_FALSE(ObjectTexturesOn(scene, 1));
    SetOption(scene, GSC_HIDE_SELECTION, false);
    EXPECT_FALSE(ObjectTexturesOn(scene, 0));
    SetOption(scene, GSC_SHOW_TEXTURES, true);
    EXPECT_TRUE(ObjectTexturesOn(scene, 0));
    EXPECT_TRUE(ObjectTexturesOn(scene, 1));
}

TEST_F(RulesFixture, EdgesOfTheSelectionAndOfOtherObjects) {
    SetOption(scene, GSC_SHOW_EDGES, false);
    // The flags are set against the expected answers: box asks for no edges and gets them, other
    // allows them and gets none while the option is off.
    box->SetFlag(FlagBit(GOB_HIDE_EDGES), true);
    other->SetFlag(FlagBit(GOB_HIDE_EDGES), false);
    // The marked selection shows its edges whatever its flags and the option.
    EXPECT_TRUE(ObjectEdgesDrawn(scene, 0));
    EXPECT_FALSE(ObjectEdgesDrawn(scene, 1));
    SetOption(scene, GSC_SHOW_EDGES, true);
    EXPECT_TRUE(ObjectEdgesDrawn(scene, 1));
    // An unselected object needs both the option on and its own flag clear.
    other->SetFlag(FlagBit(GOB_HIDE_EDGES), true);
    EXPECT_FALSE(ObjectEdgesDrawn(scene, 1));
    // Hidden selection: with edges shown, or faces not shown.
    SetOption(scene, GSC_HIDE_SELECTION, true);
    // GOB_HIDE_EDGES is still set on box, so a hidden selection ignores the flag too.
    EXPECT_TRUE(ObjectEdgesDrawn(scene, 0));
    SetOption(scene, GSC_SHOW_EDGES, false);
    EXPECT_FALSE(ObjectEdgesDrawn(scene, 0));
    SetOption(scene, GSC_SHOW_FACES, false);
    EXPECT_TRUE(ObjectEdgesDrawn(scene, 0));
    // Index 5 is past the two objects and gives false, although faces are off.
    EXPECT_FALSE(ObjectEdgesDrawn(scene, 5));
}

// Without faces the grid would vanish if edges followed their option alone, so either option is
// enough to draw them and only both off hides them.
TEST(EdgeRules, WireGridShowsItsEdgesWithFacesEvenWithEdgesOff) {
    CGSc scene;
    scene.AddObject(std::make_unique<CGOb_2D_GrR>(4, 4, 1.0, 1.0, 0.0));
    ASSERT_EQ(scene.GetObjectAt(0)->GetFaceCount(), 0);
    ASSERT_GT(scene.GetObjectAt(0)->GetEdgeCount(), 0);
    scene.SetDisplayOption(FlagBit(GSC_SHOW_EDGES), false);
    EXPECT_TRUE(ObjectEdgesDrawn(scene, 0));
    scene.SetDisplayOption(FlagBit(GSC_SHOW_FACES), false);
    EXPECT_FALSE(ObjectEdgesDrawn(scene, 0));
    scene.SetDisplayOption(FlagBit(GSC_SHOW_EDGES), true);
    EXPECT_TRUE(ObjectEdgesDrawn(scene, 0));
}

struct ColourCase {
    std::array<float, 3> edge;
    bool landscape;
    bool faces;
    std::array<float, 3> shown;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter in its
// messages.
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << "edge " << c.edge[0] << "," << c.edge[1] << "," << c.edge[2]
        << (c.landscape ? " landscape" : "") << (c.faces ? " faces" : "");
}

class SelectedEdgeColour : public RulesFixture, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(SelectedEdgeColour, InverseOfTheEdgeColour) {
    const ColourCase& c = GetParam();
    box->SetEdgesColor(c.edge[0], c.edge[1], c.edge[2]);
    scene.SetLandscapeShown(c.landscape);
    SetOption(scene, GSC_SHOW_FACES, c.faces);
    // Exact comparison of floats works here because each expected channel is exactly 0 or 1.
    EXPECT_EQ(EdgeDrawColor(scene, 0), c.shown);
}

// Each channel is inverted to full 0 or 1 on its own, with the switch between 0.502 and 0.503:
// (0.2, 0.8, 0.503) gives (1, 0, 0). Red replaces a black result only when landscape and faces are
// both off.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectedEdgeColour,
    ::testing::Values(ColourCase{{1, 1, 1}, true, true, {0, 0, 0}},
                      ColourCase{{0, 0, 0}, true, true, {1, 1, 1}},
                      ColourCase{{0.6f, 0.6f, 0.6f}, true, true, {0, 0, 0}},
                      ColourCase{{0.502f, 0.502f, 0.502f}, true, true, {1, 1, 1}},
                      ColourCase{{0.2f, 0.8f, 0.503f}, true, true, {1, 0, 0}},
                      // Black over no landscape and no faces would not show: red.
                      ColourCase{{1, 1, 1}, false, false, {1, 0, 0}},
                      ColourCase{{1, 1, 1}, true, false, {0, 0, 0}},
                      ColourCase{{1, 1, 1}, false, true, {0, 0, 0}}));

TEST_F(RulesFixture, OtherEdgesFollowTheAmbientLight) {
    scene.SetSunDir(CUVec(0.0, 0.0, 1.0, true));
    scene.SetSunLight(); // ambient 0.6
    other->SetEdgesColor(0.5f, 0.25f, 1.0f);
    const std::array<float, 3> c = EdgeDrawColor(scene, 1);
    // At ambient 0.6 the factor 0.6 * 1.6667 is 1, so the edge colour comes out unchanged: 0.5
    // stays 0.5 and 0.25 stays 0.25.
    EXPECT_NEAR(c[0], 0.5 * 0.6 * 1.6666666666666667, 1e-6);
    EXPECT_NEAR(c[1], 0.25 * 0.6 * 1.6666666666666667, 1e-6);
    EXPECT_NEAR(c[2], 1.0, 1e-6);
    // The hidden selection is drawn like any other object.
    SetOption(scene, GSC_HIDE_SELECTION, true);
    box->SetEdgesColor(0.5f, 0.5f, 0.5f);
    // A marked selection would give a full 0 or 1 here, so 0.5 shows that the inverse colour is
    // not used.
    EXPECT_NEAR(EdgeDrawColor(scene, 0)[0], 0.5, 1e-6);
}

TEST_F(RulesFixture, AxesOfTheWorldObjectsAndNothingElse) {
    CCS frame;
    double length = 0.0;
    ASSERT_TRUE(AxesFrame(scene, -1, -1, true, frame, length));
    EXPECT_EQ(frame, CCS{});
    // Index -1 stands for the world: the identity frame, with axes as long as the scene's near
    // radius.
    EXPECT_EQ(length, scene.GetNearRadius());
    ASSERT_TRUE(AxesFrame(scene, 1, -1, true, frame, length));
    EXPECT_EQ(frame, other->GetOwnCS());
    // An object's axes are twice its bounding radius long, but no longer than the world's.
    EXPECT_NEAR(length, std::min(2.0 * other->GetBoundRadius(), scene.GetNearRadius()), 1e-15);
    // The second index picks the frame within the object: -1 its own, 0 its first reference frame.
    ASSERT_TRUE(AxesFrame(scene, 1, 0, false, frame, length));
    EXPECT_EQ(frame, other->GetRefCS(0));
    EXPECT_FALSE(AxesFrame(scene, -2, -1, false, frame, length)); // no parent marked
    // Index 2 is one past the last object.
    EXPECT_FALSE(AxesFrame(scene, 2, -1, true, frame, length));
}

} // namespace
} // namespace korvel::test
