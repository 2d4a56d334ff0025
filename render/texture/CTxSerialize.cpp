#include "render/texture/CTxSerialize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "framework/archive/CArchive.h"
#include "render/texture/CTx.h"
#include "render/texture/TxFiles.h"

namespace korvel {

namespace {

// Bits of the flag byte of a texture record.
constexpr std::uint8_t kFlagTargetMask = 0x03;
constexpr std::uint8_t kFlagTarget1D = 1;
constexpr std::uint8_t kFlagTarget2D = 2;
constexpr std::uint8_t kFlagLinear = 0x08;
constexpr std::uint8_t kFlagRepeatS = 0x10;
constexpr std::uint8_t kFlagRepeatT = 0x20;
constexpr int kFlagEnvShift = 6;

// Bytes a record holds after its counts and values, without the path.
constexpr std::uint64_t kFixedTailBytes = 1 + 4 + 5 * 8 + 1;

std::uint8_t TargetBits(const CTx& tx) {
    return tx.Is1D() ? kFlagTarget1D : (tx.Is2D() ? kFlagTarget2D : 0);
}

} // namespace

void CTx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (ar.SerializeClass(CTx::Class()) < 0) {
            return;
        }
        ar.WriteCount(m_ppIntParams.size());
        ar.WriteCount(m_ppDblParams.size());
        ar.WriteCount(m_pColors.size());
        for (const CParI* rec : m_ppIntParams) {
            ar.WriteI32(rec ? rec->value : 0);
        }
        for (const CParD* rec : m_ppDblParams) {
            ar.WriteF64(rec ? rec->value : 0.0);
        }
        for (const TxColor& c : m_pColors) {
            ar << c.r << c.g << c.b << c.a;
        }
        std::uint8_t flags = TargetBits(*this);
        if (m_nLinear == 1) {
            flags |= kFlagLinear;
        }
        if (m_nWrapS == kTxRepeat) {
            flags |= kFlagRepeatS;
        }
        if (m_nWrapT == kTxRepeat) {
            flags |= kFlagRepeatT;
        }
        const int mode = GetEMode();
        flags |= static_cast<std::uint8_t>((mode > 0 ? mode : 0) << kFlagEnvShift);
        ar << flags << m_nAlpha << m_nPrType << m_nPrCS << m_nScale;
        ar << m_dMoveX << m_dMoveY << m_dRotA << m_dMagnX << m_dMagnY;
        ar.WriteU8(static_cast<std::uint8_t>((m_nExpX & 0x0F) | ((m_nExpY & 0x0F) << 4)));
        if (IsFromFile()) {
            ar.WriteString(m_strPath);
        }
        return;
    }

    const std::size_t start = ar.GetOffset();
    const std::string className = GetRuntimeClass().GetName();
    if (ar.SerializeClass(CTx::Class()) < 0) {
        return;
    }
    CreateParams();

    const std::int32_t nInt = ar.ReadCount(4);
    const std::int32_t nDbl = ar.ReadCount(8);
    const std::int32_t nColors = ar.ReadCount(4);
    if (!ar.IsOk()) {
        return;
    }
    const std::uint64_t need = std::uint64_t{4} * static_cast<std::uint64_t>(nInt) +
                               std::uint64_t{8} * static_cast<std::uint64_t>(nDbl) +
                               std::uint64_t{4} * static_cast<std::uint64_t>(nColors) +
                               kFixedTailBytes;
    if (need > ar.GetRemaining()) {
        ar.FailAt("texture of class '" + className + "': " + std::to_string(nInt) +
                      " integer values, " + std::to_string(nDbl) + " real values and " +
                      std::to_string(nColors) + " colours do not fit in the " +
                      std::to_string(ar.GetRemaining()) + " bytes that remain",
                  start);
        return;
    }

    int replaced = 0;
    for (std::int32_t k = 0; k < nInt; ++k) {
        const std::int32_t v = ar.ReadI32();
        if (k < GetIntParamCount() && m_ppIntParams[k] != nullptr) {
            m_ppIntParams[k]->SetValue(v);
        }
    }
    for (std::int32_t k = 0; k < nDbl; ++k) {
        const double v = ar.ReadF64();
        if (k < GetDblParamCount() && m_ppDblParams[k] != nullptr) {
            if (std::isfinite(v)) {
                m_ppDblParams[k]->SetValue(v);
            } else {
                ++replaced;
            }
        }
    }
    for (std::int32_t k = 0; k < nColors; ++k) {
        TxColor c;
        ar >> c.r >> c.g >> c.b >> c.a;
        if (k < GetColorCount()) {
            m_pColors[k] = c;
        }
    }

    std::uint8_t flags = 0;
    std::uint8_t alpha = 0;
    std::uint8_t prType = 0;
    std::uint8_t prCS = 0;
    std::uint8_t scale = 0;
    double moveX = 0.0;
    double moveY = 0.0;
    double rot = 0.0;
    double magnX = 0.0;
    double magnY = 0.0;
    ar >> flags >> alpha >> prType >> prCS >> scale;
    ar >> moveX >> moveY >> rot >> magnX >> magnY;
    const std::uint8_t exps = ar.ReadU8();
    if (!ar.IsOk()) {
        return;
    }

    // The target is the class's: a record that names the other one is not believed.
    const std::uint8_t storedTarget = flags & kFlagTargetMask;
    if ((storedTarget == kFlagTarget1D || storedTarget == kFlagTarget2D) &&
        storedTarget != TargetBits(*this)) {
        ar.WarnAt("texture of class '" + className + "' is marked " +
                      (storedTarget == kFlagTarget1D ? "1D" : "2D") +
                      " in the file; the class's target is kept",
                  start);
    }
    m_nLinear = (flags & kFlagLinear) != 0 ? 1 : 0;
    m_nWrapS = (flags & kFlagRepeatS) != 0 ? kTxRepeat : kTxClamp;
    m_nWrapT = (flags & kFlagRepeatT) != 0 ? kTxRepeat : kTxClamp;
    SetEMode(flags >> kFlagEnvShift);

    m_nAlpha = alpha;
    if (!SetPrType(prType)) {
        ++replaced;
    }
    if (!SetPrCS(prCS)) {
        ++replaced;
    }
    if (!SetScale(scale)) {
        ++replaced;
    }
    if (!SetMoveX(moveX)) {
        ++replaced;
    }
    if (!SetMoveY(moveY)) {
        ++replaced;
    }
    if (!SetRotation(rot)) {
        ++replaced;
    }
    // A magnification must be a usable factor: zero, negative or not finite gives 1.
    if (!SetMagnX(magnX)) {
        SetMagnX(1.0);
        ++replaced;
    }
    if (!SetMagnY(magnY)) {
        SetMagnY(1.0);
        ++replaced;
    }

    SetExpX(std::clamp(exps & 0x0F, kTxMinExp, kTxMaxExp));
    if (Is2D()) {
        SetExpY(std::clamp(exps >> 4, kTxMinExp, kTxMaxExp));
    }

    if (IsFromFile()) {
        SetPath(ar.ReadString());
    } else {
        SetPath({});
    }

    if (replaced > 0 && ar.IsOk()) {
        ar.WarnAt("texture of class '" + className + "': " + std::to_string(replaced) +
                      (replaced == 1 ? " setting was" : " settings were") +
                      " not finite or out of range and got the default",
                  start);
    }
}

