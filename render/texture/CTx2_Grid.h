#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// 2D grid of lines in both directions (colours as CTx1_Grid).
class CTx2_Grid : public CTxTyped<CTx2_Grid, 3, 2> {
public:
    static constexpr int kTypeIndex = 3;
    static constexpr int kDims = 2;
    static constexpr int kExpX = 7;
    static constexpr int kExpY = 7;

    // Own parameters, in parameter order.
    enum Param { kNIx, kNIy, kBTe };

    // The file reader's.
    CTx2_Grid();
    // A new texture with the default values.
    explicit CTx2_Grid(TxNew);

    bool MakeImage() override;

    static const CRuntimeClass& Class();
    static std::string_view TypeName();
    static std::string_view TypeDescription();
    static std::string TypeParamName(int k);
    static std::string TypeParamDescription(int k);
    static std::string TypeColorDescription(int k);
    static std::span<const CParI, 3> DefaultParams();
    static std::span<const TxColor> DefaultColors();
};

} // namespace korvel
