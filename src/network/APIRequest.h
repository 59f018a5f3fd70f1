#pragma once

#include "platform/json/Record.h"

#include <string>

namespace TuvraClient::Network {

// The channel tag most requests carry in `ch`: it tells the server which kind of client is talking.
inline constexpr const char* ClientChannel = "kelvo";

// The common base of every request: a request turns into its compact JSON text, ready for
// SessionController::SendMsg.
class APIRequest {
public:
    virtual ~APIRequest() = default;

    virtual std::string ToString() const = 0;
    explicit operator std::string() const { return ToString(); }

protected:
    APIRequest() = default;
    APIRequest(const APIRequest&) = default;
    APIRequest& operator=(const APIRequest&) = default;
};

// Gives a request record its text from its own field list.
template <class Self> class TypedRequest : public APIRequest {
public:
    std::string ToString() const final { return Platform::Json::ToJson(static_cast<const Self&>(*this)); }
};

} // namespace TuvraClient::Network
