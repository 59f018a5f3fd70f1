#include "network/APIResponse.h"

#include "network/responses/ChatMessages.h"
#include "platform/json/Document.h"

namespace TuvraClient::Network {

APIResponse APIResponse::GetResponseObject(std::string_view json) {
    return Platform::Json::FromJson<APIResponse>(json);
}

bool APIResponse::GetMessageResponseType(std::string_view json, std::optional<std::string>& body) {
    const Platform::Json::Document document = Platform::Json::Document::Parse(json);
    return GetMessageResponseType(document.Root(), body);
}

bool APIResponse::GetMessageResponseType(const Platform::Json::Value& root,
                                         std::optional<std::string>& body) {
    // First as a relayed user message (whose `msg` is a record); any failure of that reading, such as `msg`
    // being a text, means a plain chat message, and only a failure of that second reading is the caller's.
    try {
        const auto relayed = Platform::Json::ReadRecord<Responses::ChatMessageWithObject>(root);
        if (relayed.msg) {
            body = relayed.msg->act;
            return true;
        }
    } catch (const Platform::Json::JsonError&) {
    }
    body = Platform::Json::ReadRecord<Responses::ChatMessage>(root).msg;
    return false;
}

} // namespace TuvraClient::Network
