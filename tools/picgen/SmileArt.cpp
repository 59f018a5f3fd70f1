// The chat's smiles: twenty round faces (64 × 64 design units) in the palette, each told apart by its
// eyes, mouth and one extra (a tear, horns, a halo...). Their order is the order of the chat's
// <sprite=N> numbers.
#include "tools/picgen/Art.h"

#include <array>
#include <cmath>

namespace Tuvra::Tools::Art {
namespace {

// Draws one chat smile by painting layers back to front: a filled face, a shine, eyes, a mouth and
// an optional mark. Smile picks a row of the Faces table, and the row's three enum values choose
// the branch in DrawEyes, DrawMouth and DrawExtra. Curves come from ArcPoints, which yields points
// to stroke through Polyline or to fill as a Facet. Nothing is kept between calls except the
// constant table, but the face must be painted first because it would cover the features.
// Coordinates are fixed design units with y growing downwards.
enum class Eyes { Dots, Closed, Wink, Happy, Wide, Angry, Sad, Shades, Hearts, Sleepy, Crosses };
enum class Mouth { Smile, Grin, Laugh, Sad, Flat, Open, Tongue, Kiss, Wavy, Small, None };
enum class Extra { None, Tear, Blush, Horns, Halo, Sweat, Zz, Heart };

// Skin is a palette colour name. It views a string literal, so it stays valid for the whole run.
struct Face {
    std::string_view Skin;
    Eyes EyeKind;
    Mouth MouthKind;
    Extra Mark = Extra::None;
};

// With the radius of 26 the face spans x 6 to 58 and y 7 to 59. The features below use absolute
// coordinates, so moving or resizing the face means moving them too.
constexpr Point Centre{32, 33};
constexpr double Radius = 26;

// A row's position is its number, so inserting or reordering rows changes existing smiles. The
// size is written out: with fewer rows than it says, the code still compiles and the rest get an
// empty Skin, Dots and Smile.
constexpr std::array<Face, 20> Faces{{
    {"gold", Eyes::Dots, Mouth::Smile},
    {"gold", Eyes::Dots, Mouth::Grin},
    {"gold", Eyes::Happy, Mouth::Laugh},
    {"gold", Eyes::Wink, Mouth::Smile},
    {"gold", Eyes::Sad, Mouth::Sad},
    {"gold", Eyes::Sad, Mouth::Sad, Extra::Tear},
    {"cloth.red", Eyes::Angry, Mouth::Flat},
    {"gold", Eyes::Wide, Mouth::Open},
    {"gold", Eyes::Shades, Mouth::Smile},
    {"gold", Eyes::Wink, Mouth::Tongue},
    {"gold", Eyes::Hearts, Mouth::Smile},
    {"gold", Eyes::Sleepy, Mouth::Small, Extra::Zz},
    {"gold", Eyes::Dots, Mouth::Flat},
    {"gold", Eyes::Happy, Mouth::Smile, Extra::Blush},
    {"gold", Eyes::Closed, Mouth::Kiss, Extra::Heart},
    {"herb.leaf", Eyes::Crosses, Mouth::Wavy},
    {"cloth.purple", Eyes::Angry, Mouth::Grin, Extra::Horns},
    {"gold", Eyes::Closed, Mouth::Smile, Extra::Halo},
    {"gold", Eyes::Dots, Mouth::Wavy, Extra::Sweat},
    {"gold", Eyes::Hearts, Mouth::Laugh, Extra::Blush},
}};

// Returns steps + 1 points, both ends included; steps must be above zero because it divides. As y
// grows downwards, 0 to pi is the lower half of the ellipse, running right to left, and pi to 2 pi
// is the upper half.
std::vector<Point> ArcPoints(Point centre, double radiusX, double radiusY, double from, double to,
                             int steps) {
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        // The product is a double before the division, so no fraction is lost: from 0 to pi in 6
        // steps, i = 3 gives pi / 2, the lowest point.
        const double angle = from + (to - from) * i / steps;
        points.push_back({centre.X + radiusX * std::cos(angle), centre.Y + radiusY * std::sin(angle)});
    }
    return points;
}

void Polyline(PictureCanvas& c, const std::vector<Point>& points, double width, std::string_view color) {
    // Starting at 1 pairs each point with the one before it, so an empty list or a single point
    // draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        c.Line(points[i - 1], points[i], width, color);
    }
}

