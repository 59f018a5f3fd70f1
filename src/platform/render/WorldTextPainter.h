#pragma once

#include "platform/scene/Math.h"

struct ImDrawList;

namespace Platform::Scene {
class Scene;
}

namespace Platform::Render {

class UiFonts;

// Draws the scene's active WorldText components with the interface font, seen through the main
// camera: each line is centred on its object's position and as tall as its world size appears at
// that distance, on its background plate, under the interface. Texts behind the camera or too small
// to read are skipped.
class WorldTextPainter {
public:
    static void Draw(const Scene::Scene& scene, Scene::Vector2 windowSize, ImDrawList& list,
                     const UiFonts& fonts);
};

} // namespace Platform::Render
