#pragma once

#include "server/inventory/ItemCatalog.h"

#include <optional>
#include <string>
#include <utility>

namespace TuvraServer::Testing {

// A kind of item with what a test needs and plain text for the rest.
inline ItemKind TestKind(std::string key, int type, int category, std::string slot = {},
                         bool stackable = false) {
    ItemKind kind;
    kind.Key = key;
    kind.Type = type;
    kind.Name = "name of " + key;
    kind.Picture = "item_" + key;
    kind.Description = "about " + key;
    kind.Category = category;
    kind.Slot = std::move(slot);
    kind.Stackable = stackable;
    return kind;
}

// Categories all / weapons / armour / potions / scrolls; a one-handed sword and dagger, a two-handed
// axe, a shield, armour and a ring; health potions (heal 30), mana potions (mana 20) and fireball
// scrolls (spell "10005"), which stack; wood (from trees), ore (stones) and gold known to the client,
// herbs (yarrow from "h1", the other herbs from "h") and mushrooms not; a kit of a sword and two health
// potions; mana fills up to 60.
inline ItemCatalog TestItemCatalog() {
    ItemKind axe = TestKind("great_axe", ItemKind::WeaponType, 1, "right_hand");
    axe.TwoHanded = true;
    ItemKind health = TestKind("potion_health", ItemKind::UsableType, 3, {}, true);
    health.Heal = 30.0;
    ItemKind mana = TestKind("potion_mana", ItemKind::UsableType, 3, {}, true);
    mana.Mana = 20.0;
    ItemKind scroll = TestKind("scroll_fireball", ItemKind::UsableType, 4, {}, true);
    scroll.Teaches = "10005";
    return ItemCatalog({"Все вещи", "Оружие", "Доспехи", "Зелья", "Свитки"},
                       {{"right_hand", WornPlace{120, 10, 70, 150, 1}},
                        {"left_hand", WornPlace{120, 240, 70, 150, 1}},
                        {"body", WornPlace{100, 100, 120, 130, 0}},
                        {"ring", WornPlace{300, 260, 30, 30, 1}}},
                       {TestKind("sword", ItemKind::WeaponType, 1, "right_hand"),
                        TestKind("dagger", ItemKind::WeaponType, 1, "right_hand"), axe,
                        TestKind("shield", ItemKind::ShieldType, 2, "left_hand"),
                        TestKind("armour", 2, 2, "body"), TestKind("ring", 9, 2, "ring"), health, mana,
                        scroll},
                       {ResourceKind{"wood", "Древесина", "wood", true, "w"},
                        ResourceKind{"ore", "Руда", "ore_k1", true, "k"},
                        ResourceKind{"herb", "Травы", "herb_h0", false, "h"},
                        ResourceKind{"herb_h1", "Тысячелистник", "herb_h1", false, "h1"},
                        ResourceKind{"mushroom", "Грибы", "mushroom", false, "m"},
                        ResourceKind{"gold", "Золото", "coins", true}},
                       {StarterItem{"sword", 1}, StarterItem{"potion_health", 2}}, 60.0);
}

} // namespace TuvraServer::Testing
