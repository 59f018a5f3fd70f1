#pragma once

#include "tools/mapgen/MapLayers.h"
#include "tools/mapgen/Random.h"

#include <cstdint>

namespace Tuvra::Tools {

// Makes one of the four maps from a seed: the same seed and map give the same tiles.
//
// The steps, in order: the places roads lead to (on the central map the castle, port and academy;
// villages; the seams with the neighbouring maps), seas, bays and lakes with rivers between them, the
// roads, then the ground (forests, meadows, fields around villages, rocky ground where mountains
// stand), and last the tile kinds and directions.
class MapGenerator {
public:
    MapGenerator(std::uint64_t seed, WorldMap map);

    TileGrid Generate();
    const MapLayers& Layers() const { return _layers; }

private:
    void PlaceHubs();
    void AddSeamExits();
    void AddVillages(int count);
    void PaintSea();
    void PaintLakesAndRivers();
    void PaintRiver(TilePoint from, TilePoint to);
    void PaveHubs();
    void CutBerths();
    void PaintGround();
    void PaintFieldsAround(TilePoint village);
    void PaintRockyGround();
    void PaintBeaches();
    bool WaterWithin(int x, int z, int reach) const;

    bool NearAnyHub(int x, int z, int distance) const;
    bool OnLand(int x, int z) const { return !_layers.IsWet(x, z); }

    std::uint64_t _seed;
    WorldMap _map;
    Random _random;
    MapLayers _layers;
    std::vector<TilePoint> _villages;
};

} // namespace Tuvra::Tools
