/*
 * Draws the battle pictures in code. A Draw function describes shapes by signed distance and a
 * Sketch blends them in call order, so later fills lie on top. Distances are in pixels while paint
 * functions get picture units, which is why positions go through Pixels or ToPixels first. Texture
 * then turns the finished canvas into bytes. The FieldArt constructor runs the Draw functions and
 * stores their textures, which the getters hand out.
 */
#include "battle/FieldArt.h"

#include "platform/render/texture/Texture.h"
#include "platform/scene/ColorPalette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace TuvraClient::Battle {
namespace {

using Platform::Scene::Color;
using Platform::Scene::Vector2;

// An RGBA picture drawn shape by shape in picture units (0..1 both ways, y down), each shape blended
// over what is there with a one-pixel soft edge.
class Sketch {
public:
    Sketch(int width, int height)
        : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height), Color(0.0f)) {}

    // Paints every pixel whose signed distance (in pixels, negative inside) `distance` gives.
    void Fill(const std::function<float(Vector2)>& distance, const std::function<Color(Vector2)>& paint) {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                const Vector2 pixel{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Makes the soft edge: a distance of -0.5 or less gives 1, the outline itself 0.5,
                // and 0.5 or more gives 0. The edge is one pixel wide only if distances are in
                // pixels.
                const float coverage = std::clamp(0.5f - distance(pixel), 0.0f, 1.0f);
                if (coverage > 0.0f) {
                    Blend(_pixels[static_cast<std::size_t>(y * _width + x)], paint(Unit(pixel)), coverage);
                }
            }
        }
    }
    void Fill(const std::function<float(Vector2)>& distance, const Color& color) {
        Fill(distance, [color](Vector2) { return color; });
    }

    Vector2 Pixels(Vector2 unit) const {
        return {unit.x * static_cast<float>(_width), unit.y * static_cast<float>(_height)};
    }
    Vector2 Unit(Vector2 pixel) const {
        return {pixel.x / static_cast<float>(_width), pixel.y / static_cast<float>(_height)};
    }

    FieldArt::TexturePtr Texture() const {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(_pixels.size() * 4);
        for (const Color& pixel : _pixels) {
            // Stored premultiplied while drawing; the texture wants straight alpha.
            const float alpha = pixel.a;
            // A clear pixel has no colour to recover, and dividing by its zero alpha would give
            // NaN. Elsewhere a stored 0.25 at alpha 0.5 comes back as 0.5.
            const Color straight = alpha > 0.0f ? Color(Vector3Of(pixel) / alpha, alpha) : Color(0.0f);
            for (int channel = 0; channel < 4; ++channel) {
                rgba.push_back(static_cast<std::uint8_t>(
                    std::lround(std::clamp(straight[channel], 0.0f, 1.0f) * 255.0f)));
            }
        }
        return std::make_shared<Platform::Render::Texture>(_width, _height, std::move(rgba));
    }

private:
    static glm::vec3 Vector3Of(const Color& color) { return {color.r, color.g, color.b}; }
    // `over` has straight alpha, while `under` is premultiplied before and after, so shapes stack
    // without a division in between. Two opaque shapes that each half cover a pixel leave alpha
    // 0.5 + 0.5 * 0.5 = 0.75, not 1.
    static void Blend(Color& under, const Color& over, float coverage) {
        const float alpha = over.a * coverage;
        under = Color(Vector3Of(over) * alpha + Vector3Of(under) * (1.0f - alpha),
                      alpha + under.a * (1.0f - alpha));
    }

    int _width;
    int _height;
    std::vector<Color> _pixels;
};

// Signed distance to a convex polygon, corners in either winding, in the points' units: the largest
// distance outside any edge line, each edge's normal turned away from the centre.
float ConvexDistance(std::span<const Vector2> corners, Vector2 point) {
    // The average of the corners lies inside a convex polygon, so it shows which side of an edge
    // is the inner one. Neighbouring corners must differ, since a zero-length edge cannot be
    // normalized.
    Vector2 centre{0.0f};
    for (Vector2 corner : corners) {
        centre += corner / static_cast<float>(corners.size());
    }
    float distance = -1e9f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i];
        const Vector2 edge = glm::normalize(corners[(i + 1) % corners.size()] - a);
        Vector2 outward{-edge.y, edge.x};
        if (glm::dot(centre - a, outward) > 0.0f) {
            outward = -outward;
        }
        // The largest value counts because a point is inside only when it is behind all the edge
        // lines. Past a corner this is less than the true distance, so a grown polygon keeps sharp
        // corners.
        distance = std::max(distance, glm::dot(point - a, outward));
    }
    return distance;
}

