#pragma once
// Small helpers the front screens share: which keys count as the back key and
// when a screen takes keys. Each screen's listener is held by an
// engine::KeyListenerOwner, which drops it when the screen leaves.
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace menus {
// The device back key (escape on the desktop) and backspace.
inline bool isBackKey(engine::EventKeyboard::KeyCode code)
{
    const int value = static_cast<int>(code);
    return value == 6 || value == 7;
}

// Keys reach fixed-priority listeners whether or not their screen is shown. A
// screen takes keys only once it is on screen and no slide is running, so a back
// key pressed while one screen hands over to the next goes to neither.
inline bool acceptsKeys(const engine::Node* screen)
{
    return screen->isRunning() && !engine::Director::getInstance()->isInTransition();
}

}  // namespace menus
