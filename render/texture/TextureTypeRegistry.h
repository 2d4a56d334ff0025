#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/archive/CRuntimeClass.h"
#include "render/texture/CTx.h"

namespace korvel {

class CClassRegistry;

// Fixed answer for a type index outside the registry.
inline constexpr std::string_view kTxTypeIndexOutOfRange = "type index is out of range";

// Asks the user for a picture file: its full path, or nothing when cancelled.
using TxPictureFileChooser = std::function<std::optional<std::string>()>;

// The ten texture types by index, with their creators and the texts the user
// interface shows before any texture of a type exists. The index is the row of
// the texture toolbar's type box after its "none" entry; it is never stored in
// scene files, which name a texture by its run-time class.
class TextureTypeRegistry {
public:
    struct Row {
        std::string_view name;
        std::string_view className;
        std::string_view description;
        int paramCount = 0;
        std::string (*paramName)(int k) = nullptr;
        std::string (*paramDescription)(int k) = nullptr;
        // A new texture with the type's defaults (the picture type without a path).
        std::unique_ptr<CTx> (*create)() = nullptr;
        const CRuntimeClass& (*runtimeClass)() = nullptr;
    };

    TextureTypeRegistry();

    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // Row t, or null outside.
    const Row* GetRow(int t) const;

    // A new texture of type t with its defaults; null outside the range, and for
    // the picture type when no file is chosen (or no chooser is installed).
    std::unique_ptr<CTx> Create(int t) const;
    std::string GetName(int t) const;
    std::string GetDescription(int t) const;
    // 0 outside the range.
    int GetParamCount(int t) const;
    std::string GetParamName(int t, int k) const;
    std::string GetParamDescription(int t, int k) const;

    // The type whose run-time class has this name, -1 when none.
    int FindClass(std::string_view className) const;
    // Adds CTx and the ten texture classes to a reader's class registry; false
    // when one of them could not be added.
    bool RegisterClasses(CClassRegistry& classes) const;

    // The user interface's file choice for the picture type.
    void SetPictureFileChooser(TxPictureFileChooser chooser) { m_chooser = std::move(chooser); }

private:
    std::vector<Row> m_rows;
    TxPictureFileChooser m_chooser;
};

// The program-wide registry, built at its first use.
TextureTypeRegistry& TextureTypes();

// Called by the main frame when it is constructed and destroyed: installs and
// removes the file choice that the picture type needs.
void InitTextureTypes(TxPictureFileChooser chooser = {});
void FreeTextureTypes();

// The program-wide registry's answers (see TextureTypeRegistry).
int GetTextureTypeCount();
std::unique_ptr<CTx> CreateTextureOfType(int t);
std::string GetTextureTypeName(int t);
std::string GetTextureTypeDescription(int t);
int GetTextureTypeParamCount(int t);
std::string GetTextureTypeParamName(int t, int k);
std::string GetTextureTypeParamDescription(int t, int k);

} // namespace korvel
