// Refused: the session is given its options and never reads the configuration.
#include "core/config/AppConfig.h"
