// Bag items, worn items and weapons: 64 × 64 design units, objects standing on a small shadow.
#include "tools/picgen/Art.h"

#include <cmath>
#include <string_view>

namespace Tuvra::Tools::Art {
namespace {

// The half height is 0.45 of the half width, so the coin seems to lie flat. The dark copy 2 units
// lower shows as its rim. Radius 14 gives a face 6.3 units to each side in height and an inner
// disc of 8.4 by 3.78.
void Coin(PictureCanvas& c, Point centre, double radius) {
    c.Facet(PictureCanvas::Round({centre.X, centre.Y + 2}, radius, radius * 0.45, 10), "gold", -0.8);
    c.Facet(PictureCanvas::Round(centre, radius, radius * 0.45, 10), "gold", 0.3);
    c.Facet(PictureCanvas::Round(centre, radius * 0.6, radius * 0.27, 10), "ore.gold", -0.2);
}

// The plant shared by the flowers below, which choose only the blossom's colour and light.
void Herb(PictureCanvas& c, std::string_view flower, double flowerLight) {
    c.Shadow({32, 56}, 16, 4);
    c.Line({32, 56}, {32, 24}, 2, "herb.leaf");
    c.Facet({{32, 50}, {14, 40}, {20, 34}}, "herb.leaf", 0.4);
    c.Facet({{32, 46}, {50, 36}, {44, 30}}, "herb.leaf", -0.3);
    c.Facet({{32, 38}, {18, 26}, {26, 24}}, "herb.leaf", 0.2);
    for (int i = 0; i < 5; ++i) {
        // The first petal points straight up, since y grows downwards, and the others follow 72
        // degrees apart. Each spans 0.8 radians, about 46 degrees, leaving gaps of about 26. The
        // first two are lighter: a flowerLight of 0.1 gives them 0.4 and the others -0.1.
        const double angle = -M_PI / 2 + i * 2 * M_PI / 5;
        c.Facet({{32, 20},
                 {32 + 10 * std::cos(angle - 0.4), 20 + 10 * std::sin(angle - 0.4)},
                 {32 + 10 * std::cos(angle + 0.4), 20 + 10 * std::sin(angle + 0.4)}},
                flower, flowerLight + (i < 2 ? 0.3 : -0.2));
    }
    // Covers the point where the petals meet, so it comes after them.
    c.Disc({32, 20}, 3, "meadow.flower.a", 0.2);
}

// One rock for every ore: the two main faces share the edge from (30, 14) to (34, 52), and only
// the flecks take the ore's colour.
void OreRock(PictureCanvas& c, std::string_view ore) {
    c.Shadow({32, 54}, 24, 5);
    c.Facet({{8, 52}, {14, 28}, {30, 14}, {34, 52}}, "stone", 0.4);
    c.Facet({{30, 14}, {48, 20}, {56, 50}, {34, 52}}, "stone", -0.4);
    c.Facet({{8, 52}, {34, 52}, {56, 50}, {32, 58}}, "stone.dark", -0.6);
    // The flecks lie on the faces, so they come after them; their light falls from 0.6 to -0.2
    // from left to right.
    c.Facet({{18, 40}, {22, 30}, {28, 38}}, ore, 0.6);
    c.Facet({{36, 30}, {42, 24}, {44, 36}}, ore, 0.1);
    c.Facet({{40, 44}, {48, 40}, {46, 48}}, ore, -0.2);
}

void Potion(PictureCanvas& c, std::string_view liquid) {
    c.Shadow({32, 58}, 16, 4);
    c.Facet(PictureCanvas::Round({32, 42}, 16, 15, 8, M_PI / 8), "water.foam", 0.2);
    // The liquid is painted over the glass. Its darker and lighter parts meet at y 44, and the
    // glass above y 38 stays empty.
    c.Facet({{18, 44}, {46, 44}, {42, 54}, {22, 54}}, liquid, -0.2);
    c.Facet({{20, 38}, {44, 38}, {46, 44}, {18, 44}}, liquid, 0.3);
    c.Facet({{27, 12}, {37, 12}, {37, 28}, {27, 28}}, "water.foam", 0);
    // Reaches one unit below the neck's top at y 12, so the stopper sits without a gap.
    c.Facet({{25, 8}, {39, 8}, {39, 13}, {25, 13}}, "wood.plank", 0.2);
    c.Line({24, 36}, {22, 46}, 1.5, "snow");
}

} // namespace

void Coins(PictureCanvas& c, double) {
    c.Shadow({32, 54}, 24, 6);
    // Painted from the lowest coin to the highest, each overlapping the pile beneath it. In
    // another order the coins would seem to slide under one another.
    Coin(c, {24, 46}, 14);
    Coin(c, {40, 42}, 14);
    Coin(c, {30, 32}, 14);
    Coin(c, {34, 22}, 13);
}

void Violet(PictureCanvas& c, double) {
    Herb(c, "herb.flower", 0);
}
void Yarrow(PictureCanvas& c, double) {
    Herb(c, "meadow.flower.c", -0.1);
}
void Calendula(PictureCanvas& c, double) {
    Herb(c, "leaves.autumn", 0.1);
}

void IronOre(PictureCanvas& c, double) {
    OreRock(c, "ore.iron");
}
void CopperOre(PictureCanvas& c, double) {
    OreRock(c, "ore.copper");
}
void GoldOre(PictureCanvas& c, double) {
    OreRock(c, "ore.gold");
}

void Wood(PictureCanvas& c, double) {
    c.Shadow({32, 54}, 26, 5);
    for (const double y : {42.0, 28.0}) {
        // Tells the lower log, at y 42, from the upper one at 28, which is moved 6 to the right.
        // Each is 14 high, so they touch at y 35.
        const double x = y > 30 ? 0 : 6;
        c.Facet({{8 + x, y - 7}, {48 + x, y - 7}, {48 + x, y + 7}, {8 + x, y + 7}}, "bark",
                y > 30 ? -0.2 : 0.2);
        // The cut end is centred on the log's right edge and has the same half height of 7.
        c.Facet(PictureCanvas::Round({48 + x, y}, 5, 7, 8), "wood.plank", 0.4);
        c.Ring({48 + x, y}, 2.5, 0.8, "bark");
    }
    c.Facet({{18, 52}, {28, 52}, {26, 55}, {20, 55}}, "leaves.summer", 0);
}

void Mushroom(PictureCanvas& c, double) {
    c.Shadow({32, 56}, 18, 4);
    c.Facet({{26, 56}, {24, 32}, {40, 32}, {38, 56}}, "mushroom.stem", 0);
    // The cap reaches y 34 and the stem starts at 32, so the cap must come second to hide the
    // join.
    c.Facet({{6, 34}, {14, 18}, {32, 10}, {32, 34}}, "mushroom.cap", 0.3);
    c.Facet({{32, 10}, {50, 18}, {58, 34}, {32, 34}}, "mushroom.cap", -0.3);
    c.Disc({22, 22}, 3, "mushroom.stem", 0.2);
    c.Disc({38, 18}, 2.5, "mushroom.stem", 0);
    c.Disc({46, 28}, 2, "mushroom.stem", -0.2);
}

void HealthPotion(PictureCanvas& c, double) {
    Potion(c, "cloth.red");
}
void ManaPotion(PictureCanvas& c, double) {
    Potion(c, "cloth.blue");
}

void Helmet(PictureCanvas& c, double) {
    c.Facet({{10, 40}, {14, 18}, {32, 8}, {32, 40}}, "metal", 0.4);
    c.Facet({{32, 8}, {50, 18}, {54, 40}, {32, 40}}, "metal", -0.3);
    c.Facet({{8, 40}, {56, 40}, {52, 48}, {12, 48}}, "metal", -0.6);
    // Hangs from y 40 across the rim, so it is painted after it.
    c.Facet({{29, 40}, {35, 40}, {35, 58}, {29, 58}}, "metal", 0);
    c.Facet({{30, 8}, {34, 8}, {36, 2}, {28, 2}}, "banner", 0.2);
}

void Armour(PictureCanvas& c, double) {
    c.Facet({{14, 10}, {26, 6}, {32, 14}, {32, 58}, {14, 54}, {12, 24}}, "cloth.brown", 0.3);
    // The left half mirrored about x 32: each x becomes 64 - x, so 14 turns into 50 and 12 into
    // 52. The shoulder plates mirror in the same way.
    c.Facet({{50, 10}, {38, 6}, {32, 14}, {32, 58}, {50, 54}, {52, 24}}, "cloth.brown", -0.3);
    c.Facet({{4, 14}, {14, 10}, {12, 30}, {4, 28}}, "metal", 0.4);
    c.Facet({{60, 14}, {50, 10}, {52, 30}, {60, 28}}, "metal", -0.3);
    c.Facet({{18, 22}, {46, 22}, {44, 40}, {20, 40}}, "metal", 0.1);
    c.Line({14, 46}, {50, 46}, 3, "gold");
}

void Gloves(PictureCanvas& c, double) {
    // The offset moves the whole glove and also picks its light. Both gloves have the same shape,
    // with the thumb on the right; the second covers the tip of the first one's thumb.
    for (const double x : {0.0, 26.0}) {
        const double light = x > 0 ? -0.3 : 0.3;
        c.Facet({{8 + x, 56}, {8 + x, 30}, {28 + x, 30}, {28 + x, 56}}, "cloth.brown", light);
        // Taken from the glove's own light, so the parts keep their contrast: 0.5 on the first,
        // -0.1 on the second.
        c.Facet({{6 + x, 30}, {8 + x, 12}, {28 + x, 12}, {30 + x, 30}}, "cloth.brown", light + 0.2);
        c.Facet({{26 + x, 34}, {34 + x, 24}, {34 + x, 30}, {28 + x, 40}}, "cloth.brown", light - 0.2);
        c.Line({10 + x, 50}, {26 + x, 50}, 2, "gold");
    }
}

void Boots(PictureCanvas& c, double) {
    for (const double x : {0.0, 28.0}) {
        const double light = x > 0 ? -0.3 : 0.3;
        c.Facet({{6 + x, 8}, {22 + x, 8}, {22 + x, 44}, {6 + x, 44}}, "cloth.brown", light);
        c.Facet({{6 + x, 44}, {22 + x, 44}, {34 + x, 50}, {34 + x, 58}, {6 + x, 58}}, "cloth.brown",
                light - 0.3);
        // Two units wider than the shaft on each side and painted over its top, as a turned-down
        // edge.
        c.Facet({{4 + x, 8}, {24 + x, 8}, {24 + x, 14}, {4 + x, 14}}, "bark", light + 0.2);
    }
}

void Ring(PictureCanvas& c, double) {
    c.Shadow({32, 56}, 18, 4);
    // The canvas's own circle, not this function. Its top is at y 24, and the stone painted next
    // covers it.
    c.Ring({32, 38}, 14, 5, "gold");
    c.Facet(PictureCanvas::Round({32, 20}, 8, 8, 6, M_PI / 6), "ore.crystal", 0.3);
    c.Facet({{32, 12}, {39, 16}, {32, 20}}, "snow", 0.2);
}

void Amulet(PictureCanvas& c, double) {
    c.Ring({32, 22}, 16, 1.5, "gold");
    // Comes after the chain to cover its lowest point at y 38. The inner stone is half this size
    // about the same centre.
    c.Facet(PictureCanvas::Round({32, 44}, 12, 14, 4, M_PI / 2), "ore.gold", 0.2);
    c.Facet(PictureCanvas::Round({32, 44}, 6, 7, 4, M_PI / 2), "banner", 0.3);
}

void Sword(PictureCanvas& c, double) {
    c.Facet({{32, 2}, {37, 10}, {35, 44}, {32, 46}}, "metal", -0.3);
    c.Facet({{32, 2}, {27, 10}, {29, 44}, {32, 46}}, "metal", 0.5);
    // Starts at y 44, over the last two units of the blade, to hide where it ends.
    c.Facet({{16, 44}, {48, 44}, {46, 49}, {18, 49}}, "gold", 0.1);
    c.Facet({{29, 49}, {35, 49}, {35, 58}, {29, 58}}, "bark", 0);
    c.Disc({32, 60}, 3, "gold", 0.3);
}

void Axe(PictureCanvas& c, double) {
    c.Line({20, 60}, {40, 6}, 4, "wood.plank");
    c.Facet({{34, 10}, {56, 4}, {60, 22}, {42, 26}, {38, 20}}, "metal", -0.2);
    // Shares the blade's upper edge and lies over it as a bright strip, so it has to follow the
    // blade.
    c.Facet({{34, 10}, {56, 4}, {52, 12}, {38, 16}}, "metal", 0.5);
    c.Facet({{36, 16}, {28, 12}, {26, 22}, {34, 22}}, "metal", -0.5);
}

void Mace(PictureCanvas& c, double) {
    c.Line({32, 60}, {32, 26}, 4, "wood.plank");
    c.Facet(PictureCanvas::Round({32, 18}, 12, 12, 8), "stone.dark", -0.1);
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        // The middle of a spike's base, on the head's rim 12 units from its centre. At angle 0 the
        // base runs from (44, 21) to (44, 15) and the tip is at (50, 18). The light is brightest
        // at 225 degrees, the upper left, and darkest opposite.
        const Point at{32 + 12 * std::cos(angle), 18 + 12 * std::sin(angle)};
        c.Facet({{at.X - 3 * std::sin(angle), at.Y + 3 * std::cos(angle)},
                 {at.X + 6 * std::cos(angle), at.Y + 6 * std::sin(angle)},
                 {at.X + 3 * std::sin(angle), at.Y - 3 * std::cos(angle)}},
                "metal", std::cos(angle + M_PI * 0.75));
    }
    c.Facet(PictureCanvas::Round({28, 14}, 4, 4, 6), "metal", 0.6);
}

