// Round trips: read(write(s)) equals s field by field, write(read(f)) equals f byte
// for byte, for scenes holding every object type of the registry and every texture
// class, and through the disk with the atomic save.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "SceneFileSupport.h"
#include "framework/archive/FileIO.h"
#include "scene/SceneFile.h"

namespace korvel {
namespace {

// Collects the class names found in the rich scene and looks up every creatable object type and
// every texture class of the registries in them. A type that is registered but not added to
// BuildRichScene fails here by name, instead of being left out of the other tests that use that
// scene.
TEST(SceneFileRoundTrip, RichSceneCoversEveryTypeAndTextureClass) {
    const std::unique_ptr<CGSc> scene = test::BuildRichScene();
    const ObjectTypeRegistry types;
    const TextureTypeRegistry textures;
    std::set<std::string> objectClasses;
    std::set<std::string> textureClasses;
    for (int i = 0; i < scene->GetCount(); ++i) {
        const CGOb* obj = scene->GetObjectAt(i);
        objectClasses.insert(std::string(obj->GetClassName()));
        for (int z = 0; z < obj->GetZoneCount(); ++z) {
            // A zone may have no texture, so a null is passed over.
            if (const CTx* tx = obj->GetZoneTexture(z)) {
                textureClasses.insert(tx->GetRuntimeClass().GetName());
            }
        }
    }
    for (int t = 0; t < types.GetObjectTypeCount(); ++t) {
        // Object types without a creator are excused, since no scene could hold one. The texture
        // loop below has no such exception: each row of that registry has to appear.
        if (types.HasCreator(t)) {
            EXPECT_TRUE(objectClasses.count(types.GetObjectTypeClassName(t)))
                << types.GetObjectTypeClassName(t);
        }
    }
    for (int t = 0; t < textures.GetCount(); ++t) {
        EXPECT_TRUE(textureClasses.count(std::string(textures.GetRow(t)->className)))
            << textures.GetRow(t)->className;
    }
}

TEST(SceneFileRoundTrip, ReadOfWriteEqualsTheScene) {
    const std::unique_ptr<CGSc> scene = test::BuildRichScene();
    const std::vector<std::uint8_t> bytes = test::Write(*scene);
    const SceneReadResult read = test::Read(bytes);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    // IsOk also holds for a read that ends with a warning, so the severity is checked separately
    // to show that nothing was reported.
    EXPECT_EQ(read.status.GetSeverity(), Severity::Ok) << read.status.GetText();
    EXPECT_FALSE(read.wrongMagic);
    EXPECT_FALSE(read.newerSchema);
    EXPECT_EQ(read.relocatedLinks, 0);
    test::ExpectSameScene(*scene, *read.scene);
}

// Compares bytes rather than fields, so it also catches differences in the file that a field by
// field comparison would not look at.
TEST(SceneFileRoundTrip, WriteOfReadEqualsTheFile) {
    const std::vector<std::uint8_t> bytes = test::Write(*test::BuildRichScene());
    const SceneReadResult read = test::Read(bytes);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    EXPECT_EQ(test::Write(*read.scene), bytes);
}

// Each type alone with its defaults, so that a type whose record cannot be read back
// is named on its own.
TEST(SceneFileRoundTrip, EveryObjectTypeWithDefaults) {
    const ObjectTypeRegistry types;
    for (int t = 0; t < types.GetObjectTypeCount(); ++t) {
        std::unique_ptr<CGOb> obj = types.CreateObjectOfType(t);
        // Types that cannot be created give null and are skipped, not failed.
        if (!obj) {
            continue;
        }
        SCOPED_TRACE(types.GetObjectTypeClassName(t));
        CGSc scene;
        scene.SetFileStamp(GSC_FILE_STAMP);
        scene.AddObject(std::move(obj));
        scene.PlaceRoots();
        const std::vector<std::uint8_t> bytes = test::Write(scene);
        const SceneReadResult read = test::Read(bytes);
        ASSERT_TRUE(read.IsOk()) << read.status.GetText();
        EXPECT_EQ(read.status.GetSeverity(), Severity::Ok) << read.status.GetText();
        test::ExpectSameScene(scene, *read.scene);
        EXPECT_EQ(test::Write(*read.scene), bytes);
    }
}

// The scene body's fields alone, with no objects.
TEST(SceneFileRoundTrip, AllSceneFields) {
    // The values are chosen away from the constructor's defaults, for example a summer start day
    // of 31 instead of 28 and an efficiency of 0.2 instead of 0.135. A field lost on the way would
    // fall back to its default and show up as a difference.
    CGSc scene;
    scene.SetLongitude(13.4);
    scene.SetLatitude(-33.9);
    scene.SetLatitudeLocked(1);
    scene.SetTimeZone(-3.5);
    scene.SetSummerTime(0);
    scene.SetSummerStartDay(31);
    for (int m = 0; m < CClimate::kMonths; ++m) {
        for (int p = 0; p < kAtmParCount; ++p) {
            const double lo = g_AtmDefaults().GetMin(p);
            const double hi = g_AtmDefaults().GetMax(p);
            // With twelve months the fraction runs from 1/13 to 12/13, so each value lies strictly
            // inside the parameter's range and differs from month to month. For a range of 0 to 13
            // the months would get 1, 2 and so on up to 12, which exposes swapped or shifted
            // months.
            scene.Climate().SetMonthly(m, p, lo + (hi - lo) * (m + 1) / 13.0);
        }
    }
    scene.SetEfficiency(0.2);
    scene.StoreDisplayOptions(0x7FF);
    scene.SetLandscapeReflection(1);
    scene.SetLandscapeColor({0.5f, 0.25f, 1.0f});
    scene.SetSpotColor({0.0f, 0.125f, 0.75f});
    scene.SetSpotWidth(22.0);
    scene.SetSpotStrength(0.9);
    scene.SetFileStamp(GSC_FILE_STAMP);
    const std::vector<std::uint8_t> bytes = test::Write(scene);
    const SceneReadResult read = test::Read(bytes);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    EXPECT_EQ(read.status.GetSeverity(), Severity::Ok) << read.status.GetText();
    test::ExpectSameScene(scene, *read.scene);
    EXPECT_EQ(test::Write(*read.scene), bytes);
}

// The texture size limit comes from the options, never from the program-wide value
// that holds before a 3D view exists (64 texels).
TEST(SceneFileRoundTrip, TextureExponentsFollowTheGivenLimit) {
    // Precondition of the whole test: the program-wide exponent must be 6, as 2^6 is 64. If it
    // were already 9 or more, a reader that wrongly used it would still return 9 and 8 and go
    // unnoticed.
    ASSERT_EQ(MaxTextureExp(), 6);
    CGSc scene;
    std::unique_ptr<CGOb> tri = ObjectTypeRegistry().CreateObjectOfType(0);
    std::unique_ptr<CTx> tx = TextureTypeRegistry().Create(3); // 2D grid
    // The setters accept exponents above the program-wide 6, so the file really stores 9 and 8, a
    // texture of 512 by 256 texels.
    ASSERT_TRUE(tx->SetExpX(9));
    ASSERT_TRUE(tx->SetExpY(8));
    ASSERT_TRUE(tri->SetZoneTexture(0, std::move(tx)));
    scene.AddObject(std::move(tri));
    const std::vector<std::uint8_t> bytes = test::Write(scene);

    struct Case {
        int limit;
        int expX;
        int expY;
    };
    // Limits 10 and 12 change nothing, 8 lowers only the x exponent from 9 to 8, and 6 lowers
    // both. Limit 1 gives 2 and not 1, because the lower bound of 2 wins over the limit, so a side
    // never falls below 4 texels.
    for (const Case c :
         {Case{10, 9, 8}, Case{12, 9, 8}, Case{8, 8, 8}, Case{6, 6, 6}, Case{1, 2, 2}}) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        const SceneReadResult read = test::Read(bytes, test::TestReadOptions(c.limit));
        ASSERT_TRUE(read.IsOk()) << read.status.GetText();
        const CTx* back = read.scene->GetObjectAt(0)->GetZoneTexture(0);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetExpX(), c.expX);
        EXPECT_EQ(back->GetExpY(), c.expY);
        EXPECT_EQ(back->GetWidth(), 1 << c.expX);
        EXPECT_EQ(back->GetHeight(), 1 << c.expY);
    }
    // Lowering an exponent on reading loses the stored value, so the bytes can match again only if
    // the default read options leave 9 and 8 alone.
    EXPECT_EQ(test::Write(*test::Read(bytes).scene), bytes);
}

