#pragma once

#include "network/responses/BagResponse.h"
#include "platform/json/Node.h"
#include "server/inventory/InventoryStore.h"
#include "server/inventory/ItemCatalog.h"

#include <string>
#include <tuple>
#include <vector>

namespace TuvraServer {

// A "bag" answer: the bag record and, under "bag", the gathered resources.
struct BagAnswer : TuvraClient::Network::Responses::BagResponse {
    Platform::Json::Node bag = Platform::Json::Node::Object{};

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple_cat(BagResponse::Fields(), std::tuple{Field("bag", &BagAnswer::bag)});
    }
};

// What the bag panel shows of one player's bag: the categories, the items of the chosen category that
// are not worn, every worn item at its place on the figure, and the resources. A resource the client
// knows goes as its count alone; any other as [count, name, picture]. Rows of kinds the catalog no
// longer knows are left out.
class BagView {
public:
    // Pictures lie on the web side under this folder.
    static constexpr std::string_view PictureFolder = "pics/";

    struct Player {
        double Health = 0.0;
        double Mana = 0.0;
    };

    BagView(const ItemCatalog& catalog) : _catalog(catalog) {}

    BagAnswer Of(const Player& player, int category, const std::vector<StoredItem>& items,
                 const std::vector<StoredResource>& resources) const;

    // "Зелье здоровья (3)" for a stack of three; a single item keeps its plain name.
    static std::string RowName(const ItemKind& kind, std::int64_t count);

private:
    void AddItem(BagAnswer& answer, const ItemKind& kind, const StoredItem& item, int category) const;
    Platform::Json::Node ResourcesOf(const std::vector<StoredResource>& resources) const;

    const ItemCatalog& _catalog;
};

} // namespace TuvraServer
