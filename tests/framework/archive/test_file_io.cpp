/*
 * Checks ReadWholeFile and SaveFileAtomically on a real file system, in a new temporary folder for
 * each test. Put writes input without the code under test, Get reads results through
 * ReadWholeFile, and Names lists the folder so that leftover temporary files show up. The saving
 * tests demand that a file holds either its old content or the complete new one, also when the
 * write breaks off or cannot start. Some tests change process limits or permissions and put them
 * back before they assert on the result.
 */
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/archive/FileIO.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FileIO : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs the writable buffer of a string and not
        // a constant.
        std::string pattern = (fs::temp_directory_path() / "korvel-fileio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have taken write access from the folder, and without it the entries could not
        // be deleted. The error code keeps a failed cleanup from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    static void Put(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Get(const fs::path& path) {
        Bytes bytes;
        // An ASSERT would return without a value, which a function with a result does not allow,
        // so this is an EXPECT.
        EXPECT_FALSE(ReadWholeFile(path, bytes).IsError());
        return std::string(bytes.begin(), bytes.end());
    }
    // The names in the folder, so that a test sees any temporary file left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no fixed order, so the names are sorted to be comparable with
        // a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

Bytes AsBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// ---------------------------------------------------------------- reading

TEST_F(FileIO, ReadsWholeFiles) {
    std::string text(200000, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>(i * 31);
    }
    Put(dir / "a.kv1", text);
    Put(dir / "empty.kv1", "");
    EXPECT_EQ(Get(dir / "a.kv1"), text);
    EXPECT_EQ(Get(dir / "empty.kv1"), "");
}

TEST_F(FileIO, ReadErrorsSayWhatAndWhich) {
    Put(dir / "big.kv1", std::string(100, 'x'));
    // An ordinary open of a pipe waits for a writer, and none comes here, so the refusal must not
    // depend on reading from it.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "sub");
    struct Case {
        fs::path path;
        std::uint64_t maxBytes;
        std::string message;
    };
    const Case cases[] = {
        {dir / "missing.kv1", kDefaultMaxFileBytes, "No such file or directory"},
        {dir / "sub", kDefaultMaxFileBytes, "it is a folder"},
        {dir / "pipe", kDefaultMaxFileBytes, "not a regular file"},
        {"/dev/null", kDefaultMaxFileBytes, "not a regular file"},
        {dir / "big.kv1", 99, "larger than 99 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Filled beforehand, so that the check for an empty result proves the failed read cleared
        // it.
        Bytes bytes = {1, 2, 3};
        const Status status = ReadWholeFile(c.path, bytes, c.maxBytes);
        ASSERT_TRUE(status.IsError());
        const Diagnostic& error = *status.GetError();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        EXPECT_NE(error.message.find(c.path.string()), std::string::npos) << error.message;
        EXPECT_FALSE(error.offset.has_value());
        EXPECT_TRUE(bytes.empty());
    }
    Bytes bytes;
    EXPECT_FALSE(ReadWholeFile(dir / "big.kv1", bytes, 100).IsError());
    EXPECT_EQ(bytes.size(), 100u);
}

// ---------------------------------------------------------------- saving

TEST_F(FileIO, SavesNewAndReplacesOldFiles) {
    const fs::path file = dir / "scene.kv1";
    ASSERT_FALSE(SaveFileAtomically(file, AsBytes("first")).IsError());
    EXPECT_EQ(Get(file), "first");
    // The mask can be read just by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the new file must have 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(file).permissions(), static_cast<fs::perms>(0666 & ~mask));

    fs::permissions(file, static_cast<fs::perms>(0640));
    ASSERT_FALSE(SaveFileAtomically(file, AsBytes("second, longer")).IsError());
    EXPECT_EQ(Get(file), "second, longer");
    EXPECT_EQ(fs::status(file).permissions(), static_cast<fs::perms>(0640))
        << "a replaced file keeps its permissions";
    ASSERT_FALSE(SaveFileAtomically(file, {}).IsError());
    EXPECT_EQ(Get(file), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"scene.kv1"});
}

