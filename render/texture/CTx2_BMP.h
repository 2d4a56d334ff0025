#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTxTyped.h"

namespace korvel {

// 2D texture made from a picture file linked by path. The parameter "link"
// reports whether the file exists (read-only), "aspect" whether the texture
// coordinates keep the picture's width : height.
class CTx2_BMP : public CTxTyped<CTx2_BMP, 2, 0> {
public:
    static constexpr int kTypeIndex = 6;
    static constexpr int kDims = 2;
    static constexpr int kExpX = 6;
    static constexpr int kExpY = 6;

    // Own parameters, in parameter order.
    enum Param { kLink, kAspect };

    // The file reader's.
    CTx2_BMP();
    // A new texture with the default values, linked to the given picture file.
    explicit CTx2_BMP(TxNew, std::string path = {});

    static const CRuntimeClass& Class();
    static std::string_view TypeName();
    static std::string_view TypeDescription();
    static std::string TypeParamName(int k);
    static std::string TypeParamDescription(int k);
    static std::string TypeColorDescription(int k);
    static std::span<const CParI, 2> DefaultParams();
    static std::span<const TxColor> DefaultColors();

    // Parameter 0 ("link") is described by the path itself.
    std::string GetParamDescription(int i) const override;
};

} // namespace korvel
