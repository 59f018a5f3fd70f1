/*
 * Checks how TemplateLibrary turns JSON templates into object trees, and what it reports and
 * leaves in the scene when a template is refused. The fixture builds two libraries over one scene
 * and one registry: `folder` reads the fixture files, while `inline_` reads the `texts` map and
 * counts its reads. Tests put JSON into `texts`, instantiate it by name and inspect the resulting
 * objects or the TemplateError. Spinner components write their lifecycle calls to `journal`, which
 * shows what woke, in what order and with which fields already set.
 */
#include "SceneTestSupport.h"
#include "platform/scene/Animator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using namespace Platform::Scene;
using SceneTests::Journal;

namespace {

// A behaviour with one field of each kind, noting what it can see when it wakes.
class Spinner : public Component {
public:
    explicit Spinner(Journal& journal) : _journal(journal) {}

    float Speed = 0.0f;
    Vector3 Axis{0.0f};
    int Turns = 0;
    bool Clockwise = true;
    std::vector<std::string> Seasons;

protected:
    void Awake() override {
        // Records the state at the moment of waking, so a test can tell whether the fields were
        // filled and the children attached before Awake ran. The cast drops the fraction: a speed
        // of 45.5 is written as 45.
        _journal.push_back(gameObject().Name() + ".Awake speed " + std::to_string(static_cast<int>(Speed)) +
                           " children " + std::to_string(transform().ChildCount()));
    }
    void OnEnable() override { _journal.push_back(gameObject().Name() + ".OnEnable"); }
    void OnDestroy() override { _journal.push_back(gameObject().Name() + ".OnDestroy"); }

private:
    Journal& _journal;
};

// GoogleTest builds a new fixture for each test, so the scene, the template caches and the read
// count start fresh every time.
class TemplateTest : public ::testing::Test {
protected:
    // Declared before `scene` so that it is destroyed after it: Spinners in the scene keep a
    // reference to this journal and write to it from OnDestroy.
    Journal journal;
    std::map<std::string, std::string> texts;
    int reads = 0;
    Platform::Scene::Scene scene;
    ComponentRegistry registry;
    // Both libraries are constructed from `scene` and `registry`, so they must stay declared below
    // them.
    TemplateLibrary folder{scene, registry,
                           TemplateLibrary::FolderSource(TUVRA_SOURCE_DIR "/tests/platform/scene/fixtures")};
    TemplateLibrary inline_{scene, registry, [this](const std::string& name) -> std::optional<std::string> {
                                // Counts every request to the source, including one for a name
                                // that is not in `texts`. The map is searched at call time, so a
                                // test can add or replace texts after the library is built.
                                ++reads;
                                auto found = texts.find(name);
                                return found == texts.end() ? std::nullopt : std::optional(found->second);
                            }};

