#pragma once

#include "characters/ICharController.h"
#include "characters/IObstacle.h"
#include "characters/TargetAction.h"
#include "platform/common/Event.h"
#include "platform/physics/CollisionTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <string>

namespace Platform::Scene {
class Animator;
class ComponentRegistry;
class GameObject;
class TemplateLibrary;
} // namespace Platform::Scene

namespace TuvraClient::Gameplay {

class CharacterLabel;
class OrbitCamera;

// Walks or runs a character over the ground to a target point, turns it along its way, drives its
// locomotion and work animations, starts the work its action asks for on arrival, pushes it back from
// obstacles it touches and counts the time spent running. Knows nothing of the network.
class CharController final : public Platform::Scene::Component, public ICharController, public IObstacle {
public:
    // Makes every character: the player's own, the other players, the robber and the battle fighters.
    class Factory {
    public:
        virtual ~Factory() = default;
        virtual CharController& Create(int race, int accLvl, bool male) = 0;
    };

    // `templates` makes the tools and the name label; without it the character has neither.
    explicit CharController(Platform::Scene::TemplateLibrary* templates = nullptr) : _templates(templates) {}

    // Registers "CharController" with the template fields below ("walkSpeed", "runSpeed", "turnSpeed",
    // "stoppingDistance", "actionStoppingDistance", "rightHandSlot", "axe", "pickaxe"); the characters
    // made from templates use `templates` (which must outlive the registry's use).
    static void RegisterTemplateType(Platform::Scene::ComponentRegistry& registry,
                                     Platform::Scene::TemplateLibrary*& templates);

    std::string TypeName() const override { return "CharController"; }

    // Raised on arrival when the target asked for it: the action and the target point.
    Platform::Event<TargetAction, Platform::Scene::Vector3> TargetReached;
    // Raised when an obstacle is touched, with the ground point to retreat to.
    Platform::Event<Platform::Scene::Vector3> HitObstacle;
    // Raised each time the running time reaches the limit.
    Platform::Event<> MaxRunReached;

    // Template fields (the defaults apply where a template leaves them).
    float WalkSpeed = 2.0f;
    float RunSpeed = 3.5f;
    float TurnSpeed = 15.0f;
    float StoppingDistance = 0.5f;
    float ActionStoppingDistance = 0.5f;
    // Paths below the character: the hand bone that holds tools, and the tool templates' names.
    std::string RightHandSlotPath;
    std::string AxeTemplate;
    std::string PickaxeTemplate;

    // Handed in at creation: the camera that name labels face (may stay null).
    void SetCamera(OrbitCamera* camera) { _camera = camera; }
    OrbitCamera* Camera() const { return _camera; }

    // Places the character at once: no walking, no snapping to the ground.
    void Move(const Platform::Scene::Vector3& position);
    // Movement starts on the next frame; any stopping-distance override is discarded.
    void SetTarget(const Platform::Scene::Vector3& target, TargetAction action, bool triggerDoneCallback);
    // Extra arrival radius for the work actions, until the next SetTarget or Stop.
    void OverrideStoppingDist(float distance) { _overrideStoppingDist = distance; }
    void SetStoppingDistance(float distance) { StoppingDistance = distance; }
    void Stop();
    void SetMaxRunTime(float seconds) { _maxRun = seconds; }
    void SetData(const std::string& name, const std::string& uid, bool setUserLabel) override;
    // Shows or hides the name label only.
    void Active(bool shown);

    bool Run() const { return _run; }
    void SetRun(bool run) { _run = run; }
    bool IsWaiting() const { return _isWaiting; }
    void SetWaiting(bool waiting) { _isWaiting = waiting; }
    const std::string& Uid() const { return _uid; }
    TargetAction CurrentAction() const { return _currentAction; }
    const Platform::Scene::Vector3& Target() const { return _target; }
    float AnimSpeed() const { return _animSpeed; }
    float RunTimer() const { return _runTimer; }
    CharacterLabel* Label() const;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Platform::Physics::Collider& other) override;
    void OnDestroy() override;

private:
    void Arrive();
    void Stand(float dt);
    void Walk(float dt);
    void StartWork();
    void FaceTarget();
    void ChopTree(bool state);
    void DigOre(bool state);
    void ShowTool(const Platform::Scene::ObjectHandle& tool, bool shown);
    Platform::Scene::ObjectHandle MakeTool(const std::string& templateName,
                                           Platform::Scene::GameObject& slot);
    bool SeenThisFrame(const Platform::Scene::GameObject& obstacle);

    Platform::Scene::TemplateLibrary* _templates = nullptr;
    Platform::Scene::Animator* _animator = nullptr;
    Platform::Scene::ObjectHandle _axe;
    Platform::Scene::ObjectHandle _pickaxe;
    Platform::Scene::ObjectHandle _label;
    OrbitCamera* _camera = nullptr;
    Platform::Scene::Vector3 _target{0.0f};
    std::string _uid;
    TargetAction _currentAction = TargetAction::None;
    bool _triggerDoneCallback = false;
    bool _isWaiting = false;
    bool _run = false;
    float _animSpeed = 0.0f;
    float _runTimer = 0.0f;
    float _maxRun = 15.0f;
    float _overrideStoppingDist = 0.0f;
    // The obstacle last touched and the frame it was touched in: one retreat per obstacle and frame,
    // however many of its colliders and of the character's meet.
    std::uint64_t _lastObstacleId = 0;
    std::uint64_t _lastObstacleFrame = 0;
    // The ground collider found by the last step's snap.
    Platform::Physics::DownwardRayHint _groundHint;
};

} // namespace TuvraClient::Gameplay
