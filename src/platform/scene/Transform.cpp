/*
 * Keeps the parent and child links and the local pose of each transform, and derives world values
 * from them on demand. Setters write local values and stamp the transform with a fresh number from
 * one process-wide counter; world setters first convert into the parent's space and then use the
 * local ones. World reads go through RefreshWorld, which climbs to the root and recomputes what is
 * out of date on the way back down. Listener counts are kept along each parent chain, so
 * attaching, detaching and listener changes must all adjust them.
 */
#include "platform/scene/Transform.h"

#include "platform/common/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Platform::Scene {

namespace {

// A scale this close to zero can't be divided out when a child keeps its world scale.
constexpr float MinScale = 1e-8f;

// World scale 6 under parent scale 2 gives 3; under parent scale 0 it stays 6 instead of becoming
// infinite.
float DivideScale(float world, float parent) {
    return std::abs(parent) < MinScale ? world : world / parent;
}

// Main thread only, like the scenes whose transforms take them.
std::uint64_t LastChangeSerial = 0;

} // namespace

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    MarkChanged();
}

namespace {
// A quaternion of length 2 is halved. One of zero or non-finite length becomes the identity, which
// keeps NaN out of the local rotation and so out of every descendant's world values.
Quaternion Normalised(const Quaternion& rotation) {
    const float length = glm::length(rotation);
    return (length > 0.0f && std::isfinite(length)) ? rotation / length : IdentityRotation;
}
} // namespace

void Transform::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = Normalised(rotation);
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = Normalised(rotation);
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    MarkChanged();
}

Vector3 Transform::Position() const {
    RefreshWorld();
    return _worldPosition;
}

void Transform::SetPosition(const Vector3& position) {
    if (_parent == nullptr) {
        SetLocalPosition(position);
        return;
    }
    // The w of 1 makes the parent's translation count. With an unrotated parent at (10, 0, 0) and
    // scale 2, world (14, 0, 0) becomes local (2, 0, 0).
    SetLocalPosition(Vector3(_parent->CachedWorldToLocal() * Vector4(position, 1.0f)));
}

Quaternion Transform::Rotation() const {
    return CachedRotation();
}

void Transform::SetRotation(const Quaternion& rotation) {
    if (_parent == nullptr) {
        SetLocalRotation(rotation);
        return;
    }
    // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
    // products don't commute. Under a parent turned 90 degrees about Y, a wanted 120 degrees about
    // Y gives a local 30.
    SetLocalRotation(glm::inverse(_parent->CachedRotation()) * rotation);
}

void Transform::SetLocalPoses(const std::vector<LocalPose>& poses) {
    if (poses.empty()) {
        return;
    }
    const std::uint64_t serial = ++LastChangeSerial;
    for (const LocalPose& pose : poses) {
        // IsChildOf excludes the transform itself, hence the separate test for `this`, and null is
        // tested before the call through the pointer. A refused part is logged and skipped; the
        // others still get their poses.
        if (pose.Part != this && (pose.Part == nullptr || !pose.Part->IsChildOf(*this))) {
            Log::Error("Transform::SetLocalPoses: a part outside the subtree of '" + gameObject().Name() +
                       "'");
            continue;
        }
        pose.Part->_localPosition = pose.Position;
        pose.Part->_localRotation = Normalised(pose.Rotation);
        pose.Part->Stamp(serial);
    }
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (_parent == nullptr) {
        SetLocalPositionAndRotation(position, rotation);
        return;
    }
    // One combined change, so listeners hear once, not twice as with SetPosition followed by
    // SetRotation.
    SetLocalPositionAndRotation(Vector3(_parent->CachedWorldToLocal() * Vector4(position, 1.0f)),
                                glm::inverse(_parent->CachedRotation()) * rotation);
}

Vector3 Transform::LossyScale() const {
    RefreshWorld();
    return _lossyScale;
}

Vector3 Transform::Forward() const {
    return Rotation() * Axis::Forward;
}
Vector3 Transform::Right() const {
    return Rotation() * Axis::Right;
}
Vector3 Transform::Up() const {
    return Rotation() * Axis::Up;
}

// The product is translate * rotate * scale, so a point is scaled first and moved last. With scale
// 2, position (5, 0, 0) and no rotation, (1, 0, 0) maps to (7, 0, 0).
Matrix4 Transform::LocalMatrix() const {
    Matrix4 matrix = glm::translate(Matrix4(1.0f), _localPosition);
    matrix *= glm::mat4_cast(_localRotation);
    return glm::scale(matrix, _localScale);
}

Matrix4 Transform::LocalToWorldMatrix() const {
    return CachedLocalToWorld();
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return CachedWorldToLocal();
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    return Vector3(CachedLocalToWorld() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return Vector3(CachedWorldToLocal() * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return Rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    SetRotation(LookRotation(worldTarget - Position(), worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) {
        return;
    }
    // A cycle would keep the loops that follow _parent upwards from ever ending.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        Log::Error("SetParent: '" + gameObject().Name() + "' can't be placed under itself or its own child");
        return;
    }
    if (parent != nullptr && &parent->gameObject().GetScene() != &gameObject().GetScene()) {
        Log::Error("SetParent: '" + gameObject().Name() + "' and '" + parent->gameObject().Name() +
                   "' belong to different scenes");
        return;
    }
    // Read before detaching: once _parent is cleared, these would give the local values instead.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    DetachFromParent();
    AttachTo(parent);
    if (keepWorld) {
        // The new parent is already in place, so the world setters convert the saved values into
        // its space.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent == nullptr ? Vector3(1.0f) : parent->LossyScale();
        // Divided axis by axis, the inverse of how RefreshWorld multiplies scales down the chain.
        // A new root divides by 1 and takes its old world scale as its local one.
        SetLocalScale({DivideScale(worldScale.x, parentScale.x), DivideScale(worldScale.y, parentScale.y),
                       DivideScale(worldScale.z, parentScale.z)});
    }
    // A child put under an object that is on its way out goes with it.
    if (parent != nullptr && parent->gameObject().IsDestroyed()) {
        gameObject().MarkDestroyPending();
    }
    gameObject().RefreshActiveState();
}

Transform* Transform::Root() {
    Transform* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return root;
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
}

// Each name is matched against direct children only. For "arm/hand" the head is "arm" and the rest
// is searched below it; if the first "arm" has no "hand", the next sibling named "arm" is tried.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->gameObject().Name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child;
        }
        if (Transform* found = child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* current = _parent; current != nullptr; current = current->_parent) {
        if (current == &ancestor) {
            return true;
        }
    }
    return false;
}

