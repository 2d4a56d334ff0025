#include "render/texture/CTx1_Bands8.h"

#include <array>

#include "render/texture/TxGenerators.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 10> kParamNames{"nBx", "bGrad", "bCycl", "q1", "q2",
                                                       "q3",  "q4",    "q5",    "q6", "q7"};

constexpr std::array<std::string_view, 10> kParamDescriptions{
    "nBx in range [1,8] -- the number of bands in X-direction",
    "bGrad -- gradient: 0 -- the constant field of 'left' color; 1 -- the gradient field between "
    "'left' and 'right' colors",
    "bCycl -- cyclic bands (if bGrad = 1): if bCycl = 1, use C1 as the 'right' color of the last "
    "band nBx",
    "q1 in range [5,95] % -- the quota of the band 1 inside the 1st pair of bands (1,2), where "
    "X(C2) = q4 * q2 * q1",
    "q2 in range [5,95] % -- the quota of the 1st pair of bands (1,2) inside the 1st quartet "
    "(1-4), where X(C3) = q4 * q2",
    "q3 in range [5,95] % -- the quota of the band 3 inside the 2nd pair of bands (3,4), where "
    "X(C4) = q4 * (q2 + (1-q2) * q3)",
    "q4 in range [5,95] % -- the quota of the 1st quartet (1-4) inside the octet (1-8), where "
    "X(C5) = q4",
    "q5 in range [5,95] % -- the quota of the band 5 inside the 3d pair of bands (5,6), where "
    "X(C6) = q4 + (1-q4) * q6 * q5",
    "q6 in range [5,95] % -- the quota of the 3d pair of bands (5,6) inside the 2nd quartet (5-8), "
    "where X(C7) = q4 + (1-q4) * q6",
    "q7 in range [5,95] % -- the quota of the band 7 inside the 4th pair of bands (7,8), where "
    "X(C8) = q4 + (1-q4) * (q6 + (1-q6) * q7)"};

constexpr std::array<std::string_view, 9> kColorDescriptions{
    "C1 -- the left color of the band 1",
    "C2 -- the left color of the band 2 -- the right color of the band 1",
    "C3 -- the left color of the band 3 -- the right color of the band 2",
    "C4 -- the left color of the band 4 -- the right color of the band 3",
    "C5 -- the left color of the band 5 -- the right color of the band 4",
    "C6 -- the left color of the band 6 -- the right color of the band 5",
    "C7 -- the left color of the band 7 -- the right color of the band 6",
    "C8 -- the left color of the band 8 -- the right color of the band 7",
    "C9 -- the right color of the band 8"};

constexpr std::array<TxColor, 9> kDefaultColors{{{255, 0, 0, 255},
                                                 {255, 127, 0, 255},
                                                 {255, 255, 0, 255},
                                                 {0, 255, 0, 255},
                                                 {0, 0, 255, 255},
                                                 {191, 0, 191, 255},
                                                 {127, 0, 127, 255},
                                                 {255, 255, 255, 255},
                                                 {0, 0, 0, 255}}};

} // namespace

const CRuntimeClass& CTx1_Bands8::Class() {
    static const CRuntimeClass cls("CTx1_Bands8", 1, &CTx::Class(),
                                   &CRuntimeClass::Creates<CTx1_Bands8>);
    return cls;
}

CTx1_Bands8::CTx1_Bands8() = default;

CTx1_Bands8::CTx1_Bands8(TxNew tag) : CTxTyped(tag) {}

bool CTx1_Bands8::MakeImage() {
    return MakeBands(*this);
}

bool CTx1_Bands8::MakeBands(CTx& tx) {
    if (!tx.AllocTexels()) {
        return false;
    }
    std::array<int, 7> quotas{};
    for (int k = 0; k < 7; ++k) {
        quotas[static_cast<std::size_t>(k)] = tx.GetIntParam(kQ1 + k);
    }
    const TxBandLayout layout{tx.GetIntParam(kNBx), tx.GetIntParam(kBGrad) == 1,
                              tx.GetIntParam(kBCycl) == 1, quotas};
    return MakeBandTexels(tx.GetTexels(), tx.GetWidth(), tx.GetHeight(), layout, tx.GetColors(),
                          tx.GetAlphaByte());
}

std::string_view CTx1_Bands8::TypeName() {
    return "1Bands8";
}

std::string_view CTx1_Bands8::TypeDescription() {
    return "1D texture: nBx bands with the constant or gradient color fields between nBx+1 control "
           "colors";
}

std::string CTx1_Bands8::TypeParamName(int k) {
    return TableText(kParamNames, k, kTxParamIndexOutOfRange);
}

std::string CTx1_Bands8::TypeParamDescription(int k) {
    return TableText(kParamDescriptions, k, kTxParamIndexOutOfRange);
}

std::string CTx1_Bands8::TypeColorDescription(int k) {
    return TableText(kColorDescriptions, k, kTxColorIndexOutOfRange);
}

std::span<const CParI, 10> CTx1_Bands8::DefaultParams() {
    static const std::array<CParI, 10> records{
        CParI(1, 8, 1, 7),   CParI(0, 1, 1, 0),   CParI(0, 1, 1, 0),   CParI(5, 95, 5, 50),
        CParI(5, 95, 5, 50), CParI(5, 95, 5, 50), CParI(5, 95, 5, 50), CParI(5, 95, 5, 50),
        CParI(5, 95, 5, 50), CParI(5, 95, 5, 50)};
    return records;
}

std::span<const TxColor> CTx1_Bands8::DefaultColors() {
    return kDefaultColors;
}

} // namespace korvel
