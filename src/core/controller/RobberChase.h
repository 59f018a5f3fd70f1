#pragma once

#include "characters/CharController.h"
#include "platform/scene/WeakRef.h"

namespace TuvraClient::Gameplay {
class ILocalPlayerController;
}

namespace TuvraClient::Base {

struct AppSettings;
class RequestSender;

// The robber who waits near the castle on the central map. Entering the circle around
// AppSettings.StartRobberyPoint makes him once, at SpawnEnemyPoint; he runs after the player and, on
// catching up, goes and the robbery is asked of the server. Another one comes only after the player has
// left the circle and entered it again.
class RobberChase {
public:
    static constexpr float CircleRadius = 15.0f;
    static constexpr float CatchDistance = 1.0f;
    static constexpr int RobberRace = 99;
    static constexpr int RobberAccountLevel = 1;

    struct Dependencies {
        Gameplay::CharController::Factory& Characters;
        Gameplay::ILocalPlayerController& LocalPlayer;
        const AppSettings& Settings;
        RequestSender& Sender;
    };

    explicit RobberChase(const Dependencies& dependencies) : _parts(dependencies) {}

    // Every frame while the player walks on the central map.
    void CheckRobberyState();
    // The robber, while one chases the player.
    Gameplay::CharController* Robber() const { return _npc.Get(); }
    bool Chasing() const { return Robber() != nullptr; }

private:
    void MakeRobber();
    void Chase(Gameplay::CharController& robber);

    Dependencies _parts;
    Platform::Scene::WeakRef<Gameplay::CharController> _npc;
    bool _robberyAttempt = false;
};

} // namespace TuvraClient::Base
