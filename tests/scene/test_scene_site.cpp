// The site of a scene as the Geography dialog and the latitude controls edit it: what counts
// as a change, the latitude step with its limits and lock, and the site in the scene file,
// written and read back byte for byte.

#include "SceneFileSupport.h"

#include "scene/CGSc.h"
#include "scene/SceneSite.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvel::test {
namespace {

// The offset of the four schema-5 site fields: they end the scene body of a scene without
// objects (latitude locked, time zone, summer time, summer start day).
constexpr std::size_t kSiteTailBytes = 4 + 8 + 4 + 4;

TEST(SceneSite, ReadsAndWritesTheEditedFields) {
    CGSc scene;
    const CSceneSite defaults = SiteOf(scene);
    EXPECT_EQ(defaults, CSceneSite{});
    EXPECT_FALSE(SetSceneSite(scene, defaults)) << "the same site is no change";

    const CSceneSite site{-8.25, 61.5, true, -3.5, false};
    EXPECT_TRUE(SetSceneSite(scene, site));
    EXPECT_EQ(SiteOf(scene), site);
    EXPECT_EQ(scene.GetLongitude(), -8.25);
    EXPECT_EQ(scene.GetLatitude(), 61.5);
    EXPECT_EQ(scene.GetLatitudeLocked(), 1);
    EXPECT_EQ(scene.GetTimeZone(), -3.5);
    EXPECT_EQ(scene.GetSummerTime(), 0);
    EXPECT_EQ(scene.GetSummerStartDay(), 28) << "the start day is not edited";
    EXPECT_FALSE(SetSceneSite(scene, site));

    // Each field alone is a change.
    auto changed = [&](auto edit) {
        CSceneSite s = site;
        edit(s);
        return SetSceneSite(scene, s) && SiteOf(scene) == s && SetSceneSite(scene, site);
    };
    EXPECT_TRUE(changed([](CSceneSite& s) { s.longitude += 1e-9; }));
    EXPECT_TRUE(changed([](CSceneSite& s) { s.latitude = -61.5; }));
    EXPECT_TRUE(changed([](CSceneSite& s) { s.latitudeLocked = false; }));
    EXPECT_TRUE(changed([](CSceneSite& s) { s.timeZone = 0.0; }));
    EXPECT_TRUE(changed([](CSceneSite& s) { s.summerTime = true; }));
}

TEST(SceneSite, FlagWordsOfAFileStayWhileTheirSwitchKeepsItsState) {
    CGSc scene;
    scene.SetLatitudeLocked(7);
    scene.SetSummerTime(-1);
    scene.SetSummerStartDay(25);
    CSceneSite site = SiteOf(scene);
    EXPECT_TRUE(site.latitudeLocked);
    EXPECT_TRUE(site.summerTime);
    EXPECT_FALSE(SetSceneSite(scene, site));
    site.longitude = 10.0;
    EXPECT_TRUE(SetSceneSite(scene, site));
    EXPECT_EQ(scene.GetLatitudeLocked(), 7);
    EXPECT_EQ(scene.GetSummerTime(), -1);
    EXPECT_EQ(scene.GetSummerStartDay(), 25);
    site.latitudeLocked = false;
    site.summerTime = false;
    EXPECT_TRUE(SetSceneSite(scene, site));
    EXPECT_EQ(scene.GetLatitudeLocked(), 0);
    EXPECT_EQ(scene.GetSummerTime(), 0);
    site.latitudeLocked = true;
    EXPECT_TRUE(SetSceneSite(scene, site));
    EXPECT_EQ(scene.GetLatitudeLocked(), 1);
}

TEST(SceneSite, TheLatitudeStepsByOneDegreeWithinThePolesUnlessLocked) {
    struct Case {
        double start;
        int sign;
        int locked;
        LatitudeStep result;
        double after;
    };
    const Case cases[] = {
        {45.0, 1, 0, LatitudeStep::Changed, 46.0},
        {45.0, -1, 0, LatitudeStep::Changed, 44.0},
        {47.37, 1, 0, LatitudeStep::Changed, 48.37}, // the fraction stays
        {89.5, 1, 0, LatitudeStep::Changed, 90.0},   // up to the pole
        {90.0, 1, 0, LatitudeStep::Unchanged, 90.0}, // not beyond it
        {-89.5, -1, 0, LatitudeStep::Changed, -90.0},
        {-90.0, -1, 0, LatitudeStep::Unchanged, -90.0},
        {90.0, -1, 0, LatitudeStep::Changed, 89.0},
        {0.0, 5, 0, LatitudeStep::Changed, 1.0}, // one degree whatever the sign's size
        {45.0, 0, 0, LatitudeStep::Unchanged, 45.0},
        {45.0, 1, 1, LatitudeStep::Locked, 45.0},
        {45.0, -1, 1, LatitudeStep::Locked, 45.0},
        {45.0, 1, 3, LatitudeStep::Locked, 45.0}, // any flag word but 0 locks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " " << c.sign << " locked " << c.locked);
        CGSc scene;
        scene.SetLatitude(c.start);
        scene.SetLatitudeLocked(c.locked);
        EXPECT_EQ(StepSceneLatitude(scene, c.sign), c.result);
        EXPECT_DOUBLE_EQ(scene.GetLatitude(), c.after);
        EXPECT_EQ(scene.GetLatitudeLocked(), c.locked);
    }
}

TEST(SceneSite, TheSiteIsWrittenAndReadBackByteForByte) {
    CGSc scene;
    const CSceneSite site{-122.4194, -33.865, true, 10.5, false};
    ASSERT_TRUE(SetSceneSite(scene, site));
    scene.SetSummerStartDay(30);
    const std::vector<std::uint8_t> bytes = Write(scene);

    // The fields where the file has them: longitude and latitude after the header and the
    // class tag of the scene (4 + 4 + 2 + 2 + 2 + 4 bytes), the others at the end.
    FileBytes head;
    head.F64(site.longitude).F64(site.latitude);
    ASSERT_GT(bytes.size(), 18 + head.bytes.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 18, bytes.begin() + 34), head.bytes);
    FileBytes tail;
    tail.I32(1).F64(10.5).I32(0).I32(30);
    ASSERT_EQ(tail.bytes.size(), kSiteTailBytes);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - kSiteTailBytes, bytes.end()), tail.bytes);

    SceneReadResult read = Read(bytes);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    EXPECT_FALSE(read.status.HasWarnings()) << read.status.GetText();
    EXPECT_EQ(SiteOf(*read.scene), site);
    EXPECT_EQ(read.scene->GetSummerStartDay(), 30);
    EXPECT_EQ(Write(*read.scene), bytes);
}

TEST(SceneSite, TheLimitsOfTheSiteControlsAreWhatAFileMayBring) {
    // A site at the ends of every range reads back without a warning.
    CGSc scene;
    const CSceneSite ends{-kSiteMaxLongitude, kSiteMaxLatitude, false, kSiteMaxTimeZone, true};
    ASSERT_TRUE(SetSceneSite(scene, ends));
    SceneReadResult read = Read(Write(scene));
    ASSERT_TRUE(read.IsOk());
    EXPECT_FALSE(read.status.HasWarnings()) << read.status.GetText();
    EXPECT_EQ(SiteOf(*read.scene), ends);
}

} // namespace
} // namespace korvel::test
