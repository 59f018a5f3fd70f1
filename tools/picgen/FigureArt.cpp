// Fighters (64 × 80 design units), battle-field obstacles (64 × 64) and quest scenes (64 × 40).
#include "tools/picgen/Art.h"

#include <cmath>
#include <string_view>

namespace Tuvra::Tools::Art {
namespace {

// Palette names for the parts of a Humanoid, and two switches for its head. The fighters below
// fill it by position, so the order of the fields matters.
struct Look {
    std::string_view Skin;
    std::string_view Cloth;
    std::string_view Legs;
    std::string_view Hair;
    bool LongHair = false;
    // Replaces the short hair and is painted in the Hair colour.
    bool Hood = false;
};

// A standing fighter seen from the front, three quarters lit from the left.
void Humanoid(PictureCanvas& c, const Look& look) {
    // Parts are painted from the back forward, later ones covering earlier ones: the body hides
    // the inner edges of the arms and the tops of the legs, which start at y 52 while the body
    // reaches 56.
    c.Shadow({32, 76}, 20, 4);
    // legs
    c.Facet({{22, 52}, {31, 52}, {30, 74}, {21, 74}}, look.Legs, 0.2);
    c.Facet({{33, 52}, {42, 52}, {43, 74}, {34, 74}}, look.Legs, -0.3);
    // The feet start at y 72, above the legs' end at 74, so no gap shows between them.
    c.Facet({{19, 72}, {31, 72}, {31, 77}, {17, 77}}, "bark", 0);
    c.Facet({{33, 72}, {45, 72}, {47, 77}, {33, 77}}, "bark", -0.3);
    // arms
    c.Facet({{14, 28}, {20, 26}, {18, 50}, {11, 48}}, look.Cloth, 0.3);
    c.Facet({{50, 28}, {44, 26}, {46, 50}, {53, 48}}, look.Cloth, -0.4);
    c.Disc({14, 51}, 3.2, look.Skin, 0.2);
    c.Disc({50, 51}, 3.2, look.Skin, -0.3);
    // body
    c.Facet({{18, 26}, {32, 24}, {32, 56}, {20, 56}}, look.Cloth, 0.3);
    // Both halves of the body share the edge at x 32; their different light makes a ridge down the
    // middle. The face is built the same way.
    c.Facet({{46, 26}, {32, 24}, {32, 56}, {44, 56}}, look.Cloth, -0.3);
    c.Line({20, 50}, {44, 50}, 2.5, "bark");
    c.Facet({{30, 48}, {34, 48}, {34, 52}, {30, 52}}, "gold", 0.3);
    // head
    if (look.LongHair) {
        // Painted before the neck and face, so that it shows only around them, and after the body,
        // so that it falls over the shoulders down to y 34.
        c.Facet({{20, 12}, {44, 12}, {46, 34}, {18, 34}}, look.Hair, -0.3);
    }
    c.Facet({{29, 20}, {35, 20}, {35, 26}, {29, 26}}, look.Skin, -0.3);
    c.Facet({{22, 10}, {32, 6}, {32, 22}, {24, 20}}, look.Skin, 0.3);
    c.Facet({{42, 10}, {32, 6}, {32, 22}, {40, 20}}, look.Skin, -0.1);
    c.Disc({28, 13}, 1.1, "ui.panel", 0);
    c.Disc({36, 13}, 1.1, "ui.panel", 0);
    if (look.Hood) {
        // The dark band from y 14 to 18 crosses the face just below the eyes, whose centres are at
        // y 13.
        c.Facet({{18, 14}, {24, 2}, {40, 2}, {46, 14}, {42, 10}, {22, 10}}, look.Hair, 0.1);
        c.Facet({{22, 14}, {42, 14}, {40, 18}, {24, 18}}, look.Hair, -0.5);
    } else {
        // The lower edge rises to y 7 in the middle, which leaves the forehead bare.
        c.Facet({{21, 11}, {24, 3}, {40, 3}, {43, 11}, {32, 7}}, look.Hair, 0.1);
    }
}

// Only the shadow's width and the tiers follow the scale; the trunk and the tip at y 6 stay put.
// At scale 1 the lowest tier comes down over the trunk's top at y 44.
void Tree(PictureCanvas& c, std::string_view needles, double scale) {
    c.Shadow({32, 58}, 18 * scale, 4);
    c.Facet({{29, 58}, {35, 58}, {34, 44}, {30, 44}}, "bark", 0);
    for (int tier = 0; tier < 3; ++tier) {
        // At scale 1 the tiers start at y 6, 18 and 30, end at 26, 38 and 50, and reach 10, 16 and
        // 22 to each side. Each covers the last 8 units of the one above.
        const double top = 6 + tier * 12 * scale;
        const double width = (10 + tier * 6) * scale;
        const double bottom = top + 20 * scale;
        c.Facet({{32, top}, {32 - width, bottom}, {32, bottom - 3}}, needles, 0.3);
        c.Facet({{32, top}, {32 + width, bottom}, {32, bottom - 3}}, needles, -0.3);
    }
}

} // namespace

// The phase is left unnamed because the picture does not move: every frame would be the same. The
// two switches left out of the braces stay false.
void Warrior(PictureCanvas& c, double) {
    Humanoid(c, {"skin.light", "cloth.blue", "cloth.brown", "bark"});
}
void Warrioress(PictureCanvas& c, double) {
    Humanoid(c, {"skin.tan", "cloth.green", "cloth.brown", "leaves.autumn.b", true});
}
// The false stands for LongHair, so that the true reaches Hood.
void Robber(PictureCanvas& c, double) {
    Humanoid(c, {"skin.dark", "cloth.brown", "stone.dark", "ui.panel", false, true});
}
void Skeleton(PictureCanvas& c, double) {
    Humanoid(c, {"bark.birch", "stone.dark", "bark.birch", "stone.dark", false, true});
}

// The darker legs come before the body and the lighter ones after it, which sets one pair behind
// the wolf and one in front.
void Wolf(PictureCanvas& c, double) {
    c.Shadow({32, 74}, 26, 4);
    c.Facet({{14, 56}, {20, 56}, {18, 74}, {12, 74}}, "stone.dark", 0);
    c.Facet({{44, 56}, {50, 56}, {52, 74}, {46, 74}}, "stone.dark", -0.3);
    c.Facet({{8, 40}, {48, 36}, {54, 58}, {12, 60}}, "stone", 0.1);
    c.Facet({{8, 40}, {2, 30}, {4, 46}}, "stone", -0.3);
    c.Facet({{40, 30}, {58, 32}, {62, 42}, {48, 48}}, "stone", 0.3);
    c.Facet({{54, 40}, {62, 42}, {56, 46}}, "ui.panel", 0);
    c.Facet({{42, 30}, {46, 20}, {50, 31}}, "stone", 0.4);
    c.Disc({52, 36}, 1.3, "ore.gold", 0.2);
    c.Facet({{18, 52}, {28, 52}, {25, 74}, {19, 74}}, "stone", -0.2);
    c.Facet({{38, 50}, {48, 50}, {45, 74}, {39, 74}}, "stone", -0.4);
    c.Facet({{8, 40}, {20, 38}, {26, 50}, {12, 52}}, "stone", 0.4);
}

void Boulder(PictureCanvas& c, double) {
    c.Shadow({32, 56}, 26, 5);
    c.Facet({{6, 54}, {10, 30}, {26, 14}, {30, 54}}, "rock.cliff", 0.4);
    c.Facet({{26, 14}, {46, 16}, {58, 38}, {56, 54}, {30, 54}}, "rock.cliff", -0.3);
    // Lies on the right face along its upper edge, so it must follow that face to show as the lit
    // top.
    c.Facet({{26, 14}, {46, 16}, {36, 28}}, "rock.scree", 0.5);
    c.Facet({{44, 46}, {52, 44}, {50, 52}}, "leaves.summer", 0);
}

void Pine(PictureCanvas& c, double) {
    Tree(c, "pine", 1);
}

void Stump(PictureCanvas& c, double) {
    c.Shadow({32, 54}, 22, 5);
    c.Facet({{14, 30}, {50, 30}, {52, 52}, {12, 52}}, "bark", 0);
    c.Facet({{12, 52}, {6, 56}, {18, 54}}, "bark", 0.3);
    c.Facet({{52, 52}, {58, 56}, {46, 54}}, "bark", -0.4);
    // The cut is centred on the bark's upper edge and is as wide as it, 32 plus and minus 18, so
    // it closes the trunk.
    c.Facet(PictureCanvas::Round({32, 30}, 18, 6, 10), "wood.plank", 0.4);
    c.Ring({32, 30}, 9, 0.8, "bark");
}

void Bush(PictureCanvas& c, double) {
    c.Shadow({32, 54}, 24, 5);
    c.Facet(PictureCanvas::Round({20, 40}, 14, 12, 7), "leaves.summer", 0.3);
    c.Facet(PictureCanvas::Round({44, 40}, 14, 12, 7), "leaves.summer", -0.3);
    // Painted last of the three, to cover the upper part of the seam between the side clumps.
    c.Facet(PictureCanvas::Round({32, 30}, 14, 13, 7), "leaves.spring", 0.1);
    c.Disc({26, 28}, 2, "cloth.red", 0.3);
    c.Disc({40, 36}, 2, "cloth.red", 0);
}

void Academy(PictureCanvas& c, double) {
    c.Backdrop("sky", "grass.summer", 30);
    // The hills stand on y 30, the same height that is given to Backdrop.
    c.Facet({{0, 30}, {14, 22}, {30, 30}}, "forest.floor.summer", 0.2);
    c.Facet({{40, 30}, {54, 20}, {64, 30}}, "forest.floor.summer", -0.2);
    c.Facet({{18, 14}, {46, 14}, {46, 32}, {18, 32}}, "wall", 0.2);
    // Overhangs the wall by 4 units on each side and covers its top edge by one.
    c.Facet({{14, 15}, {32, 5}, {50, 15}}, "roof.blue", 0.2);
    c.Facet({{28, 22}, {36, 22}, {36, 32}, {28, 32}}, "gate", 0);
    for (const double x : {21.0, 39.0}) {
        c.Facet({{x, 18}, {x + 4, 18}, {x + 4, 24}, {x, 24}}, "ui.accent", 0.3);
    }
    c.Facet({{30, 8}, {34, 8}, {34, 14}, {30, 14}}, "ui.accent", 0.2);
    // Starts at the gate's foot and widens from 12 to 24 units at the lower edge, so that it seems
    // to come nearer.
    c.Facet({{26, 32}, {38, 32}, {44, 40}, {20, 40}}, "road", 0);
    c.Disc({56, 7}, 3.5, "sun", 0.3);
}

void Scroll(PictureCanvas& c, double) {
    c.Fill("ui.panel");
    c.Facet({{12, 6}, {52, 6}, {52, 34}, {12, 34}}, "wall", 0.3);
    c.Facet({{8, 4}, {14, 4}, {14, 10}, {8, 10}}, "wood.plank", 0.2);
    c.Facet({{50, 30}, {56, 30}, {56, 36}, {50, 36}}, "wood.plank", -0.2);
    for (int line = 0; line < 4; ++line) {
        // The lines lie at y 12, 17, 22 and 27; the last stops at x 34 to leave room for the seal.
        // The values are written as doubles because braces refuse a computed int where a double is
        // wanted.
        c.Line({18, 12.0 + line * 5}, {line == 3 ? 34.0 : 46.0, 12.0 + line * 5}, 1, "wall.dark");
    }
    c.Disc({44, 30}, 3, "banner", 0.1);
}

void ForestPath(PictureCanvas& c, double) {
    c.Backdrop("sky", "forest.floor.summer", 24);
    c.Facet({{26, 40}, {30, 24}, {34, 24}, {44, 40}}, "road", 0);
    for (const double x : {4.0, 14.0, 48.0, 58.0}) {
        // Trees left of the middle are lit and those right of it shaded. The outermost, at x 4 and
        // 58, run past the picture's edges.
        c.Facet({{x, 6}, {x - 7, 30}, {x + 7, 30}}, "pine", x < 32 ? 0.3 : -0.3);
        c.Facet({{x - 1, 30}, {x + 1, 30}, {x + 1, 34}, {x - 1, 34}}, "bark", 0);
    }
    c.Disc({36, 8}, 3, "sun", 0.3);
}

} // namespace Tuvra::Tools::Art
