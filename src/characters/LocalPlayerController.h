#pragma once

#include "characters/ILocalPlayerController.h"
#include "platform/common/Event.h"
#include "platform/scene/WeakRef.h"

#include <memory>

namespace TuvraClient::Network {
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network

namespace TuvraClient::Gameplay {

class CharController;
class TargetPointer;

// The player's own character and its link to the server: every target it accepts is told to the
// server at once; arrivals at trees, rocks and items ask the server for the work; the server's craft
// answers hold the player in place while the work lasts. An obstacle forces a retreat that no tap can
// interrupt until it arrives.
class LocalPlayerController final : public ILocalPlayerController {
public:
    // The tag of the player's own character object.
    static constexpr const char* PlayerTag = "Player";

    // `pointer` may be null (no ground marker is shown).
    LocalPlayerController(Network::SessionController& session, TargetPointer* pointer);
    ~LocalPlayerController() override;

    // Takes a CharController; anything else is logged and leaves the player without a character.
    void SetCharacter(std::shared_ptr<ICharController> character) override;
    void SetCharacter(CharController& character);
    CharController* CharacterController() const { return _character.Get(); }

    void Stop() override;
    void Move(const Platform::Scene::Vector3& position) override;
    void SetMaxRunTime(float seconds) override;
    int Map() const override { return _map; }
    void SetMap(int map) override;
    Platform::Scene::Vector3 Position() const override;
    Platform::Scene::Vector3 Forward() const override;
    Platform::Scene::Quaternion Rotation() const override;
    void SetTarget(const Platform::Scene::Vector3& target, TargetAction action, bool wait,
                   float overrideStoppingDist) override;
    TargetAction CurrentAction() const override;
    void SetMoveMode(bool running) override;
    bool IsCrafting() const override { return _isCrafting; }
    void SetCrafting(bool crafting) override;
    // A forced retreat is under way.
    bool IsRetreating() const { return _wait; }

private:
    void OnMessageReceived(const Network::IncomingMessage& message);
    void OnTargetReached(TargetAction action, const Platform::Scene::Vector3& target);
    void OnHitObstacle(const Platform::Scene::Vector3& point);
    void StopCraft(bool success);
    void SendPlayerAction(const Platform::Scene::Vector3& target, TargetAction action);
    void ShowPointer(const Platform::Scene::Vector3& target, bool shown);

    Network::SessionController& _session;
    TargetPointer* _pointer;
    std::shared_ptr<ICharController> _characterOwner;
    Platform::Scene::WeakRef<CharController> _character;
    Platform::Event<const Network::IncomingMessage&>::Subscription _messages;
    Platform::Event<TargetAction, Platform::Scene::Vector3>::Subscription _reached;
    Platform::Event<Platform::Scene::Vector3>::Subscription _obstacles;
    Platform::Event<>::Subscription _maxRun;
    Platform::Scene::Vector3 _currentCraftTarget{0.0f};
    int _map = 0;
    float _craftTm = 0.0f;
    bool _isCrafting = false;
    bool _wait = false;
};

} // namespace TuvraClient::Gameplay
