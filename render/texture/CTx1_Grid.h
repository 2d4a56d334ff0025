#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// 1D grid: evenly spaced lines of colour C1 and edge lines of colour C2 on a
// transparent background.
class CTx1_Grid : public CTxTyped<CTx1_Grid, 2, 2> {
public:
    static constexpr int kTypeIndex = 0;
    static constexpr int kDims = 1;
    static constexpr int kExpX = 7;
    static constexpr int kExpY = 0;

    // Own parameters, in parameter order.
    enum Param { kNIx, kBTe };

    // The file reader's.
    CTx1_Grid();
    // A new texture with the default values.
    explicit CTx1_Grid(TxNew);

    bool MakeImage() override;

    static const CRuntimeClass& Class();
    static std::string_view TypeName();
    static std::string_view TypeDescription();
    static std::string TypeParamName(int k);
    static std::string TypeParamDescription(int k);
    static std::string TypeColorDescription(int k);
    static std::span<const CParI, 2> DefaultParams();
    static std::span<const TxColor> DefaultColors();
};

} // namespace korvel
