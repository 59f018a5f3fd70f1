#pragma once

namespace Platform::Render {

// The framebuffer a frame is drawn into before it is copied to the window. It keeps the last frame
// after the window's buffers are swapped, so a screenshot can be read at any time. Needs a current GL
// context.
class FrameTarget {
public:
    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget();

    // Binds it for drawing, (re)made at this size when the size changed; sets the viewport.
    void Begin(int width, int height);
    // Copies the frame to the window's back buffer and binds that.
    void PresentToWindow() const;
    // Binds it for reading; false when nothing was drawn yet.
    bool BindForReading() const;

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();

    unsigned _framebuffer = 0;
    unsigned _colour = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace Platform::Render
