/*
 * Holds the item kinds, resources, worn places and starter kit it is built with, and answers
 * lookups on them. Lookups by key, place or source give a pointer into the catalog's own
 * containers, or null when nothing matches, so a result is valid only while the catalog lives.
 */
#include "server/inventory/ItemCatalog.h"

#include <algorithm>

namespace TuvraServer {

namespace {

// Goes through the list in order, so of two entries with the same key the first is found.
template <class T> const T* FindByKey(const std::vector<T>& list, std::string_view key) {
    const auto found =
        std::find_if(list.begin(), list.end(), [key](const T& entry) { return entry.Key == key; });
    return found == list.end() ? nullptr : &*found;
}

} // namespace

ItemCatalog::ItemCatalog(std::vector<std::string> categories,
                         std::map<std::string, WornPlace, std::less<>> places, std::vector<ItemKind> kinds,
                         std::vector<ResourceKind> resources, std::vector<StarterItem> starterKit,
                         double fullMana)
    : _categories(std::move(categories)), _places(std::move(places)), _kinds(std::move(kinds)),
      _resources(std::move(resources)), _starterKit(std::move(starterKit)), _fullMana(fullMana) {}

const ItemKind* ItemCatalog::Find(std::string_view key) const {
    return FindByKey(_kinds, key);
}

const ResourceKind* ItemCatalog::FindResource(std::string_view key) const {
    return FindByKey(_resources, key);
}

const WornPlace* ItemCatalog::Place(std::string_view slot) const {
    // The map's std::less<> comparison lets find take the string_view without building a string.
    const auto found = _places.find(slot);
    return found == _places.end() ? nullptr : &found->second;
}

const ResourceKind* ItemCatalog::GatheredFrom(std::string_view type) const {
    const auto from = [this](std::string_view source) -> const ResourceKind* {
        const auto found =
            std::find_if(_resources.begin(), _resources.end(),
                         [source](const ResourceKind& resource) { return resource.From == source; });
        return found == _resources.end() ? nullptr : &*found;
    };
    // An empty type stops here; otherwise it could match a resource whose From is empty.
    if (type.empty()) {
        return nullptr;
    }
    if (const ResourceKind* exact = from(type)) {
        return exact;
    }
    // A full match wins over the first character: "b2" is looked up as "b2" and, failing that, as
    // "b".
    return from(type.substr(0, 1));
}

bool ItemCatalog::InCategory(const ItemKind& kind, int index) const {
    // With three categories the valid indexes are 0 to 2. Index 0 takes in every kind, but only
    // when the catalog has at least one category.
    if (index < 0 || index >= static_cast<int>(_categories.size())) {
        return false;
    }
    return index == 0 || kind.Category == index;
}

} // namespace TuvraServer
