#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Render {

// An 8-bit RGBA picture, rows from the top, read and written with libpng's simplified API.
struct PngImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;

    // Nothing, with the reason in `error`, when the file is missing or not a PNG.
    static std::optional<PngImage> Load(const std::filesystem::path& path, std::string& error);
    // False with the reason in `error` when the image is empty or the file can't be written.
    bool Save(const std::filesystem::path& path, std::string& error) const;

    // Reverses the row order in place: GL reads and uploads rows from the bottom.
    void FlipRows();
};

} // namespace Platform::Render
