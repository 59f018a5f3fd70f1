#pragma once

#include "platform/scene/Math.h"

namespace Platform::Render {

// The colours of what the widget model leaves to the renderer: list backgrounds, marks, carets, tracks
// and text on fields. Dark panels, light text and one accent, so every screen reads the same way until
// the panels get pictures of their own.
namespace UiPalette {
inline const Scene::Color Panel{0.12f, 0.13f, 0.17f, 0.98f};
inline const Scene::Color PanelEdge{0.32f, 0.35f, 0.44f, 1.0f};
inline const Scene::Color Accent{0.85f, 0.58f, 0.16f, 1.0f};
inline const Scene::Color AccentHover{0.95f, 0.70f, 0.30f, 1.0f};
inline const Scene::Color Track{0.05f, 0.05f, 0.07f, 1.0f};
inline const Scene::Color LightText{0.92f, 0.93f, 0.96f, 1.0f};
inline const Scene::Color DarkText{0.08f, 0.09f, 0.12f, 1.0f};
inline const Scene::Color Selection{0.30f, 0.50f, 0.90f, 0.45f};
inline const Scene::Color Sprite{0.80f, 0.75f, 0.35f, 1.0f};
inline const Scene::Color Disabled{0.45f, 0.45f, 0.48f, 1.0f};
} // namespace UiPalette

} // namespace Platform::Render
