/*
 * Follows the mountain list from a line of text to an object in the scene. The parser turns one
 * line into a config and throws on a bad one; ParseList does so line by line and keeps what it
 * read before the failure. The provider fetches the text by name through a callback, turns such
 * failures into a log line and a false result, and separately makes a mountain from the template
 * its subtype selects.
 */
#include "map/mountains/MountainsProvider.h"

#include "map/mountains/Mountain.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TemplateLibrary.h"

#include <gtest/gtest.h>
#include <map>

namespace Environment::Map {
namespace {

TEST(MountainParser, ReadsTypeSubtypeAndPosition) {
    // The third number becomes x and the fourth z, with y at 0. A carriage return at the end, a
    // plus sign and further fields after the fourth are accepted.
    const struct {
        const char* Line;
        int Type, Subtype;
        float X, Z;
    } cases[] = {
        {"0 7 -1200 350", 0, 7, -1200.0f, 350.0f},
        {"3 13 2400 -2400\r", 3, 13, 2400.0f, -2400.0f},
        {"+1 0 -0 +5", 1, 0, 0.0f, 5.0f},
        {"0 2 10 20 extra", 0, 2, 10.0f, 20.0f},
    };
    for (const auto& c : cases) {
        const MountainConfig config = MountainsProvider::Parser::ParseMountainConfig(c.Line);
        EXPECT_EQ(config.Type(), c.Type) << c.Line;
        EXPECT_EQ(config.Subtype(), c.Subtype) << c.Line;
        EXPECT_EQ(config.Point(), Platform::Scene::Vector3(c.X, 0.0f, c.Z)) << c.Line;
    }
}

TEST(MountainParser, RefusesLinesThatAreNotFourIntegersBetweenSingleSpaces) {
    // In turn: no fields, too few, an empty field between two spaces, a fraction, a letter, an
    // empty first field, a number too large for 32 bits, and a tab, which does not separate
    // fields.
    for (const char* line : {"", "0 7 -1200", "0  7 -1200 350", "0 7 -1200.5 350", "0 x 1 2", " 0 7 1 2",
                             "0 7 1 99999999999", "0\t7 1 2"}) {
        EXPECT_THROW(MountainsProvider::Parser::ParseMountainConfig(line), MountainError)
            << "'" << line << "'";
    }
}

TEST(MountainList, ReadsEveryLineAndStopsAtTheFirstBadOne) {
    // Read is the number of mountains in the vector afterwards, also when the call throws. One
    // line feed at the end closes the last line; a second one leaves an empty line, which is bad.
    // An empty text fails for the same reason.
    const struct {
        const char* Text;
        std::size_t Read;
        bool Fails;
    } cases[] = {
        {"0 1 10 20\n0 2 30 40\n", 2, false}, // the generator's final line feed
        {"0 1 10 20\n0 2 30 40", 2, false},   // or none
        {"0 1 10 20\r\n0 2 30 40\r\n", 2, false},
        {"0 1 10 20\n\n0 2 30 40\n", 1, true}, // an empty line inside
        {"0 1 10 20\n0 2 30 40\n\n", 2, true}, // two line feeds at the end
        {"0 1 10  20\n0 2 30 40\n", 0, true},
        {"", 0, true},
    };
    for (const auto& c : cases) {
        // Filled by reference, so the lines read before an exception can still be counted after
        // it.
        std::vector<MountainConfig> read;
        if (c.Fails) {
            EXPECT_THROW(MountainsProvider::ParseList(c.Text, read), MountainError) << c.Text;
        } else {
            EXPECT_NO_THROW(MountainsProvider::ParseList(c.Text, read)) << c.Text;
        }
        EXPECT_EQ(read.size(), c.Read) << c.Text;
    }
}

class MountainsProviderTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> texts{
        {"peak", R"({ "components": [ { "type": "Mountain", "reqClean": true } ] })"},
        {"rock", R"({ "mesh": { "primitive": "box" } })"},
    };
    // The third line is bad. The fourth is good, but must not be read, because the list ends at
    // the first bad line.
    std::optional<std::string> list = "0 0 -1200 350\n0 1 10 20\n0 7 1 x\n0 0 5 5\n";
    Platform::Scene::Scene scene;
    Platform::Scene::ComponentRegistry registry;
    Platform::Scene::TemplateLibrary library{
        scene, registry, [this](const std::string& name) -> std::optional<std::string> {
            auto found = texts.find(name);
            return found == texts.end() ? std::nullopt : std::optional(found->second);
        }};
    std::vector<std::string> asked;
    // The callback notes each name asked for and returns the list as it is at that moment, so a
    // test can still change the list before it calls Initialize.
    MountainsProvider provider{{{"peak", "rock"}}, library, [this](std::string_view name) {
                                   asked.emplace_back(name);
                                   return list;
                               }};
    SceneTests::LogCapture log;

    void SetUp() override { Mountain::RegisterTemplateType(registry); }
};

TEST_F(MountainsProviderTest, ABadLineEndsTheListThereAndIsLogged) {
    // False although two mountains were read: the result tells whether the whole list was good,
    // and the mountains before the bad line are kept.
    EXPECT_FALSE(provider.Initialize());
    EXPECT_EQ(asked, std::vector<std::string>{"mountains"});
    ASSERT_EQ(provider.Mountains().size(), 2u);
    EXPECT_EQ(provider.Mountains()[1].Point(), Platform::Scene::Vector3(10.0f, 0.0f, 20.0f));
    // Lines are counted from 1, and the message quotes the field that failed.
    EXPECT_EQ(log.Count("mountain list 'mountains', line 3: 'x' is not an integer"), 1u);
}

TEST_F(MountainsProviderTest, AMissingListGivesNoMountains) {
    list.reset();
    EXPECT_FALSE(provider.Initialize());
    EXPECT_TRUE(provider.Mountains().empty());
    EXPECT_EQ(log.Count("mountain list 'mountains' is missing"), 1u);
}

TEST_F(MountainsProviderTest, MakesTheSubtypesTemplateAndRefusesOthers) {
    // The first argument is the type and does not affect the choice: type 5 works with only two
    // templates, and subtype 0 selects peak.
    Mountain& mountain = provider.InstantiateObject(5, 0);
    EXPECT_TRUE(mountain.ReqClean);
    // Subtype 2 is one past the last template and -1 is below the first. Subtype 1 has a template,
    // rock, but that has no Mountain component.
    EXPECT_THROW(provider.InstantiateObject(0, 2), MountainError);
    EXPECT_THROW(provider.InstantiateObject(0, -1), MountainError);
    EXPECT_THROW(provider.InstantiateObject(0, 1), MountainError);
    scene.RunFrame(0.0f);
    // Only the peak is left, so the refused rock leaves no object behind.
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

} // namespace
} // namespace Environment::Map
