/*
 * Converts between UTF-8 bytes and code points. Decoding repairs the input first, then reads each
 * sequence by the length its lead byte gives; encoding picks one to four bytes by the size of the
 * value.
 */
#include "platform/ui/Utf8Text.h"

#include "platform/common/Utf8.h"

namespace Platform::UI {

namespace {

// The length of the sequence a lead byte starts; its payload bits go to `bits`.
std::size_t SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    // The top bits 110 mark a two-byte sequence, which leaves five payload bits in the lead.
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    // Whatever is left counts as a four-byte lead, so the caller must pass lead bytes of valid
    // text only.
    bits = lead & 0x07;
    return 4;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    // Made valid first, so every lead byte below is followed by its full set of continuation bytes.
    const std::string valid = ToValidUtf8(text);
    std::u32string codePoints;
    // Each code point takes at least one byte, so the byte count is enough room.
    codePoints.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size();) {
        char32_t codePoint = 0;
        const std::size_t length = SequenceLength(static_cast<unsigned char>(valid[i]), codePoint);
        for (std::size_t k = 1; k < length; ++k) {
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
        }
        codePoints.push_back(codePoint);
        i += length;
    }
    return codePoints;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // For 0xE9 the high bits give C3 and the low six give A9.
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string text;
    // A lower bound, exact for ASCII; longer sequences make the string grow.
    text.reserve(codePoints.size());
    for (char32_t codePoint : codePoints) {
        AppendUtf8(text, codePoint);
    }
    return text;
}

} // namespace Platform::UI
