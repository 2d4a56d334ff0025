// The scene file byte for byte: header, class tags and map indices, a default
// triangle's record, back-references of later objects, a default texture record and
// the three length forms of strings.

#include <string>

#include <gtest/gtest.h>

#include "SceneFileSupport.h"
#include "render/texture/CTx2_CBd.h"
#include "scene/CGOb_2D_3.h"
#include "scene/SceneFile.h"

namespace korvel {
namespace {

using test::FileBytes;

TEST(SceneFileBytes, EmptySceneIsHeaderBodyAndDefaults) {
    CGSc scene;
    FileBytes expected;
    expected.U32(0x58FB64DD).U32(GSC_FILE_STAMP).U16(0xFFFF).U16(5).U16(4).Raw("CGSc");
    test::SceneStart(expected, 0);
    test::SceneTail(expected, 5);
    EXPECT_EQ(test::Write(scene), expected.bytes);
}

TEST(SceneFileBytes, DefaultTriangleRecord) {
    CGSc scene;
    scene.AddObject(CGOb_2D_3::Create());
    const std::vector<std::uint8_t> bytes = test::Write(scene);

    // The record as listed: both classes introduced, then the body.
    FileBytes record;
    record.U16(0xFFFF).U16(1).U16(9).Raw("CGOb_2D_3");
    record.U16(0xFFFF).U16(3).U16(4).Raw("CGOb");
    test::TriangleBody(record, 3);
    const std::size_t at = 18 + 24; // header with the scene tag, then the scene's first fields
    ASSERT_GE(bytes.size(), at + record.Size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + record.Size()),
              record.bytes);
    EXPECT_EQ(bytes, test::TriangleFile(5, 3, 1));
}

TEST(SceneFileBytes, SecondObjectRefersToBothClasses) {
    CGSc scene;
    scene.AddObject(CGOb_2D_3::Create());
    scene.AddObject(CGOb_2D_3::Create());
    const std::vector<std::uint8_t> bytes = test::Write(scene);
    EXPECT_EQ(bytes, test::TriangleFile(5, 3, 2));

    // Class 2 is the type, 3 the first object, 4 CGOb: the second record begins 0x8002,
    // 0x8004, and nothing names the class by name again.
    FileBytes second;
    second.U16(0x8002).U16(0x8004);
    const std::size_t firstRecord = 15 + 10 + (8 + 72 + 16 + 4 + 24 + 1 + 4 + 24 + 40 + 2);
    const std::size_t at = 42 + firstRecord;
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + 4), second.bytes);

    const SceneReadResult read = test::Read(bytes);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    EXPECT_EQ(read.scene->GetCount(), 2);
    EXPECT_EQ(read.status.GetSeverity(), Severity::Ok);
}

// A default checkerboard on zone 0 and one on zone 1: the first introduces its class
// (index 5), takes index 6 and introduces CTx (7); the second refers to 5 and 7.
TEST(SceneFileBytes, DefaultTextureRecords) {
    CGSc scene;
    std::unique_ptr<CGOb> tri = CGOb_2D_3::Create();
    ASSERT_TRUE(tri->SetZoneTexture(0, std::make_unique<CTx2_CBd>(kTxNew)));
    ASSERT_TRUE(tri->SetZoneTexture(1, std::make_unique<CTx2_CBd>(kTxNew)));
    scene.AddObject(std::move(tri));

    const auto body = [](FileBytes& b) {
        b.I32(2).I32(0).I32(2);                         // counts: integers, reals, colours
        b.I32(3).I32(3);                                // Nc, Nr
        b.U8(0).U8(0).U8(255).U8(255);                  // colour 1
        b.U8(255).U8(255).U8(0).U8(255);                // colour 2
        b.U8(2 | 16 | 32 | 64);                         // 2D, not linear, repeat S and T, modulate
        b.U8(204).U8(0).U8(3).U8(3);                    // Alpha, PrType, PrCS, Scale
        b.F64(0.0).F64(0.0).F64(0.0).F64(1.0).F64(1.0); // MoveX, MoveY, Rot_A, MagnX, MagnY
        b.U8(6 | (6 << 4));                             // 64 x 64
    };
    FileBytes expected = test::SceneHeader(5);
    test::SceneStart(expected, 1);
    expected.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
    test::TriangleBody(expected, 3, -1, 10.0, {}, false);
    expected.U8(1).NewClass(1, "CTx2_CBd").NewClass(1, "CTx");
    body(expected);
    expected.U8(1).ClassRef(5).ClassRef(7);
    body(expected);
    test::SceneTail(expected, 5);
    EXPECT_EQ(test::Write(scene), expected.bytes);

    const SceneReadResult read = test::Read(expected.bytes);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    EXPECT_EQ(test::Write(*read.scene), expected.bytes);
}

// Names at the bounds of the length forms are written in the right form and read back.
TEST(SceneFileBytes, StringLengthForms) {
    struct Case {
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("name length " + std::to_string(c.length));
        std::string name(c.length, 'a');
        for (std::size_t k = 0; k < name.size(); ++k) {
            name[k] = static_cast<char>(0x20 + k % 0xE0); // 8-bit bytes kept as they are
        }
        CGSc scene;
        std::unique_ptr<CGOb> tri = CGOb_2D_3::Create();
        tri->SetName(name);
        scene.AddObject(std::move(tri));

        FileBytes expected = test::SceneHeader(5);
        test::SceneStart(expected, 1);
        expected.NewClass(1, "CGOb_2D_3").NewClass(3, "CGOb");
        test::TriangleBody(expected, 3, -1, 10.0, name);
        test::SceneTail(expected, 5);
        const std::vector<std::uint8_t> bytes = test::Write(scene);
        ASSERT_EQ(bytes, expected.bytes);
        const std::size_t nameAt = 42 + 25 + 8 + 72 + 16 + 4 + 24;
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + nameAt,
                                            bytes.begin() + nameAt + c.prefix.size()),
                  c.prefix);

        const SceneReadResult read = test::Read(bytes);
        ASSERT_TRUE(read.IsOk()) << read.status.GetText();
        EXPECT_EQ(read.scene->GetObjectAt(0)->GetName(), name);
    }
}

TEST(SceneFileBytes, StampIsKeptOnReadingAndFixedOnWriting) {
    test::FileBytes b;
    b.U32(GSC_FILE_MAGIC).U32(0xDEADBEEF).NewClass(5, "CGSc");
    test::SceneStart(b, 0);
    test::SceneTail(b, 5);
    const SceneReadResult read = test::Read(b.bytes);
    ASSERT_TRUE(read.IsOk()) << read.status.GetText();
    EXPECT_EQ(read.scene->GetFileStamp(), 0xDEADBEEFu);
    const std::vector<std::uint8_t> again = test::Write(*read.scene);
    EXPECT_EQ(again[4] | (again[5] << 8) | (again[6] << 16) | (again[7] << 24),
              static_cast<int>(GSC_FILE_STAMP));
}

} // namespace
} // namespace korvel
