/*
 * Keeps at most one collision body per registered collider in step with the scene, and turns the
 * collision world's answers back into colliders. Changed colliders wait in a list until Sync,
 * which runs ahead of the queries and the trigger step and passes on only what differs from the
 * values the body was last given. Each body carries its collider's address as user data, so a hit
 * leads back to the collider, and those being destroyed are filtered out there. The registration
 * state (world, slot, body, queued flag) lives in the collider, so Register, Unregister and the
 * destructor must keep it in agreement with the lists held here.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/common/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeValidation.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Platform::Physics {
namespace {

// Which world each scene has. Main thread only, like the scenes themselves.
std::unordered_map<const Scene::Scene*, PhysicsWorld*>& Worlds() {
    static std::unordered_map<const Scene::Scene*, PhysicsWorld*> worlds;
    return worlds;
}

std::string Describe(const Collider& collider) {
    return collider.TypeName() + " on '" + collider.gameObject().Name() + "'";
}

} // namespace

// Needs a filled hit: a default-made one has a null Collider, which would be dereferenced here.
Scene::GameObject& RaycastHit::GameObject() const {
    return Collider->gameObject();
}

PhysicsWorld::PhysicsWorld(Scene::Scene& scene) : _scene(scene) {
    // emplace leaves an existing entry alone, so the first world stays the one that Of finds.
    if (!Worlds().emplace(&scene, this).second) {
        Log::Error("PhysicsWorld: the scene has a physics world already; this one stays empty");
        return;
    }
    _installed = true;
    _hook = scene.AddFrameHook(Scene::FramePhase::Triggers, [this] { StepTriggers(); });
    // Colliders enabled before the world existed join now, in the order of their objects.
    std::vector<Collider*> existing = scene.RoleList<Collider>();
    // Stable, so several colliders on one object keep the order RoleList gave them.
    std::stable_sort(existing.begin(), existing.end(), [](const Collider* a, const Collider* b) {
        return a->gameObject().InstanceId() < b->gameObject().InstanceId();
    });
    for (Collider* collider : existing) {
        if (collider->IsActiveAndEnabled()) {
            Register(*collider);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // A world that was never installed must not erase the entry of the one that was.
    if (!_installed) {
        return;
    }
    // The hook captures this world's address, so it may not outlive the world.
    _scene.RemoveFrameHook(_hook);
    for (const Scene::WeakRef<Collider>& handle : _colliders) {
        if (Collider* collider = handle.Get()) {
            // Puts the collider back into its unregistered state by hand; Unregister would reorder
            // _colliders while this loop walks it.
            collider->transform().RemoveChangeListener(*collider);
            collider->_world = nullptr;
            collider->_body = {};
            collider->_syncQueued = false;
        }
    }
    Worlds().erase(&_scene);
}

PhysicsWorld* PhysicsWorld::Of(const Scene::Scene& scene) {
    auto found = Worlds().find(&scene);
    return found == Worlds().end() ? nullptr : found->second;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask layerMask,
                                                 QueryTriggers triggers) {
    Sync();
    return ToHits(_world.RaycastAll(origin, direction, maxDistance, layerMask, triggers));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask layerMask,
                                                QueryTriggers triggers) {
    Sync();
    std::optional<RayHit> nearest = _world.Raycast(origin, direction, maxDistance, layerMask, triggers);
    if (!nearest) {
        return std::nullopt;
    }
    if (Collider* collider = ColliderOf(nearest->Body)) {
        return RaycastHit{nearest->Point, nearest->Normal, nearest->Distance, collider};
    }
    // The nearest body belongs to a collider on its way out: the first one behind it answers.
    std::vector<RaycastHit> hits =
        ToHits(_world.RaycastAll(origin, direction, maxDistance, layerMask, triggers));
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::optional<RaycastHit> PhysicsWorld::RaycastDown(const Vector3& origin, LayerMask layerMask,
                                                    DownwardRayHint& hint) {
    const Vector3 down(0.0f, -1.0f, 0.0f);
    // Has to come before the hint is tested: waiting moves reach the collision world here and
    // change the layers' version, which is what exposes an outdated hint.
    Sync();
    if (hint.Alone && hint.Version == _world.LayersVersion(layerMask) && _world.InColumn(hint.Body, origin)) {
        if (Collider* collider = ColliderOf(hint.Body)) {
            const std::optional<RayHit> hit = _world.RaycastBody(hint.Body, origin, down, Unlimited);
            // No other body on the layers reaches into this column, so missing this one is already
            // the full answer and no wider search is needed.
            if (!hit) {
                return std::nullopt;
            }
            return RaycastHit{hit->Point, hit->Normal, hit->Distance, collider};
        }
    }
    std::optional<RaycastHit> nearest = Raycast(origin, down, Unlimited, layerMask);
    if (!nearest) {
        hint = {};
        return nearest;
    }
    // Near the edge of its body a ray takes this way every time; whether the body stands alone in its
    // column is known already while nothing on the layers has changed.
    const std::uint64_t version = _world.LayersVersion(layerMask);
    if (nearest->Collider->_body != hint.Body || version != hint.Version) {
        hint.Body = nearest->Collider->_body;
        hint.Version = version;
        hint.Alone = _world.AloneInColumn(hint.Body, layerMask);
    }
    return nearest;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, LayerMask layerMask,
                                                QueryTriggers triggers) {
    Sync();
    std::vector<Collider*> found;
    for (BodyHandle body : _world.OverlapBox(center, halfExtents, rotation, layerMask, triggers)) {
        if (Collider* collider = ColliderOf(body)) {
            found.push_back(collider);
        }
    }
    return found;
}

void PhysicsWorld::Sync() {
    // Followers are visited at every sync, queued or not, because their outside data can change
    // without a notice to this world.
    for (const Scene::WeakRef<Collider>& handle : _followers) {
        if (Collider* collider = handle.Get(); collider != nullptr && collider->_world == this) {
            Visit(*collider);
        }
    }
    // A collider leaves the list when it is let go, so every entry is alive and registered here. They
    // are visited in the order they joined: what lies together in the scene mostly lies together in the
    // collision world's tree, which takes a run of neighbours several times faster than a scattered one.
    _visiting.clear();
    for (Collider* collider : _changed) {
        // The flag means "is in _changed", so it is cleared as the entry is taken out; otherwise
        // the collider's next change would look queued already.
        collider->_syncQueued = false;
        _visiting.emplace_back(collider->_slot, collider);
    }
    // Emptied before the visits, so a collider queued during one lands in the fresh list and is
    // kept for the next sync.
    _changed.clear();
    // Slots are unique, so the pointer half of a pair never decides the order.
    std::sort(_visiting.begin(), _visiting.end());
    for (const auto& [slot, collider] : _visiting) {
        Visit(*collider);
    }
}

void PhysicsWorld::Visit(Collider& collider) {
    // Only the body goes now. The collider stays registered until Unregister, whose own DropBody
    // then finds nothing left to remove.
    if (collider.IsDestroyed()) {
        DropBody(collider);
    } else {
        SyncOne(collider);
    }
}

// Does not look at or set _syncQueued: the caller has to, or a collider could be listed twice. The
// list holds raw pointers, which is why Unregister must take a queued collider out.
void PhysicsWorld::QueueSync(Collider& collider) {
    _changed.push_back(&collider);
}

void PhysicsWorld::StepTriggers() {
    Sync();
    // Handles first: the handlers may destroy, disable or move anything, including later pairs.
    std::vector<std::pair<Scene::WeakRef<Collider>, Scene::WeakRef<Collider>>> contacts;
    for (const TriggerPair& pair : _world.StepTriggers()) {
        Collider* first = ColliderOf(pair.First);
        Collider* second = ColliderOf(pair.Second);
        // An object's own colliders overlap by make; that says nothing about the world around it.
        if (first != nullptr && second != nullptr && &first->gameObject() != &second->gameObject()) {
            contacts.emplace_back(Scene::MakeWeak(*first), Scene::MakeWeak(*second));
        }
    }
    // Each direction is checked on its own: if the first object's handler destroys the second
    // collider, the call the other way is dropped.
    for (const auto& [first, second] : contacts) {
        Deliver(first, second);
        Deliver(second, first);
    }
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._world == this) {
        return;
    }
    // A collider belongs to one world at a time; the old one must give up its body, listener and
    // list entries before the fields are overwritten.
    if (collider._world != nullptr) {
        collider._world->Unregister(collider);
    }
    collider._world = this;
    collider._slot = _colliders.size();
    _colliders.push_back(Scene::MakeWeak(collider));
    // MakeBody below reads shape, pose, layer and trigger flag afresh, so changes noted earlier
    // are covered by it.
    collider._shapeDirty = false;
    collider._syncQueued = false;
    collider.transform().AddChangeListener(collider);
    // Unregister asks this again to decide whether to search _followers, so a collider's answer
    // must not change while it is registered.
    if (collider.FollowsOutsideData()) {
        _followers.push_back(Scene::MakeWeak(collider));
    }
    MakeBody(collider, collider.WorldPose());
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider._world != this) {
        return;
    }
    DropBody(collider);
    collider.transform().RemoveChangeListener(collider);
    // A pointer left in _changed would be followed by the next Sync, perhaps after the collider is
    // freed. The flag saves searching the list when the collider is not in it.
    if (std::exchange(collider._syncQueued, false)) {
        std::erase(_changed, &collider);
    }
    if (collider.FollowsOutsideData()) {
        std::erase_if(_followers, [&collider](const Scene::WeakRef<Collider>& entry) {
            return entry.Get() == &collider || entry.Get() == nullptr;
        });
    }
    const std::size_t slot = collider._slot;
    // Fills the gap with the last entry instead of shifting the rest: with 5 colliders and slot 1
    // leaving, the one in slot 4 moves to slot 1 and must be told so. The last slot itself needs
    // no move.
    if (slot + 1 != _colliders.size()) {
        _colliders[slot] = std::move(_colliders.back());
        if (Collider* moved = _colliders[slot].Get()) {
            moved->_slot = slot;
        }
    }
    _colliders.pop_back();
    collider._world = nullptr;
}

void PhysicsWorld::SyncOne(Collider& collider) {
    const Pose pose = collider.WorldPose();
    // The dirty flag is read and cleared in one step; ShapeOutdated is asked only when it was not
    // set.
    const bool reshaped = std::exchange(collider._shapeDirty, false) || collider.ShapeOutdated();
    if (!collider._body.IsValid()) {
        // A refused body is tried again once what made it fail has changed.
        if (reshaped || (!collider._shapeRefused && pose != collider._syncedPose)) {
            MakeBody(collider, pose);
        }
        return;
    }
    if (pose != collider._syncedPose) {
        collider._syncedPose = pose;
        _world.SetPose(collider._body, pose);
    }
    if (reshaped) {
        Reshape(collider);
    }
    const int layer = collider.gameObject().Layer();
    // Reshape may just have dropped the body, so its handle is checked again here and below. The
    // synced values can then stay old, since MakeBody reads them anew.
    if (collider._body.IsValid() && layer != collider._syncedLayer) {
        collider._syncedLayer = layer;
        _world.SetLayer(collider._body, layer);
    }
    if (collider._body.IsValid() && collider.IsTrigger() != collider._syncedTrigger) {
        collider._syncedTrigger = collider.IsTrigger();
        _world.SetTrigger(collider._body, collider._syncedTrigger);
    }
}

void PhysicsWorld::MakeBody(Collider& collider, const Pose& pose) {
    // Recorded even if no body comes of it, so SyncOne can tell whether the pose has changed since
    // the failed try instead of failing and logging at every sync.
    collider._syncedPose = pose;
    collider._syncedLayer = collider.gameObject().Layer();
    collider._syncedTrigger = collider.IsTrigger();
    const Shape shape = collider.LocalShape();
    const std::string problem = ShapeProblem(shape);
    collider._shapeRefused = !problem.empty();
    if (collider._shapeRefused) {
        Log::Error("PhysicsWorld: " + Describe(collider) + " gets no body: " + problem);
        return;
    }
    // Add may still refuse and return an invalid handle; _shapeRefused is false then, which lets a
    // later pose change try again.
    collider._body = _world.Add(BodyDesc{shape, pose, collider._syncedLayer, collider._syncedTrigger,
                                         static_cast<void*>(&collider), collider.gameObject().InstanceId()});
}

void PhysicsWorld::Reshape(Collider& collider) {
    const Shape shape = collider.LocalShape();
    if (const std::string problem = ShapeProblem(shape); !problem.empty()) {
        // Keeping the old shape would leave a body that no longer matches the collider.
        Log::Error("PhysicsWorld: " + Describe(collider) + " loses its body: " + problem);
        DropBody(collider);
        // Marks the shape as the cause, so SyncOne waits for a new shape and does not retry on
        // every move.
        collider._shapeRefused = true;
        return;
    }
    _world.SetShape(collider._body, shape);
}

// Can be called twice, as the handle is cleared. Removal also forgets the body's trigger pairs, so
// a collider that gets a new body while still overlapping is reported again.
void PhysicsWorld::DropBody(Collider& collider) {
    if (collider._body.IsValid()) {
        _world.Remove(collider._body);
        collider._body = {};
    }
}

Collider* PhysicsWorld::ColliderOf(BodyHandle body) const {
    // A body exists only while its collider is registered, and a collider leaves before it is freed.
    auto* collider = static_cast<Collider*>(_world.UserData(body));
    return collider != nullptr && !collider->IsDestroyed() ? collider : nullptr;
}

// Keeps the order of the hits, but may return fewer, since those on colliders being destroyed are
// left out.
std::vector<RaycastHit> PhysicsWorld::ToHits(const std::vector<RayHit>& hits) const {
    std::vector<RaycastHit> found;
    found.reserve(hits.size());
    for (const RayHit& hit : hits) {
        if (Collider* collider = ColliderOf(hit.Body)) {
            found.push_back(RaycastHit{hit.Point, hit.Normal, hit.Distance, collider});
        }
    }
    return found;
}

// A handler may have freed, unregistered or begun destroying the collider since the pair was
// collected; each of these fails one of the tests, null first because the others dereference.
bool PhysicsWorld::Reportable(const Scene::WeakRef<Collider>& handle) const {
    const Collider* collider = handle.Get();
    return collider != nullptr && collider->_world == this && collider->_body.IsValid() &&
           !collider->IsDestroyed();
}

void PhysicsWorld::Deliver(const Scene::WeakRef<Collider>& to, const Scene::WeakRef<Collider>& other) const {
    if (Reportable(to) && Reportable(other)) {
        to->gameObject().SendTriggerEnter(*other);
    }
}

} // namespace Platform::Physics
