#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TuvraServer {

// Where a worn item's picture lies on the bag's figure, in figure units: `X` down from the top, `Y`
// right from the left, `W` x `H` its size; a `Z` above 0 draws it over the other worn items.
struct WornPlace {
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    int Z = 0;

    bool operator==(const WornPlace&) const = default;
};

// One kind of item a bag can hold.
struct ItemKind {
    // The client's types of weapons and shields: the only ones that may be held in the left hand.
    static constexpr int WeaponType = 7;
    static constexpr int ShieldType = 17;
    // Potions and scrolls: items that are used up rather than worn.
    static constexpr int UsableType = 12;

    std::string Key; // "sword", "potion_health"
    int Type = 0;    // the client's item type
    std::string Name;
    std::string Picture; // the picture's name on the web side, without folder or extension
    std::string Description;
    int Category = 0; // index into ItemCatalog::Categories(); 0 is never one (it lists every item)
    bool TwoHanded = false;
    // The worn place the item goes to; empty for an item that cannot be worn.
    std::string Slot;
    // Stackable kinds are held as one row with a count.
    bool Stackable = false;
    // What using the item does; an item with none of them cannot be used.
    std::optional<double> Heal;
    std::optional<double> Mana;
    std::optional<std::string> Teaches; // the pid of the spell a scroll teaches

    bool Wearable() const { return !Slot.empty(); }
    bool Usable() const { return Heal.has_value() || Mana.has_value() || Teaches.has_value(); }
    bool FitsLeftHand() const { return (Type == WeaponType || Type == ShieldType) && !TwoHanded; }
};

// A gathered resource as the bag shows it. A `Packaged` one is known to the client, which draws it
// from its own name and picture; the others travel with this name and picture.
struct ResourceKind {
    std::string Key; // "wood", "herb_mint"
    std::string Name;
    std::string Picture;
    bool Packaged = false;
    // The world items gathering or picking up gives this resource from: an item type ("h1") or a kind
    // letter ("w", every tree); empty for a resource found only otherwise (gold).
    std::string From;
};

// What a new account finds in its bag.
struct StarterItem {
    std::string Kind;
    std::int64_t Count = 1;
};

// Every kind of item and resource the game knows, the bag's categories, the figure's worn places and
// the newcomer's kit; read from items.json with the other rules (ItemCatalogReader).
class ItemCatalog {
public:
    // The worn place of the left hand, which one-handed weapons and shields may take instead of their
    // own; a two-handed weapon keeps it empty.
    static constexpr std::string_view LeftHand = "left_hand";

    ItemCatalog() = default;
    ItemCatalog(std::vector<std::string> categories, std::map<std::string, WornPlace, std::less<>> places,
                std::vector<ItemKind> kinds, std::vector<ResourceKind> resources,
                std::vector<StarterItem> starterKit, double fullMana = 50.0);

    const ItemKind* Find(std::string_view key) const;
    const ResourceKind* FindResource(std::string_view key) const;
    const WornPlace* Place(std::string_view slot) const;
    // The resource a world item of the type gives: the one from that very type, else the one from its
    // kind letter; none when neither is listed.
    const ResourceKind* GatheredFrom(std::string_view type) const;
    // The most mana a potion fills up to.
    double FullMana() const { return _fullMana; }

    // Category names by index; the first lists every item.
    const std::vector<std::string>& Categories() const { return _categories; }
    // Whether category `index` lists items of `kind`; an index out of range lists nothing.
    bool InCategory(const ItemKind& kind, int index) const;

    const std::vector<ItemKind>& Kinds() const { return _kinds; }
    const std::vector<ResourceKind>& Resources() const { return _resources; }
    const std::vector<StarterItem>& StarterKit() const { return _starterKit; }

private:
    std::vector<std::string> _categories;
    std::map<std::string, WornPlace, std::less<>> _places;
    std::vector<ItemKind> _kinds;
    std::vector<ResourceKind> _resources;
    std::vector<StarterItem> _starterKit;
    double _fullMana = 50.0;
};

} // namespace TuvraServer
