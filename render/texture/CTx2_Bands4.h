#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// 2D texture whose every row is the band pattern of CTx1_Bands4.
class CTx2_Bands4 : public CTxTyped<CTx2_Bands4, 6, 5> {
public:
    static constexpr int kTypeIndex = 4;
    static constexpr int kDims = 2;
    static constexpr int kExpX = 6;
    static constexpr int kExpY = 4;

    // Own parameters, in parameter order.
    enum Param { kNBx, kBGrad, kBCycl, kQ1, kQ2, kQ3 };

    // The file reader's.
    CTx2_Bands4();
    // A new texture with the default values.
    explicit CTx2_Bands4(TxNew);

    bool MakeImage() override;

    static const CRuntimeClass& Class();
    static std::string_view TypeName();
    static std::string_view TypeDescription();
    static std::string TypeParamName(int k);
    static std::string TypeParamDescription(int k);
    static std::string TypeColorDescription(int k);
    static std::span<const CParI, 6> DefaultParams();
    static std::span<const TxColor> DefaultColors();
};

} // namespace korvel
