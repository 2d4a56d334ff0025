// The overlay texts of the 3D view and where they go: the help of an empty scene, the Sun
// marks, the text lines' raster points and the object number labels.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ViewModelScene.h"
#include "foundation/SunTime.h"
#include "render/gl/OverlayTexts.h"

namespace korvel::test {
namespace {

TEST(EmptySceneHelp, LinesAndTheirPlaces) {
    const auto lines = EmptySceneHelpLines();
    std::vector<int> numbers;
    for (const OverlayLine& l : lines) {
        numbers.push_back(l.line);
        EXPECT_FALSE(l.text.empty());
        for (char c : l.text) {
            EXPECT_GE(static_cast<unsigned char>(c), 32u); // every code has a font list
        }
    }
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17}));
    EXPECT_EQ(lines.front().text,
              "The scene is empty (consequently, most of the control elements are disabled).");
    EXPECT_EQ(lines[3].text, "Click on the combo box 'NEW' and select an object type (see its "
                             "description in the Status bar).");
    // The help file it names is the one the program ships, and its chapter is there.
    EXPECT_EQ(lines[13].text,
              "2. Read the chapter 'Getting Started' of the file 'KV_Collection_Help.html'.");
    EXPECT_EQ(lines.back().text,
              "Open it with the menu item 'Help / HTML Help', or find it in the installation "
              "folder.");
}

// A font of 7 pixels a character.
OverlayFontMetrics EvenFont() {
    OverlayFontMetrics font{17, 13};
    font.advance.fill(7);
    return font;
}

TEST(EmptySceneHelp, WrapsToTheWidthOfTheView) {
    const OverlayFontMetrics font = EvenFont();
    const auto lines = EmptySceneHelpLines();
    // A wide view keeps the lines as they are.
    const std::vector<OverlayLine> wide = WrapOverlayLines(lines, 2000, font);
    ASSERT_EQ(wide.size(), lines.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        EXPECT_EQ(wide[i].line, lines[i].line);
        EXPECT_EQ(wide[i].text, lines[i].text);
    }
    for (int width : {300, 420, 640}) {
        SCOPED_TRACE(width);
        const std::vector<OverlayLine> narrow = WrapOverlayLines(lines, width, font);
        EXPECT_GT(narrow.size(), lines.size());
        std::size_t source = 0;
        std::string joined;
        for (std::size_t i = 0; i < narrow.size(); ++i) {
            // Every line fits between the margins, and each comes below the one before.
            EXPECT_LE(OverlayTextWidth(narrow[i].text, font), width - 20) << narrow[i].text;
            if (i > 0)
                EXPECT_GT(narrow[i].line, narrow[i - 1].line);
            // The pieces of a line, joined by blanks, are the line; its empty lines stay.
            joined += joined.empty() ? narrow[i].text : " " + narrow[i].text;
            if (joined == lines[source].text) {
                if (source + 1 < lines.size() && i + 1 < narrow.size())
                    EXPECT_EQ(narrow[i + 1].line - narrow[i].line,
                              lines[source + 1].line - lines[source].line);
                joined.clear();
                ++source;
            }
        }
        EXPECT_EQ(source, lines.size());
    }
    // A word wider than the view keeps its own line.
    const OverlayLine longWord[] = {{0, "a " + std::string(60, 'x') + " b"}, {2, "c"}};
    const std::vector<OverlayLine> words = WrapOverlayLines(longWord, 200, font);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].text, "a");
    EXPECT_EQ(words[1].text, std::string(60, 'x'));
    EXPECT_EQ(words[2].text, "b");
    EXPECT_EQ(words[2].line, 2);
    EXPECT_EQ(words[3].line, 4);
}

class SunMarks : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetLatitude(45.0);
        scene.SetLongitude(0.0);
        scene.SetTimeZone(0.0);
        scene.SetSummerTime(0);
    }
    std::array<std::string, 3> Lines(int timeMin) {
        GScViewState view;
        view.m_nTimeMin = timeMin;
        view.m_dSolarHours = timeMin / 60.0;
        const ViewSun sun = ComputeViewSun(scene.GetLatitude(), view.m_nDay, view.m_dSolarHours);
        return SunMarkLines(view, sun, scene);
    }
    CGSc scene;
};

TEST_F(SunMarks, DateTimeAndSunAtNoon) {
    const auto lines = Lines(0);
    EXPECT_EQ(lines[0], "03/21,  12:00"); // day 80
    EXPECT_EQ(lines[1], "A 180,  E 45");
    EXPECT_EQ(lines[2].substr(0, 10), "GMT+0.0,  ");
    EXPECT_EQ(lines[2].size(), 15u);
}

TEST_F(SunMarks, MorningAndNight) {
    EXPECT_EQ(Lines(-250)[0], "03/21,  07:50");
    // Before sunrise the elevation is shown negative.
    const auto night = Lines(-660);
    EXPECT_EQ(night[0], "03/21,  01:00");
    EXPECT_EQ(night[1].rfind("A ", 0), 0u);
    EXPECT_NE(night[1].find(",  E -"), std::string::npos) << night[1];
}

TEST_F(SunMarks, ClockLineFollowsTheSite) {
    auto clockOf = [](const std::string& line) {
        int h = 0;
        int m = 0;
        EXPECT_EQ(std::sscanf(line.c_str() + line.size() - 5, "%d:%d", &h, &m), 2) << line;
        return h * 60 + m;
    };
    const int greenwich = clockOf(Lines(0)[2]);
    // 15 degrees west in the same time zone: the sun culminates an hour later.
    scene.SetLongitude(-15.0);
    EXPECT_EQ(clockOf(Lines(0)[2]), greenwich + 60);
    scene.SetTimeZone(-1.0);
    const auto west = Lines(0);
    EXPECT_EQ(west[2].substr(0, 10), "GMT-1.0,  ");
    EXPECT_EQ(clockOf(west[2]), greenwich);
    scene.SetTimeZone(5.5);
    EXPECT_EQ(Lines(0)[2].substr(0, 10), "GMT+5.5,  ");
}

