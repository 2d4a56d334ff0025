#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// 1D texture of up to eight bands (see CTx1_Bands4).
class CTx1_Bands8 : public CTxTyped<CTx1_Bands8, 10, 9> {
public:
    static constexpr int kTypeIndex = 2;
    static constexpr int kDims = 1;
    static constexpr int kExpX = 7;
    static constexpr int kExpY = 0;

    // Own parameters, in parameter order.
    enum Param { kNBx, kBGrad, kBCycl, kQ1, kQ2, kQ3, kQ4, kQ5, kQ6, kQ7 };

    // The file reader's.
    CTx1_Bands8();
    // A new texture with the default values.
    explicit CTx1_Bands8(TxNew);

    // The bands over the width (every row alike for the 2D type).
    bool MakeImage() override;
    // The image of an eight-band texture of either dimension.
    static bool MakeBands(CTx& tx);

    static const CRuntimeClass& Class();
    static std::string_view TypeName();
    static std::string_view TypeDescription();
    static std::string TypeParamName(int k);
    static std::string TypeParamDescription(int k);
    static std::string TypeColorDescription(int k);
    static std::span<const CParI, 10> DefaultParams();
    static std::span<const TxColor> DefaultColors();
};

} // namespace korvel
