// Refused: the engine model lies below the application core.
#include "core/fsm/ApplicationFSM.h"