TEST_F(FileIO, SavingThroughASymbolicLinkKeepsTheLink) {
    fs::create_directory(dir / "real");
    Put(dir / "real" / "scene.kv1", "old");
    fs::create_symlink("real/scene.kv1", dir / "link.kv1");
    ASSERT_FALSE(SaveFileAtomically(dir / "link.kv1", AsBytes("new")).IsError());
    // Renaming a new file onto the link's own path would replace the link and leave the old target
    // unchanged.
    EXPECT_TRUE(fs::is_symlink(dir / "link.kv1"));
    EXPECT_EQ(Get(dir / "real" / "scene.kv1"), "new");
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.kv1", "real"}));
}

TEST_F(FileIO, AFailedWriteLeavesTheOldFileAsItWas) {
    // The file size limit makes the write of the temporary file fail part way.
    const fs::path file = dir / "scene.kv1";
    Put(file, "the old scene");
    const Bytes large(64 * 1024, 0x55);

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // Lowers the soft limit and keeps the hard one, so the process may raise it again without
    // privileges.
    limited.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Status status = SaveFileAtomically(file, large);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // Asserted after the limit and handler are restored, since a failing ASSERT leaves the test at
    // once and would pass them on to later tests.
    ASSERT_TRUE(status.IsError());
    EXPECT_NE(status.GetError()->message.find("writing failed"), std::string::npos)
        << status.GetText();
    EXPECT_EQ(Get(file), "the old scene");
    EXPECT_EQ(Names(), std::vector<std::string>{"scene.kv1"}) << "no temporary file is left";
}

TEST_F(FileIO, SavesThatCannotStartFailWithoutTouchingAnything) {
    fs::create_directory(dir / "sub");
    Put(dir / "sub" / "keep", "k");
    Put(dir / "plain", "p");
    struct Case {
        fs::path path;
        std::string message;
    };
    const Case cases[] = {
        {dir / "sub", "a folder of that name exists"},
        {dir / "missing" / "scene.kv1", "cannot create a temporary file"},
        {dir / "plain" / "scene.kv1", "cannot create a temporary file"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const Status status = SaveFileAtomically(c.path, AsBytes("data"));
        ASSERT_TRUE(status.IsError());
        EXPECT_NE(status.GetError()->message.find(c.message), std::string::npos)
            << status.GetText();
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"plain", "sub"}));
    EXPECT_EQ(Get(dir / "plain"), "p");
    EXPECT_EQ(Get(dir / "sub" / "keep"), "k");
}

TEST_F(FileIO, SavesWithALongFileName) {
    // Where names may have 255 bytes, as is usual, 250 leaves 5, so a temporary name cannot simply
    // be this one with a longer suffix.
    const fs::path file = dir / std::string(250, 'n');
    ASSERT_FALSE(SaveFileAtomically(file, AsBytes("long")).IsError());
    EXPECT_EQ(Get(file), "long");
    EXPECT_EQ(Names().size(), 1u);
}

TEST_F(FileIO, AReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write any file";
    }
    const fs::path file = dir / "scene.kv1";
    Put(file, "old");
    // Renaming over a file needs write access to its folder, not to the file, so a replacement
    // would succeed here unless the save looks at the file's own permissions.
    fs::permissions(file, static_cast<fs::perms>(0444));
    const Status status = SaveFileAtomically(file, AsBytes("new"));
    ASSERT_TRUE(status.IsError());
    EXPECT_NE(status.GetError()->message.find("read-only"), std::string::npos);
    EXPECT_EQ(Get(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"scene.kv1"});
}

TEST_F(FileIO, AFolderWithoutWriteAccessKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write into any folder";
    }
    const fs::path file = dir / "scene.kv1";
    Put(file, "old");
    // The file itself stays writable, but no temporary file can be created beside it. Overwriting
    // it in place would work, and the checks below demand that this is not done.
    fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Status status = SaveFileAtomically(file, AsBytes("new"));
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(status.IsError());
    EXPECT_EQ(Get(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"scene.kv1"});
}

} // namespace
} // namespace korvel