// The pixel of a world point in the view (x from the left, y from the top).
std::array<double, 2> Pixel(const CViewCamera& cam, const CVec& p) {
    const CVec ndc = cam.ToDevice(p);
    return {(ndc.x + 1.0) * 0.5 * cam.ViewportWidth(), (1.0 - ndc.y) * 0.5 * cam.ViewportHeight()};
}

TEST(TextLines, BaselinesFromTheTopLeftCorner) {
    for (const bool perspective : {true, false}) {
        SCOPED_TRACE(perspective ? "perspective" : "orthographic");
        CGSc scene;
        AddModelBox(scene, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0);
        scene.SetDisplayOption(FlagBit(GSC_PERSPECTIVE), perspective);
        const GScViewState view = ViewAt(150, 45);
        const CViewCamera cam = MakeCamera(scene, view, 640, 480);
        const OverlayFontMetrics font{17, 13};
        for (int line = 0; line < 4; ++line) {
            const CVec p = TextLinePoint(cam, line, font);
            EXPECT_NEAR(-cam.Frame().ToLocal(p).z, cam.TextDepth(), 1e-9 * cam.TextDepth());
            const auto px = Pixel(cam, p);
            EXPECT_NEAR(px[0], 10.0, 0.1);
            EXPECT_NEAR(px[1], 10.0 + 13 + 17 * line, 0.1);
        }
    }
}

TEST(ObjectLabels, TextTable) {
    struct Case {
        int index;
        int parent;
        int children;
        const char* text;
    };
    const Case cases[] = {
        {4, -1, 0, "5"},    {0, -1, 2, "_1"},          {6, 0, 0, "7(1)"},
        {2, 0, 1, "_3(1)"}, {998, 997, 0, "999(998)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ObjectLabelText(c.index, c.parent, c.children), c.text);
    }
}

class Labels : public ::testing::Test {
protected:
    void SetUp() override {
        AddModelBox(scene, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0);
        AddModelBox(scene, 1.0, 1.0, 1.0, 3.0, 0.0, 0.0);
        AddModelBox(scene, 1.0, 1.0, 1.0, -3.0, 0.0, 0.0);
        // Parent links only matter for the labels here; the boxes stay where they are.
        scene.GetObjectAt(1)->StoreParentIndex(0);
        scene.GetObjectAt(2)->StoreParentIndex(1);
        view = ViewAt(150, 30);
        cam = MakeCamera(scene, view);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> t;
        for (const ObjectLabel& l : ObjectLabels(scene, cam)) {
            t.push_back(l.text);
        }
        return t;
    }
    CGSc scene;
    GScViewState view;
    CViewCamera cam;
};

TEST_F(Labels, NumbersParentsAndPositions) {
    const auto labels = ObjectLabels(scene, cam);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "_1");
    EXPECT_EQ(labels[1].text, "_2(1)");
    EXPECT_EQ(labels[2].text, "3(2)");
    for (const ObjectLabel& l : labels) {
        const CGOb* obj = scene.GetObjectAt(l.index);
        // On the near side of the object, by its radius along the view direction.
        const CVec shift = obj->GetBoundCenter() - l.position;
        EXPECT_NEAR(shift.Length(), obj->GetBoundRadius(), 1e-9);
        EXPECT_NEAR(Dot(CUVec(shift), cam.ViewDir()), 1.0, 1e-12);
    }
}

TEST_F(Labels, NoLabelNearerThanTheTextDepth) {
    // A box at the eye, added after the camera was set: in front of the text depth.
    AddModelBox(scene, 0.1, 0.1, 0.1, cam.Eye().x, cam.Eye().y, cam.Eye().z - 0.05);
    // And one behind the eye.
    const CVec behind = cam.Eye() - 10.0 * CVec(cam.ViewDir());
    AddModelBox(scene, 0.1, 0.1, 0.1, behind.x, behind.y, behind.z);
    const auto labels = ObjectLabels(scene, cam);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels.back().index, 2);
}

TEST_F(Labels, LabelNeverComesInFrontOfTheTextDepth) {
    // A big object just beyond the text depth: moved toward the eye only up to it.
    const CVec near = cam.Eye() + (cam.TextDepth() + 0.5) * CVec(cam.ViewDir());
    CGOb* big = AddModelBox(scene, 4.0, 4.0, 4.0, near.x, near.y, near.z - 2.0);
    const auto labels = ObjectLabels(scene, cam);
    ASSERT_EQ(labels.size(), 4u);
    const double depth = -cam.Frame().ToLocal(labels[3].position).z;
    EXPECT_NEAR(depth, cam.TextDepth(), 1e-6);
    EXPECT_GT(big->GetBoundRadius(), 0.5);
}

TEST_F(Labels, CyclesAndLinksOutsideTheScene) {
    scene.GetObjectAt(0)->StoreParentIndex(2); // 0 -> 2 -> 1 -> 0
    EXPECT_EQ(Texts(), (std::vector<std::string>{"_1(3)", "_2(1)", "_3(2)"}));
    scene.GetObjectAt(0)->StoreParentIndex(0); // its own parent
    EXPECT_EQ(Texts(), (std::vector<std::string>{"_1(1)", "_2(1)", "3(2)"}));
    scene.GetObjectAt(0)->StoreParentIndex(50); // no such object: shown, counted nowhere
    EXPECT_EQ(Texts(), (std::vector<std::string>{"_1(51)", "_2(1)", "3(2)"}));
}

} // namespace
} // namespace korvel::test
