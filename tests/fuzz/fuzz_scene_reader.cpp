// libFuzzer target over the scene file reader: any bytes give a scene or an error,
// never a crash, a hang or a leak; a scene that was read is written and read again,
// and from then on writing is stable: write(read(write(s))) == write(s).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/CGSc.h"
#include "scene/SceneFile.h"

namespace {

korvel::SceneReadOptions FuzzOptions() {
    korvel::SceneReadOptions options(10);
    options.textureFolder = "/korvel-fuzz/Textures";
    // Only standard files of the Textures folder "exist", so that relocation runs
    // without touching the disk.
    options.fileExists = [](const std::string& path) {
        return path.rfind("/korvel-fuzz/Textures/", 0) == 0;
    };
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const korvel::SceneReadOptions options = FuzzOptions();
    const korvel::SceneReadResult first =
        korvel::ReadSceneFile(std::vector<std::uint8_t>(data, data + size), options);
    if (first.IsOk() == first.status.IsError()) {
        std::abort(); // a scene exactly when there is no error
    }
    if (!first.IsOk()) {
        return 0;
    }
    korvel::Status status;
    const std::vector<std::uint8_t> written = korvel::WriteSceneFile(*first.scene, &status);
    if (status.IsError()) {
        std::abort();
    }
    const korvel::SceneReadResult second = korvel::ReadSceneFile(written, options);
    if (!second.IsOk()) {
        std::abort(); // our own file must read back
    }
    if (korvel::WriteSceneFile(*second.scene) != written) {
        std::abort(); // and must write back the same bytes
    }
    return 0;
}
