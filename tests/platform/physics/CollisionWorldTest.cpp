/*
 * Pins down how a CollisionWorld answers ray casts, box overlaps and trigger steps, and how it
 * treats bad input and stale handles. A test starts with an empty world, adds bodies at
 * hand-picked places and compares the answers with values worked out from the geometry. Most
 * answers are turned into lists of names, so one comparison checks both which bodies were found
 * and in what order. Ray hits get their names through the user data pointer, while overlaps and
 * trigger pairs go through a map from handle to name. Trigger steps depend on earlier ones,
 * because a step reports only pairs that were not overlapping at the previous step.
 */
#include "platform/physics/CollisionWorld.h"

#include "platform/common/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Platform::Physics {
namespace {

using Names = std::vector<std::string>;

constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
// Serves as an endless ray length, and also as the infinite value that bodies and overlap queries
// must refuse.
constexpr float Unlimited = std::numeric_limits<float>::infinity();

// A world whose bodies carry names as user data, so results read as lists of names.
class CollisionWorldTest : public ::testing::Test {
protected:
    // TearDown switches the console back on without looking at what the setting was before.
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // Registers a body under a name that both lookup paths can find. Tests that expect a refusal
    // call World.Add directly, since this helper fails the test when the handle is invalid.
    BodyHandle Add(const std::string& name, Shape shape, Vector3 position, int layer = 0,
                   bool trigger = false, Quaternion rotation = Scene::IdentityRotation,
                   Vector3 scale = Vector3(1.0f)) {
        // Each name has its own heap allocation because the body keeps a raw pointer to it.
        // Strings stored directly in the vector would move when it grows and leave earlier bodies
        // with dangling user data.
        _names.push_back(std::make_unique<std::string>(name));
        BodyDesc desc{std::move(shape), Pose{position, rotation, scale}, layer, trigger, _names.back().get()};
        BodyHandle handle = World.Add(desc);
        // An EXPECT rather than an ASSERT, because the fatal form returns without a value and does
        // not compile in a function that returns a handle.
        EXPECT_TRUE(handle.IsValid()) << name;
        // Entries are not erased when a body leaves the world, so a removed body's handle can
        // still be named.
        _byHandle[handle] = name;
        return handle;
    }

    // The size is given as half extents: the default 0.5 makes a cube of side 1, so a box at y = 5
    // has its top at 5.5.
    BodyHandle AddBox(const std::string& name, Vector3 position, Vector3 half = Vector3(0.5f), int layer = 0,
                      bool trigger = false) {
        return Add(name, BoxShape{half}, position, layer, trigger);
    }

    // Works only for bodies registered through Add, since the user data is dereferenced as a
    // string without a null check.
    static std::string NameOf(const RayHit& hit) { return *static_cast<const std::string*>(hit.UserData); }

    std::vector<std::string> NamesOf(const std::vector<RayHit>& hits) const {
        std::vector<std::string> names;
        for (const RayHit& hit : hits) {
            names.push_back(NameOf(hit));
        }
        return names;
    }

    // Uses at(), so a handle that did not come from Add throws and fails the test rather than
    // yielding an empty name.
    std::vector<std::string> NamesOf(const std::vector<BodyHandle>& handles) const {
        std::vector<std::string> names;
        for (BodyHandle handle : handles) {
            names.push_back(_byHandle.at(handle));
        }
        return names;
    }

    // Joins the two names in the order the pair holds them, so expectations such as "sensor+wall"
    // also fix which body comes first.
    std::vector<std::string> NamesOf(const std::vector<TriggerPair>& pairs) const {
        std::vector<std::string> names;
        for (const TriggerPair& pair : pairs) {
            names.push_back(_byHandle.at(pair.First) + "+" + _byHandle.at(pair.Second));
        }
        return names;
    }

