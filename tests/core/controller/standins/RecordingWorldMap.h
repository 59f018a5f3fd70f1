/*
 * Records each world map request in a public list or counter for a test to read back. Entries in a
 * list stand in the order the calls came, and nothing is merged or removed, so repeated calls
 * leave repeated entries; the order between different lists is not kept. The two position
 * conversions leave no record and go straight to the transformation set up in the constructor.
 */
#pragma once

#include "core/controller/IWorldMap.h"
#include "map/Transformation.h"

#include <vector>

namespace TuvraClient::Base::StandIns {

// Remembers what the controller asked of the world map; places nothing. Converts positions with the
// real transformation of a 201 x 201 chunk map.
class RecordingWorldMap final : public IWorldMap {
public:
    struct MapLoad {
        Platform::Scene::Vector3 Center;
        int SpawnMapId;
    };
    struct Removal {
        int Id;
        float Delay;
        // Memberwise equality lets a test compare a whole list at once; the delay is compared
        // exactly, with no tolerance.
        bool operator==(const Removal&) const = default;
    };
    struct TreeLevel {
        int Id;
        int Level;
        bool operator==(const TreeLevel&) const = default;
    };

    // Both counts are set before a conversion can be asked for, so callers see one map size
    // throughout.
    RecordingWorldMap() {
        _transformation.SetChunkCountX(201.0f);
        _transformation.SetChunkCountZ(201.0f);
    }

    void RequestMap(const Platform::Scene::Vector3& center, int spawnMapId) override {
        Loads.push_back({center, spawnMapId});
    }
    void SpawnItem(const Network::Responses::ItemRow& item) override { Spawned.push_back(item); }
    void RemoveItem(int id, float delay) override { Removed.push_back({id, delay}); }
    void SetTreeLevel(int id, int level) override { TreeLevels.push_back({id, level}); }
    void UpdatePlayer() override { ++Updates; }
    void AddScannedItem(int id) override { Scanned.push_back(id); }
    void RevealItem(int id) override { Revealed.push_back(id); }
    Network::IntPoint WorldToChunkPos(const Platform::Scene::Vector3& position) const override {
        return _transformation.WorldToChunkPos(position);
    }
    Platform::Scene::Vector3 ChunkToWorldPos(Network::IntPoint chunk) const override {
        return _transformation.ChunkToWorldPos(chunk);
    }

    std::vector<MapLoad> Loads;
    std::vector<Network::Responses::ItemRow> Spawned;
    std::vector<Removal> Removed;
    std::vector<TreeLevel> TreeLevels;
    int Updates = 0;
    std::vector<int> Scanned;
    std::vector<int> Revealed;

private:
    Environment::Map::Transformation _transformation;
};

} // namespace TuvraClient::Base::StandIns
