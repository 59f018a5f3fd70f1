/*
 * Keeps named colours in a map and builds such a table from JSON text, reporting bad input as
 * TemplateError with the source name.
 */
#include "platform/scene/ColorPalette.h"

#include "platform/scene/TemplateError.h"
#include "platform/scene/TemplateFields.h"
#include "platform/scene/TemplateJson.h"

namespace Platform::Scene {

void ColorPalette::Set(std::string name, const Color& color) {
    _colors.insert_or_assign(std::move(name), color);
}

// The pointer leads into the map: a later Set of the same name changes the colour behind it, and
// it dies with the palette.
const Color* ColorPalette::Find(std::string_view name) const {
    const auto found = _colors.find(name);
    return found == _colors.end() ? nullptr : &found->second;
}

ColorPalette ColorPalette::FromJson(const std::string& sourceName, std::string_view text) {
    const TemplateValue document = ParseTemplateJson(sourceName, text);
    if (document.Type != TemplateValue::Kind::Object) {
        throw TemplateError(sourceName, "expected a JSON object at the top");
    }
    const TemplateFields fields(sourceName, "", document);
    if (!fields.Has("colors")) {
        fields.Fail("colors", "expected the palette's colours");
    }
    const TemplateFields colors = fields.Object("colors");
    ColorPalette palette;
    // Names come from the raw JSON object, while each value is read through `colors`, which does
    // the parsing.
    for (const auto& [name, value] : document.Get("colors")->Fields) {
        palette.Set(name, colors.Color(name));
    }
    return palette;
}

} // namespace Platform::Scene
