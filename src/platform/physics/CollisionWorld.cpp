#include "platform/physics/CollisionWorld.h"

#include "platform/common/Log.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/ShapeValidation.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <array>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

namespace Platform::Physics {
namespace {

// How far inside a body's bounds its column starts: neighbours that meet it edge to edge (tiles) are
// not in it, though the broadphase keeps their bounds wider than they are (by Bullet's contact
// threshold, 0.02, and its tree's margin for moved bodies, 0.05). A downward ray from the narrow band
// outside the column takes the full search, so the band is kept as narrow as that allows.
constexpr btScalar ColumnInset = 0.1;

// Overlaps shallower than this are touching, not overlapping: contacts of faces that only meet come
// back with depths of rounding size.
constexpr btScalar PenetrationTolerance = 1e-4;

btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 FromBullet(const btVector3& v) {
    return Vector3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}

btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    btQuaternion q(rotation.x, rotation.y, rotation.z, rotation.w);
    q.normalize();
    return btTransform(q, ToBullet(position));
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int FilterBits(LayerMask mask) {
    return static_cast<int>(mask);
}

// Where a ray enters a box, as a fraction of the ray, and the normal of the face it enters by.
struct BoxEntry {
    btScalar Fraction;
    btVector3 Normal;
};

// The ray from `from` to `to` against a box object, by the slabs of the box in its own frame. A ray
// that starts inside the box, or passes beside it, enters nothing, as with Bullet's own box test.
std::optional<BoxEntry> EnterBox(const btCollisionObject& object, const btVector3& from,
                                 const btVector3& to) {
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btTransform& pose = object.getWorldTransform();
    const btVector3 start = pose.invXform(from);
    const btVector3 delta = pose.getBasis().transpose() * (to - from);
    btScalar enter = 0;
    btScalar leave = 1;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (delta[axis] == 0) {
            if (start[axis] < -half[axis] || start[axis] > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        const btScalar low = (-half[axis] - start[axis]) / delta[axis];
        const btScalar high = (half[axis] - start[axis]) / delta[axis];
        const btScalar nearSide = std::min(low, high);
        if (nearSide > enter) {
            enter = nearSide;
            face = axis;
        }
        leave = std::min(leave, std::max(low, high));
        if (enter > leave) {
            return std::nullopt;
        }
    }
    if (face < 0) {
        return std::nullopt;
    }
    btVector3 normal(0, 0, 0);
    normal[face] = delta[face] > 0 ? -1 : 1;
    return BoxEntry{enter, pose.getBasis() * normal};
}

void Refuse(const std::string& what, const std::string& why) {
    Log::Error("CollisionWorld: " + what + " refused: " + why);
}

} // namespace

struct CollisionWorld::Impl {
    struct Body {
        btCollisionObject Object;
        ShapeBuilder::Built Collision;
        Physics::Shape Requested;
        Pose CurrentPose;
        int Layer = 0;
        bool IsTrigger = false;
        void* UserData = nullptr;
        std::uint64_t Owner = 0;
        // Order of addition: the tie-break that keeps query results repeatable.
        std::uint64_t Sequence = 0;
        BodyHandle Handle;
        // The shape's own bounds where it stands now (the broadphase keeps wider ones).
        btVector3 BoundsMin;
        btVector3 BoundsMax;
    };

    struct Slot {
        std::uint32_t Generation = 0;
        std::unique_ptr<Body> Occupant;
    };

    // A hit before it is sorted and turned into a RayHit.
    struct RawHit {
        const Body* Hit;
        btScalar Fraction;
        btVector3 Normal;
    };

    // Rays: layer and trigger filtering; either keeps every hit or narrows down to the nearest.
    struct RayCallback : btCollisionWorld::RayResultCallback {
        RayCallback(const btVector3& from, const btVector3& to, LayerMask mask, QueryTriggers triggers,
                    bool nearestOnly)
            : _from(from), _to(to), _triggers(triggers), _nearestOnly(nearestOnly) {
            // Every body carries its layer bit as its group and accepts any query group.
            m_collisionFilterGroup = FilterBits(Layers::All);
            m_collisionFilterMask = FilterBits(mask);
        }

