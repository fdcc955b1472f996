#include "play/BattingMatch.h"

// The running match's answers. Until the pitch view, the actors' layer and the
// overlay are built, the batting figures get the quiet defaults.
BattingMatch* runningBattingMatch()
{
    static BattingMatch quiet;
    return &quiet;
}
