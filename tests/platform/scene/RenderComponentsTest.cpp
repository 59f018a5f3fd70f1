/*
 * Tests how a scene picks its main camera, main light and environment, what a camera can see and
 * project, and how those components are filled from JSON templates. Some tests build objects
 * directly in the fixture's scene, others pass JSON text through Make, which goes through the same
 * template library that reports bad fields. The choice tests then switch objects or components off
 * one at a time and look at which candidate is chosen next.
 */
#include "platform/scene/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Environment.h"
#include "platform/scene/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

using namespace Platform::Scene;

namespace {

class RenderComponentsTest : public ::testing::Test {
protected:
    // Each call overwrites the one template named "made", so the cache has to be cleared first;
    // otherwise the library could build from the text of an earlier call.
    GameObject& Make(const std::string& json) {
        texts["made"] = json;
        library.ClearCache();
        return library.Instantiate("made");
    }

    Platform::Scene::Scene scene;
    ComponentRegistry registry;
    std::map<std::string, std::string> texts;
    // Declared last because its initialiser uses the scene and the registry, and the loader reads
    // texts through this. An unknown name gives nullopt instead of an empty text.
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

    // An inactive object takes its camera out of the choice even though it is tagged, so the
    // untagged one is chosen again. Below, disabling only the component has the same effect, and
    // with no candidate left the result is null.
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
    // Naming a target texture makes the camera judge by the square view instead of the widest
    // screen.
    texture.TargetTexture = "minimap";
    struct Case {
        const char* Label;
        Vector3 Center;
        float Radius;
        bool OnScreen;
        bool InTexture;
    };
    // Ten units ahead, the wide view reaches 30 to the side and the square one 10, so x = 25 is
    // inside the first only. At x = 40 the centre lies about 3.2 units outside the slanted edge of
    // the wide view: radius 0.5 misses and radius 9 reaches in, but the square view's edge is
    // about 21 away. Past the far plane at 100, a centre at 100.3 with radius 0.5 still crosses
    // it, while one at 101 does not.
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

TEST_F(RenderComponentsTest, TheDeepestActiveTaggedCameraIsTheMainOneWhileItIsActive) {
    GameObject& usual = scene.CreateObject("Usual");
    usual.SetTag(Camera::MainCameraTag);
    Camera& orbit = usual.AddComponent<Camera>();
    Camera& untaggedDeep = scene.CreateObject("Untagged").AddComponent<Camera>();
    // Depth 5 is the highest in the scene, yet the tag is compared first, so this camera is chosen
    // only after the tagged ones are gone.
    untaggedDeep.Depth = 5;
    GameObject& field = Make(R"({"name": "Field", "tag": "MainCamera",
                                 "components": [{"type": "Camera", "depth": 1}]})");
    Camera& battle = *field.GetComponent<Camera>();
    // Has the same depth as the template's camera but is made later, which tests the tie: the
    // earlier one wins.
    GameObject& later = scene.CreateObject("Later");
    later.SetTag(Camera::MainCameraTag);
    later.AddComponent<Camera>().Depth = 1;

    EXPECT_EQ(battle.Depth, 1);
    EXPECT_EQ(Camera::Main(scene), &battle) << "deeper than the usual one, earlier than its equal";
    // From here the leading candidate is removed each time, which exposes the whole ranking: depth
    // 1 made first, depth 1 made later, the tagged one with the default depth, then the untagged
    // one.
    field.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), later.GetComponent<Camera>());
    later.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &orbit) << "a tagged camera beats a deeper untagged one";
    usual.SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &untaggedDeep);
}

TEST_F(RenderComponentsTest, AWorldPointShownOnTheScreenLiesOnTheRayThroughThatScreenPoint) {
    GameObject& eye = scene.CreateObject("Eye");
    // The eye is moved and turned off the axes, so that a mistake in the position or in the order
    // of rotations can't cancel out.
    eye.transform().SetPosition({3.0f, 4.0f, -6.0f});
    eye.transform().SetEulerAngles({30.0f, 20.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.FieldOfView = 50.0f;
    const Vector2 screen{1280.0f, 720.0f};
    for (const Vector3 world :
         {Vector3(3.0f, 1.0f, 2.0f), Vector3(6.0f, 0.0f, 1.0f), Vector3(-1.0f, 2.0f, 4.0f)}) {
        const std::optional<Vector2> pixel = camera.WorldToScreenPoint(world, screen);
        ASSERT_TRUE(pixel.has_value());
        const Ray ray = camera.ScreenPointToRay(*pixel, screen);
        // Projecting to a pixel and casting a ray back through it must point at the same world
        // point. Both vectors are compared as directions, so a dot product above 0.99999 allows
        // about a quarter of a degree.
        EXPECT_GT(glm::dot(glm::normalize(world - ray.Origin), ray.Direction), 0.99999f)
            << world.x << " " << world.y << " " << world.z;
    }
    // A point straight ahead has to land in the middle, at 1280 / 2 = 640 and 720 / 2 = 360,
    // whatever way the eye is turned.
    const Vector3 ahead = eye.transform().Position() + eye.transform().Forward() * 10.0f;
    const std::optional<Vector2> centre = camera.WorldToScreenPoint(ahead, screen);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre->y, 360.0f, 1e-2f);
    const Vector3 up = eye.transform().Position() + eye.transform().Forward() * 10.0f + eye.transform().Up();
    EXPECT_LT(camera.WorldToScreenPoint(up, screen)->y, 360.0f) << "up on the screen is a smaller y";
    // There is no screen point for something behind the eye, nor on a screen of zero size; both
    // give an empty optional, so callers must check before using the value.
    EXPECT_FALSE(camera.WorldToScreenPoint(eye.transform().Position() - eye.transform().Forward(), screen));
    EXPECT_FALSE(camera.WorldToScreenPoint(ahead, Vector2(0.0f)));
}

TEST_F(RenderComponentsTest, FirstActiveLightAndEnvironmentWin) {
    GameObject& off = scene.CreateObject("Off");
    off.AddComponent<Light>();
    // The value differs from the default, so the check below can tell whether an inactive
    // environment was used by mistake.
    off.AddComponent<Environment>().Settings.FogEnd = 10.0f;
    off.SetActive(false);
    EXPECT_EQ(Light::Main(scene), nullptr);
    // With no active environment, Current still returns settings, namely the defaults, whereas
    // Light::Main returns null.
    EXPECT_EQ(Environment::Current(scene).FogEnd, RenderSettings{}.FogEnd);

    GameObject& on = scene.CreateObject("On");
    Light& light = on.AddComponent<Light>();
    on.AddComponent<Environment>().Settings.FogEnd = 20.0f;
    // The inactive object was made first, so being first counts only among the active ones.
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
    // Each pair of hex digits is divided by 255: ff gives 1, 80 is 128 and gives 128/255, and a
    // colour without an alpha part is opaque.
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
    // Each entry holds one bad field, and the error has to name it. Limits are exclusive here: a
    // view of 180 degrees, a near plane at 0 and a fog that ends where it starts are refused. When
    // two fields contradict each other, as with near 10 and far 5, the blame goes to the far or
    // end value. An unknown key such as fov is an error as well, not ignored.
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
            // Reached only if nothing was thrown; without it a template that is wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const TemplateError& error) {
            // The path starts with the component's index in the template, so the first case
            // expects components[0].fieldOfView.
            EXPECT_EQ(error.Field(), std::string("components[0].") + c.Field);
        }
    }
}

} // namespace