        // Bullet asks this right before it tests the ray against the body, which is the one moment to
        // pick the ray-shape method for that body.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!RayResultCallback::needsCollision(proxy)) {
                return false;
            }
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!(_triggers == QueryTriggers::Collide || !BodyOf(object)->IsTrigger)) {
                return false;
            }
            auto& self = *const_cast<RayCallback*>(this);
            // A box is answered here, exactly and without Bullet's iterative cast, and Bullet is told
            // to skip it.
            if (object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                self.AddBoxHit(*object);
                return false;
            }
            // Bullet's default method misplaces hits on rounded shapes by whole units once they are
            // turned; this one is right on them to within a millimetre.
            self.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            return true;
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const btCollisionObject* object = result.m_collisionObject;
            btVector3 normal = normalInWorldSpace
                                   ? result.m_hitNormalLocal
                                   : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            RawHit hit{BodyOf(object), result.m_hitFraction, normal};
            if (!_nearestOnly) {
                Hits.push_back(hit);
                return m_closestHitFraction;
            }
            if (Hits.empty() || Before(hit, Hits.front())) {
                Hits.assign(1, hit);
            }
            m_collisionObject = object;
            // Leave room for hits at the same distance so that ties go to the earliest body, as in the
            // all-hits order; anything farther is pruned.
            m_closestHitFraction = std::min<btScalar>(1, Hits.front().Fraction + 1e-9);
            return m_closestHitFraction;
        }

        std::vector<RawHit> Hits;

    private:
        void AddBoxHit(const btCollisionObject& object) {
            const std::optional<BoxEntry> entry = EnterBox(object, _from, _to);
            if (entry && entry->Fraction < m_closestHitFraction) {
                btCollisionWorld::LocalRayResult result(&object, nullptr, entry->Normal, entry->Fraction);
                addSingleResult(result, true);
            }
        }

