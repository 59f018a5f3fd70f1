#pragma once

#include "characters/CharController.h"
#include "characters/INetworkPlayer.h"
#include "characters/INetworkPlayerFactory.h"
#include "platform/common/Event.h"
#include "platform/scene/WeakRef.h"

#include <cstdint>
#include <string>

namespace TuvraClient::Network {
class IncomingMessage;
class SessionController;
} // namespace TuvraClient::Network

namespace TuvraClient::Gameplay {

// Another player on the map: owns its character and replays the moves the server relays from it. Every
// controller reads every message, so the sender is compared before anything else of the message is
// read; the message itself is parsed once for all of them.
class NetworkPlayerController final : public INetworkPlayer {
public:
    class Factory final : public INetworkPlayerFactory {
    public:
        Factory(Network::SessionController& session, CharController::Factory& characters)
            : _session(session), _characters(characters) {}
        // Null (and a log line) when the character cannot be made.
        std::shared_ptr<INetworkPlayer> Create(const std::string& uid, int race, int accLvl,
                                               bool male) override;

    private:
        Network::SessionController& _session;
        CharController::Factory& _characters;
    };

    NetworkPlayerController(std::string uid, int race, int accLvl, bool male,
                            Network::SessionController& session, CharController::Factory& characters);
    ~NetworkPlayerController() override;

    const std::string& Uid() const override { return _uid; }
    void SetWaiting(bool waiting) override;
    void Move(const Platform::Scene::Vector3& position) override;
    void SetData(const std::string& name, const std::string& uid) override;
    void SetMoveMode(bool running) override;
    void SetMap(int map) override { _map = map; }
    const std::string& PlayerName() const override { return _name; }
    int CurrentMap() const override { return _map; }
    bool IsWaiting() const override;
    bool Active() const override;
    void SetActive(bool active) override;
    void Dispose() override;

    // The character, or null once it is gone.
    CharController* Character() const { return _character.Get(); }

private:
    // Whether the message may come from the player of this key; true also for a message that cannot
    // be read, which OnMessageReceived then reports.
    static bool SentBy(const Network::IncomingMessage& message, std::uint64_t sender);
    void OnMessageReceived(const Network::IncomingMessage& message);
    void Replay(const Network::IncomingMessage& message);

    std::string _uid;
    // Compared with each message's sender before anything else is read.
    std::uint64_t _senderKey;
    std::string _name;
    int _map = 0;
    Platform::Scene::WeakRef<CharController> _character;
    Platform::Event<const Network::IncomingMessage&>::Subscription _messages;
};

} // namespace TuvraClient::Gameplay
