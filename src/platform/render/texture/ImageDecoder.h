#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform::Render {

// One decoded picture: 8-bit RGBA, rows from the top.
struct DecodedImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
};

// Pictures from bytes in memory: PNG with libpng's simplified API, GIF with giflib. Bad bytes give
// nothing and the reason in `error`; they never throw.
class ImageDecoder {
public:
    // The largest side accepted, so a forged header can't ask for gigabytes.
    static constexpr int MaxSide = 8192;

    static bool LooksLikePng(std::span<const std::uint8_t> bytes);
    static std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes, std::string& error);
    // Every frame of a GIF, each composed on the logical screen as the file's disposal rules leave it
    // and with transparency from its graphics control block. Empty with the reason when unreadable.
    static std::vector<DecodedImage> DecodeGif(std::span<const std::uint8_t> bytes, std::string& error);
};

} // namespace Platform::Render