        btVector3 _from;
        btVector3 _to;
        QueryTriggers _triggers;
        bool _nearestOnly;
    };

    // Contacts of one query object against the world; keeps the bodies it really penetrates. A query
    // that is a body of the world itself (the trigger step) skips its owner's other bodies and the bodies
    // it cannot penetrate deeper than the tolerance.
    struct OverlapCallback : btCollisionWorld::ContactResultCallback {
        OverlapCallback(const btCollisionObject* query, LayerMask mask, QueryTriggers triggers,
                        const Body* queryBody = nullptr)
            : _query(query), _queryBody(queryBody), _triggers(triggers) {
            m_collisionFilterGroup = FilterBits(Layers::All);
            m_collisionFilterMask = FilterBits(mask);
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ContactResultCallback::needsCollision(proxy)) {
                return false;
            }
            const auto* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (_triggers == QueryTriggers::Ignore && body->IsTrigger) {
                return false;
            }
            return _queryBody == nullptr || MayPenetrate(*_queryBody, *body);
        }

        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                                 const btCollisionObjectWrapper* second, int, int) override {
            if (point.getDistance() < -PenetrationTolerance) {
                const btCollisionObject* other = first->getCollisionObject() == _query
                                                     ? second->getCollisionObject()
                                                     : first->getCollisionObject();
                const Body* body = BodyOf(other);
                if (Found.empty() || Found.back() != body) {
                    Found.push_back(body);
                }
            }
            return 0;
        }

        std::vector<const Body*> Found;

    private:
        const btCollisionObject* _query;
        const Body* _queryBody;
        QueryTriggers _triggers;
    };

    // Whether two bodies of the world can overlap by more than the tolerance. Moving one body by the
    // overlap of the two bounds along any axis separates the bounds, and so the shapes: the penetration
    // is never deeper than the shallowest of those overlaps. A character standing on the ground touches
    // it that way, and needs no exact test to know it.
    static bool MayPenetrate(const Body& a, const Body& b) {
        if (a.Owner != 0 && a.Owner == b.Owner) {
            return false;
        }
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar overlap = std::min(a.BoundsMax[axis], b.BoundsMax[axis]) -
                                     std::max(a.BoundsMin[axis], b.BoundsMin[axis]);
            if (overlap <= PenetrationTolerance) {
                return false;
            }
        }
        return true;
    }

    // The broadphase keeps only pairs with a trigger in them, of bodies of different owners: the
    // candidates of the trigger step. It decides from the proxies' filter masks (see ProxyMask) and reads
    // the bodies only for two large owners of one key, so the pair search touches nothing but the tree.
    struct TriggerPairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
            const auto a = static_cast<std::uint32_t>(first->m_collisionFilterMask);
            const auto b = static_cast<std::uint32_t>(second->m_collisionFilterMask);
            if (((a | b) & TriggerMaskBit) == 0) {
                return false;
            }
            const std::uint32_t key = a & OwnerKeyBits;
            if (key == ExactOwnerBit || key != (b & OwnerKeyBits)) {
                return true;
            }
            if ((key & ExactOwnerBit) != 0) {
                return false;
            }
            return BodyOf(static_cast<const btCollisionObject*>(first->m_clientObject))->Owner !=
                   BodyOf(static_cast<const btCollisionObject*>(second->m_clientObject))->Owner;
        }
    };

    // A proxy's filter mask says which query groups it accepts; queries all come with every group, so
    // any set bit accepts them, and the mask is free to carry what the pair filter needs: whether the
    // body is a trigger, and a key of its owner. An owner below 2^29 (0 for none) is its own key, marked
    // exact; a larger one is reduced to 29 bits, so two of them with one key may still differ.
    static constexpr std::uint32_t TriggerMaskBit = 1u << 31;
    static constexpr std::uint32_t AcceptsQueriesBit = 1u << 30;
    static constexpr std::uint32_t ExactOwnerBit = 1u << 29;
    static constexpr std::uint32_t OwnerTagBits = ExactOwnerBit - 1;
    static constexpr std::uint32_t OwnerKeyBits = ExactOwnerBit | OwnerTagBits;

    static int ProxyMask(const Body& body) {
        const std::uint32_t key = body.Owner <= OwnerTagBits
                                      ? ExactOwnerBit | static_cast<std::uint32_t>(body.Owner)
                                      : 1 + static_cast<std::uint32_t>(body.Owner % OwnerTagBits);
        return static_cast<int>((body.IsTrigger ? TriggerMaskBit : 0) | AcceptsQueriesBit | key);
    }

    Impl() : Dispatcher(&Configuration), Broadphase(&Pairs), World(&Dispatcher, &Broadphase, &Configuration) {
        Pairs.setOverlapFilterCallback(&OnlyTriggerPairs);
        // Pairs are looked for once a trigger step, not on every move.
        Broadphase.m_deferedcollide = true;
    }

    ~Impl() {
        for (Slot& slot : Slots) {
            if (slot.Occupant) {
                World.removeCollisionObject(&slot.Occupant->Object);
            }
        }
    }

    // Brings the broadphase's pairs up to date with the bodies moved since the last pass. The same pass
    // moves bodies that stay put from the broadphase's tree of moving bodies into its fixed one; without
    // it every body stays in the first, and each step of a walking character re-inserts it among all
    // the tiles and objects.
    void UpdatePairs() { Broadphase.calculateOverlappingPairs(&Dispatcher); }

    // Whether trigger `query` and `other` penetrate deeper than the tolerance, as an overlap query of
    // `query` finds it.
    bool Penetrates(const Body& query, const Body& other) {
        OverlapCallback callback(&query.Object, Layers::All, QueryTriggers::Collide, &query);
        World.contactPairTest(const_cast<btCollisionObject*>(&query.Object),
                              const_cast<btCollisionObject*>(&other.Object), callback);
        return !callback.Found.empty();
    }

    // Notes whether the narrow phase finds the bodies deeper in each other than the tolerance, as an
    // overlap query counts them.
    struct PenetrationResult : btManifoldResult {
        using btManifoldResult::btManifoldResult;
        void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
            Found = Found || depth < -PenetrationTolerance;
        }
        bool Found = false;
    };

    // Penetrates(query, other), with the narrow-phase algorithm for the pair made at its first test and
    // kept in the broadphase's pair (which lets it go with the pair): making one for every test, with
    // its contact manifold, costs more than the test itself.
    bool PenetratesKept(btBroadphasePair& pair, const Body& query, const Body& other) {
        const btCollisionObjectWrapper first(nullptr, query.Object.getCollisionShape(), &query.Object,
                                             query.Object.getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper second(nullptr, other.Object.getCollisionShape(), &other.Object,
                                              other.Object.getWorldTransform(), -1, -1);
        if (pair.m_algorithm == nullptr) {
            pair.m_algorithm =
                Dispatcher.findAlgorithm(&first, &second, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
            if (pair.m_algorithm == nullptr) {
                return false;
            }
        }
        PenetrationResult result(&first, &second);
        pair.m_algorithm->processCollision(&first, &second, World.getDispatchInfo(), &result);
        return result.Found;
    }

    // Whether the pair overlaps as the trigger step counts it: the overlap query of either trigger in
    // it finds the other body. The first query of a pair always comes from the same body, so the pair
    // keeps the algorithm for that one.
    bool TriggerContact(btBroadphasePair& pair, const Body& a, const Body& b) {
        if (!MayPenetrate(a, b)) {
            return false;
        }
        if (a.IsTrigger) {
            return PenetratesKept(pair, a, b) || (b.IsTrigger && Penetrates(b, a));
        }
        return PenetratesKept(pair, b, a);
    }

    // A new shape may need another kind of algorithm: the ones its pairs keep go.
    void ForgetAlgorithms(Body& body) {
        if (btBroadphaseProxy* proxy = body.Object.getBroadphaseHandle()) {
            Pairs.cleanProxyFromPairs(proxy, &Dispatcher);
        }
    }

    // A body whose trigger flag changed leaves the broadphase and comes back, so that its pairs are
    // looked for again under the new flag.
    void Reinsert(Body& body) {
        World.removeCollisionObject(&body.Object);
        Insert(body);
    }

    static const Body* BodyOf(const btCollisionObject* object) {
        return static_cast<const Body*>(object->getUserPointer());
    }

    Body* Find(BodyHandle handle) const {
        if (!handle.IsValid() || handle.Index >= Slots.size()) {
            return nullptr;
        }
        const Slot& slot = Slots[handle.Index];
        return slot.Generation == handle.Generation ? slot.Occupant.get() : nullptr;
    }

    static bool Before(const RawHit& a, const RawHit& b) {
        return a.Fraction != b.Fraction ? a.Fraction < b.Fraction : a.Hit->Sequence < b.Hit->Sequence;
    }

    void ApplyShape(Body& body) {
        ForgetAlgorithms(body);
        body.Collision = Shapes.Build(body.Requested, body.CurrentPose.Scale);
        body.Object.setCollisionShape(body.Collision.Shape);
    }

    // The body's bounds where it stands now, and the broadphase's, which are wider by Bullet's contact
    // threshold (what the world's own update of one body does, with the bounds worked out once).
    void Refresh(Body& body) {
        body.Object.getCollisionShape()->getAabb(body.Object.getWorldTransform(), body.BoundsMin,
                                                 body.BoundsMax);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        Broadphase.setAabb(body.Object.getBroadphaseHandle(), body.BoundsMin - threshold,
                           body.BoundsMax + threshold, &Dispatcher);
    }

    // Adds the object under its current layer (the layer bit is its filter group) and its proxy mask.
    void Insert(Body& body) {
        World.addCollisionObject(&body.Object, FilterBits(Layers::MaskOf(body.Layer)), ProxyMask(body));
    }

    static void ApplyTriggerFlag(Body& body) {
        int flags = body.Object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
        if (body.IsTrigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        } else {
            flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        body.Object.setCollisionFlags(flags);
    }

    RayHit ToHit(const RawHit& raw, const btVector3& from, const btVector3& to, btScalar length,
                 const btVector3& direction) const {
        btVector3 normal = raw.Normal;
        if (normal.fuzzyZero()) {
            normal = -direction;
        }
        normal.normalize();
        // Both sides of mesh triangles are solid; the normal always faces the ray.
        if (normal.dot(direction) > 0) {
            normal = -normal;
        }
        RayHit hit;
        hit.Point = FromBullet(from.lerp(to, raw.Fraction));
        hit.Normal = FromBullet(normal);
        hit.Distance = static_cast<float>(raw.Fraction * length);
        hit.Body = raw.Hit->Handle;
        hit.UserData = raw.Hit->UserData;
        return hit;
    }

    // The ends of a ray; false for one that finds nothing.
    struct RayEnds {
        btVector3 From;
        btVector3 To;
        btVector3 Unit;
        btScalar Length;
    };
    static std::optional<RayEnds> EndsOf(const Vector3& origin, const Vector3& direction, float maxDistance,
                                         LayerMask mask) {
        if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
            Log::Warning("CollisionWorld: a ray with a non-finite origin, direction or length finds nothing");
            return std::nullopt;
        }
        btVector3 unit = ToBullet(direction);
        if (unit.fuzzyZero() || maxDistance < 0 || mask == 0) {
            return std::nullopt;
        }
        unit.normalize();
        const btScalar length = std::min<btScalar>(maxDistance, MaxRayDistance);
        const btVector3 from = ToBullet(origin);
        return RayEnds{from, from + unit * length, unit, length};
    }

    std::optional<RayHit> CastOne(const Body& body, const Vector3& origin, const Vector3& direction,
                                  float maxDistance) const {
        const std::optional<RayEnds> ends = EndsOf(origin, direction, maxDistance, Layers::All);
        if (!ends) {
            return std::nullopt;
        }
        RayCallback callback(ends->From, ends->To, Layers::All, QueryTriggers::Ignore, true);
        // Boxes are answered by the callback itself, which then declines them.
        if (callback.needsCollision(const_cast<btBroadphaseProxy*>(body.Object.getBroadphaseHandle()))) {
            btTransform from = btTransform::getIdentity();
            btTransform to = btTransform::getIdentity();
            from.setOrigin(ends->From);
            to.setOrigin(ends->To);
            btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&body.Object),
                                            body.Object.getCollisionShape(), body.Object.getWorldTransform(),
                                            callback);
        }
        if (callback.Hits.empty()) {
            return std::nullopt;
        }
        return ToHit(callback.Hits.front(), ends->From, ends->To, ends->Length, ends->Unit);
    }

    std::vector<RayHit> CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                LayerMask mask, QueryTriggers triggers, bool nearestOnly) const {
        const std::optional<RayEnds> ends = EndsOf(origin, direction, maxDistance, mask);
        if (!ends) {
            return {};
        }
        const btVector3& from = ends->From;
        const btVector3& to = ends->To;
        const btVector3& unit = ends->Unit;
        const btScalar length = ends->Length;

        RayCallback callback(from, to, mask, triggers, nearestOnly);
        World.rayTest(from, to, callback);

        std::vector<RawHit>& raw = callback.Hits;
        std::sort(raw.begin(), raw.end(), Before);
        // A mesh reports each triangle it crosses; keep its nearest, one hit per body.
        std::vector<const Body*> seen;
        std::vector<RayHit> hits;
        for (const RawHit& candidate : raw) {
            if (std::find(seen.begin(), seen.end(), candidate.Hit) == seen.end()) {
                seen.push_back(candidate.Hit);
                hits.push_back(ToHit(candidate, from, to, length, unit));
            }
        }
        return hits;
    }

    // Bodies that penetrate `query`, each once, in order of addition.
    std::vector<const Body*> Overlapping(btCollisionObject& query, LayerMask mask, QueryTriggers triggers,
                                         const Body* queryBody = nullptr) {
        OverlapCallback callback(&query, mask, triggers, queryBody);
        World.contactTest(&query, callback);
        std::vector<const Body*>& found = callback.Found;
        std::sort(found.begin(), found.end(),
                  [](const Body* a, const Body* b) { return a->Sequence < b->Sequence; });
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher;
    TriggerPairFilter OnlyTriggerPairs;
    btHashedOverlappingPairCache Pairs;
    btDbvtBroadphase Broadphase;
    mutable btCollisionWorld World;
    ShapeBuilder Shapes;

    std::vector<Slot> Slots;
    std::vector<std::uint32_t> FreeSlots;
    std::size_t Count = 0;
    std::uint64_t NextSequence = 0;
    std::vector<TriggerPair> PreviousPairs;
    // Each world counts from its own start, far from any other's, so that a version kept from one
    // world never matches another's.
    std::array<std::uint64_t, 32> LayerVersions = FirstVersions();

    static std::array<std::uint64_t, 32> FirstVersions() {
        static std::uint64_t worlds = 0;
        std::array<std::uint64_t, 32> versions;
        versions.fill(++worlds << 40);
        return versions;
    }

    void Touch(const Body& body) { ++LayerVersions[static_cast<std::size_t>(body.Layer)]; }

    // How many bodies are triggers: without any, the trigger step has nothing to look for.
    std::size_t TriggerCount = 0;

    void SetTriggerFlag(Body& body, bool isTrigger) {
        if (body.IsTrigger != isTrigger) {
            TriggerCount = isTrigger ? TriggerCount + 1 : TriggerCount - 1;
        }
        body.IsTrigger = isTrigger;
        ApplyTriggerFlag(body);
    }
};

