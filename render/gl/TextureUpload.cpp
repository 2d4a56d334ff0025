#include "render/gl/TextureUpload.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "render/texture/TxImage.h"

namespace korvel {

namespace {

constexpr GLfloat kBorderColor[4] = {1.0f, 1.0f, 1.0f, 0.0f};

std::vector<std::uint8_t> EdgeStrip(int length) {
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(std::max(length, 0)) * 4);
    for (std::size_t i = 0; i < strip.size(); i += 4) {
        strip[i] = kTxEdgeTexel.r;
        strip[i + 1] = kTxEdgeTexel.g;
        strip[i + 2] = kTxEdgeTexel.b;
        strip[i + 3] = kTxEdgeTexel.a;
    }
    return strip;
}

GLint LevelSize(GLenum target, GLenum what) {
    GLint v = 0;
    glGetTexLevelParameteriv(target, 0, what, &v);
    return v;
}

} // namespace

bool IsLiveTexture(std::uint32_t name) {
    return name != 0 && glIsTexture(name) == GL_TRUE;
}

bool UploadTexture(CTx& tx, const TxGLNameRelease& release) {
    if (tx.GetUploadState() == TXS_CURRENT) {
        return true;
    }
    const std::uint32_t target = tx.GetTarget();
    if (target != kTxTexture1D && target != kTxTexture2D) {
        return false;
    }
    // The name first: handing a texture a new name frees its texels.
    if (tx.NeedsNewGLName() || !IsLiveTexture(tx.GetGLName())) {
        GLuint name = 0;
        glGenTextures(1, &name);
        if (name == 0) {
            tx.DeleteGLTexture();
            return false;
        }
        tx.SetGLName(name, release);
    }
    if (!tx.MakeImage() || !tx.HasTexels()) {
        tx.DeleteGLTexture();
        return false;
    }
    const GLenum glTarget = target;
    glBindTexture(glTarget, tx.GetGLName());
    if (!IsLiveTexture(tx.GetGLName())) {
        tx.DeleteGLTexture();
        return false;
    }

    const bool is2D = target == kTxTexture2D;
    const bool clampS = tx.GetWrapS() == kTxClamp;
    const bool clampT = is2D && tx.GetWrapT() == kTxClamp;
    glTexParameteri(glTarget, GL_TEXTURE_WRAP_S, static_cast<GLint>(tx.GetWrapS()));
    if (is2D) {
        glTexParameteri(glTarget, GL_TEXTURE_WRAP_T, static_cast<GLint>(tx.GetWrapT()));
    }
    glTexParameterfv(glTarget, GL_TEXTURE_BORDER_COLOR, kBorderColor);

    GLint unpackAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);

    // The width and height are powers of two within the context's limit, and the buffer
    // holds width x height texels (CTx keeps them together).
    const int w = tx.GetWidth();
    const int h = is2D ? tx.GetHeight() : 1;
    const auto texels = tx.GetTexels();
    if (texels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        tx.DeleteGLTexture();
        return false;
    }
    const GLint built =
        is2D ? gluBuild2DMipmaps(GL_TEXTURE_2D, 4, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texels.data())
             : gluBuild1DMipmaps(GL_TEXTURE_1D, 4, w, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    if (built != 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        tx.DeleteGLTexture();
        return false;
    }

    // GLU may have rescaled level 0: the edges follow what OpenGL holds.
    if (is2D && (clampS || clampT)) {
        const int w0 = LevelSize(GL_TEXTURE_2D, GL_TEXTURE_WIDTH);
        const int h0 = LevelSize(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT);
        const std::vector<std::uint8_t> strip = EdgeStrip(std::max(w0, h0));
        for (const TxEdgeRect& r : ClampedEdgeRects2D(w0, h0, clampS, clampT)) {
            glTexSubImage2D(GL_TEXTURE_2D, r.level, r.x, r.y, r.width, r.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, strip.data());
        }
    } else if (!is2D && clampS) {
        const int w0 = LevelSize(GL_TEXTURE_1D, GL_TEXTURE_WIDTH);
        const std::vector<std::uint8_t> strip = EdgeStrip(1);
        for (const TxEdgeRect& r : ClampedEdgeRects1D(w0, true)) {
            glTexSubImage1D(GL_TEXTURE_1D, r.level, r.x, r.width, GL_RGBA, GL_UNSIGNED_BYTE,
                            strip.data());
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    tx.FreeTexels();
    return true;
}

bool BindTextureWithFilters(const CTx& tx) {
    const std::uint32_t target = tx.GetTarget();
    if ((target != kTxTexture1D && target != kTxTexture2D) || !IsLiveTexture(tx.GetGLName())) {
        return false;
    }
    glBindTexture(target, tx.GetGLName());
    if (tx.GetLinear()) {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return true;
}

} // namespace korvel
