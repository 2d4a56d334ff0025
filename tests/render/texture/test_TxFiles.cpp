/*
 * Checks the file helpers of the texture code against real files in a temporary folder. The
 * fixture makes that folder, and the tests fill it with regular files, folders, symlinks and FIFOs
 * before calling the helpers on those paths. The copy tests compare both the returned TxCopyResult
 * and what is on disk afterwards, since a failed copy must leave nothing behind. The path tests
 * work on strings alone and need no folder.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "render/texture/CTxSerialize.h"
#include "render/texture/TxFiles.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class TxFilesTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works with an empty m_dir.
    void SetUp() override {
        ASSERT_TRUE(m_folder.IsMade());
        m_dir = m_folder.Root();
    }
    std::string Path(const std::string& name) const { return m_folder.Path(name); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        return m_folder.Write(name, bytes);
    }
    static std::string Read(const std::string& path) { return test::TempFolder::Read(path); }
    // The names in the folder, to see that nothing was left behind.
    std::size_t EntryCount() const {
        return std::size_t(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    test::TempFolder m_folder{"korvel-txfiles"};
    fs::path m_dir;
};

TEST_F(TxFilesTest, OnlyARegularFileOfAUsableSizeExists) {
    const std::string file = Write("a.bmp", "12345");
    fs::create_directory(Path("folder.bmp"));
    // Opening a FIFO for reading normally blocks until a writer comes. A helper that opened it
    // that way would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(Path("fifo.bmp").c_str(), 0600), 0);
    fs::create_symlink(file, Path("link.bmp"));
    fs::create_symlink(Path("folder.bmp"), Path("dirlink.bmp"));

    EXPECT_TRUE(TxIsRegularFile(file));
    EXPECT_TRUE(TxIsRegularFile(Path("link.bmp")));
    EXPECT_TRUE(TxFileExistsOnDisk(file));
    // Symlinks are judged by what they lead to: link.bmp passed above, while dirlink.bmp is
    // refused here like the folder behind it.
    for (const std::string& no :
         {std::string(), Path("missing.bmp"), Path("folder.bmp"), Path("fifo.bmp"),
          Path("dirlink.bmp"), std::string("/dev/zero"), std::string("/dev/null")}) {
        EXPECT_FALSE(TxIsRegularFile(no)) << no;
        EXPECT_FALSE(TxFileExistsOnDisk(no)) << no;
        EXPECT_FALSE(TxFileHandle::OpenRegular(no)) << no;
    }
    // The size is capped.
    EXPECT_TRUE(TxIsRegularFile(file, 5));
    // The cap is inclusive: the 5 bytes pass with a limit of 5 and are refused with 4.
    EXPECT_FALSE(TxIsRegularFile(file, 4));
    EXPECT_FALSE(TxFileHandle::OpenRegular(file, 4));
    TxFileHandle h = TxFileHandle::OpenRegular(file, 5);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.Size(), 5);
    EXPECT_TRUE(TxIsFolder(Path("folder.bmp")));
    EXPECT_FALSE(TxIsFolder(file));
}

TEST(TxPaths, ExtensionsFoldersAndJoins) {
    for (const char* yes : {"a.bmp", "photo.JPG", "x/y.Gif", "C:\\t\\i.ICO", "m.wmf"})
        EXPECT_TRUE(TxHasPictureExtension(yes)) << yes;
    // The last part of the path decides, with both kinds of slash as separators, so a folder
    // called dir.bmp does not make its content a picture.
    for (const char* no : {"photo.jpeg", "a.png", "bmp", "a.bmp/", "dir.bmp\\name", ""})
        EXPECT_FALSE(TxHasPictureExtension(no)) << no;
    EXPECT_EQ(TxPathFolder("/a/b/c.bmp"), "/a/b");
    EXPECT_EQ(TxPathFolder("C:\\T\\c.bmp"), "C:\\T");
    // The root keeps its slash; cutting it off would give the same empty result as a bare file
    // name.
    EXPECT_EQ(TxPathFolder("/c.bmp"), "/");
    EXPECT_EQ(TxPathFolder("c.bmp"), "");
    EXPECT_EQ(TxJoinPath("/a", "b.bmp"), "/a/b.bmp");
    EXPECT_EQ(TxJoinPath("/a/", "b.bmp"), "/a/b.bmp");
}

TEST_F(TxFilesTest, CopyingNeverReplacesAndLeavesNoPartialCopy) {
    const std::string src = Write("src.bmp", std::string(200000, 'x'));
    fs::create_directory(Path("out"));
    const std::string target = Path("out/src.bmp");

    EXPECT_EQ(TxCopyFileNoReplace(src, target), TxCopyResult::Copied);
    EXPECT_EQ(Read(target), std::string(200000, 'x'));

    // Something already there stays as it is.
    const std::string kept = Write("out/kept.bmp", "mine");
    EXPECT_EQ(TxCopyFileNoReplace(src, kept), TxCopyResult::TargetExists);
    EXPECT_EQ(Read(kept), "mine");
    fs::create_directory(Path("out/dir.bmp"));
    EXPECT_EQ(TxCopyFileNoReplace(src, Path("out/dir.bmp")), TxCopyResult::TargetExists);

    // Sources that are not regular files are not read.
    ASSERT_EQ(::mkfifo(Path("fifo.bmp").c_str(), 0600), 0);
    EXPECT_EQ(TxCopyFileNoReplace(Path("fifo.bmp"), Path("out/fifo.bmp")),
              TxCopyResult::SourceUnusable);
    // /dev/zero has no end, so a copy that started reading it would not finish.
    EXPECT_EQ(TxCopyFileNoReplace("/dev/zero", Path("out/zero.bmp")), TxCopyResult::SourceUnusable);
    EXPECT_EQ(TxCopyFileNoReplace(Path("missing.bmp"), Path("out/missing.bmp")),
              TxCopyResult::SourceUnusable);
    // A target folder that is not there fails without leaving anything.
    EXPECT_EQ(TxCopyFileNoReplace(src, Path("nowhere/src.bmp")), TxCopyResult::Failed);

    // out holds the copy, kept.bmp and dir.bmp: no temporary file is left.
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(Path("out"))) {
        ++n;
        // rfind with position 0 matches at the start of the name only, so this refuses names that
        // begin with .korvel.
        EXPECT_NE(e.path().filename().string().rfind(".korvel", 0), 0u) << e.path();
    }
    EXPECT_EQ(n, 3u);
    EXPECT_FALSE(fs::exists(Path("nowhere")));
}

TEST_F(TxFilesTest, CopyIntoAReadOnlyFolderFailsCleanly) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const std::string src = Write("src.bmp", "abc");
    fs::create_directory(Path("ro"));
    fs::permissions(Path("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(TxCopyFileNoReplace(src, Path("ro/src.bmp")), TxCopyResult::Failed);
    // Write permission comes back before the check, so that the fixture can remove the folder even
    // if the check fails.
    fs::permissions(Path("ro"), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(Path("ro")));
}

} // namespace
} // namespace korvel
