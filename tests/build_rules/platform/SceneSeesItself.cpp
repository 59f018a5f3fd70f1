// Allowed: a library sees its own folders.
#include "platform/scene/GameObject.h"
