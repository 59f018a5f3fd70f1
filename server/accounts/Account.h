#pragma once

#include "platform/json/Record.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace TuvraServer {

// Where a character enters the world: a world map number and a position on it.
struct SpawnPlace {
    int Map = 0;
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("map", &SpawnPlace::Map), Field("x", &SpawnPlace::X),
                          Field("y", &SpawnPlace::Y), Field("z", &SpawnPlace::Z)};
    }

    bool operator==(const SpawnPlace&) const = default;
};

// Gathering recorded with the account (by an older server); the login answer names it when no craft is
// under way on this one, and the client resumes its countdown.
struct CraftWork {
    std::string Work; // "13" chopping, "14" mining
    double Length = 0.0;
    double Remaining = 0.0;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("work", &CraftWork::Work), Field("tm", &CraftWork::Length),
                          Field("tmr", &CraftWork::Remaining)};
    }
};

// One player account as the store keeps it. Secrets are only ever held as libsodium password hashes.
struct Account {
    std::string Login;
    std::string Uid;
    std::string PasswordHash;
    std::string DigitsHash; // empty: the account has no digit code
    int Race = 1;
    std::string Sex = "m";
    int AccountLevel = 1;
    int Level = 1;
    double Health = 100.0;
    double Mana = 50.0;
    SpawnPlace Spawn;
    // Seconds the player may run at a stretch and seconds running stays off afterwards; unset: the
    // server's movement rules decide.
    std::optional<double> MaxRunTime;
    std::optional<double> WalkTime;
    std::optional<std::string> BattleId;
    std::optional<CraftWork> Craft;
    // The pids of the spells the player has learnt (from scrolls), in the order learnt.
    std::vector<std::string> Spells;
    // The step of the academy's quest the player has reached; unset: not begun.
    std::optional<std::string> QuestStep;

    bool HasDigits() const { return !DigitsHash.empty(); }
    // The character's name as other players see it.
    const std::string& Nick() const { return Login; }

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("login", &Account::Login),         Field("uid", &Account::Uid),
                          Field("pwhash", &Account::PasswordHash), Field("digitshash", &Account::DigitsHash),
                          Field("race", &Account::Race),           Field("sex", &Account::Sex),
                          Field("acclvl", &Account::AccountLevel), Field("lvl", &Account::Level),
                          Field("hp", &Account::Health),           Field("mp", &Account::Mana),
                          Field("spawn", &Account::Spawn),         Field("maxrun", &Account::MaxRunTime),
                          Field("walktime", &Account::WalkTime),   Field("bid", &Account::BattleId),
                          Field("craft", &Account::Craft),         Field("spells", &Account::Spells),
                          Field("quest", &Account::QuestStep)};
    }
};

} // namespace TuvraServer
