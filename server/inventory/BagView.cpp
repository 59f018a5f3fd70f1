/*
 * Builds the bag panel's answer from a player's stored rows and the item catalog. Each item row is
 * matched to its kind, then goes either to the list of the chosen category or, when worn, to the
 * figure. Resources are turned into a JSON object keyed by resource. Nothing is written back to
 * the store; rows that cannot be matched are logged and passed over.
 */
#include "server/inventory/BagView.h"

#include "platform/common/Log.h"

#include <cmath>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Responses::Item;
using TuvraClient::Network::Responses::Wear;
using TuvraClient::Network::Responses::WearPoint;

// The address has no leading slash; from the site's root it resolves to the "/pics/" path that
// WebSite serves.
std::string PictureAddress(std::string_view picture) {
    return std::string(BagView::PictureFolder) + std::string(picture);
}

// Health and mana go as whole numbers: the panel shows the text as it comes.
std::string Amount(double value) {
    // lround rounds halves away from zero, so 99.5 is shown as "100" and 0.4 as "0".
    return std::to_string(static_cast<long long>(std::lround(value)));
}

int WireId(std::int64_t id) {
    return static_cast<int>(id);
}

} // namespace

std::string BagView::RowName(const ItemKind& kind, std::int64_t count) {
    return count > 1 ? kind.Name + " (" + std::to_string(count) + ")" : kind.Name;
}

BagAnswer BagView::Of(const Player& player, int category, const std::vector<StoredItem>& items,
                      const std::vector<StoredResource>& resources) const {
    BagAnswer answer;
    answer.r = "1";
    answer.hp = Amount(player.Health);
    answer.mana = Amount(player.Mana);
    answer.types = _catalog.Categories();
    // Both lists are created here even for an empty bag. AddItem writes through them without
    // checking, so they must exist before the loop.
    answer.items.emplace();
    answer.wear.emplace();
    for (const StoredItem& item : items) {
        const ItemKind* kind = _catalog.Find(item.Kind);
        // Without a kind there is no name, picture or type to show. Only this row is dropped, and
        // the rest of the bag still reaches the player.
        if (kind == nullptr) {
            Platform::Log::Warning("bag: item " + std::to_string(item.Id) + " of unknown kind '" + item.Kind +
                                   "' left out");
            continue;
        }
        AddItem(answer, *kind, item, category);
    }
    answer.bag = ResourcesOf(resources);
    return answer;
}

void BagView::AddItem(BagAnswer& answer, const ItemKind& kind, const StoredItem& item, int category) const {
    if (!item.Worn) {
        // The category narrows only the items lying in the bag; worn ones are handled below
        // whatever category is chosen.
        if (_catalog.InCategory(kind, category)) {
            // The braces fill the record by position, so the order of the values matters. The
            // two-handed flag goes as the text "1" or "0".
            answer.items->push_back(Item{RowName(kind, item.Count), PictureAddress(kind.Picture),
                                         kind.Description, kind.Type, kind.TwoHanded ? "1" : "0",
                                         WireId(item.Id)});
        }
        return;
    }
    const WornPlace* place = _catalog.Place(*item.Worn);
    // An item in a place the catalog does not list appears in neither list, and the log entry is
    // then the only trace of it.
    if (place == nullptr) {
        Platform::Log::Warning("bag: item " + std::to_string(item.Id) + " worn in unknown place '" +
                               *item.Worn + "' left off the figure");
        return;
    }
    // WearPoint is filled by position too: H, X, W, Y, Z, not alphabetical order.
    answer.wear->push_back(Wear{kind.Name, WearPoint{place->H, place->X, place->W, place->Y, place->Z},
                                PictureAddress(kind.Picture), kind.Type, kind.Description, WireId(item.Id)});
}

Platform::Json::Node BagView::ResourcesOf(const std::vector<StoredResource>& resources) const {
    Platform::Json::Node::Object object;
    for (const StoredResource& resource : resources) {
        const ResourceKind* kind = _catalog.FindResource(resource.Key);
        // A listed kind that is not packaged falls through to the long form with the catalog's
        // name and picture. For a count of 4 the short form is 4, the long one [4, name, "pics/"
        // and picture].
        if (kind != nullptr && kind->Packaged) {
            object.emplace_back(resource.Key, Platform::Json::Node(resource.Count));
            continue;
        }
        // A resource the catalog does not list (a chest's find) is named and drawn by its key.
        const std::string name = kind != nullptr ? kind->Name : resource.Key;
        // The kind can still be null here, hence the second test before its picture is read.
        const std::string picture = kind != nullptr ? kind->Picture : resource.Key;
        object.emplace_back(resource.Key,
                            Platform::Json::Node(Platform::Json::Node::Array{
                                Platform::Json::Node(resource.Count), Platform::Json::Node(name),
                                Platform::Json::Node(PictureAddress(picture))}));
    }
    return Platform::Json::Node(std::move(object));
}

} // namespace TuvraServer
