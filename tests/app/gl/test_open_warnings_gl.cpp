// What the scene file reader changed is told to the user once, right after opening.

#include "app/AppHarness.h"

#include "scene/CGOb_2D_4.h"

#include <cmath>
#include <functional>

namespace korvel::test {
namespace {

// A scene to build, an optional change to its file, and the texts expected in the warning. build
// runs before the scene is saved, patch on the saved bytes, for what cannot be set through the
// scene object.
struct WarningCase {
    const char* name;
    std::function<void(CGSc&)> build;
    // Patches the written bytes (may be empty).
    std::function<void(QByteArray&)> patch;
    // Texts the one message must hold; empty: no message at all.
    std::vector<const char*> mentions;
};
// Makes GoogleTest print the case's name in place of the raw struct.
void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellOpenWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(ShellOpenWarnings, AreShownOnceInOneMessage) {
    KV_REQUIRE_GL();
    const WarningCase& c = GetParam();
    InstallTree tree;
    AppRun run(tree);
    ASSERT_TRUE(run.Start({QStringLiteral("-nothing")}));
    run.dialogs->Clear();

    CGSc scene;
    scene.AddObject(CGOb_2D_4::Create());
    c.build(scene);
    const QString path = tree.File(QStringLiteral("warned.kv1"));
    ASSERT_FALSE(SaveSceneFile(scene, FsPath(path)).IsError());
    // An empty std::function tests false; calling it would throw.
    if (c.patch) {
        QByteArray bytes = ReadBytes(path);
        c.patch(bytes);
        ASSERT_TRUE(WriteBytes(path, bytes));
    }
    // Read after the patch, so that the comparison at the end detects a write by the opening
    // alone.
    const QByteArray before = ReadBytes(path);
    CGScDoc* doc = run.Open(path);
    ASSERT_TRUE(doc);
    const std::vector<QString> messages = run.dialogs->Messages();
    if (c.mentions.empty()) {
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(doc->LastReadWarnings().empty());
        return;
    }
    // Fatal, because messages[0] is read next. All the warnings of one file must share a single
    // message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("warned.kv1")));
    for (const char* m : c.mentions)
        EXPECT_TRUE(messages[0].contains(QLatin1String(m))) << m << "\n"
                                                            << messages[0].toStdString();
    // Nothing was written, and the document waits for the user's decision.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(doc->IsModified());
}

const WarningCase kCases[] = {
    {"a clean scene", [](CGSc&) {}, {}, {}},
    {"a latitude that is no number",
     [](CGSc& s) { s.SetLatitude(std::nan("")); },
     {},
     {"latitude is not a finite number", "Saving the scene writes the corrected values."}},
    {"a latitude beyond the pole",
     [](CGSc& s) { s.SetLatitude(123.0); },
     {},
     {"latitude 123", "out of range", "Saving the scene writes the corrected values."}},
    {"a scene of a newer schema",
     [](CGSc&) {},
     [](QByteArray& b) {
         // The new-class tag of the scene after the magic and the stamp: FFFF, schema, name.
         ASSERT_EQ(quint8(b[8]), 0xFF);
         ASSERT_EQ(quint8(b[9]), 0xFF);
         // Raises the first byte of the schema number by one. The checks before it make sure that
         // the tag really stands here; a failed one leaves only this lambda, though the test is
         // still marked as failed.
         b[10] = char(quint8(b[10]) + 1);
     },
     {"newer version", "may drop what this version does not know"}},
};

INSTANTIATE_TEST_SUITE_P(Files, ShellOpenWarnings, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so "a clean scene" becomes "a_clean_scene". Names that differ
                             // only in other characters would collide.
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST(ShellOpenWarningsText, ALongListIsCutShort) {
    std::vector<std::string> warnings;
    // Twenty warnings, numbered 0 to 19: the message lists the first twelve, 0 to 11, and sums up
    // the remaining 20 - 12 = 8 in one line.
    for (int i = 0; i < 20; ++i)
        warnings.push_back("warning " + std::to_string(i));
    const QString text =
        CGScDoc::ReadWarningsMessage(QStringLiteral("a.kv1"), warnings, false, true);
    EXPECT_TRUE(text.contains(QStringLiteral("- warning 11\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("warning 12")));
    EXPECT_TRUE(text.contains(QStringLiteral("- and 8 more\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("has been saved again")));
    EXPECT_FALSE(text.contains(QStringLiteral("newer")));
}

} // namespace
} // namespace korvel::test
