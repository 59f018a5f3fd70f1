/*
 * Checks how CredentialStore divides secrets between a keyring and an encrypted file. One test
 * hands it a fake keyring whose state the test can change behind the store's back, another turns
 * the keyring off, and the last leaves it to look for a session bus that is absent or silent.
 * Whatever the keyring does, a secret that was accepted must be found again, through the file if
 * need be. Sockets and environment variables are set up before the store is built, since it is the
 * constructor that has to cope with them.
 */
#include "platform/storage/CredentialStore.h"

#include "StorageTestSupport.h"
#include "platform/storage/FileCredentialStore.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Platform::Storage::CredentialStore;
using Platform::Storage::CredentialStoreOptions;
using Platform::Storage::DataFolder;
using Platform::Storage::FileCredentialStore;
using Platform::Storage::ICredentialStore;
using namespace StorageTests;
namespace fs = std::filesystem;

namespace {

// A socket that takes connections into its backlog and never says a word: a bus that hangs.
class SilentSocket {
public:
    // Once listening, the system completes connections from the backlog by itself, so a client
    // connects and then waits for an answer that does not come.
    explicit SilentSocket(const fs::path& path) {
        _fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string text = path.string();
        std::copy(text.begin(), text.end(), address.sun_path);
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_fd, 8) != 0) {
            // A constructor has no result to return, so the failure is recorded in the running
            // test, which then goes on.
            ADD_FAILURE() << "cannot listen on " << path;
        }
    }
    ~SilentSocket() { ::close(_fd); }
    // A copy would close the same descriptor a second time.
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

private:
    int _fd = -1;
};

// A keyring that can be told to refuse writes, as one with no default collection does.
struct FakeKeyring : ICredentialStore {
    // Kept outside the keyring object because the store takes ownership of that object. The test
    // holds the state, which has to outlive the store.
    struct State {
        // std::less<> lets find take a string_view without building a string first.
        std::map<std::string, std::string, std::less<>> Items;
        bool RefuseWrites = false;
    };
    explicit FakeKeyring(State& state) : Shared(state) {}

    bool Set(std::string_view key, std::string_view secret) override {
        // Refuses before the map is touched, so an earlier value under the key stays.
        if (Shared.RefuseWrites) {
            return false;
        }
        Shared.Items.insert_or_assign(std::string(key), std::string(secret));
        return true;
    }
    std::optional<std::string> Get(std::string_view key) override {
        auto found = Shared.Items.find(key);
        return found != Shared.Items.end() ? std::optional(found->second) : std::nullopt;
    }
    bool Remove(std::string_view key) override {
        // Removing a key that is not there counts as success.
        if (auto found = Shared.Items.find(key); found != Shared.Items.end()) {
            Shared.Items.erase(found);
        }
        return true;
    }

    State& Shared;
};

} // namespace