float CircleDistance(Vector2 centre, float radius, Vector2 point) {
    return glm::length(point - centre) - radius;
}

float SegmentDistance(Vector2 a, Vector2 b, float halfWidth, Vector2 point) {
    const Vector2 along = b - a;
    // Where the nearest point lies, from 0 at `a` to 1 at `b`; the clamp gives the bar round ends.
    // The ends must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(point - a, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(point - (a + along * t)) - halfWidth;
}

Color Shade(const Color& color, float factor) {
    return {glm::clamp(glm::vec3(color) * factor, 0.0f, 1.0f), color.a};
}

// Scaling comes before any distance is taken, so widths count in pixels even when the picture is
// not square: in the 100 by 60 chest, (0.04, 0.28) becomes (4, 16.8).
std::vector<Vector2> ToPixels(const Sketch& sketch, std::initializer_list<Vector2> unitCorners) {
    std::vector<Vector2> corners;
    for (Vector2 corner : unitCorners) {
        corners.push_back(sketch.Pixels(corner));
    }
    return corners;
}

// Grey, lit from above: a light bevel along the upper edges, a dark one along the lower ones.
FieldArt::TexturePtr DrawCell() {
    Sketch sketch(112, 128);
    const std::vector<Vector2> outer = ToPixels(sketch, {{0.5f, 0.0f},
                                                         {1.0f, 1.0f / 3.0f},
                                                         {1.0f, 2.0f / 3.0f},
                                                         {0.5f, 1.0f},
                                                         {0.0f, 2.0f / 3.0f},
                                                         {0.0f, 1.0f / 3.0f}});
    // Adding to the distance moves the outline inwards by that many pixels.
    auto inset = [&outer](float pixels) {
        return [&outer, pixels](Vector2 p) { return ConvexDistance(outer, p) + pixels; };
    };
    // The whole cell first, from 0.82 at the top to 0.62 at the bottom; the lighter face drawn
    // next leaves 6 - 1.5 = 4.5 pixels of it as the bevel.
    sketch.Fill(inset(1.5f),
                [](Vector2 unit) { return Color(Shade(Color(1.0f), 0.62f + 0.2f * (1.0f - unit.y))); });
    sketch.Fill(inset(6.0f),
                [](Vector2 unit) { return Color(Shade(Color(1.0f), 0.86f + 0.1f * (1.0f - unit.y))); });
    return sketch.Texture();
}

// A disc in the side's colour with a golden rim and a light figure: head and shoulders.
FieldArt::TexturePtr DrawToken(const FieldArt::Colors& colors, const Color& side) {
    Sketch sketch(96, 96);
    const Vector2 centre = sketch.Pixels({0.5f, 0.5f});
    // The shadow sits 3 pixels lower than the disc and ends at 48 + 3 + 44 = 95, just inside the
    // 96-pixel picture.
    sketch.Fill([&](Vector2 p) { return CircleDistance(centre + Vector2(0.0f, 3.0f), 44.0f, p); },
                Color(0.0f, 0.0f, 0.0f, 0.35f));
    sketch.Fill([&](Vector2 p) { return CircleDistance(centre, 44.0f, p); }, colors.Rim);
    sketch.Fill([&](Vector2 p) { return CircleDistance(centre, 38.0f, p); },
                [&side](Vector2 unit) { return Shade(side, 1.15f - 0.35f * unit.y); });
    const Color figure = colors.Figure;
    sketch.Fill([&](Vector2 p) { return CircleDistance(sketch.Pixels({0.5f, 0.36f}), 12.0f, p); }, figure);
    // The shoulders: a wide rounded bar cut off by the disc's edge.
    sketch.Fill(
        [&](Vector2 p) {
            const float shoulders =
                SegmentDistance(sketch.Pixels({0.34f, 0.72f}), sketch.Pixels({0.66f, 0.72f}), 16.0f, p);
            // The larger of two distances is the overlap of both shapes. Radius 37 stops the
            // shoulders one pixel short of the rim.
            return std::max(shoulders, CircleDistance(centre, 37.0f, p));
        },
        figure);
    return sketch.Texture();
}

