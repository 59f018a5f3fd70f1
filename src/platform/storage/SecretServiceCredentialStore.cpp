/*
 * Stores secrets as keyring items through libsecret's blocking calls. Connect checks that a
 * session bus is known, then opens the bus and the service under one shared deadline, and hands
 * out a store only when both succeeded. Set, Get and Remove then follow one pattern: build the
 * attribute table from key and profile, start a fresh Deadline, make the call, release the inputs,
 * and log a failure as a warning. Those warnings name the key, not the secret.
 */
#include "platform/storage/SecretServiceCredentialStore.h"

#include "platform/common/Log.h"

#include <condition_variable>
#include <cstdlib>
#include <libsecret/secret.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace Platform::Storage {
namespace {

// The schema is a function static because libsecret gets a pointer to it, which must stay valid
// after the call. The null row ends the attribute list. With SECRET_SCHEMA_NONE a lookup matches
// the schema's name as well as the two attributes.
const SecretSchema* Schema() {
    static const SecretSchema schema = {SecretServiceCredentialStore::SchemaName,
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"profile", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        }};
    return &schema;
}

// Cancels its GCancellable once the timeout passes, unless it is destroyed first. libsecret's and
// GDBus's blocking calls all take a cancellable and return promptly when it fires.
class Deadline {
public:
    // The time starts running here, in a thread of its own, so everything done with this
    // cancellable during the object's life shares one timeout.
    explicit Deadline(std::chrono::milliseconds timeout)
        : _cancellable(g_cancellable_new()), _watcher([this, timeout] { Watch(timeout); }) {}

    // The flag is set under the lock so the watcher cannot miss it between testing it and going to
    // sleep. The join must come before the unref, since Watch may still be about to cancel.
    ~Deadline() {
        {
            std::lock_guard lock(_mutex);
            _finished = true;
        }
        _wake.notify_all();
        _watcher.join();
        g_object_unref(_cancellable);
    }

    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    GCancellable* Cancellable() const { return _cancellable; }

private:
    void Watch(std::chrono::milliseconds timeout) {
        std::unique_lock lock(_mutex);
        // With a predicate, wait_for returns false only when the timeout passed and _finished is
        // still unset. A spurious wake-up therefore cancels nothing, and a Deadline destroyed
        // before its thread got going ends the wait at once.
        if (!_wake.wait_for(lock, timeout, [this] { return _finished; })) {
            g_cancellable_cancel(_cancellable);
        }
    }

    GCancellable* _cancellable;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _finished = false;
    std::thread _watcher; // last: starts watching once everything above exists
};

// Takes ownership of a GError and turns it into a one-line reason.
std::string Reason(GError* failure, const Deadline& deadline, std::string_view what) {
    std::string text = std::string(what) + ": ";
    // The deadline is tested first because a call it cut short reports only a generic cancellation
    // error, which would hide that the keyring was too slow.
    if (g_cancellable_is_cancelled(deadline.Cancellable())) {
        text += "no answer in time";
    } else {
        text += failure != nullptr ? failure->message : "unknown failure";
    }
    // Does nothing when failure is null, so callers may pass a call's result on even if it set no
    // error.
    g_clear_error(&failure);
    return text;
}

// The address GDBus would use, found without letting it fall back to autolaunching a new bus.
bool SessionBusKnown() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return true;
    }
    // Without an address in the environment, the per-user socket is tried: a runtime folder of
    // /run/user/1000 gives /run/user/1000/bus. It has to be a socket, not just an existing file;
    // whether anything answers on it is left to the timed probe in Connect.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return false;
    }
    struct stat info {};
    std::string socket = std::string(runtime) + "/bus";
    return ::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

} // namespace

// Owns one reference to each object. Both pointers start null so that Connect can return early and
// let a half-filled Connection clean up after itself.
struct SecretServiceCredentialStore::Connection {
    GDBusConnection* Bus = nullptr;
    SecretService* Service = nullptr;

    ~Connection() {
        if (Service != nullptr) {
            g_object_unref(Service);
        }
        if (Bus != nullptr) {
            g_object_unref(Bus);
        }
    }
};

