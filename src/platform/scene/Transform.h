#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform::Scene {

// Position, rotation and scale of a GameObject relative to its parent, and the place of the object in
// the hierarchy. World values go through every parent: position by the parents' full
// translate-rotate-scale chain, rotation as the product of the parents' rotations.
//
// The world values are cached: a change (a setter, a new parent) stamps the transform with a new change
// serial, and the serial of a descendant is the newest of its own and its parents'. A cache computed at an
// older serial than that is out of date, so the first read after a change computes the values once, and a
// change costs the same whatever lies below it. The change listeners of the transform and of every
// descendant are told at once (the walk goes only down the branches that have listeners).
class Transform : public Component {
public:
    // Hears that the world pose of a transform changed (it, or one of its parents, was set or moved),
    // or the layer of its object.
    // Called from inside the setter: a listener notes the change and must not touch the hierarchy.
    class ChangeListener {
    public:
        virtual void OnTransformChanged(Transform& transform) = 0;

    protected:
        ~ChangeListener() = default;
    };

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    // Both at once, as one change: what moves an object every frame marks its subtree once.
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // New local positions and rotations for several transforms of this one's subtree (itself included),
    // stamped with one change serial: posing a model's parts costs one stamp per part, and the model's
    // own pose (and whoever listens to it) is untouched.
    struct LocalPose {
        Transform* Part;
        Vector3 Position;
        Quaternion Rotation;
    };
    void SetLocalPoses(const std::vector<LocalPose>& poses);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The scale of the object in world space, ignoring the skew a rotated non-uniform parent adds.
    Vector3 LossyScale() const;

    // Euler angles in degrees, each read back in [0, 360).
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

    // The object's axes in world space.
    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    Matrix4 LocalMatrix() const;
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    // Directions are rotated only (no scale).
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;

    // Moves by a world-space offset.
    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Turns so that Forward() points at `worldTarget`.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Axis::Up);

    Transform* Parent() const { return _parent; }
    // Re-parents (nullptr makes a root). With keepWorld the world position, rotation and scale stay as
    // they were; otherwise the local values stay. Refuses (logs) a parent that is this object, one of
    // its descendants, or an object of another scene.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* Root();

    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // A descendant by name, or by a path of names separated by '/'; nullptr when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The serial of the last change marked on this transform. Serials grow across all transforms of
    // the process, so "changed since I looked" is ChangeSerial() > the serial seen then.
    std::uint64_t ChangeSerial() const;
    // The newest serial handed out so far.
    static std::uint64_t LatestChangeSerial();

    // A listener stays until removed; adding one twice is harmless. The transform does not own it.
    void AddChangeListener(ChangeListener& listener);
    void RemoveChangeListener(ChangeListener& listener);

    std::string TypeName() const override { return "Transform"; }

protected:
    // Transforms have no frame calls, and the scene never lists them for any.
    void Update() final {}
    void LateUpdate() final {}

    // Marks this transform (and so every descendant) changed. Derived transforms call it from setters of
    // values their own cached results depend on.
    void MarkChanged();

private:
    friend class GameObject;
    friend class Scene;

    void AttachTo(Transform* parent);
    void DetachFromParent();
    void Stamp(std::uint64_t serial);
    // Tells the listeners of this transform and of its descendants.
    void TellListenersBelow();
    void TellListeners();
    // Adds `count` to the listeners counted below this transform and every parent.
    void CountListeners(long count);
    // Brings the cached world values up to date, parents first; returns the change serial they are for.
    std::uint64_t RefreshWorld() const;
    const Matrix4& CachedLocalToWorld() const;
    const Matrix4& CachedWorldToLocal() const;
    const Quaternion& CachedRotation() const;

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation = IdentityRotation;
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::vector<ChangeListener*> _listeners;
    // Listeners on this transform and its descendants.
    long _listenersBelow = 0;
    // The serial of the last change of this transform itself.
    std::uint64_t _ownSerial = 0;

    mutable Matrix4 _localToWorld{1.0f};
    mutable Matrix4 _worldToLocal{1.0f};
    mutable Vector3 _worldPosition{0.0f};
    mutable Quaternion _worldRotation = IdentityRotation;
    mutable Vector3 _lossyScale{1.0f};
    // The change serials the cached values were computed at; none at first.
    static constexpr std::uint64_t NotComputed = ~std::uint64_t{0};
    mutable std::uint64_t _worldSerial = NotComputed;
    mutable std::uint64_t _inverseSerial = NotComputed;
};

} // namespace Platform::Scene
