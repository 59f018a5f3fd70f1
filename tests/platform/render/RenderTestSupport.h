#pragma once

#include "platform/render/DesktopFrontEnd.h"
#include "platform/render/PngImage.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Platform::Render::Testing {

// A front end on SDL's offscreen video driver; nullptr with the reason when this machine can't give a GL
// 3.3 context that way (the caller skips, saying why).
std::unique_ptr<DesktopFrontEnd> OpenOffscreen(std::string& reason, const std::filesystem::path& assets = {});

using Rgb = std::array<int, 3>;

// The colour at column x, row y (from the top) of a read frame.
Rgb PixelAt(const PngImage& image, int x, int y);
// The colour as the frame stores it: each part of [0, 1] as a byte.
Rgb ToBytes(float red, float green, float blue);
// Every part within `tolerance` of the other's.
::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 2);
int Brightness(const Rgb& colour);

} // namespace Platform::Render::Testing

// Skips the test, with the reason, when `frontEnd` (a unique_ptr from OpenOffscreen) is empty.
#define TUVRA_SKIP_WITHOUT_GL(frontEnd, reason)                                                              \
    if (!(frontEnd)) {                                                                                       \
        GTEST_SKIP() << "no OpenGL through SDL's offscreen driver on this machine: " << (reason);            \
    }
