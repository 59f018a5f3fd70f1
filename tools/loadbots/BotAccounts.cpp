/*
 * Derives everything about a bot from its number: login name, walking circle and stored account.
 * The load bots use the same functions when they log in and walk, so the accounts written here
 * match what the bots later send. Making accounts loads the server's store, adds the missing ones
 * in memory and saves once at the end.
 */
#include "tools/loadbots/BotAccounts.h"

#include "platform/storage/DataFolder.h"
#include "server/accounts/AccountStore.h"
#include "server/accounts/PasswordHasher.h"

#include <cmath>
#include <cstdio>

namespace TuvraClient::Tools {
namespace {

// The bots walk around a circle of this radius, a step of 1/StepsPerLap of it per move.
constexpr double WalkRadius = 20.0;
constexpr int StepsPerLap = 60;

} // namespace

// Circles of neighbouring bots have centres 5 apart on both x and z, so they overlap. Bot 1 is
// centred on (5, 5): step 0 is (25, 0, 5), step 15 is a quarter lap on at (5, 0, 25), and step 60
// is back at the start.
std::array<double, 3> BotAccounts::WalkPoint(int number, std::size_t step) {
    const double angle = 2.0 * M_PI * static_cast<double>(step % StepsPerLap) / StepsPerLap;
    const double centre = 5.0 * number;
    return {centre + WalkRadius * std::cos(angle), 0.0, centre + WalkRadius * std::sin(angle)};
}

std::string BotAccounts::Login(int number) {
    char name[16];
    // Pads to four digits and grows beyond them: 7 gives bot0007, 10000 gives bot10000.
    std::snprintf(name, sizeof name, "bot%04d", number);
    return name;
}

const std::string& BotAccounts::Password() {
    static const std::string password = "load-bot-secret";
    return password;
}

bool BotAccounts::Make(const std::filesystem::path& dataDir, int count, std::string& error) {
    const Platform::Storage::DataFolder folder(std::filesystem::absolute(dataDir));
    if (!folder.Ensure(&error)) {
        return false;
    }
    TuvraServer::AccountStore store(folder.File(TuvraServer::AccountStore::FileName));
    if (!store.Load(&error)) {
        return false;
    }
    std::string hash;
    bool changed = false;
    for (int number = 1; number <= count; ++number) {
        // Existing accounts keep their password and spawn place, so a folder can be reused with a
        // larger count.
        if (store.FindByLogin(Login(number)) != nullptr) {
            continue;
        }
        // Hashed only when the first missing account turns up; a complete folder costs no hashing.
        if (hash.empty()) {
            const auto made = TuvraServer::PasswordHasher().Hash(Password());
            if (!made) {
                error = "the bots' password could not be hashed (out of memory?)";
                return false;
            }
            hash = *made;
        }
        TuvraServer::Account account;
        account.Login = Login(number);
        account.PasswordHash = hash;
        const std::array<double, 3> start = WalkPoint(number, 0);
        account.Spawn = TuvraServer::SpawnPlace{0, start[0], start[1], start[2]};
        store.Put(std::move(account));
        changed = true;
    }
    // Nothing is saved before this point, so an earlier failure adds no accounts to the file.
    return !changed || store.Save(&error);
}

} // namespace TuvraClient::Tools
