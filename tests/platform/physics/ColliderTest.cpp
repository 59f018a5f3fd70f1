/*
 * Tests colliders in a real scene with a PhysicsWorld: what rays and overlap boxes find, and which
 * trigger contacts are reported. The ColliderTest fixture builds objects and turns results into
 * lists of names, so a test compares what was hit and in which order. Queries must see changes to
 * objects at once, without a frame in between, while trigger contacts are reported when the scene
 * runs a frame and land in a shared journal. The fixture at the end makes the same colliders from
 * JSON templates.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderTemplates.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/scene/TemplateLibrary.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Physics {
namespace {

using Names = std::vector<std::string>;
using Scene::GameObject;

// Of unit length, so the distance of a hit is simply how far the ray fell.
constexpr Vector3 Down{0.0f, -1.0f, 0.0f};

// Notes "self<-other" for every trigger contact its object hears of; `Action` runs inside the handler.
class TriggerLog : public Scene::Component {
public:
    // Keeps a reference, so several logs can write into one journal and the journal shows the
    // order of reports across objects.
    explicit TriggerLog(Names& journal) : _journal(journal) {}

    std::function<void(Collider& other)> Action;

protected:
    void OnTriggerEnter(Collider& other) override {
        // Noted before Action runs, because Action may destroy or disable the other collider.
        _journal.push_back(gameObject().Name() + "<-" + other.gameObject().Name());
        // Most tests leave Action empty, and calling an empty std::function would throw.
        if (Action) {
            Action(other);
        }
    }

private:
    Names& _journal;
};

// Keeps the order of the hits, so comparing names also checks that they come from near to far.
Names NamesOf(const std::vector<RaycastHit>& hits) {
    Names names;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.GameObject().Name());
    }
    return names;
}

Names NamesOf(const std::vector<Collider*>& colliders) {
    Names names;
    for (const Collider* collider : colliders) {
        names.push_back(collider->gameObject().Name());
    }
    return names;
}

class ColliderTest : public ::testing::Test {
protected:
    GameObject& Object(const std::string& name, Vector3 position, int layer = 0,
                       GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }

    // A new box is one unit wide and centred on its object. At y = 0 its top is at 0.5, so a ray
    // from y = 10 falls 9.5; most distances expected below follow from this.
    BoxCollider& Box(const std::string& name, Vector3 position, int layer = 0, bool trigger = false) {
        auto& box = Object(name, position, layer).AddComponent<BoxCollider>();
        box.SetTrigger(trigger);
        return box;
    }

    // A box that notes its trigger contacts in `journal`.
    GameObject& Listener(const std::string& name, Vector3 position, bool trigger) {
        BoxCollider& box = Box(name, position, 0, trigger);
        box.gameObject().AddComponent<TriggerLog>(journal);
        return box.gameObject();
    }

    // By default sees what an ordinary ray sees: the default layers and no triggers. A test passes
    // a wider mask or QueryTriggers::Collide to find the rest.
    Names DownFrom(Vector3 origin, LayerMask mask = Layers::DefaultRaycast,
                   QueryTriggers triggers = QueryTriggers::Ignore) {
        return NamesOf(physics.RaycastAll(origin, Down, PhysicsWorld::Unlimited, mask, triggers));
    }

    // The distance down to the first collider, or -1 when there is none.
    float DepthBelow(Vector3 origin) {
        std::optional<RaycastHit> hit = physics.Raycast(origin, Down);
        return hit ? hit->Distance : -1.0f;
    }

    // Declared first, so it is in place before the scene and the world are made and is still there
    // when they are destroyed.
    SceneTests::LogCapture log;
    Names journal;
    Scene::Scene scene;
    // Built from the scene and so declared after it. Members are destroyed in reverse order, which
    // ends the world while the scene still exists.
    PhysicsWorld physics{scene};
};

TEST_F(ColliderTest, BodiesFollowTheirObjectsBeforeEveryQuery) {
    BoxCollider& crate = Box("crate", {0, 0, 0});
    EXPECT_EQ(DownFrom({0, 10, 0}), Names{"crate"});

    crate.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(DownFrom({0, 10, 0}), Names{});
    EXPECT_NEAR(DepthBelow({5, 10, 0}), 9.5f, 1e-4f);

    crate.transform().SetLocalScale({1, 4, 1});
    // Scaled by 4, the unit box reaches up to 2, and the ray falls 10 - 2 = 8. Size and scale then
    // multiply: a height of 2 times 4 puts the top at 4, which leaves 6.
    EXPECT_NEAR(DepthBelow({5, 10, 0}), 8.0f, 1e-4f);
    crate.SetSize({1, 2, 1});
    EXPECT_NEAR(DepthBelow({5, 10, 0}), 6.0f, 1e-4f);

    // A child's collider goes where its parent takes it; the centre turns with the object.
    GameObject& cart = Object("cart", {0, 0, 0});
    GameObject& wheel = Object("wheel", {0, 0, 0}, 0, &cart);
    auto& hub = wheel.AddComponent<SphereCollider>();
    hub.SetCenter({2, 0, 0});
    cart.transform().SetPosition({-20, 0, 0});
    cart.transform().SetEulerAngles({0, 90, 0});
    // The sphere's centre lies 2 along the object's own x axis. Going through Right() gives the
    // world point whichever way the turn about y carries that axis.
    const Vector3 hubAt = wheel.transform().Position() + 2.0f * wheel.transform().Right();
    std::optional<RaycastHit> hit = physics.Raycast(hubAt + Vector3(0, 10, 0), Down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &hub);
    // The ray starts 10 above the centre and a new sphere has a radius of 0.5, which gives 9.5.
    EXPECT_NEAR(hit->Distance, 9.5f, 1e-3f);
}

// Each case changes something after a first query; the next query must see the change.
TEST_F(ColliderTest, WhatChangesAfterAQueryIsSeenByTheNextOne) {
    struct Case {
        std::string Label;
        std::function<void(GameObject& chunk, GameObject& tile, BoxCollider& box)> Change;
        Vector3 Origin;
        LayerMask Mask;
        Names Expected;
    };
    // The tile sits at local x = 1 under the chunk, which gives the origins: with the chunk at 30
    // it is at 31, turned by 180 degrees it is at -1, and under "far" at 50 it is at 51. Scaled by
    // 4 along x it is centred at 4 and reaches from 2 to 6, so x = 5.5 is hit only if both its
    // place and its width were updated.
    const std::vector<Case> cases = {
        {"parent moved",
         [](GameObject& chunk, GameObject&, BoxCollider&) {
             chunk.transform().SetPosition({30, 0, 0});
         },
         {31, 10, 0},
         Layers::DefaultRaycast,
         {"tile"}},
        {"parent turned",
         [](GameObject& chunk, GameObject&, BoxCollider&) {
             chunk.transform().SetEulerAngles({0, 180, 0});
         },
         {-1, 10, 0},
         Layers::DefaultRaycast,
         {"tile"}},
        {"parent scaled",
         [](GameObject& chunk, GameObject&, BoxCollider&) {
             chunk.transform().SetLocalScale({4, 1, 1});
         },
         {5.5f, 10, 0},
         Layers::DefaultRaycast,
         {"tile"}},
        {"re-parented",
         [](GameObject&, GameObject& tile, BoxCollider&) {
             GameObject* far = tile.GetScene().Find("far");
             // False keeps the local position, so the tile moves along to the new parent instead
             // of staying where it was in the world.
             tile.transform().SetParent(&far->transform(), false);
         },
         {51, 10, 0},
         Layers::DefaultRaycast,
         {"tile"}},
        {"layer",
         [](GameObject&, GameObject& tile, BoxCollider&) { tile.SetLayer(Layers::IgnoreRaycast); },
         {1, 10, 0},
         Layers::DefaultRaycast,
         {}},
        {"centre",
         [](GameObject&, GameObject&, BoxCollider& box) {
             box.SetCenter({0, 0, 3});
         },
         {1, 10, 3},
         Layers::DefaultRaycast,
         {"tile"}},
        {"trigger flag",
         [](GameObject&, GameObject&, BoxCollider& box) { box.SetTrigger(true); },
         {1, 10, 0},
         Layers::DefaultRaycast,
         {}},
        {"moved away and back",
         [](GameObject&, GameObject& tile, BoxCollider&) {
             // The two moves cancel out before the next query, which must still find the tile at
             // its old place.
             tile.transform().SetLocalPosition({9, 0, 0});
             tile.transform().SetLocalPosition({1, 0, 0});
         },
         {1, 10, 0},
         Layers::DefaultRaycast,
         {"tile"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene and world, so no change leaks into the next case.
        Scene::Scene scene;
        PhysicsWorld physics{scene};
        scene.CreateObject("far").transform().SetPosition({50, 0, 0});
        GameObject& chunk = scene.CreateObject("chunk");
        GameObject& tile = scene.CreateObject("tile", &chunk);
        tile.transform().SetLocalPosition({1, 0, 0});
        auto& box = tile.AddComponent<BoxCollider>();
        // This query makes the world take in the old state. Without it the change would only be
        // part of the first look, and a stale body could not show up.
        ASSERT_TRUE(physics.Raycast({1, 10, 0}, Down)) << c.Label;

        c.Change(chunk, tile, box);
        EXPECT_EQ(NamesOf(physics.RaycastAll(c.Origin, Down, PhysicsWorld::Unlimited, c.Mask)), c.Expected)
            << c.Label;
        // The search for a single nearest hit is a separate call, so it is checked against the
        // list of all hits.
        const std::optional<RaycastHit> nearest =
            physics.Raycast(c.Origin, Down, PhysicsWorld::Unlimited, c.Mask);
        EXPECT_EQ(nearest.has_value(), !c.Expected.empty()) << c.Label;
    }
}

// A walker's ground ray keeps its hint from step to step; after each change it must still give what a
// plain ray gives there.
TEST_F(ColliderTest, TheHintedDownwardRayAnswersAsThePlainRay) {
    constexpr int Ground = 8;
    const LayerMask mask = Layers::MaskOf(Ground);
    // Centred at -0.5 and 1 high, the tile has its top at y = 0. It covers x from -2.5 to 2.5,
    // where the east tile begins, so the step to x = 3 lands on the other tile.
    BoxCollider& west = Box("west tile", {0, -0.5f, 0}, Ground);
    west.SetSize({5, 1, 5});
    Box("east tile", {5, -0.5f, 0}, Ground).SetSize({5, 1, 5});
    Box("crate on the ground layer's neighbour", {0, 0.5f, 1}, 0);
    BoxCollider* bridge = nullptr;

    struct Step {
        const char* Label;
        Vector3 At;
        std::function<void()> Change;
    };
    // The steps build on each other and must run in this order: a change stays in force for the
    // steps after it, and `bridge` is null until the step that creates it.
    const std::vector<Step> steps = {
        {"first ray", {0, 10, 0}, {}},
        {"same tile, farther on", {1.5f, 10, -1.5f}, {}},
        {"across the edge", {3.0f, 10, 0}, {}},
        {"back, and the tile raised",
         {0, 10, 0},
         [&] {
             // Lifts the top from 0 to 1. A hint that remembered the old surface would now give
             // the wrong point and distance.
             west.transform().SetPosition({0, 0.5f, 0});
         }},
        {"a bridge over it",
         {0.5f, 10, 0},
         [&] {
             // The bridge's top is at 2.1, above the tile's at 1. The hinted tile is still there
             // and still below the ray, but it is no longer the nearest.
             bridge = &Box("bridge", {0, 2, 0}, Ground);
             bridge->SetSize({2, 0.2f, 2});
         }},
        {"the bridge leaves the layer", {0.5f, 10, 0}, [&] { bridge->gameObject().SetLayer(0); }},
        {"the tile becomes a trigger", {0.2f, 10, 0}, [&] { west.SetTrigger(true); }},
        {"and a solid again", {0.2f, 10, 0}, [&] { west.SetTrigger(false); }},
        {"the tile goes", {0.2f, 10, 0}, [&] { scene.Destroy(west.gameObject()); }},
        {"off the map", {40, 10, 0}, {}},
    };
    // One hint serves all the steps, so each ray starts with what the step before left in it. A
    // new hint for each step would never be out of date.
    DownwardRayHint hint;
    for (const Step& step : steps) {
        if (step.Change) {
            step.Change();
        }
        const std::optional<RaycastHit> plain = physics.Raycast(step.At, Down, PhysicsWorld::Unlimited, mask);
        // Asked twice: the first call meets a hint that may be out of date, the second one the
        // hint as the first call left it.
        for (int again = 0; again < 2; ++again) {
            const std::optional<RaycastHit> hinted = physics.RaycastDown(step.At, mask, hint);
            // An ASSERT, because the checks below dereference `hinted` whenever `plain` has a hit.
            ASSERT_EQ(hinted.has_value(), plain.has_value()) << step.Label;
            if (plain) {
                EXPECT_EQ(hinted->Collider, plain->Collider) << step.Label;
                // Compared exactly and not within a tolerance: the hint may save work but must not
                // change the result.
                EXPECT_EQ(hinted->Point, plain->Point) << step.Label;
                EXPECT_EQ(hinted->Distance, plain->Distance) << step.Label;
            }
        }
    }
}

TEST_F(ColliderTest, TheNearestHitSkipsAColliderOnItsWayOut) {
    Box("roof", {0, 5, 0});
    Box("floor", {0, 0, 0});
    EXPECT_NEAR(DepthBelow({0, 10, 0}), 4.5f, 1e-4f);

    // No frame runs between this call and the next ray, which must already pass the roof's top at
    // 5.5 and reach the floor's at 0.5.
    scene.Destroy(*scene.Find("roof"));
    EXPECT_NEAR(DepthBelow({0, 10, 0}), 9.5f, 1e-4f);
}

TEST_F(ColliderTest, LayerAndTriggerFlagComeFromTheObjectAndTheCollider) {
    Box("ground", {0, 0, 0}, Scene::Layers::MapTiles);
    Box("ignored", {0, 5, 0}, Scene::Layers::IgnoreRaycast);
    BoxCollider& zone = Box("zone", {0, 10, 0}, 0, true);
    BoxCollider& roof = Box("roof", {0, 15, 0});

    struct Case {
        const char* Label;
        LayerMask Mask;
        QueryTriggers Triggers;
        Names Expected;
    };
    // The ray starts at y = 100, so the names come from the top down: roof at 15, zone at 10,
    // ignored at 5, ground at 0. The default mask leaves out the IgnoreRaycast layer, and triggers
    // appear only when asked for.
    const std::vector<Case> cases = {
        {"default", Layers::DefaultRaycast, QueryTriggers::Ignore, {"roof", "ground"}},
        {"with triggers", Layers::DefaultRaycast, QueryTriggers::Collide, {"roof", "zone", "ground"}},
        {"every layer", Layers::All, QueryTriggers::Ignore, {"roof", "ignored", "ground"}},
        {"map tiles", Layers::MaskOf(Scene::Layers::MapTiles), QueryTriggers::Collide, {"ground"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownFrom({0, 100, 0}, c.Mask, c.Triggers), c.Expected) << c.Label;
    }

    // Changes the layer on the object and the trigger flag on the collider, after both have been
    // queried. On layer 0 only the zone remains, which now counts as solid.
    roof.gameObject().SetLayer(5);
    zone.SetTrigger(false);
    EXPECT_EQ(DownFrom({0, 100, 0}, Layers::MaskOf(0)), Names{"zone"});
    EXPECT_EQ(DownFrom({0, 100, 0}, Layers::MaskOf(5)), Names{"roof"});

    std::optional<RaycastHit> nearest = physics.Raycast({0, 100, 0}, Down);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->Collider, &roof);
    EXPECT_EQ(&nearest->GameObject(), &roof.gameObject());
    // The roof is centred at 15 and its top face is at 15.5.
    EXPECT_NEAR(nearest->Point.y, 15.5f, 1e-4f);

    // The second argument is half the size of the box, so it spans y from 4.5 to 10.5 and meets
    // the boxes at 5 and 10, but neither the ground nor the roof. Without a mask it also finds the
    // IgnoreRaycast layer, which a ray skips by default.
    EXPECT_EQ(NamesOf(physics.OverlapBox({0, 7.5f, 0}, {1, 3, 1})), (Names{"ignored", "zone"}));
    EXPECT_EQ(
        NamesOf(physics.OverlapBox({0, 7.5f, 0}, {1, 3, 1}, Scene::IdentityRotation, Layers::MaskOf(2))),
        Names{"ignored"});
}

TEST_F(ColliderTest, OnlyActiveAndEnabledCollidersAreInTheWorld) {
    GameObject& parent = Object("parent", {0, 0, 0});
    GameObject& crate = Object("crate", {0, 0, 0}, 0, &parent);
    BoxCollider& box = crate.AddComponent<BoxCollider>();

    struct Case {
        const char* Label;
        std::function<void(bool on)> Switch;
    };
    // Three ways to switch off the same collider. Each must take it out of the world and, when
    // undone, put it back, so the next case starts from the same state.
    const std::vector<Case> cases = {
        {"object inactive", [&](bool on) { crate.SetActive(on); }},
        {"parent inactive", [&](bool on) { parent.SetActive(on); }},
        {"collider disabled", [&](bool on) { box.SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        c.Switch(false);
        EXPECT_EQ(DownFrom({0, 10, 0}), Names{}) << c.Label;
        EXPECT_EQ(physics.ColliderCount(), 0u) << c.Label;
        // A collider that is switched off is not merely skipped by queries: it no longer belongs
        // to a world at all.
        EXPECT_EQ(box.World(), nullptr) << c.Label;
        c.Switch(true);
        EXPECT_EQ(DownFrom({0, 10, 0}), Names{"crate"}) << c.Label;
        EXPECT_EQ(box.World(), &physics) << c.Label;
    }

    GameObject& late = Object("late", {3, 0, 0});
    late.SetActive(false);
    // Added while its object is inactive, the collider must stay out of the world until the object
    // is activated.
    late.AddComponent<CapsuleCollider>();
    EXPECT_EQ(DownFrom({3, 10, 0}), Names{});
    late.SetActive(true);
    EXPECT_EQ(DownFrom({3, 10, 0}), Names{"late"});
}

TEST_F(ColliderTest, DestroyedCollidersLeaveAtOnceAndAreGoneAfterTheFrame) {
    BoxCollider& crate = Box("crate", {0, 0, 0});
    GameObject& parent = Object("parent", {5, 0, 0});
    Object("child", {5, 0, 0}, 0, &parent).AddComponent<BoxCollider>();
    BoxCollider& barrel = Box("barrel", {10, 0, 0});
    Box("kept", {15, 0, 0});

    scene.Destroy(crate.gameObject());
    scene.Destroy(parent);
    // Destroys only the collider, while the calls before it destroy whole objects, the parent
    // together with its child. The barrel object itself lives on.
    scene.Destroy(barrel);
    EXPECT_EQ(DownFrom({0, 10, 0}), Names{});
    EXPECT_EQ(DownFrom({5, 10, 0}), Names{});
    EXPECT_EQ(DownFrom({10, 10, 0}), Names{});
    // Reaches 10 to each side of x = 7.5, from -2.5 to 17.5, so it covers all four places and
    // would find anything still left there.
    EXPECT_EQ(NamesOf(physics.OverlapBox({7.5f, 0, 0}, {10, 1, 1})), Names{"kept"});

    scene.RunFrame(0.1f);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(NamesOf(physics.OverlapBox({7.5f, 0, 0}, {10, 1, 1})), Names{"kept"});
    // The object is still in the scene after the frame, but its collider is gone.
    EXPECT_EQ(scene.Find("barrel")->GetComponent<Collider>(), nullptr);
}

TEST(PhysicsWorldLifetimeTest, AWorldTakesTheCollidersItFindsAndLetsThemGoWhenItEnds) {
    SceneTests::LogCapture log;
    Scene::Scene scene;
    // Made before there is a world, so the world has to look for it when it is constructed.
    auto& early = scene.CreateObject("early").AddComponent<BoxCollider>();
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<BoxCollider>();
    hidden.SetActive(false);

    // Held by pointer so that the test can end this world while the scene and its colliders go on.
    auto physics = std::make_unique<PhysicsWorld>(scene);
    EXPECT_EQ(PhysicsWorld::Of(scene), physics.get());
    // Only "early" counts: "hidden" is inactive and so is not taken in.
    EXPECT_EQ(physics->ColliderCount(), 1u);
    EXPECT_EQ(early.World(), physics.get());

    // A scene has one world. A second one logs this, takes no colliders and leaves the first in
    // place.
    PhysicsWorld second(scene);
    EXPECT_EQ(log.Count("has a physics world already"), 1u);
    EXPECT_EQ(PhysicsWorld::Of(scene), physics.get());
    EXPECT_EQ(second.ColliderCount(), 0u);

    physics.reset();
    // The second world still exists here but does not step into the place of the first.
    EXPECT_EQ(PhysicsWorld::Of(scene), nullptr);
    EXPECT_EQ(early.World(), nullptr);
    // Disabling and destroying colliders no world holds any more is harmless.
    early.SetEnabled(false);
    scene.Destroy(early.gameObject());
    // Activated while the scene has no world, so nothing takes the collider in now. The world made
    // below must find it.
    hidden.SetActive(true);
    scene.RunFrame(0.1f);

    PhysicsWorld again(scene);
    // "early" was destroyed and removed by the frame, which leaves "hidden" as the only collider.
    EXPECT_EQ(again.ColliderCount(), 1u);
    EXPECT_EQ(NamesOf(again.RaycastAll({0, 10, 0}, Down)), Names{"hidden"});
}

TEST_F(ColliderTest, TriggerEnterReachesBothObjectsOncePerNewOverlap) {
    GameObject& zone = Listener("zone", {0, 0, 0}, true);
    GameObject& walker = Listener("walker", {5, 0, 0}, false);
    // These two overlap each other all the time, but neither is a trigger, so they must never
    // appear in the journal.
    Listener("bystander", {-5, 0, 0}, false);
    Listener("neighbour", {-5.5f, 0, 0}, false);

    // Unit boxes overlap when their centres are less than 1 apart. At 0.5 the walker enters, and
    // both sides are told. At 0.25 it is the same overlap, so nothing is reported. Moving away to
    // 5 is silent but ends the contact, so coming back at -0.5 counts as new.
    const std::vector<std::pair<Vector3, Names>> steps = {
        {{5, 0, 0}, {}}, {{0.5f, 0, 0}, {"zone<-walker", "walker<-zone"}},  {{0.25f, 0, 0}, {}},
        {{5, 0, 0}, {}}, {{-0.5f, 0, 0}, {"zone<-walker", "walker<-zone"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        walker.transform().SetPosition(steps[i].first);
        // Cleared for every step, so each one shows only what its own frame reported.
        journal.clear();
        scene.RunFrame(0.1f);
        EXPECT_EQ(journal, steps[i].second) << "step " << i;
    }

    // A second zone collider inside the trigger of its own object is not a contact; a trigger on a child
    // is one, and it meets each of the zone's colliders, the walker's too.
    GameObject& sensor = Object("sensor", {0, 0, 0}, 0, &zone);
    sensor.AddComponent<SphereCollider>().SetTrigger(true);
    sensor.AddComponent<TriggerLog>(journal);
    zone.AddComponent<SphereCollider>();
    journal.clear();
    scene.RunFrame(0.1f);
    // Six entries for three new contacts, each heard on both sides: the sensor with the zone's
    // box, with the zone's new sphere, and with the walker. The walker is still inside the zone's
    // box, but that contact was reported in the last step and is not repeated.
    EXPECT_EQ(journal, (Names{"zone<-sensor", "sensor<-zone", "walker<-sensor", "sensor<-walker",
                              "sensor<-zone", "zone<-sensor"}));
}

TEST_F(ColliderTest, ACollidersGoneMidFrameIsNotReportedAnyMore) {
    struct Case {
        const char* Label;
        std::function<void(Scene::Scene&, Collider& other)> Action;
    };
    const std::vector<Case> cases = {
        {"destroyed object", [](Scene::Scene& s, Collider& other) { s.Destroy(other.gameObject()); }},
        {"destroyed collider", [](Scene::Scene& s, Collider& other) { s.Destroy(other); }},
        {"disabled collider", [](Scene::Scene&, Collider& other) { other.SetEnabled(false); }},
        {"deactivated object", [](Scene::Scene&, Collider& other) { other.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // A scene and world for each case, because the action removes or switches off colliders
        // for good.
        Scene::Scene local;
        PhysicsWorld world(local);
        Names heard;
        // The return type is spelled out because a lambda would otherwise return the object by
        // value instead of a reference to the one in the scene.
        auto listen = [&](const std::string& name, bool trigger) -> GameObject& {
            GameObject& object = local.CreateObject(name);
            object.AddComponent<BoxCollider>().SetTrigger(trigger);
            object.AddComponent<TriggerLog>(heard);
            return object;
        };
        GameObject& zone = listen("zone", true);
        listen("first", false);
        listen("second", false);
        // The zone hears of "first" before "second"; what it does to the other stops every later report.
        zone.GetComponent<TriggerLog>()->Action = [&](Collider& other) {
            // Looked up before the action, which may take it out of the scene. The comparison with
            // `other` below keeps the action from running twice on the same collider.
            Collider* second =
                local.Find("second") ? local.Find("second")->GetComponent<Collider>() : nullptr;
            c.Action(local, other);
            if (second != nullptr && second != &other) {
                c.Action(local, *second);
            }
        };
        local.RunFrame(0.1f);
        // One report only. "first" was gone before its own side of the contact was due, and
        // "second" before its contact with the zone was, so neither "first<-zone" nor
        // "zone<-second" may follow.
        EXPECT_EQ(heard, Names{"zone<-first"});
        local.RunFrame(0.1f);
        // The reports that were dropped must not be made up for in the next frame either.
        EXPECT_EQ(heard, Names{"zone<-first"});
    }
}

TEST_F(ColliderTest, ADestroyedObjectIsNeverReportedEvenBeforeItGoes) {
    Listener("zone", {0, 0, 0}, true);
    GameObject& walker = Listener("walker", {0.5f, 0, 0}, false);
    // Destroyed before the first frame, while it overlaps the zone. The zone must not hear of an
    // object on its way out, nor the object of the zone.
    scene.Destroy(walker);
    scene.RunFrame(0.1f);
    EXPECT_EQ(journal, Names{});
}

TEST_F(ColliderTest, MeshCollidersUseTheirOwnTrianglesOrTheObjectsPrimitive) {
    // Two triangles form a flat square at y = 1, so a ray from y = 10 falls 9. The ray meets it
    // away from the diagonal x = z that the triangles share.
    auto quad = std::make_shared<TriangleMesh>(
        TriangleMesh{{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, {0, 1, 2, 0, 2, 3}});
    auto& floor = Object("floor", {0, 0, 0}).AddComponent<MeshCollider>();
    floor.SetMesh(quad);
    EXPECT_NEAR(DepthBelow({0.2f, 10, 0.3f}), 9.0f, 1e-4f);

    GameObject& tile = Object("tile", {10, 0, 0});
    auto& filter = tile.AddComponent<Scene::MeshFilter>();
    filter.Mesh = {Scene::PrimitiveType::HexPrism, {2, 1, 2}};
    auto& tileCollider = tile.AddComponent<MeshCollider>();
    // No mesh was set on this collider, so it takes its shape from the object's MeshFilter. The
    // prism is 1 high, its top is at 0.5, and the ray falls 9.5.
    EXPECT_TRUE(tileCollider.UsesMeshFilter());
    EXPECT_NEAR(DepthBelow({10.1f, 10, 0.2f}), 9.5f, 1e-4f);
    // The collider follows a change of the filter's mesh.
    filter.Mesh.Size = {2, 3, 2};
    // With a height of 3 the top is at 1.5. The size was written straight into the filter's field,
    // with no call to the collider, so the query itself has to notice the change.
    EXPECT_NEAR(DepthBelow({10.1f, 10, 0.2f}), 8.5f, 1e-4f);

    // Primitives fill their bounding box: rays along x, z and down meet its faces (less the facets).
    struct Case {
        // The three numbers tell how far from the centre a ray along that axis meets the surface.
        // A negative one means that the direction is not checked for this primitive.
        Scene::PrimitiveType Primitive;
        float AlongX;
        float AlongZ;
        float Down;
    };
    const Vector3 size{2, 4, 6};
    // Half of the size 2, 4, 6 gives 1 along x, 3 along z and 2 down. The cone is met halfway up,
    // where it is half as wide, hence 0.5 and 1.5. The plane has no height, so only the ray down
    // is checked, and it meets the plane at the centre.
    const std::vector<Case> cases = {
        {Scene::PrimitiveType::Box, 1, 3, 2},      {Scene::PrimitiveType::Cylinder, 1, 3, 2},
        {Scene::PrimitiveType::Sphere, 1, 3, 2},   {Scene::PrimitiveType::Capsule, 1, 3, 2},
        {Scene::PrimitiveType::HexPrism, 1, 3, 2}, {Scene::PrimitiveType::Cone, 0.5f, 1.5f, -1},
        {Scene::PrimitiveType::Plane, -1, -1, 0},
    };
    filter.Mesh.Size = size;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Scene::PrimitiveName(c.Primitive)));
        filter.Mesh.Primitive = c.Primitive;
        const Vector3 centre{10, 0, 0};
        // Each ray starts 20 from the centre, so 20 minus the hit distance is how far out the
        // surface lies: a box hit after 19 reaches 1. A miss gives -1, which cannot pass, since
        // the expected values checked are 0 or more.
        auto reach = [&](Vector3 from, Vector3 direction) {
            std::optional<RaycastHit> hit = physics.Raycast(centre + from, direction);
            return hit ? 20.0f - hit->Distance : -1.0f;
        };
        const float tolerance = 0.03f;
        if (c.AlongX >= 0) {
            EXPECT_NEAR(reach({-20, 0.011f, 0.013f}, {1, 0, 0}), c.AlongX, tolerance);
        }
        if (c.AlongZ >= 0) {
            EXPECT_NEAR(reach({0.011f, 0.013f, -20}, {0, 0, 1}), c.AlongZ, tolerance);
        }
        if (c.Down >= 0) {
            EXPECT_NEAR(reach({0.011f, 20, 0.013f}, Down), c.Down, tolerance);
        }
    }
}

TEST_F(ColliderTest, ARefusedShapeIsLoggedAndTriedAgainWhenItChanges) {
    auto& ball = Object("ball", {0, 0, 0}).AddComponent<SphereCollider>();
    ball.SetRadius(-1.0f);
    EXPECT_EQ(DownFrom({0, 10, 0}), Names{});
    EXPECT_FALSE(ball.HasBody());
    // The sphere had a body before, so the message says "loses". A collider that never had one,
    // like the MeshCollider below, "gets no body".
    EXPECT_EQ(log.Count("SphereCollider on 'ball' loses its body: sphere radius"), 1u);
    // Moving it does not ask again with the same shape.
    ball.transform().SetPosition({1, 0, 0});
    DownFrom({1, 10, 0});
    EXPECT_EQ(log.Count("'ball'"), 1u);
    ball.SetRadius(1.0f);
    // The new radius is tried again and accepted. The ball's top is now at 1, and the ray falls 9.
    EXPECT_NEAR(DepthBelow({1, 10, 0}), 9.0f, 1e-4f);

    GameObject& shapeless = Object("shapeless", {5, 0, 0});
    shapeless.AddComponent<MeshCollider>();
    // Logged as soon as the component is added, before any query: it has neither a mesh of its own
    // nor a filter to take one from.
    EXPECT_EQ(log.Count("MeshCollider on 'shapeless' gets no body: mesh shape has no mesh"), 1u);
    // Only the filter is added and the collider is not touched, yet the next ray must find a body
    // made from the filter's default mesh, whose top is at 0.5.
    shapeless.AddComponent<Scene::MeshFilter>();
    EXPECT_NEAR(DepthBelow({5.1f, 10, 0.1f}), 9.5f, 1e-4f);
}

// Builds objects from template texts in the same scene and world, so the queries of ColliderTest
// work on them. Make stores a text, the library asks the loader for it by name, and the registry
// knows how to make the components the text lists.
class ColliderTemplateTest : public ColliderTest {
protected:
    void SetUp() override { RegisterTemplateTypes(registry); }

    GameObject& Make(const std::string& text) {
        texts["t"] = text;
        // Every text is stored under the same name "t". Without this the library could build the
        // template it read before instead of the new one.
        library.ClearCache();
        return library.Instantiate("t");
    }

    std::map<std::string, std::string> texts;
    Scene::ComponentRegistry registry;
    Scene::TemplateLibrary library{
        scene, registry, [this](const std::string& name) -> std::optional<std::string> {
            auto found = texts.find(name);
            // A name that is not in the map gives no text, which is how the loader tells the
            // library that there is no such template.
            return found == texts.end() ? std::nullopt : std::optional(found->second);
        }};
};

TEST_F(ColliderTemplateTest, TemplatesMakeEachColliderWithItsFields) {
    GameObject& crate = Make(R"({"name": "crate", "position": [0, 0, 0],
        "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 2]}]})");
    // Centred 1 above the object and 2 high, the box reaches from 0 to 2, so the ray falls 8.
    EXPECT_NEAR(DepthBelow({0, 10, 0}), 8.0f, 1e-4f);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->Size(), Vector3(2, 2, 2));

    Make(R"({"name": "zone", "position": [5, 0, 0],
        "components": [{"type": "SphereCollider", "radius": 2, "trigger": true}]})");
    // The zone is there but is a trigger, so the plain ray misses it and the next one, which asks
    // for triggers, finds it.
    EXPECT_EQ(DownFrom({5, 10, 0}), Names{});
    EXPECT_EQ(DownFrom({5, 10, 0}, Layers::All, QueryTriggers::Collide), Names{"zone"});

    GameObject& pillar = Make(R"({"name": "pillar", "position": [10, 0, 0],
        "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 6}]})");
    // The height of 6 includes the round ends: the top is at 3 and the ray falls 7. With the ends
    // added on top it would fall only 6.75.
    EXPECT_NEAR(DepthBelow({10, 10, 0}), 7.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pillar.GetComponent<CapsuleCollider>()->Radius(), 0.25f);

    Make(R"({"name": "ramp", "position": [15, 0, 0], "components": [{"type": "MeshCollider",
        "vertices": [-1, 2, -1, 1, 2, -1, 0, 2, 1], "indices": [0, 1, 2]}]})");
    EXPECT_NEAR(DepthBelow({15, 10, 0}), 8.0f, 1e-4f);

    // Gives no vertices or indices, so the collider uses the mesh that the template sets on the
    // object.
    Make(R"({"name": "tile", "position": [20, 0, 0], "layer": 8, "mesh": {"primitive": "hex_prism"},
        "components": [{"type": "MeshCollider"}]})");
    EXPECT_EQ(DownFrom({20.1f, 10, 0.1f}, Layers::MaskOf(8)), Names{"tile"});

    Make(
        R"({"name": "off", "position": [25, 0, 0], "components": [{"type": "BoxCollider", "enabled": false}]})");
    EXPECT_EQ(DownFrom({25, 10, 0}), Names{});
}

TEST_F(ColliderTemplateTest, ABadColliderFieldNamesTheTemplateAndTheField) {
    struct Case {
        const char* Component;
        const char* Field;
        const char* Problem;
    };
    // The misspelt "heigth" must be refused, not ignored. Indices count from 0, so with three
    // vertices the index 3 is one too many. Vertices without indices are refused as well, since
    // the two are only meaningful together.
    const std::vector<Case> cases = {
        {R"("type": "BoxCollider", "size": [1, -1, 1])", "size", "expected 3 numbers that are not negative"},
        {R"("type": "BoxCollider", "size": 2)", "size", "expected an array of 3 numbers"},
        {R"("type": "BoxCollider", "center": [0, 0])", "center", "expected an array of 3 numbers"},
        {R"("type": "BoxCollider", "trigger": 1)", "trigger", "expected true or false, got a number"},
        {R"("type": "SphereCollider", "radius": -0.5)", "radius", "expected a number that is not negative"},
        {R"("type": "SphereCollider", "radius": "big")", "radius", "expected a number, got a string"},
        {R"("type": "CapsuleCollider", "heigth": 2)", "heigth", "unknown field"},
        {R"("type": "MeshCollider", "vertices": [0, 0, 0, 1, 0], "indices": [0, 1, 2])", "vertices",
         "expected x, y, z numbers, three per vertex"},
        {R"("type": "MeshCollider", "vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1], "indices": [0, 1, 3])",
         "indices", "index 3 is past the 3 vertices"},
        {R"("type": "MeshCollider", "vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1], "indices": [0, 1.5, 2])",
         "indices", "expected whole numbers from 0"},
        {R"("type": "MeshCollider", "vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1], "indices": [0, 1])", "indices",
         "expected vertex indices, three per triangle"},
        {R"("type": "MeshCollider", "vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1])", "indices",
         "expected both vertices and indices, or neither to use the object's mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Component);
        try {
            // A good BoxCollider comes first and the bad component second. That is why the field
            // path starts with components[1], and why something already built has to be taken back
            // when the error comes.
            Make(std::string(R"({"components": [{"type": "BoxCollider"}, {)") + c.Component + "}]}");
            ADD_FAILURE() << "no error";
        } catch (const Scene::TemplateError& error) {
            // The whole message is compared, so it must name the template, the path to the field
            // and the problem, and nothing more.
            EXPECT_EQ(error.what(),
                      "template 't': field 'components[1]." + std::string(c.Field) + "': " + c.Problem);
        }
        // A failed template leaves nothing behind, neither the object begun nor the good collider
        // already added to it.
        EXPECT_EQ(scene.ObjectCount(), 0u);
        EXPECT_EQ(physics.ColliderCount(), 0u);
    }
}

} // namespace
} // namespace Platform::Physics
