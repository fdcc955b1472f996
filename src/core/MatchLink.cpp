/*
 * Answers whether a pitch view exists, false when no hook is installed.
 */
#include "core/MatchLink.h"

namespace matchlink {
bool pitchViewExists()
{
    return hooks().pitchViewExists && hooks().pitchViewExists();
}
}  // namespace matchlink
