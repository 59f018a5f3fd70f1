/*
 * Runs an entry's drawing function once for a PNG, or once per frame for a GIF, on a fresh canvas
 * each time.
 */
#include "tools/picgen/PictureWriter.h"

#include "tools/picgen/GifWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace Tuvra::Tools {

std::filesystem::path PictureWriter::Write(const PictureEntry& entry,
                                           const std::filesystem::path& folder) const {
    if (entry.Frames <= 1) {
        PictureCanvas canvas(entry.Width, entry.Height, _palette);
        entry.Draw(canvas, 0);
        const auto file = folder / (std::string(entry.Name) + ".png");
        canvas.SavePng(file);
        return file;
    }
    // Owns the canvases whose surfaces `frames` only borrows, so they must live until the GIF is
    // written; pointers are used because a canvas cannot be copied.
    std::vector<std::unique_ptr<PictureCanvas>> canvases;
    std::vector<cairo_surface_t*> frames;
    for (int frame = 0; frame < entry.Frames; ++frame) {
        auto& canvas =
            canvases.emplace_back(std::make_unique<PictureCanvas>(entry.Width, entry.Height, _palette));
        // Eight frames get 0, 0.125 and so on to 0.875; 1 is left out, since a looping drawing
        // would repeat its first frame there.
        entry.Draw(*canvas, static_cast<double>(frame) / entry.Frames);
        frames.push_back(canvas->Surface());
    }
    const auto file = folder / (std::string(entry.Name) + ".gif");
    // Eight frames turn once a second.
    GifWriter::Write(file, frames, 100 / 8);
    return file;
}

} // namespace Tuvra::Tools