    void SetUp() override {
        // The fallback speed, axis and turns differ from Spinner's own initial values. A Spinner
        // with speed 10 therefore had its fields read, while one with speed 0 was never filled in.
        registry.Register("Spinner", [this](GameObject& object, const TemplateFields& fields) {
            auto& spinner = object.AddComponent<Spinner>(journal);
            spinner.Speed = fields.Float("speed", 10.0f);
            spinner.Axis = fields.Vector3("axis", {0, 1, 0});
            spinner.Turns = fields.Int("turns", 1);
            spinner.Clockwise = fields.Bool("clockwise", true);
            spinner.Seasons = fields.StringList("seasons");
        });
        // Stands for a component whose creation fails for a reason unrelated to its fields. The
        // library is expected to turn this plain exception into a TemplateError that points at the
        // component.
        registry.Register(
            "Failing", [](GameObject&, const TemplateFields&) { throw std::runtime_error("no resources"); });
    }
};

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
    // Returns an AssertionResult instead of a bool so that a failed EXPECT_TRUE prints the actual
    // vector.
    if (ApproximatelyEqual(actual, expected, 1e-4f)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace

TEST_F(TemplateTest, AGoodTemplateMakesTheWholeTree) {
    GameObject& holder = scene.CreateObject("holder");
    GameObject& tree = folder.Instantiate("tree_oak", &holder);

    EXPECT_EQ(tree.Parent(), &holder);
    EXPECT_EQ(tree.Name(), "tree_oak");
    EXPECT_EQ(tree.Tag(), "Tree");
    EXPECT_EQ(tree.Layer(), 9);
    EXPECT_TRUE(Near(tree.transform().LocalPosition(), {0, 0.5f, 0}));
    EXPECT_TRUE(Near(tree.transform().LocalEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(tree.transform().LocalScale(), {2, 2, 2}));

    Spinner* spinner = tree.GetComponent<Spinner>();
    // ASSERT ends the test here if the component is absent; the lines below dereference the
    // pointer.
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->Speed, 45.5f);
    EXPECT_TRUE(Near(spinner->Axis, {0, 1, 0}));
    EXPECT_EQ(spinner->Turns, 3);
    EXPECT_FALSE(spinner->Clockwise);
    EXPECT_EQ(spinner->Seasons, (std::vector<std::string>{"summer", "autumn"}));

    Animator* animator = tree.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f);
    EXPECT_TRUE(animator->GetBool("Collect"));
    EXPECT_TRUE(animator->HasParameter(Animator::StringToHash("Chop")));

    ASSERT_EQ(tree.transform().ChildCount(), 2u);
    GameObject& trunk = tree.transform().GetChild(0)->gameObject();
    EXPECT_EQ(trunk.Name(), "trunk");
    ASSERT_NE(trunk.GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(trunk.GetComponent<MeshFilter>()->Mesh.Primitive, PrimitiveType::Cylinder);
    EXPECT_TRUE(Near(trunk.GetComponent<MeshFilter>()->Mesh.Size, {0.4f, 3, 0.4f}));
    const Material& bark = trunk.GetComponent<MeshRenderer>()->Material;
    EXPECT_NEAR(bark.Color.r, 1.0f, 1e-6f);
    // Colour channels are fractions of 255, so 128 gives about 0.502.
    EXPECT_NEAR(bark.Color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(bark.Color.b, 0.0f, 1e-6f);
    EXPECT_NEAR(bark.Color.a, 1.0f, 1e-6f);
    EXPECT_EQ(bark.Texture, "bark");
    // The child has the default layer and tag: the root's layer 9 and tag "Tree" are not passed
    // down.
    EXPECT_EQ(trunk.Layer(), 0);
    EXPECT_TRUE(trunk.CompareTag("Untagged"));

    GameObject* crown =
        tree.transform().Find("crown") ? &tree.transform().Find("crown")->gameObject() : nullptr;
    ASSERT_NE(crown, nullptr);
    EXPECT_FALSE(crown->ActiveSelf());
    // A world position includes the root's transform. The 0.5 is the root's own height, and the
    // distance of 2 is a local offset of length 1 doubled by the root's scale.
    EXPECT_TRUE(Near(crown->transform().Position(), {2, 0.5f, 0}));
    EXPECT_EQ(crown->GetComponent<MeshFilter>()->Mesh.Primitive, PrimitiveType::HexPrism);
    EXPECT_TRUE(Near(crown->GetComponent<MeshFilter>()->Mesh.Size, {1, 1, 1}));
    EXPECT_FLOAT_EQ(crown->GetComponent<MeshRenderer>()->Material.Color.a, 0.5f);
    EXPECT_FALSE(crown->GetComponent<Spinner>()->Enabled());
    GameObject& leaf = crown->transform().Find("leaf")->gameObject();
    EXPECT_EQ(leaf.Layer(), Layers::IgnoreRaycast);
    EXPECT_EQ(leaf.GetComponent<MeshFilter>()->Mesh.Primitive, PrimitiveType::Plane);
}

// No frame is run here, so these calls come from Instantiate itself. The root is woken and enabled
// before the crown wakes. The crown still gets Awake, but no OnEnable, and its speed of 10 equals
// the fallback in SetUp.
TEST_F(TemplateTest, ComponentsWakeWithTheirFieldsOnceTheTreeExists) {
    folder.Instantiate("tree_oak");
    // The root's Spinner saw its speed and both children; the crown's is disabled and inactive.
    EXPECT_EQ(journal, (Journal{"tree_oak.Awake speed 45 children 2", "tree_oak.OnEnable",
                                "crown.Awake speed 10 children 1"}));
}

TEST_F(TemplateTest, PlacesTheInstanceInTheWorldWhenAsked) {
    GameObject& tree = folder.Instantiate("tree_oak", {5, 0, 5}, Euler(0, 180, 0));
    EXPECT_TRUE(Near(tree.transform().Position(), {5, 0, 5}));
    // The given rotation replaces the template's own 90 degree turn. A half turn takes forward
    // from +z to -z; adding the two turns would have left it along the x axis.
    EXPECT_TRUE(Near(tree.transform().Forward(), {0, 0, -1}));
}

// A template that parsed is served from the cache until ClearCache, while one that failed is not
// kept. A corrected text would therefore be picked up by the next call without clearing anything.
TEST_F(TemplateTest, ParsesEachTemplateOnceButRetriesOneThatFailed) {
    texts["box"] = R"({"mesh": {"primitive": "box", "size": [1, 2, 3]}})";
    texts["broken"] = R"({"layer": "eight"})";
    GameObject& first = inline_.Instantiate("box");
    GameObject& second = inline_.Instantiate("box");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Name(), "box"); // a root without a name is called after its template
    // Two instances but one read: the second was built from the cached template.
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(inline_.IsCached("box"));

    EXPECT_THROW(inline_.Instantiate("broken"), TemplateError);
    EXPECT_THROW(inline_.Instantiate("broken"), TemplateError);
    // One read for "box" plus one for each of the two failed attempts at "broken".
    EXPECT_EQ(reads, 3);
    EXPECT_FALSE(inline_.IsCached("broken"));

    inline_.ClearCache();
    inline_.Instantiate("box");
    // Clearing the cache forces "box" to be read again, which brings the count from 3 to 4.
    EXPECT_EQ(reads, 4);
}

// Each case is a template with one mistake, the path of the field to blame and the expected
// explanation. Paths join nested objects with dots and give array positions in brackets from zero,
// so `children[0].children[0].scale` is the scale of the root's first grandchild.
TEST_F(TemplateTest, ABadFieldNamesTheTemplateAndTheFieldAndLeavesNothingBehind) {
    struct Case {
        const char* Text;
        const char* Field;
        const char* Problem;
    };
    const std::vector<Case> cases = {
        {R"({"layer": 40})", "layer", "expected a layer from 0 to 31"},
        {R"({"layer": 1.5})", "layer", "expected an integer"},
        {R"({"position": [1, 2]})", "position", "expected an array of 3 numbers"},
        {R"({"name": 5})", "name", "expected a string, got a number"},
        {R"({"active": "yes"})", "active", "expected true or false, got a string"},
        {R"({"mesh": {"primitive": "torus"}})", "mesh.primitive",
         "expected one of box, cylinder, cone, sphere, capsule, hex_prism, plane"},
        {R"({"mesh": {"primitive": "box", "colour": 1}})", "mesh.colour", "unknown field"},
        {R"({"material": {"color": "#12345"}})", "material.color",
         "expected a colour \"#rrggbb\" or an array [r, g, b, a] of numbers in 0..1"},
        {R"({"material": {"color": [1, 2, 0, 1]}})", "material.color",
         "expected a colour \"#rrggbb\" or an array [r, g, b, a] of numbers in 0..1"},
        {R"({"colour": "#ffffff"})", "colour", "unknown field"},
        {R"({"name": "a", "name": "b"})", "name", "appears twice"},
        {R"({"children": [5]})", "children[0]", "expected an object, got a number"},
        {R"({"children": [{"children": [{"scale": true}]}]})", "children[0].children[0].scale",
         "expected an array of 3 numbers"},
        {R"({"components": {"type": "Spinner"}})", "components",
         "expected an array of objects, got an object"},
        {R"({"components": [{"speed": 1}]})", "components[0].type", "expected the component's type name"},
        {R"({"components": [{"type": "Nope"}]})", "components[0].type", "unknown component type 'Nope'"},
        {R"({"components": [{"type": "Spinner", "speed": "fast"}]})", "components[0].speed",
         "expected a number, got a string"},
        {R"({"components": [{"type": "Spinner", "turns": 1.5}]})", "components[0].turns",
         "expected an integer"},
        {R"({"components": [{"type": "Spinner", "seasons": ["summer", 3]}]})", "components[0].seasons",
         "expected an array of strings"},
        {R"({"components": [{"type": "Spinner", "sped": 1}]})", "components[0].sped", "unknown field"},
        {R"({"components": [{"type": "Spinner", "enabled": 1}]})", "components[0].enabled",
         "expected true or false, got a number"},
        {R"({"components": [{"type": "Animator", "parameters": [{"name": "Speed", "type": "double"}]}]})",
         "components[0].parameters[0].type", "expected one of float, bool, trigger, got 'double'"},
        {R"({"components": [{"type": "Failing"}]})", "components[0]", "Failing: no resources"},
        // Fails only while building, after objects and components of the tree were made.
        {R"({"children": [{"name": "made"}, {"components": [{"type": "Spinner"}, {"type": "Spinner",
            "axis": [0, "up", 0]}]}]})",
         "children[1].components[1].axis", "expected an array of 3 numbers"},
    };
    GameObject& holder = scene.CreateObject("holder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        texts["bad"] = c.Text;
        // All cases share the name "bad". Some texts may parse and fail only later, so the cache
        // is emptied to make sure this round's text is the one used.
        inline_.ClearCache();
        try {
            inline_.Instantiate("bad", &holder);
            ADD_FAILURE() << "no error";
        } catch (const TemplateError& error) {
            // The full message is compared. The first case must read: template 'bad': field
            // 'layer': expected a layer from 0 to 31.
            EXPECT_EQ(error.what(), "template 'bad': field '" + std::string(c.Field) + "': " + c.Problem);
            EXPECT_EQ(error.TemplateName(), "bad");
            EXPECT_EQ(error.Field(), c.Field);
        }
        // The one object left is `holder`. Checking after every case ties a leftover object to the
        // text that caused it.
        EXPECT_EQ(scene.ObjectCount(), 1u);
        EXPECT_EQ(holder.transform().ChildCount(), 0u);
    }
    // The last case creates a valid Spinner before the second one is refused. The empty journal
    // shows that it was discarded without Awake or OnDestroy being called.
    EXPECT_TRUE(journal.empty()) << "no component of a failed instance may wake or be destroyed";
    // Running a frame would bring out lifecycle calls that had only been postponed.
    scene.RunFrame(0.1f);
    EXPECT_TRUE(journal.empty());
}

