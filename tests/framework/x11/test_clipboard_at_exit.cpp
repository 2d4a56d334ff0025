// A program that ends with a window image on the clipboard, on an X display with a clipboard
// manager (as every desktop runs one): the manager gets the image, and the program ends
// normally and without encoding the image once per format at the end.

#include "framework/x11/FakeClipboardManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>
#include <vector>

namespace korvel::test {
namespace {

class ClipboardAtExit : public ::testing::TestWithParam<const char*> {};

TEST_P(ClipboardAtExit, TheManagerGetsTheImageAsPngAndTheProgramEndsNormally) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    FakeClipboardManager manager;
    const std::string problem = manager.Start();
    ASSERT_TRUE(problem.empty()) << problem;

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The child is no leak test; the sanitizers still stop it on a fault.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               asan + QStringLiteral(":detect_leaks=0:suppressions=" KORVEL_SOURCE_DIR
                                     "/tests/support/asan.supp"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(KORVEL_COPY_AND_QUIT), {QString::fromLatin1(GetParam())});
    ASSERT_TRUE(child.waitForFinished(-1)) << child.errorString().toStdString();
    const std::string out = child.readAllStandardOutput().toStdString();
    const std::string err = child.readAllStandardError().toStdString();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << err;
    ASSERT_EQ(child.exitCode(), 0) << err;

    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "copied %d %d", &width, &height), 2) << out;
    const FakeClipboardManager::Saved saved = manager.LastSave();
    ASSERT_TRUE(saved.bDone) << "the program never handed its clipboard over";
    std::vector<std::string> read;
    for (const auto& [format, bytes] : saved.data)
        read.push_back(format);
    EXPECT_THAT(read, ::testing::ElementsAre("image/png"));
    const auto png = saved.data.find("image/png");
    ASSERT_NE(png, saved.data.end());
    const QImage image = QImage::fromData(png->second, "PNG");
    EXPECT_EQ(image.size(), QSize(width, height));
    EXPECT_EQ(image.pixelColor(width / 2, height / 2), QColor(40, 120, 200));
}

INSTANTIATE_TEST_SUITE_P(Copies, ClipboardAtExit, ::testing::Values("window", "client"));

} // namespace
} // namespace korvel::test
