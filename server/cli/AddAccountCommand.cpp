/*
 * Creates or replaces one account in a data folder, going through folder, load, hash, put and save
 * in turn and returning 1 at the first step that fails. The accounts are loaded before the new one
 * is put, so that an existing login is found and reported as replaced. Nothing is saved until both
 * secrets are hashed.
 */
#include "server/cli/AddAccountCommand.h"

#include "platform/storage/DataFolder.h"
#include "server/accounts/AccountStore.h"

#include <filesystem>
#include <string>

namespace TuvraServer {

int RunAddAccount(const AddAccountOptions& options, std::ostream& out, std::ostream& err,
                  const PasswordHasher& hasher) {
    std::string error;
    const Platform::Storage::DataFolder folder(std::filesystem::absolute(options.DataDir));
    if (!folder.Ensure(&error)) {
        err << "tuvra-server: " << error << '\n';
        return 1;
    }
    AccountStore store(folder.File(AccountStore::FileName));
    if (!store.Load(&error)) {
        err << "tuvra-server: " << error << '\n';
        return 1;
    }
    Account account;
    account.Login = options.Login;
    account.Race = options.Race;
    account.Sex = options.Sex;
    account.AccountLevel = options.AccountLevel;
    const auto password = hasher.Hash(options.Password);
    // No digit code becomes a present but empty text, so a missing value in the check below can
    // only mean that hashing failed.
    const auto digits =
        options.Digits ? hasher.Hash(*options.Digits) : std::optional<std::string>(std::string());
    if (!password || !digits) {
        err << "tuvra-server: the password could not be hashed (out of memory?)\n";
        return 1;
    }
    account.PasswordHash = *password;
    account.DigitsHash = *digits;
    const AccountStore::PutResult result = store.Put(std::move(account));
    if (!store.Save(&error)) {
        err << "tuvra-server: " << error << '\n';
        return 1;
    }
    // The local account was moved into the store, so the login and uid to print are looked up
    // there.
    const Account& saved = *store.FindByLogin(options.Login);
    out << (result == AccountStore::PutResult::Replaced ? "replaced" : "added") << " account " << saved.Login
        << " (uid " << saved.Uid << ")" << std::endl;
    return 0;
}

} // namespace TuvraServer
