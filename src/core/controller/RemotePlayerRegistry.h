#pragma once

#include <map>
#include <memory>
#include <string>

namespace TuvraClient::Network {
class IncomingMessage;
struct APIResponse;
} // namespace TuvraClient::Network
namespace TuvraClient::Services {
class IAppLogger;
}
namespace TuvraClient::Gameplay {
class INetworkPlayer;
class INetworkPlayerFactory;
} // namespace TuvraClient::Gameplay

namespace TuvraClient::Base {

struct AppSettings;
struct PlayerProfile;
class RequestSender;

// The other players on the server's list, by user id, and what is relayed about them: the list keeps
// one controller per listed player (never the local player), and relayed move modes and map changes
// reach the player they come from. Relays about players not on the list are ignored.
class RemotePlayerRegistry {
public:
    using Players = std::map<std::string, std::shared_ptr<Gameplay::INetworkPlayer>>;

    RemotePlayerRegistry(Gameplay::INetworkPlayerFactory& networkPlayerFactory, const AppSettings& settings,
                         const PlayerProfile& profile, Services::IAppLogger& logger, RequestSender& sender);

    // The "list" message: known players keep their controllers, new ones are made and parked, players
    // no longer listed are disposed.
    void OnPlayerList(const Network::IncomingMessage& message);
    // Relayed "reqlst": another client asks everyone to fetch the list again.
    void OnListRequested();
    // Relayed "mmode" and "chmap", from the player in `fid`.
    void OnMoveMode(const Network::IncomingMessage& message, const Network::APIResponse& envelope);
    void OnChangeMap(const Network::IncomingMessage& message, const Network::APIResponse& envelope);

    const Players& Listed() const { return _networkPlayers; }
    // The listed player with this user id, or null.
    Gameplay::INetworkPlayer* Find(const std::string& uid) const;

private:
    Gameplay::INetworkPlayer* Sender(const Network::APIResponse& envelope) const;

    Gameplay::INetworkPlayerFactory& _networkPlayerFactory;
    const AppSettings& _settings;
    const PlayerProfile& _profile;
    Services::IAppLogger& _logger;
    RequestSender& _sender;
    Players _networkPlayers;
};

} // namespace TuvraClient::Base
