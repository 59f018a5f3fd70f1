#include "server/world/ItemPlacer.h"

#include <array>
#include <span>
#include <string_view>

namespace TuvraServer {

namespace {

// The tile kinds of the generated maps that items may stand on.
enum GroundKind : std::uint8_t {
    Grass = 0,
    FlowerMeadow = 1,
    ForestFloor = 2,
    Sand = 3,
    RockyGround = 4,
    Field = 18,
};

// One possible item of a tile kind: its type text and its chance out of 1000.
struct Choice {
    std::string_view Type;
    std::uint32_t PerMille;
};

constexpr std::array GrassChoices{Choice{"w0", 25}, Choice{"w2", 15}, Choice{"h1", 20}, Choice{"m1", 8},
                                  Choice{"s0", 2}};
constexpr std::array MeadowChoices{Choice{"h0", 60}, Choice{"h1", 40}, Choice{"h2", 40}, Choice{"w2", 10}};
constexpr std::array ForestChoices{Choice{"w0", 180}, Choice{"w1", 220}, Choice{"w2", 90}, Choice{"w3", 30},
                                   Choice{"m0", 35},  Choice{"m1", 35},  Choice{"s1", 3}};
constexpr std::array SandChoices{Choice{"k0", 8}};
constexpr std::array RockyChoices{Choice{"k0", 170}, Choice{"k1", 60}, Choice{"k2", 45}, Choice{"k3", 15},
                                  Choice{"k4", 8},   Choice{"w3", 10}, Choice{"s1", 3}};
constexpr std::array FieldChoices{Choice{"h2", 15}};

std::span<const Choice> ChoicesFor(std::uint8_t kind) {
    switch (kind) {
    case Grass:
        return GrassChoices;
    case FlowerMeadow:
        return MeadowChoices;
    case ForestFloor:
        return ForestChoices;
    case Sand:
        return SandChoices;
    case RockyGround:
        return RockyChoices;
    case Field:
        return FieldChoices;
    default:
        return {};
    }
}

// SplitMix64's finaliser: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

constexpr float TileSide = 5.0f;
// Items stand within 1.5 units of their tile's centre in half-unit steps: whole halves are exact in
// 32-bit floats, so every client writes the same id text, and the ground probe under the item always
// meets this tile rather than a neighbour.
constexpr int OffsetSteps = 7;
constexpr float OffsetStep = 0.5f;

float Offset(std::uint64_t bits) {
    return (static_cast<float>(bits % OffsetSteps) - (OffsetSteps - 1) / 2.0f) * OffsetStep;
}

} // namespace

std::uint64_t ItemPlacer::TileHash(TuvraClient::Network::IntPoint point) const {
    const auto x = static_cast<std::uint32_t>(point.x);
    const auto z = static_cast<std::uint32_t>(point.y);
    return Mix(Mix(Mix(_seed ^ static_cast<std::uint64_t>(_map)) ^ x) ^
               (static_cast<std::uint64_t>(z) << 32));
}

std::optional<WorldItem> ItemPlacer::ItemOn(const Environment::Map::ChunkTile& tile) const {
    const std::span<const Choice> choices = ChoicesFor(tile.Type());
    if (choices.empty()) {
        return std::nullopt;
    }
    const std::uint64_t hash = TileHash(tile.Point());
    std::uint32_t roll = static_cast<std::uint32_t>(hash % 1000);
    for (const Choice& choice : choices) {
        if (roll < choice.PerMille) {
            WorldItem item;
            item.X = TileSide * static_cast<float>(tile.Point().x) + Offset(hash >> 16);
            item.Z = TileSide * static_cast<float>(tile.Point().y) + Offset(hash >> 32);
            item.Type = ItemType(choice.Type);
            return item;
        }
        roll -= choice.PerMille;
    }
    return std::nullopt;
}

std::vector<WorldItem> ItemPlacer::ItemsOf(const Environment::Map::Chunk& chunk) const {
    std::vector<WorldItem> items;
    for (const Environment::Map::ChunkTile& tile : chunk.Tiles()) {
        if (std::optional<WorldItem> item = ItemOn(tile)) {
            items.push_back(std::move(*item));
        }
    }
    return items;
}

} // namespace TuvraServer
