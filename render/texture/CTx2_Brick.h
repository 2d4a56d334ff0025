#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// A wall of bricks in half-brick bond with mortar joints; part of the brick
// surface can be transparent.
class CTx2_Brick : public CTxTyped<CTx2_Brick, 3, 2> {
public:
    static constexpr int kTypeIndex = 7;
    static constexpr int kDims = 2;
    static constexpr int kExpX = 6;
    static constexpr int kExpY = 6;

    // Own parameters, in parameter order.
    enum Param { kENb, kENr, kTr };

    // The file reader's.
    CTx2_Brick();
    // A new texture with the default values.
    explicit CTx2_Brick(TxNew);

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
