#pragma once

#include "platform/render/FrameTarget.h"

namespace Platform::Render {

// A square picture drawn by a camera for the UI to show: drawn into a frame target with depth, then
// copied upside down into a texture, since GL keeps the rows of a framebuffer from the bottom and the UI
// reads a texture's rows from the top. Needs a current GL context.
class RenderTexture {
public:
    RenderTexture() = default;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture();

    // Binds the drawing target (made at this size when it changed) and its viewport.
    void Begin(int size);
    // Copies the drawing into the texture and unbinds the framebuffers.
    void End();
    // The GL texture the UI shows; 0 before the first End.
    unsigned Texture() const { return _texture; }

private:
    void Release();

    FrameTarget _drawn;
    unsigned _framebuffer = 0;
    unsigned _texture = 0;
    int _size = 0;
};

} // namespace Platform::Render
