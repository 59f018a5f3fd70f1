/*
 * Copies a frame target's pixels into an image in memory and, through Save, on to a PNG file.
 * Failures come back as an empty result or false, with the reason in the error string.
 */
#include "platform/render/Screenshot.h"

#include "platform/render/FrameTarget.h"

#include <epoxy/gl.h>

namespace Platform::Render {

std::optional<PngImage> Screenshot::Read(const FrameTarget& target, std::string& error) {
    if (!target.BindForReading()) {
        error = "nothing has been drawn yet";
        return std::nullopt;
    }
    PngImage image;
    image.Width = target.Width();
    image.Height = target.Height();
    // Widened before multiplying, so a large frame does not overflow int.
    image.Rgba.resize(static_cast<std::size_t>(image.Width) * image.Height * 4);
    while (glGetError() != GL_NO_ERROR) {
        // Earlier errors are not this read's.
    }
    // Rows are packed without padding, as the buffer's size assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Rgba.data());
    // Unbound before the error check, so the failure path leaves no read framebuffer bound either.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
        error = "reading the frame failed (GL error " + std::to_string(status) + ")";
        return std::nullopt;
    }
    // Opaque, whatever alpha the frame's blending left behind.
    for (std::size_t alpha = 3; alpha < image.Rgba.size(); alpha += 4) {
        image.Rgba[alpha] = 255;
    }
    // GL returns the bottom row first.
    image.FlipRows();
    return image;
}

bool Screenshot::Save(const FrameTarget& target, const std::filesystem::path& path, std::string& error) {
    const std::optional<PngImage> image = Read(target, error);
    // When Read fails, Save is not tried and Read's reason stays in the error.
    return image && image->Save(path, error);
}

} // namespace Platform::Render
