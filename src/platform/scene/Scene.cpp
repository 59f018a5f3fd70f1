/*
 * Owns the scene's objects and drives them through a frame as a fixed series of phases, each with
 * its own serial number. New components are numbered, offered to the role lists and update lists,
 * queued for Start, then awoken at once or when the outermost DeferredAwake ends. Destroying just
 * marks and queues; the last phase of the frame runs the destroy calls, clears raw pointers from
 * the lists and then frees memory, in that order. Because callbacks may add or remove nearly
 * anything, the loops here work on copies, by index, or through weak handles looked up again
 * before use.
 */
#include "platform/scene/Scene.h"

#include "platform/common/Log.h"
#include "platform/scene/LifecycleCall.h"
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace Platform::Scene {

namespace {

// Ends a frame-in-progress flag however RunFrame is left.
class FrameScope {
public:
    explicit FrameScope(bool& inFrame) : _inFrame(inFrame) { _inFrame = true; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
    ~FrameScope() { _inFrame = false; }

private:
    bool& _inFrame;
};

} // namespace

// The clock is declared before the scheduler in the class, so it is already built when the
// scheduler binds its reference to it. Keep that member order.
Scene::Scene() : _routines(std::make_unique<RoutineScheduler>(_clock)) {}

Scene::~Scene() {
    // Every behaviour hears it is going while every other object still exists; only then is memory freed.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        _objects[i]->MarkDestroyPending();
    }
    // Both loops go by index and read the size again each time, since an OnDestroy handler may
    // create objects or add components. Those land at the end of the vectors and are visited too.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject& object = *_objects[i];
        for (std::size_t j = 0; j < object._components.size(); ++j) {
            object._components[j]->RunDestroy();
        }
    }
    // Links are cut before the first object is freed, so no transform is left pointing at a parent
    // or child that went earlier in the clear.
    for (auto& object : _objects) {
        object->_transform->_children.clear();
        object->_transform->_parent = nullptr;
    }
    // Cleared here rather than left to the member destructors, so the components are freed while
    // the role lists, the clock and the scheduler still exist.
    _objects.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    return CreateObject(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent, std::unique_ptr<Transform> transform) {
    if (!transform) {
        transform = std::make_unique<Transform>();
    }
    if (parent != nullptr && &parent->GetScene() != this) {
        Log::Error("CreateObject: the parent of '" + name + "' belongs to another scene; made a root object");
        parent = nullptr;
    }
    _objects.push_back(
        std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(transform))));
    GameObject& object = *_objects.back();
    if (parent != nullptr) {
        object._transform->AttachTo(parent->_transform);
        // A child made under a parent that is going takes the same mark. This has to come before
        // OnComponentAttached, which reads the mark to keep the Transform out of the role lists.
        if (parent->IsDestroyed()) {
            object.MarkDestroyPending();
        }
        object.RefreshActiveState();
    }
    // Set before attaching, because OnComponentAttached tests it once to decide whether the
    // component joins the update lists.
    object._transform->MarkWithoutFrameCalls();
    OnComponentAttached(*object._transform);
    return object;
}

void Scene::Destroy(GameObject& object) {
    if (&object.GetScene() != this) {
        Log::Error("Destroy: '" + object.Name() + "' belongs to another scene");
        return;
    }
    if (object.IsDestroyed()) {
        return;
    }
    object.MarkDestroyPending();
    // A handle is queued, not a pointer, so an object freed before the queue is read shows up as
    // null. The queue is emptied in the DeferredDestroy phase, so a request made outside a frame
    // waits for the next RunFrame.
    _destroyQueue.push_back(object.Handle());
}

void Scene::Destroy(const ObjectHandle& object) {
    if (GameObject* target = object.Get()) {
        Destroy(*target);
    }
}

void Scene::Destroy(Component& component) {
    if (!component.HasGameObject() || &component.gameObject().GetScene() != this) {
        Log::Error("Destroy: the component is not on an object of this scene");
        return;
    }
    if (&component == &component.gameObject().transform()) {
        Log::Error("Destroy: the Transform of '" + component.gameObject().Name() +
                   "' can't be removed; destroy the object instead");
        return;
    }
    if (component.IsDestroyed()) {
        return;
    }
    // The mark takes effect at once: the update walks skip the component and role scans leave it
    // out, while its memory stays until the DeferredDestroy phase.
    component._destroyPending = true;
    _roles.NoteDestroying();
    _componentDestroyQueue.push_back(component.Handle());
}

