/*
 * Wraps a camera's drawing between Begin and End: the camera draws into a FrameTarget, and End
 * copies the colour into the texture. The texture and the framebuffer around it are rebuilt
 * together when the size changes.
 */
#include "platform/render/RenderTexture.h"

#include <epoxy/gl.h>

namespace Platform::Render {

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() {
    // GL ignores the name 0 when deleting, so this also works before anything was made.
    glDeleteTextures(1, &_texture);
    glDeleteFramebuffers(1, &_framebuffer);
    _texture = _framebuffer = 0;
    _size = 0;
}

void RenderTexture::Begin(int size) {
    if (_texture == 0 || size != _size) {
        Release();
        _size = size;
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    }
    // This comes last because making the framebuffer above leaves that one bound, and drawing must
    // go to the FrameTarget.
    _drawn.Begin(size, size);
}

void RenderTexture::End() {
    if (!_drawn.BindForReading()) {
        return;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    // The destination's y bounds are swapped, so the source's bottom row lands in the texture's
    // top row.
    glBlitFramebuffer(0, 0, _size, _size, 0, _size, _size, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace Platform::Render
