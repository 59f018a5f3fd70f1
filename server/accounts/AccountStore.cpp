#include "server/accounts/AccountStore.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "platform/common/Log.h"
#include "platform/json/Document.h"
#include "platform/json/JsonError.h"
#include "platform/json/Record.h"
#include "platform/json/Writer.h"
#include "platform/storage/AtomicFile.h"
#include "server/storage/StateFile.h"

namespace TuvraServer {

namespace {

constexpr std::int64_t FileVersion = 1;

std::optional<std::int64_t> UidNumber(std::string_view uid) {
    std::int64_t value = 0;
    const auto [end, code] = std::from_chars(uid.data(), uid.data() + uid.size(), value);
    if (code != std::errc() || end != uid.data() + uid.size()) {
        return std::nullopt;
    }
    return value;
}

bool IsUsable(const Account& account) {
    return !account.Login.empty() && !account.Uid.empty() && !account.PasswordHash.empty();
}

std::string ToFileText(std::int64_t nextUid, const std::vector<Account>& accounts) {
    Platform::Json::Writer writer;
    writer.BeginObject();
    writer.Key("version");
    writer.Integer(FileVersion);
    writer.Key("nextuid");
    writer.Integer(nextUid);
    writer.Key("accounts");
    Platform::Json::WriteValue(writer, accounts);
    writer.EndObject();
    return writer.Take();
}

} // namespace

AccountStore::AccountStore(std::filesystem::path file) : _file(std::move(file)) {}

bool AccountStore::Load(std::string* error) {
    const auto reset = [this] {
        _accounts.clear();
        _nextUid = FirstUid;
        _stamp.reset();
    };
    return ReadStateFile(_file, "an accounts file", error, reset, [this](const Platform::Json::Value& root) {
        std::int64_t nextUid = FirstUid;
        if (const auto value = root.Find("nextuid")) {
            nextUid = std::max(nextUid, value->AsInteger());
        }
        std::vector<Account> accounts;
        if (const auto list = root.Find("accounts")) {
            std::size_t index = 0;
            for (const Platform::Json::Value entry : list->Elements()) {
                try {
                    Account account = Platform::Json::ReadRecord<Account>(entry);
                    const bool duplicate = std::any_of(accounts.begin(), accounts.end(), [&](const Account& other) {
                        return other.Login == account.Login || other.Uid == account.Uid;
                    });
                    if (!IsUsable(account) || duplicate) {
                        Platform::Log::Warning(_file.string() + ": account entry " + std::to_string(index) +
                                               " skipped: no login, uid or password hash, or a repeated one");
                    } else {
                        if (const auto number = UidNumber(account.Uid)) {
                            nextUid = std::max(nextUid, *number + 1);
                        }
                        accounts.push_back(std::move(account));
                    }
                } catch (const Platform::Json::JsonError& entryError) {
                    Platform::Log::Warning(_file.string() + ": account entry " + std::to_string(index) +
                                           " skipped: " + entryError.what());
                }
                ++index;
            }
        }
        _accounts = std::move(accounts);
        _nextUid = nextUid;
        _stamp = CurrentStamp();
    });
}

bool AccountStore::Save(std::string* error) {
    std::error_code code;
    std::filesystem::create_directories(_file.parent_path(), code);
    // The hashes are not secrets in the clear, but nobody else needs to read them.
    if (!Platform::Storage::AtomicFile::Write(_file, ToFileText(_nextUid, _accounts), error,
                                              Platform::Storage::AtomicFile::PrivateMode)) {
        return false;
    }
    _stamp = CurrentStamp();
    return true;
}

void AccountStore::ReloadIfChanged() {
    if (CurrentStamp() == _stamp) {
        return;
    }
    std::string error;
    if (Load(&error)) {
        Platform::Log::Info("accounts reloaded from " + _file.string() + ": " + std::to_string(_accounts.size()) +
                            " account(s)");
    } else {
        Platform::Log::Warning("accounts not reloaded, keeping the previous ones: " + error);
        // Do not retry on every login until the file changes again.
        _stamp = CurrentStamp();
    }
}

AccountStore::PutResult AccountStore::Put(Account account) {
    const auto existing = std::find_if(_accounts.begin(), _accounts.end(),
                                       [&](const Account& held) { return held.Login == account.Login; });
    if (existing != _accounts.end()) {
        account.Uid = existing->Uid;
        *existing = std::move(account);
        return PutResult::Replaced;
    }
    if (account.Uid.empty() || FindByUid(account.Uid) != nullptr) {
        account.Uid = NewUid();
    } else if (const auto number = UidNumber(account.Uid)) {
        _nextUid = std::max(_nextUid, *number + 1);
    }
    _accounts.push_back(std::move(account));
    return PutResult::Added;
}

const Account* AccountStore::FindByLogin(std::string_view login) const {
    const auto found = std::find_if(_accounts.begin(), _accounts.end(),
                                    [&](const Account& account) { return account.Login == login; });
    return found == _accounts.end() ? nullptr : &*found;
}

const Account* AccountStore::FindByUid(std::string_view uid) const {
    const auto found =
        std::find_if(_accounts.begin(), _accounts.end(), [&](const Account& account) { return account.Uid == uid; });
    return found == _accounts.end() ? nullptr : &*found;
}

std::optional<AccountStore::FileStamp> AccountStore::CurrentStamp() const {
    std::error_code code;
    const auto time = std::filesystem::last_write_time(_file, code);
    if (code) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(_file, code);
    if (code) {
        return std::nullopt;
    }
    return FileStamp{time, size};
}

std::string AccountStore::NewUid() {
    while (FindByUid(std::to_string(_nextUid)) != nullptr) {
        ++_nextUid;
    }
    return std::to_string(_nextUid++);
}

} // namespace TuvraServer
