// Writes what the installation folder holds besides the program and its help page: the
// diagnostic bitmaps of "Errors", the standard texture pictures of "Textures" and the
// example scenes of "Examples". The build runs it so that the example scenes are always
// written by the scene model and the scene file writer of this very build.
//
//   make_examples <installation folder>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "examples/AssetPictures.h"
#include "examples/BmpFile.h"
#include "examples/ExampleScenes.h"
#include "scene/CGSc.h"
#include "scene/SceneFile.h"

namespace {

namespace fs = std::filesystem;

bool MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::cerr << "make_examples: cannot create " << folder << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

bool Report(const fs::path& path, const korvel::Status& status) {
    if (status.IsError()) {
        std::cerr << "make_examples: " << path << ": " << status.GetText() << "\n";
        return false;
    }
    if (status.HasWarnings()) {
        std::cerr << "make_examples: " << path << ": " << status.GetText() << "\n";
    }
    return true;
}

bool WritePictures(const fs::path& folder, const std::vector<korvel::NamedPicture>& pictures) {
    if (!MakeFolder(folder)) {
        return false;
    }
    bool ok = true;
    for (const korvel::NamedPicture& p : pictures) {
        const fs::path path = folder / p.fileName;
        ok = Report(path, korvel::SaveBmp24(p.image, path)) && ok;
    }
    return ok;
}

bool WriteScenes(const fs::path& folder) {
    if (!MakeFolder(folder)) {
        return false;
    }
    bool ok = true;
    for (const korvel::ExampleSceneEntry& entry : korvel::ExampleSceneEntries()) {
        const fs::path path = folder / std::string(entry.fileName);
        korvel::ExampleSceneResult built = entry.build();
        if (!built.IsOk()) {
            for (const std::string& e : built.errors) {
                std::cerr << "make_examples: " << path << ": " << e << "\n";
            }
            ok = false;
            continue;
        }
        korvel::Status status = korvel::SaveSceneFile(*built.scene, path);
        if (status.HasWarnings()) {
            // A scene of ours that the writer has to warn about is a fault of this program.
            status.AddError("the scene file writer warned about an example scene");
        }
        ok = Report(path, status) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_examples <installation folder>\n";
        return 2;
    }
    const fs::path root(argv[1]);
    bool ok = WritePictures(root / "Errors", korvel::DiagnosticBitmaps());
    ok = WritePictures(root / "Textures", korvel::StandardTexturePictures()) && ok;
    ok = WriteScenes(root / "Examples") && ok;
    return ok ? 0 : 1;
}
