#pragma once

#include "map/data/ItemId.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace TuvraServer {

// The type text of an item ("w0", "k4", "s1"), kept inside the item: the server holds about a million
// items, and a std::string each would be most of their memory. Longer texts are cut to the capacity.
class ItemType {
public:
    static constexpr std::size_t Capacity = 7;

    ItemType() = default;
    explicit ItemType(std::string_view text)
        : _size(static_cast<std::uint8_t>(std::min(text.size(), Capacity))) {
        std::copy_n(text.begin(), _size, _chars.begin());
    }

    std::string_view Text() const { return {_chars.data(), _size}; }
    std::string Str() const { return std::string(Text()); }
    bool empty() const { return _size == 0; }
    // The kind letter; '\0' for an empty type.
    char front() const { return _size == 0 ? '\0' : _chars[0]; }
    bool operator==(const ItemType& other) const { return Text() == other.Text(); }
    bool operator==(std::string_view text) const { return Text() == text; }

private:
    std::array<char, Capacity> _chars{};
    std::uint8_t _size = 0;
};

// One gatherable thing on a map: where it stands (world x and z), its type text (the first letter names
// the kind: "w" tree, "k" stone, "h" herb, "m" mushroom, "s" chest) and the id every client derives from
// its position. A taken item stays in its chunk's list, marked, until it comes back.
struct WorldItem {
    float X = 0.0f;
    float Z = 0.0f;
    ItemType Type;
    bool Standing = true;

    // Worked out when asked: the server holds about a million items and rarely needs one's id.
    std::int32_t Id() const { return Environment::Map::ItemId(X, Z); }

    bool IsChest() const { return Type.front() == 's'; }
};

} // namespace TuvraServer
