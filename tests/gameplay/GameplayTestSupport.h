/*
 * Supplies small test doubles for the gameplay tests: an app state without effects, an event
 * system with a switch for the pointer being over the UI, and a local and a network player. Tests
 * set their public fields or constructor arguments and the code under test reads them back through
 * the interfaces. The other setters are ignored, so a value changes just when a test means it to.
 */
#pragma once

#include "characters/ILocalPlayerController.h"
#include "characters/INetworkPlayer.h"
#include "core/fsm/IAppState.h"
#include "platform/ui/IEventSystem.h"

#include <string>

namespace TuvraClient::Gameplay::Tests {

struct QuietState final : Base::AppFSM::IAppState {
    void Enter() override {}
    void Exit() override {}
};

struct PointerOver final : Platform::UI::IEventSystem {
    bool IsPointerOverUI() const override { return Over; }
    bool HasSelection() const override { return false; }
    bool Over = false;
};

// A local player standing where it is put, facing along Facing.
class StandingPlayer final : public ILocalPlayerController {
public:
    void Stop() override {}
    void SetCharacter(std::shared_ptr<ICharController>) override {}
    // The player jumps to the position at once; no frame has to pass before Position returns it.
    void Move(const Platform::Scene::Vector3& position) override { At = position; }
    void SetMaxRunTime(float) override {}
    int Map() const override { return 0; }
    void SetMap(int) override {}
    Platform::Scene::Vector3 Position() const override { return At; }
    Platform::Scene::Vector3 Forward() const override { return Facing; }
    // Stays the identity whatever Facing holds, so a test that turns the player must have its
    // subject read Forward.
    Platform::Scene::Quaternion Rotation() const override { return Platform::Scene::IdentityRotation; }
    // The target is dropped, which is why CurrentAction answers None even after this call.
    void SetTarget(const Platform::Scene::Vector3&, TargetAction, bool, float) override {}
    TargetAction CurrentAction() const override { return TargetAction::None; }
    void SetMoveMode(bool) override {}
    bool IsCrafting() const override { return false; }
    void SetCrafting(bool) override {}

    Platform::Scene::Vector3 At{0.0f};
    Platform::Scene::Vector3 Facing{0.0f, 0.0f, 1.0f};
};

// Another player known only by its name and user id.
class NamedPlayer final : public INetworkPlayer {
public:
    NamedPlayer(std::string uid, std::string name) : _uid(std::move(uid)), _name(std::move(name)) {}

    // Refers to the member, so the result is valid as long as the player lives.
    const std::string& Uid() const override { return _uid; }
    void SetWaiting(bool) override {}
    void Move(const Platform::Scene::Vector3&) override {}
    void SetData(const std::string&, const std::string&) override {}
    void SetMoveMode(bool) override {}
    void SetMap(int) override {}
    const std::string& PlayerName() const override { return _name; }
    int CurrentMap() const override { return 0; }
    bool IsWaiting() const override { return false; }
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    void Dispose() override {}

private:
    std::string _uid;
    std::string _name;
};

} // namespace TuvraClient::Gameplay::Tests
