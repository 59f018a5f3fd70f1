#include "platform/scene/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Environment.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

using namespace Platform::Scene;

namespace {

class RenderComponentsTest : public ::testing::Test {
protected:
    GameObject& Make(const std::string& json) {
        texts["made"] = json;
        library.ClearCache();
        return library.Instantiate("made");
    }

    Platform::Scene::Scene scene;
    ComponentRegistry registry;
    std::map<std::string, std::string> texts;
    TemplateLibrary library{scene, registry, [this](const std::string& name) -> std::optional<std::string> {
                                auto found = texts.find(name);
                                return found == texts.end() ? std::nullopt : std::optional(found->second);
                            }};
};

TEST_F(RenderComponentsTest, MainCameraPrefersTheTaggedOneAndSkipsInactiveCameras) {
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& first = scene.CreateObject("First").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &first);

    GameObject& tagged = scene.CreateObject("Tagged");
    tagged.SetTag(Camera::MainCameraTag);
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &main);

    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST_F(RenderComponentsTest, ACameraMaySeeWhatItsViewOnTheWidestScreenHolds) {
    // At the origin looking along +z with a 90-degree view: on a screen three times as wide as high the
    // view reaches three units aside per unit ahead; a square texture, one.
    Camera& screen = scene.CreateObject("Screen").AddComponent<Camera>();
    screen.FieldOfView = 90.0f;
    screen.FarClip = 100.0f;
    Camera& texture = scene.CreateObject("Texture").AddComponent<Camera>();
    texture.FieldOfView = 90.0f;
    texture.FarClip = 100.0f;
    texture.TargetTexture = "minimap";
    struct Case {
        const char* Label;
        Vector3 Center;
        float Radius;
        bool OnScreen;
        bool InTexture;
    };
    for (const Case& c : {
             Case{"ahead", {0, 0, 10}, 0.5f, true, true},
             Case{"behind", {0, 0, -10}, 0.5f, false, false},
             Case{"behind, but reaching past the eye", {0, 0, -0.4f}, 0.5f, true, true},
             Case{"far to the side, inside the wide screen only", {25, 0, 10}, 0.5f, true, false},
             Case{"beyond the widest screen", {40, 0, 10}, 0.5f, false, false},
             Case{"beside the wide view, its edge reaching in", {40, 0, 10}, 9.0f, true, false},
             Case{"past the far plane", {0, 0, 101}, 0.5f, false, false},
             Case{"across the far plane", {0, 0, 100.3f}, 0.5f, true, true},
         }) {
        EXPECT_EQ(screen.MaySee(c.Center, c.Radius), c.OnScreen) << c.Label;
        EXPECT_EQ(texture.MaySee(c.Center, c.Radius), c.InTexture) << c.Label;
    }
}

TEST_F(RenderComponentsTest, FirstActiveLightAndEnvironmentWin) {
    GameObject& off = scene.CreateObject("Off");
    off.AddComponent<Light>();
    off.AddComponent<Environment>().Settings.FogEnd = 10.0f;
    off.SetActive(false);
    EXPECT_EQ(Light::Main(scene), nullptr);
    EXPECT_EQ(Environment::Current(scene).FogEnd, RenderSettings{}.FogEnd);

    GameObject& on = scene.CreateObject("On");
    Light& light = on.AddComponent<Light>();
    on.AddComponent<Environment>().Settings.FogEnd = 20.0f;
    EXPECT_EQ(Light::Main(scene), &light);
    EXPECT_EQ(Environment::Current(scene).FogEnd, 20.0f);
}

TEST_F(RenderComponentsTest, TemplatesSetTheFields) {
    GameObject& object = Make(R"({"components": [
        {"type": "Camera", "fieldOfView": 45, "near": 0.5, "far": 200},
        {"type": "Light", "color": "#ff8000", "intensity": 0.5},
        {"type": "Environment", "background": "#000000", "ambient": [0.1, 0.2, 0.3, 1], "fog": true,
         "fogColor": "#ffffff", "fogStart": 5, "fogEnd": 15}]})");
    const Camera* camera = object.GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->FieldOfView, 45.0f);
    EXPECT_EQ(camera->NearClip, 0.5f);
    EXPECT_EQ(camera->FarClip, 200.0f);
    const Light* light = object.GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->Color, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(light->Intensity, 0.5f);
    const Environment* environment = object.GetComponent<Environment>();
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->Settings.Background, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(environment->Settings.Ambient, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(environment->Settings.Fog);
    EXPECT_EQ(environment->Settings.FogStart, 5.0f);
    EXPECT_EQ(environment->Settings.FogEnd, 15.0f);
}

TEST_F(RenderComponentsTest, TemplatesRefuseImpossibleValues) {
    struct Case {
        const char* Component;
        const char* Field;
    };
    const Case cases[] = {
        {R"({"type": "Camera", "fieldOfView": 180})", "fieldOfView"},
        {R"({"type": "Camera", "near": 0})", "near"},
        {R"({"type": "Camera", "near": 10, "far": 5})", "far"},
        {R"({"type": "Camera", "fov": 50})", "fov"},
        {R"({"type": "Light", "intensity": -1})", "intensity"},
        {R"({"type": "Environment", "fogStart": 10, "fogEnd": 10})", "fogEnd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Component);
        try {
            Make(std::string(R"({"components": [)") + c.Component + "]}");
            ADD_FAILURE() << "no error";
        } catch (const TemplateError& error) {
            EXPECT_EQ(error.Field(), std::string("components[0].") + c.Field);
        }
    }
}

} // namespace
