#pragma once

#include <cairo.h>
#include <filesystem>
#include <vector>

namespace Tuvra::Tools {

// Writes pictures drawn with cairo as one animated GIF that loops for ever. Each frame gets its own
// colour table, made by giflib's quantiser; pixels more than half transparent become the frame's
// transparent colour (told in its graphics control block), and each frame clears the one before it.
class GifWriter {
public:
    // `frames` are ARGB32 surfaces of one size; `delayCentiseconds` is how long each one shows.
    // Throws std::runtime_error naming the file when giflib fails.
    static void Write(const std::filesystem::path& file, const std::vector<cairo_surface_t*>& frames,
                      int delayCentiseconds);
};

} // namespace Tuvra::Tools
