#pragma once

#include "platform/scene/Math.h"

#include <map>
#include <string>
#include <string_view>

namespace Platform::Scene {

// Named colours that template colours may refer to as "@name" ("@grass.summer"), so every model takes
// its colours from one table. The composition gives the table its colours; nothing here reads files.
class ColorPalette {
public:
    // Replaces a colour of the same name.
    void Set(std::string name, const Color& color);
    // nullptr when there is no colour of that name.
    const Color* Find(std::string_view name) const;
    bool Empty() const { return _colors.empty(); }
    std::size_t Size() const { return _colors.size(); }

    // The colours of a palette text { "colors": { "grass.summer": "#5f9a3f", ... } }; other top-level
    // keys are notes and are skipped. Throws TemplateError naming `sourceName` and the bad entry.
    static ColorPalette FromJson(const std::string& sourceName, std::string_view text);

private:
    std::map<std::string, Color, std::less<>> _colors;
};

} // namespace Platform::Scene
