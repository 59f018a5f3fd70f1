#pragma once

#include "platform/render/PngImage.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Platform::Render {

class FrameTarget;

// Reads a drawn frame back from GL and writes it as a PNG.
class Screenshot {
public:
    // The pixels of `target`'s last frame, rows from the top; nothing (with the reason) before any frame.
    static std::optional<PngImage> Read(const FrameTarget& target, std::string& error);
    // Read, then write to `path`; false with the reason in `error` on any failure.
    static bool Save(const FrameTarget& target, const std::filesystem::path& path, std::string& error);
};

} // namespace Platform::Render
