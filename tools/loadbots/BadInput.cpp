/*
 * Holds a fixed table of malformed or unexpected messages and hands them out by a wrapping index,
 * so a sender can keep a running counter and cycle through the table without checking its end.
 */
#include "tools/loadbots/BadInput.h"

#include <array>

namespace TuvraClient::Tools {
namespace {

const std::array<std::string, 16>& Texts() {
    // Built on the first call and shared by all bots. The size is part of the type: one text too
    // many does not compile, one too few leaves an empty string at the end.
    static const std::array<std::string, 16> texts = {
        R"({"cmd":"ping")",
        "not json at all",
        "",
        "[]",
        R"({})",
        R"({"cmd":42})",
        R"({"cmd":null})",
        R"({"cmd":["ping"]})",
        R"({"cmd":"teleport","ch":"kelvo"})",
        R"({"cmd":"msg","msg":12345})",
        R"({"cmd":"msg","msg":null})",
        R"({"cmd":"msg","ch":"kelvo","msg":{"act":"upd","coords":"north","action":"x","map":[]}})",
        R"({"cmd":"room","chid":{"a":[[1]]}})",
        R"({"cmd":"list","n":1e99999})",
        "{\"cmd\":\"msg\",\"msg\":\"\xff\xfe broken utf-8\"}",
        R"({"cmd":"msg","tid":7,"msg":"wrong recipient type"})",
    };
    return texts;
}

} // namespace

std::size_t BadInput::Count() {
    return Texts().size();
}

const std::string& BadInput::At(std::size_t index) {
    // With 16 texts, index 16 gives the first one again.
    return Texts()[index % Texts().size()];
}

} // namespace TuvraClient::Tools
