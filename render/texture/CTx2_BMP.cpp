#include "render/texture/CTx2_BMP.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "render/texture/CTxSerialize.h"
#include "render/texture/TxPicture.h"
#include "render/texture/TxPictureSource.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 2> kParamNames{"link", "aspect"};

constexpr std::array<std::string_view, 2> kParamDescriptions{
    "", "aspect -- bool variable in range [0,1] -- ignore the aspect ratio (width:height) of the "
        "texture file or take it into account"};

} // namespace

const CRuntimeClass& CTx2_BMP::Class() {
    static const CRuntimeClass cls("CTx2_BMP", 1, &CTx::Class(), &CRuntimeClass::Creates<CTx2_BMP>);
    return cls;
}

CTx2_BMP::CTx2_BMP() {
    SetFromFile(true);
}

CTx2_BMP::CTx2_BMP(TxNew tag, std::string path) : CTxTyped(tag) {
    SetFromFile(true);
    SetPath(std::move(path));
}

std::string CTx2_BMP::GetParamDescription(int i) const {
    return i == kLink ? GetPath() : TypeParamDescription(i);
}

bool CTx2_BMP::MakeImage() {
    m_Params[kLink].SetValue(!GetPath().empty() && TxFileExistsOnDisk(GetPath()) ? 1 : 0);
    return LoadPicture();
}

bool CTx2_BMP::LoadPicture() {
    if (!IsFromFile()) {
        return false;
    }
    const auto fail = [this] {
        FreeTexels();
        SetUploadState(TXS_CURRENT);
        return false;
    };
    const TxPicturePaths& paths = TxPaths();
    std::string file = GetPath();
    bool diagnostic = false;
    if (file.empty()) {
        file = paths.pathIsEmptyBitmapPath;
        diagnostic = true;
        if (file.empty()) {
            return fail();
        }
    }
    if (!TxFileExistsOnDisk(file)) {
        file = paths.fileNotFoundBitmapPath;
        diagnostic = true;
        if (file.empty()) {
            return fail();
        }
    }
    const int limit = TextureExpLimit();
    std::optional<TxPicture> picture = DecodePicture(file, limit);
    if (!picture) {
        diagnostic = true;
        picture = DecodePicture(paths.fileNotLoadedBitmapPath, limit);
    }
    if (!picture || !picture->IsValid()) {
        return fail();
    }
    if (!diagnostic) {
        // The exponents and the aspect come from the picture's own size, whatever size its
        // pixels were rendered at.
        const int expX = PictureSideExponent(picture->FullWidth(), limit);
        const int expY = PictureSideExponent(picture->FullHeight(), limit);
        SetPictureExponents(expX, expY);
        // Never larger than the rendered picture; a smaller chosen size stays.
        if (GetExpX() > GetPicExpX()) {
            SetSizeExponents(GetPicExpX(), GetExpY());
        }
        if (GetExpY() > GetPicExpY()) {
            SetSizeExponents(GetExpX(), GetPicExpY());
        }
        SetPicAspect(PictureAspect(picture->FullWidth(), picture->FullHeight()));
    }
    if (!AllocTexels()) {
        return fail();
    }
    const std::vector<std::uint8_t> texels =
        PictureToTexels(*picture, GetWidth(), GetHeight(), GetAlphaByte());
    const std::span<std::uint8_t> out = GetTexels();
    if (texels.size() != out.size()) {
        return fail();
    }
    std::copy(texels.begin(), texels.end(), out.begin());
    return true;
}

std::string_view CTx2_BMP::TypeName() {
    return " File";
}

std::string_view CTx2_BMP::TypeDescription() {
    return "Load 2D texture from a file. Formats: BMP, JPEG, GIF, ICO, WMF (metafile).";
}

std::string CTx2_BMP::TypeParamName(int k) {
    return TableText(kParamNames, k, kTxParamIndexOutOfRange);
}

std::string CTx2_BMP::TypeParamDescription(int k) {
    return TableText(kParamDescriptions, k, kTxParamIndexOutOfRange);
}

std::string CTx2_BMP::TypeColorDescription(int) {
    return std::string(kTxColorIndexOutOfRange);
}

std::span<const CParI, 2> CTx2_BMP::DefaultParams() {
    static const std::array<CParI, 2> records{CParI(0, 1, 0, 0), CParI(0, 1, 1, 1)};
    return records;
}

std::span<const TxColor> CTx2_BMP::DefaultColors() {
    return {};
}

} // namespace korvel
