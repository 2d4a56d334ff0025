#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// 2D texture whose every row is the band pattern of CTx1_Bands8.
class CTx2_Bands8 : public CTxTyped<CTx2_Bands8, 10, 9> {
public:
    static constexpr int kTypeIndex = 5;
    static constexpr int kDims = 2;
    static constexpr int kExpX = 7;
    static constexpr int kExpY = 5;

    // Own parameters, in parameter order.
    enum Param { kNBx, kBGrad, kBCycl, kQ1, kQ2, kQ3, kQ4, kQ5, kQ6, kQ7 };

    // The file reader's.
    CTx2_Bands8();
    // A new texture with the default values.
    explicit CTx2_Bands8(TxNew);

    bool MakeImage() override;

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