void Scene::RunFrame(float deltaSeconds) {
    // A nested frame would advance the phase serial and walk the update lists again while the
    // outer walk may be compacting them.
    if (_inFrame) {
        Log::Error("Scene::RunFrame was called from inside a frame; ignored");
        return;
    }
    FrameScope scope(_inFrame);
    _clock.BeginFrame(deltaSeconds);

    BeginPhase(FramePhase::Input);
    RunHooks(FramePhase::Input);

    BeginPhase(FramePhase::Tick);
    RunTickables();
    RunHooks(FramePhase::Tick);

    BeginPhase(FramePhase::Update);
    RunUpdates();
    RunHooks(FramePhase::Update);

    BeginPhase(FramePhase::Routines);
    _routines->RunDue();
    RunHooks(FramePhase::Routines);

    BeginPhase(FramePhase::LateUpdate);
    RunLateUpdates();
    RunHooks(FramePhase::LateUpdate);

    BeginPhase(FramePhase::Triggers);
    RunHooks(FramePhase::Triggers);

    BeginPhase(FramePhase::Draw);
    RunHooks(FramePhase::Draw);

    BeginPhase(FramePhase::EndOfFrame);
    _routines->RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    BeginPhase(FramePhase::DeferredDestroy);
    // Last of the scene's work in a frame, so objects destroyed in an earlier phase keep their
    // memory through that frame. Hooks of this phase run after the memory is freed; what they
    // destroy goes in the next frame.
    RunDeferredDestroys();
    RunHooks(FramePhase::DeferredDestroy);
}

void Scene::AddTickable(ITickable& tickable) {
    if (std::find(_tickables.begin(), _tickables.end(), &tickable) != _tickables.end()) {
        Log::Warning("AddTickable: already registered; ignored");
        return;
    }
    _tickables.push_back(&tickable);
}

void Scene::RemoveTickable(ITickable& tickable) {
    std::erase(_tickables, &tickable);
}