void Dagger(PictureCanvas& c, double) {
    c.Facet({{32, 12}, {36, 18}, {35, 42}, {32, 44}}, "metal", -0.3);
    c.Facet({{32, 12}, {28, 18}, {29, 42}, {32, 44}}, "metal", 0.5);
    c.Facet({{22, 42}, {42, 42}, {40, 46}, {24, 46}}, "metal", -0.4);
    c.Facet({{29, 46}, {35, 46}, {35, 56}, {29, 56}}, "cloth.red", 0);
}

void Staff(PictureCanvas& c, double) {
    c.Line({24, 62}, {38, 14}, 3.5, "bark");
    // Centred close to the shaft's upper end, which it covers.
    c.Facet(PictureCanvas::Round({40, 10}, 8, 8, 6), "ore.crystal", 0.3);
    c.Facet({{40, 2}, {46, 6}, {40, 10}}, "snow", 0.3);
    c.Line({33, 24}, {46, 20}, 1.5, "gold");
}

void Shield(PictureCanvas& c, double) {
    c.Facet({{8, 6}, {32, 4}, {32, 60}, {10, 40}}, "cloth.blue", 0.3);
    c.Facet({{56, 6}, {32, 4}, {32, 60}, {54, 40}}, "cloth.blue", -0.3);
    c.Line({32, 6}, {32, 58}, 3, "gold");
    c.Line({10, 22}, {54, 22}, 3, "gold");
    // Sits where the two gold bands cross and is painted last to cover the crossing.
    c.Disc({32, 22}, 5, "metal", 0.2);
}

} // namespace Tuvra::Tools::Art
