/*
 * Loads colour palettes from JSON and checks that "@name" references in templates turn into
 * colours. The fixture keeps template texts in a map that the library's loader reads, so a test
 * writes a text, instantiates it by name and inspects the resulting objects. A small component
 * with one colour shows that the lookup also reaches fields read by registered component
 * factories. Failures are compared by their full message, which makes the wording and the field
 * path part of what is tested.
 */
#include "platform/scene/ColorPalette.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateError.h"
#include "platform/scene/TemplateLibrary.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>

using namespace Platform::Scene;

namespace {

// A component that keeps one colour field, to see names resolved in component fields too.
class Tint : public Component {
public:
    Color Value{0.0f};
};

class ColorPaletteTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> texts;
    Platform::Scene::Scene scene;
    ComponentRegistry registry;
    // The loader captures this and looks into texts when it is called, so a test may fill the map
    // after the library is built. A name that is not in the map gives nullopt.
    TemplateLibrary library{scene, registry, [this](const std::string& name) -> std::optional<std::string> {
                                auto found = texts.find(name);
                                return found == texts.end() ? std::nullopt : std::optional(found->second);
                            }};

    void SetUp() override {
        registry.Register("Tint", [](GameObject& object, const TemplateFields& fields) {
            object.AddComponent<Tint>().Value = fields.Color("color");
        });
        library.SetPalette(ColorPalette::FromJson(
            "palette",
            R"({ "about": "notes", "colors": { "grass.summer": "#5f9a3f", "snow": "#f4f7f980" } })"));
    }

    // Turns the outcome into a string: the message of a TemplateError, or the marker "no error"
    // when the template could be built. In that second case the new object stays in the scene.
    std::string ErrorOf(const std::string& name) {
        try {
            library.Instantiate(name);
        } catch (const TemplateError& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(ColorPaletteTest, NamesResolveInMaterialsAndComponentFields) {
    texts["tile"] = R"({ "material": { "color": "@grass.summer" },
                         "children": [ { "name": "cap", "components": [ { "type": "Tint", "color": "@snow" } ] } ] })";
    GameObject& tile = library.Instantiate("tile");
    const Color grass = tile.GetComponent<MeshRenderer>()->Material.Color;
    EXPECT_FLOAT_EQ(grass.r, 0x5f / 255.0f);
    EXPECT_FLOAT_EQ(grass.g, 0x9a / 255.0f);
    EXPECT_FLOAT_EQ(grass.b, 0x3f / 255.0f);
    // The cap is the tile's first child, and its Tint got its colour through the factory
    // registered in SetUp.
    const Color snow = tile.transform().GetChild(0)->gameObject().GetComponent<Tint>()->Value;
    EXPECT_FLOAT_EQ(snow.r, 0xf4 / 255.0f);
    // The last two of eight hex digits are alpha: 80 is 128, so alpha is 128 / 255, about 0.5.
    EXPECT_FLOAT_EQ(snow.a, 0x80 / 255.0f);
}

TEST_F(ColorPaletteTest, AnUnknownNameNamesTheTemplateAndTheField) {
    texts["tile"] = R"({ "material": { "color": "@grass.winter" } })";
    texts["part"] = R"({ "children": [ { "components": [ { "type": "Tint", "color": "@" } ] } ] })";
    // The field path is built from the nesting in the JSON, with an index for array elements, so
    // the author of a template can find the exact place.
    EXPECT_EQ(ErrorOf("tile"),
              "template 'tile': field 'material.color': unknown palette colour 'grass.winter'");
    EXPECT_EQ(ErrorOf("part"),
              "template 'part': field 'children[0].components[0].color': unknown palette colour ''");
    // A template that fails must leave no half-built objects in the scene.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(ColorPaletteTest, ANewPaletteRereadsTheTemplates) {
    texts["tile"] = R"({ "material": { "color": "@grass.summer" } })";
    // This first use makes the library read the template with the old palette, where blue is 0x3f
    // / 255, about 0.25. Without it the check below would not show that a palette change reaches a
    // template already read.
    library.Instantiate("tile");
    ColorPalette other;
    other.Set("grass.summer", Color(0.0f, 0.0f, 1.0f, 1.0f));
    library.SetPalette(other);
    EXPECT_FLOAT_EQ(library.Instantiate("tile").GetComponent<MeshRenderer>()->Material.Color.b, 1.0f);
    library.SetPalette(ColorPalette());
    // With an empty palette the same name has to fail again; a result kept from the earlier
    // palette would give "no error".
    EXPECT_NE(ErrorOf("tile"), "no error");
}

TEST(ColorPaletteJson, RefusesPalettesWithoutColoursOrWithBadOnes) {
    const struct {
        const char* Text;
        const char* Error;
    } cases[] = {
        {R"({ "about": "x" })", "template 'palette': field 'colors': expected the palette's colours"},
        {R"({ "colors": { "sand": "#dcc4" } })",
         "template 'palette': field 'colors.sand': expected a colour \"#rrggbb\" or an array [r, g, b, a] of "
         "numbers in 0..1"},
        {R"({ "colors": { "sand": "@road" } })",
         "template 'palette': field 'colors.sand': unknown palette colour 'road'"},
    };
    for (const auto& c : cases) {
        try {
            ColorPalette::FromJson("palette", c.Text);
            // Reached only when FromJson did not throw; without it an accepted bad palette would
            // pass unnoticed.
            ADD_FAILURE() << c.Text;
        } catch (const TemplateError& error) {
            EXPECT_EQ(std::string(error.what()), c.Error);
        }
    }
}

TEST(ColorPaletteJson, ReadsTheGamePalette) {
    // The path is joined by adjacent string literals, so TUVRA_SOURCE_DIR must expand to a
    // literal.
    std::ifstream file(TUVRA_SOURCE_DIR "/assets/art/palette.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const ColorPalette palette = ColorPalette::FromJson("art/palette", text);
    ASSERT_NE(palette.Find("grass.winter"), nullptr);
    EXPECT_FLOAT_EQ(palette.Find("water.deep")->b, 0x8f / 255.0f);
}

} // namespace
