#include "render/texture/CTx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace korvel {

namespace {

// Truncation toward zero into an int; values far outside any stepping range are
// limited first, so that the conversion is always defined.
int TruncToInt(double v) {
    if (!(v == v)) {
        return 0;
    }
    return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

std::string Format(const char* format, int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

std::string Format(const char* format, double v) {
    char buf[352]; // room for any double in %f
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

constexpr double kDegToRad = 0.017453292519943295;

} // namespace

// ---- Construction -------------------------------------------------------------

CTx::CTx() {
    SetSizeExponents(m_nExpX, 0);
}

CTx::CTx(int target, int expX, int expY) : m_nTarget(target == 2 ? kTxTexture2D : kTxTexture1D) {
    SetDefaultFilter();
    SetDefaultProjection();
    SetSizeExponents(expX, expY);
}

CTx::~CTx() {
    // The release function comes from the renderer; nothing may escape a destructor.
    try {
        DeleteGLTexture();
    } catch (...) {
    }
}

// ---- Per-type operations --------------------------------------------------------

const CRuntimeClass& CTx::Class() {
    static const CRuntimeClass cls("CTx", 1, &CObject::Class(), &CRuntimeClass::Creates<CTx>);
    return cls;
}

const CRuntimeClass& CTx::GetRuntimeClass() const {
    return Class();
}

int CTx::GetTypeIndex() const {
    return -1;
}

std::string CTx::GetName() const {
    return "CTx";
}

std::string CTx::GetDescription() const {
    return "base class CTx";
}

std::string CTx::GetParamName(int i) const {
    int local = -1;
    switch (GetParamKind(i, local)) {
    case 1:
        return "i ?";
    case 2:
        return "d ?";
    default:
        return "???";
    }
}

std::string CTx::GetParamDescription(int i) const {
    return GetParamName(i) + " description";
}

std::string CTx::GetColorDescription(int) const {
    return "??? color description";
}

std::unique_ptr<CTx> CTx::CreateDefault() const {
    return nullptr;
}

void CTx::CreateParams() {}

bool CTx::IsInvalid() const {
    return false;
}

bool CTx::MakeImage() {
    return false;
}

bool CTx::IsTexture() const {
    return m_nGLName != 0;
}

// ---- Own parameters ---------------------------------------------------------------

int CTx::GetParamCount() const {
    return GetIntParamCount() + GetDblParamCount();
}

int CTx::GetParamKind(int i, int& local) const {
    const int nInt = GetIntParamCount();
    if (i >= 0 && i < nInt) {
        local = i;
        return 1;
    }
    if (i >= nInt && i < GetParamCount()) {
        local = i - nInt;
        return 2;
    }
    local = -1;
    return -1;
}

const CParI* CTx::GetIntParamRecord(int i) const {
    return i >= 0 && i < GetIntParamCount() ? m_ppIntParams[i] : nullptr;
}

const CParD* CTx::GetDblParamRecord(int i) const {
    return i >= 0 && i < GetDblParamCount() ? m_ppDblParams[i] : nullptr;
}

int CTx::GetIntParam(int i) const {
    const CParI* rec = GetIntParamRecord(i);
    return rec ? rec->value : -1;
}

double CTx::GetDblParam(int i) const {
    const CParD* rec = GetDblParamRecord(i);
    return rec ? rec->value : -1.0;
}

template <class Rec, class Op> bool CTx::EditWithVeto(Rec* rec, Op op) {
    if (!rec) {
        return false;
    }
    const auto old = rec->value;
    if (!op(*rec)) {
        return false;
    }
    if (IsInvalid()) {
        rec->value = old;
        return false;
    }
    return true;
}

bool CTx::SetIntParam(int i, int value) {
    if (!EditWithVeto(const_cast<CParI*>(GetIntParamRecord(i)),
                      [&](CParI& r) { return r.SetValue(value); })) {
        return false;
    }
    if (!IsFromFile()) {
        RaiseUploadState(TXS_PARAM_CHANGED);
    }
    return true;
}

bool CTx::SetDblParam(int i, double value) {
    if (!EditWithVeto(const_cast<CParD*>(GetDblParamRecord(i)),
                      [&](CParD& r) { return r.SetValue(value); })) {
        return false;
    }
    if (!IsFromFile()) {
        RaiseUploadState(TXS_PARAM_CHANGED);
    }
    return true;
}

std::string CTx::GetParamValueText(int i) const {
    int local = -1;
    switch (GetParamKind(i, local)) {
    case 1:
        return GetIntParamRecord(local) ? Format("%-i", GetIntParam(local)) : std::string();
    case 2:
        return GetDblParamRecord(local) ? Format("%-.2f", GetDblParam(local)) : std::string();
    default:
        return {};
    }
}

bool CTx::DecIntParam(int i) {
    return EditWithVeto(const_cast<CParI*>(GetIntParamRecord(i)),
                        [](CParI& r) { return r.Step(-1); });
}

bool CTx::IncIntParam(int i) {
    return EditWithVeto(const_cast<CParI*>(GetIntParamRecord(i)),
                        [](CParI& r) { return r.Step(1); });
}

bool CTx::DecDblParam(int i) {
    return EditWithVeto(const_cast<CParD*>(GetDblParamRecord(i)),
                        [](CParD& r) { return r.Step(-1); });
}

bool CTx::IncDblParam(int i) {
    return EditWithVeto(const_cast<CParD*>(GetDblParamRecord(i)),
                        [](CParD& r) { return r.Step(1); });
}

bool CTx::StepParam(int i, int sign) {
    int local = -1;
    const int kind = GetParamKind(i, local);
    if (sign == 0 || kind < 0) {
        return false;
    }
    bool changed = false;
    if (kind == 1) {
        changed = sign < 0 ? DecIntParam(local) : IncIntParam(local);
    } else {
        changed = sign < 0 ? DecDblParam(local) : IncDblParam(local);
    }
    // A file texture's own parameters do not change its texels.
    if (changed && !IsFromFile()) {
        RaiseUploadState(TXS_PARAM_CHANGED);
    }
    return changed;
}

// ---- Control colours --------------------------------------------------------------

TxColor CTx::GetColor(int i) const {
    if (i < 0 || i >= GetColorCount()) {
        return TxColor{0, 0, 0, 0};
    }
    return m_pColors[i];
}

bool CTx::SetColor(int i, const TxColor& c) {
    if (i < 0 || i >= GetColorCount() || m_pColors[i] == c) {
        return false;
    }
    m_pColors[i] = c;
    RaiseUploadState(TXS_COLOR_CHANGED);
    return true;
}

// ---- Base settings ----------------------------------------------------------------

std::string CTx::GetBaseParamValueText(int i) const {
    switch (i) {
    case 0:
        return Format("%i", m_nWidth);
    case 1:
        return Format("%i", m_nHeight);
    case 2:
        return Format("%i", static_cast<int>(m_nLinear));
    case 3:
        return Format("%i", GetRepeat());
    case 4:
        return Format("%i", GetEMode());
    case 5:
        return Format("%.2f", GetAlpha());
    case 6:
        return Format("%i", static_cast<int>(m_nPrType));
    case 7:
        return Format("%i", static_cast<int>(m_nPrCS));
    case 8:
        return Format("%i", static_cast<int>(m_nScale));
    case 9:
        return Format("%.3f", m_dMagnX);
    case 10:
        return Format("%.3f", m_dMagnY);
    case 11:
        return Format("%.0f", m_dRotA);
    case 12:
        return Format("%.2f", m_dMoveX);
    case 13:
        return Format("%.2f", m_dMoveY);
    default:
        return {};
    }
}

bool CTx::StepBaseParam(int i, int sign) {
    // The row's range and the stepped value taken from the field.
    int lo = 0;
    int hi = 0;
    int current = 0;
    switch (i) {
    case 0:
    case 1: {
        lo = kTxMinExp;
        hi = TextureExpLimit();
        // A file texture is never larger than its rendered picture; before the
        // first load (picture exponent 0) only the context's limit applies.
        const int picExp = i == 0 ? m_nPicExpX : m_nPicExpY;
        if (IsFromFile() && picExp > 0) {
            hi = std::min(hi, picExp);
        }
        current = i == 0 ? m_nExpX : m_nExpY;
        break;
    }
    case 2:
        lo = 0, hi = 1, current = m_nLinear;
        break;
    case 3:
        lo = 0, hi = 3, current = GetRepeat();
        break;
    case 4:
        lo = 1, hi = 2, current = GetEMode();
        break;
    case 5:
        lo = 0, hi = 10, current = TruncToInt(m_nAlpha / 255.0 * 10.0 + 0.5);
        break;
    case 6:
        lo = 0, hi = 7, current = m_nPrType;
        break;
    case 7:
        lo = 0, hi = 3, current = m_nPrCS;
        break;
    case 8:
        lo = 0, hi = 3, current = m_nScale;
        break;
    case 9:
        lo = -40, hi = 20, current = TruncToInt(20.0 * std::log10(m_dMagnX) + 40.5) - 40;
        break;
    case 10:
        lo = -40, hi = 20, current = TruncToInt(20.0 * std::log10(m_dMagnY) + 40.5) - 40;
        break;
    case 11:
        lo = -36, hi = 36, current = TruncToInt(m_dRotA * 0.2 + 36.5) - 36;
        break;
    case 12:
        lo = -20, hi = 20, current = TruncToInt(m_dMoveX * 20.0 + 20.5) - 20;
        break;
    case 13:
        lo = -20, hi = 20, current = TruncToInt(m_dMoveY * 20.0 + 20.5) - 20;
        break;
    default:
        return false;
    }

    CParI rec(lo, hi, 1, current);
    if (!rec.Step(sign)) {
        return false;
    }
    const int v = rec.value;

    switch (i) {
    case 0:
        if (!SetExpX(v)) {
            return false;
        }
        RaiseUploadState(TXS_SIZE_CHANGED);
        return true;
    case 1:
        if (!SetExpY(v)) {
            return false;
        }
        RaiseUploadState(TXS_SIZE_CHANGED);
        return true;
    case 2:
        m_nLinear = static_cast<std::uint8_t>(v);
        return true;
    case 3:
        SetRepeat(v);
        RaiseUploadState(TXS_REPEAT_CHANGED);
        return true;
    case 4:
        SetEMode(v);
        return true;
    case 5:
        m_nAlpha = static_cast<std::uint8_t>(TruncToInt(255.0 * v / 10.0));
        RaiseUploadState(TXS_ALPHA_CHANGED);
        return true;
    case 6:
        m_nPrType = static_cast<std::uint8_t>(v);
        return true;
    case 7:
        m_nPrCS = static_cast<std::uint8_t>(v);
        return true;
    case 8:
        m_nScale = static_cast<std::uint8_t>(v);
        return true;
    case 9:
        SetMagnX(std::pow(10.0, 0.05 * v));
        return true;
    case 10:
        SetMagnY(std::pow(10.0, 0.05 * v));
        return true;
    case 11:
        SetRotation(5.0 * v);
        return true;
    case 12:
        m_dMoveX = 0.05 * v;
        return true;
    default: // 13
        m_dMoveY = 0.05 * v;
        return true;
    }
}

bool CTx::SetTarget(std::uint32_t target) {
    if (target != kTxTexture1D && target != kTxTexture2D) {
        return false;
    }
    m_nTarget = target;
    SetSizeExponents(m_nExpX, m_nExpY);
    return true;
}

bool CTx::SetWraps(std::uint32_t wrapS, std::uint32_t wrapT) {
    const auto ok = [](std::uint32_t w) { return w == kTxClamp || w == kTxRepeat; };
    if (!ok(wrapS) || !ok(wrapT)) {
        return false;
    }
    m_nWrapS = wrapS;
    m_nWrapT = wrapT;
    return true;
}

bool CTx::SetEnvMode(std::uint32_t mode) {
    if (mode != kTxReplace && mode != kTxModulate && mode != kTxDecal && mode != kTxBlend) {
        return false;
    }
    m_nEnvMode = mode;
    return true;
}

// Repeat: 0 clamp both, 1 repeat along S only, 2 along T only, 3 both.
bool CTx::SetRepeat(int r) {
    if (r < 0 || r > 3) {
        return false;
    }
    m_nWrapS = (r & 1) ? kTxRepeat : kTxClamp;
    m_nWrapT = (r & 2) ? kTxRepeat : kTxClamp;
    return true;
}

int CTx::GetRepeat() const {
    const auto bit = [](std::uint32_t w) { return w == kTxRepeat ? 1 : (w == kTxClamp ? 0 : -1); };
    const int s = bit(m_nWrapS);
    const int t = bit(m_nWrapT);
    if (s < 0 || t < 0) {
        return -1;
    }
    return s + 2 * t;
}

// EMode: 0 replace, 1 modulate, 2 decal, 3 blend.
bool CTx::SetEMode(int m) {
    static constexpr std::uint32_t kModes[4] = {kTxReplace, kTxModulate, kTxDecal, kTxBlend};
    if (m < 0 || m > 3) {
        return false;
    }
    m_nEnvMode = kModes[m];
    return true;
}

int CTx::GetEMode() const {
    switch (m_nEnvMode) {
    case kTxReplace:
        return 0;
    case kTxModulate:
        return 1;
    case kTxDecal:
        return 2;
    case kTxBlend:
        return 3;
    default:
        return -1;
    }
}

double CTx::GetAlpha() const {
    return m_nAlpha / 255.0;
}

bool CTx::SetPrType(int t) {
    if (t < 0 || t > 7) {
        return false;
    }
    m_nPrType = static_cast<std::uint8_t>(t);
    return true;
}

bool CTx::SetPrCS(int cs) {
    if (cs < 0 || cs > 3) {
        return false;
    }
    m_nPrCS = static_cast<std::uint8_t>(cs);
    return true;
}

bool CTx::SetScale(int s) {
    if (s < 0 || s > 3) {
        return false;
    }
    m_nScale = static_cast<std::uint8_t>(s);
    return true;
}

bool CTx::SetMoveX(double v) {
    if (!std::isfinite(v)) {
        return false;
    }
    m_dMoveX = v;
    return true;
}

bool CTx::SetMoveY(double v) {
    if (!std::isfinite(v)) {
        return false;
    }
    m_dMoveY = v;
    return true;
}

bool CTx::SetRotation(double degrees) {
    if (!std::isfinite(degrees)) {
        return false;
    }
    m_dRotA = degrees;
    const double rad = degrees * kDegToRad;
    m_dRotCos = std::cos(rad);
    m_dRotSin = std::sin(rad);
    return true;
}

bool CTx::SetMagnX(double m) {
    if (!std::isfinite(m) || m <= 0.0 || !std::isfinite(1.0 / m)) {
        return false;
    }
    m_dMagnX = m;
    m_dMagnXInv = 1.0 / m;
    return true;
}

bool CTx::SetMagnY(double m) {
    if (!std::isfinite(m) || m <= 0.0 || !std::isfinite(1.0 / m)) {
        return false;
    }
    m_dMagnY = m;
    m_dMagnYInv = 1.0 / m;
    return true;
}

void CTx::SetDefaultFilter() {
    m_nLinear = 1;
    m_nWrapS = kTxRepeat;
    m_nWrapT = kTxRepeat;
    m_nEnvMode = kTxModulate;
    m_nAlpha = 204;
}

void CTx::SetDefaultProjection() {
    m_nPrType = 0;
    m_nPrCS = 3;
    m_nScale = 3;
    m_dMoveX = 0.0;
    m_dMoveY = 0.0;
    SetRotation(0.0);
    SetMagnX(1.0);
    SetMagnY(1.0);
}

// ---- Size and texels --------------------------------------------------------------

bool CTx::SetSizeExponents(int expX, int expY) {
    if (Is1D()) {
        m_nExpX = ClampTextureExp(expX);
        m_nExpY = 0;
    } else if (Is2D()) {
        m_nExpX = ClampTextureExp(expX);
        m_nExpY = ClampTextureExp(expY);
    } else {
        m_nExpX = 6;
        m_nExpY = 0;
    }
    m_nWidth = 1 << m_nExpX;
    m_nHeight = 1 << m_nExpY;
    m_nTexelCount = m_nWidth * m_nHeight;
    return Is1D() || Is2D();
}

bool CTx::SetExpX(int e) {
    if ((!Is1D() && !Is2D()) || e < kTxMinExp || e > kTxMaxExp) {
        return false;
    }
    m_nExpX = e;
    m_nWidth = 1 << e;
    m_nTexelCount = m_nWidth * m_nHeight;
    return true;
}

bool CTx::SetExpY(int e) {
    if (!Is2D() || e < kTxMinExp || e > kTxMaxExp) {
        return false;
    }
    m_nExpY = e;
    m_nHeight = 1 << e;
    m_nTexelCount = m_nWidth * m_nHeight;
    return true;
}

bool CTx::AllocTexels() {
    FreeTexels();
    if (m_nTexelCount > 0) {
        try {
            m_pTexels.resize(static_cast<std::size_t>(m_nTexelCount) * 4u);
        } catch (const std::bad_alloc&) {
            FreeTexels();
        }
    }
    return HasTexels();
}

void CTx::FreeTexels() {
    std::vector<std::uint8_t>().swap(m_pTexels);
}

bool CTx::FillTexels(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (!HasTexels()) {
        return false;
    }
    for (std::size_t k = 0; k + 3 < m_pTexels.size(); k += 4) {
        m_pTexels[k] = r;
        m_pTexels[k + 1] = g;
        m_pTexels[k + 2] = b;
        m_pTexels[k + 3] = a;
    }
    return true;
}

// ---- GL name and upload state -------------------------------------------------------

void CTx::SetGLName(std::uint32_t name, TxGLNameRelease release) {
    if (name != 0 && name == m_nGLName) {
        m_releaseGLName = std::move(release);
        return;
    }
    DeleteGLTexture();
    if (name != 0) {
        m_nGLName = name;
        m_releaseGLName = std::move(release);
    }
}

void CTx::DeleteGLTexture() {
    if (m_nGLName != 0) {
        // Cleared before the call, so that the name is given back exactly once even
        // when the release function reaches this texture again.
        const std::uint32_t name = m_nGLName;
        TxGLNameRelease release = std::move(m_releaseGLName);
        m_nGLName = 0;
        m_releaseGLName = nullptr;
        if (release) {
            release(name);
        }
    }
    FreeTexels();
}

void CTx::DropGLName() {
    m_nGLName = 0;
    m_releaseGLName = nullptr;
}

bool CTx::NeedsNewGLName() const {
    return m_nGLName == 0 || m_nUploadState > TXS_PARAM_CHANGED;
}

void CTx::SetUploadState(int state) {
    if (state >= TXS_CURRENT && state <= TXS_NEW) {
        m_nUploadState = state;
    }
}

void CTx::RaiseUploadState(int state) {
    if (state > m_nUploadState && state <= TXS_NEW) {
        m_nUploadState = state;
    }
}

// ---- Picture file -------------------------------------------------------------------

void CTx::SetPath(std::string path) {
    if (path == m_strPath) {
        return;
    }
    m_strPath = std::move(path);
    if (IsFromFile()) {
        RaiseUploadState(TXS_NEW);
    }
}

void CTx::SetPictureExponents(int expX, int expY) {
    m_nPicExpX = ClampTextureExp(expX);
    m_nPicExpY = ClampTextureExp(expY);
    m_nPicWidth = 1 << m_nPicExpX;
    m_nPicHeight = 1 << m_nPicExpY;
    m_nPicTexelCount = m_nPicWidth * m_nPicHeight;
}

bool CTx::SetPicAspect(double aspect) {
    if (!std::isfinite(aspect) || aspect <= 0.0 || !std::isfinite(1.0 / aspect)) {
        return false;
    }
    m_dPicAspect = aspect;
    return true;
}

// ---- Copies -------------------------------------------------------------------------

bool CTx::CopyBaseSettings(CTx* dst) const {
    if (!dst) {
        return false;
    }
    const int oldExpX = dst->m_nExpX;
    const int oldExpY = dst->m_nExpY;
    // Read everything first: dst may be this texture.
    const std::uint8_t linear = m_nLinear;
    const std::uint32_t wrapS = m_nWrapS, wrapT = m_nWrapT, envMode = m_nEnvMode;
    const std::uint8_t alpha = m_nAlpha, prType = m_nPrType, prCS = m_nPrCS, scale = m_nScale;
    const double moveX = m_dMoveX, moveY = m_dMoveY, rot = m_dRotA;
    const double magnX = m_dMagnX, magnY = m_dMagnY;
    const int expX = m_nExpX, expY = m_nExpY;

    dst->m_nLinear = linear;
    dst->m_nWrapS = wrapS;
    dst->m_nWrapT = wrapT;
    dst->m_nEnvMode = envMode;
    dst->m_nAlpha = alpha;
    dst->m_nPrType = prType;
    dst->m_nPrCS = prCS;
    dst->m_nScale = scale;
    dst->m_dMoveX = moveX;
    dst->m_dMoveY = moveY;
    dst->SetRotation(rot);
    dst->SetMagnX(magnX);
    dst->SetMagnY(magnY);
    dst->SetSizeExponents(expX, expY);
    // The destination's texels no longer match; a new size also needs a new name.
    const bool resized = dst->m_nExpX != oldExpX || dst->m_nExpY != oldExpY;
    dst->RaiseUploadState(resized ? TXS_SIZE_CHANGED : TXS_PARAM_CHANGED);
    return true;
}

std::unique_ptr<CTx> CTx::Clone() const {
    std::unique_ptr<CTx> copy = CreateDefault();
    if (!copy) {
        return nullptr;
    }
    const int nInt = std::min(GetIntParamCount(), copy->GetIntParamCount());
    for (int k = 0; k < nInt; ++k) {
        if (m_ppIntParams[k] && copy->m_ppIntParams[k]) {
            copy->m_ppIntParams[k]->SetValue(m_ppIntParams[k]->value);
        }
    }
    const int nDbl = std::min(GetDblParamCount(), copy->GetDblParamCount());
    for (int k = 0; k < nDbl; ++k) {
        if (m_ppDblParams[k] && copy->m_ppDblParams[k]) {
            copy->m_ppDblParams[k]->SetValue(m_ppDblParams[k]->value);
        }
    }
    const int nColors = std::min(GetColorCount(), copy->GetColorCount());
    for (int k = 0; k < nColors; ++k) {
        copy->m_pColors[k] = m_pColors[k];
    }
    CopyBaseSettings(copy.get());
    if (IsFromFile() && copy->IsFromFile()) {
        copy->m_strPath = m_strPath;
    }
    copy->DropGLName();
    copy->m_nUploadState = TXS_NEW;
    return copy;
}

// ---- For the types ------------------------------------------------------------------

void CTx::AllocParams(int nInt, int nDbl, int nColors) {
    if (m_ppIntParams.empty() && nInt > 0) {
        m_ppIntParams.assign(static_cast<std::size_t>(nInt), nullptr);
    }
    if (m_ppDblParams.empty() && nDbl > 0) {
        m_ppDblParams.assign(static_cast<std::size_t>(nDbl), nullptr);
    }
    if (m_pColors.empty() && nColors > 0) {
        static constexpr TxColor kCycle[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        m_pColors.resize(static_cast<std::size_t>(nColors));
        for (int k = 0; k < nColors; ++k) {
            m_pColors[k] = kCycle[k % 3];
        }
    }
}

void CTx::BindParams(std::span<CParI> ints, std::span<CParD> dbls, int nColors) {
    AllocParams(static_cast<int>(ints.size()), static_cast<int>(dbls.size()), nColors);
    if (m_ppIntParams.size() == ints.size()) {
        for (std::size_t k = 0; k < ints.size(); ++k) {
            m_ppIntParams[k] = &ints[k];
        }
    }
    if (m_ppDblParams.size() == dbls.size()) {
        for (std::size_t k = 0; k < dbls.size(); ++k) {
            m_ppDblParams[k] = &dbls[k];
        }
    }
}

void CTx::SetDefaultColors(std::span<const TxColor> colors) {
    const std::size_t n = std::min(colors.size(), m_pColors.size());
    std::copy_n(colors.begin(), n, m_pColors.begin());
}

std::string CTx::TableText(std::span<const std::string_view> table, int i,
                           std::string_view outOfRange) {
    if (i < 0 || static_cast<std::size_t>(i) >= table.size()) {
        return std::string(outOfRange);
    }
    return std::string(table[i]);
}

} // namespace korvel
