// Allowed: panels are switched by the states, through an interface of the state machine.
#include "core/fsm/IPanel.h"