    // Casts a ray of infinite length straight down. By default it skips triggers and the layers
    // left out of the default mask, so a test that wants those must ask for them.
    std::vector<std::string> DownFrom(Vector3 origin, LayerMask mask = Layers::DefaultRaycast,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const {
        return NamesOf(World.RaycastAll(origin, Down, Unlimited, mask, triggers));
    }

    // Declared before the names and therefore destroyed after them, so user data must not be read
    // while the world is being torn down.
    CollisionWorld World;

private:
    // Owns the strings that the bodies' user data points to.
    std::vector<std::unique_ptr<std::string>> _names;
    std::map<BodyHandle, std::string> _byHandle;
};

// A column of boxes under one downward ray, added out of height order, on assorted layers.
TEST_F(CollisionWorldTest, RayHitsAreSortedByDistanceAndFilteredByLayer) {
    // The tops lie at 20.5, 15.5, 10.5, 5.5 and 0.5, so a ray from y = 100 meets roof, ignored,
    // tree, volume and ground in that order, which is not the order of addition.
    AddBox("ground", {0, 0, 0}, {2.5f, 0.5f, 2.5f}, 8);
    AddBox("roof", {0, 20, 0}, Vector3(0.5f), 0);
    AddBox("ignored", {0, 15, 0}, Vector3(0.5f), Layers::IgnoreRaycast);
    AddBox("tree", {0, 10, 0}, Vector3(0.5f), 5);
    AddBox("volume", {0, 5, 0}, Vector3(0.5f), 0, true);

    struct Case {
        const char* Label;
        LayerMask Mask;
        QueryTriggers Triggers;
        Names Expected;
    };
    // Layer mask and trigger setting filter independently. The volume is on layer 0, which the
    // default mask includes, yet it shows up only when triggers are asked for; a mask of zero
    // finds nothing even then.
    const std::vector<Case> cases = {
        {"default mask", Layers::DefaultRaycast, QueryTriggers::Ignore, {"roof", "tree", "ground"}},
        {"all layers", Layers::All, QueryTriggers::Ignore, {"roof", "ignored", "tree", "ground"}},
        {"with triggers",
         Layers::DefaultRaycast,
         QueryTriggers::Collide,
         {"roof", "tree", "volume", "ground"}},
        {"map tiles only", Layers::MaskOf(8), QueryTriggers::Ignore, {"ground"}},
        {"two layers", Layers::MaskOf(5) | Layers::MaskOf(8), QueryTriggers::Ignore, {"tree", "ground"}},
        {"ignore layer alone", Layers::MaskOf(2), QueryTriggers::Ignore, {"ignored"}},
        {"empty layer", Layers::MaskOf(31), QueryTriggers::Collide, {}},
        {"no layers", 0, QueryTriggers::Collide, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownFrom({0, 100, 0}, c.Mask, c.Triggers), c.Expected) << c.Label;
    }
}

TEST_F(CollisionWorldTest, HitReportsPointNormalDistanceAndBody) {
    BodyHandle tile = AddBox("tile", {3, 2, -4}, {2.5f, 0.5f, 2.5f}, 8);
    // The direction has length 2 on purpose. The distance must still come out in world units: from
    // 12 down to the top at 2.5 is 9.5, not the 4.75 that counting in direction lengths would
    // give.
    std::vector<RayHit> hits = World.RaycastAll({3.5f, 12, -4.25f}, {0, -2, 0}, 100);
    // Fatal, because the lines below index the first hit.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].Point.x, 3.5f, 1e-5f);
    EXPECT_NEAR(hits[0].Point.y, 2.5f, 1e-5f);
    EXPECT_NEAR(hits[0].Point.z, -4.25f, 1e-5f);
    EXPECT_NEAR(hits[0].Normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hits[0].Distance, 9.5f, 1e-5f);
    EXPECT_EQ(hits[0].Body, tile);

    // A sideways ray at a face: the normal faces back along the ray.
    std::optional<RayHit> side = World.Raycast({-10, 2, -4}, {1, 0, 0}, 100);
    ASSERT_TRUE(side);
    // The tile's near face is at 3 - 2.5 = 0.5, which is 10.5 away from the start at x = -10.
    EXPECT_NEAR(side->Point.x, 0.5f, 1e-5f);
    EXPECT_NEAR(side->Normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(side->Distance, 10.5f, 1e-5f);
}

TEST_F(CollisionWorldTest, NearestHitIsTheFirstOfAllHits) {
    // The farther box is added first, so returning the first body added would fail. The box named
    // "aside" spans x from 2.5 to 3.5 and is never under the ray.
    AddBox("far", {0, 0, 0});
    AddBox("near", {0, 5, 0});
    AddBox("trigger", {0, 8, 0}, Vector3(0.5f), 0, true);
    AddBox("aside", {3, 9, 0});

    std::optional<RayHit> nearest = World.Raycast({0, 10, 0}, Down, Unlimited);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(NameOf(*nearest), "near");
    EXPECT_NEAR(nearest->Distance, 4.5f, 1e-5f);

    // All the bodies are on layer 0, so it is the trigger setting and not the wider mask that
    // changes the answer. The trigger's top at 8.5 is 1.5 below the origin, ahead of "near" at
    // 4.5.
    std::optional<RayHit> withTriggers =
        World.Raycast({0, 10, 0}, Down, Unlimited, Layers::All, QueryTriggers::Collide);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(NameOf(*withTriggers), "trigger");

    // The ray's length bounds the search: "near" starts 4.5 below the origin.
    EXPECT_FALSE(World.Raycast({0, 10, 0}, Down, 4.4f));
    // A length of 4.4 ends at y = 5.6, just above the top at 5.5, while 4.6 ends at 5.4, just
    // inside the box.
    EXPECT_TRUE(World.Raycast({0, 10, 0}, Down, 4.6f));
    EXPECT_FALSE(World.Raycast({0, 10, 0}, {0, 1, 0}, Unlimited));
}

TEST_F(CollisionWorldTest, EqualDistancesKeepTheOrderOfAddition) {
    // Twin tiles in one place: the ray meets both tops at once.
    AddBox("first", {0, 0, 0}, {2.5f, 0.5f, 2.5f});
    // Added between the twins but closer to the ray's start, so the result has to be sorted by
    // distance first and by order of addition only on a tie.
    AddBox("above", {1, 5, 1}, Vector3(0.5f), 0, true);
    AddBox("second", {0, 0, 0}, {2.5f, 0.5f, 2.5f});
    EXPECT_EQ(DownFrom({1, 10, 1}, Layers::All, QueryTriggers::Collide), (Names{"above", "first", "second"}));
    // The single-hit query must break the tie the same way as the full list; the trigger above is
    // skipped by default.
    std::optional<RayHit> nearest = World.Raycast({1, 10, 1}, Down, Unlimited);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(NameOf(*nearest), "first");
}

// A ray passing just outside an edge must miss; the single-precision library reported such rays as hits.
TEST_F(CollisionWorldTest, RaysJustOutsideAnEdgeMiss) {
    // Placed far from the origin, where floats are coarse: neighbouring values near 1000 are about
    // 0.00006 apart and near 2000 about 0.00012. The offsets of 0.002 used below are still well
    // resolved there.
    AddBox("tile", {1000, 0, 2000}, {2.5f, 0.5f, 2.5f});
    Add("turned", BoxShape{{1, 1, 1}}, {0, 0, 50}, 0, false, Scene::Euler(0, 45, 0));
    // Distance from the centre to a corner of the turned box seen from above. Turned by 45
    // degrees, a box of half extent 1 points a corner along x and reaches 1.414 instead of 1.
    const float diagonal = std::sqrt(2.0f);

    struct Case {
        const char* Label;
        Vector3 Origin;
        bool Hits;
    };
    const std::vector<Case> cases = {
        {"past +x edge", {1002.502f, 10, 2000}, false},
        {"inside +x edge", {1002.498f, 10, 2000}, true},
        {"past -z edge", {1000, 10, 1997.498f}, false},
        {"past a corner", {1002.502f, 10, 2002.502f}, false},
        {"inside a corner", {1002.49f, 10, 2002.49f}, true},
        {"past the turned box's corner", {diagonal + 0.002f, 10, 50}, false},
        {"inside the turned box's corner", {diagonal - 0.002f, 10, 50}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(World.Raycast(c.Origin, Down, Unlimited).has_value(), c.Hits) << c.Label;
    }
    // Sideways, grazing the top face from outside.
    EXPECT_FALSE(World.Raycast({900, 0.502f, 2000}, {1, 0, 0}, Unlimited));
}

TEST_F(CollisionWorldTest, EveryShapeKindIsHitAtItsSurface) {
    // Height rises with z as y = z + 1, from 0 at z = -1 to 2 at z = 1. The ray at the centre
    // lands on the diagonal that both triangles share, so it also checks that no gap opens along
    // that edge.
    auto ramp = std::make_shared<TriangleMesh>(TriangleMesh{
        {{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}},
        {0, 1, 2, 0, 2, 3},
    });
    Add("sphere", SphereShape{1.5f}, {0, 0, 0});
    // The second number is the full height with the caps included: 3.0 puts the top at 1.5.
    Add("capsule", CapsuleShape{0.5f, 3.0f}, {10, 0, 0});
    // A height of 0.4 is less than the diameter of 1, so no straight part is left and the radius
    // of 0.5 alone decides the top.
    Add("flat capsule", CapsuleShape{0.5f, 0.4f}, {20, 0, 0});
    Add("ramp", MeshShape{ramp}, {30, 0, 0});
    Add("scaled sphere", SphereShape{1.0f}, {40, 0, 0}, 0, false, Scene::IdentityRotation, {1, 3, 2});
    // The radius takes the larger of the x and z scales, 0.5 * 2 = 1, and the height takes the y
    // scale, 2 * 2 = 4, which puts the top at 2.
    Add("scaled capsule", CapsuleShape{0.5f, 2.0f}, {50, 0, 0}, 0, false, Scene::IdentityRotation, {2, 2, 1});
    Add("scaled ramp", MeshShape{ramp}, {60, 0, 0}, 0, false, Scene::IdentityRotation, {1, 2, 1});
    // Turned about z, the capsule lies along x with its cap centres 1 to either side. At 70.8 the
    // ray meets the straight part at height 0.5; at 71.4 it is 0.4 past a cap centre, giving
    // sqrt(0.25 - 0.16) = 0.3.
    Add("lying capsule", CapsuleShape{0.5f, 3.0f}, {70, 0, 0}, 0, false, Scene::Euler(0, 0, 90));

    // Rounded surfaces are found to within a millimetre, flat ones exactly.
    struct Case {
        const char* Label;
        Vector3 Origin;
        float SurfaceY;
        // Cases on flat surfaces leave this out and get the tight tolerance.
        float Tolerance = 1e-5f;
    };
    const std::vector<Case> cases = {
        {"sphere", {0, 10, 0}, 1.5f, 1e-3f},
        {"capsule: half height", {10, 10, 0}, 1.5f, 1e-3f},
        {"capsule shorter than its width is a sphere", {20, 10, 0}, 0.5f, 1e-3f},
        {"mesh, halfway up the ramp", {30, 10, 0}, 1.0f},
        {"sphere sized by its largest scale", {40, 10, 0}, 3.0f, 1e-3f},
        {"capsule: radius from x and z, length from y", {50, 10, 0}, 2.0f, 1e-3f},
        {"mesh scaled", {60, 10, 0}, 2.0f},
        {"capsule turned on its side", {70.8f, 10, 0}, 0.5f, 1e-3f},
        {"end cap of a turned capsule", {71.4f, 10, 0}, 0.3f, 1e-3f},
    };
    for (const Case& c : cases) {
        std::optional<RayHit> hit = World.Raycast(c.Origin, Down, Unlimited);
        ASSERT_TRUE(hit) << c.Label;
        EXPECT_NEAR(hit->Point.y, c.SurfaceY, c.Tolerance) << c.Label;
        EXPECT_NEAR(glm::length(hit->Normal), 1.0f, 1e-4f) << c.Label;
        // The rays come from above, so a normal pointing down would mean the far side was
        // reported.
        EXPECT_GT(hit->Normal.y, 0.0f) << c.Label;
    }
    // The ramp's normal leans back against the slope, and its underside is solid too.
    std::optional<RayHit> slope = World.Raycast({30, 10, 0}, Down, Unlimited);
    ASSERT_TRUE(slope);
    EXPECT_NEAR(slope->Normal.z, -1.0f / std::sqrt(2.0f), 1e-4f);
    // From below, the same triangles are hit at the same height, but the normal flips to face the
    // ray: a mesh blocks rays from both sides whatever its winding.
    std::optional<RayHit> under = World.Raycast({30, -10, 0}, {0, 1, 0}, Unlimited);
    ASSERT_TRUE(under);
    EXPECT_NEAR(under->Point.y, 1.0f, 1e-4f);
    EXPECT_LT(under->Normal.y, 0.0f);
}

TEST_F(CollisionWorldTest, AMeshCrossedTwiceIsReportedOnceAtItsNearestTriangle) {
    // Two parallel squares in one mesh: the ray crosses both.
    auto layers = std::make_shared<TriangleMesh>(TriangleMesh{
        {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {-1, 3, -1}, {1, 3, -1}, {1, 3, 1}, {-1, 3, 1}},
        {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7},
    });
    // The lower square's triangles come first in the index list, so stopping at the first triangle
    // hit would report y = 0 instead of 3.
    Add("shelves", MeshShape{layers}, {0, 0, 0});
    AddBox("floor", {0, -2, 0});
    std::vector<RayHit> hits = World.RaycastAll({0, 10, 0}, Down, Unlimited);
    EXPECT_EQ(NamesOf(hits), (Names{"shelves", "floor"}));
    // The comparison above does not stop the test on failure, so this guards the indexing that
    // follows.
    ASSERT_FALSE(hits.empty());
    EXPECT_NEAR(hits[0].Point.y, 3.0f, 1e-5f);
}

TEST_F(CollisionWorldTest, MovedBodiesAreFoundAtTheirNewPlace) {
    BodyHandle box = AddBox("box", {0, 0, 0});
    // Moving must also refresh whatever the ray search relies on: the old place has to be empty
    // and the new one occupied.
    ASSERT_TRUE(World.SetPose(box, Pose{{100, 0, 0}}));
    EXPECT_EQ(DownFrom({0, 10, 0}), Names{});
    EXPECT_EQ(DownFrom({100, 10, 0}), Names{"box"});

    // Scale grows the shape; a new shape replaces the old one.
    ASSERT_TRUE(World.SetPose(box, Pose{{100, 0, 0}, Scene::IdentityRotation, {10, 1, 1}}));
    // A half extent of 0.5 scaled by 10 reaches from 95 to 105, so x = 104 is now over the box.
    EXPECT_EQ(DownFrom({104, 10, 0}), Names{"box"});
    // Replacing the shape keeps the pose and its scale. The sphere takes the largest scale, 0.5 *
    // 10 = 5, so 104 is still covered and 106 is not.
    ASSERT_TRUE(World.SetShape(box, SphereShape{0.5f}));
    EXPECT_EQ(DownFrom({104, 10, 0}), Names{"box"});
    EXPECT_EQ(DownFrom({106, 10, 0}), Names{});

    ASSERT_TRUE(World.SetLayer(box, Layers::IgnoreRaycast));
    EXPECT_EQ(DownFrom({100, 10, 0}), Names{});
    ASSERT_TRUE(World.SetLayer(box, 3));
    // Layer 3 is in the default mask, so from here on only the trigger flag hides the body, and
    // clearing it brings the body back.
    ASSERT_TRUE(World.SetTrigger(box, true));
    EXPECT_EQ(DownFrom({100, 10, 0}), Names{});
    ASSERT_TRUE(World.SetTrigger(box, false));
    EXPECT_EQ(DownFrom({100, 10, 0}), Names{"box"});
}

TEST_F(CollisionWorldTest, RemovedBodiesAreGoneAndTheirHandlesStayInvalid) {
    BodyHandle first = AddBox("first", {0, 0, 0});
    ASSERT_TRUE(World.Remove(first));
    EXPECT_FALSE(World.Contains(first));
    EXPECT_EQ(World.BodyCount(), 0u);
    EXPECT_EQ(DownFrom({0, 10, 0}), Names{});

    // The slot is reused; the old handle must not reach the new body.
    BodyHandle second = AddBox("second", {0, 0, 0});
    // Equal indices with unequal handles show that a handle carries more than its slot number,
    // which is what lets the world tell the old body from the new one.
    EXPECT_EQ(second.Index, first.Index);
    EXPECT_NE(second, first);
    // Calls through the stale handle must fail without touching the body now in that slot. The ray
    // below still finds "second" at the origin, so the refused move to x = 50 had no effect.
    EXPECT_FALSE(World.Remove(first));
    EXPECT_FALSE(World.SetPose(first, Pose{{50, 0, 0}}));
    EXPECT_FALSE(World.SetLayer(first, 4));
    EXPECT_EQ(World.UserData(first), nullptr);
    EXPECT_EQ(DownFrom({0, 10, 0}), Names{"second"});
    EXPECT_FALSE(World.Remove(BodyHandle{}));
}

TEST_F(CollisionWorldTest, BadBodiesAndPosesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three vertices allow indices 0 to 2, so the 3 points past the end.
    auto outOfRange =
        std::make_shared<TriangleMesh>(TriangleMesh{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}});
    auto partial = std::make_shared<TriangleMesh>(TriangleMesh{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}});
    auto nanVertex =
        std::make_shared<TriangleMesh>(TriangleMesh{{{0, nan, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}});

    struct Case {
        const char* Label;
        BodyDesc Desc;
    };
    // Each entry spoils one thing and leaves the rest ordinary, so a failure names the check that
    // is missing. The checks cover layer range, shape sizes, mesh contents and pose.
    const std::vector<Case> cases = {
        {"layer 32", {BoxShape{}, {}, 32}},
        {"layer -1", {BoxShape{}, {}, -1}},
        {"negative half extent", {BoxShape{{1, -1, 1}}, {}}},
        {"infinite radius", {SphereShape{Unlimited}, {}}},
        {"negative capsule height", {CapsuleShape{0.5f, -2}, {}}},
        {"no mesh", {MeshShape{}, {}}},
        {"index past the vertices", {MeshShape{outOfRange}, {}}},
        {"indices not in threes", {MeshShape{partial}, {}}},
        {"vertex not a number", {MeshShape{nanVertex}, {}}},
        {"position not a number", {BoxShape{}, {{nan, 0, 0}}}},
        {"zero rotation", {BoxShape{}, {{0, 0, 0}, Quaternion(0, 0, 0, 0)}}},
        {"infinite scale", {BoxShape{}, {{0, 0, 0}, Scene::IdentityRotation, {1, Unlimited, 1}}}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(World.Add(c.Desc).IsValid()) << c.Label;
    }
    // A refused body must leave nothing behind, so the count stays at zero after all the attempts.
    EXPECT_EQ(World.BodyCount(), 0u);

    BodyHandle box = AddBox("box", {0, 0, 0});
    EXPECT_FALSE(World.SetPose(box, Pose{{0, nan, 0}}));
    EXPECT_FALSE(World.SetShape(box, BoxShape{{-1, 1, 1}}));
    // The ray that follows looks only at layer 0, so it proves the layer unchanged as well as the
    // position and shape.
    EXPECT_FALSE(World.SetLayer(box, 40));
    // Refused changes leave the body as it was.
    EXPECT_EQ(DownFrom({0, 10, 0}, Layers::MaskOf(0)), Names{"box"});
}

TEST_F(CollisionWorldTest, DegenerateRaysFindNothing) {
    AddBox("box", {0, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A zero direction, a negative or NaN length and a NaN origin or direction give an empty
    // result rather than an error, so callers need not check rays beforehand.
    EXPECT_TRUE(World.RaycastAll({0, 10, 0}, {0, 0, 0}, 100).empty());
    EXPECT_TRUE(World.RaycastAll({0, 10, 0}, Down, -1).empty());
    EXPECT_TRUE(World.RaycastAll({0, 10, 0}, Down, nan).empty());
    EXPECT_TRUE(World.RaycastAll({nan, 10, 0}, Down, 100).empty());
    EXPECT_FALSE(World.Raycast({0, 10, 0}, {0, nan, 0}, 100));
    // The direction's length does not matter.
    EXPECT_EQ(NamesOf(World.RaycastAll({0, 10, 0}, {0, -1e-3f, 0}, 100)), Names{"box"});
}

TEST_F(CollisionWorldTest, BoxOverlapIsExact) {
    AddBox("cube", {0, 0, 0}, Vector3(1.0f));
    AddBox("tile", {10, 0, 0}, {2.5f, 0.5f, 2.5f}, 8);
    Add("ball", SphereShape{1.0f}, {20, 0, 0});
    Add("turned", BoxShape{Vector3(1.0f)}, {30, 0, 0}, 0, false, Scene::Euler(0, 45, 0));
    // Overlaps differ from ray casts in their defaults: with no mask or trigger setting given,
    // this body and the trigger below are both found.
    AddBox("hidden", {40, 0, 0}, Vector3(1.0f), Layers::IgnoreRaycast);
    AddBox("volume", {50, 0, 0}, Vector3(1.0f), 0, true);
    const Quaternion upright = Scene::IdentityRotation;
    const Quaternion turned = Scene::Euler(0, 45, 0);

    struct Case {
        const char* Label;
        Vector3 Center;
        Vector3 Half;
        Quaternion Rotation;
        Names Expected;
    };
    // Sharing only a face is not an overlap: a box spanning x from 1 to 3 misses the cube that
    // ends at 1. Other cases overlap in bounds alone. The box at (21.9, 1.9) has its nearest
    // corner 0.9 and 0.9 from the ball's centre, a distance of 1.27 against a radius of 1; at
    // (21.4, 1.4) that distance is 0.57 and it counts.
    const std::vector<Case> cases = {
        {"overlapping", {1.5f, 0, 0}, Vector3(1.0f), upright, {"cube"}},
        {"touching a face", {2, 0, 0}, Vector3(1.0f), upright, {}},
        {"apart", {2.1f, 0, 0}, Vector3(1.0f), upright, {}},
        {"inside", {0, 0, 0}, Vector3(0.1f), upright, {"cube"}},
        {"enclosing", {0, 0, 0}, Vector3(5.0f), upright, {"cube"}},
        {"tall box over a tile", {10, 0, 0}, {1, 100, 1}, upright, {"tile"}},
        {"box corner in the sphere's bounds but not in it", {21.9f, 1.9f, 0}, Vector3(1.0f), upright, {}},
        {"box corner in the sphere", {21.4f, 1.4f, 0}, Vector3(1.0f), upright, {"ball"}},
        // The turned body's corner reaches x = 30 + 1.414; a box from 31.5 is within its bounds only.
        {"beside a turned body", {32.5f, 0, 0}, Vector3(1.0f), upright, {}},
        {"on a turned body's corner", {32.3f, 0, 0}, Vector3(1.0f), upright, {"turned"}},
        {"turned box beside a cube", {2.3f, 0, 2.3f}, Vector3(1.0f), turned, {}},
        {"turned box reaching a cube", {2.3f, 0, 0}, Vector3(1.0f), turned, {"cube"}},
        {"ignore-raycast layer counts", {40, 0, 0}, Vector3(1.0f), upright, {"hidden"}},
        {"triggers count", {50, 0, 0}, Vector3(1.0f), upright, {"volume"}},
        {"wide box, order of addition",
         {25, 0, 0},
         {30, 1, 1},
         upright,
         {"cube", "tile", "ball", "turned", "hidden", "volume"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesOf(World.OverlapBox(c.Center, c.Half, c.Rotation)), c.Expected) << c.Label;
    }
    // The same wide box that finds six bodies is narrowed by the mask to the one on layer 8.
    EXPECT_EQ(NamesOf(World.OverlapBox({25, 0, 0}, {30, 1, 1}, upright, Layers::MaskOf(8))), Names{"tile"});
    EXPECT_EQ(
        NamesOf(World.OverlapBox({50, 0, 0}, Vector3(1.0f), upright, Layers::All, QueryTriggers::Ignore)),
        Names{});
    // A centre that is not finite gives an empty result, as degenerate rays do.
    EXPECT_TRUE(World.OverlapBox({Unlimited, 0, 0}, Vector3(1.0f)).empty());
}

TEST_F(CollisionWorldTest, BoxOverlapFindsMeshTriangles) {
    // The floor has no thickness, so a box overlaps it only by crossing the plane y = 0 within 5
    // of the centre. The second box starts at y = 0.5 and the third at x = 6, and both miss.
    auto floor = std::make_shared<TriangleMesh>(TriangleMesh{
        {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
        {0, 1, 2, 0, 2, 3},
    });
    Add("floor", MeshShape{floor}, {0, 0, 0});
    EXPECT_EQ(NamesOf(World.OverlapBox({0, 0, 0}, Vector3(1.0f))), Names{"floor"});
    EXPECT_EQ(NamesOf(World.OverlapBox({0, 1.5f, 0}, Vector3(1.0f))), Names{});
    EXPECT_EQ(NamesOf(World.OverlapBox({7, 0, 0}, Vector3(1.0f))), Names{});
}

TEST_F(CollisionWorldTest, TriggerPairsFireOncePerNewOverlap) {
    BodyHandle sensor = AddBox("sensor", {0, 0, 0}, Vector3(1.0f), 0, true);
    // With half extents of 1 and 0.5, the walker is inside the sensor while its x is strictly
    // between -1.5 and 1.5.
    BodyHandle walker = AddBox("walker", {10, 0, 0}, Vector3(0.5f));
    // Two solids overlapping each other; only the wall reaches into the sensor.
    AddBox("wall", {0, 0, 1.2f}, Vector3(0.5f), 3);
    // Spans z from 1.5 to 2.5, so it overlaps the wall, which ends at 1.7, but not the sensor,
    // which ends at 1. Two solids make no pair.
    AddBox("wall neighbour", {0, 0, 2.0f}, Vector3(0.5f));

    EXPECT_EQ(NamesOf(World.StepTriggers()), Names{"sensor+wall"}) << "present from the start";

    struct Step {
        const char* Label;
        Vector3 WalkerAt;
        Names Entered;
    };
    // The order matters, since each step is judged against the one before. Staying inside reports
    // nothing, leaving reports nothing either, and only a return after a step outside fires again.
    const std::vector<Step> steps = {
        {"apart", {10, 0, 0}, {}},
        {"moves in", {1.2f, 0, 0}, {"sensor+walker"}},
        {"stays", {1.0f, 0, 0}, {}},
        {"still inside", {0.0f, 0, 0}, {}},
        {"moves out", {-5, 0, 0}, {}},
        {"moves in again", {-1.2f, 0, 0}, {"sensor+walker"}},
        {"touching only is out", {-1.5f, 0, 0}, {}},
        {"in once more", {-1.4f, 0, 0}, {"sensor+walker"}},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(World.SetPose(walker, Pose{step.WalkerAt}));
        EXPECT_EQ(NamesOf(World.StepTriggers()), step.Entered) << step.Label;
    }

    // Removing the trigger ends its pairs; a new trigger in the same place fires anew.
    ASSERT_TRUE(World.Remove(sensor));
    EXPECT_EQ(NamesOf(World.StepTriggers()), Names{});
    // A half extent of 1.6 is enough to reach the neighbour at z = 1.5 as well. The new sensor
    // comes first in the pairs although it was added last, because it takes the slot the removed
    // one freed.
    AddBox("new sensor", {0, 0, 0}, Vector3(1.6f), 0, true);
    EXPECT_EQ(NamesOf(World.StepTriggers()),
              (Names{"new sensor+walker", "new sensor+wall", "new sensor+wall neighbour"}));
}

// A pair tested step after step keeps what it learnt about its shapes; a body that changes shape or
// scale in the middle of an overlap must be tested as it is now.
TEST_F(CollisionWorldTest, TriggerPairsFollowBodiesThatChangeShapeWhileOverlapping) {
    AddBox("sensor", {0, 0, 0}, Vector3(1.0f), 0, true);
    // The solid stays at x = 1.3 while its shape changes, so it must extend more than 0.3 towards
    // the sensor, which ends at x = 1, to overlap it.
    const BodyHandle solid = Add("solid", CapsuleShape{0.5f, 2.0f}, {1.3f, 0, 0});
    struct Step {
        const char* Label;
        Shape NewShape;
        Vector3 Scale;
        Names Entered;
    };
    // A radius or half extent of 0.5 reaches in to 0.8, while a radius of 0.25 stops at 1.05 and
    // the box scaled by 0.2 at 1.2. Swapping the box for a sphere that also reaches in reports
    // nothing, because the overlap between the two bodies never ended.
    const std::vector<Step> steps = {
        {"a capsule reaching in", CapsuleShape{0.5f, 2.0f}, Vector3(1.0f), {"sensor+solid"}},
        {"still in", CapsuleShape{0.5f, 2.0f}, Vector3(1.0f), {}},
        {"a small sphere outside", SphereShape{0.2f}, Vector3(1.0f), {}},
        {"a box reaching in", BoxShape{Vector3(0.5f)}, Vector3(1.0f), {"sensor+solid"}},
        {"the box scaled down, outside", BoxShape{Vector3(0.5f)}, Vector3(0.2f), {}},
        {"scaled back", BoxShape{Vector3(0.5f)}, Vector3(1.0f), {"sensor+solid"}},
        {"a sphere reaching in", SphereShape{0.5f}, Vector3(1.0f), {}},
        {"the sphere outside", SphereShape{0.25f}, Vector3(1.0f), {}},
        {"the sphere reaching in again", SphereShape{0.5f}, Vector3(1.0f), {"sensor+solid"}},
        {"the sphere outside once more", SphereShape{0.25f}, Vector3(1.0f), {}},
        // A wall of one triangle standing in the sensor: a concave shape, tested another way.
        {"a mesh reaching in",
         MeshShape{std::make_shared<TriangleMesh>(
             TriangleMesh{{{-0.8f, -2.0f, -2.0f}, {-0.4f, 2.0f, -2.0f}, {-0.6f, 0.0f, 2.0f}}, {0, 1, 2}})},
         Vector3(1.0f),
         {"sensor+solid"}},
    };
    for (const Step& step : steps) {
        // Shape and scale are both set before the step, so a mix of the new shape with the old
        // scale is never tested.
        ASSERT_TRUE(World.SetShape(solid, step.NewShape)) << step.Label;
        ASSERT_TRUE(World.SetPose(solid, Pose{{1.3f, 0, 0}, Scene::IdentityRotation, step.Scale}))
            << step.Label;
        EXPECT_EQ(NamesOf(World.StepTriggers()), step.Entered) << step.Label;
    }
}

TEST_F(CollisionWorldTest, TriggerPairsNeedATriggerAndCountTwoTriggersOnce) {
    AddBox("solid a", {0, 0, 0});
    AddBox("solid b", {0.5f, 0, 0});
    // The two triggers sit on different layers, one of them ignored by ray casts, and still pair
    // up: layers do not filter trigger pairs.
    BodyHandle left = AddBox("left", {20, 0, 0}, Vector3(0.5f), Layers::IgnoreRaycast, true);
    AddBox("right", {20.5f, 0, 0}, Vector3(0.5f), 9, true);
    // Both bodies are triggers, yet the overlap is listed once and not again as "right+left". The
    // overlapping solids a and b are absent because neither is a trigger.
    EXPECT_EQ(NamesOf(World.StepTriggers()), Names{"left+right"});
    EXPECT_EQ(NamesOf(World.StepTriggers()), Names{});

    // A body that stops being a trigger ends the pair; becoming one again starts it anew.
    ASSERT_TRUE(World.SetTrigger(left, false));
    // Spans -0.25 to 0.75 and so overlaps both solids, but as a plain solid it makes no pair until
    // the flag is set again.
    ASSERT_TRUE(World.SetPose(left, Pose{{0.25f, 0, 0}}));
    EXPECT_EQ(NamesOf(World.StepTriggers()), Names{});
    ASSERT_TRUE(World.SetTrigger(left, true));
    // The trigger is named second here, so the order within a pair does not tell which body is the
    // trigger.
    EXPECT_EQ(NamesOf(World.StepTriggers()), (Names{"solid a+left", "solid b+left"}));
}

TEST_F(CollisionWorldTest, BodiesOfOneOwnerMakeNoTriggerPair) {
    // Large owners share compact keys: one modulus apart, or small and large with equal low digits.
    constexpr std::uint64_t Far = (1ull << 29) - 1;
    struct Case {
        std::uint64_t TriggerOwner;
        std::uint64_t SolidOwner;
        bool Paired;
    };
    // Owner 0 means no owner, so two such bodies still pair. Otherwise only equal owners are kept
    // apart. The last case has owners 3 * Far apart, which leave the same remainder modulo Far,
    // and they must still count as different.
    const std::vector<Case> cases = {
        {0, 0, true},
        {7, 7, false},
        {7, 8, true},
        {7, 0, true},
        {0, 7, true},
        {Far, Far, false},
        {Far, Far + 1, true},
        {7, 6 + Far, true},
        {7 + Far, 7 + Far, false},
        {1ull << 40, (1ull << 40) + Far * 3, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Vector3 at(10.0f * static_cast<float>(i), 0.0f, 0.0f);
        // Built directly because the fixture's Add takes no owner. The user data is null and the
        // handles are not in the name map, so only the number of pairs is checked.
        const BodyHandle trigger =
            World.Add(BodyDesc{BoxShape{Vector3(0.5f)}, Pose{at}, 0, true, nullptr, c.TriggerOwner});
        // Shifted by 0.5, so the two unit boxes overlap by half and only ownership can keep them
        // from pairing.
        const BodyHandle solid = World.Add(BodyDesc{BoxShape{Vector3(0.5f)}, Pose{at + Vector3(0.5f, 0, 0)},
                                                    0, false, nullptr, c.SolidOwner});
        const std::vector<TriggerPair> entered = World.StepTriggers();
        EXPECT_EQ(entered.size(), c.Paired ? 1u : 0u) << c.TriggerOwner << " and " << c.SolidOwner;
        // Both bodies go before the next case, so a later step can report only that case's own
        // pair.
        World.Remove(trigger);
        World.Remove(solid);
    }
}

} // namespace
} // namespace Platform::Physics
