#pragma once

#include "platform/scene/Math.h"

namespace Platform::UI {

// An axis-aligned rectangle in canvas units: x to the right, y up, (X, Y) its lower-left corner.
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    Scene::Vector2 Min() const { return {X, Y}; }
    Scene::Vector2 Max() const { return {X + Width, Y + Height}; }
    Scene::Vector2 Size() const { return {Width, Height}; }
    Scene::Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    // Edges included, so a press exactly on the border of a button still reaches it.
    bool Contains(Scene::Vector2 point) const {
        return point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }
    // The overlap of two rectangles; zero-sized (at the nearest corner) when they don't overlap.
    Rect Intersect(const Rect& other) const;

    static Rect FromMinMax(Scene::Vector2 min, Scene::Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::Intersect(const Rect& other) const {
    const Scene::Vector2 low = glm::max(Min(), other.Min());
    const Scene::Vector2 high = glm::max(low, glm::min(Max(), other.Max()));
    return FromMinMax(low, high);
}

} // namespace Platform::UI
