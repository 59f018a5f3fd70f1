#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Tuvra::Tools {

using Rgb = std::array<std::uint8_t, 3>;

// The colours of the art palette (assets/art/palette.json) by name.
class Palette {
public:
    // Throws std::runtime_error naming the file or the colour that cannot be read.
    static Palette FromJson(std::string_view text);

    // Throws std::out_of_range naming a colour the palette lacks.
    Rgb Color(std::string_view name) const;
    static Rgb Mix(Rgb a, Rgb b, double weightOfB);

private:
    std::map<std::string, Rgb, std::less<>> _colors;
};

} // namespace Tuvra::Tools
