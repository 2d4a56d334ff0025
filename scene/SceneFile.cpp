/*
 * Reads and writes whole scene files. Loading goes from LoadSceneFile through ReadSceneFile to
 * SerializeSceneDocument, which handles the header and hands the body to the scene; saving runs
 * from SaveSceneFile through WriteSceneFile to the same function, so both directions share one
 * layout. Errors collect in the archive's status, and a scene or byte buffer is handed out only
 * when the archive is still in order at the end.
 */
#include "scene/SceneFile.h"

#include <utility>

#include "framework/archive/CArchive.h"
#include "framework/archive/CClassRegistry.h"
#include "framework/archive/FileIO.h"
#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"

namespace korvel {

namespace {

CClassRegistry BuildSceneFileClasses() {
    CClassRegistry classes;
    classes.Register(CGSc::Class());
    ObjectTypeRegistry().RegisterClasses(classes);
    TextureTypeRegistry().RegisterClasses(classes);
    return classes;
}

// Every texture of every zone: the context's size limit and the relocation of
// standard links. Result: the number of links relocated.
int FinishTextures(CGSc& scene, const SceneReadOptions& options) {
    int relocated = 0;
    for (int i = 0; i < scene.GetCount(); ++i) {
        const CGOb* obj = scene.GetObjectAt(i);
        if (!obj) {
            continue;
        }
        // A zone without a texture is skipped; the size limit applies to each texture found,
        // whether or not its link is relocated.
        for (int z = 0; z < obj->GetZoneCount(); ++z) {
            CTx* tx = obj->GetZoneTexture(z);
            if (!tx) {
                continue;
            }
            LimitTextureExponents(*tx, options.maxTextureExp);
            if (RelocateStandardTextureLink(*tx, options.textureFolder, options.fileExists)) {
                ++relocated;
            }
        }
    }
    return relocated;
}

} // namespace

const CClassRegistry& SceneFileClasses() {
    // Built on the first call and kept until the program ends, so archives can share the
    // reference.
    static const CClassRegistry classes = BuildSceneFileClasses();
    return classes;
}

void SerializeSceneDocument(CArchive& ar, CGSc& scene) {
    if (ar.IsStoring()) {
        ar << GSC_FILE_MAGIC << GSC_FILE_STAMP;
        if (ar.SerializeClass(CGSc::Class()) < 0) {
            return;
        }
        scene.Serialize(ar);
        return;
    }
    // Taken before the read, so that the warning points at the first word and not past it.
    const std::size_t start = ar.GetOffset();
    const std::uint32_t magic = ar.ReadU32();
    // Input too short for the word stops here, before a meaningless value is compared.
    if (!ar.IsOk()) {
        return;
    }
    if (magic != GSC_FILE_MAGIC) {
        ar.WarnAt(std::string(kNotASceneMessage), start);
    }
    const std::uint32_t stamp = ar.ReadU32();
    if (!ar.IsOk()) {
        return;
    }
    scene.SetFileStamp(stamp);
    // A negative result means the class tag failed, so the scene body is not attempted.
    if (ar.SerializeClass(CGSc::Class()) < 0) {
        return;
    }
    scene.Serialize(ar);
}

SceneReadResult ReadSceneFile(std::vector<std::uint8_t> bytes, const SceneReadOptions& options) {
    SceneReadResult result;
    // Worked out before the bytes are moved into the archive. The word is little-endian, so a
    // matching file starts with DD 64 FB 58; input under four bytes leaves the flag false and
    // fails in the archive instead.
    const bool wrongMagic =
        bytes.size() >= 4 &&
        (static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24)) != GSC_FILE_MAGIC;
    CArchive ar(std::move(bytes), SceneFileClasses());
    auto scene = std::make_unique<CGSc>();
    SerializeSceneDocument(ar, *scene);

    // Leftover bytes only cause a warning, and only after a good read; after an error the rest is
    // unread anyway.
    if (ar.IsOk() && ar.GetRemaining() > 0) {
        ar.Warn(std::to_string(ar.GetRemaining()) +
                " bytes after the end of the scene are ignored");
    }
    if (ar.IsOk() && ar.HasNewerSchema()) {
        ar.WarnAt("the file was written by a newer version of the program; it was read as far "
                  "as this version understands it",
                  0);
    }
    result.wrongMagic = wrongMagic;
    result.newerSchema = ar.HasNewerSchema();
    // Textures are finished while the local pointer still owns the scene. After an error the scene
    // is dropped here and result.scene stays null.
    if (ar.IsOk()) {
        result.relocatedLinks = FinishTextures(*scene, options);
        result.scene = std::move(scene);
    }
    // Copied last, so that it includes the warnings added above.
    result.status = ar.GetStatus();
    return result;
}

SceneReadResult LoadSceneFile(const std::filesystem::path& path, const SceneReadOptions& options) {
    std::vector<std::uint8_t> bytes;
    Status status = ReadWholeFile(path, bytes);
    if (status.IsError()) {
        SceneReadResult result;
        result.status = std::move(status);
        return result;
    }
    return ReadSceneFile(std::move(bytes), options);
}

std::vector<std::uint8_t> WriteSceneFile(const CGSc& scene, Status* status) {
    CArchive ar;
    // Storing reads the scene and changes nothing in it; the archive's one Serialize
    // per class serves both directions, hence the cast.
    SerializeSceneDocument(ar, const_cast<CGSc&>(scene));
    if (status) {
        *status = ar.GetStatus();
    }
    if (!ar.IsOk()) {
        return {};
    }
    return ar.TakeData();
}

Status SaveSceneFile(const CGSc& scene, const std::filesystem::path& path) {
    Status status;
    const std::vector<std::uint8_t> bytes = WriteSceneFile(scene, &status);
    // The file at path has not been touched yet, so a scene that cannot be written leaves it as it
    // was.
    if (status.IsError()) {
        return status;
    }
    Status saved = SaveFileAtomically(path, bytes);
    // Keeps the warnings from writing alongside the outcome of the save.
    status.Append(saved);
    return status;
}

} // namespace korvel
