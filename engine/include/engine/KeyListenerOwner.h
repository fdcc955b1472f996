#pragma once
// Owns one fixed-priority keyboard listener of a screen. A fixed-priority
// listener is not released with its node, so the screen that adds one must
// take it out when it leaves the stage and again when it is destroyed: this
// object does both (stop() from onExit, and its destructor).
#include <functional>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace engine {
// The device back key (Escape on the desktop) and backspace.
inline bool isBackKey(EventKeyboard::KeyCode code)
{
    const int value = static_cast<int>(code);
    return value == 6 || value == 7;
}

// Keys reach fixed-priority listeners whether or not their screen is shown. A
// screen takes keys only once it is on the stage and no slide is running, so a
// back key pressed while one screen hands over to the next goes to neither.
inline bool screenTakesKeys(const Node* screen)
{
    return screen->isRunning() && !Director::getInstance()->isInTransition();
}

class KeyListenerOwner
{
public:
    KeyListenerOwner() = default;
    KeyListenerOwner(const KeyListenerOwner&) = delete;
    KeyListenerOwner& operator=(const KeyListenerOwner&) = delete;
    ~KeyListenerOwner() { stop(); }

    // Registers `onReleased` for key releases (replacing a listener this owner
    // already had), ahead of every touch-ordered listener by default.
    void listen(std::function<void(EventKeyboard::KeyCode, Event*)> onReleased, int priority = 10)
    {
        stop();
        listener_ = KeyListener::create();
        listener_->onKeyReleased = std::move(onReleased);
        Director::getInstance()->getEventDispatcher()->addListenerWithPriority(listener_, priority);
    }

    // As listen(), but `onReleased` hears a key only while `screen` takes keys.
    void listenWhileShown(const Node* screen,
                          std::function<void(EventKeyboard::KeyCode, Event*)> onReleased,
                          int priority = 10)
    {
        listen(
            [screen, onReleased = std::move(onReleased)](EventKeyboard::KeyCode code, Event* e) {
                if (screenTakesKeys(screen))
                    onReleased(code, e);
            },
            priority);
    }

    // Takes the listener out of the dispatcher; harmless when there is none.
    void stop()
    {
        if (!listener_)
            return;
        Director::getInstance()->getEventDispatcher()->removeListener(listener_);
        listener_ = nullptr;
    }

    bool isListening() const { return listener_ != nullptr; }

private:
    KeyListener* listener_ = nullptr;
};
}  // namespace engine
