#include "render/texture/CTx2_Bands4.h"

#include "render/texture/CTx1_Bands4.h"

namespace korvel {

const CRuntimeClass& CTx2_Bands4::Class() {
    static const CRuntimeClass cls("CTx2_Bands4", 1, &CTx::Class(),
                                   &CRuntimeClass::Creates<CTx2_Bands4>);
    return cls;
}

CTx2_Bands4::CTx2_Bands4() = default;

CTx2_Bands4::CTx2_Bands4(TxNew tag) : CTxTyped(tag) {}

bool CTx2_Bands4::MakeImage() {
    return CTx1_Bands4::MakeBands(*this);
}

std::string_view CTx2_Bands4::TypeName() {
    return "Bands4";
}

std::string_view CTx2_Bands4::TypeDescription() {
    return "2D texture: nBx bands with the constant or gradient color fields between nBx+1 control "
           "colors";
}

std::string CTx2_Bands4::TypeParamName(int k) {
    return CTx1_Bands4::TypeParamName(k);
}

std::string CTx2_Bands4::TypeParamDescription(int k) {
    return CTx1_Bands4::TypeParamDescription(k);
}

std::string CTx2_Bands4::TypeColorDescription(int k) {
    return CTx1_Bands4::TypeColorDescription(k);
}

std::span<const CParI, 6> CTx2_Bands4::DefaultParams() {
    return CTx1_Bands4::DefaultParams();
}

std::span<const TxColor> CTx2_Bands4::DefaultColors() {
    return CTx1_Bands4::DefaultColors();
}

} // namespace korvel
