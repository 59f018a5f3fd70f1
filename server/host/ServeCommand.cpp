/*
 * Brings the server up step by step and turns the failures it catches into one line on the error
 * stream and exit status 1. Settings, world, web side, rules and stores are gathered into one
 * options object, which is then moved into the host. The host's threads and the checkpointer start
 * only once the stop signals are blocked. The calling thread then does the game's work until a
 * signal stops it, and the locals go in reverse order of declaration, which their lifetimes rely
 * on.
 */
#include "server/host/ServeCommand.h"

#include "platform/common/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/ResourceLocator.h"
#include "server/accounts/AccountStore.h"
#include "server/chat/ChatHistory.h"
#include "server/cli/PackagedKey.h"
#include "server/game/ServerClock.h"
#include "server/host/ServerHost.h"
#include "server/host/SignalWatcher.h"
#include "server/http/WebClock.h"
#include "server/http/WebSite.h"
#include "server/inventory/InventoryStore.h"
#include "server/rules/RulesLoader.h"
#include "server/storage/WalCheckpointer.h"
#include "server/storage/WorldStore.h"
#include "server/world/WorldLoader.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace TuvraServer {

namespace {

// How often the store's log is moved into its file, away from the game thread.
constexpr std::chrono::milliseconds CheckpointInterval{2000};

// A key in the options wins; the packaged one is looked up only without it. When the result is
// empty, `error` holds the reason for the caller to print.
std::optional<std::string> WireKey(const ServeOptions& options, std::string& error) {
    if (options.Key) {
        return options.Key;
    }
    std::string why;
    std::optional<std::string> key = PackagedKey::Find(&why);
    if (!key) {
        error = "no --key given and no packaged key: " + why;
    }
    return key;
}

// The rules from the folder given, else from the one next to the program; throws RulesError.
std::shared_ptr<const GameRules> LoadRules(const ServeOptions& options) {
    std::filesystem::path folder = options.RulesDir;
    if (folder.empty()) {
        folder = RulesLoader::FindFolder(Platform::Storage::ResourceLocator::ProgramFolder());
        if (folder.empty()) {
            // Thrown outside the try below, so this message does not get a folder put in front of
            // it.
            throw RulesError("no rules folder next to the program; give one with --rules-dir");
        }
    }
    try {
        return std::make_shared<const GameRules>(RulesLoader::Load(folder));
    } catch (const RulesError& error) {
        // Joins the message to the folder as if it were a file name, so the folder "rules" and the
        // message "a.txt: bad" give "rules/a.txt: bad".
        throw RulesError((folder / error.what()).string());
    }
}

// The pictures from the folder given, else from the one next to the program; throws std::runtime_error
// when a folder given is not one.
PictureFolder LoadPictures(const ServeOptions& options) {
    if (!options.PicturesDir.empty()) {
        PictureFolder pictures(options.PicturesDir);
        if (pictures.Root().empty()) {
            throw std::runtime_error("--pictures \"" + options.PicturesDir + "\" is not a folder");
        }
        return pictures;
    }
    // FindBeside returns an empty path when neither usual place exists, and PictureFolder then
    // keeps an empty root. So a missing default folder costs a warning, while a missing folder
    // that was asked for stops the start.
    PictureFolder pictures(PictureFolder::FindBeside(Platform::Storage::ResourceLocator::ProgramFolder()));
    if (pictures.Root().empty()) {
        Platform::Log::Warning("server: no pictures folder next to the program; every picture is 404");
    }
    return pictures;
}

// Each callback shares ownership of the const object it uses, so the site and the clock live as
// long as some copy of the callback does, well past the end of this function.
void AddWebSide(ServerHost::Options& host, const ServeOptions& options) {
    auto site = std::make_shared<const WebSite>(LoadPictures(options));
    host.Http = [site](const Platform::Net::HttpRequest& request) { return site->Answer(request); };
    auto clock = std::make_shared<const WebClock>(options.WebClockStart ? WebClock(*options.WebClockStart)
                                                                        : WebClock());
    host.HttpClock = [clock] { return clock->Now(); };
}

// Copies the command line's values into the host's options and loads the world on the way. Rules,
// stores and the web side are left unset here; RunServe fills them in afterwards.
ServerHost::Options HostOptions(const ServeOptions& options, std::string key) {
    ServerHost::Options host;
    host.Address = options.Host;
    host.Port = options.Port;
    host.Key = std::move(key);
    host.CertificateFile = options.TlsCertificate.value_or("");
    host.PrivateKeyFile = options.TlsKey.value_or("");
    host.Settings.MinimumVersion = options.MinimumVersion;
    host.Settings.Items = std::make_shared<World>(WorldLoader::Load(options.World));
    host.Settings.MaxJsonDepth = options.MaxJsonDepth;
    host.Settings.Logins.PerAccount = options.AccountLoginFailures;
    host.Settings.Logins.PerAddress = options.AddressLoginFailures;
    host.LoginWorkers = static_cast<std::size_t>(options.LoginWorkers);
    host.MaxMessageBytes = static_cast<std::size_t>(options.MaxMessageBytes);
    host.MessagesPerSecond = options.MessagesPerSecond;
    host.MaxQueuedBytes = static_cast<std::size_t>(options.MaxQueuedBytes);
    return host;
}

int Fail(std::ostream& err, const std::string& reason) {
    err << "tuvra-server: " << reason << std::endl;
    return 1;
}

} // namespace

