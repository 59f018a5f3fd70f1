/*
 * Replays another player's relayed actions on a local character. Each message passes a cheap key
 * comparison in the subscription handler, then a full check of sender and kind in
 * OnMessageReceived, and only then reaches Replay, which places the character and gives it a
 * target. The character is a weak reference: once it is gone, calls that would change it do
 * nothing to it, and IsWaiting and Active answer false. Dispose ends the subscription before it
 * destroys the character.
 */
#include "characters/NetworkPlayerController.h"

#include "characters/Vector3Extensions.h"
#include "network/IncomingMessage.h"
#include "network/responses/ClientNotifications.h"
#include "network/session/SessionController.h"
#include "platform/common/Log.h"
#include "platform/json/JsonError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace TuvraClient::Gameplay {

std::shared_ptr<INetworkPlayer> NetworkPlayerController::Factory::Create(const std::string& uid, int race,
                                                                         int accLvl, bool male) {
    // An exception from making the character ends here, so one player that fails does not stop the
    // caller; callers have to check for null.
    try {
        return std::make_shared<NetworkPlayerController>(uid, race, accLvl, male, _session, _characters);
    } catch (const std::exception& error) {
        Platform::Log::Error("No character for player " + uid + ": " + error.what());
        return nullptr;
    }
}

// The initialisers depend on the order of the members: _uid is declared before _senderKey, which
// is computed from it. The character is made before the subscription, so a failure there leaves no
// handler behind.
NetworkPlayerController::NetworkPlayerController(std::string uid, int race, int accLvl, bool male,
                                                 Network::SessionController& session,
                                                 CharController::Factory& characters)
    : _uid(std::move(uid)), _senderKey(Network::IncomingMessage::SenderKey(_uid)),
      _character(Platform::Scene::MakeWeak(characters.Create(race, accLvl, male))) {
    // The key travels in the handler itself: the test that turns away other players' messages then
    // reads nothing of this controller.
    _messages = session.MessageReceived.SubscribeScoped(
        [this, sender = _senderKey](const Network::IncomingMessage& message) {
            if (SentBy(message, sender)) {
                OnMessageReceived(message);
            }
        });
}

// Ends the message subscription along with the members; taking the character out of the scene is
// the work of Dispose.
NetworkPlayerController::~NetworkPlayerController() = default;

void NetworkPlayerController::SetWaiting(bool waiting) {
    if (CharController* character = _character.Get()) {
        character->SetWaiting(waiting);
    }
}

bool NetworkPlayerController::IsWaiting() const {
    const CharController* character = _character.Get();
    return character != nullptr && character->IsWaiting();
}

void NetworkPlayerController::Move(const Platform::Scene::Vector3& position) {
    if (CharController* character = _character.Get()) {
        character->Move(position);
    }
}

void NetworkPlayerController::SetData(const std::string& name, const std::string& uid) {
    // The name is kept here too, so PlayerName still answers after the character is gone.
    _name = name;
    if (CharController* character = _character.Get()) {
        character->SetData(name, uid, true);
    }
}

void NetworkPlayerController::SetMoveMode(bool running) {
    if (CharController* character = _character.Get()) {
        character->SetRun(running);
    }
}

bool NetworkPlayerController::Active() const {
    const CharController* character = _character.Get();
    return character != nullptr && character->gameObject().ActiveSelf();
}

void NetworkPlayerController::SetActive(bool active) {
    if (CharController* character = _character.Get()) {
        character->Active(active);
        character->gameObject().SetActive(active);
    }
}

void NetworkPlayerController::Dispose() {
    // Unsubscribing first keeps a relayed move from reaching a character that is being removed.
    _messages.Reset();
    // The scene may already have destroyed the character, for which a second Destroy is skipped.
    // After the reset below, repeated calls to Dispose find nothing to do.
    if (CharController* character = _character.Get(); character != nullptr && !character->IsDestroyed()) {
        character->gameObject().GetScene().Destroy(character->gameObject());
    }
    _character.Reset();
}

bool NetworkPlayerController::SentBy(const Network::IncomingMessage& message, std::uint64_t sender) {
    try {
        // Compares only the 64-bit key, so a match is a candidate and not yet proof of the sender.
        return message.RelayedSenderKey() == sender;
    } catch (const Platform::Json::JsonError&) {
        // Read again below, where the failure is told.
        return true;
    }
}

void NetworkPlayerController::OnMessageReceived(const Network::IncomingMessage& message) {
    try {
        // The full id settles what the key leaves open, as two ids could share one key. For a
        // message SentBy could not read, the key is read again inside this try, so the failure
        // gets logged.
        if (message.RelayedSenderKey() != _senderKey || message.Envelope().fid != _uid) {
            return;
        }
        std::optional<std::string> kind;
        if (message.GetMessageResponseType(kind) && kind == "upd") {
            Replay(message);
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning("Player " + _uid + ": a relayed move could not be read: " + error.what());
    } catch (const NumberFormatError& error) {
        Platform::Log::Warning("Player " + _uid + ": a relayed move has a bad point: " + error.what());
    }
}

void NetworkPlayerController::Replay(const Network::IncomingMessage& message) {
    CharController* character = _character.Get();
    if (character == nullptr) {
        return;
    }
    // A missing body or list is replaced by an empty one, so no empty optional is dereferenced.
    const auto body = message.Read<Network::ClientNotifications::PlayerActionMessage>().msg.value_or(
        Network::ClientNotifications::PlayerActionMessageBody{});
    // Both points are converted before the character is touched; a bad number in either one leaves
    // it where it was, still waiting if it was parked.
    const Platform::Scene::Vector3 from =
        Vector3Extensions::StringArrayToVector3(body.coords.value_or(std::vector<std::string>{}));
    const Platform::Scene::Vector3 to =
        Vector3Extensions::StringArrayToVector3(body.target.value_or(std::vector<std::string>{}));
    character->SetWaiting(false);
    // The character is put where the sender stood before it gets the target, so differences built
    // up during earlier replays do not carry over into this walk.
    character->Move(from);
    character->SetTarget(to, static_cast<TargetAction>(body.action), true);
}

} // namespace TuvraClient::Gameplay