// These errors concern the template as a whole, so the message has no field part and `Field()` is
// empty. "../secret" is absent from `texts` just like "missing", yet it is reported as an invalid
// name and not as not found.
TEST_F(TemplateTest, WholeTemplateProblemsNameTheTemplate) {
    texts["bad"] = "{";
    texts["list"] = "[1, 2]";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"bad", "template 'bad': is not valid JSON: "},
        {"list", "template 'list': expected a JSON object at the top"},
        {"missing", "template 'missing': not found"},
        {"../secret", "template '../secret': is not a valid template name"},
        {"", "template '': is not a valid template name"},
    };
    for (const auto& [name, message] : cases) {
        try {
            inline_.Instantiate(name);
            ADD_FAILURE() << name << ": no error";
        } catch (const TemplateError& error) {
            // Compares just the beginning, because the message for invalid JSON continues with
            // details after the colon.
            EXPECT_EQ(std::string(error.what()).substr(0, message.size()), message);
            EXPECT_TRUE(error.Field().empty());
        }
    }
    // For a template that does not exist, TryInstantiate returns null where Instantiate throws.
    EXPECT_EQ(folder.TryInstantiate("no_such_template"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// A preparing type reads a template component's fields once; each instance still gets a component of
// its own, with the component's enabled flag, and a field that does not read is refused every time.
TEST_F(TemplateTest, APreparedTypeReadsItsFieldsOncePerTemplateComponent) {
    int prepared = 0;
    // The outer function reads the fields and returns a builder, which then runs for each
    // instance. The builder holds `speed` by value because it is called after the preparation has
    // returned.
    registry.RegisterPrepared("Spun", [this, &prepared](const TemplateFields& fields) {
        ++prepared;
        const float speed = fields.Float("speed", 10.0f);
        return [this, speed](GameObject& object) { object.AddComponent<Spinner>(journal).Speed = speed; };
    });
    texts["two"] = R"({"components": [{"type": "Spun", "speed": 3}, {"type": "Spun", "enabled": false}]})";
    texts["misspelt"] = R"({"components": [{"type": "Spun", "sped": 3}]})";
    texts["bad"] = R"({"components": [{"type": "Spun", "speed": "fast"}]})";

    GameObject& first = inline_.Instantiate("two");
    GameObject& second = inline_.Instantiate("two");
    EXPECT_EQ(prepared, 2) << "one preparation per component of the template, not per instance";
    for (GameObject* object : {&first, &second}) {
        const auto spinners = object->GetComponents<Spinner>();
        ASSERT_EQ(spinners.size(), 2u);
        EXPECT_FLOAT_EQ(spinners[0]->Speed, 3.0f);
        EXPECT_TRUE(spinners[0]->Enabled());
        EXPECT_FLOAT_EQ(spinners[1]->Speed, 10.0f);
        // The builder never touches the enabled flag, so the library itself must apply it to the
        // component the builder added.
        EXPECT_FALSE(spinners[1]->Enabled());
    }
    EXPECT_NE(first.GetComponent<Spinner>(), second.GetComponent<Spinner>());

    // Each attempt raises `prepared` by one. "bad" counts before its speed fails to read, and
    // "misspelt" prepares successfully but is refused for its unread field "sped". Repeating
    // "misspelt" shows that a refused template is prepared anew.
    for (const char* name : {"misspelt", "bad", "misspelt"}) {
        EXPECT_THROW(inline_.Instantiate(name), TemplateError) << name;
    }
    EXPECT_EQ(scene.ObjectCount(), 2u) << "a refused instance leaves nothing behind";

    inline_.ClearCache();
    inline_.Instantiate("two");
    // Two components at first, three refused attempts, then two components again after the cache
    // was cleared: 7 in total.
    EXPECT_EQ(prepared, 2 + 3 + 2) << "a template read again is prepared again";
}