// Steps that can fail come before the listening starts, so a client never connects to a server
// that lacks its rules or stores.
int RunServe(const ServeOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<std::string> key = WireKey(options, error);
    if (!key) {
        return Fail(err, error);
    }
    const Platform::Storage::DataFolder folder(std::filesystem::absolute(options.DataDir));
    if (!folder.Ensure(&error)) {
        return Fail(err, error);
    }
    // Declared before the host, which is given both by reference, so they are still there while it
    // is destroyed.
    AccountStore accounts(folder.File(AccountStore::FileName));
    ChatHistory chat(folder.File(ChatHistory::FileName));
    // Chat is not loaded when the accounts fail, so `error` still tells of the first failure.
    if (!accounts.Load(&error) || !chat.Load(&error)) {
        return Fail(err, error);
    }
    ServerHost::Options hostOptions = HostOptions(options, *key);
    try {
        AddWebSide(hostOptions, options);
    } catch (const std::runtime_error& failure) {
        return Fail(err, failure.what());
    }
    try {
        hostOptions.Settings.Rules = LoadRules(options);
    } catch (const RulesError& failure) {
        return Fail(err, failure.what());
    }
    // Empty for now: its place here makes it outlive the host, while its construction has to wait
    // until the signals are blocked.
    std::optional<WalCheckpointer> checkpointer;
    try {
        hostOptions.Settings.Store = std::make_shared<WorldStore>(folder.File(WorldStore::FileName));
        chat.UseStore(*hostOptions.Settings.Store);
        // Only a store that reports itself new takes over the places from the accounts; doing it
        // on each start would import them again over a store already in use.
        if (hostOptions.Settings.Store->IsNew()) {
            hostOptions.Settings.Store->ImportPlaces(accounts.Accounts());
        }
        // Needs the world that HostOptions loaded, and must be done before the host gets both.
        hostOptions.Settings.Store->RestoreTaken(*hostOptions.Settings.Items);
        // Opens the same file as the world store above, as does the checkpointer below.
        hostOptions.Settings.Inventory = std::make_shared<InventoryStore>(folder.File(WorldStore::FileName));
    } catch (const StoreError& failure) {
        return Fail(err, failure.what());
    }
    // Keeps a pointer to the store, because `hostOptions` is moved from two lines further down.
    const std::shared_ptr<WorldStore> store = hostOptions.Settings.Store;
    const SystemServerClock clock;
    ServerHost host(accounts, chat, clock, std::move(hostOptions));
    // Before Start, whose io thread must inherit the blocked stop signals.
    const SignalWatcher watcher([&host](int signal) {
        Platform::Log::Info("server: stopping on signal " + std::to_string(signal));
        host.Stop();
    });
    try {
        // Like the host's own threads, after the stop signals are blocked, so it inherits the block.
        checkpointer.emplace(folder.File(WorldStore::FileName), CheckpointInterval);
        // Only after the checkpointer has been constructed: if that throws, the store is never
        // told to hand anything over.
        store->HandCheckpointsOver();
        host.Start();
    } catch (const std::runtime_error& failure) {
        return Fail(err, failure.what());
    }
    Platform::Log::Info("server: " + std::to_string(accounts.Accounts().size()) + " accounts in " +
                        folder.Path().string());
    // Printed after Start because port 0 becomes a real number only then. The endl flushes, so a
    // program reading this through a pipe sees it at once.
    out << "listening on " << host.Url() << std::endl;
    host.Run();
    Platform::Log::Info("server: stopped");
    return 0;
}

} // namespace TuvraServer