// A low faceted rock: an outline split into facets around an off-centre peak, each lit by how much it
// faces the light from the upper left, over a soft shadow.
FieldArt::TexturePtr DrawRock(const FieldArt::Colors& colors) {
    Sketch sketch(112, 112);
    sketch.Fill(
        [&](Vector2 p) {
            // Dividing the vertical offset by 0.35 flattens the circle to an ellipse reaching 44
            // pixels sideways and 44 * 0.35 = 15.4 up and down.
            return glm::length((p - sketch.Pixels({0.52f, 0.82f})) / Vector2(1.0f, 0.35f)) - 44.0f;
        },
        Color(0.0f, 0.0f, 0.0f, 0.30f));
    const std::array<Vector2, 7> outline{{{0.14f, 0.78f},
                                          {0.10f, 0.55f},
                                          {0.26f, 0.30f},
                                          {0.50f, 0.16f},
                                          {0.78f, 0.28f},
                                          {0.92f, 0.58f},
                                          {0.82f, 0.84f}}};
    const Vector2 peak{0.46f, 0.42f};
    const Vector2 light = glm::normalize(Vector2(-0.7f, -0.7f));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        const std::vector<Vector2> facet = ToPixels(sketch, {peak, a, b});
        // The facet leans towards the middle of its outer edge.
        const float lit = glm::dot(glm::normalize((a + b) * 0.5f - peak), light);
        // Maps -1..1 to 0..1. The facet from (0.26, 0.30) to (0.50, 0.16) has lit at about 0.93
        // and becomes about 96 percent RockLight; the one from (0.92, 0.58) to (0.82, 0.84) is
        // almost pure Rock.
        const Color color = glm::mix(colors.Rock, colors.RockLight, 0.5f + 0.5f * lit);
        // Growing by half a pixel makes neighbouring facets fully cover their shared edge;
        // otherwise each would cover it by half and leave a see-through seam.
        sketch.Fill([facet](Vector2 p) { return ConvexDistance(facet, p) - 0.5f; }, color);
    }
    return sketch.Texture();
}

// A golden ring with a dot: the cell a step would go to.
FieldArt::TexturePtr DrawStepMarker(const FieldArt::Colors& colors) {
    Sketch sketch(96, 96);
    const Vector2 centre = sketch.Pixels({0.5f, 0.5f});
    // The absolute value turns a disc into a ring, here from 29 to 39. The bright ring spans 29 to
    // 37, so the dark one shows as a 2-pixel outline around it.
    sketch.Fill([&](Vector2 p) { return std::abs(CircleDistance(centre, 34.0f, p)) - 5.0f; },
                Color(0.0f, 0.0f, 0.0f, 0.35f));
    sketch.Fill([&](Vector2 p) { return std::abs(CircleDistance(centre, 33.0f, p)) - 4.0f; }, colors.Marker);
    sketch.Fill([&](Vector2 p) { return CircleDistance(centre, 9.0f, p); }, colors.Marker);
    return sketch.Texture();
}

// Six ice spokes on a pale disc.
FieldArt::TexturePtr DrawFrostMark(const FieldArt::Colors& colors) {
    Sketch sketch(48, 48);
    const Vector2 centre = sketch.Pixels({0.5f, 0.5f});
    sketch.Fill([&](Vector2 p) { return CircleDistance(centre, 22.0f, p); }, Color(0.93f, 0.97f, 1.0f, 0.9f));
    // Three bars through the centre, 60 degrees apart, give six spokes. They reach 16 + 2.2 = 18.2
    // pixels, inside the disc's 22.
    for (int spoke = 0; spoke < 3; ++spoke) {
        const float angle = static_cast<float>(spoke) * 3.14159265f / 3.0f + 3.14159265f / 2.0f;
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        sketch.Fill(
            [&](Vector2 p) {
                return SegmentDistance(centre - direction * 16.0f, centre + direction * 16.0f, 2.2f, p);
            },
            colors.Frost);
    }
    return sketch.Texture();
}

// Lit from above: white at the top fading to light grey, so the tint reads as a rounded shape.
Color BodyShade(Vector2 unit) {
    return Shade(Color(1.0f), 1.0f - 0.22f * unit.y);
}

FieldArt::TexturePtr DrawHead() {
    Sketch sketch(64, 64);
    sketch.Fill([&](Vector2 p) { return CircleDistance(sketch.Pixels({0.5f, 0.5f}), 29.0f, p); }, BodyShade);
    return sketch.Texture();
}

