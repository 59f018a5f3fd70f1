#pragma once

#include "tools/picgen/PictureCanvas.h"

#include <span>
#include <string_view>

namespace Tuvra::Tools {

// What a picture shows in the game; the contact sheet groups by it. Quest pictures and backdrops (a whole
// scene behind a screen) fill their frame; the others stand on a clear ground.
enum class PictureKind {
    Item,
    WornItem,
    Weapon,
    Fighter,
    Spell,
    Quest,
    Obstacle,
    ChatIcon,
    Packaged,
    Backdrop
};

// One picture the game or the server names. `phase` runs from 0 to 1 across an animation's frames
// (always 0 for a still picture).
using DrawPicture = void (*)(PictureCanvas& canvas, double phase);

struct PictureEntry {
    std::string_view Name; // the file name without its extension, as the game asks for it
    PictureKind Kind;
    int Width;
    int Height;
    int Frames; // 1: a PNG; more: an animated GIF
    DrawPicture Draw;
};

// Every picture, grouped by kind.
std::span<const PictureEntry> AllPictures();

std::string_view KindName(PictureKind kind);

} // namespace Tuvra::Tools
