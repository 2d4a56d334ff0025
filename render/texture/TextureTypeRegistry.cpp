#include "render/texture/TextureTypeRegistry.h"

#include "framework/archive/CClassRegistry.h"
#include "render/texture/CTx1_Bands4.h"
#include "render/texture/CTx1_Bands8.h"
#include "render/texture/CTx1_Grid.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/CTx2_Bands4.h"
#include "render/texture/CTx2_Bands8.h"
#include "render/texture/CTx2_Brick.h"
#include "render/texture/CTx2_CBd.h"
#include "render/texture/CTx2_Grid.h"
#include "render/texture/CTx2_RndD.h"

namespace korvel {

namespace {

template <class T> TextureTypeRegistry::Row RowOf() {
    static_assert(T::kTypeIndex >= 0);
    TextureTypeRegistry::Row row;
    row.name = T::TypeName();
    row.className = T::Class().GetName();
    row.description = T::TypeDescription();
    row.paramCount = T::kParamCount;
    row.paramName = &T::TypeParamName;
    row.paramDescription = &T::TypeParamDescription;
    row.create = &T::Create;
    row.runtimeClass = &T::Class;
    return row;
}

} // namespace

TextureTypeRegistry::TextureTypeRegistry()
    : m_rows{RowOf<CTx1_Grid>(),   RowOf<CTx1_Bands4>(), RowOf<CTx1_Bands8>(), RowOf<CTx2_Grid>(),
             RowOf<CTx2_Bands4>(), RowOf<CTx2_Bands8>(), RowOf<CTx2_BMP>(),    RowOf<CTx2_Brick>(),
             RowOf<CTx2_CBd>(),    RowOf<CTx2_RndD>()} {}

const TextureTypeRegistry::Row* TextureTypeRegistry::GetRow(int t) const {
    return t >= 0 && t < GetCount() ? &m_rows[static_cast<std::size_t>(t)] : nullptr;
}

std::unique_ptr<CTx> TextureTypeRegistry::Create(int t) const {
    const Row* row = GetRow(t);
    if (!row) {
        return nullptr;
    }
    if (t == CTx2_BMP::kTypeIndex) {
        if (!m_chooser) {
            return nullptr;
        }
        std::optional<std::string> path = m_chooser();
        if (!path) {
            return nullptr;
        }
        return std::make_unique<CTx2_BMP>(kTxNew, std::move(*path));
    }
    return row->create();
}

std::string TextureTypeRegistry::GetName(int t) const {
    const Row* row = GetRow(t);
    return std::string(row ? row->name : kTxTypeIndexOutOfRange);
}

std::string TextureTypeRegistry::GetDescription(int t) const {
    const Row* row = GetRow(t);
    return std::string(row ? row->description : kTxTypeIndexOutOfRange);
}

int TextureTypeRegistry::GetParamCount(int t) const {
    const Row* row = GetRow(t);
    return row ? row->paramCount : 0;
}

std::string TextureTypeRegistry::GetParamName(int t, int k) const {
    const Row* row = GetRow(t);
    return row ? row->paramName(k) : std::string(kTxTypeIndexOutOfRange);
}

std::string TextureTypeRegistry::GetParamDescription(int t, int k) const {
    const Row* row = GetRow(t);
    return row ? row->paramDescription(k) : std::string(kTxTypeIndexOutOfRange);
}

int TextureTypeRegistry::FindClass(std::string_view className) const {
    for (int t = 0; t < GetCount(); ++t) {
        if (m_rows[static_cast<std::size_t>(t)].className == className) {
            return t;
        }
    }
    return -1;
}

bool TextureTypeRegistry::RegisterClasses(CClassRegistry& classes) const {
    bool ok = classes.Register(CTx::Class());
    for (const Row& row : m_rows) {
        ok = classes.Register(row.runtimeClass()) && ok;
    }
    return ok;
}

TextureTypeRegistry& TextureTypes() {
    static TextureTypeRegistry registry;
    return registry;
}

void InitTextureTypes(TxPictureFileChooser chooser) {
    TextureTypes().SetPictureFileChooser(std::move(chooser));
}

void FreeTextureTypes() {
    TextureTypes().SetPictureFileChooser({});
}

int GetTextureTypeCount() {
    return TextureTypes().GetCount();
}

std::unique_ptr<CTx> CreateTextureOfType(int t) {
    return TextureTypes().Create(t);
}

std::string GetTextureTypeName(int t) {
    return TextureTypes().GetName(t);
}

std::string GetTextureTypeDescription(int t) {
    return TextureTypes().GetDescription(t);
}

int GetTextureTypeParamCount(int t) {
    return TextureTypes().GetParamCount(t);
}

std::string GetTextureTypeParamName(int t, int k) {
    return TextureTypes().GetParamName(t, k);
}

std::string GetTextureTypeParamDescription(int t, int k) {
    return TextureTypes().GetParamDescription(t, k);
}

} // namespace korvel
