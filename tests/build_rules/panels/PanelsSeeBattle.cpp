// Refused: the battle screens are built on the panels, not the other way round.
#include "battle/BattlePanel.h"
