#include "render/texture/CTx1_Grid.h"

#include <array>

#include "render/texture/TxGenerators.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 2> kParamNames{"nIx", "bTe"};

constexpr std::array<std::string_view, 2> kParamDescriptions{
    "nIx in range [1,20] -- number of intervals of the grid in X-direction",
    "bTe in range [0,1] -- thick edge lines of the grid (bool variable)"};

constexpr std::array<std::string_view, 2> kColorDescriptions{
    "C1 -- the color of the grid lines", "C2 -- the color of the grid edge lines"};

constexpr std::array<TxColor, 2> kDefaultColors{{{128, 128, 128, 255}, {64, 64, 64, 255}}};

} // namespace

const CRuntimeClass& CTx1_Grid::Class() {
    static const CRuntimeClass cls("CTx1_Grid", 1, &CTx::Class(),
                                   &CRuntimeClass::Creates<CTx1_Grid>);
    return cls;
}

CTx1_Grid::CTx1_Grid() = default;

CTx1_Grid::CTx1_Grid(TxNew tag) : CTxTyped(tag) {}

bool CTx1_Grid::MakeImage() {
    return AllocTexels() && MakeGrid1DTexels(GetTexels(), GetWidth(), GetIntParam(kNIx),
                                             GetIntParam(kBTe) == 1, GetColors(), GetAlphaByte());
}

std::string_view CTx1_Grid::TypeName() {
    return "1_Grid";
}

std::string_view CTx1_Grid::TypeDescription() {
    return "1D grid with the variable number of intervals nIx";
}

std::string CTx1_Grid::TypeParamName(int k) {
    return TableText(kParamNames, k, kTxParamIndexOutOfRange);
}

std::string CTx1_Grid::TypeParamDescription(int k) {
    return TableText(kParamDescriptions, k, kTxParamIndexOutOfRange);
}

std::string CTx1_Grid::TypeColorDescription(int k) {
    return TableText(kColorDescriptions, k, kTxColorIndexOutOfRange);
}

std::span<const CParI, 2> CTx1_Grid::DefaultParams() {
    static const std::array<CParI, 2> records{CParI(1, 20, 1, 10), CParI(0, 1, 1, 1)};
    return records;
}

std::span<const TxColor> CTx1_Grid::DefaultColors() {
    return kDefaultColors;
}

} // namespace korvel
