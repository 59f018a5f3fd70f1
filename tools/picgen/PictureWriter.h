#pragma once

#include "tools/picgen/PictureBook.h"

#include <filesystem>

namespace Tuvra::Tools {

// Draws one picture of the book and writes it into a folder: NAME.png, or NAME.gif when it has frames.
class PictureWriter {
public:
    explicit PictureWriter(const Palette& palette) : _palette(palette) {}

    // The file written. Throws std::runtime_error naming the file when it cannot be written.
    std::filesystem::path Write(const PictureEntry& entry, const std::filesystem::path& folder) const;

private:
    const Palette& _palette;
};

} // namespace Tuvra::Tools
