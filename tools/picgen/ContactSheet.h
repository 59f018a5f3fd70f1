#pragma once

#include "tools/picgen/PictureBook.h"

#include <filesystem>
#include <span>

namespace Tuvra::Tools {

// One PNG with every picture of the book at twice its size on the panels' dark ground, named, in rows
// by kind, so the whole set can be looked over at once. An animation shows all its frames.
class ContactSheet {
public:
    static void Write(std::span<const PictureEntry> pictures, const Palette& palette,
                      const std::filesystem::path& file);
};

} // namespace Tuvra::Tools
