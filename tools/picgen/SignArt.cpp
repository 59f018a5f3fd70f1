// Spells (a medallion each, 64 × 64 design units), the chat's platform marks and the packaged pictures.
#include "tools/picgen/Art.h"

#include <cmath>
#include <vector>

namespace Tuvra::Tools::Art {
namespace {

// The dark round plate every spell sits on, rimmed in the panels' edge colour.
void Medallion(PictureCanvas& c) {
    c.Facet(PictureCanvas::Round({32, 32}, 29, 29, 12), "ui.panel", 0);
    c.Ring({32, 32}, 28, 2.5, "ui.panel.edge");
}

// A soft 0..1..0 swing over the animation.
double Pulse(double phase) {
    return 0.5 - 0.5 * std::cos(2 * M_PI * phase);
}

void Bubble(PictureCanvas& c, std::string_view color) {
    c.Facet({{6, 10}, {58, 10}, {58, 44}, {26, 44}, {14, 56}, {16, 44}, {6, 44}}, color, 0.1);
}

} // namespace

void Fireball(PictureCanvas& c, double phase) {
    Medallion(c);
    const double flicker = Pulse(phase);
    for (int i = 0; i < 7; ++i) {
        const double angle = -M_PI / 2 + (i - 3) * 0.32 + 0.08 * std::sin(2 * M_PI * phase + i);
        const double length = 20 + 5 * std::sin(2 * M_PI * phase * 2 + i * 1.7);
        c.Facet({{32 + 9 * std::cos(angle + 1.2), 38 + 9 * std::sin(angle + 1.2)},
                 {32 + length * std::cos(angle), 38 + length * std::sin(angle)},
                 {32 + 9 * std::cos(angle - 1.2), 38 + 9 * std::sin(angle - 1.2)}},
                i % 2 ? "leaves.autumn" : "cloth.red", 0.3 - 0.1 * i);
    }
    c.Facet(PictureCanvas::Round({32, 38}, 11, 11, 8, phase), "leaves.autumn", 0.4);
    c.Facet(PictureCanvas::Round({32, 39}, 6 + flicker, 6 + flicker, 6, -phase), "meadow.flower.a", 0.5);
}

void Healing(PictureCanvas& c, double phase) {
    Medallion(c);
    const double glow = Pulse(phase);
    c.Facet(PictureCanvas::Round({32, 32}, 16 + 3 * glow, 16 + 3 * glow, 10), "cloth.green",
            -0.2 + 0.4 * glow);
    c.Facet({{28, 20},
             {36, 20},
             {36, 28},
             {44, 28},
             {44, 36},
             {36, 36},
             {36, 44},
             {28, 44},
             {28, 36},
             {20, 36},
             {20, 28},
             {28, 28}},
            "snow", 0.1);
    for (int i = 0; i < 4; ++i) {
        const double angle = 2 * M_PI * (phase + i / 4.0);
        c.Disc({32 + 22 * std::cos(angle), 32 + 22 * std::sin(angle)}, 1.6, "meadow.flower.a", 0.4);
    }
}

void Lightning(PictureCanvas& c, double phase) {
    Medallion(c);
    const double shift = phase < 0.5 ? 0 : 2;
    c.Facet({{36 - shift, 8}, {20, 34}, {30, 34}, {24 + shift, 56}, {46, 26}, {34, 26}, {42, 8}},
            "meadow.flower.a", phase < 0.5 ? 0.5 : 0.1);
}

void Frost(PictureCanvas& c, double) {
    Medallion(c);
    for (int i = 0; i < 6; ++i) {
        const double angle = i * M_PI / 3;
        const Point tip{32 + 20 * std::cos(angle), 32 + 20 * std::sin(angle)};
        c.Line({32, 32}, tip, 2.2, "water.ice");
        const Point mid{32 + 12 * std::cos(angle), 32 + 12 * std::sin(angle)};
        c.Line(mid, {mid.X + 6 * std::cos(angle + 0.8), mid.Y + 6 * std::sin(angle + 0.8)}, 1.5, "water.ice");
        c.Line(mid, {mid.X + 6 * std::cos(angle - 0.8), mid.Y + 6 * std::sin(angle - 0.8)}, 1.5, "water.ice");
    }
    c.Facet(PictureCanvas::Round({32, 32}, 5, 5, 6), "snow", 0.2);
}

void Teleport(PictureCanvas& c, double) {
    Medallion(c);
    c.Ring({32, 32}, 18, 2, "herb.flower");
    c.Ring({32, 32}, 11, 2, "ore.crystal");
    c.Facet(PictureCanvas::Round({32, 32}, 5, 5, 4), "snow", 0.3);
    for (int i = 0; i < 4; ++i) {
        const double angle = i * M_PI / 2 + M_PI / 4;
        c.Facet({{32 + 16 * std::cos(angle - 0.2), 32 + 16 * std::sin(angle - 0.2)},
                 {32 + 24 * std::cos(angle), 32 + 24 * std::sin(angle)},
                 {32 + 16 * std::cos(angle + 0.2), 32 + 16 * std::sin(angle + 0.2)}},
                "herb.flower", 0.3);
    }
}

void Ward(PictureCanvas& c, double) {
    Medallion(c);
    c.Facet({{16, 14}, {32, 10}, {32, 54}, {18, 40}}, "ore.gold", 0.3);
    c.Facet({{48, 14}, {32, 10}, {32, 54}, {46, 40}}, "ore.gold", -0.2);
    c.Facet({{24, 20}, {32, 18}, {32, 42}, {25, 34}}, "ui.accent", 0.5);
}

void PlatformDefault(PictureCanvas& c, double) {
    Bubble(c, "ui.panel.edge");
    for (const double x : {20.0, 32.0, 44.0}) {
        c.Disc({x, 27}, 3.5, "ui.panel", 0);
    }
}

void PlatformWeb(PictureCanvas& c, double) {
    c.Facet(PictureCanvas::Round({32, 32}, 26, 26, 12), "water.shallow", 0.1);
    c.Facet({{14, 18}, {28, 12}, {34, 22}, {24, 34}, {16, 30}}, "grass.summer", 0.3);
    c.Facet({{36, 36}, {50, 30}, {52, 44}, {40, 52}}, "grass.summer", -0.2);
    c.Ring({32, 32}, 25, 1.2, "snow");
    c.Line({6, 32}, {58, 32}, 1, "snow");
    c.Line({32, 6}, {32, 58}, 1, "snow");
}

void PlatformAndroid(PictureCanvas& c, double) {
    c.Facet({{16, 4}, {48, 4}, {48, 60}, {16, 60}}, "ui.panel", 0.2);
    c.Facet({{20, 10}, {44, 10}, {44, 50}, {20, 50}}, "grass.spring", 0.3);
    c.Disc({32, 55}, 2.5, "ui.panel.edge", 0);
    c.Facet({{24, 36}, {40, 36}, {40, 26}, {36, 20}, {28, 20}, {24, 26}}, "cloth.green", -0.2);
}

void UnknownItem(PictureCanvas& c, double) {
    c.Shadow({32, 56}, 22, 5);
    c.Facet({{12, 26}, {32, 22}, {32, 58}, {10, 54}}, "cloth.brown", 0.3);
    c.Facet({{52, 26}, {32, 22}, {32, 58}, {54, 54}}, "cloth.brown", -0.3);
    c.Facet({{20, 26}, {26, 12}, {38, 12}, {44, 26}, {32, 22}}, "cloth.brown", 0.1);
    c.Line({24, 18}, {40, 18}, 2, "gold");
    c.Label("?", {32, 40}, 22, "ui.text");
}

void GoldIcon(PictureCanvas& c, double) {
    c.Facet(PictureCanvas::Round({32, 34}, 24, 24, 12), "gold", -0.6);
    c.Facet(PictureCanvas::Round({32, 31}, 24, 24, 12), "gold", 0.2);
    c.Facet(PictureCanvas::Round({32, 31}, 16, 16, 12), "ore.gold", -0.2);
    c.Facet({{29, 20}, {35, 20}, {35, 42}, {29, 42}}, "gold", 0.4);
}

// Symmetric about the upright axis, so a mirrored arrow looks the same as an unmirrored one.
void MapArrow(PictureCanvas& c, double) {
    c.Facet({{32, 4}, {56, 58}, {32, 46}, {8, 58}}, "ui.panel", -0.4);
    c.Facet({{32, 10}, {50, 52}, {32, 42}}, "pointer.ring", 0.3);
    c.Facet({{32, 10}, {32, 42}, {14, 52}}, "pointer.ring", -0.1);
}

void MapCircle(PictureCanvas& c, double) {
    c.Facet(PictureCanvas::Round({32, 32}, 28, 28, 24), "banner", -0.3);
    c.Facet(PictureCanvas::Round({32, 32}, 20, 20, 24), "ui.text", 0.2);
    c.Facet(PictureCanvas::Round({32, 32}, 8, 8, 16), "banner", 0.1);
}

// The game's own icon (64 × 64 design units, drawn at 256 pixels; few, large facets so it still reads at 32):
// a snow-capped peak with a red banner on it, under a low sun, on the panels' dark plate with their gold rim,
// so it reads as the game's window in a task bar.
void AppIcon(PictureCanvas& c, double) {
    c.Facet(PictureCanvas::Round({32, 32}, 30, 30, 32), "ui.panel", 0);
    c.Ring({32, 32}, 29, 2.5, "ui.panel.edge");
    c.Disc({44, 21}, 7, "pointer.ring", 0.1);
    c.Facet({{7, 48}, {23, 26}, {32, 37}, {39, 20}, {57, 48}}, "rock.cliff", -0.05);
    c.Facet({{39, 20}, {45, 28}, {41, 27}, {38, 30}, {35, 27}}, "snow", 0.1);
    c.Facet({{23, 26}, {27, 31.5}, {23, 30.5}, {20, 30}}, "snow", 0);
    c.Line({39, 20}, {39, 9}, 1.25, "wood.plank");
    c.Facet({{39, 9}, {49, 11.5}, {39, 14.5}}, "banner", 0.1);
    c.Facet({{7, 48}, {57, 48}, {52, 55}, {12, 55}}, "grass.summer", -0.05);
}

namespace {

// A range of peaks along the picture: `peaks` are (x, height above `base`) from left to right.
void Range(PictureCanvas& c, double base, const std::vector<Point>& peaks, std::string_view color,
           double light) {
    std::vector<Point> outline{{0, base}};
    for (const Point& peak : peaks) {
        outline.push_back({peak.X, base - peak.Y});
    }
    outline.push_back({64, base});
    outline.push_back({64, c.Height()});
    outline.push_back({0, c.Height()});
    c.Facet(outline, color, light);
}

// A tower with a pointed roof, standing on `foot`, `width` wide and `height` to the eaves.
void Tower(PictureCanvas& c, Point foot, double width, double height, bool flag) {
    const double left = foot.X - width / 2;
    const double right = foot.X + width / 2;
    const double eaves = foot.Y - height;
    c.Facet({{left, foot.Y}, {left, eaves}, {right, eaves}, {right, foot.Y}}, "wall", 0.1);
    c.Facet({{foot.X, foot.Y}, {foot.X, eaves}, {right, eaves}, {right, foot.Y}}, "wall.dark", 0);
    const double tip = eaves - width * 1.3;
    c.Facet({{left - 0.5, eaves}, {foot.X, tip}, {right + 0.5, eaves}}, "roof", 0.1);
    c.Facet({{foot.X, tip}, {right + 0.5, eaves}, {foot.X, eaves}}, "roof", -0.25);
    if (flag) {
        c.Line({foot.X, tip}, {foot.X, tip - 3}, 0.3, "wood.plank");
        c.Facet({{foot.X, tip - 3}, {foot.X + 2.6, tip - 2.4}, {foot.X, tip - 1.8}}, "banner", 0.1);
    }
}

void Pine(PictureCanvas& c, Point foot, double height) {
    const double w = height * 0.42;
    c.Facet({{foot.X - w, foot.Y}, {foot.X, foot.Y - height}, {foot.X + w, foot.Y}}, "pine", -0.05);
    c.Facet({{foot.X, foot.Y}, {foot.X, foot.Y - height}, {foot.X + w, foot.Y}}, "pine", -0.3);
}

} // namespace

// 64 × 36 design units. The middle stays quiet, where the launcher's menu lies over it: the castle and the
// sun stand to either side of it, the mountains above and the lake below.
void LauncherBackdrop(PictureCanvas& c, double) {
    c.SetEdge(0.12, -0.45);
    c.Fill("sky");
    c.Disc({53, 9}, 3.2, "sun", 0.2);
    Range(c, 22, {{4, 7}, {11, 10}, {17, 6}, {25, 11}, {33, 7}, {41, 12}, {49, 8}, {57, 10}, {62, 7}}, "fog",
          -0.15);
    Range(c, 24, {{2, 4}, {9, 8}, {14, 5}, {21, 9}, {29, 4}, {38, 10}, {44, 6}, {51, 8}, {60, 5}},
          "rock.cliff", 0);
    // Snow on the higher middle peaks.
    for (const Point peak : {Point{9, 16}, Point{21, 15}, Point{38, 14}, Point{51, 16}}) {
        c.Facet({{peak.X, peak.Y},
                 {peak.X + 1.8, peak.Y + 2.2},
                 {peak.X, peak.Y + 1.6},
                 {peak.X - 1.8, peak.Y + 2.2}},
                "snow", 0.1);
    }
    Range(c, 27, {{0, 2}, {10, 3.5}, {22, 1.5}, {34, 2.5}, {46, 1}, {56, 3}, {64, 2}}, "forest.floor.summer",
          0);
    Range(c, 29, {{0, 1}, {12, 2}, {26, 0.5}, {40, 1.5}, {54, 0.8}, {64, 1.5}}, "grass.summer", 0.05);
    // The lake in the valley, and the road winding to the castle gate.
    c.Facet({{24, 31}, {31, 29.6}, {42, 30}, {46, 31.4}, {38, 33}, {27, 32.8}}, "water.shallow", 0);
    c.Facet({{29, 31.2}, {36, 30.7}, {41, 31}, {35, 31.4}}, "water.foam", 0.1);
    c.Facet({{2, 36}, {6, 36}, {10, 31}, {12.5, 27.4}, {11.5, 27.4}, {7, 31}}, "road", 0);
    // The castle on its hill to the left.
    c.Facet({{5, 27.6}, {5, 23}, {20, 23}, {20, 27.6}}, "wall", 0);
    for (double x = 5; x < 20; x += 2) {
        c.Facet({{x, 23}, {x, 22}, {x + 1, 22}, {x + 1, 23}}, "wall", 0.1);
    }
    c.Facet({{11, 27.6}, {11, 25}, {12.5, 24}, {14, 25}, {14, 27.6}}, "gate", -0.1);
    Tower(c, {5, 27.6}, 3, 8, false);
    Tower(c, {12.5, 23}, 3.4, 5, true);
    Tower(c, {20, 27.6}, 3, 7, false);
    // Pines framing the foreground.
    for (const Point pine :
         {Point{1.5, 36}, Point{4.5, 35}, Point{58, 35.5}, Point{61.5, 36}, Point{55, 34}}) {
        Pine(c, pine, 6);
    }
}

} // namespace Tuvra::Tools::Art
