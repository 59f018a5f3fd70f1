/*
 * Stands in for characters, the local player, other players and the action menu, keeping what it
 * is told in public fields instead of walking or drawing. The factories hand out shared pointers
 * to these recorders and keep none themselves, so a test reaches a recorder through whoever holds
 * it. Setters overwrite, so a field holds just the last value, while counters and the list of
 * shown players grow with each call. Nothing here takes time: a position asked for is reached
 * within the same call.
 */
#pragma once

#include "characters/IActionSelector.h"
#include "characters/ICharacterFactory.h"
#include "characters/ILocalPlayerController.h"
#include "characters/INetworkPlayerFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace TuvraClient::Base::StandIns {

// A character that only remembers how it was made and named.
class StandInCharController final : public Gameplay::ICharController {
public:
    StandInCharController(int race, int accLvl, bool male) : Race(race), AccLvl(accLvl), Male(male) {}

    void SetData(const std::string& name, const std::string& uid, bool setUserLabel) override {
        Name = name;
        Uid = uid;
        HasLabel = setUserLabel;
    }

    int Race;
    int AccLvl;
    bool Male;
    std::string Name;
    std::string Uid;
    bool HasLabel = false;
};

class StandInCharacterFactory final : public Gameplay::ICharacterFactory {
public:
    std::shared_ptr<Gameplay::ICharController> Create(int race, int accLvl, bool male) override {
        return std::make_shared<StandInCharController>(race, accLvl, male);
    }
};

// The player's own character: stands where it is put, on the map it is told.
class StandInLocalPlayer final : public Gameplay::ILocalPlayerController {
public:
    void Stop() override { ++Stops; }
    // Taken by value and moved in, so the player shares ownership with anyone else holding the
    // character; null clears it. Controller is a separate field and is not touched here.
    void SetCharacter(std::shared_ptr<Gameplay::ICharController> character) override {
        Character = std::move(character);
    }
    // Null until a test sets Controller, even after SetCharacter has been given a character.
    Gameplay::CharController* CharacterController() const override { return Controller; }
    void Move(const Platform::Scene::Vector3& position) override { CurrentPosition = position; }
    void SetMaxRunTime(float seconds) override { MaxRunTime = seconds; }
    int Map() const override { return MapId; }
    void SetMap(int map) override { MapId = map; }
    Platform::Scene::Vector3 Position() const override { return CurrentPosition; }
    // Facing is fixed along positive z and does not turn with Move or SetTarget, so a point 2
    // ahead of (1, 0, 1) is (1, 0, 3).
    Platform::Scene::Vector3 Forward() const override { return {0.0f, 0.0f, 1.0f}; }
    Platform::Scene::Quaternion Rotation() const override { return {1.0f, 0.0f, 0.0f, 0.0f}; }
    // Arrival is immediate: the position jumps onto the target itself, since the stopping distance
    // is just recorded. Calls for (5, 0, 0) and then (8, 0, 0) leave the player at (8, 0, 0) with
    // Targets at 2. The unnamed flag is ignored.
    void SetTarget(const Platform::Scene::Vector3& target, Gameplay::TargetAction action, bool,
                   float overrideStoppingDist) override {
        CurrentPosition = target;
        LastAction = action;
        LastStoppingDist = overrideStoppingDist;
        ++Targets;
    }
    // The walk is over once SetTarget returns, so no action is ever pending; the one last asked
    // for is in LastAction.
    Gameplay::TargetAction CurrentAction() const override { return Gameplay::TargetAction::None; }
    void SetMoveMode(bool running) override { Running = running; }
    bool IsCrafting() const override { return Crafting; }
    void SetCrafting(bool crafting) override { Crafting = crafting; }

    std::shared_ptr<Gameplay::ICharController> Character;
    Platform::Scene::Vector3 CurrentPosition{0.0f};
    float MaxRunTime = 0.0f;
    int MapId = 0;
    int Stops = 0;
    Gameplay::TargetAction LastAction = Gameplay::TargetAction::None;
    float LastStoppingDist = 0.0f;
    int Targets = 0;
    // The character's controller when a test gives it one.
    Gameplay::CharController* Controller = nullptr;
    bool Running = false;
    bool Crafting = false;
};

// Another player that only remembers what it was told.
class StandInNetworkPlayer final : public Gameplay::INetworkPlayer {
public:
    StandInNetworkPlayer(std::string uid, int race, int accLvl, bool male)
        : Race(race), AccLvl(accLvl), Male(male), _uid(std::move(uid)) {}

    const std::string& Uid() const override { return _uid; }
    void SetWaiting(bool waiting) override { Waiting = waiting; }
    void Move(const Platform::Scene::Vector3& position) override { Position = position; }
    // The uid given here goes to DataUid and leaves Uid() unchanged, so a test can tell the two
    // apart when they differ.
    void SetData(const std::string& name, const std::string& uid) override {
        Name = name;
        DataUid = uid;
    }
    void SetMoveMode(bool running) override { Running = running; }
    void SetMap(int map) override { Map = map; }
    const std::string& PlayerName() const override { return Name; }
    int CurrentMap() const override { return Map; }
    bool IsWaiting() const override { return Waiting; }
    bool Active() const override { return Shown; }
    void SetActive(bool active) override { Shown = active; }
    void Dispose() override { Disposed = true; }

    int Race;
    int AccLvl;
    bool Male;
    bool Waiting = false;
    Platform::Scene::Vector3 Position{0.0f};
    std::string Name;
    std::string DataUid;
    bool Running = false;
    int Map = 0;
    bool Disposed = false;
    // Starts shown, so a new player counts as active before SetActive is called.
    bool Shown = true;

private:
    std::string _uid;
};

class StandInNetworkPlayerFactory final : public Gameplay::INetworkPlayerFactory {
public:
    std::shared_ptr<Gameplay::INetworkPlayer> Create(const std::string& uid, int race, int accLvl,
                                                     bool male) override {
        return std::make_shared<StandInNetworkPlayer>(uid, race, accLvl, male);
    }
};

// Never offers an attack on its own; AttackPlayer is raised only by hand. Remembers whom it was opened for.
class StandInActionSelector final : public Gameplay::IActionSelector {
public:
    // Keeps a copy of the uid rather than the player, so the entry outlives a player that is
    // removed later.
    void ShowPlayerActions(const Gameplay::INetworkPlayer& player) override {
        ShownFor.push_back(player.Uid());
    }

    std::vector<std::string> ShownFor;
};

} // namespace TuvraClient::Base::StandIns