Scene::HookId Scene::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    // Ids count up from 1 and are not reused, so 0 can stand for no hook and an old id can't
    // remove a newer hook.
    const HookId id = ++_lastHookId;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Scene::RemoveFrameHook(HookId id) {
    std::erase_if(_hooks, [id](const FrameHook& hook) { return hook.Id == id; });
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (object->Parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(_objects.size());
    for (const auto& object : _objects) {
        all.push_back(object.get());
    }
    return all;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (!object->IsDestroyed() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : _objects) {
        if (!object->IsDestroyed() && object->CompareTag(tag)) {
            found.push_back(object.get());
        }
    }
    return found;
}

Scene::DeferredAwake::DeferredAwake(Scene& scene) : _scene(scene) {
    ++_scene._deferredAwakeDepth;
}

Scene::DeferredAwake::~DeferredAwake() {
    // An inner scope that ends leaves its components queued. With two nested scopes the depth goes
    // 2, 1, 0, and the awakes run at 0.
    if (--_scene._deferredAwakeDepth > 0) {
        return;
    }
    // Awake may add components, which then wake at once (the batch is over).
    std::vector<WeakRef<Component>> pending = std::exchange(_scene._pendingAwake, {});
    for (const auto& component : pending) {
        // Null when the component was freed while it waited, as DiscardUnawoken does with a
        // half-made tree.
        if (Component* target = component.Get()) {
            target->RunAwake();
        }
    }
}

void Scene::BeginPhase(FramePhase phase) {
    _phase = phase;
    // Nine phases make a frame, so the first frame uses serials 1 to 9 and the second frame's
    // Update is 12. A component attached during the first Update is stamped 3, which lets
    // ReadyForFrame tell it from older ones when LateUpdate runs as 5.
    ++_phaseSerial;
}

void Scene::RunHooks(FramePhase phase) {
    // Ids are gathered first, so a hook added by another hook of this phase waits for the phase's
    // next run.
    std::vector<HookId> due;
    for (const FrameHook& hook : _hooks) {
        if (hook.Phase == phase) {
            due.push_back(hook.Id);
        }
    }
    for (HookId id : due) {
        // Looked up again each time: an earlier hook may have removed this one.
        auto found =
            std::find_if(_hooks.begin(), _hooks.end(), [id](const FrameHook& hook) { return hook.Id == id; });
        if (found != _hooks.end()) {
            // Called through a copy: a hook that removes itself, or adds hooks and makes the
            // vector grow, would otherwise destroy or move the function while it runs.
            std::function<void()> callback = found->Callback;
            CallGuarded("frame hook", callback);
        }
    }
}

void Scene::RunTickables() {
    // The copy keeps the loop steady when a Tick registers or removes others. The lookup compares
    // addresses without following them, so a tickable removed, and perhaps freed, by an earlier
    // Tick is not touched; one added now is first ticked next frame.
    const std::vector<ITickable*> tickables = _tickables;
    for (ITickable* tickable : tickables) {
        if (std::find(_tickables.begin(), _tickables.end(), tickable) != _tickables.end()) {
            CallGuarded("Tick", [tickable] { tickable->Tick(); });
        }
    }
}

void Scene::StartPendingComponents() {
    if (_unstarted.empty()) {
        return;
    }
    // Taken out whole, so a Start that attaches components pushes to a fresh queue and not into
    // the vector being walked. Those newcomers are first looked at by the next walk.
    std::vector<Unstarted> waiting = std::exchange(_unstarted, {});
    std::vector<Unstarted> kept;
    for (Unstarted& entry : waiting) {
        Component* component = entry.Target.Get();
        if (component == nullptr || component->_destroyed) {
            continue;
        }
        if (component->ReadyForFrame(_phaseSerial)) {
            component->_awaitingStart = false;
            component->RunStart();
        } else if (!component->_enabledInScene) {
            // Enabling it queues it again.
            component->_awaitingStart = false;
        } else {
            // Enabled but not ready in this phase: it keeps its place and is tried again at the
            // next Update or LateUpdate.
            kept.push_back(std::move(entry));
        }
    }
    // Components woken or shown by a Start join the queue in their order of attachment.
    const auto earlier = [](const Unstarted& a, const Unstarted& b) { return a.AttachOrder < b.AttachOrder; };
    const std::size_t keptCount = kept.size();
    kept.insert(kept.end(), std::make_move_iterator(_unstarted.begin()),
                std::make_move_iterator(_unstarted.end()));
    // The merge needs both parts sorted. The kept part keeps the order of the old queue, and the
    // new part is sorted because attaching appends rising numbers and QueueStart inserts by
    // number. Kept 4, 9 and new 6, 12 become 4, 6, 9, 12.
    std::inplace_merge(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(keptCount), kept.end(),
                       earlier);
    _unstarted = std::move(kept);
}

void Scene::QueueStart(Component& component) {
    component._awaitingStart = true;
    Unstarted entry{component.Handle(), component._attachOrder};
    // A component shown again has an old number, so it can't simply be appended: number 3 put back
    // into 2, 5 gives 2, 3, 5.
    const auto at = std::upper_bound(
        _unstarted.begin(), _unstarted.end(), entry,
        [](const Unstarted& a, const Unstarted& b) { return a.AttachOrder < b.AttachOrder; });
    _unstarted.insert(at, std::move(entry));
}

void Scene::RunUpdates() {
    RunStartedComponents(&Component::RunUpdate, _updaters, &Component::_defaultUpdate);
}

void Scene::RunLateUpdates() {
    RunStartedComponents(&Component::RunLateUpdate, _lateUpdaters, &Component::_defaultLateUpdate);
}

void Scene::RunStartedComponents(void (Component::*step)(), std::vector<Component*>& list,
                                 bool Component::*withoutStep) {
    // Runs ahead of both Update and LateUpdate, so a component attached during Update can get its
    // Start before LateUpdate in the same frame. It comes before the walking flag is set, so
    // components attached by a Start enter the lists directly.
    StartPendingComponents();
    // Components added meanwhile wait in _updatingAdded, so the list neither grows nor moves under us;
    // it is compacted as we go, dropping what is being destroyed or has not the call.
    _walkingUpdates = true;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (component == nullptr || component->_destroyPending) {
            continue;
        }
        if (component->_started && component->ReadyForFrame(_phaseSerial)) {
            (component->*step)();
        }
        // The slot is read again before the component is touched, because the step may have led
        // DropDestroyedUpdating to null it. Writing at `kept` can't overtake reading at `i`: if B
        // of A, B, C turns out to have no such call, C moves to slot 1 and the list shrinks to
        // two.
        if (list[i] != nullptr && !component->_destroyPending && !(component->*withoutStep)) {
            list[kept++] = component;
        }
    }
    list.resize(kept);
    // Entries before `kept` may have been let go by a step.
    std::erase(list, nullptr);
    _walkingUpdates = false;
    // One flag covers both lists, so components added during either walk wait here and then join
    // both, each where its object's order puts it.
    for (Component* added : std::exchange(_updatingAdded, {})) {
        if (!added->_destroyPending) {
            InsertUpdating(*added);
        }
    }
}

