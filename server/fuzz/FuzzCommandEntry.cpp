// libFuzzer entry for the game server's command entry: every input is the text of one message.
// When the run ends, the server must still answer a ping, and quickly.
#include "platform/common/Log.h"
#include "server/fuzz/CommandEntryHarness.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using TuvraServer::Fuzzing::CommandEntryHarness;

std::unique_ptr<CommandEntryHarness>& Harness() {
    static std::unique_ptr<CommandEntryHarness> harness;
    return harness;
}

void CheckPingAtExit() {
    const auto start = std::chrono::steady_clock::now();
    const bool answered = Harness()->AnswersPing();
    const auto took =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "command entry: ping after the run %s in %.3f ms\n",
                 answered ? "answered" : "NOT answered", took);
    Harness().reset();
    if (!answered || took > 100.0) {
        std::_Exit(1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsoleEnabled(false);
    Harness() = std::make_unique<CommandEntryHarness>();
    std::atexit(CheckPingAtExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness()->Feed(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
