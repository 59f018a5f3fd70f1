/*
 * Translates between colour names, colours with float channels and the hex text used in rich text.
 * Parse searches a fixed table from the start and unpacks the number it finds; ToRGBHex goes the
 * other way, from channels to hex digits, and does not use the table.
 */
#include "battle/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>

namespace TuvraClient::Battle {
namespace {

// Rgb is packed as 0xRRGGBB.
struct NamedColor {
    std::string_view Name;
    std::uint32_t Rgb;
};

// The sixteen basic HTML colours, their common aliases and the extended names battle logs use.
constexpr std::array<NamedColor, 40> Colors{{
    {"black", 0x000000},     {"silver", 0xC0C0C0},     {"gray", 0x808080},      {"grey", 0x808080},
    {"white", 0xFFFFFF},     {"maroon", 0x800000},     {"red", 0xFF0000},       {"purple", 0x800080},
    {"fuchsia", 0xFF00FF},   {"magenta", 0xFF00FF},    {"green", 0x008000},     {"lime", 0x00FF00},
    {"olive", 0x808000},     {"yellow", 0xFFFF00},     {"navy", 0x000080},      {"blue", 0x0000FF},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},       {"cyan", 0x00FFFF},      {"orange", 0xFFA500},
    {"brown", 0xA52A2A},     {"darkblue", 0x00008B},   {"lightblue", 0xADD8E6}, {"darkred", 0x8B0000},
    {"darkgreen", 0x006400}, {"lightgreen", 0x90EE90}, {"gold", 0xFFD700},      {"pink", 0xFFC0CB},
    {"violet", 0xEE82EE},    {"indigo", 0x4B0082},     {"crimson", 0xDC143C},   {"orangered", 0xFF4500},
    {"darkgray", 0xA9A9A9},  {"darkgrey", 0xA9A9A9},   {"lightgray", 0xD3D3D3}, {"lightgrey", 0xD3D3D3},
    {"skyblue", 0x87CEEB},   {"khaki", 0xF0E68C},      {"coral", 0xFF7F50},     {"salmon", 0xFA8072},
}};

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative beyond ASCII, hence the casts. Names of different length never match.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

float Channel(std::uint32_t rgb, int shift) {
    // For orange, 0xFFA500, shift 8 leaves 0xA5 = 165, which gives about 0.647.
    return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f;
}

unsigned ToByte(float f) {
    // The cast drops the fraction: 0.5 gives 127.5, then 127, printed as 7F.
    return static_cast<unsigned>(std::clamp(f, 0.0f, 1.0f) * 255.0f);
}

} // namespace

std::optional<Platform::Scene::Color> HtmlColor::Parse(std::string_view name) {
    for (const NamedColor& color : Colors) {
        if (SameName(color.Name, name)) {
            return Platform::Scene::Color(Channel(color.Rgb, 16), Channel(color.Rgb, 8),
                                          Channel(color.Rgb, 0), 1.0f);
        }
    }
    // Reached for an empty name and for hex text such as "#FF0000" too, as the table holds only
    // names.
    return std::nullopt;
}

std::string HtmlColor::ToRGBHex(const Platform::Scene::Color& color) {
    // Room for '#', six digits and the closing zero. ToByte stays within 255, so no channel needs
    // a third digit.
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", ToByte(color.r), ToByte(color.g),
                  ToByte(color.b));
    return text.data();
}

} // namespace TuvraClient::Battle
