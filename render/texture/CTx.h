#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CParD.h"
#include "foundation/CParI.h"
#include "framework/archive/CObject.h"
#include "framework/archive/CRuntimeClass.h"
#include "render/texture/TxImage.h"

namespace korvel {

// OpenGL enumeration values a texture keeps (the numbers are OpenGL's; the
// renderer passes them on unchanged).
inline constexpr std::uint32_t kTxTexture1D = 0x0DE0; // GL_TEXTURE_1D
inline constexpr std::uint32_t kTxTexture2D = 0x0DE1; // GL_TEXTURE_2D
inline constexpr std::uint32_t kTxClamp = 0x2900;     // GL_CLAMP
inline constexpr std::uint32_t kTxRepeat = 0x2901;    // GL_REPEAT
inline constexpr std::uint32_t kTxReplace = 0x1E01;   // GL_REPLACE
inline constexpr std::uint32_t kTxModulate = 0x2100;  // GL_MODULATE
inline constexpr std::uint32_t kTxDecal = 0x2101;     // GL_DECAL
inline constexpr std::uint32_t kTxBlend = 0x0BE2;     // GL_BLEND

// Upload states: what has changed since the texture was last uploaded. The
// drawing uploads a texture whose state is not TXS_CURRENT; a state above
// TXS_PARAM_CHANGED makes the upload take a new GL name.
inline constexpr int TXS_CURRENT = 0;
inline constexpr int TXS_REPEAT_CHANGED = 1;
inline constexpr int TXS_ALPHA_CHANGED = 2;
inline constexpr int TXS_COLOR_CHANGED = 3;
inline constexpr int TXS_PARAM_CHANGED = 4;
inline constexpr int TXS_SIZE_CHANGED = 5;
inline constexpr int TXS_NEW = 6;

// The fourteen base settings, presented like parameters.
inline constexpr int kTxBaseParamCount = 14;

inline constexpr std::array<std::string_view, kTxBaseParamCount> TxBaseParamNames{
    "NPixX", "NPixY", "Linear", "Repeat", "EMode", "Alpha", "PrType",
    "PrCS",  "Scale", "MagnX",  "MagnY",  "Rot_A", "MoveX", "MoveY"};

inline constexpr std::array<std::string_view, kTxBaseParamCount> TxBaseParamDescriptions{
    "NPixX -- the texture width is a power of 2 in range [4,1024]",
    "NPixY -- the texture height is a power of 2 in range [4,1024]",
    "Linear -- linearize the transition between the texture pixels: 0 -- no, 1 -- yes",
    "Repeat the texture picture: 0 -- no, 1 -- along X, 2 -- along Y, 3 -- both along X and Y",
    "EMode -- the environment mode: 1 -- MODULATE (texture acts as a filter), 2 -- DECAL "
    "(texture replaces the face color)",
    "Alpha -- the opacity of the texture (the replacement coefficient in DECAL mode) in range "
    "[0,1]",
    "PrType -- the projection type: 0 -- generic, 1/2/3 -- along X/Y/Z-axis, 4 -- cube, 5 -- "
    "cylinder, 6 -- sphere, 7 -- face",
    "PrCS -- the projection CS: 0 -- scene, 1 -- root parent, 2 -- parent, 3 -- object. Not for "
    "'generic'/'face' projection.",
    "Scale -- the scale unit is radius of: 0 -- scene, 1 -- root parent, 2 -- parent, 3 -- "
    "object. Not for 'generic' projection.",
    "MagnX -- magnify the texture image width in range [0.01, 10]",
    "MagnY -- magnify the texture image height in range [0.01, 10]",
    "Rot_A -- the angle of the texture rotation in degrees in range [-180\u00B0,+180\u00B0]",
    "MoveX -- move the texture in X-direction in range [-1,+1] of the scale unit",
    "MoveY -- move the texture in Y-direction in range [-1,+1] of the scale unit"};

// Fixed answers for indexes outside a texture's parameters and colours.
inline constexpr std::string_view kTxParamIndexOutOfRange = "parameter index is out of range";
inline constexpr std::string_view kTxColorIndexOutOfRange = "color index is out of range";

// Gives a GL texture name back to the list space that created it. The renderer
// supplies it together with the name; it makes its own rendering context current.
using TxGLNameRelease = std::function<void(std::uint32_t glName)>;

// Base of the textures a colour zone can carry: the base settings shared by all
// texture types, the tables of a type's own parameters and control colours, the
// texel buffer between generation and upload, the GL name and the upload state.
// A texture is not copyable: copies are made with Clone.
class CTx : public CObject {
public:
    // The run-time class "CTx", schema 1; each type has its own below it.
    static const CRuntimeClass& Class();
    const CRuntimeClass& GetRuntimeClass() const override;
    // The texture record of the scene file: the tag of CTx, then the body. Reading
    // keeps the overlap of stored and own counts, replaces values that are not finite
    // or out of range by the defaults (with a warning) and takes the target from the
    // class; exponents are read within 2..10 (LimitTextureExponents applies the
    // context's limit). A file texture reads its path as it is stored.
    void Serialize(CArchive& ar) override;

