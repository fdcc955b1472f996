#pragma once
// Touches and keys.
//
// Touch listeners are one-by-one: each touch starts with onTouchBegan; a listener
// that returns true claims the touch and alone (with any other claimant) gets its
// moved, ended and cancelled calls. When a claiming listener swallows touches,
// the touch goes no further. Order in which listeners are asked on began:
//   fixed priority < 0 (lowest first), then scene-graph listeners from the
//   front-most node to the back-most (the reverse of drawing order), then fixed
//   priority > 0 (lowest first). Equal fixed priorities: the earlier added first.
// Scene-graph listeners of nodes that are not running (not in the running scene,
// or paused) are skipped. A disabled listener is skipped. Touches are not
// delivered while a slide transition runs.
//
// Keys go to every enabled keyboard listener in the same order (nothing swallows
// keys). On the desktop, Escape arrives as KEY_ESCAPE (= KEY_BACK, 6) and
// Backspace as KEY_BACKSPACE (7); while a text field has the keyboard, Backspace
// deletes its last character instead and reaches no listener.
//
// Scene-graph listeners are removed when their node is destroyed; fixed-priority
// listeners stay until removed by hand.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {
class Node;

class Touch : public Ref
{
public:
    Touch() = default;
    int getID() const { return id_; }
    // Design points (origin bottom left).
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Frame pixels (origin top left), as the window reported them.
    Vec2 getLocationInView() const { return locationInView_; }

    // Dispatcher internals.
    void setTouchInfo(int id, const Vec2& designPoint, const Vec2& framePoint, bool first);

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
    Vec2 locationInView_;
};

class Event
{
public:
    enum class Type { TOUCH, KEYBOARD };
    explicit Event(Type t) : type_(t) {}
    Type getType() const { return type_; }
    // Stops the event reaching further listeners.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed priority).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event
{
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(EventCode c) : Event(Type::TOUCH), code_(c) {}
    EventCode getEventCode() const { return code_; }

private:
    EventCode code_;
};

class EventKeyboard : public Event
{
public:
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_SCROLL_LOCK = 2,
        KEY_PRINT = 3,
        KEY_SYSREQ = 4,
        KEY_BREAK = 5,
        KEY_ESCAPE = 6,
        KEY_BACK = 6,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_BACK_TAB = 9,
        KEY_RETURN = 10,
        KEY_ENTER = 10,
        KEY_SPACE = 11,
        KEY_LEFT_ARROW = 12,
        KEY_RIGHT_ARROW = 13,
        KEY_UP_ARROW = 14,
        KEY_DOWN_ARROW = 15,
        KEY_MENU = 16,
        KEY_DELETE = 17,
        KEY_HOME = 18,
        KEY_END = 19,
        // Letters and digits, for what a host wants to forward.
        KEY_0 = 48,
        KEY_9 = 57,
        KEY_A = 65,
        KEY_Z = 90,
    };
    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::KEYBOARD), code_(code), pressed_(pressed)
    {
    }
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

class InputListener : public Ref
{
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };
    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Dispatcher bookkeeping.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    virtual InputListener* clone() = 0;

protected:
    explicit InputListener(Type t) : type_(t) {}
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long order_ = 0;
};

class TouchListener : public InputListener
{
public:
    static TouchListener* create();
    TouchListener* clone() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    TouchListener() : InputListener(Type::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
};

class KeyListener : public InputListener
{
public:
    static KeyListener* create();
    KeyListener* clone() override;

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    KeyListener() : InputListener(Type::KEYBOARD) {}
};

// Whoever takes typed text (the focused text field).
class TextInputDelegate
{
public:
    virtual ~TextInputDelegate() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
};

class EventDispatcher
{
public:
    EventDispatcher();
    ~EventDispatcher();

    // Retains the listener. A listener can be registered once only (register a
    // clone for a second node); a second registration is logged and ignored.
    void addListenerForNode(InputListener* listener, Node* node);
    // `priority` must not be 0 (0 is the scene graph's); 0 is treated as 1.
    void addListenerWithPriority(InputListener* listener, int priority);
    void removeListener(InputListener* listener);
    void removeListenersForNode(Node* node, bool recursive = false);
    void removeListenersOfType(InputListener::Type type);
    void removeAllListeners();
    void pauseListenersForNode(Node* node, bool recursive = false);
    void resumeListenersForNode(Node* node, bool recursive = false);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    std::size_t getListenerCount() const;

    // ---- injection (host and tests) ---------------------------------------------
    // Immediate delivery. Points in frame pixels (top-left origin)...
    void dispatchTouchBegan(int id, const Vec2& framePoint);
    void dispatchTouchMoved(int id, const Vec2& framePoint);
    void dispatchTouchEnded(int id, const Vec2& framePoint);
    void dispatchTouchCancelled(int id, const Vec2& framePoint);
    // ... or in design points (bottom-left origin).
    void dispatchTouchBeganAtDesign(int id, const Vec2& designPoint);
    void dispatchTouchMovedAtDesign(int id, const Vec2& designPoint);
    void dispatchTouchEndedAtDesign(int id, const Vec2& designPoint);
    void dispatchTouchCancelledAtDesign(int id, const Vec2& designPoint);
    // A tap: began then ended at the same design point.
    void tapAtDesign(const Vec2& designPoint, int id = 0);
    // Takes a touch away from the listeners of `ancestor` and of the nodes under
    // it: each gets onTouchCancelled and no further calls for that touch. A
    // scroll view does this to the buttons of its list once a touch turns into
    // a drag, so the drag never ends as a tap on the button it started on.
    void cancelTouchForNodesUnder(int touchId, const Node* ancestor);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed);
    // A key press then its release.
    void pressKey(EventKeyboard::KeyCode code)
    {
        dispatchKey(code, true);
        dispatchKey(code, false);
    }
    // Typed text for the focused text field (dropped when none has focus).
    void dispatchTextInput(const std::string& utf8);

    // Queued delivery: held until the director's next frame (input phase).
    enum class QueuedKind { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED, TOUCH_CANCELLED, KEY, TEXT };
    void queueTouch(QueuedKind kind, int id, const Vec2& designPoint);
    void queueKey(EventKeyboard::KeyCode code, bool pressed);
    void queueTextInput(const std::string& utf8);
    void deliverQueuedInput();
    void clearQueuedInput();

    // The focused text field.
    void setTextInputDelegate(TextInputDelegate* d) { textDelegate_ = d; }
    TextInputDelegate* getTextInputDelegate() const { return textDelegate_; }

private:
    void touchBegan(int id, const Vec2& design, const Vec2& frame);
    void touchOther(EventTouch::EventCode code, int id, const Vec2& design, const Vec2& frame);
    void addListener(InputListener* listener);
    std::vector<InputListener*> orderedListeners(InputListener::Type type) const;
    void compact();
    Touch* findTouch(int id);

    std::vector<InputListener*> listeners_;
    std::vector<Node*> pausedNodes_;
    std::vector<Touch*> touches_;
    // Per touch id, the listeners that claimed it, in the order they were asked
    // (retained until the touch ends).
    std::vector<std::pair<int, std::vector<TouchListener*>>> claims_;
    std::vector<TouchListener*>* claimsOf(int id);
    bool stillClaims(int id, const TouchListener* listener);
    void dropClaims(int id);
    unsigned long long orderCounter_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
    TextInputDelegate* textDelegate_ = nullptr;

    struct Queued
    {
        QueuedKind kind;
        int id;
        Vec2 point;
        EventKeyboard::KeyCode key;
        bool pressed;
        std::string text;
    };
    std::vector<Queued> queue_;
};
}  // namespace engine
