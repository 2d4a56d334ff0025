#include "render/texture/CTx2_Grid.h"

#include <array>

#include "render/texture/CTx1_Grid.h"
#include "render/texture/TxGenerators.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 3> kParamNames{"nIx", "nIy", "bTe"};

constexpr std::array<std::string_view, 3> kParamDescriptions{
    "nIx in range [1,20] -- number of intervals of the grid in X-direction",
    "nIy in range [1,20] -- number of intervals of the grid in Y-direction",
    "bTe in range [0,1] -- thick edge lines of the grid (bool variable)"};

} // namespace

const CRuntimeClass& CTx2_Grid::Class() {
    static const CRuntimeClass cls("CTx2_Grid", 1, &CTx::Class(),
                                   &CRuntimeClass::Creates<CTx2_Grid>);
    return cls;
}

CTx2_Grid::CTx2_Grid() = default;

CTx2_Grid::CTx2_Grid(TxNew tag) : CTxTyped(tag) {}

bool CTx2_Grid::MakeImage() {
    return AllocTexels() &&
           MakeGrid2DTexels(GetTexels(), GetWidth(), GetHeight(), GetIntParam(kNIx),
                            GetIntParam(kNIy), GetIntParam(kBTe) == 1, GetColors(), GetAlphaByte());
}

std::string_view CTx2_Grid::TypeName() {
    return "2_Grid";
}

std::string_view CTx2_Grid::TypeDescription() {
    return "2D grid with the variable numbers of intervals nIx, nIy";
}

std::string CTx2_Grid::TypeParamName(int k) {
    return TableText(kParamNames, k, kTxParamIndexOutOfRange);
}

std::string CTx2_Grid::TypeParamDescription(int k) {
    return TableText(kParamDescriptions, k, kTxParamIndexOutOfRange);
}

std::string CTx2_Grid::TypeColorDescription(int k) {
    return CTx1_Grid::TypeColorDescription(k);
}

std::span<const CParI, 3> CTx2_Grid::DefaultParams() {
    static const std::array<CParI, 3> records{CParI(1, 20, 1, 10), CParI(1, 20, 1, 10),
                                              CParI(0, 1, 1, 1)};
    return records;
}

std::span<const TxColor> CTx2_Grid::DefaultColors() {
    return CTx1_Grid::DefaultColors();
}

} // namespace korvel
