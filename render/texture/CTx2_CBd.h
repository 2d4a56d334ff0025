#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// Checkerboard of two colours with 2^eNc columns and 2^eNr rows; created with
// nearest filtering for sharp cell borders.
class CTx2_CBd : public CTxTyped<CTx2_CBd, 2, 2> {
public:
    static constexpr int kTypeIndex = 8;
    static constexpr int kDims = 2;
    static constexpr int kExpX = 6;
    static constexpr int kExpY = 6;

    // Own parameters, in parameter order.
    enum Param { kENc, kENr };

    // The file reader's.
    CTx2_CBd();
    // A new texture with the default values.
    explicit CTx2_CBd(TxNew);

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
