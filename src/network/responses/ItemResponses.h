#pragma once

#include "network/APIResponse.h"
#include "network/IntPoint.h"
#include "network/responses/RowSequence.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraClient::Network::Responses {

// One item row [x, y, type, ...]: `y` is the world z of the item; the first letter of `type` picks the kind
// of object ("w" tree, "k" stone, "m" mushroom, "h" herb, "s" chest). Further elements are ignored.
struct ItemRow {
    float x = 0.0f;
    float y = 0.0f;
    std::string type;

    // Numbers or numeric texts for x and y; a number for type becomes its decimal text.
    static ItemRow FromNode(const Platform::Json::Node& row);
    Platform::Json::Node ToNode() const;

    bool operator==(const ItemRow&) const = default;
};

using ItemRows = RowSequence<ItemRow>;

inline ItemRows ReadItemRows(const RawRows& items) {
    return ItemRows(items, "items", &ItemRow::FromNode);
}

// The point (element 0, element 1) of a `chunk` array; nothing when the array is absent. Throws JsonError
// when it has fewer than two elements.
std::optional<IntPoint> ReadChunk(const std::optional<std::vector<int>>& chunk);

// The items of one chunk of the map.
struct MapResponse : APIResponse {
    RawRows items;
    std::optional<std::vector<int>> chunk;

    ItemRows Items() const& { return ReadItemRows(items); }
    ItemRows Items() && = delete;
    std::optional<IntPoint> Chunk() const { return ReadChunk(chunk); }

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(APIResponse::Fields(), std::tuple{Field("items", &MapResponse::items),
                                                                Field("chunk", &MapResponse::chunk)});
    }
};

// Hidden items found by a scan; `tm`: the scan's duration in seconds.
struct ScanResponse : APIResponse {
    RawRows items;
    std::optional<std::vector<int>> chunk;
    int tm = 0;

    ItemRows Items() const& { return ReadItemRows(items); }
    ItemRows Items() && = delete;
    std::optional<IntPoint> Chunk() const { return ReadChunk(chunk); }

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(APIResponse::Fields(), std::tuple{Field("items", &ScanResponse::items),
                                                                Field("chunk", &ScanResponse::chunk),
                                                                Field("tm", &ScanResponse::tm)});
    }
};

// Items that appeared on the map.
struct SpawnItemsResponse : APIResponse {
    RawRows items;

    ItemRows Items() const& { return ReadItemRows(items); }
    ItemRows Items() && = delete;

    static constexpr auto Fields() {
        return std::tuple_cat(APIResponse::Fields(),
                              std::tuple{Platform::Json::Field("items", &SpawnItemsResponse::items)});
    }
};

} // namespace TuvraClient::Network::Responses
