#pragma once
// Small helpers the front screens share: which keys count as the back key and
// when a screen takes keys. Each screen's listener is held by an
// engine::KeyListenerOwner, which drops it when the screen leaves.
#include "engine/KeyListenerOwner.h"

namespace menus {
using engine::isBackKey;
// A screen takes keys only once it is on the stage and no slide runs.
inline bool acceptsKeys(const engine::Node* screen)
{
    return engine::screenTakesKeys(screen);
}
}  // namespace menus