TEST(CredentialStore, SecretsTheKeyringRefusesGoToTheFileAndAreFoundThere) {
    TempFolder root;
    LogCapture log;
    // Only names the folder: it appears on disk with the first write to the file, which the
    // existence check below relies on.
    DataFolder folder(root / "data");
    FakeKeyring::State keyring;
    CredentialStore store(std::make_unique<FakeKeyring>(keyring), folder);
    ASSERT_EQ(store.ActiveBackend(), CredentialStore::Backend::Keyring);

    ASSERT_TRUE(store.Set("pwd", "in keyring"));
    EXPECT_EQ(keyring.Items["pwd"], "in keyring");
    EXPECT_FALSE(fs::exists(root / "data")) << "the file is not touched while the keyring works";

    keyring.RefuseWrites = true;
    ASSERT_TRUE(store.Set("digpwd", "1234"));
    EXPECT_FALSE(keyring.Items.contains("digpwd"));
    // A second store over the same folder reads the file directly, past the keyring.
    EXPECT_EQ(FileCredentialStore(folder).Get("digpwd"), "1234");
    EXPECT_EQ(store.Get("digpwd"), "1234");
    EXPECT_EQ(store.Get("pwd"), "in keyring");

    // Once the keyring takes it, the file copy is dropped so it cannot outlive a later removal.
    keyring.RefuseWrites = false;
    ASSERT_TRUE(store.Set("digpwd", "5678"));
    EXPECT_EQ(keyring.Items["digpwd"], "5678");
    EXPECT_EQ(FileCredentialStore(folder).Get("digpwd"), std::nullopt);

    // The file now holds "stale" while the keyring's entry is set to "fresh" by hand, so Get shows
    // that the keyring is asked first. Remove has to clear both places, or the next Get would
    // bring back the file's copy.
    keyring.RefuseWrites = true;
    ASSERT_TRUE(store.Set("pwd", "stale"));
    keyring.Items["pwd"] = "fresh";
    EXPECT_EQ(store.Get("pwd"), "fresh");
    EXPECT_TRUE(store.Remove("pwd"));
    EXPECT_EQ(store.Get("pwd"), std::nullopt);
    EXPECT_EQ(log.Text().find("1234"), std::string::npos);
}

TEST(CredentialStore, WithoutTheKeyringSecretsGoToTheEncryptedFile) {
    TempFolder root;
    CredentialStore store(DataFolder(root / "data"), {.UseKeyring = false});
    EXPECT_EQ(store.ActiveBackend(), CredentialStore::Backend::File);
    ASSERT_TRUE(store.Set("pwd", "секрет"));
    // A new store over the same folder can know the secret only from the file.
    EXPECT_EQ(CredentialStore(DataFolder(root / "data"), {.UseKeyring = false}).Get("pwd"), "секрет");
    EXPECT_TRUE(store.Remove("pwd"));
    EXPECT_EQ(store.Get("pwd"), std::nullopt);
}

TEST(CredentialStore, FallsBackToTheFileWhenNoSecretServiceAnswers) {
    struct Case {
        const char* Name;
        bool SilentBus;
        std::optional<std::string> BusAddress;
        bool RuntimeFolder;
    };
    // The last case gives no address at all, so the silent socket can be met only as "bus" in the
    // runtime folder.
    const Case cases[] = {
        {"no bus known", false, std::nullopt, false},
        {"bus address leads nowhere", false, "unix:path=/nonexistent/tuvra/bus", false},
        {"bus never answers", true, "unix:path=SILENT", false},
        {"runtime-folder bus never answers", true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder root;
        LogCapture log;
        // Declared before the store, so that it listens while the store is being built and closes
        // after the store is gone.
        std::optional<SilentSocket> silent;
        if (c.SilentBus) {
            silent.emplace(root / "bus");
        }
        std::optional<std::string> address = c.BusAddress;
        // The socket's path is known only once the temporary folder exists, so the marker from the
        // table is exchanged for the real address here.
        if (address && *address == "unix:path=SILENT") {
            address = "unix:path=" + (root / "bus").string();
        }
        // Both variables are set for each case, so that the session running the tests has no
        // influence on the result.
        ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", address);
        ScopedEnvironment runtime("XDG_RUNTIME_DIR",
                                  c.RuntimeFolder ? std::optional(root.Path().string()) : std::nullopt);

        auto started = std::chrono::steady_clock::now();
        CredentialStore store(DataFolder(root / "data"),
                              {.KeyringProbeTimeout = std::chrono::milliseconds(200)});
        // A bound far above the probe timeout: this only catches a hang on a silent bus.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

        EXPECT_EQ(store.ActiveBackend(), CredentialStore::Backend::File);
        EXPECT_NE(log.Text().find("no keyring"), std::string::npos);
        ASSERT_TRUE(store.Set("digpwd", "1234"));
        EXPECT_EQ(store.Get("digpwd"), "1234");
    }
}