// Broad shoulders narrowing to the ribs.
FieldArt::TexturePtr DrawChest() {
    Sketch sketch(100, 60);
    const std::vector<Vector2> torso = ToPixels(
        sketch,
        {{0.04f, 0.28f}, {0.16f, 0.04f}, {0.84f, 0.04f}, {0.96f, 0.28f}, {0.80f, 0.97f}, {0.20f, 0.97f}});
    sketch.Fill([&](Vector2 p) { return ConvexDistance(torso, p) - 1.0f; }, BodyShade);
    return sketch.Texture();
}

FieldArt::TexturePtr DrawBelly() {
    Sketch sketch(80, 46);
    const std::vector<Vector2> belly =
        ToPixels(sketch, {{0.02f, 0.05f}, {0.98f, 0.05f}, {0.92f, 0.95f}, {0.08f, 0.95f}});
    sketch.Fill([&](Vector2 p) { return ConvexDistance(belly, p) - 1.0f; }, BodyShade);
    return sketch.Texture();
}

FieldArt::TexturePtr DrawWaist() {
    Sketch sketch(84, 24);
    const std::vector<Vector2> belt =
        ToPixels(sketch, {{0.04f, 0.06f}, {0.96f, 0.06f}, {0.96f, 0.94f}, {0.04f, 0.94f}});
    sketch.Fill([&](Vector2 p) { return ConvexDistance(belt, p) - 1.0f; }, BodyShade);
    return sketch.Texture();
}

// Two legs apart, widest at the hips.
FieldArt::TexturePtr DrawLegs() {
    Sketch sketch(84, 100);
    // The bars are 24 pixels thick and slant outwards, from 25.2 and 58.8 across at the hips to
    // 16.8 and 67.2 at the feet. Their round ends would reach from -2 to 102 in height, so the
    // picture's edges cut them flat.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 hip = sketch.Pixels({0.5f + side * 0.2f, 0.1f});
        const Vector2 foot = sketch.Pixels({0.5f + side * 0.3f, 0.9f});
        sketch.Fill([&](Vector2 p) { return SegmentDistance(hip, foot, 12.0f, p); }, BodyShade);
    }
    return sketch.Texture();
}

// Leaves `into` alone when the palette lacks the name, so its default stays.
void Take(const Platform::Scene::ColorPalette& palette, std::string_view name, Color& into) {
    if (const Color* color = palette.Find(name)) {
        into = *color;
    }
}

} // namespace

FieldArt::Colors FieldArt::Colors::From(const Platform::Scene::ColorPalette& palette) {
    // Starts from the built-in colours, so a partial palette still gives a full set. Ground and
    // GroundAlternate are only carried along: no Draw function here uses them.
    Colors colors;
    Take(palette, "grass.summer", colors.Ground);
    Take(palette, "grass.spring", colors.GroundAlternate);
    Take(palette, "cloth.blue", colors.Own);
    Take(palette, "cloth.red", colors.Enemy);
    Take(palette, "ui.panel.edge", colors.Rim);
    Take(palette, "ui.text", colors.Figure);
    Take(palette, "rock.cliff", colors.Rock);
    Take(palette, "rock.scree", colors.RockLight);
    Take(palette, "pointer.ring", colors.Marker);
    Take(palette, "ore.crystal", colors.Frost);
    return colors;
}

FieldArt::FieldArt() : FieldArt(Colors{}) {}

std::shared_ptr<const FieldArt> FieldArt::Default() {
    // A local static is built once, even if several threads ask at the same time.
    static const std::shared_ptr<const FieldArt> art = std::make_shared<FieldArt>();
    return art;
}

// The Draw functions read the parameter, not _colors, so member order does not matter to them. The
// order in _bodyParts is BodyPart's index: 0 is the head, 4 the legs.
FieldArt::FieldArt(const Colors& colors)
    : _colors(colors), _cell(DrawCell()), _ownToken(DrawToken(colors, colors.Own)),
      _enemyToken(DrawToken(colors, colors.Enemy)), _rock(DrawRock(colors)),
      _stepMarker(DrawStepMarker(colors)),
      _frostMark(DrawFrostMark(colors)), _bodyParts{DrawHead(), DrawChest(), DrawBelly(), DrawWaist(),
                                                    DrawLegs()} {}

} // namespace TuvraClient::Battle
