/*
 * Recognises sprite tags in two directions: forwards, to cut a text into pieces, and backwards
 * from a cursor, to measure the tag that ends there. Both rely on TagAt, so they agree on what
 * counts as a tag. The pieces are views into the caller's text, which must outlive them.
 */
#include "platform/ui/SpriteTags.h"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace Platform::UI {
namespace {

constexpr std::string_view Opening = "<sprite=";
// Digits enough for any sheet; a longer number is text.
constexpr std::size_t MostDigits = 4;

// The index of a tag starting at `at`, and its length in bytes.
std::optional<std::pair<int, std::size_t>> TagAt(std::string_view text, std::size_t at) {
    if (text.substr(at, Opening.size()) != Opening) {
        return std::nullopt;
    }
    const std::size_t digits = at + Opening.size();
    const std::size_t close = text.find('>', digits);
    if (close == std::string_view::npos || close == digits || close - digits > MostDigits) {
        return std::nullopt;
    }
    int index = 0;
    const auto [stop, error] = std::from_chars(text.data() + digits, text.data() + close, index);
    // Parsing stops at the first character that is no digit, so "12a" yields 12 without an error
    // and only the stop position refuses it.
    if (error != std::errc() || stop != text.data() + close) {
        return std::nullopt;
    }
    // For index 12 in a tag at offset 0, the digits start at 8, the closing bracket is at 10 and
    // the length is 11.
    return std::pair{index, close + 1 - at};
}

} // namespace

std::vector<SpriteTagPiece> SplitSpriteTags(std::string_view text) {
    std::vector<SpriteTagPiece> pieces;
    std::size_t plainStart = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const auto tag = TagAt(text, at);
        if (!tag) {
            // plainStart stays put, so the rejected bracket remains part of the current plain run.
            continue;
        }
        if (at > plainStart) {
            pieces.push_back({text.substr(plainStart, at - plainStart)});
        }
        pieces.push_back({text.substr(at, tag->second), tag->first});
        plainStart = at + tag->second;
        // The loop searches from at + 1; stepping back one lets it find a tag that directly
        // follows this one.
        at = plainStart - 1;
    }
    if (plainStart < text.size()) {
        pieces.push_back({text.substr(plainStart)});
    }
    return pieces;
}

std::size_t SpriteTagEndingAt(std::u32string_view codePoints, std::size_t end) {
    if (end == 0 || end > codePoints.size() || codePoints[end - 1] != U'>') {
        return 0;
    }
    const std::size_t open = codePoints.substr(0, end).rfind(U'<');
    if (open == std::u32string_view::npos) {
        return 0;
    }
    // A tag is ASCII, so its code points are its bytes.
    std::string ascii;
    for (const char32_t codePoint : codePoints.substr(open, end - open)) {
        if (codePoint > 0x7F) {
            return 0;
        }
        ascii.push_back(static_cast<char>(codePoint));
    }
    const auto tag = TagAt(ascii, 0);
    // The tag must fill the whole span; a second closing bracket after it makes the lengths differ
    // and gives 0.
    return tag && tag->second == ascii.size() ? ascii.size() : 0;
}

} // namespace Platform::UI
