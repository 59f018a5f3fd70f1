#pragma once

#include "platform/scene/Math.h"

#include <array>
#include <cstddef>
#include <memory>

namespace Platform::Render {
class Texture;
}
namespace Platform::Scene {
class ColorPalette;
}

namespace TuvraClient::Battle {

// The pictures of the battle screen, drawn once at start in the colours of the game's palette: the
// flat field's hexagonal cell, the fighter tokens of both sides, the rock, the step marker, the frost
// mark, and the body parts of the fighters' wound figure.
// Every picture is soft-edged RGBA; the cell is grey so that its image tint gives it its colour.
class FieldArt {
public:
    struct Colors {
        Platform::Scene::Color Ground{0.37f, 0.60f, 0.25f, 1.0f};
        Platform::Scene::Color GroundAlternate{0.50f, 0.72f, 0.35f, 1.0f};
        Platform::Scene::Color Own{0.23f, 0.37f, 0.70f, 1.0f};
        Platform::Scene::Color Enemy{0.70f, 0.23f, 0.23f, 1.0f};
        Platform::Scene::Color Rim{0.79f, 0.64f, 0.36f, 1.0f};
        Platform::Scene::Color Figure{0.95f, 0.92f, 0.85f, 1.0f};
        Platform::Scene::Color Rock{0.44f, 0.42f, 0.39f, 1.0f};
        Platform::Scene::Color RockLight{0.63f, 0.60f, 0.54f, 1.0f};
        Platform::Scene::Color Marker{0.96f, 0.82f, 0.29f, 1.0f};
        Platform::Scene::Color Frost{0.50f, 0.78f, 0.85f, 1.0f};

        // The palette's colours by name ("grass.summer", "cloth.blue", ...); names it lacks keep these.
        static Colors From(const Platform::Scene::ColorPalette& palette);
    };

    using TexturePtr = std::shared_ptr<const Platform::Render::Texture>;

    // In the built-in colours.
    FieldArt();
    explicit FieldArt(const Colors& colors);

    // One shared set in the built-in colours, drawn on first use.
    static std::shared_ptr<const FieldArt> Default();

    const Colors& Palette() const { return _colors; }
    // A pointy-top hexagon filling the whole picture: top and bottom corners at the middle of the
    // edges, side corners at one and two thirds of the height, so that rows two thirds of a cell apart
    // and shifted half a cell tile the plane.
    const TexturePtr& Cell() const { return _cell; }
    const TexturePtr& OwnToken() const { return _ownToken; }
    const TexturePtr& EnemyToken() const { return _enemyToken; }
    const TexturePtr& Rock() const { return _rock; }
    const TexturePtr& StepMarker() const { return _stepMarker; }
    const TexturePtr& FrostMark() const { return _frostMark; }
    // The body parts 1 .. 5 of the fighters' wound figure, white so that the wound colour tints them:
    // head, chest, belly, waist and legs, each filling its own picture.
    const TexturePtr& BodyPart(std::size_t index) const { return _bodyParts.at(index); }

private:
    Colors _colors;
    TexturePtr _cell;
    TexturePtr _ownToken;
    TexturePtr _enemyToken;
    TexturePtr _rock;
    TexturePtr _stepMarker;
    TexturePtr _frostMark;
    std::array<TexturePtr, 5> _bodyParts;
};

} // namespace TuvraClient::Battle