CollisionWorld::CollisionWorld() : _impl(std::make_unique<Impl>()) {}

CollisionWorld::~CollisionWorld() = default;

BodyHandle CollisionWorld::Add(const BodyDesc& desc) {
    std::string problem = ShapeProblem(desc.Shape);
    if (problem.empty()) {
        problem = PoseProblem(desc.Pose);
    }
    if (problem.empty() && !Layers::IsValid(desc.Layer)) {
        problem = "layer " + std::to_string(desc.Layer) + " is outside 0..31";
    }
    if (!problem.empty()) {
        Refuse("a new body", problem);
        return {};
    }

    std::uint32_t index;
    if (!_impl->FreeSlots.empty()) {
        index = _impl->FreeSlots.back();
        _impl->FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_impl->Slots.size());
        _impl->Slots.emplace_back();
    }
    Impl::Slot& slot = _impl->Slots[index];
    ++slot.Generation;
    if (slot.Generation == 0) {
        slot.Generation = 1;
    }
    slot.Occupant = std::make_unique<Impl::Body>();
    Impl::Body& body = *slot.Occupant;
    body.Requested = desc.Shape;
    body.CurrentPose = desc.Pose;
    body.Layer = desc.Layer;
    body.UserData = desc.UserData;
    body.Owner = desc.Owner;
    body.Sequence = _impl->NextSequence++;
    body.Handle = BodyHandle{index, slot.Generation};

    body.Object.setUserPointer(&body);
    body.Object.setWorldTransform(ToBullet(desc.Pose.Position, desc.Pose.Rotation));
    _impl->SetTriggerFlag(body, desc.IsTrigger);
    _impl->ApplyShape(body);
    _impl->Insert(body);
    _impl->Touch(body);
    body.Object.getCollisionShape()->getAabb(body.Object.getWorldTransform(), body.BoundsMin, body.BoundsMax);
    ++_impl->Count;
    return body.Handle;
}

