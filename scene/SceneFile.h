#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/archive/Status.h"
#include "render/texture/CTxSerialize.h"

namespace korvel {

class CArchive;
class CClassRegistry;
class CGSc;

// The first word of every scene file.
inline constexpr std::uint32_t GSC_FILE_MAGIC = 0x58FB64DD;
// The second word as this program writes it ("KV01" in the file); readers keep
// whatever a file holds in the scene and never interpret it.
inline constexpr std::uint32_t GSC_FILE_STAMP = 0x3130564B;
// The warning of a file whose first word is not the magic; reading goes on.
inline constexpr std::string_view kNotASceneMessage = "Not a 3D scene! ... ?";

// What a scene file reader needs to know before it reads.
struct SceneReadOptions {
    // The limit of texture size exponents comes from the GL context
    // (MaxTextureExp); the reader never assumes one.
    explicit SceneReadOptions(int maxTextureExp_) : maxTextureExp(maxTextureExp_) {}

    int maxTextureExp;
    // The Textures folder of the installation (raw 8-bit path); empty: picture links
    // of standard textures are left as they are.
    std::string textureFolder;
    // Whether a file exists at a raw path; empty: the file system is asked.
    TxFileExists fileExists;
};

// The outcome of reading a scene file.
struct SceneReadResult {
    // The scene, or null when the file could not be read (nothing half-read is kept).
    std::unique_ptr<CGSc> scene;
    // Warnings (for instance kNotASceneMessage) and the error that stopped reading,
    // each with the byte offset it concerns.
    Status status;
    // The first word was not GSC_FILE_MAGIC (the warning is in status).
    bool wrongMagic = false;
    // A class of the file has a newer schema than this program knows; the file was
    // read as if it had ours.
    bool newerSchema = false;
    // Picture links that were pointed at the Textures folder.
    int relocatedLinks = 0;

    bool IsOk() const { return scene != nullptr; }
    // Whether the document saves the file again at once so that relocated links are
    // kept: never for a failed read or a file of a newer version, which could be
    // written back misread.
    bool ShouldResaveAfterRelocation() const {
        return scene != nullptr && relocatedLinks > 0 && !newerSchema;
    }
};

// The classes a scene file may hold: the scene, CGOb and every built object type,
// CTx and the texture classes.
const CClassRegistry& SceneFileClasses();

// The document's part of the file around the scene's own record: the magic, the file
// stamp, the tag of CGSc and the scene body. Storing writes GSC_FILE_MAGIC and
// GSC_FILE_STAMP; loading warns with kNotASceneMessage for a wrong magic and goes
// on, and stores the stamp in the scene. Errors and warnings are the archive's.
void SerializeSceneDocument(CArchive& ar, CGSc& scene);

// Reads a whole scene file held in memory. The scene's extent is not computed
// (the document does that); textures are limited to options.maxTextureExp and
// standard links relocated as the options say.
SceneReadResult ReadSceneFile(std::vector<std::uint8_t> bytes, const SceneReadOptions& options);

// Reads the file at path (ReadWholeFile) and then as ReadSceneFile.
SceneReadResult LoadSceneFile(const std::filesystem::path& path, const SceneReadOptions& options);

// The bytes of the scene file of scene, in the newest schemas; empty, with the error
// in status (when given), when the scene cannot be written.
std::vector<std::uint8_t> WriteSceneFile(const CGSc& scene, Status* status = nullptr);

// Writes the scene file and saves it at path without damaging the old file: a
// temporary file in the same folder, flushed, then renamed over it.
Status SaveSceneFile(const CGSc& scene, const std::filesystem::path& path);

} // namespace korvel