// A root reports 0. For a child the search succeeds because AttachTo put it in the parent's list.
std::size_t Transform::SiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index counts positions among the other siblings: in [A, B,
    // C], moving A to 1 gives [B, A, C]. SetAsLastSibling passes one too many and relies on this
    // clamp.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    if (_parent != nullptr) {
        SetSiblingIndex(_parent->_children.size());
    }
}

// Expects a transform that is already detached, or it would stay in the old parent's list too. The
// new parents take over the listener count of the whole subtree, and the new stamp makes cached
// world values below out of date.
void Transform::AttachTo(Transform* parent) {
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(this);
        parent->CountListeners(_listenersBelow);
    }
    MarkChanged();
}

void Transform::DetachFromParent() {
    if (_parent == nullptr) {
        return;
    }
    // Has to run while _parent is still set, since the count is taken off the old parent and
    // everything above it. No stamp is made here; in SetParent the AttachTo that follows makes it.
    _parent->CountListeners(-_listenersBelow);
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

// The newest stamp on the way to the root: own 5 under a parent at 9 gives 9. No world value is
// computed.
std::uint64_t Transform::ChangeSerial() const {
    std::uint64_t serial = _ownSerial;
    for (const Transform* parent = _parent; parent != nullptr; parent = parent->_parent) {
        serial = std::max(serial, parent->_ownSerial);
    }
    return serial;
}

std::uint64_t Transform::LatestChangeSerial() {
    return LastChangeSerial;
}

void Transform::AddChangeListener(ChangeListener& listener) {
    // A listener is held once, so the count rises by one for each entry and RemoveChangeListener
    // can take off exactly one.
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end()) {
        _listeners.push_back(&listener);
        CountListeners(1);
    }
}

void Transform::RemoveChangeListener(ChangeListener& listener) {
    if (std::erase(_listeners, &listener) > 0) {
        CountListeners(-1);
    }
}

void Transform::CountListeners(long count) {
    for (Transform* current = this; current != nullptr; current = current->_parent) {
        current->_listenersBelow += count;
    }
}

void Transform::MarkChanged() {
    Stamp(++LastChangeSerial);
}

void Transform::Stamp(std::uint64_t serial) {
    // Stored before the listeners are told, so a listener asking for ChangeSerial already sees the
    // new number.
    _ownSerial = serial;
    if (_listenersBelow > 0) {
        TellListenersBelow();
    }
}

void Transform::TellListenersBelow() {
    TellListeners();
    for (Transform* child : _children) {
        // A count of 0 covers the whole branch, so it is skipped without a visit.
        if (child->_listenersBelow > 0) {
            child->TellListenersBelow();
        }
    }
}

void Transform::TellListeners() {
    // A listener must not add or remove listeners of this transform from its call: that would
    // change the vector being walked. It is handed the transform it is registered on, which may
    // lie below the one that was set.
    for (ChangeListener* listener : _listeners) {
        listener->OnTransformChanged(*this);
    }
}

std::uint64_t Transform::RefreshWorld() const {
    // The parent is refreshed before the comparison, so its cached values are current when they
    // are used below. Own 4, parent 7 and a cache from 4 give 7, so the values are computed again
    // and kept as 7.
    const std::uint64_t serial = std::max(_ownSerial, _parent == nullptr ? 0 : _parent->RefreshWorld());
    // Tested for equality because NotComputed is the largest possible number; a "newer than" test
    // would never compute the first time.
    if (serial == _worldSerial) {
        return serial;
    }
    const Matrix4 local = LocalMatrix();
    if (_parent == nullptr) {
        _localToWorld = local;
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    } else {
        _localToWorld = _parent->_localToWorld * local;
        _worldPosition = Vector3(_parent->_localToWorld * Vector4(_localPosition, 1.0f));
        // Normalised at each level so rounding errors don't build up down a deep hierarchy.
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _lossyScale = _parent->_lossyScale * _localScale;
    }
    _worldSerial = serial;
    return serial;
}

const Matrix4& Transform::CachedLocalToWorld() const {
    RefreshWorld();
    return _localToWorld;
}

const Matrix4& Transform::CachedWorldToLocal() const {
    const std::uint64_t serial = RefreshWorld();
    // The inverse has its own serial, so reads that only need the forward matrix don't pay for it.
    // The reference returned is to the cache, which a later refresh may overwrite.
    if (_inverseSerial != serial) {
        _worldToLocal = glm::inverse(_localToWorld);
        _inverseSerial = serial;
    }
    return _worldToLocal;
}

const Quaternion& Transform::CachedRotation() const {
    RefreshWorld();
    return _worldRotation;
}

} // namespace Platform::Scene
