#pragma once

#include <cstdint>

#include "render/texture/CTx.h"

namespace korvel {

// Whether name is a live texture of the current context.
bool IsLiveTexture(std::uint32_t name);

// Builds the texture's image and hands it to OpenGL as a mipmapped texture under its GL
// name, with the edges of clamped sides transparent white on every mipmap level, then
// frees the image. The current context must be the drawing one. A texture in state
// TXS_CURRENT is left alone (true). A new name is taken for a new or resized texture and
// whenever the texture holds no live name, so that a texture whose upload once failed
// is not rebuilt on every drawing. False when the image cannot be built or OpenGL
// refuses it; the texture then holds no GL name. The upload state is not changed.
bool UploadTexture(CTx& tx, const TxGLNameRelease& release);

// Binds the texture and sets its filters: linear with mipmaps when Linear is on, else
// nearest. False (nothing bound) when its name is not a live texture.
bool BindTextureWithFilters(const CTx& tx);

} // namespace korvel
