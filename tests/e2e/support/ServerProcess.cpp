/*
 * Runs a server program for a test inside a temporary folder that holds its data, certificate,
 * changed rules and client configuration. The constructor creates the accounts, then the
 * certificate, then starts the server and reads its first output line, which supplies the port for
 * the URL. Each step uses paths set by earlier ones, so their order matters. Helper programs run
 * to their end through RunOrThrow, while the server stays in _server until Stop. The folder is
 * removed after the server has ended, both in the destructor and when construction fails.
 */
#include "e2e/support/ServerProcess.h"

#include "platform/json/Record.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace TuvraTests {

namespace {

// Generous: a sanitizer build under a loaded CI machine starts slowly, and a healthy start is far quicker.
constexpr auto StartTimeout = std::chrono::seconds(60);
constexpr std::string_view ListeningPrefix = "listening on ";

// The members of the client's app_config that point it at a server.
struct ClientConfigFile {
    std::string Host;
    std::string Key;
    std::string CaFile;

    static constexpr auto Fields() {
        using Platform::Json::Field;
        return std::tuple{Field("Host", &ClientConfigFile::Host), Field("Key", &ClientConfigFile::Key),
                          Field("CaFile", &ClientConfigFile::CaFile)};
    }
};

// mkdtemp replaces the X characters inside `pattern` itself, so the same string is then the path
// of the new folder. A TMPDIR that is set but empty counts as unset and gives /tmp.
std::filesystem::path MakeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tuvra-e2e-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    return pattern;
}

// With an `errorFile`, the program's stderr is kept out of the test output unless it fails.
void RunOrThrow(const std::vector<std::string>& argv, const std::string& what,
                const std::string& errorFile = {}) {
    const int status = ChildProcess::Run(argv, errorFile);
    if (status == 0) {
        return;
    }
    std::string message = what + " failed with exit status " + std::to_string(status);
    // Without an error file the program's stderr has already gone to the test output, so the exit
    // status is all there is to add.
    if (!errorFile.empty()) {
        std::ifstream errors(errorFile);
        message +=
            ": " + std::string(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    }
    throw std::runtime_error(message);
}

// The port of "listening on ws://HOST:PORT/".
std::uint16_t PortOf(const std::string& url) {
    const std::size_t colon = url.rfind(':');
    const std::size_t slash = url.find('/', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || slash == std::string::npos) {
        throw std::runtime_error("no port in the listening address '" + url + "'");
    }
    return static_cast<std::uint16_t>(std::stoi(url.substr(colon + 1, slash - colon - 1)));
}

} // namespace

ServerProcess::ServerProcess(Options options) : _options(std::move(options)) {
    // This stays outside the try block: if the folder cannot be made, there is nothing to clean
    // up.
    MakeFolders();
    try {
        // Accounts are added before the launch, so the server finds them in its data folder from
        // the start.
        for (const TestAccount& account : _options.Accounts) {
            AddAccount(account);
        }
        if (_options.Tls) {
            MakeCertificate();
        }
        Launch();
        ReadListeningLine();
    } catch (...) {
        // The destructor does not run for a half-made object.
        _server.reset();
        // The overload with an error code does not throw when the removal fails, so the caller
        // gets the exception that stopped the construction.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
        throw;
    }
}

ServerProcess::ServerProcess() : ServerProcess(Options{}) {}

