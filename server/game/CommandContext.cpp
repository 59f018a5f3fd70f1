/*
 * Builds the plain answers: `r` is "1" for success, or "0" with the reason in `err`;
 * SendBadRequest bypasses the context and sets no `a`, having no command to name.
 */
#include "server/game/CommandContext.h"

namespace TuvraServer {

void CommandContext::Succeed() {
    TuvraClient::Network::APIResponse answer;
    answer.r = "1";
    Answer(answer);
}

void CommandContext::Fail(std::string_view error) {
    TuvraClient::Network::APIResponse answer;
    answer.r = "0";
    answer.err = std::string(error);
    Answer(answer);
}

void SendBadRequest(ServerState& server, ConnectionId connection, std::string_view error) {
    TuvraClient::Network::APIResponse answer;
    answer.r = "0";
    answer.err = std::string(error);
    server.Send(connection, answer);
}

} // namespace TuvraServer
