#pragma once
// Owns one fixed-priority keyboard listener of a screen. A fixed-priority
// listener is not released with its node, so the screen that adds one must
// take it out when it leaves the stage and again when it is destroyed: this
// object does both (stop() from onExit, and its destructor).
#include <functional>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace engine {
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
        listener_ = EventListenerKeyboard::create();
        listener_->onKeyReleased = std::move(onReleased);
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_,
                                                                                         priority);
    }

    // Takes the listener out of the dispatcher; harmless when there is none.
    void stop()
    {
        if (!listener_)
            return;
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_ = nullptr;
    }

    bool isListening() const { return listener_ != nullptr; }

private:
    EventListenerKeyboard* listener_ = nullptr;
};
}  // namespace engine
