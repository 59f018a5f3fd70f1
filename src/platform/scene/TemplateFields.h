#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/TemplateError.h"
#include "platform/scene/TemplateValue.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Scene {

class ColorPalette;

// Typed reads of one JSON object of a template (a component's fields, a mesh, a material...).
// A missing key gives the default; a value of the wrong kind throws a TemplateError naming the template
// and the field's full path. Every key read is remembered, so the caller can refuse keys nobody read.
class TemplateFields {
public:
    // `path` is where the object sits in the template ("components[1]"); `object` must outlive this, and
    // so must `palette`, which resolves colour names (none: a colour name is an error).
    TemplateFields(std::string templateName, std::string path, const TemplateValue& object,
                   const ColorPalette* palette = nullptr);

    bool Has(std::string_view key) const;

    float Float(std::string_view key, float fallback = 0.0f) const;
    double Double(std::string_view key, double fallback = 0.0) const;
    int Int(std::string_view key, int fallback = 0) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    std::string String(std::string_view key, std::string_view fallback = {}) const;
    std::vector<std::string> StringList(std::string_view key) const;
    std::vector<float> FloatList(std::string_view key) const;
    Platform::Scene::Vector2
    Vector2(std::string_view key,
            const Platform::Scene::Vector2& fallback = Platform::Scene::Vector2(0.0f)) const;
    Platform::Scene::Vector3
    Vector3(std::string_view key,
            const Platform::Scene::Vector3& fallback = Platform::Scene::Vector3(0.0f)) const;
    // "#rrggbb", "#rrggbbaa", [r, g, b, a] with each part in [0, 1], or "@name" for a palette colour.
    Platform::Scene::Color Color(std::string_view key,
                                 const Platform::Scene::Color& fallback = Platform::Scene::Color(1.0f)) const;
    // One of `choices`, as its index.
    int Choice(std::string_view key, const std::vector<std::string_view>& choices, int fallback) const;

    // A nested object, and an array of objects.
    TemplateFields Object(std::string_view key) const;
    std::vector<TemplateFields> ObjectList(std::string_view key) const;

    // Throws the TemplateError for `key` of this object with the given problem.
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;
    // Throws for a key that nobody read (a misspelt field). `ignored` keys are allowed.
    void RefuseUnread(const std::vector<std::string_view>& ignored = {}) const;

    const std::string& TemplateName() const { return _templateName; }
    const std::string& Path() const { return _path; }
    std::string PathOf(std::string_view key) const;

private:
    const TemplateValue* Lookup(std::string_view key) const;
    double ReadNumber(std::string_view key, const TemplateValue& value) const;
    Platform::Scene::Color PaletteColor(std::string_view key, std::string_view name) const;
    std::vector<float> ReadParts(std::string_view key, const TemplateValue& value, std::size_t count) const;

    std::string _templateName;
    std::string _path;
    const TemplateValue* _object;
    const ColorPalette* _palette;
    mutable std::set<std::string, std::less<>> _read;
};

} // namespace Platform::Scene
