/*
 * Brings characters into the world after login. The room answer requests the map, creates the
 * local player's character from the data stored at login, places it at the spawn position and asks
 * for the player list. Each list answer then brings the set of other players in line with the
 * server.
 */
#include "characters/ICharacterFactory.h"
#include "characters/ILocalPlayerController.h"
#include "characters/INetworkPlayer.h"
#include "characters/INetworkPlayerFactory.h"
#include "core/controller/AppController.h"
#include "core/controller/IWorldMap.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/requests/UserMessages.h"
#include "network/responses/ListResponse.h"
#include "panels/map/IMapPanel.h"
#include "panels/overlay/IUIOverlay.h"
#include "platform/common/Log.h"
#include "platform/scene/Clock.h"

#include <set>

namespace TuvraClient::Base {
namespace {

// This account always appears with the race of its own.
constexpr const char* SpecialUid = "19";
constexpr int SpecialRace = 99;
// Accounts above this level may teleport, heal and see the build line.
constexpr int StaffAccountLevel = 7;

// Applied to the local player and to listed ones alike: uid "19" with race 3 gives 99, while uid
// "20" with race 3 stays 3.
int RaceOf(const std::string& uid, int race) {
    return uid == SpecialUid ? SpecialRace : race;
}

} // namespace

void AppController::OnRoomAnswer(const Message&, const Envelope&) {
    const auto& parts = Parts();
    parts.WorldMap.RequestMap(_settings.SpawnPoint, _spawnMapId);
    _lastExtentPoint = _settings.SpawnPoint;

    auto character =
        parts.CharacterFactory.Create(RaceOf(_playerUid, _playerRace), _playerAccLvl, _playerMale);
    if (character) {
        character->SetData("Player", _playerUid, false);
    }
    _localPlayer.SetCharacter(character);
    _localPlayer.Move(_spawnPosition);
    _localPlayer.SetMaxRunTime(_maxRunTime);

    StartGatheringRestore();
    Track(_localPlayer.MaxRunReached, [this] { LocalPlayerOnMaxRunReached(); });

    Send(Network::Requests::UserMessages::ShouldRequestList{});
    Send(Network::Requests::ListRequest{});
    // Strictly above: level 7 gets nothing extra, level 8 does.
    if (_playerAccLvl > StaffAccountLevel) {
        AllowStaffFeatures();
    }
    _spawnTime = Now();
}

void AppController::AllowStaffFeatures() {
    // Both screens are needed, so with one missing no feature is switched on, rather than half of
    // them.
    if (_uiOverlay == nullptr || _mapPanel == nullptr) {
        Platform::Log::Warning("AppController: no overlay or map panel to switch the staff features on");
        return;
    }
    _mapPanel->AllowTeleport(true);
    _uiOverlay->AllowHeal(true);
    _uiOverlay->AllowBuildInfo(true);
    _mapPanel->ShowTeleportToPanel(true);
}

// Known players keep their controllers; players no longer listed are disposed.
void AppController::OnPlayerList(const Message& message, const Envelope&) {
    const auto answer = message.Read<Network::Responses::ListResponse>();
    std::set<std::string> listed;
    for (const auto& row : answer.Users()) {
        // Recorded before the skips below, or the clean-up at the end would dispose players
        // already known. With a and b known and a list of b and c, b is kept, c is created and a
        // is disposed.
        listed.insert(row.uid);
        if (_networkPlayers.contains(row.uid) || row.uid == _playerUid) {
            continue;
        }
        auto player =
            _networkPlayerFactory.Create(row.uid, RaceOf(row.uid, row.race), row.acclvl, row.male == 0);
        if (!player) {
            Platform::Log::Error("AppController: no controller made for player " + row.uid);
            // The player stays out of _networkPlayers, so the next list tries to create it again.
            continue;
        }
        player->SetWaiting(true);
        player->Move(_settings.WaitingPoint);
        player->SetData(row.name, row.uid);
        _networkPlayers.emplace(row.uid, std::move(player));
    }
    std::erase_if(_networkPlayers, [&listed](const auto& entry) {
        if (listed.contains(entry.first)) {
            return false;
        }
        // Disposed while the map still holds the controller; returning true then erases the entry.
        entry.second->Dispose();
        return true;
    });
}

} // namespace TuvraClient::Base