    // The file reader's constructor: no parameters, no colours, 1D, TXS_NEW.
    CTx();
    // The creation constructor: 2D when target is 2, else 1D; default filter and
    // projection; the given size exponents (limited).
    CTx(int target, int expX, int expY);
    // Gives an owned GL name back through its release function.
    virtual ~CTx();

    CTx(const CTx&) = delete;
    CTx& operator=(const CTx&) = delete;

    // ---- Per-type operations -------------------------------------------------
    // Run-time class name, as the scene file names the type ("CTx" here).
    virtual std::string_view GetRuntimeClassName() const { return GetRuntimeClass().GetName(); }
    // Row of the texture-type registry, -1 for the base.
    virtual int GetTypeIndex() const;
    virtual std::string GetName() const;
    virtual std::string GetDescription() const;
    virtual std::string GetParamName(int i) const;
    virtual std::string GetParamDescription(int i) const;
    virtual std::string GetColorDescription(int i) const;
    // A new texture of the same type with its default values; null for the base.
    virtual std::unique_ptr<CTx> CreateDefault() const;
    // Allocates the own tables (only while empty) and points them at the type's
    // records. The base has nothing.
    virtual void CreateParams();
    virtual bool IsInvalid() const;
    // Builds the texel buffer; the base has no image.
    virtual bool MakeImage();
    // Whether the texture holds a GL name.
    virtual bool IsTexture() const;

    // ---- Own parameters ------------------------------------------------------
    // Integers first, then reals.
    int GetParamCount() const;
    int GetIntParamCount() const { return static_cast<int>(m_ppIntParams.size()); }
    int GetDblParamCount() const { return static_cast<int>(m_ppDblParams.size()); }
    // 1 (integer, local = i) or 2 (real, local = i - integer count); -1, local -1,
    // outside.
    int GetParamKind(int i, int& local) const;
    // The value of integer parameter i (local index), -1 outside.
    int GetIntParam(int i) const;
    // The value of real parameter i (local index), -1.0 outside.
    double GetDblParam(int i) const;
    // The record of integer / real parameter i (local index), null outside.
    const CParI* GetIntParamRecord(int i) const;
    const CParD* GetDblParamRecord(int i) const;
    // Sets integer / real parameter i (local index) through the record's clamping;
    // a value IsInvalid rejects is restored. True when the value changed; a texture
    // not from a file then needs new texels.
    bool SetIntParam(int i, int value);
    bool SetDblParam(int i, double value);
    // "%-i" or "%-.2f" of parameter i (own numbering); empty outside.
    std::string GetParamValueText(int i) const;
    // Steps parameter i (own numbering) by the sign; false when nothing changed.
    bool StepParam(int i, int sign);
    // Step integer / real parameter i (local index) by its record's step, with the
    // IsInvalid veto; false outside or when nothing changed. No upload state.
    bool DecIntParam(int i);
    bool IncIntParam(int i);
    bool DecDblParam(int i);
    bool IncDblParam(int i);

    // ---- Control colours -----------------------------------------------------
    int GetColorCount() const { return static_cast<int>(m_pColors.size()); }
    // Colour i, or (0, 0, 0, 0) outside.
    TxColor GetColor(int i) const;
    std::span<const TxColor> GetColors() const { return m_pColors; }
    // Sets colour i; true when it changed (the texture then needs new texels).
    bool SetColor(int i, const TxColor& c);

    // ---- Base settings -------------------------------------------------------
    std::string GetBaseParamValueText(int i) const;
    bool StepBaseParam(int i, int sign);

    std::uint32_t GetTarget() const { return m_nTarget; }
    bool Is1D() const { return m_nTarget == kTxTexture1D; }
    bool Is2D() const { return m_nTarget == kTxTexture2D; }
    // Takes kTxTexture1D or kTxTexture2D (false for anything else) and applies the
    // size exponents again, so that a 1D texture has height 1.
    bool SetTarget(std::uint32_t target);

