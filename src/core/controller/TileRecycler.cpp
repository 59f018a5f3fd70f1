#include "core/controller/TileRecycler.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace TuvraClient::Base {

using Environment::Map::MapTile;

TileRecycler::TileRecycler(Platform::Scene::Scene& scene, Environment::Map::SeasonType season)
    : _scene(scene), _season(season) {}

TileRecycler::~TileRecycler() {
    for (const auto& tiles : _kept) {
        for (MapTile* tile : tiles) {
            _scene.Destroy(tile->gameObject());
        }
    }
}

void TileRecycler::Give(const Platform::Scene::ObjectHandle& tile, std::uint8_t kind,
                        Environment::Map::SeasonType season) {
    Platform::Scene::GameObject* object = tile.Get();
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    // A switch keeps the last set it was given, so a tile of another season would not look new; an
    // inactive one was hidden (by a mountain), and a new tile is shown.
    MapTile* given = object->GetComponent<MapTile>();
    if (given == nullptr || season != _season || !object->ActiveSelf()) {
        _scene.Destroy(*object);
        return;
    }
    if (kind >= _kept.size()) {
        _kept.resize(kind + 1u);
    }
    _kept[kind].push_back(given);
}

MapTile* TileRecycler::Take(std::uint8_t kind) {
    if (kind >= _kept.size() || _kept[kind].empty()) {
        return nullptr;
    }
    MapTile* tile = _kept[kind].back();
    _kept[kind].pop_back();
    return tile;
}

} // namespace TuvraClient::Base