std::unique_ptr<SecretServiceCredentialStore>
SecretServiceCredentialStore::Connect(std::string profile, std::chrono::milliseconds probeTimeout,
                                      std::chrono::milliseconds callTimeout, std::string* error) {
    if (!SessionBusKnown()) {
        SetError(error, "no D-Bus session bus");
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    // One deadline covers both steps below: with a probeTimeout of 2000 ms, a bus that takes 1500
    // ms leaves the service 500 ms.
    Deadline deadline(probeTimeout);
    GError* failure = nullptr;
    connection->Bus = g_bus_get_sync(G_BUS_TYPE_SESSION, deadline.Cancellable(), &failure);
    if (connection->Bus == nullptr) {
        SetError(error, Reason(failure, deadline, "session bus"));
        return nullptr;
    }
    // The shared session connection would otherwise end the whole process if the bus went away.
    // Holding it here also makes libsecret reuse this connection.
    g_dbus_connection_set_exit_on_close(connection->Bus, FALSE);
    // Opening the session already here puts that exchange with the service under the probe's
    // deadline. failure is still null at this point, as GLib requires, because the bus step
    // succeeded.
    connection->Service =
        secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, deadline.Cancellable(), &failure);
    if (connection->Service == nullptr) {
        SetError(error, Reason(failure, deadline, "Secret Service"));
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<SecretServiceCredentialStore>(
        new SecretServiceCredentialStore(std::move(connection), std::move(profile), callTimeout));
}

SecretServiceCredentialStore::SecretServiceCredentialStore(std::unique_ptr<Connection> connection,
                                                           std::string profile,
                                                           std::chrono::milliseconds callTimeout)
    : _connection(std::move(connection)), _profile(std::move(profile)), _callTimeout(callTimeout) {}

// Defined here because the unique_ptr member can only destroy a Connection where that type is
// complete, and the header merely declares it.
SecretServiceCredentialStore::~SecretServiceCredentialStore() = default;

namespace {

// The caller owns the returned table and must unref it. The key is copied first because a
// string_view need not end in a null character, which the variadic call relies on; the last
// nullptr ends the argument list.
GHashTable* Attributes(std::string_view key, const std::string& profile) {
    std::string name(key);
    return secret_attributes_build(Schema(), "key", name.c_str(), "profile", profile.c_str(), nullptr);
}

} // namespace

// An item in the default collection with the same key and profile is updated, not duplicated. The
// label is only what keyring programs display; lookups go by the attributes.
bool SecretServiceCredentialStore::Set(std::string_view key, std::string_view secret) {
    GHashTable* attributes = Attributes(key, _profile);
    // The explicit length lets the secret hold null bytes and spares it a terminator.
    SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
    std::string label = "Tuvra: " + std::string(key);
    Deadline deadline(_callTimeout);
    GError* failure = nullptr;
    gboolean stored =
        secret_service_store_sync(_connection->Service, Schema(), attributes, SECRET_COLLECTION_DEFAULT,
                                  label.c_str(), value, deadline.Cancellable(), &failure);
    secret_value_unref(value);
    g_hash_table_unref(attributes);
    if (!stored) {
        Log::Warning("credentials: \"" + std::string(key) +
                     "\" not stored in the keyring: " + Reason(failure, deadline, "keyring"));
    }
    return stored != FALSE;
}

std::optional<std::string> SecretServiceCredentialStore::Get(std::string_view key) {
    GHashTable* attributes = Attributes(key, _profile);
    Deadline deadline(_callTimeout);
    GError* failure = nullptr;
    SecretValue* value = secret_service_lookup_sync(_connection->Service, Schema(), attributes,
                                                    deadline.Cancellable(), &failure);
    g_hash_table_unref(attributes);
    if (value == nullptr) {
        // A null value has two meanings. With no error and no fired deadline the key simply has no
        // item, which is an ordinary result and is not logged; otherwise the read failed and a
        // warning says why. Callers get nothing in both cases.
        if (failure != nullptr || g_cancellable_is_cancelled(deadline.Cancellable())) {
            Log::Warning("credentials: cannot read \"" + std::string(key) +
                         "\" from the keyring: " + Reason(failure, deadline, "keyring"));
        }
        return std::nullopt;
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    // Copied by length before the unref below, after which bytes may no longer be read.
    std::string secret(bytes, length);
    secret_value_unref(value); // the keyring's copy lives in wiped, locked memory
    return secret;
}

bool SecretServiceCredentialStore::Remove(std::string_view key) {
    GHashTable* attributes = Attributes(key, _profile);
    Deadline deadline(_callTimeout);
    GError* failure = nullptr;
    // The return value is ignored on purpose: libsecret returns false both for an error and for
    // finding nothing to delete. Only failure tells them apart, so removing a key that was never
    // stored counts as success.
    secret_service_clear_sync(_connection->Service, Schema(), attributes, deadline.Cancellable(), &failure);
    g_hash_table_unref(attributes);
    if (failure != nullptr) {
        Log::Warning("credentials: cannot remove \"" + std::string(key) +
                     "\" from the keyring: " + Reason(failure, deadline, "keyring"));
        return false;
    }
    return true;
}

} // namespace Platform::Storage
