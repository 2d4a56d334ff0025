#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "render/texture/CTx.h"

namespace korvel {

// Tag of the creation constructors: a new texture with its type's defaults.
struct TxNew {
    explicit TxNew() = default;
};
inline constexpr TxNew kTxNew{};

// What every texture type shares: its own integer parameters as member records in
// parameter order, the texts answered from the type's program-wide tables, and the
// two constructors. Derived supplies
//   static constexpr int kTypeIndex, kDims (1 or 2), kExpX, kExpY;
//   static const CRuntimeClass& Class();
//   static std::string_view TypeName(), TypeDescription();
//   static std::string TypeParamName(int k), TypeParamDescription(int k),
//                      TypeColorDescription(int k);
//   static std::span<const CParI, NParams> DefaultParams();
//   static std::span<const TxColor> DefaultColors(); // colours beyond keep the cycle
// and a public default constructor (the file reader's) and one taking TxNew.
template <class Derived, int NParams, int NColors> class CTxTyped : public CTx {
public:
    static constexpr int kParamCount = NParams;
    static constexpr int kColorCount = NColors;

    // The registry's creator and CreateDefault: a new texture with the defaults.
    static std::unique_ptr<CTx> Create() { return std::make_unique<Derived>(kTxNew); }

    const CRuntimeClass& GetRuntimeClass() const override { return Derived::Class(); }
    int GetTypeIndex() const override { return Derived::kTypeIndex; }
    std::string GetName() const override { return std::string(Derived::TypeName()); }
    std::string GetDescription() const override { return std::string(Derived::TypeDescription()); }
    std::string GetParamName(int i) const override { return Derived::TypeParamName(i); }
    std::string GetParamDescription(int i) const override {
        return Derived::TypeParamDescription(i);
    }
    std::string GetColorDescription(int i) const override {
        return Derived::TypeColorDescription(i);
    }
    std::unique_ptr<CTx> CreateDefault() const override { return Derived::Create(); }
    void CreateParams() override { BindIntParams(m_Params, NColors); }

protected:
    // The file reader's: the type's target and size, the default records, no tables
    // yet (reading the record creates them).
    CTxTyped() {
        SetTarget(Derived::kDims == 2 ? kTxTexture2D : kTxTexture1D);
        SetSizeExponents(Derived::kExpX, Derived::kExpY);
        CopyDefaultParams();
    }

    // The creation constructor: the type's target and size with the default base
    // settings, the default records, the tables and the default colours.
    explicit CTxTyped(TxNew) : CTx(Derived::kDims, Derived::kExpX, Derived::kExpY) {
        CopyDefaultParams();
        CTxTyped::CreateParams();
        SetDefaultColors(Derived::DefaultColors());
    }

    std::array<CParI, NParams> m_Params;

private:
    void CopyDefaultParams() {
        const std::span<const CParI, NParams> defaults = Derived::DefaultParams();
        std::copy(defaults.begin(), defaults.end(), m_Params.begin());
    }
};

} // namespace korvel