// The outline starts at the bottom tip and goes up the left side, reaching size away from the
// middle in each direction: size 4.8 gives a heart 9.6 wide and high.
void HeartShape(PictureCanvas& c, Point at, double size, std::string_view color, double light) {
    c.Facet({{at.X, at.Y + size},
             {at.X - size, at.Y},
             {at.X - size, at.Y - size * 0.5},
             {at.X - size * 0.5, at.Y - size},
             {at.X, at.Y - size * 0.5},
             {at.X + size * 0.5, at.Y - size},
             {at.X + size, at.Y - size * 0.5},
             {at.X + size, at.Y}},
            color, light);
}

void OneEye(PictureCanvas& c, Point at, Eyes kind, bool left) {
    // Mirrors the brows, so positive offsets times side point to the nose. The angry brow of the
    // left eye at (22, 27) runs from (16, 21) down to (26, 25), the right one from (48, 21) to
    // (38, 25).
    const double side = left ? 1 : -1;
    switch (kind) {
    case Eyes::Dots:
    case Eyes::Wink:
        c.Disc(at, 3.4, "eye", 0);
        c.Disc({at.X - 1, at.Y - 1.2}, 1.0, "snow", 0);
        break;
    case Eyes::Wide:
        c.Disc(at, 5.5, "snow", 0.2);
        c.Disc(at, 2.6, "eye", 0);
        break;
    case Eyes::Closed:
        Polyline(c, ArcPoints(at, 4.5, 2.5, 0, M_PI, 6), 2.2, "eye");
        break;
    case Eyes::Happy:
    case Eyes::Sleepy:
        Polyline(c, ArcPoints({at.X, at.Y + 1.5}, 4.5, 3.5, M_PI, 2 * M_PI, 6), 2.2, "eye");
        break;
    case Eyes::Angry:
        c.Disc({at.X, at.Y + 1}, 3, "eye", 0);
        c.Line({at.X - 6 * side, at.Y - 6}, {at.X + 4 * side, at.Y - 2}, 2.4, "eye");
        break;
    case Eyes::Sad:
        c.Disc({at.X, at.Y + 1}, 3, "eye", 0);
        c.Line({at.X - 5 * side, at.Y - 3}, {at.X + 4 * side, at.Y - 6}, 2, "eye");
        break;
    case Eyes::Hearts:
        HeartShape(c, at, 4.8, "cloth.red", 0.3);
        break;
    case Eyes::Crosses:
        c.Line({at.X - 3.5, at.Y - 3.5}, {at.X + 3.5, at.Y + 3.5}, 2.2, "eye");
        c.Line({at.X - 3.5, at.Y + 3.5}, {at.X + 3.5, at.Y - 3.5}, 2.2, "eye");
        break;
    // DrawEyes draws the shades as one piece and returns before reaching here.
    case Eyes::Shades:
        break;
    }
}

void DrawEyes(PictureCanvas& c, Eyes kind) {
    constexpr Point Left{22, 27};
    constexpr Point Right{42, 27};
    if (kind == Eyes::Shades) {
        c.Facet({{12, 22}, {30, 22}, {28, 32}, {15, 32}}, "cloth.black", 0.2);
        c.Facet({{34, 22}, {52, 22}, {49, 32}, {36, 32}}, "cloth.black", 0.2);
        c.Line({29, 24}, {35, 24}, 2, "cloth.black");
        c.Line({16, 24}, {22, 24}, 1.2, "snow");
        return;
    }
    OneEye(c, Left, kind, true);
    // Only the right eye winks; the left was just drawn as an open dot through OneEye.
    if (kind == Eyes::Wink) {
        Polyline(c, ArcPoints({Right.X, Right.Y + 1.5}, 4.5, 3, M_PI, 2 * M_PI, 6), 2.2, "eye");
        return;
    }
    OneEye(c, Right, kind, false);
}

