/*
 * Keeps an offscreen framebuffer with colour and depth-stencil storage that a frame is drawn into
 * and then copied to the window. Begin creates or resizes it and binds it for drawing,
 * PresentToWindow copies the colour, and BindForReading exposes the pixels afterwards. All of it,
 * the destructor included, needs the GL context to be current.
 */
#include "platform/render/FrameTarget.h"

#include <epoxy/gl.h>

namespace Platform::Render {
namespace {

// The caller owns the returned renderbuffer, which is left bound.
GLuint Storage(GLenum format, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return buffer;
}

} // namespace

FrameTarget::~FrameTarget() {
    Release();
}

void FrameTarget::Release() {
    // GL ignores the name 0 on deletion, so releasing twice does no harm.
    glDeleteRenderbuffers(1, &_depth);
    glDeleteRenderbuffers(1, &_colour);
    glDeleteFramebuffers(1, &_framebuffer);
    _framebuffer = _colour = _depth = 0;
    _width = _height = 0;
}

void FrameTarget::Begin(int width, int height) {
    if (_framebuffer == 0 || width != _width || height != _height) {
        // Release also zeroes the stored size, so it has to come before the new one is recorded.
        Release();
        _width = width;
        _height = height;
        _colour = Storage(GL_RGBA8, width, height);
        _depth = Storage(GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, width, height);
}

void FrameTarget::PresentToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination have the same size, so pixels are copied one to one without
    // filtering.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameTarget::BindForReading() const {
    if (_framebuffer == 0) {
        return false;
    }
    // Only the read binding changes; the draw framebuffer stays as it was.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    return true;
}

} // namespace Platform::Render
