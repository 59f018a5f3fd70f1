#pragma once

#include "e2e/support/ChildProcess.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TuvraTests {

// An account to create with `tuvra-server add-account` before (or while) the server runs.
struct TestAccount {
    std::string Login;
    std::string Password;
    std::string Digits; // empty: no digit code
    int Race = 1;
    std::string Sex = "m";
    int AccountLevel = 1;
};

// A real tuvra-server for end-to-end tests: a fresh data folder, accounts made with the program's own
// add-account, the server on a free loopback port, and everything removed again by the destructor
// (SIGTERM, wait, delete the folder). The binary is the one built next to the tests (TUVRA_BIN_DIR).
class ServerProcess {
public:
    // Deliberately not the packaged key, so a test that forgets to pass the key fails.
    static constexpr const char* DefaultKey = "e2e-scrambling-key";

    struct Options {
        std::vector<TestAccount> Accounts;
        std::string Key = DefaultKey;
        // Serve wss:// with a self-signed certificate for localhost and 127.0.0.1 made by `openssl`.
        bool Tls = false;
        // Passed on to the server, e.g. {"--min-version", "0.2"}.
        std::vector<std::string> ExtraArguments;
        // Battle rounds of this length instead of the packaged rules' own: the server is given a copy of
        // the packaged rules folder with battle.json changed (--rules-dir).
        std::optional<int> BattleRoundSeconds;
        // The server program to run; empty: the one built next to the tests (Binary()).
        std::filesystem::path Program;
    };

    // Returns once the server has printed its listening line. Throws std::runtime_error when anything
    // fails on the way (account, certificate, start, no listening line in time).
    explicit ServerProcess(Options options);
    ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    // "ws://127.0.0.1:PORT/", or "wss://localhost:PORT/" under TLS (the name the certificate carries).
    const std::string& Url() const { return _url; }
    std::uint16_t Port() const { return _port; }
    const std::string& Key() const { return _options.Key; }
    // The line the server printed when ready, as it printed it.
    const std::string& ListeningLine() const { return _listeningLine; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    // The certificate to trust under TLS (WebSocketClient's ExtraCaFile, the client's CaFile); empty
    // without TLS.
    const std::filesystem::path& CertificateFile() const { return _certificate; }

    // Writes a client configuration (the packaged app_config's format, with Host, Key and CaFile of this
    // server) into the temporary folder and returns its path, for the client's --config.
    std::filesystem::path WriteClientConfig() const;

    // Adds or replaces an account; the running server picks it up at the next login.
    void AddAccount(const TestAccount& account) const;

    // Freezes the server (SIGSTOP) as a machine too busy to run it would: the kernel still accepts new
    // connections, but nothing is answered until Resume (SIGCONT). Stop resumes it first.
    void Pause();
    void Resume();
    // SIGTERM and wait; the exit status (0: stopped cleanly). Later calls return the same.
    int Stop();
    bool IsRunning() const { return _server && !_server->HasEnded(); }

    static std::filesystem::path Binary();
    // The program this server runs: Options::Program, else Binary().
    std::filesystem::path Program() const;

private:
    void MakeFolders();
    void MakeCertificate();
    // The rules folder to start the server with; empty: the packaged one.
    std::filesystem::path MakeRules() const;
    void Launch();
    void ReadListeningLine();

    Options _options;
    std::filesystem::path _root;
    std::filesystem::path _dataDir;
    std::filesystem::path _certificate;
    std::filesystem::path _privateKey;
    std::unique_ptr<ChildProcess> _server;
    std::string _listeningLine;
    std::string _url;
    std::uint16_t _port = 0;
};

} // namespace TuvraTests
