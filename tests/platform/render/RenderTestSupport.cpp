/*
 * Opens an offscreen front end for render tests and gives them the means to check pixels: reading
 * one colour out of a frame, turning an expected colour into bytes, and comparing two colours
 * within a tolerance.
 */
#include "RenderTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Platform::Render::Testing {

std::unique_ptr<DesktopFrontEnd> OpenOffscreen(std::string& reason, const std::filesystem::path& assets) {
    // Before SDL starts its video: tests never need a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        return std::make_unique<DesktopFrontEnd>("Tuvra render test", assets);
    } catch (const std::runtime_error& error) {
        // Only a runtime_error becomes a reason to skip; other exceptions go on to the caller.
        reason = error.what();
        return nullptr;
    }
}

Rgb PixelAt(const PngImage& image, int x, int y) {
    // Rows follow one another with four bytes per pixel: in an image 2 wide, (1, 1) starts at (1 *
    // 2 + 1) * 4 = 12. The point must lie inside the image.
    const std::size_t at = (static_cast<std::size_t>(y) * image.Width + x) * 4;
    return {image.Rgba[at], image.Rgba[at + 1], image.Rgba[at + 2]};
}

Rgb ToBytes(float red, float green, float blue) {
    // Rounds to the nearest whole number, halves upward: 0.5 gives 127.5 and so 128.
    const auto byte = [](float part) { return static_cast<int>(std::lround(part * 255.0f)); };
    return {byte(red), byte(green), byte(blue)};
}

::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // A difference equal to the tolerance still passes.
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure() << "(" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                                 << ") is not within " << tolerance << " of (" << expected[0]
                                                 << ", " << expected[1] << ", " << expected[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

int Brightness(const Rgb& colour) {
    return colour[0] + colour[1] + colour[2];
}

} // namespace Platform::Render::Testing
