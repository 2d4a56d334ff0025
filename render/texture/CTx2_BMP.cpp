#include "render/texture/CTx2_BMP.h"

#include <array>
#include <utility>

namespace korvel {

namespace {

constexpr std::array<std::string_view, 2> kParamNames{"link", "aspect"};

constexpr std::array<std::string_view, 2> kParamDescriptions{
    "", "aspect -- bool variable in range [0,1] -- ignore the aspect ratio (width:height) of the "
        "texture file or take it into account"};

} // namespace

const CRuntimeClass& CTx2_BMP::Class() {
    static const CRuntimeClass cls("CTx2_BMP", 1, &CTx::Class(), &CRuntimeClass::Creates<CTx2_BMP>);
    return cls;
}

CTx2_BMP::CTx2_BMP() {
    SetFromFile(true);
}

CTx2_BMP::CTx2_BMP(TxNew tag, std::string path) : CTxTyped(tag) {
    SetFromFile(true);
    SetPath(std::move(path));
}

std::string CTx2_BMP::GetParamDescription(int i) const {
    return i == kLink ? GetPath() : TypeParamDescription(i);
}

std::string_view CTx2_BMP::TypeName() {
    return " File";
}

std::string_view CTx2_BMP::TypeDescription() {
    return "Load 2D texture from a file. Formats: BMP, JPEG, GIF, ICO, WMF (metafile).";
}

std::string CTx2_BMP::TypeParamName(int k) {
    return TableText(kParamNames, k, kTxParamIndexOutOfRange);
}

std::string CTx2_BMP::TypeParamDescription(int k) {
    return TableText(kParamDescriptions, k, kTxParamIndexOutOfRange);
}

std::string CTx2_BMP::TypeColorDescription(int) {
    return std::string(kTxColorIndexOutOfRange);
}

std::span<const CParI, 2> CTx2_BMP::DefaultParams() {
    static const std::array<CParI, 2> records{CParI(0, 1, 0, 0), CParI(0, 1, 1, 1)};
    return records;
}

std::span<const TxColor> CTx2_BMP::DefaultColors() {
    return {};
}

} // namespace korvel
