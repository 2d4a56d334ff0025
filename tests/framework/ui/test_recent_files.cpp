#include "framework/ui/CRecentFileList.h"
#include "framework/ui/StdCommandIds.h"

#include "UiHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace korvel::test {
namespace {

// Settings of this test in a folder of its own.
struct RecentFixture : ::testing::Test {
    QTemporaryDir settings;
    QTemporaryDir files;
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    }
    QString File(const char* name) const { return files.filePath(QString::fromLatin1(name)); }
    QStringList StoredFiles() const {
        QStringList found;
        QDirIterator it(settings.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.push_back(QDir(settings.path()).relativeFilePath(it.next()));
        return found;
    }
};

TEST_F(RecentFixture, FourEntriesSurviveIntoTheNextRun) {
    {
        CRecentFileList run1(QStringLiteral("Vintrel"), QStringLiteral("Korvel"), 4);
        run1.Load();
        EXPECT_EQ(run1.Count(), 0);
        for (const char* name : {"a.kv1", "b.kv1", "c.kv1", "d.kv1", "e.kv1"})
            run1.Add(File(name));
        run1.Add(File("c.kv1")); // again: moves to the front
        EXPECT_EQ(run1.Entries(),
                  (QStringList{File("c.kv1"), File("e.kv1"), File("d.kv1"), File("b.kv1")}));
    }
    CRecentFileList run2(QStringLiteral("Vintrel"), QStringLiteral("Korvel"), 4);
    run2.Load();
    EXPECT_EQ(run2.Entries(),
              (QStringList{File("c.kv1"), File("e.kv1"), File("d.kv1"), File("b.kv1")}));

    // Nothing else is stored: one settings file of the organisation with the four keys.
    EXPECT_EQ(StoredFiles(), QStringList{QStringLiteral("Vintrel/Korvel.conf")});
    QSettings stored(QStringLiteral("Vintrel"), QStringLiteral("Korvel"));
    EXPECT_EQ(stored.allKeys(), (QStringList{"Recent File List/File1", "Recent File List/File2",
                                             "Recent File List/File3", "Recent File List/File4"}));

    run2.Remove(0);
    run2.Remove(7); // out of range: nothing
    CRecentFileList run3(QStringLiteral("Vintrel"), QStringLiteral("Korvel"), 4);
    run3.Load();
    EXPECT_EQ(run3.Entries(), (QStringList{File("e.kv1"), File("d.kv1"), File("b.kv1")}));
    QSettings after(QStringLiteral("Vintrel"), QStringLiteral("Korvel"));
    EXPECT_FALSE(after.contains(QStringLiteral("Recent File List/File4")));
}

TEST_F(RecentFixture, PathsAreStoredAbsoluteAndCleanAndShownWithTheirNumber) {
    CRecentFileList list(QStringLiteral("Vintrel"), QStringLiteral("Korvel"), 4);
    list.Add(files.path() + QStringLiteral("/sub/../R&D.kv1"));
    list.Add(QString());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Entry(0), File("R&D.kv1"));
    EXPECT_EQ(list.MenuText(0), QStringLiteral("&1 ") + QDir::toNativeSeparators(File("R&&D.kv1")));
    const QString longName =
        QStringLiteral("/") + QString(80, QLatin1Char('x')) + QStringLiteral("/scene.kv1");
    list.Add(longName);
    EXPECT_TRUE(list.MenuText(0).endsWith(QStringLiteral("scene.kv1")));
    EXPECT_TRUE(list.MenuText(0).contains(QStringLiteral("...")));
    EXPECT_LE(list.MenuText(0).size(), 64);
}

TEST_F(RecentFixture, TheApplicationKeepsOpenedFilesAcrossRuns) {
    const QString a = File("house.kv1");
    const QString b = File("street.kv1");
    for (const QString& p : {a, b}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    {
        Harness run1(settings.path());
        ASSERT_TRUE(run1.Open(a));
        ASSERT_TRUE(run1.Open(b));
        run1.NewDoc(); // a new scene is not a recent file
        run1.main()->close();
        Pump();
    }
    Harness run2(settings.path());
    EXPECT_EQ(run2.app->GetRecentFileList()->Entries(), (QStringList{b, a}));
    EXPECT_TRUE(run2.main()->Router().Execute(ID_FILE_MRU_FILE1 + 1));
    Pump();
    ASSERT_EQ(run2.DocCount(), 1);
    EXPECT_EQ(run2.app->GetDocuments().front()->GetPathName(), a);
    EXPECT_EQ(run2.app->GetRecentFileList()->Entries(), (QStringList{a, b}));
}

} // namespace
} // namespace korvel::test
