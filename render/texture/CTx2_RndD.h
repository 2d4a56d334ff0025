#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// Dots of three colours with random deviations on a transparent background;
// the colours are the red, green and blue every texture starts with.
class CTx2_RndD : public CTxTyped<CTx2_RndD, 8, 3> {
public:
    static constexpr int kTypeIndex = 9;
    static constexpr int kDims = 2;
    static constexpr int kExpX = 6;
    static constexpr int kExpY = 6;

    // Own parameters, in parameter order.
    enum Param { kDots, kQC1, kQC2, kQC3, kDevC1, kDevC2, kDevC3, kIStart };

    // The file reader's.
    CTx2_RndD();
    // A new texture with the default values.
    explicit CTx2_RndD(TxNew);

    bool MakeImage() override;

    static const CRuntimeClass& Class();
    static std::string_view TypeName();
    static std::string_view TypeDescription();
    static std::string TypeParamName(int k);
    static std::string TypeParamDescription(int k);
    static std::string TypeColorDescription(int k);
    static std::span<const CParI, 8> DefaultParams();
    static std::span<const TxColor> DefaultColors();
};

} // namespace korvel
