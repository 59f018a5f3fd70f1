#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace TuvraClient::Base::AppFSM {

// The fourteen application states, for naming them in the panel table.
enum class StateId : std::uint8_t {
    Login,
    Gameplay,
    Chat,
    Map,
    Bag,
    Magic,
    Abils,
    Container,
    Quest,
    Battle,
    Paused,
    ConnectionError,
    Progress,
    CraftProgress,
};

// The class name of a state ("UIChatState").
std::string_view StateClassName(StateId state);

// A set of states, written as a list of names: {StateId::Chat, StateId::Map}.
class StateSet {
public:
    constexpr StateSet() = default;
    constexpr StateSet(std::initializer_list<StateId> states) {
        for (StateId state : states) {
            _bits |= Bit(state);
        }
    }

    constexpr bool Has(StateId state) const { return (_bits & Bit(state)) != 0; }
    constexpr bool Overlaps(StateSet other) const { return (_bits & other._bits) != 0; }
    constexpr StateSet Except(StateSet other) const { return FromBits(_bits & ~other._bits); }
    constexpr StateSet With(StateSet other) const { return FromBits(_bits | other._bits); }
    constexpr bool operator==(const StateSet&) const = default;

private:
    static constexpr std::uint16_t Bit(StateId state) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(state));
    }
    static constexpr StateSet FromBits(unsigned bits) {
        StateSet set;
        set._bits = static_cast<std::uint16_t>(bits);
        return set;
    }

    std::uint16_t _bits = 0;
};

// The states that each take the whole screen: entering one shows its own panels and hides every
// other screen panel, so at most one screen's panels are up at a time.
inline constexpr StateSet ScreenStates{
    StateId::Login, StateId::Gameplay, StateId::Chat,   StateId::Map,
    StateId::Bag,   StateId::Magic,    StateId::Abils,  StateId::Container,
    StateId::Quest, StateId::Battle,   StateId::Paused, StateId::ConnectionError,
};

} // namespace TuvraClient::Base::AppFSM
