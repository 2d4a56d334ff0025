// Writes the seed corpus of the scene file fuzz target into the folder given as the
// first argument: an empty scene, every object type alone with its defaults, a chain
// of parents, and triangles carrying every texture class.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/archive/FileIO.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/TextureTypeRegistry.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"
#include "scene/SceneFile.h"

namespace {

bool Save(const korvel::CGSc& scene, const std::filesystem::path& path) {
    const korvel::Status status = korvel::SaveSceneFile(scene, path);
    if (status.IsError()) {
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(), status.GetText().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool ok = true;
    const korvel::ObjectTypeRegistry types;
    const korvel::TextureTypeRegistry textures;

    korvel::CGSc empty;
    ok = Save(empty, dir / "empty.kv1") && ok;

    for (int t = 0; t < types.GetObjectTypeCount(); ++t) {
        std::unique_ptr<korvel::CGOb> obj = types.CreateObjectOfType(t);
        if (!obj) {
            continue;
        }
        korvel::CGSc alone;
        alone.AddObject(std::move(obj));
        alone.PlaceRoots();
        ok = Save(alone, dir / ("type_" + types.GetObjectTypeClassName(t) + ".kv1")) && ok;
    }

    // Small shapes (triangles and boxes), so that mutations of the links stay fast.
    korvel::CGSc chain;
    for (int i = 0; i < 6; ++i) {
        const int k = chain.AddObject(types.CreateObjectOfType(i % 2 == 0 ? 0 : 9));
        if (k < 0) {
            continue;
        }
        chain.GetObjectAt(k)->SetName("link " + std::to_string(k));
        chain.GetObjectAt(k)->SetParentIndex(k - 1);
        chain.GetObjectAt(k)->SetRefCSIndex(k % 3 == 0 ? -1 : 0);
        chain.GetObjectAt(k)->SetOriginXYZ(0, 2.0);
    }
    chain.PlaceRoots();
    ok = Save(chain, dir / "chain.kv1") && ok;

    korvel::CGSc textured;
    for (int t = 0; t < textures.GetCount(); t += 2) {
        std::unique_ptr<korvel::CGOb> tri = types.CreateObjectOfType(0);
        for (int z = 0; z < 2 && t + z < textures.GetCount(); ++z) {
            const int k = t + z;
            std::unique_ptr<korvel::CTx> tx =
                k == korvel::CTx2_BMP::kTypeIndex
                    ? std::make_unique<korvel::CTx2_BMP>(korvel::kTxNew, "C:\\T\\tx_wood.bmp")
                    : textures.Create(k);
            if (tx) {
                tri->SetZoneTexture(z, std::move(tx));
            }
        }
        textured.AddObject(std::move(tri));
    }
    ok = Save(textured, dir / "textures.kv1") && ok;
    return ok ? 0 : 1;
}
