#include "core/controller/TilePool.h"

#include "platform/scene/Scene.h"

namespace TuvraClient::Base {

using Environment::Map::MapTile;

TilePool::TilePool(Platform::Scene::Scene& scene) : _scene(scene) {}

TilePool::~TilePool() = default;

void TilePool::UseSeason(Environment::Map::SeasonType season) {
    if (season != _season) {
        DestroyAll();
        _season = season;
    }
}

void TilePool::Give(const Platform::Scene::ObjectHandle& tile, std::uint8_t kind,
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
    _kept[kind].push_back(Platform::Scene::MakeWeak(*given));
}

MapTile* TilePool::TakePlaced(std::uint8_t kind, const Network::IntPoint& point, std::int16_t direction) {
    if (kind >= _kept.size()) {
        return nullptr;
    }
    auto& kept = _kept[kind];
    while (!kept.empty()) {
        MapTile* tile = kept.back().Get();
        kept.pop_back();
        if (tile == nullptr || tile->gameObject().IsDestroyed()) {
            continue;
        }
        // Placed while still hidden, so a parked tile's collider comes back once, where it now stands.
        tile->Place(point, direction, _season);
        tile->gameObject().SetActive(true);
        return tile;
    }
    return nullptr;
}

void TilePool::Park() {
    std::size_t kept = 0;
    for (auto& tiles : _kept) {
        std::erase_if(tiles, [this, &kept](const Platform::Scene::WeakRef<MapTile>& handle) {
            MapTile* tile = handle.Get();
            if (tile == nullptr || tile->gameObject().IsDestroyed()) {
                return true;
            }
            if (++kept > Capacity) {
                _scene.Destroy(tile->gameObject());
                return true;
            }
            tile->gameObject().SetActive(false);
            return false;
        });
    }
}

void TilePool::DestroyAll() {
    for (const auto& tiles : _kept) {
        for (const auto& handle : tiles) {
            if (MapTile* tile = handle.Get()) {
                _scene.Destroy(tile->gameObject());
            }
        }
    }
    _kept.clear();
}

std::size_t TilePool::Size() const {
    std::size_t size = 0;
    for (const auto& tiles : _kept) {
        size += tiles.size();
    }
    return size;
}

} // namespace TuvraClient::Base
