/*
 * Works out on the CPU what a finished ImGui frame shows at single points, so tests need no GPU.
 * EachTriangle walks the draw lists in drawing order and hands each triangle with its clip
 * rectangle to a visitor; the three queries are such visitors and tell solid from textured
 * triangles by their uv. Nothing is cached: each query walks the whole frame again and takes the
 * white pixel's uv from the ImGui context current at that moment.
 */
#include "UiDrawProbe.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <imgui.h>
#include <iterator>

namespace Platform::Render::Testing {
namespace {

struct Corner {
    Scene::Vector2 Position;
    Scene::Vector2 Uv;
    Scene::Color Colour;
};

Corner CornerOf(const ImDrawVert& vertex) {
    const ImVec4 colour = ImGui::ColorConvertU32ToFloat4(vertex.col);
    return {
        {vertex.pos.x, vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, {colour.x, colour.y, colour.z, colour.w}};
}

// Twice the signed area of triangle abc: (0,0), (1,0), (0,1) gives 1, and swapping two corners
// gives -1.
float Cross(Scene::Vector2 a, Scene::Vector2 b, Scene::Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Barycentric weights of `point` in the triangle; nothing when it lies outside (or the triangle is flat).
std::optional<Scene::Vector3> Weights(const Corner (&t)[3], Scene::Vector2 point) {
    const float area = Cross(t[0].Position, t[1].Position, t[2].Position);
    if (std::abs(area) < 1e-6f) {
        return std::nullopt;
    }
    // Each weight is the share of the area opposite its corner. For (0,0), (4,0), (0,4) and the
    // point (1,1) the areas are 8, 4 and 4 of 16, so the weights are 0.5, 0.25 and 0.25. Dividing
    // by the signed area makes them positive inside for either winding.
    const Scene::Vector3 weights{Cross(t[1].Position, t[2].Position, point) / area,
                                 Cross(t[2].Position, t[0].Position, point) / area,
                                 Cross(t[0].Position, t[1].Position, point) / area};
    if (weights.x < 0.0f || weights.y < 0.0f || weights.z < 0.0f) {
        return std::nullopt;
    }
    return weights;
}

bool Solid(const Corner (&t)[3]) {
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    return std::all_of(std::begin(t), std::end(t), [&](const Corner& corner) {
        return std::abs(corner.Uv.x - white.x) < 1e-6f && std::abs(corner.Uv.y - white.y) < 1e-6f;
    });
}

// The right and bottom edges are outside, so two clip rectangles that touch share no point.
bool InClip(const ImVec4& clip, Scene::Vector2 point) {
    return point.x >= clip.x && point.x < clip.z && point.y >= clip.y && point.y < clip.w;
}

} // namespace

UiDrawProbe::UiDrawProbe(const ImDrawData& data) : _data(data) {}

template <typename Visit> void UiDrawProbe::EachTriangle(Visit visit) const {
    for (int list = 0; list < _data.CmdListsCount; ++list) {
        const ImDrawList& drawList = *_data.CmdLists[list];
        for (const ImDrawCmd& command : drawList.CmdBuffer) {
            if (command.UserCallback != nullptr) {
                continue;
            }
            for (unsigned i = 0; i + 2 < command.ElemCount; i += 3) {
                Corner triangle[3];
                for (unsigned k = 0; k < 3; ++k) {
                    // Indices count from the command's own VtxOffset, and the command's run of
                    // them starts at IdxOffset; both are needed when several commands share a
                    // list's buffers.
                    const ImDrawIdx index = drawList.IdxBuffer[static_cast<int>(command.IdxOffset + i + k)];
                    triangle[k] = CornerOf(drawList.VtxBuffer[static_cast<int>(command.VtxOffset + index)]);
                }
                visit(triangle, command.ClipRect);
            }
        }
    }
}

Scene::Color UiDrawProbe::ColourAt(Scene::Vector2 pixel) const {
    const Scene::Vector2 centre = pixel + Scene::Vector2(0.5f);
    Scene::Color result(0.0f);
    EachTriangle([&](const Corner(&t)[3], const ImVec4& clip) {
        if (!Solid(t) || !InClip(clip, centre)) {
            return;
        }
        if (const auto weights = Weights(t, centre)) {
            const Scene::Color colour =
                t[0].Colour * weights->x + t[1].Colour * weights->y + t[2].Colour * weights->z;
            // Later triangles go over earlier ones: half-opaque green over opaque red gives (0.5,
            // 0.5, 0) with alpha 1. The start is transparent black, so a lone half-opaque red
            // reads as (0.5, 0, 0, 0.5).
            result = Scene::Color(glm::mix(Scene::Vector3(result), Scene::Vector3(colour), colour.a),
                                  colour.a + result.a * (1.0f - colour.a));
        }
    });
    return result;
}

bool UiDrawProbe::TextAt(Scene::Vector2 pixel) const {
    const Scene::Vector2 centre = pixel + Scene::Vector2(0.5f);
    bool covered = false;
    EachTriangle([&](const Corner(&t)[3], const ImVec4& clip) {
        covered = covered || (!Solid(t) && InClip(clip, centre) && Weights(t, centre).has_value());
    });
    return covered;
}

std::optional<UiDrawProbe::Box> UiDrawProbe::GlyphBox(const Scene::Color& colour) const {
    std::optional<Box> span;
    // The clip rectangle is ignored, so glyph parts cut off on screen still widen the box.
    EachTriangle([&](const Corner(&t)[3], const ImVec4&) {
        if (Solid(t) || !SameColour(t[0].Colour, colour, 1.0f / 255.0f)) {
            return;
        }
        for (const Corner& corner : t) {
            // The first corner seeds the box; starting from zero would stretch it to the window's
            // origin.
            if (!span) {
                span = Box{corner.Position, corner.Position};
            }
            span->Min = glm::min(span->Min, corner.Position);
            span->Max = glm::max(span->Max, corner.Position);
        }
    });
    return span;
}

bool SameColour(const Scene::Color& a, const Scene::Color& b, float tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace Platform::Render::Testing