ServerProcess::~ServerProcess() {
    // The server must have ended before its folder goes, or it could still write files there
    // during the removal.
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

std::filesystem::path ServerProcess::Binary() {
    return std::filesystem::path(TUVRA_BIN_DIR) / "tuvra-server";
}

std::filesystem::path ServerProcess::Program() const {
    return _options.Program.empty() ? Binary() : _options.Program;
}

// Only the root is created here. The data folder is just a path at this point, handed to
// add-account and to the server as --data-dir.
void ServerProcess::MakeFolders() {
    _root = MakeTemporaryFolder();
    _dataDir = _root / "data";
}

// Returns after the add-account program has ended, so the account is in place for the caller's
// next step. A non-zero exit status becomes an exception.
void ServerProcess::AddAccount(const TestAccount& account) const {
    const std::string program = Program().string();
    std::vector<std::string> argv{
        program,       "add-account",    "--data-dir", _dataDir.string(),
        account.Login, account.Password, "--race",     std::to_string(account.Race),
        "--sex",       account.Sex,      "--acclvl",   std::to_string(account.AccountLevel)};
    if (!account.Digits.empty()) {
        argv.insert(argv.end(), {"--digits", account.Digits});
    }
    RunOrThrow(argv, "tuvra-server add-account " + account.Login);
}

// -nodes leaves the private key unencrypted, so the server can load it without a passphrase. The
// stderr of openssl goes to openssl.log, and RunOrThrow puts it into the exception on failure.
void ServerProcess::MakeCertificate() {
    _certificate = _root / "cert.pem";
    _privateKey = _root / "key.pem";
    RunOrThrow({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout",
                _privateKey.string(), "-out", _certificate.string()},
               "openssl req (making a test certificate)", (_root / "openssl.log").string());
}

std::filesystem::path ServerProcess::MakeRules() const {
    if (!_options.BattleRoundSeconds) {
        return {};
    }
    // The copy lies under _root, so the packaged rules stay unchanged and the copy is removed with
    // the rest.
    const std::filesystem::path rules = _root / "rules";
    std::filesystem::copy(std::filesystem::path(TUVRA_BIN_DIR) / "server-data", rules,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path battle = rules / "battle.json";
    std::stringstream text;
    text << std::ifstream(battle, std::ios::binary).rdbuf();
    const std::regex roundSeconds(R"re("roundSeconds"\s*:\s*[0-9]+)re");
    // regex_replace returns its input unchanged when nothing matches, so without this check the
    // test would run with the packaged round length and not notice.
    if (!std::regex_search(text.str(), roundSeconds)) {
        throw std::runtime_error("no roundSeconds to change in " + battle.string());
    }
    // Opening with trunc empties the file, which is fine because its text was read into `text`
    // first. With 5 seconds asked for, `"roundSeconds": 30` becomes `"roundSeconds": 5`.
    std::ofstream(battle, std::ios::binary | std::ios::trunc) << std::regex_replace(
        text.str(), roundSeconds, "\"roundSeconds\": " + std::to_string(*_options.BattleRoundSeconds));
    return rules;
}

// Port 0 lets the system pick a free port, so servers of several tests can run side by side. The
// number is known only from the server's output, which is why stdout is piped.
void ServerProcess::Launch() {
    std::vector<std::string> argv{Program().string(), "--port", "0",         "--data-dir",
                                  _dataDir.string(),  "--key",  _options.Key};
    if (const std::filesystem::path rules = MakeRules(); !rules.empty()) {
        argv.insert(argv.end(), {"--rules-dir", rules.string()});
    }
    if (_options.Tls) {
        argv.insert(argv.end(), {"--tls-cert", _certificate.string(), "--tls-key", _privateKey.string()});
    }
    argv.insert(argv.end(), _options.ExtraArguments.begin(), _options.ExtraArguments.end());
    _server = std::make_unique<ChildProcess>(argv, ChildProcess::Output::Pipe);
}

void ServerProcess::ReadListeningLine() {
    const std::optional<std::string> line = _server->ReadLine(StartTimeout);
    // No line means that the output ended or the time ran out. In both cases, as with a wrong
    // line, the server is ended first so that the message can carry its exit status.
    if (!line || line->rfind(ListeningPrefix, 0) != 0) {
        const std::string seen = line ? "printed '" + *line + "'" : "printed no line";
        const int status = _server->Terminate();
        throw std::runtime_error("tuvra-server " + seen + " instead of its listening line (exit status " +
                                 std::to_string(status) + ")");
    }
    _listeningLine = *line;
    _port = PortOf(_listeningLine);
    _url = (_options.Tls ? "wss://localhost:" : "ws://127.0.0.1:") + std::to_string(_port) + "/";
}

std::filesystem::path ServerProcess::WriteClientConfig() const {
    const std::filesystem::path path = _root / "app_config.json";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Without TLS, _certificate was never set, so CaFile is written as an empty string.
    file << Platform::Json::ToJson(ClientConfigFile{_url, _options.Key, _certificate.string()});
    // Flushing before the test brings out write errors that would otherwise show only when the
    // stream is destroyed, after the path had been returned.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

void ServerProcess::Pause() {
    // Once a process's exit status has been collected, the system may give its pid to another
    // process, so no signal is sent after that.
    if (IsRunning()) {
        kill(_server->Pid(), SIGSTOP);
    }
}

// SIGCONT does nothing to speak of to a process that is not stopped, so Stop can call this without
// knowing whether Pause came before.
void ServerProcess::Resume() {
    if (IsRunning()) {
        kill(_server->Pid(), SIGCONT);
    }
}

// A paused server would hold SIGTERM until it is let go.
int ServerProcess::Stop() {
    Resume();
    return _server ? _server->Terminate() : 0;
}

} // namespace TuvraTests
