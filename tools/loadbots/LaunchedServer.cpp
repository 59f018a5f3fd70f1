/*
 * Starts a server process on a prepared data folder and finds out where it listens by reading its
 * standard output through a pipe. The constructor goes in order: folder, accounts, process,
 * address line, then a thread that discards later output. Stop undoes this in reverse, ending the
 * process before joining the thread and closing the pipe. The process id and descriptor are -1
 * when there is nothing to end or close, which lets Stop run after a partial start and more than
 * once.
 */
#include "tools/loadbots/LaunchedServer.h"

#include "tools/loadbots/BotAccounts.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace TuvraClient::Tools {
namespace {

using namespace std::chrono;

constexpr const char* Key = "loadbots-scrambling-key";
constexpr std::string_view ListeningPrefix = "listening on ";
// A sanitizer build on a busy machine starts slowly; a healthy start is far quicker.
constexpr auto StartPatience = seconds(60);
// Stop may wait this long twice, once after each signal.
constexpr auto StopPatience = seconds(10);

std::filesystem::path MakeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tuvra-loadbots-XXXXXX";
    // Replaces the X's in the string itself, so afterwards pattern is the path of the new folder.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    return pattern;
}

// Follows the shell's convention: exit code 3 stays 3, an end by SIGKILL (9) becomes 137.
int ExitStatus(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

} // namespace

LaunchedServer::LaunchedServer(const std::filesystem::path& binary, int accounts)
    : _root(MakeTemporaryFolder()) {
    try {
        std::string error;
        if (!BotAccounts::Make(_root / "data", accounts, error)) {
            throw std::runtime_error("cannot make the bot accounts: " + error);
        }
        Spawn(binary);
        // The line returned is sure to begin with the prefix, so what is left is the address.
        const std::string url = ReadListeningLine().substr(ListeningPrefix.size());
        _target = {url, Key};
        // The descriptor is captured by value, so the thread does not read _stdout while Stop
        // changes it. The loop ends once every write end of the pipe is closed.
        _drain = std::thread([fd = _stdout] {
            char buffer[4096];
            while (read(fd, buffer, sizeof buffer) > 0) {
            }
        });
    } catch (...) {
        // A constructor that throws gets no destructor call, so the process and folder are cleaned
        // up here.
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
        throw;
    }
}

LaunchedServer::~LaunchedServer() {
    Stop();
    // The overload with an error code reports file errors without throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

void LaunchedServer::Spawn(const std::filesystem::path& binary) {
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the server; the copy dup2 makes as its standard
    // output does not carry the flag.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for the server's output");
    }
    const std::string log = (_root / "server.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Port 0 lets the system pick a free port, which is why the address has to be read from the
    // output.
    std::vector<std::string> args{binary.string(),           "--port", "0", "--data-dir",
                                  (_root / "data").string(), "--key",  Key};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        // Points into the strings of args, which must stay unchanged until the spawn.
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end left open, the drain thread would never see the end of the
    // output and Stop would hang in its join.
    close(pipeEnds[1]);
    // Stored before the failure check, so Stop closes it when the spawn failed too.
    _stdout = pipeEnds[0];
    if (failed != 0) {
        _pid = -1;
        throw std::runtime_error("cannot start " + binary.string());
    }
}

std::string LaunchedServer::ReadListeningLine() {
    std::string line;
    const auto deadline = steady_clock::now() + StartPatience;
    while (steady_clock::now() < deadline) {
        pollfd ready{_stdout, POLLIN, 0};
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        // At least 1 ms, since a negative timeout would make poll wait forever if the deadline
        // passed just now. A timeout or an interrupted wait goes back to the deadline check.
        if (poll(&ready, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) {
            continue;
        }
        char c = 0;
        // One byte per successful poll, so the read does not block past the deadline. End of
        // output means no line can follow, so the wait ends early.
        if (read(_stdout, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            // Other lines printed before the address are skipped.
            if (line.rfind(ListeningPrefix, 0) == 0) {
                return line;
            }
            line.clear();
        } else {
            line += c;
        }
    }
    throw std::runtime_error(
        "the server printed no listening line (its log: " + (_root / "server.log").string() + ")");
}

// Checks every 20 ms and returns the exit status, or -1 when the patience runs out first.
int LaunchedServer::Wait(milliseconds patience) {
    const auto deadline = steady_clock::now() + patience;
    while (true) {
        int raw = 0;
        if (waitpid(_pid, &raw, WNOHANG) == _pid) {
            _status = ExitStatus(raw);
            // Once the process is reaped its id may be given to another one, so it must not be
            // signalled again.
            _pid = -1;
            return _status;
        }
        if (steady_clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
}

int LaunchedServer::Stop() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        if (Wait(StopPatience) < 0) {
            kill(_pid, SIGKILL);
            Wait(StopPatience);
        }
    }
    if (_drain.joinable()) {
        _drain.join(); // the server has ended, so its end of the pipe is closed
    }
    // Closed only after the join; the drain thread would otherwise read from a closed or reused
    // descriptor.
    if (_stdout >= 0) {
        close(_stdout);
        _stdout = -1;
    }
    return _status;
}

} // namespace TuvraClient::Tools
