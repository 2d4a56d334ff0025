#include "render/texture/CTx2_CBd.h"

#include <array>

#include "render/texture/TxGenerators.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 2> kParamNames{"eNc", "eNr"};

constexpr std::array<std::string_view, 2> kParamDescriptions{
    "eNc in range [1,8] -- the exponent of the number of columns Nc, where Nc = 2 ^ eNc in range "
    "[2,256]",
    "eNr in range [1,8] -- the exponent of the number of rows Nr, where Nr = 2 ^ eNr in range "
    "[2,256]"};

constexpr std::array<std::string_view, 2> kColorDescriptions{"C1 -- the color of odd cells",
                                                             "C2 -- the color of even cells"};

constexpr std::array<TxColor, 2> kDefaultColors{{{0, 0, 255, 255}, {255, 255, 0, 255}}};

} // namespace

const CRuntimeClass& CTx2_CBd::Class() {
    static const CRuntimeClass cls("CTx2_CBd", 1, &CTx::Class(), &CRuntimeClass::Creates<CTx2_CBd>);
    return cls;
}

CTx2_CBd::CTx2_CBd() = default;

// Sharp cell borders: nearest filtering.
CTx2_CBd::CTx2_CBd(TxNew tag) : CTxTyped(tag) {
    SetLinear(false);
}

bool CTx2_CBd::MakeImage() {
    return AllocTexels() && MakeCheckerTexels(GetTexels(), GetExpX(), GetExpY(), GetIntParam(kENc),
                                              GetIntParam(kENr), GetColors(), GetAlphaByte());
}

std::string_view CTx2_CBd::TypeName() {
    return "ChBoard";
}

std::string_view CTx2_CBd::TypeDescription() {
    return "The checkerboard with the variable numbers of columns Nc and rows Nr";
}

std::string CTx2_CBd::TypeParamName(int k) {
    return TableText(kParamNames, k, kTxParamIndexOutOfRange);
}

std::string CTx2_CBd::TypeParamDescription(int k) {
    return TableText(kParamDescriptions, k, kTxParamIndexOutOfRange);
}

std::string CTx2_CBd::TypeColorDescription(int k) {
    return TableText(kColorDescriptions, k, kTxColorIndexOutOfRange);
}

std::span<const CParI, 2> CTx2_CBd::DefaultParams() {
    static const std::array<CParI, 2> records{CParI(1, 8, 1, 3), CParI(1, 8, 1, 3)};
    return records;
}

std::span<const TxColor> CTx2_CBd::DefaultColors() {
    return kDefaultColors;
}

} // namespace korvel