// ---- After reading ------------------------------------------------------------------

bool TxFileExistsOnDisk(const std::string& path) {
    return TxIsRegularFile(path);
}

std::string_view TxPathFileName(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool IsStandardTextureLink(std::string_view path) {
    const std::string_view name = TxPathFileName(path);
    const std::size_t dot = name.find_last_of('.');
    const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    return stem.substr(0, 3) == "tx_";
}

void LimitTextureExponents(CTx& tx, int maxTextureExp) {
    const int limit = std::clamp(maxTextureExp, kTxMinExp, kTxMaxExp);
    if (tx.GetExpX() > limit) {
        tx.SetExpX(limit);
    }
    if (tx.Is2D() && tx.GetExpY() > limit) {
        tx.SetExpY(limit);
    }
}

bool RelocateStandardTextureLink(CTx& tx, std::string_view textureFolder,
                                 const TxFileExists& exists) {
    if (!tx.IsFromFile() || textureFolder.empty() || !IsStandardTextureLink(tx.GetPath())) {
        return false;
    }
    const auto fileExists = [&exists](const std::string& p) {
        return exists ? exists(p) : TxFileExistsOnDisk(p);
    };
    if (fileExists(tx.GetPath())) {
        return false;
    }
    std::string candidate(textureFolder);
    const char last = candidate.back();
    if (last != '/' && last != '\\') {
        candidate += static_cast<char>(std::filesystem::path::preferred_separator);
    }
    candidate += TxPathFileName(tx.GetPath());
    if (!fileExists(candidate)) {
        return false;
    }
    tx.SetPath(std::move(candidate));
    return true;
}

} // namespace korvel
