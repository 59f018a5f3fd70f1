/*
 * Turns a JSON accounts file into a list of accounts, judging each entry on its own so that one
 * bad entry does not cost the others. ReadStateFile gets two callbacks: one empties the caller's
 * outputs, the other walks the parsed root and fills them.
 */
#include "server/accounts/LegacyAccountsFile.h"

#include "platform/common/Log.h"
#include "platform/json/JsonError.h"
#include "platform/json/Record.h"
#include "platform/json/Value.h"
#include "server/storage/StateFile.h"

#include <algorithm>
#include <utility>

namespace TuvraServer {

namespace {

bool IsUsable(const Account& account) {
    return !account.Login.empty() && !account.Uid.empty() && !account.PasswordHash.empty();
}

void Skip(const std::filesystem::path& file, std::size_t index, const std::string& why) {
    Platform::Log::Warning(file.string() + ": account entry " + std::to_string(index) + " skipped: " + why);
}

} // namespace

bool LegacyAccountsFile::Read(const std::filesystem::path& file, std::vector<Account>& accounts,
                              std::string* error, std::optional<std::int64_t>* nextUid) {
    const auto reset = [&accounts, nextUid] {
        accounts.clear();
        if (nextUid != nullptr) {
            nextUid->reset();
        }
    };
    return ReadStateFile(file, "an accounts file", error, reset, [&](const Platform::Json::Value& root) {
        // Entries collect here and reach the caller only after the loop, so an exception that
        // leaves the callback earlier does not hand over half a list.
        std::vector<Account> read;
        if (nextUid != nullptr) {
            const auto next = root.Find("nextuid");
            *nextUid =
                next && !next->IsNull() ? std::optional<std::int64_t>(next->AsInteger()) : std::nullopt;
        }
        if (const auto list = root.Find("accounts")) {
            std::size_t index = 0;
            for (const Platform::Json::Value entry : list->Elements()) {
                try {
                    Account account = Platform::Json::ReadRecord<Account>(entry);
                    // Compares with accepted entries only, so the first holder of a login or uid
                    // wins. Given a/100, a/101 and b/101, the second is skipped and the third is
                    // kept, because 101 was never accepted.
                    const bool duplicate = std::any_of(read.begin(), read.end(), [&](const Account& other) {
                        return other.Login == account.Login || other.Uid == account.Uid;
                    });
                    if (!IsUsable(account) || duplicate) {
                        Skip(file, index, "no login, uid or password hash, or a repeated one");
                    } else {
                        read.push_back(std::move(account));
                    }
                } catch (const Platform::Json::JsonError& entryError) {
                    Skip(file, index, entryError.what());
                }
                // Counts skipped entries too, so a warning gives the zero-based position in the
                // file's array.
                ++index;
            }
        }
        accounts = std::move(read);
    });
}

} // namespace TuvraServer
