/*
 * Ties a collider to its scene's physics world from enable to disable. Changes to the collider or
 * its transform are not applied at once: they end in NeedsSync, which queues the collider for the
 * world to bring up to date later.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TemplateFields.h"

namespace Platform::Physics {

Collider::~Collider() {
    // The scene always disables a component before freeing it; this only guards against a world
    // keeping a pointer to freed memory should that ever change.
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
}

Pose Collider::WorldPose() const {
    const Scene::Transform& own = transform();
    // The centre passes through the whole transform, so the object's scale and rotation move the
    // offset too.
    return Pose{own.TransformPoint(_center), own.Rotation(), own.LossyScale()};
}

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    NeedsSync();
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    NeedsSync();
}

void Collider::ShapeChanged() {
    // Set even without a world, whereas NeedsSync then does nothing.
    _shapeDirty = true;
    NeedsSync();
}

void Collider::OnTransformChanged(Scene::Transform& transform) {
    (void)transform;
    NeedsSync();
}

void Collider::NeedsSync() {
    // The flag keeps the collider on the list once, however many changes come before the next
    // sync.
    if (_world != nullptr && !_syncQueued) {
        _syncQueued = true;
        _world->QueueSync(*this);
    }
}

// Writes the fields without queuing a sync; the box and capsule templates call a size setter
// afterwards, which does.
void Collider::ReadCommonFields(const Scene::TemplateFields& fields) {
    _center = fields.Vector3("center", _center);
    _isTrigger = fields.Bool("trigger", _isTrigger);
}

float Collider::ReadLength(const Scene::TemplateFields& fields, std::string_view key, float fallback) {
    const float length = fields.Float(key, fallback);
    if (length < 0.0f) {
        fields.Fail(key, "expected a number that is not negative");
    }
    return length;
}

Vector3 Collider::ReadExtents(const Scene::TemplateFields& fields, std::string_view key,
                              const Vector3& fallback) {
    const Vector3 extents = fields.Vector3(key, fallback);
    if (extents.x < 0.0f || extents.y < 0.0f || extents.z < 0.0f) {
        fields.Fail(key, "expected 3 numbers that are not negative");
    }
    return extents;
}

void Collider::OnEnable() {
    // In a scene without a world the collider stays unregistered, which is why OnDisable checks
    // for null.
    if (PhysicsWorld* world = PhysicsWorld::Of(gameObject().GetScene())) {
        world->Register(*this);
    }
}

void Collider::OnDisable() {
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
}

} // namespace Platform::Physics
