#pragma once

#include <string>
#include <utility>

namespace TuvraClient::Network {

// Which incoming messages a route of the MessageRouter receives: every message, the answers to one
// command (`a`), one kind the server sends on its own (`cmd`), or one kind of user message relayed
// from another player (`act` of the `msg` record of a "msg"). A selector may further ask for
// successful messages only.
class MessageSelector {
public:
    enum class Kind { Every, Answer, Command, UserMessage };

    static MessageSelector Every() { return MessageSelector(Kind::Every, ""); }
    static MessageSelector Answer(std::string a) { return MessageSelector(Kind::Answer, std::move(a)); }
    static MessageSelector Command(std::string cmd) { return MessageSelector(Kind::Command, std::move(cmd)); }
    static MessageSelector UserMessage(std::string act) {
        return MessageSelector(Kind::UserMessage, std::move(act));
    }

    // The same selector, for messages whose `r` is "1" only.
    MessageSelector WhenSuccess() const {
        MessageSelector selector = *this;
        selector._successOnly = true;
        return selector;
    }

    Kind SelectorKind() const { return _kind; }
    const std::string& Value() const { return _value; }
    bool SuccessOnly() const { return _successOnly; }

private:
    MessageSelector(Kind kind, std::string value) : _kind(kind), _value(std::move(value)) {}

    Kind _kind;
    std::string _value;
    bool _successOnly = false;
};

} // namespace TuvraClient::Network