bool CollisionWorld::Remove(BodyHandle handle) {
    Impl::Body* body = _impl->Find(handle);
    if (body == nullptr) {
        return false;
    }
    _impl->World.removeCollisionObject(&body->Object);
    _impl->Touch(*body);
    _impl->SetTriggerFlag(*body, false);
    Impl::Slot& slot = _impl->Slots[handle.Index];
    slot.Occupant.reset();
    _impl->FreeSlots.push_back(handle.Index);
    --_impl->Count;
    return true;
}

bool CollisionWorld::Contains(BodyHandle handle) const {
    return _impl->Find(handle) != nullptr;
}

std::size_t CollisionWorld::BodyCount() const {
    return _impl->Count;
}

bool CollisionWorld::SetPose(BodyHandle handle, const Pose& pose) {
    Impl::Body* body = _impl->Find(handle);
    if (body == nullptr) {
        return false;
    }
    if (std::string problem = PoseProblem(pose); !problem.empty()) {
        Refuse("a pose", problem);
        return false;
    }
    _impl->Touch(*body);
    const bool rescaled = pose.Scale != body->CurrentPose.Scale;
    body->CurrentPose = pose;
    body->Object.setWorldTransform(ToBullet(pose.Position, pose.Rotation));
    if (rescaled) {
        _impl->ApplyShape(*body);
    }
    _impl->Refresh(*body);
    return true;
}