// Gives each test its own empty folder, named after the process and the test, so that parallel
// runs do not meet and EntryCount starts from zero.
class SceneFileDisk : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("korvel_scene_file_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left; a folder that does not
        // exist is no error.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The error code overloads keep cleanup from throwing, for instance when the test never
        // created scene.kv1.
        std::error_code ec;
        // A test stopped by a failed ASSERT can leave the file read-only, so the owner's rights
        // are added back before removal.
        std::filesystem::permissions(dir / "scene.kv1", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }
    // Counts direct entries only, which is enough to notice a temporary file left beside the
    // scene.
    std::size_t EntryCount() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) {
            ++n;
        }
        return n;
    }
    std::filesystem::path dir;
};

TEST_F(SceneFileDisk, SaveThenLoadAndReplace) {
    const std::filesystem::path path = dir / "scene.kv1";
    const std::unique_ptr<CGSc> rich = test::BuildRichScene();
    Status saved = SaveSceneFile(*rich, path);
    ASSERT_FALSE(saved.IsError()) << saved.GetText();
    SceneReadResult loaded = LoadSceneFile(path, test::TestReadOptions());
    ASSERT_TRUE(loaded.IsOk()) << loaded.status.GetText();
    test::ExpectSameScene(*rich, *loaded.scene);

    // Saving over the file replaces it whole and leaves no temporary file behind.
    CGSc empty;
    saved = SaveSceneFile(empty, path);
    ASSERT_FALSE(saved.IsError()) << saved.GetText();
    std::vector<std::uint8_t> onDisk;
    ASSERT_FALSE(ReadWholeFile(path, onDisk).IsError());
    // The empty scene is shorter than the rich one it replaces, so a surviving tail of the old
    // file would break this equality.
    EXPECT_EQ(onDisk, test::Write(empty));
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SceneFileDisk, FailedSavesLeaveEverythingAsItWas) {
    CGSc scene;
    const Status noFolder = SaveSceneFile(scene, dir / "missing" / "scene.kv1");
    EXPECT_TRUE(noFolder.IsError());
    // The save must report the missing folder, not create it.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_EQ(EntryCount(), 0u);

    const std::filesystem::path path = dir / "scene.kv1";
    const std::vector<std::uint8_t> old = test::Write(*test::BuildRichScene());
    ASSERT_FALSE(SaveFileAtomically(path, old).IsError());
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    if (::geteuid() != 0) { // the superuser may write any file
        // On POSIX a rename in a writable folder succeeds even over a read-only file, so a save
        // that ends in a rename has to check the target's write permission itself to give this
        // error.
        const Status readOnly = SaveSceneFile(scene, path);
        EXPECT_TRUE(readOnly.IsError());
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::vector<std::uint8_t> onDisk;
    ASSERT_FALSE(ReadWholeFile(path, onDisk).IsError());
    if (::geteuid() != 0) {
        EXPECT_EQ(onDisk, old);
    }
    // The one entry is scene.kv1 itself; a refused save must not leave a temporary file either.
    EXPECT_EQ(EntryCount(), 1u);

    // A file that does not exist is reported through the result's status, not by an exception.
    const SceneReadResult missing = LoadSceneFile(dir / "nothing.kv1", test::TestReadOptions());
    EXPECT_FALSE(missing.IsOk());
    EXPECT_TRUE(missing.status.IsError());
}

} // namespace
} // namespace korvel
