#pragma once

#include "network/IncomingMessage.h"

namespace TuvraClient::Base {

// The `msg` body of a relayed user message, or its defaults when the record has none.
template <class Record> auto RelayedBody(const Network::IncomingMessage& message) {
    return message.Read<Record>().msg.value_or(typename decltype(Record::msg)::value_type{});
}

} // namespace TuvraClient::Base
