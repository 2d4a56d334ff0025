#include "render/texture/CTx2_Brick.h"

#include <array>

#include "render/texture/TxGenerators.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 3> kParamNames{"eNb", "eNr", "tr %"};

constexpr std::array<std::string_view, 3> kParamDescriptions{
    "eNb in range [1,7] -- the exponent of the number of bricks in a row Nb, where Nb = 2 ^ eNb in "
    "range [2,128]",
    "eNr in range [1,7] -- the exponent of the number of rows Nr, where Nr = 2 ^ eNr in range "
    "[2,128]",
    "tr % in range [0,100] -- the percentage of the transparent texels on the bricks' surface"};

constexpr std::array<std::string_view, 2> kColorDescriptions{
    "C1 -- the color of bricks", "C2 -- the color of the material between bricks"};

constexpr std::array<TxColor, 2> kDefaultColors{{{255, 0, 0, 255}, {128, 128, 128, 255}}};

} // namespace

const CRuntimeClass& CTx2_Brick::Class() {
    static const CRuntimeClass cls("CTx2_Brick", 1, &CTx::Class(),
                                   &CRuntimeClass::Creates<CTx2_Brick>);
    return cls;
}

CTx2_Brick::CTx2_Brick() = default;

CTx2_Brick::CTx2_Brick(TxNew tag) : CTxTyped(tag) {}

bool CTx2_Brick::MakeImage() {
    return AllocTexels() &&
           MakeBrickTexels(GetTexels(), GetExpX(), GetExpY(), GetIntParam(kENb), GetIntParam(kENr),
                           GetIntParam(kTr), GetColors(), GetAlphaByte());
}

std::string_view CTx2_Brick::TypeName() {
    return "Bricks";
}

std::string_view CTx2_Brick::TypeDescription() {
    return "Bricks with the variable numbers of bricks in a row Nb and rows Nr";
}

std::string CTx2_Brick::TypeParamName(int k) {
    return TableText(kParamNames, k, kTxParamIndexOutOfRange);
}

std::string CTx2_Brick::TypeParamDescription(int k) {
    return TableText(kParamDescriptions, k, kTxParamIndexOutOfRange);
}

std::string CTx2_Brick::TypeColorDescription(int k) {
    return TableText(kColorDescriptions, k, kTxColorIndexOutOfRange);
}

std::span<const CParI, 3> CTx2_Brick::DefaultParams() {
    static const std::array<CParI, 3> records{CParI(1, 7, 1, 2), CParI(1, 7, 1, 3),
                                              CParI(0, 100, 10, 0)};
    return records;
}

std::span<const TxColor> CTx2_Brick::DefaultColors() {
    return kDefaultColors;
}

} // namespace korvel