bool CollisionWorld::SetShape(BodyHandle handle, const Shape& shape) {
    Impl::Body* body = _impl->Find(handle);
    if (body == nullptr) {
        return false;
    }
    if (std::string problem = ShapeProblem(shape); !problem.empty()) {
        Refuse("a shape", problem);
        return false;
    }
    body->Requested = shape;
    _impl->Touch(*body);
    _impl->ApplyShape(*body);
    _impl->Refresh(*body);
    return true;
}

bool CollisionWorld::SetLayer(BodyHandle handle, int layer) {
    Impl::Body* body = _impl->Find(handle);
    if (body == nullptr) {
        return false;
    }
    if (!Layers::IsValid(layer)) {
        Refuse("a layer", "layer " + std::to_string(layer) + " is outside 0..31");
        return false;
    }
    _impl->Touch(*body);
    body->Layer = layer;
    _impl->Touch(*body);
    // Queries read the filter bits from the broadphase entry, so changing them there is enough.
    body->Object.getBroadphaseHandle()->m_collisionFilterGroup = FilterBits(Layers::MaskOf(layer));
    return true;
}

bool CollisionWorld::SetTrigger(BodyHandle handle, bool isTrigger) {
    Impl::Body* body = _impl->Find(handle);
    if (body == nullptr) {
        return false;
    }
    _impl->Touch(*body);
    const bool changed = body->IsTrigger != isTrigger;
    _impl->SetTriggerFlag(*body, isTrigger);
    if (changed) {
        _impl->Reinsert(*body);
    }
    return true;
}

