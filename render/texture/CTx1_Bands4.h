#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// 1D texture of up to four bands, each of one colour or a gradient between
// neighbouring control colours; nested quotas set the band widths.
class CTx1_Bands4 : public CTxTyped<CTx1_Bands4, 6, 5> {
public:
    static constexpr int kTypeIndex = 1;
    static constexpr int kDims = 1;
    static constexpr int kExpX = 6;
    static constexpr int kExpY = 0;

    // Own parameters, in parameter order.
    enum Param { kNBx, kBGrad, kBCycl, kQ1, kQ2, kQ3 };

    // The file reader's.
    CTx1_Bands4();
    // A new texture with the default values.
    explicit CTx1_Bands4(TxNew);

    // The bands over the width (every row alike for the 2D type).
    bool MakeImage() override;
    // The image of a four-band texture of either dimension.
    static bool MakeBands(CTx& tx);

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
