/*
 * Starts the client program as a child process with a driver script and gathers what the run
 * leaves behind. Input goes in through files and the command line; state lines come back through a
 * pipe, and stderr goes to a file that is read once the process has ended.
 */
#include "e2e/DriverRun.h"

#include "e2e/support/ChildProcess.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace TuvraTests {

std::string ReadAll(const std::filesystem::path& file) {
    std::ostringstream text;
    // A file that can't be opened yields an empty string, the same as an empty file.
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

ClientRun RunScript(const ServerProcess& server, const std::string& script, const RunOptions& options) {
    // Counts across servers, so the runs of one test process get client-1, client-2 and so on.
    static int runs = 0;
    ClientRun run;
    run.Folder = server.DataDir().parent_path() / ("client-" + std::to_string(++runs));
    std::filesystem::create_directories(run.Folder);
    const auto scriptFile = run.Folder / "script.txt";
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // client starts.
    std::ofstream(scriptFile) << script;
    const auto errorFile = run.Folder / "stderr.txt";
    {
        const std::filesystem::path program =
            options.Program.empty() ? server.Program().parent_path() / "tuvra" : options.Program;
        std::vector<std::string> argv{program.string(),
                                      "--config",
                                      server.WriteClientConfig().string(),
                                      "--data-dir",
                                      (run.Folder / "data").string(),
                                      "--script",
                                      scriptFile.string()};
        if (options.Fast) {
            argv.push_back("--fast");
        }
        if (!options.Windowed) {
            argv.push_back("--headless");
        }
        // Extra arguments go last, after the switches chosen above.
        argv.insert(argv.end(), options.Arguments.begin(), options.Arguments.end());
        ChildProcess client(argv, ChildProcess::Output::Pipe, errorFile.string());
        // The 60 seconds are given anew for every line, not for the whole run. OnState runs on the
        // calling thread between two reads.
        while (const auto line = client.ReadLine(std::chrono::seconds(60))) {
            run.States.push_back(*line);
            if (options.OnState) {
                options.OnState(*line);
            }
        }
        run.Status = client.Wait();
    }
    // Read after Wait has returned and the process object is gone.
    run.Errors = ReadAll(errorFile);
    return run;
}

} // namespace TuvraTests
