#include "render/texture/CTx1_Bands4.h"

#include <array>

#include "render/texture/TxGenerators.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 6> kParamNames{"nBx", "bGrad", "bCycl", "q1", "q2", "q3"};

constexpr std::array<std::string_view, 6> kParamDescriptions{
    "nBx in range [1,4] -- the number of bands in X-direction",
    "bGrad -- gradient: 0 -- the constant field of 'left' color; 1 -- the gradient field between "
    "'left' and 'right' color",
    "bCycl -- cyclic bands (if bGrad = 1): if bCycl = 1, use C1 as the 'right' color of the last "
    "band nBx",
    "q1 in range [5,95] % -- the quota of the band 1 inside the 1st pair of bands (1,2), where "
    "X(C2) = q2 * q1",
    "q2 in range [5,95] % -- the quota of the 1st pair of bands (1,2) inside the quartet (1-4), "
    "where X(C3) = q2",
    "q3 in range [5,95] % -- the quota of the band 3 inside the 2nd pair of bands (3,4), where "
    "X(C4) = q2 + (1-q2) * q3"};

constexpr std::array<std::string_view, 5> kColorDescriptions{
    "C1 -- the left color of the band 1",
    "C2 -- the left color of the band 2 -- the right color of the band 1",
    "C3 -- the left color of the band 3 -- the right color of the band 2",
    "C4 -- the left color of the band 4 -- the right color of the band 3",
    "C5 -- the right color of the band 4"};

constexpr std::array<TxColor, 5> kDefaultColors{
    {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}};

} // namespace

const CRuntimeClass& CTx1_Bands4::Class() {
    static const CRuntimeClass cls("CTx1_Bands4", 1, &CTx::Class(),
                                   &CRuntimeClass::Creates<CTx1_Bands4>);
    return cls;
}

CTx1_Bands4::CTx1_Bands4() = default;

CTx1_Bands4::CTx1_Bands4(TxNew tag) : CTxTyped(tag) {}

bool CTx1_Bands4::MakeImage() {
    return MakeBands(*this);
}

bool CTx1_Bands4::MakeBands(CTx& tx) {
    if (!tx.AllocTexels()) {
        return false;
    }
    const std::array<int, 3> quotas{tx.GetIntParam(kQ1), tx.GetIntParam(kQ2), tx.GetIntParam(kQ3)};
    const TxBandLayout layout{tx.GetIntParam(kNBx), tx.GetIntParam(kBGrad) == 1,
                              tx.GetIntParam(kBCycl) == 1, quotas};
    return MakeBandTexels(tx.GetTexels(), tx.GetWidth(), tx.GetHeight(), layout, tx.GetColors(),
                          tx.GetAlphaByte());
}

std::string_view CTx1_Bands4::TypeName() {
    return "1Bands4";
}

std::string_view CTx1_Bands4::TypeDescription() {
    return "1D texture: nBx bands with the constant or gradient color fields between nBx+1 control "
           "colors";
}

std::string CTx1_Bands4::TypeParamName(int k) {
    return TableText(kParamNames, k, kTxParamIndexOutOfRange);
}

std::string CTx1_Bands4::TypeParamDescription(int k) {
    return TableText(kParamDescriptions, k, kTxParamIndexOutOfRange);
}

std::string CTx1_Bands4::TypeColorDescription(int k) {
    return TableText(kColorDescriptions, k, kTxColorIndexOutOfRange);
}

std::span<const CParI, 6> CTx1_Bands4::DefaultParams() {
    static const std::array<CParI, 6> records{CParI(1, 4, 1, 3),   CParI(0, 1, 1, 0),
                                              CParI(0, 1, 1, 0),   CParI(5, 95, 5, 50),
                                              CParI(5, 95, 5, 50), CParI(5, 95, 5, 50)};
    return records;
}

std::span<const TxColor> CTx1_Bands4::DefaultColors() {
    return kDefaultColors;
}

} // namespace korvel
