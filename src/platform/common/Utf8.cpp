/*
 * Checks and repairs UTF-8 in one forward pass. Both public functions take bytes below 0x80
 * directly and ask SequenceLength about the rest; IsValidUtf8 stops at the first ill-formed
 * sequence, while ToValidUtf8 replaces it and goes on after it. Each step moves at least one byte,
 * so the loops end.
 */
#include "platform/common/Utf8.h"

#include <cstdint>

namespace Platform {
namespace {

// Three bytes long, so the repaired text can outgrow its input.
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence starting at `at`, or 0 with `bad` set to how many bytes
// make up the ill-formed subpart to replace.
std::size_t SequenceLength(std::string_view s, std::size_t at, std::size_t& bad) {
    // char may be signed, and then bytes from 0x80 up would compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // C0 and C1 could only start overlong forms, so they fall through to the last branch with
    // stray continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a narrower range: after E0 it shuts out overlong forms, after
        // ED the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Likewise F0 shuts out overlong forms, and F4 values past U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::size_t at_i = at + i;
        const std::uint8_t lowest = i == 1 ? low : 0x80;
        const std::uint8_t highest = i == 1 ? high : 0xBF;
        if (at_i >= s.size() || byte(at_i) < lowest || byte(at_i) > highest) {
            // The bytes before this one fitted, and this one is read afresh: E2 82 41 fails at i =
            // 2, so two bytes become one replacement and 41 stays "A".
            bad = i;
            return 0;
        }
    }
    return length;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t bad = 0;
        const std::size_t length = SequenceLength(bytes, i, bad);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string ToValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(bytes[i++]);
            continue;
        }
        std::size_t bad = 0;
        const std::size_t length = SequenceLength(bytes, i, bad);
        if (length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out.append(Replacement);
            i += bad;
        }
    }
    return out;
}

} // namespace Platform