void Scene::RunDeferredDestroys() {
    if (_destroyQueue.empty() && _componentDestroyQueue.empty()) {
        return;
    }
    // Collected over all rounds and freed once at the end, so an OnDestroy handler can still reach
    // objects torn down before it. Components destroyed singly are freed within their round.
    std::vector<GameObject*> doomed;
    // OnDestroy may destroy more; go on until nothing is left to do.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<WeakRef<Component>> components = std::exchange(_componentDestroyQueue, {});
        for (const auto& handle : components) {
            if (Component* component = handle.Get()) {
                component->RunDestroy();
            }
        }
        // The role and update lists hold raw pointers, so they must let go after the destroy calls
        // and before the erase below frees the components.
        ReleaseRoles();
        for (const auto& handle : components) {
            if (Component* component = handle.Get()) {
                std::erase_if(component->gameObject()._components,
                              [component](const std::unique_ptr<Component>& entry) {
                                  return entry.get() == component;
                              });
            }
        }
        std::vector<ObjectHandle> objects = std::exchange(_destroyQueue, {});
        for (const auto& handle : objects) {
            // If a child and then its parent were destroyed, both are queued. Whichever is torn
            // down first may take the other along, and the doomed mark keeps it from being torn
            // down twice.
            if (GameObject* object = handle.Get(); object != nullptr && !object->_doomed) {
                TearDown(*object, doomed);
            }
        }
        // The search goes over every object, so it waits until the queue is empty. Whatever it
        // queues keeps the outer loop going for another round.
        if (_destroyQueue.empty()) {
            QueueStrays();
        }
    }
    ReleaseDoomed(doomed);
}

void Scene::QueueStrays() {
    // A child moved out of a destroyed tree before it went still carries its mark: it goes too.
    for (const auto& object : _objects) {
        if (object->IsDestroyed() && !object->_doomed) {
            _destroyQueue.push_back(object->Handle());
        }
    }
}

void Scene::TearDown(GameObject& root, std::vector<GameObject*>& doomed) {
    // OnDestroy handlers may add children to the tree while we walk it; they are taken along.
    std::vector<GameObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject& object = *tree[i];
        object.MarkDestroyPending();
        object._doomed = true;
        for (std::size_t j = 0; j < object._components.size(); ++j) {
            object._components[j]->RunDestroy();
        }
        // Children are read after the components' destroy calls, so ones those calls added are
        // included. A marked child added later to an object already passed is found by
        // QueueStrays.
        for (GameObject* child : object.Children()) {
            if (!child->_doomed) {
                tree.push_back(child);
            }
        }
    }
    doomed.insert(doomed.end(), tree.begin(), tree.end());
}

void Scene::ReleaseDoomed(const std::vector<GameObject*>& doomed) {
    ReleaseRoles();
    // Must come before the erase: a surviving parent would otherwise keep a freed child in its
    // list, and a surviving child a freed parent.
    Unlink(doomed);
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& object) { return object->_doomed; });
}

void Scene::Unlink(const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) {
        Transform& transform = *object->_transform;
        transform.DetachFromParent();
        for (Transform* child : transform._children) {
            child->_parent = nullptr;
        }
        transform._children.clear();
    }
}

