#include "render/texture/CTx2_Bands8.h"

#include "render/texture/CTx1_Bands8.h"

namespace korvel {

const CRuntimeClass& CTx2_Bands8::Class() {
    static const CRuntimeClass cls("CTx2_Bands8", 1, &CTx::Class(),
                                   &CRuntimeClass::Creates<CTx2_Bands8>);
    return cls;
}

CTx2_Bands8::CTx2_Bands8() = default;

CTx2_Bands8::CTx2_Bands8(TxNew tag) : CTxTyped(tag) {}

bool CTx2_Bands8::MakeImage() {
    return CTx1_Bands8::MakeBands(*this);
}

std::string_view CTx2_Bands8::TypeName() {
    return "Bands8";
}

std::string_view CTx2_Bands8::TypeDescription() {
    return "2D texture: nBx bands with the constant or gradient color fields between nBx+1 control "
           "colors";
}

std::string CTx2_Bands8::TypeParamName(int k) {
    return CTx1_Bands8::TypeParamName(k);
}

std::string CTx2_Bands8::TypeParamDescription(int k) {
    return CTx1_Bands8::TypeParamDescription(k);
}

std::string CTx2_Bands8::TypeColorDescription(int k) {
    return CTx1_Bands8::TypeColorDescription(k);
}

std::span<const CParI, 10> CTx2_Bands8::DefaultParams() {
    return CTx1_Bands8::DefaultParams();
}

std::span<const TxColor> CTx2_Bands8::DefaultColors() {
    return CTx1_Bands8::DefaultColors();
}

} // namespace korvel