    bool GetLinear() const { return m_nLinear != 0; }
    void SetLinear(bool linear) { m_nLinear = linear ? 1 : 0; }
    std::uint32_t GetWrapS() const { return m_nWrapS; }
    std::uint32_t GetWrapT() const { return m_nWrapT; }
    // Each of kTxClamp or kTxRepeat; false and nothing changes otherwise.
    bool SetWraps(std::uint32_t wrapS, std::uint32_t wrapT);
    std::uint32_t GetEnvMode() const { return m_nEnvMode; }
    // kTxReplace, kTxModulate, kTxDecal or kTxBlend; false otherwise.
    bool SetEnvMode(std::uint32_t mode);

    // Repeat: 0 clamp along S and T, 1 repeat along S only, 2 along T only, 3 both.
    // EMode: 0 replace, 1 modulate, 2 decal, 3 blend. The setters ignore other
    // values (false); the getters answer -1 for a state that has no value.
    bool SetRepeat(int r);
    int GetRepeat() const;
    bool SetEMode(int m);
    int GetEMode() const;

    std::uint8_t GetAlphaByte() const { return m_nAlpha; }
    void SetAlphaByte(std::uint8_t a) { m_nAlpha = a; }
    // Alpha / 255.
    double GetAlpha() const;

    int GetPrType() const { return m_nPrType; }
    int GetPrCS() const { return m_nPrCS; }
    int GetScale() const { return m_nScale; }
    // PrType 0..7, PrCS 0..3, Scale 0..3; false and nothing changes outside.
    bool SetPrType(int t);
    bool SetPrCS(int cs);
    bool SetScale(int s);

    double GetMoveX() const { return m_dMoveX; }
    double GetMoveY() const { return m_dMoveY; }
    // Shift in scale units; a value that is not finite is refused (false).
    bool SetMoveX(double v);
    bool SetMoveY(double v);

    double GetRotation() const { return m_dRotA; }
    double GetRotCos() const { return m_dRotCos; }
    double GetRotSin() const { return m_dRotSin; }
    // Degrees; stores the cosine and sine beside. A value that is not finite is
    // refused (false).
    bool SetRotation(double degrees);

    double GetMagnX() const { return m_dMagnX; }
    double GetMagnXInv() const { return m_dMagnXInv; }
    double GetMagnY() const { return m_dMagnY; }
    double GetMagnYInv() const { return m_dMagnYInv; }
    // Stores m and 1 / m; a value that is not finite and positive, or whose
    // reciprocal is not finite, is refused.
    bool SetMagnX(double m);
    bool SetMagnY(double m);

    // Linear 1, both wraps repeat, modulate, Alpha 204 (0.80).
    void SetDefaultFilter();
    // PrType 0, PrCS 3, Scale 3, no shift, no rotation, magnification 1.
    void SetDefaultProjection();

