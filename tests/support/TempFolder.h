#pragma once

// A folder of a test's own under the system's temporary folder, removed with all it holds
// when the object goes, and whole files written into it and read back.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace korvel::test {

class TempFolder {
public:
    // The folder's name starts with the prefix ("korvel-links").
    explicit TempFolder(const std::string& prefix) {
        std::string templ =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(templ.data()))
            m_root = templ;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // False when the folder could not be made.
    bool IsMade() const { return !m_root.empty(); }
    const std::filesystem::path& Root() const { return m_root; }
    std::string Path(const std::string& rel) const { return (m_root / rel).string(); }
    // The bytes as the file rel (its folder must exist); the file's path.
    std::string Write(const std::string& rel, const std::string& bytes) const {
        std::ofstream(Path(rel), std::ios::binary) << bytes;
        return Path(rel);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every file below the folder with its bytes, to see what a test changed.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_root))
            if (e.is_regular_file())
                files[e.path().string()] = Read(e.path().string());
        return files;
    }

private:
    std::filesystem::path m_root;
};

} // namespace korvel::test
