/*
 * Moves a character toward one target point frame by frame and turns the outcome into animation
 * values, tool visibility and events. SetTarget only stores the point and the action; Update then
 * compares distance and action each frame and picks Walk, Stand or the arrival sequence StartWork,
 * Arrive, Stop, after which the action is None. _animSpeed carries the locomotion blend between
 * Walk and Stand from frame to frame. Trigger contacts are handled apart from this and only report
 * a retreat point. The name label is a separate scene object that this component creates, shows
 * and destroys.
 */
#include "characters/CharController.h"

#include "characters/CharacterLabel.h"
#include "characters/RaycastHelper.h"
#include "platform/common/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Animator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

#include <algorithm>

namespace TuvraClient::Gameplay {

using Platform::Scene::Animator;
using Platform::Scene::Quaternion;
using Platform::Scene::Vector3;

namespace {

constexpr int SpeedHash = Animator::StringToHash("Speed");
constexpr int CollectHash = Animator::StringToHash("Collect");
constexpr int ChopHash = Animator::StringToHash("Chop");
constexpr int MiningHash = Animator::StringToHash("Mining");

// These are values of the "Speed" parameter, not of velocity: 0 stands, 0.5 walks and 1 runs,
// whatever WalkSpeed and RunSpeed are.
constexpr float WalkBlend = 0.5f;
constexpr float RunBlend = 1.0f;
// How fast "Speed" falls to standing, per second.
constexpr float StandingDecay = 1.5f;
constexpr float RetreatDistance = 2.0f;
const char* const LabelTemplate = "Prefabs/CharacterLabel";

// Picks the actions that arrive by ActionStoppingDistance and go through StartWork. An action
// given a new case in StartWork has to be listed here too, or Update never starts its work.
bool IsWork(TargetAction action) {
    return action == TargetAction::TakeItem || action == TargetAction::ChopTree ||
           action == TargetAction::DigOre;
}

// The orientation looking along `direction` with world up as up; the identity for no direction.
Quaternion LookAlong(const Vector3& direction) {
    // Normalizing a zero vector would divide by its zero length, hence the test.
    return glm::length(direction) > 0.0f ? Platform::Scene::LookRotation(glm::normalize(direction))
                                         : Platform::Scene::IdentityRotation;
}

// The orientation of `transform` with its x and z angles kept and the y angle of `heading`.
Quaternion WithHeading(const Platform::Scene::Transform& transform, const Quaternion& heading) {
    // A target higher or lower than the character tilts `heading`; that tilt is dropped here.
    // Angles (5, 20, 0) with a heading of y 90 become (5, 90, 0).
    const Vector3 current = transform.EulerAngles();
    return Platform::Scene::Euler(current.x, Platform::Scene::ToEuler(heading).y, current.z);
}

} // namespace

void CharController::RegisterTemplateType(Platform::Scene::ComponentRegistry& registry,
                                          Platform::Scene::TemplateLibrary*& templates) {
    // The lambda captures the caller's pointer variable by reference, so a character gets the
    // library the variable holds when the character is made, not at registration.
    registry.Register("CharController", [&templates](Platform::Scene::GameObject& object,
                                                     const Platform::Scene::TemplateFields& fields) {
        auto& character = object.AddComponent<CharController>(templates);
        character.WalkSpeed = fields.Float("walkSpeed", character.WalkSpeed);
        character.RunSpeed = fields.Float("runSpeed", character.RunSpeed);
        character.TurnSpeed = fields.Float("turnSpeed", character.TurnSpeed);
        character.StoppingDistance = fields.Float("stoppingDistance", character.StoppingDistance);
        character.ActionStoppingDistance =
            fields.Float("actionStoppingDistance", character.ActionStoppingDistance);
        character.RightHandSlotPath = fields.String("rightHandSlot");
        character.AxeTemplate = fields.String("axe");
        character.PickaxeTemplate = fields.String("pickaxe");
    });
}

void CharController::Awake() {
    _animator = gameObject().GetComponentInChildren<Animator>(true);
    if (RightHandSlotPath.empty()) {
        return;
    }
    Platform::Scene::Transform* slot = transform().Find(RightHandSlotPath);
    if (slot == nullptr) {
        Platform::Log::Warning("Character \"" + gameObject().Name() + "\" has no hand slot \"" +
                               RightHandSlotPath + "\"; it holds no tools");
        return;
    }
    _axe = MakeTool(AxeTemplate, slot->gameObject());
    _pickaxe = MakeTool(PickaxeTemplate, slot->gameObject());
}

// Without a name, a library or an instance the handle stays empty; ShowTool then finds no object
// and the work animation plays without a tool.
Platform::Scene::ObjectHandle CharController::MakeTool(const std::string& templateName,
                                                       Platform::Scene::GameObject& slot) {
    if (templateName.empty() || _templates == nullptr) {
        return {};
    }
    Platform::Scene::GameObject* tool = _templates->TryInstantiate(templateName, &slot);
    if (tool == nullptr) {
        return {};
    }
    tool->SetActive(false);
    tool->transform().SetLocalPosition(Vector3(0.0f));
    tool->transform().SetLocalRotation(Platform::Scene::IdentityRotation);
    return tool->Handle();
}

void CharController::Move(const Vector3& position) {
    transform().SetPosition(position);
}

// Call OverrideStoppingDist after this, since the override is reset here. Work already in progress
// is left on; a later Stop ends it.
void CharController::SetTarget(const Vector3& target, TargetAction action, bool triggerDoneCallback) {
    _overrideStoppingDist = 0.0f;
    _target = target;
    _currentAction = action;
    _triggerDoneCallback = triggerDoneCallback;
}

void CharController::Update() {
    const float dt = gameObject().GetScene().GetClock().DeltaTime();
    const float distance = glm::distance(transform().Position(), _target);
    if (IsWork(_currentAction)) {
        if (distance < ActionStoppingDistance + _overrideStoppingDist) {
            // StartWork and the event both read _currentAction, which the Stop inside Arrive
            // resets to None, so this order matters. The next frame takes the None branch, so work
            // starts once per SetTarget.
            StartWork();
            Arrive();
            Stand(dt);
        } else {
            Walk(dt);
        }
    } else if (_currentAction == TargetAction::Move) {
        if (distance < StoppingDistance) {
            Arrive();
            Stand(dt);
        } else {
            Walk(dt);
        }
    } else if (_currentAction == TargetAction::None) {
        Stand(dt);
    } else {
        // The remaining actions have no arrival test: the character walks on and TargetReached is
        // not raised until SetTarget or Stop changes the action.
        Walk(dt);
    }
}

void CharController::StartWork() {
    switch (_currentAction) {
    case TargetAction::ChopTree:
        ChopTree(true);
        break;
    case TargetAction::DigOre:
        DigOre(true);
        break;
    case TargetAction::TakeItem:
        // The turn is made in one go because Stand does not rotate the character. Collecting is a
        // trigger, so Stop has nothing to switch off for it, unlike the chop and mining flags.
        FaceTarget();
        _isWaiting = false;
        if (_animator != nullptr) {
            _animator->SetTrigger(CollectHash);
        }
        break;
    default:
        break;
    }
}

void CharController::FaceTarget() {
    transform().SetRotation(WithHeading(transform(), LookAlong(_target - transform().Position())));
}

// The stop comes after the event, so a target a handler sets is replaced by it.
void CharController::Arrive() {
    if (_triggerDoneCallback && TargetReached.HasHandlers()) {
        TargetReached.Raise(_currentAction, _target);
    }
    Stop();
}

void CharController::Stand(float dt) {
    if (_animSpeed <= 0.0f) {
        return;
    }
    // A running blend is cut to 0.5 before it decays: from 1.0 with dt 0.1 it becomes 0.5 - 0.15 =
    // 0.35. The frame that reaches 0 still sends it to the animator; later frames return above.
    _animSpeed = std::max(0.0f, std::min(_animSpeed, WalkBlend) - StandingDecay * dt);
    if (_animator != nullptr) {
        _animator->SetFloat(SpeedHash, _animSpeed);
    }
}

void CharController::Walk(float dt) {
    float speed = WalkSpeed;
    if (_run) {
        speed = RunSpeed;
        // Running skips the slow start: a blend below 0.5 jumps to 0.5 + dt, then grows by 1 per
        // second. From 0 with dt 0.1 it goes 0.6, 0.7, 0.8.
        if (_animSpeed < WalkBlend) {
            _animSpeed = WalkBlend + dt;
        } else if (_animSpeed < RunBlend) {
            _animSpeed += dt;
        }
        _animSpeed = std::min(_animSpeed, RunBlend);
    } else {
        if (_animSpeed < WalkBlend) {
            _animSpeed += dt;
        }
        // After a run this cuts the blend to 0.5 in one frame; from standing, getting there takes
        // half a second.
        _animSpeed = std::min(_animSpeed, WalkBlend);
    }
    _isWaiting = false;
    if (_animator != nullptr) {
        _animator->SetFloat(SpeedHash, _animSpeed);
    }

    auto& own = transform();
    Vector3 next = Platform::Scene::MoveTowards(own.Position(), _target, speed * dt);
    Helpers::RaycastHelper::SnapToGround(gameObject().GetScene(), next, _groundHint);
    // Taken after the snap, so the direction starts from the point where the character will stand.
    const Quaternion look = LookAlong(_target - next);
    // The share of the turn made per frame is 15 * 0.02 = 0.3 at the default speed and 50 frames
    // per second. The cap at 1 keeps a long frame from turning past `look`.
    const Quaternion turned = Platform::Scene::Nlerp(own.Rotation(), look, std::min(1.0f, TurnSpeed * dt));
    own.SetPositionAndRotation(next, WithHeading(own, turned));

    // Only running frames count, and neither Stop nor SetRun clears the timer, so separate runs
    // add up to the limit. Reaching it does not end the run; that is left to the handlers.
    if (_run) {
        _runTimer += dt;
        if (_runTimer >= _maxRun) {
            _runTimer = 0.0f;
            MaxRunReached.Raise();
        }
    }
}

// A stop that ends an arrival at a tree or rock keeps the work going; any later one ends it.
void CharController::Stop() {
    // This must read the action before it is reset below: after an arrival at a tree the action is
    // None, so the next Stop passes the test and switches both kinds of work off.
    if (_currentAction != TargetAction::ChopTree && _currentAction != TargetAction::DigOre) {
        ChopTree(false);
        DigOre(false);
    }
    _overrideStoppingDist = 0.0f;
    _target = transform().Position();
    _currentAction = TargetAction::None;
    _triggerDoneCallback = true;
}

void CharController::ChopTree(bool state) {
    ShowTool(_axe, state);
    _isWaiting = false;
    if (_animator != nullptr) {
        _animator->SetBool(ChopHash, state);
    }
}

void CharController::DigOre(bool state) {
    ShowTool(_pickaxe, state);
    _isWaiting = false;
    if (_animator != nullptr) {
        _animator->SetBool(MiningHash, state);
    }
}

void CharController::ShowTool(const Platform::Scene::ObjectHandle& tool, bool shown) {
    if (Platform::Scene::GameObject* instance = tool.Get()) {
        instance->SetActive(shown);
    }
}

void CharController::OnTriggerEnter(Platform::Physics::Collider& other) {
    const auto* obstacle = other.gameObject().GetComponentInParent<IObstacle>();
    if (obstacle == nullptr) {
        return;
    }
    // IObstacle gives no access to the scene object, so this casts across to the Component side.
    // An obstacle that is not a Component makes the cast throw std::bad_cast.
    const auto& obstacleObject = dynamic_cast<const Platform::Scene::Component&>(*obstacle).gameObject();
    // Characters are obstacles too, so the character's own colliders are ruled out first, before
    // SeenThisFrame records anything.
    if (&obstacleObject == &gameObject() || SeenThisFrame(obstacleObject)) {
        return;
    }
    const Vector3 position = transform().Position();
    const Vector3 away = position - obstacleObject.transform().Position();
    // From (3, 0, 0) with the obstacle at the origin the retreat is (5, 0, 0), before the snap. At
    // the same position there is no direction and the point stays put. Nothing moves here; the
    // handlers decide.
    Vector3 retreat =
        position + (glm::length(away) > 0.0f ? glm::normalize(away) : Vector3(0.0f)) * RetreatDistance;
    Helpers::RaycastHelper::SnapToGround(gameObject().GetScene(), retreat);
    HitObstacle.Raise(retreat);
}

// Also records the obstacle, so call it once per contact. Two contacts in a row with one obstacle
// in the same frame give false, then true.
bool CharController::SeenThisFrame(const Platform::Scene::GameObject& obstacle) {
    const std::uint64_t frame = gameObject().GetScene().GetClock().FrameCount();
    const bool seen = _lastObstacleId == obstacle.InstanceId() && _lastObstacleFrame == frame;
    _lastObstacleId = obstacle.InstanceId();
    _lastObstacleFrame = frame;
    return seen;
}

void CharController::SetData(const std::string& name, const std::string& uid, bool setUserLabel) {
    _uid = uid;
    gameObject().SetName("User " + uid);
    // With _label already set, a later call changes only the uid and the object's name.
    if (!setUserLabel || _templates == nullptr || _label) {
        return;
    }
    Platform::Scene::GameObject* label = _templates->TryInstantiate(LabelTemplate);
    if (label == nullptr) {
        return;
    }
    auto* component = label->GetComponent<CharacterLabel>();
    if (component == nullptr) {
        Platform::Log::Error(std::string(LabelTemplate) + " has no CharacterLabel; the name is not shown");
        gameObject().GetScene().Destroy(*label);
        return;
    }
    _label = label->Handle();
    component->SetCharacter(this, _camera, name);
    // The label starts hidden until Active(true).
    label->SetActive(false);
}

void CharController::Active(bool shown) {
    if (Platform::Scene::GameObject* label = _label.Get()) {
        label->SetActive(shown);
    }
}

CharacterLabel* CharController::Label() const {
    Platform::Scene::GameObject* label = _label.Get();
    return label == nullptr ? nullptr : label->GetComponent<CharacterLabel>();
}

void CharController::OnDestroy() {
    // The label is created without a parent, so it has to be destroyed explicitly along with the
    // character.
    if (Platform::Scene::GameObject* label = _label.Get(); label != nullptr && !label->IsDestroyed()) {
        gameObject().GetScene().Destroy(*label);
    }
}

} // namespace TuvraClient::Gameplay