    // ---- Size and texels -----------------------------------------------------
    int GetExpX() const { return m_nExpX; }
    int GetExpY() const { return m_nExpY; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetTexelCount() const { return m_nTexelCount; }
    // Both exponents limited to 2..TextureExpLimit() (a 1D texture gets expY 0 and
    // height 1); false, with 6 and 0, for a texture without a usable target.
    bool SetSizeExponents(int expX, int expY);
    // 2 <= e <= 10 (the caller applies the context's limit); false otherwise.
    bool SetExpX(int e);
    // 2D only, 2 <= e <= 10.
    bool SetExpY(int e);

    // Frees any buffer, then allocates 4 bytes a texel; true when a buffer exists.
    bool AllocTexels();
    void FreeTexels();
    bool HasTexels() const { return !m_pTexels.empty(); }
    // Every texel := the colour; false without a buffer.
    bool FillTexels(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // RGBA bytes, row after row (empty without a buffer).
    std::span<std::uint8_t> GetTexels() { return m_pTexels; }
    std::span<const std::uint8_t> GetTexels() const { return m_pTexels; }

    // ---- GL name and upload state --------------------------------------------
    std::uint32_t GetGLName() const { return m_nGLName; }
    // Takes ownership of a GL name with the function that gives it back. An owned
    // different name is released first; name 0 only releases.
    void SetGLName(std::uint32_t name, TxGLNameRelease release);
    // Releases the owned name (once) and frees the texels.
    void DeleteGLTexture();
    // Forgets the name without releasing it (OpenGL did not accept it).
    void DropGLName();
    // Whether the next upload needs a new GL name.
    bool NeedsNewGLName() const;

    int GetUploadState() const { return m_nUploadState; }
    // Sets the state as given (TXS_CURRENT after an upload, TXS_NEW when the
    // textures are released); values outside TXS_CURRENT..TXS_NEW are ignored.
    void SetUploadState(int state);
    // Records a change: the state is raised to the given one but never lowered,
    // so a pending size change or new texture is not lost.
    void RaiseUploadState(int state);

    // ---- Picture file --------------------------------------------------------
    bool IsFromFile() const { return m_bFromFile != 0; }
    const std::string& GetPath() const { return m_strPath; }
    void SetPath(std::string path);
    int GetPicExpX() const { return m_nPicExpX; }
    int GetPicExpY() const { return m_nPicExpY; }
    int GetPicWidth() const { return m_nPicWidth; }
    int GetPicHeight() const { return m_nPicHeight; }
    int GetPicTexelCount() const { return m_nPicTexelCount; }
    // The power-of-two size a picture was rendered to (each exponent limited like
    // a texture's). 0 and 0 until a picture is loaded.
    void SetPictureExponents(int expX, int expY);
    double GetPicAspect() const { return m_dPicAspect; }
    // A value that is not finite and positive, or whose reciprocal is not finite,
    // is refused.
    bool SetPicAspect(double aspect);

    // ---- Copies --------------------------------------------------------------
    // Copies the base settings into dst (not the target); false for null.
    bool CopyBaseSettings(CTx* dst) const;
    // A new texture of this type with this one's parameters, colours, base
    // settings and path; TXS_NEW and no GL name. Null when the type has no default.
    std::unique_ptr<CTx> Clone() const;

protected:
    // Allocates each table with its count only while it is empty and the count is
    // positive; new colours cycle red, green, blue.
    void AllocParams(int nInt, int nDbl, int nColors);
    // For a type's CreateParams: AllocParams with the records' counts and the
    // tables pointed at the records in parameter order (integers, then reals).
    void BindParams(std::span<CParI> ints, std::span<CParD> dbls, int nColors);
    void BindIntParams(std::span<CParI> records, int nColors) { BindParams(records, {}, nColors); }
    // The type's default colours, without touching the upload state.
    void SetDefaultColors(std::span<const TxColor> colors);
    void SetFromFile(bool fromFile) { m_bFromFile = fromFile ? 1 : 0; }

    // Text i of a table, or the fixed out-of-range text.
    static std::string TableText(std::span<const std::string_view> table, int i,
                                 std::string_view outOfRange);

private:
    // Applies op to the record and undoes it when the texture becomes invalid; true when the
    // value moved and was kept.
    template <class Rec, class Op> bool EditWithVeto(Rec* rec, Op op);

    std::vector<CParI*> m_ppIntParams;
    std::vector<CParD*> m_ppDblParams;
    std::vector<TxColor> m_pColors;

    std::uint32_t m_nTarget = kTxTexture1D;
    std::uint8_t m_nLinear = 1;
    std::uint32_t m_nWrapS = kTxRepeat;
    std::uint32_t m_nWrapT = kTxRepeat;
    std::uint32_t m_nEnvMode = kTxModulate;
    std::uint8_t m_nAlpha = 204;
    std::uint8_t m_nPrType = 0;
    std::uint8_t m_nPrCS = 3;
    std::uint8_t m_nScale = 3;
    double m_dMoveX = 0.0;
    double m_dMoveY = 0.0;
    double m_dRotA = 0.0;
    double m_dRotCos = 1.0;
    double m_dRotSin = 0.0;
    double m_dMagnX = 1.0;
    double m_dMagnXInv = 1.0;
    double m_dMagnY = 1.0;
    double m_dMagnYInv = 1.0;

    int m_nExpX = 6;
    int m_nWidth = 64;
    int m_nExpY = 0;
    int m_nHeight = 1;
    int m_nTexelCount = 64;
    std::vector<std::uint8_t> m_pTexels;

    std::uint32_t m_nGLName = 0;
    TxGLNameRelease m_releaseGLName;

    std::uint8_t m_bFromFile = 0;
    std::string m_strPath;
    int m_nPicExpX = 0;
    int m_nPicWidth = 0;
    int m_nPicExpY = 0;
    int m_nPicHeight = 0;
    int m_nPicTexelCount = 0;
    double m_dPicAspect = 1.0;

    int m_nUploadState = TXS_NEW;
};

} // namespace korvel
