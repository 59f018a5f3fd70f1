/*
 * Lists the pictures the tool can make and hands the list out as a read-only view. Each row joins
 * a file name, a kind, a pixel size, a frame count and a drawing function; PictureWriter makes a
 * canvas of that size, calls the function on it and names the file after the row. A canvas is 64
 * design units wide whatever its pixel width, so the row's proportions set the height a drawing
 * has to fill: 128 × 160 gives 80 units, 256 × 160 gives 40 and 1280 × 720 gives 36. Rows follow
 * the order of PictureKind, each kind in one unbroken run.
 */
#include "tools/picgen/PictureBook.h"

#include "tools/picgen/Art.h"

#include <array>

namespace Tuvra::Tools {
namespace {

using K = PictureKind;

// Binds the face number at compile time, because DrawPicture is a plain function pointer: it has
// no room for a further argument, and a lambda that captured the number could not convert to it.
// Each number used in the table yields a function of its own, so the row smile_07 holds
// SmileFace<7>, which calls Art::Smile(canvas, 7). The phase goes unused, as these are still
// pictures. The number in a row's name and the one in its brackets are written separately and have
// to be kept equal by hand.
template <int Face> void SmileFace(PictureCanvas& canvas, double) {
    Art::Smile(canvas, Face);
}

// Items are named by the ids the server gives them (a chest's finds, the bag's resources); the rest by
// kind and name. Sizes are the pixel sizes the panels show them at before their own scaling.
constexpr std::array Pictures{
    PictureEntry{"coins", K::Item, 64, 64, 1, Art::Coins},
    PictureEntry{"herb_h0", K::Item, 64, 64, 1, Art::Violet},
    PictureEntry{"herb_h1", K::Item, 64, 64, 1, Art::Yarrow},
    PictureEntry{"herb_h2", K::Item, 64, 64, 1, Art::Calendula},
    PictureEntry{"ore_k1", K::Item, 64, 64, 1, Art::IronOre},
    PictureEntry{"ore_k2", K::Item, 64, 64, 1, Art::CopperOre},
    PictureEntry{"ore_k3", K::Item, 64, 64, 1, Art::GoldOre},
    PictureEntry{"wood", K::Item, 64, 64, 1, Art::Wood},
    PictureEntry{"mushroom", K::Item, 64, 64, 1, Art::Mushroom},
    PictureEntry{"potion_health", K::Item, 64, 64, 1, Art::HealthPotion},
    PictureEntry{"potion_mana", K::Item, 64, 64, 1, Art::ManaPotion},
    PictureEntry{"scroll_fireball", K::Item, 64, 64, 1, Art::FireballScroll},
    PictureEntry{"wear_helmet", K::WornItem, 64, 64, 1, Art::Helmet},
    PictureEntry{"wear_armor", K::WornItem, 64, 64, 1, Art::Armour},
    PictureEntry{"wear_gloves", K::WornItem, 64, 64, 1, Art::Gloves},
    PictureEntry{"wear_boots", K::WornItem, 64, 64, 1, Art::Boots},
    PictureEntry{"wear_trousers", K::WornItem, 64, 64, 1, Art::Trousers},
    PictureEntry{"wear_ring", K::WornItem, 64, 64, 1, Art::Ring},
    PictureEntry{"wear_amulet", K::WornItem, 64, 64, 1, Art::Amulet},
    PictureEntry{"weapon_sword", K::Weapon, 64, 64, 1, Art::Sword},
    PictureEntry{"weapon_axe", K::Weapon, 64, 64, 1, Art::Axe},
    PictureEntry{"weapon_mace", K::Weapon, 64, 64, 1, Art::Mace},
    PictureEntry{"weapon_dagger", K::Weapon, 64, 64, 1, Art::Dagger},
    PictureEntry{"weapon_staff", K::Weapon, 64, 64, 1, Art::Staff},
    PictureEntry{"weapon_shield", K::Weapon, 64, 64, 1, Art::Shield},
    PictureEntry{"fighter_m", K::Fighter, 128, 160, 1, Art::Warrior},
    PictureEntry{"fighter_f", K::Fighter, 128, 160, 1, Art::Warrioress},
    PictureEntry{"fighter_robber", K::Fighter, 128, 160, 1, Art::Robber},
    PictureEntry{"fighter_skeleton", K::Fighter, 128, 160, 1, Art::Skeleton},
    PictureEntry{"fighter_wolf", K::Fighter, 128, 160, 1, Art::Wolf},
    PictureEntry{"spell_fireball", K::Spell, 64, 64, 8, Art::Fireball},
    PictureEntry{"spell_heal", K::Spell, 64, 64, 8, Art::Healing},
    PictureEntry{"spell_lightning", K::Spell, 64, 64, 4, Art::Lightning},
    PictureEntry{"spell_frost", K::Spell, 64, 64, 1, Art::Frost},
    PictureEntry{"spell_teleport", K::Spell, 64, 64, 1, Art::Teleport},
    PictureEntry{"spell_ward", K::Spell, 64, 64, 1, Art::Ward},
    PictureEntry{"quest_academy", K::Quest, 256, 160, 1, Art::Academy},
    PictureEntry{"quest_scroll", K::Quest, 256, 160, 1, Art::Scroll},
    PictureEntry{"quest_forest", K::Quest, 256, 160, 1, Art::ForestPath},
    PictureEntry{"obstacle_rock", K::Obstacle, 64, 64, 1, Art::Boulder},
    PictureEntry{"obstacle_pine", K::Obstacle, 64, 64, 1, Art::Pine},
    PictureEntry{"obstacle_stump", K::Obstacle, 64, 64, 1, Art::Stump},
    PictureEntry{"obstacle_bush", K::Obstacle, 64, 64, 1, Art::Bush},
    PictureEntry{"chat_platform_default", K::ChatIcon, 32, 32, 1, Art::PlatformDefault},
    PictureEntry{"chat_platform_web", K::ChatIcon, 32, 32, 1, Art::PlatformWeb},
    PictureEntry{"chat_platform_android", K::ChatIcon, 32, 32, 1, Art::PlatformAndroid},
    PictureEntry{"smile_00", K::ChatIcon, 64, 64, 1, SmileFace<0>},
    PictureEntry{"smile_01", K::ChatIcon, 64, 64, 1, SmileFace<1>},
    PictureEntry{"smile_02", K::ChatIcon, 64, 64, 1, SmileFace<2>},
    PictureEntry{"smile_03", K::ChatIcon, 64, 64, 1, SmileFace<3>},
    PictureEntry{"smile_04", K::ChatIcon, 64, 64, 1, SmileFace<4>},
    PictureEntry{"smile_05", K::ChatIcon, 64, 64, 1, SmileFace<5>},
    PictureEntry{"smile_06", K::ChatIcon, 64, 64, 1, SmileFace<6>},
    PictureEntry{"smile_07", K::ChatIcon, 64, 64, 1, SmileFace<7>},
    PictureEntry{"smile_08", K::ChatIcon, 64, 64, 1, SmileFace<8>},
    PictureEntry{"smile_09", K::ChatIcon, 64, 64, 1, SmileFace<9>},
    PictureEntry{"smile_10", K::ChatIcon, 64, 64, 1, SmileFace<10>},
    PictureEntry{"smile_11", K::ChatIcon, 64, 64, 1, SmileFace<11>},
    PictureEntry{"smile_12", K::ChatIcon, 64, 64, 1, SmileFace<12>},
    PictureEntry{"smile_13", K::ChatIcon, 64, 64, 1, SmileFace<13>},
    PictureEntry{"smile_14", K::ChatIcon, 64, 64, 1, SmileFace<14>},
    PictureEntry{"smile_15", K::ChatIcon, 64, 64, 1, SmileFace<15>},
    PictureEntry{"smile_16", K::ChatIcon, 64, 64, 1, SmileFace<16>},
    PictureEntry{"smile_17", K::ChatIcon, 64, 64, 1, SmileFace<17>},
    PictureEntry{"smile_18", K::ChatIcon, 64, 64, 1, SmileFace<18>},
    PictureEntry{"smile_19", K::ChatIcon, 64, 64, 1, SmileFace<19>},
    PictureEntry{"unknown_item", K::Packaged, 64, 64, 1, Art::UnknownItem},
    PictureEntry{"icon_gold", K::Packaged, 64, 64, 1, Art::GoldIcon},
    PictureEntry{"map_arrow", K::Packaged, 64, 64, 1, Art::MapArrow},
    PictureEntry{"map_circle", K::Packaged, 64, 64, 1, Art::MapCircle},
    PictureEntry{"bag_figure", K::Packaged, 320, 480, 1, Art::BagFigure},
    PictureEntry{"tuvra", K::Packaged, 256, 256, 1, Art::AppIcon},
    PictureEntry{"launcher_backdrop", K::Backdrop, 1280, 720, 1, Art::LauncherBackdrop},
};

} // namespace

// The view points straight into the table, which lives as long as the program, so a caller may
// keep the span, its entries and their names without copying or freeing anything. The array's size
// is deduced from its rows, so an added row appears here with no count to change. The order is the
// table's own: coins first, launcher_backdrop last.
std::span<const PictureEntry> AllPictures() {
    return Pictures;
}

// The text is a view of a string literal, so it stays valid for the whole run. With no default
// case, a compiler that checks switches over enums can warn when a new PictureKind has no name
// here.
std::string_view KindName(PictureKind kind) {
    switch (kind) {
    case PictureKind::Item:
        return "items";
    case PictureKind::WornItem:
        return "worn items";
    case PictureKind::Weapon:
        return "weapons";
    case PictureKind::Fighter:
        return "fighters";
    case PictureKind::Spell:
        return "spells";
    case PictureKind::Quest:
        return "quests";
    case PictureKind::Obstacle:
        return "obstacles";
    case PictureKind::ChatIcon:
        return "chat";
    case PictureKind::Packaged:
        return "packaged";
    case PictureKind::Backdrop:
        return "backdrops";
    }
    // Reached just by a value outside the cases above, such as an integer cast to PictureKind; the
    // caller then gets empty text instead of an exception.
    return "";
}

} // namespace Tuvra::Tools
