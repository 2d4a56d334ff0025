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

    // Sets "link" to whether a file exists at the path, then loads the picture.
    bool MakeImage() override;

    // Fills the texels from the linked picture, scaled to the texture's size with the
    // texture's alpha. An empty path, a missing file or a file that cannot be decoded gives
    // the matching diagnostic picture instead; such a picture leaves the texture's size, its
    // picture exponents and its aspect as they are. The picture of a real file sets the
    // picture exponents (each side the nearest power of two within the context's limit), keeps
    // the texture no larger than them, and sets the aspect. False when not even a diagnostic
    // picture loads; the upload state is then TXS_CURRENT, so that the drawing does not try
    // the same file again at every frame.
    bool LoadPicture();
};

} // namespace korvel