void Scene::DiscardUnawoken(GameObject& root) {
    std::vector<GameObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (const auto& component : tree[i]->_components) {
            // The whole tree is checked before anything is changed, so a refusal leaves it intact
            // for the ordinary deferred destroy.
            if (component->_awoken) {
                Log::Error("DiscardUnawoken: '" + tree[i]->Name() +
                           "' has awoken components; destroying instead");
                Destroy(root);
                return;
            }
        }
        for (GameObject* child : tree[i]->Children()) {
            tree.push_back(child);
        }
    }
    for (GameObject* object : tree) {
        for (const auto& component : object->_components) {
            // Set by hand because no destroy call runs here, and DropDestroyedUpdating picks what
            // to let go by this mark. Entries in the start and awake queues are weak and turn null
            // once the memory is freed.
            component->_destroyPending = true;
        }
    }
    _roles.NoteDestroying();
    ReleaseRoles();
    Unlink(tree);
    // Only this tree: the destroy phase may be holding other doomed objects right now.
    const std::unordered_set<GameObject*> discarded(tree.begin(), tree.end());
    std::erase_if(_objects, [&discarded](const std::unique_ptr<GameObject>& object) {
        return discarded.contains(object.get());
    });
}

void Scene::OnComponentAttached(Component& component) {
    component._createdSerial = _phaseSerial;
    // Numbers only rise, so appending to the start queue below keeps it sorted without a search.
    component._attachOrder = ++_lastAttach;
    if (component.gameObject().IsDestroyed()) {
        component._destroyPending = true;
    } else {
        _roles.Offer(component);
        if (!component.WithoutFrameCalls()) {
            AddToUpdating(component);
        }
    }
    component._awaitingStart = true;
    _unstarted.push_back({component.Handle(), component._attachOrder});
    if (_deferredAwakeDepth > 0) {
        _pendingAwake.push_back(component.Handle());
        return;
    }
    // Comes last, so Awake runs with the component already numbered, queued for Start and offered
    // to the role lists.
    component.RunAwake();
}

void Scene::Scan(RoleListBase& list) const {
    std::vector<Component*> live;
    for (const auto& object : _objects) {
        for (const auto& component : object->_components) {
            if (!component->_destroyPending) {
                live.push_back(component.get());
            }
        }
    }
    // Objects are in creation order, but a component may be added to an old object late. If the
    // first object holds numbers 1 and 5 and the second holds 2, the walk finds 1, 5, 2 and the
    // sort gives 1, 2, 5.
    std::sort(live.begin(), live.end(),
              [](const Component* a, const Component* b) { return a->_attachOrder < b->_attachOrder; });
    for (Component* component : live) {
        list.Offer(*component);
    }
}

void Scene::AddToUpdating(Component& component) {
    if (_walkingUpdates) {
        _updatingAdded.push_back(&component);
    } else {
        InsertUpdating(component);
    }
}

void Scene::InsertUpdating(Component& component) {
    if (!component._defaultUpdate) {
        InsertInObjectOrder(_updaters, component);
    }
    if (!component._defaultLateUpdate) {
        InsertInObjectOrder(_lateUpdaters, component);
    }
}

void Scene::InsertInObjectOrder(std::vector<Component*>& list, Component& component) {
    // Mostly a component of the newest object: then it simply goes last.
    const std::uint64_t id = component.gameObject().InstanceId();
    auto after = [](std::uint64_t object, const Component* entry) {
        return object < entry->gameObject().InstanceId();
    };
    if (list.empty() || !after(id, list.back())) {
        list.push_back(&component);
        return;
    }
    // Goes after entries with the same id, which keeps one object's components in the order added.
    // With ids 3, 3, 7, 9, a component of object 3 lands at index 2, while one of object 9 is
    // appended above.
    list.insert(std::upper_bound(list.begin(), list.end(), id, after), &component);
}

void Scene::DropDestroyedUpdating() {
    auto destroying = [](const Component* component) {
        return component == nullptr || component->_destroyPending;
    };
    std::erase_if(_updatingAdded, destroying);
    for (std::vector<Component*>* list : {&_updaters, &_lateUpdaters}) {
        // During a walk, erasing would shift entries under the walk's index, so slots are nulled
        // in place instead. The list of waiting additions is not being walked and can be erased
        // from directly.
        if (!_walkingUpdates) {
            std::erase_if(*list, destroying);
            continue;
        }
        // The walk skips null entries and removes them when it ends.
        for (Component*& component : *list) {
            if (component != nullptr && component->_destroyPending) {
                component = nullptr;
            }
        }
    }
}

void Scene::ReleaseRoles() {
    _roles.CleanAll();
    DropDestroyedUpdating();
}

} // namespace Platform::Scene
