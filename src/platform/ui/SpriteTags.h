#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Platform::UI {

// The "<sprite=N>" tags in the plain text of an input field (the smiles a chat message carries): the
// pieces to draw, and the tag a Backspace takes away whole. Only that exact form counts; anything else
// is text.
struct SpriteTagPiece {
    // The piece's source text (the whole tag for a sprite).
    std::string_view Text;
    // The sprite's index, or -1 for plain text.
    int Sprite = -1;
};

// `text` cut into plain runs and tags, in order; an empty text gives no pieces.
std::vector<SpriteTagPiece> SplitSpriteTags(std::string_view text);

// How many code points the tag ending just before `end` spans in `codePoints`; 0 when no tag ends there.
std::size_t SpriteTagEndingAt(std::u32string_view codePoints, std::size_t end);

} // namespace Platform::UI
