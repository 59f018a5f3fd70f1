/*
 * Connects one character to the server session. Orders pass through SetTarget, which moves the
 * character and sends a PlayerAction in the same call; the character's own events come back
 * through OnTargetReached and OnHitObstacle. Two flags gate new targets: _isCrafting, which the
 * server's craft replies switch through SetCrafting, and _wait, which SetTarget raises for a
 * retreat and the next arrival lowers. The character is held by weak reference, so without one the
 * getters return defaults and the movement calls do nothing.
 */
#include "characters/LocalPlayerController.h"

#include "characters/CharController.h"
#include "characters/TargetPointer.h"
#include "characters/Vector3Extensions.h"
#include "network/IncomingMessage.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"
#include "network/responses/CraftResponses.h"
#include "network/session/SessionController.h"
#include "platform/common/Log.h"
#include "platform/json/JsonError.h"
#include "platform/scene/GameObject.h"

namespace TuvraClient::Gameplay {

using Platform::Scene::Vector3;

namespace {

Network::Vector3 OnWire(const Vector3& v) {
    return {v.x, v.y, v.z};
}

} // namespace

LocalPlayerController::LocalPlayerController(Network::SessionController& session, TargetPointer* pointer)
    : _session(session), _pointer(pointer) {
    _messages = _session.MessageReceived.SubscribeScoped(
        [this](const Network::IncomingMessage& message) { OnMessageReceived(message); });
}

LocalPlayerController::~LocalPlayerController() = default;

void LocalPlayerController::SetCharacter(std::shared_ptr<ICharController> character) {
    auto* controller = dynamic_cast<CharController*>(character.get());
    // The check comes before any member is touched, so a rejected character leaves an earlier one,
    // with its subscriptions, in use.
    if (controller == nullptr) {
        Platform::Log::Error("The local player was given a character without a CharController");
        return;
    }
    // _character is only a weak reference, so the shared pointer is kept here to hold on to the
    // character. The overload below takes a plain reference and leaves ownership with its caller.
    _characterOwner = std::move(character);
    SetCharacter(*controller);
}

void LocalPlayerController::SetCharacter(CharController& character) {
    _character = Platform::Scene::MakeWeak(character);
    // Scenery that reacts to the player (a snow-laden branch dropping its snow) knows it by this tag.
    character.gameObject().SetTag(PlayerTag);
    // The handlers capture this controller, so the subscriptions are kept in members and do not
    // outlive it.
    _reached = character.TargetReached.SubscribeScoped(
        [this](TargetAction action, Vector3 target) { OnTargetReached(action, target); });
    _obstacles = character.HitObstacle.SubscribeScoped([this](Vector3 point) { OnHitObstacle(point); });
    _maxRun = character.MaxRunReached.SubscribeScoped([this] { MaxRunReached.Raise(); });
}

void LocalPlayerController::Stop() {
    CharController* character = _character.Get();
    // _wait is lowered only in OnTargetReached, so a retreat has to run to its arrival before new
    // targets get through; a stop asked for meanwhile is dropped.
    if (_isCrafting || _wait || character == nullptr) {
        return;
    }
    character->Stop();
    ShowPointer({}, false);
}

void LocalPlayerController::Move(const Vector3& position) {
    if (CharController* character = _character.Get()) {
        character->Move(position);
    }
}

void LocalPlayerController::SetMaxRunTime(float seconds) {
    if (CharController* character = _character.Get()) {
        character->SetMaxRunTime(seconds);
    }
}

void LocalPlayerController::SetMap(int map) {
    // The number is kept as well as sent, because later player actions carry it as their map and
    // craft and item requests as their id. The message goes out even when the map is unchanged.
    _map = map;
    Network::Requests::UserMessages::ChangeMap message;
    message.msg->map = map;
    _session.SendMsg(message.ToString());
}

Vector3 LocalPlayerController::Position() const {
    const CharController* character = _character.Get();
    return character == nullptr ? Vector3(0.0f) : character->transform().Position();
}

Vector3 LocalPlayerController::Forward() const {
    const CharController* character = _character.Get();
    return character == nullptr ? Platform::Scene::Axis::Forward : character->transform().Forward();
}

Platform::Scene::Quaternion LocalPlayerController::Rotation() const {
    const CharController* character = _character.Get();
    return character == nullptr ? Platform::Scene::IdentityRotation : character->transform().Rotation();
}

TargetAction LocalPlayerController::CurrentAction() const {
    const CharController* character = _character.Get();
    return character == nullptr ? TargetAction::None : character->CurrentAction();
}

void LocalPlayerController::SetMoveMode(bool running) {
    if (CharController* character = _character.Get()) {
        character->SetRun(running);
    }
}

void LocalPlayerController::SetCrafting(bool crafting) {
    // The flag changes before the event is raised, so a handler that calls IsCrafting or SetTarget
    // already meets the new state. Switching off passes the length of the last craft, as _craftTm
    // is not cleared.
    _isCrafting = crafting;
    CraftStateChanged.Raise(crafting, _craftTm);
}

void LocalPlayerController::SetTarget(const Vector3& target, TargetAction action, bool wait,
                                      float overrideStoppingDist) {
    // Tested before _wait is written, so a tap during a retreat cannot overwrite the flag with its
    // own false.
    if (_isCrafting || _wait) {
        return;
    }
    _wait = wait;
    CharController* character = _character.Get();
    if (character == nullptr) {
        return;
    }
    character->SetTarget(target, action, true);
    character->OverrideStoppingDist(overrideStoppingDist);
    SendPlayerAction(target, action);
    // Only a plain move shows the ground marker; a target with another action, such as ChopTree,
    // hides the one left by an earlier move.
    ShowPointer(target, action == TargetAction::Move);
}

void LocalPlayerController::SendPlayerAction(const Vector3& target, TargetAction action) {
    Network::Requests::UserMessages::PlayerAction message;
    // The message pairs where the character stands now with where it is heading, so a receiver can
    // start the walk from the same place.
    message.msg->coords = Vector3Extensions::ToStringArray(Position());
    message.msg->target = Vector3Extensions::ToStringArray(target);
    message.msg->action = static_cast<int>(action);
    message.msg->map = _map;
    _session.SendMsg(message.ToString());
}

void LocalPlayerController::ShowPointer(const Vector3& target, bool shown) {
    if (_pointer == nullptr) {
        return;
    }
    if (shown) {
        _pointer->SetPosition(target);
    } else {
        _pointer->Hide();
    }
}

void LocalPlayerController::OnTargetReached(TargetAction action, const Vector3& target) {
    // Lowered before the requests and TakeItem, so a handler of that event can already set the
    // next target.
    _wait = false;
    if (action == TargetAction::ChopTree || action == TargetAction::DigOre) {
        // Remembered because finish_craft is handled without reading a position from the message:
        // StopCraft reports this point instead.
        _currentCraftTarget = target;
        Network::Requests::StartCraftRequest request;
        request.pos = OnWire(target);
        request.id = _map;
        _session.SendMsg(request.ToString());
    } else if (action == TargetAction::TakeItem) {
        Network::Requests::GetItemRequest request;
        request.pos = OnWire(target);
        request.id = _map;
        _session.SendMsg(request.ToString());
        TakeItem.Raise(target);
    }
}

// The character is already stopped and sent away: a retreat under way ignores further touches.
void LocalPlayerController::OnHitObstacle(const Vector3& point) {
    if (_wait) {
        return;
    }
    if (CharController* character = _character.Get()) {
        character->Stop();
    }
    SetTarget(point, TargetAction::Move, true, 0.0f);
    // SetTarget has just shown the marker, since a retreat is a Move; it is hidden again because
    // the player did not choose this point.
    ShowPointer({}, false);
}

void LocalPlayerController::OnMessageReceived(const Network::IncomingMessage& message) {
    try {
        const Network::APIResponse& envelope = message.Envelope();
        // The two replies are recognised by different envelope fields: the start of a craft by
        // `a`, its end by `cmd`.
        if (envelope.a == "start_craft") {
            if (envelope.Success()) {
                // The length is stored first because SetCrafting passes it on in its event. If the
                // body cannot be read, the exception skips SetCrafting and the state stays as it
                // was.
                _craftTm = static_cast<float>(message.Read<Network::Responses::StartCraftResponse>().tm);
                SetCrafting(true);
            } else {
                StopCraft(false);
            }
        }
        if (envelope.cmd == "finish_craft") {
            StopCraft(true);
        }
    } catch (const Platform::Json::JsonError& error) {
        Platform::Log::Warning(std::string("Local player: a message could not be read: ") + error.what());
    }
}

// The self-targeted move stops the character on the next frame, which ends the chopping or mining.
void LocalPlayerController::StopCraft(bool success) {
    // Crafting has to be switched off first: SetTarget ignores calls while _isCrafting is set, and
    // the stopping move would be lost.
    SetCrafting(false);
    SetTarget(Position(), TargetAction::Move, false, 0.0f);
    // A refused start ends here with success false, so listeners hear of the craft state but get
    // no finished tree or rock.
    if (success && MiningStateUpdated.HasHandlers()) {
        MiningStateUpdated.Raise(_currentCraftTarget, 0, true);
    }
}

} // namespace TuvraClient::Gameplay