void DrawMouth(PictureCanvas& c, Mouth kind) {
    switch (kind) {
    case Mouth::Smile:
        // Trimming the arc to 0.15 pi to 0.85 pi keeps the ends from turning straight up. The
        // curve is lowest at y 46.
        Polyline(c, ArcPoints({32, 38}, 12, 8, 0.15 * M_PI, 0.85 * M_PI, 10), 2.6, "eye");
        break;
    case Mouth::Grin:
        // The filled half ellipse has its flat edge at y 38, from 32 - 13 to 32 + 13, which the
        // line below covers exactly.
        c.Facet(ArcPoints({32, 38}, 13, 10, 0, M_PI, 10), "snow", 0.1);
        c.Line({19, 38}, {45, 38}, 2.2, "eye");
        break;
    case Mouth::Laugh:
        c.Facet(ArcPoints({32, 37}, 14, 13, 0, M_PI, 12), "eye", 0);
        c.Facet(ArcPoints({32, 46}, 7, 3.5, M_PI, 2 * M_PI, 8), "cloth.red", 0.2);
        break;
    case Mouth::Sad:
        // The centre lies below the mouth, so the upper arc peaks at y 44 and its ends drop.
        Polyline(c, ArcPoints({32, 52}, 11, 8, 1.15 * M_PI, 1.85 * M_PI, 10), 2.6, "eye");
        break;
    case Mouth::Flat:
        c.Line({22, 45}, {42, 45}, 2.6, "eye");
        break;
    case Mouth::Open:
        c.Facet(PictureCanvas::Round({32, 46}, 5.5, 7, 10), "eye", 0);
        break;
    case Mouth::Tongue:
        Polyline(c, ArcPoints({32, 38}, 12, 7, 0.15 * M_PI, 0.85 * M_PI, 10), 2.6, "eye");
        // Starts at y 45, the lowest point of the smile line, and goes over it, so the tongue
        // hangs from the lip.
        c.Facet(ArcPoints({35, 45}, 5, 6, 0, M_PI, 8), "cloth.red", 0.3);
        break;
    case Mouth::Kiss:
        c.Facet(PictureCanvas::Round({34, 45}, 3.5, 4, 8), "cloth.red", 0.1);
        break;
    case Mouth::Wavy:
        Polyline(c, {{20, 46}, {24, 43}, {28, 46}, {32, 43}, {36, 46}, {40, 43}, {44, 46}}, 2.4, "eye");
        break;
    case Mouth::Small:
        c.Facet(PictureCanvas::Round({32, 46}, 3, 2.5, 8), "eye", 0);
        break;
    case Mouth::None:
        break;
    }
}

void DrawExtra(PictureCanvas& c, Extra mark) {
    switch (mark) {
    case Extra::Tear:
        c.Facet({{20, 33}, {23, 40}, {20, 43}, {17, 40}}, "water.shallow", 0.4);
        break;
    case Extra::Blush:
        c.Facet(PictureCanvas::Round({15, 37}, 4.5, 2.5, 8), "cloth.red", 0.5);
        c.Facet(PictureCanvas::Round({49, 37}, 4.5, 2.5, 8), "cloth.red", 0.5);
        break;
    case Extra::Horns:
        // Both horns have their two root points about 26 units from Centre, on the face's edge.
        // The left one is lit more, matching the shine at the upper left.
        c.Facet({{12, 16}, {8, 2}, {20, 10}}, "cloth.red", 0.2);
        c.Facet({{52, 16}, {56, 2}, {44, 10}}, "cloth.red", -0.1);
        break;
    case Extra::Halo:
        c.Ring({32, 6}, 9, 2.4, "meadow.flower.a");
        break;
    case Extra::Sweat:
        c.Facet({{50, 12}, {54, 20}, {51, 24}, {47, 20}}, "water.shallow", 0.4);
        break;
    case Extra::Zz:
        c.Label("z", {50, 12}, 12, "ui.text");
        c.Label("z", {57, 4}, 8, "ui.text");
        break;
    case Extra::Heart:
        HeartShape(c, {50, 14}, 5.5, "cloth.red", 0.4);
        break;
    case Extra::None:
        break;
    }
}

} // namespace

void Smile(PictureCanvas& c, int face) {
    // The remainder keeps the index inside the table for any int, so face 20 draws the same smile
    // as face 0.
    const Face& look = Faces[static_cast<std::size_t>(face) % Faces.size()];
    c.Facet(PictureCanvas::Round(Centre, Radius, Radius, 16), look.Skin, 0.05);
    // A shine towards the light.
    c.Facet(PictureCanvas::Round({19, 18}, 5, 3.5, 8, -0.6), look.Skin, 0.7);
    DrawEyes(c, look.EyeKind);
    DrawMouth(c, look.MouthKind);
    DrawExtra(c, look.Mark);
}

} // namespace Tuvra::Tools::Art
