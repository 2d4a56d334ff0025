#include "render/texture/CTx2_RndD.h"

#include <array>

#include "render/texture/TxGenerators.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 8> kParamNames{"%_Dots", "q_C1",   "q_C2",   "q_C3",
                                                      "dev_C1", "dev_C2", "dev_C3", "iStart"};

constexpr std::array<std::string_view, 8> kParamDescriptions{
    "%_Dots in range [0,100] -- % of texels that are occupied by dots (free texels are "
    "transparent)",
    "q_C1 in range [0,10] -- quota of C1 dots",
    "q_C2 in range [0,10] -- quota of C2 dots",
    "q_C3 in range [0,10] -- quota of C3 dots",
    "dev_C1 in range [0,50] % -- the deviation of the color C1 from its mean value",
    "dev_C2 in range [0,50] % -- the deviation of the color C2 from its mean value",
    "dev_C3 in range [0,50] % -- the deviation of the color C3 from its mean value",
    "iStart -- the starting index of the random sequence in range [1,100]"};

constexpr std::array<std::string_view, 3> kColorDescriptions{"C1 -- the mean color of C1 dots",
                                                             "C2 -- the mean color of C2 dots",
                                                             "C3 -- the mean color of C3 dots"};

} // namespace

const CRuntimeClass& CTx2_RndD::Class() {
    static const CRuntimeClass cls("CTx2_RndD", 1, &CTx::Class(),
                                   &CRuntimeClass::Creates<CTx2_RndD>);
    return cls;
}

CTx2_RndD::CTx2_RndD() = default;

CTx2_RndD::CTx2_RndD(TxNew tag) : CTxTyped(tag) {}

bool CTx2_RndD::MakeImage() {
    if (!AllocTexels()) {
        return false;
    }
    TxDotLayout layout;
    layout.percent = GetIntParam(kDots);
    layout.quotas = {GetIntParam(kQC1), GetIntParam(kQC2), GetIntParam(kQC3)};
    layout.deviations = {GetIntParam(kDevC1), GetIntParam(kDevC2), GetIntParam(kDevC3)};
    layout.start = GetIntParam(kIStart);
    return MakeRandomDotTexels(GetTexels(), GetTexelCount(), layout, GetColors(), GetAlphaByte());
}

std::string_view CTx2_RndD::TypeName() {
    return "RndD";
}

std::string_view CTx2_RndD::TypeDescription() {
    return "Random dots";
}

std::string CTx2_RndD::TypeParamName(int k) {
    return TableText(kParamNames, k, kTxParamIndexOutOfRange);
}

std::string CTx2_RndD::TypeParamDescription(int k) {
    return TableText(kParamDescriptions, k, kTxParamIndexOutOfRange);
}

std::string CTx2_RndD::TypeColorDescription(int k) {
    return TableText(kColorDescriptions, k, kTxColorIndexOutOfRange);
}

std::span<const CParI, 8> CTx2_RndD::DefaultParams() {
    static const std::array<CParI, 8> records{
        CParI(0, 100, 5, 50), CParI(0, 10, 1, 5),  CParI(0, 10, 1, 5),  CParI(0, 10, 1, 5),
        CParI(0, 50, 5, 25),  CParI(0, 50, 5, 25), CParI(0, 50, 5, 25), CParI(1, 100, 1, 1)};
    return records;
}

// The red, green and blue that every texture's colours start with.
std::span<const TxColor> CTx2_RndD::DefaultColors() {
    return {};
}

} // namespace korvel
