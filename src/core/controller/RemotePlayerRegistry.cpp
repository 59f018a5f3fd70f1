/*
 * Keeps one controller per remote player in step with the server's list and passes relayed notices
 * to the right one. A list answer first adds the newcomers, then drops whoever is absent from it,
 * so it must be a full list and not a set of changes. Relayed notices find their player through
 * the sender id in the envelope and change nothing when that player has no controller.
 */
#include "core/controller/RemotePlayerRegistry.h"

#include "characters/INetworkPlayer.h"
#include "characters/INetworkPlayerFactory.h"
#include "core/controller/AppSettings.h"
#include "core/controller/PlayerProfile.h"
#include "core/controller/RelayedBody.h"
#include "core/controller/RequestSender.h"
#include "core/log/IAppLogger.h"
#include "network/IncomingMessage.h"
#include "network/requests/AccountRequests.h"
#include "network/responses/ClientNotifications.h"
#include "network/responses/ListResponse.h"
#include "platform/common/Log.h"

#include <set>

namespace TuvraClient::Base {

namespace Notifications = Network::ClientNotifications;

RemotePlayerRegistry::RemotePlayerRegistry(Gameplay::INetworkPlayerFactory& networkPlayerFactory,
                                           const AppSettings& settings, const PlayerProfile& profile,
                                           Services::IAppLogger& logger, RequestSender& sender)
    : _networkPlayerFactory(networkPlayerFactory), _settings(settings), _profile(profile), _logger(logger),
      _sender(sender) {}

void RemotePlayerRegistry::OnPlayerList(const Network::IncomingMessage& message) {
    const auto answer = message.Read<Network::Responses::ListResponse>();
    std::set<std::string> listed;
    for (const auto& row : answer.Users()) {
        // Recorded before the skips below, so that a player who already has a controller counts as
        // listed and survives the removal pass.
        listed.insert(row.uid);
        if (_networkPlayers.contains(row.uid) || row.uid == _profile.Uid) {
            continue;
        }
        // CharacterRace may override the listed race: uid "19" gets race 99 whatever its row says.
        // A `male` of 0 passes true as the last argument.
        auto player = _networkPlayerFactory.Create(row.uid, CharacterRace(row.uid, row.race), row.acclvl,
                                                   row.male == 0);
        // No entry is stored on failure, so the next list answer tries this player again.
        if (!player) {
            Platform::Log::Error("RemotePlayerRegistry: no controller made for player " + row.uid);
            continue;
        }
        player->SetWaiting(true);
        player->Move(_settings.WaitingPoint);
        player->SetData(row.name, row.uid);
        _networkPlayers.emplace(row.uid, std::move(player));
    }
    // With controllers for A and B and a list of B and C, the loop above has added C and this pass
    // removes A. Dispose comes before the erase because the pointers are shared: dropping the
    // map's copy need not end the controller.
    std::erase_if(_networkPlayers, [&listed](const auto& entry) {
        if (listed.contains(entry.first)) {
            return false;
        }
        entry.second->Dispose();
        return true;
    });
}

void RemotePlayerRegistry::OnListRequested() {
    _sender.Send(Network::Requests::ListRequest{});
}

void RemotePlayerRegistry::OnMoveMode(const Network::IncomingMessage& message,
                                      const Network::APIResponse& envelope) {
    if (auto* player = Sender(envelope)) {
        // Mode 1 passes true and any other value false; a record without a body is read as a
        // default-made one.
        player->SetMoveMode(RelayedBody<Notifications::MoveModeMessage>(message).mode == 1);
    }
}

void RemotePlayerRegistry::OnChangeMap(const Network::IncomingMessage& message,
                                       const Network::APIResponse& envelope) {
    if (auto* player = Sender(envelope)) {
        const int map = RelayedBody<Notifications::ChangeMapMessage>(message).map;
        player->SetMap(map);
        _logger.Log("Network player " + player->Uid() + " changed map to " + std::to_string(map));
    }
}

Gameplay::INetworkPlayer* RemotePlayerRegistry::Find(const std::string& uid) const {
    const auto found = _networkPlayers.find(uid);
    return found == _networkPlayers.end() ? nullptr : found->second.get();
}

Gameplay::INetworkPlayer* RemotePlayerRegistry::Sender(const Network::APIResponse& envelope) const {
    // An envelope without `fid` gives null, just as an unlisted sender does, so callers need a
    // single check.
    return envelope.fid ? Find(*envelope.fid) : nullptr;
}

} // namespace TuvraClient::Base