void* CollisionWorld::UserData(BodyHandle handle) const {
    const Impl::Body* body = _impl->Find(handle);
    return body != nullptr ? body->UserData : nullptr;
}

std::vector<RayHit> CollisionWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                               float maxDistance, LayerMask layerMask,
                                               QueryTriggers triggers) const {
    return _impl->CastRay(origin, direction, maxDistance, layerMask, triggers, false);
}

std::optional<RayHit> CollisionWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                              float maxDistance, LayerMask layerMask,
                                              QueryTriggers triggers) const {
    std::vector<RayHit> hits = _impl->CastRay(origin, direction, maxDistance, layerMask, triggers, true);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::uint64_t CollisionWorld::LayersVersion(LayerMask layerMask) const {
    std::uint64_t version = 0;
    for (std::size_t layer = 0; layer < _impl->LayerVersions.size(); ++layer) {
        if ((layerMask >> layer) & 1u) {
            version += _impl->LayerVersions[layer];
        }
    }
    return version;
}

bool CollisionWorld::AloneInColumn(BodyHandle handle, LayerMask layerMask) const {
    const Impl::Body* body = _impl->Find(handle);
    if (body == nullptr) {
        return false;
    }
    struct Others : btBroadphaseAabbCallback {
        const btCollisionObject* Own = nullptr;
        int Mask = 0;
        bool Found = false;
        bool process(const btBroadphaseProxy* proxy) override {
            if (proxy->m_clientObject != Own && (proxy->m_collisionFilterGroup & Mask) != 0) {
                Found = true;
            }
            return true;
        }
    } others;
    others.Own = &body->Object;
    others.Mask = FilterBits(layerMask);
    const btScalar height = MaxRayDistance * 2;
    _impl->Broadphase.aabbTest(
        btVector3(body->BoundsMin.x() + ColumnInset, -height, body->BoundsMin.z() + ColumnInset),
        btVector3(body->BoundsMax.x() - ColumnInset, height, body->BoundsMax.z() - ColumnInset), others);
    return !others.Found;
}

bool CollisionWorld::InColumn(BodyHandle handle, const Vector3& point) const {
    const Impl::Body* body = _impl->Find(handle);
    return body != nullptr && point.x >= body->BoundsMin.x() + ColumnInset &&
           point.x <= body->BoundsMax.x() - ColumnInset && point.z >= body->BoundsMin.z() + ColumnInset &&
           point.z <= body->BoundsMax.z() - ColumnInset;
}

std::optional<RayHit> CollisionWorld::RaycastBody(BodyHandle handle, const Vector3& origin,
                                                  const Vector3& direction, float maxDistance) const {
    const Impl::Body* body = _impl->Find(handle);
    return body == nullptr ? std::nullopt : _impl->CastOne(*body, origin, direction, maxDistance);
}

std::vector<BodyHandle> CollisionWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                   const Quaternion& rotation, LayerMask layerMask,
                                                   QueryTriggers triggers) const {
    Pose pose{center, rotation, Vector3(1.0f)};
    std::string problem = PoseProblem(pose);
    if (problem.empty() && !IsFinite(halfExtents)) {
        problem = "half extents must be finite";
    }
    if (!problem.empty()) {
        Log::Warning("CollisionWorld: a box overlap query finds nothing: " + problem);
        return {};
    }
    if (layerMask == 0) {
        return {};
    }
    btBoxShape box(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(ToBullet(center, rotation));

    std::vector<BodyHandle> handles;
    for (const Impl::Body* body : _impl->Overlapping(query, layerMask, triggers)) {
        handles.push_back(body->Handle);
    }
    return handles;
}

std::vector<TriggerPair> CollisionWorld::StepTriggers() {
    if (_impl->TriggerCount == 0) {
        // No pair can have a trigger in it, and the cache holds none.
        _impl->PreviousPairs.clear();
        return {};
    }
    _impl->UpdatePairs();
    std::vector<TriggerPair> current;
    btBroadphasePairArray& candidates = _impl->Pairs.getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        const Impl::Body& a =
            *Impl::BodyOf(static_cast<const btCollisionObject*>(candidates[i].m_pProxy0->m_clientObject));
        const Impl::Body& b =
            *Impl::BodyOf(static_cast<const btCollisionObject*>(candidates[i].m_pProxy1->m_clientObject));
        if (_impl->TriggerContact(candidates[i], a, b)) {
            current.push_back(TriggerPair{std::min(a.Handle, b.Handle), std::max(a.Handle, b.Handle)});
        }
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());

    std::vector<TriggerPair> entered;
    std::set_difference(current.begin(), current.end(), _impl->PreviousPairs.begin(),
                        _impl->PreviousPairs.end(), std::back_inserter(entered));
    _impl->PreviousPairs = std::move(current);
    return entered;
}

} // namespace Platform::Physics
