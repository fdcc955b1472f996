#pragma once
// Small helpers the front screens share: which keys count as the back key,
// putting a screen's key listener in the dispatcher and taking it out again. A
// fixed-priority listener is not released with its node, so every screen drops
// its own when it leaves and again when it is destroyed.
#include <functional>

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

// Registers a key-release handler ahead of every touch-ordered listener.
inline engine::EventListenerKeyboard* addKeyListener(
    std::function<void(engine::EventKeyboard::KeyCode, engine::Event*)> onReleased)
{
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(onReleased);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, 10);
    return listener;
}

inline void removeKeyListener(engine::EventListenerKeyboard*& listener)
{
    if (!listener)
        return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener = nullptr;
}
}  // namespace menus
