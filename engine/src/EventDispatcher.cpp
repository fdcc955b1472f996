/*
 * Turns direct or queued touches, keys and text into calls on registered listeners or the text
 * delegate. A new touch is offered to the listeners in order; those that accept it become its
 * claimants, and its later moves, end or cancel go to them alone. The listener list, the live
 * touches and the claims each hold counted references. Removing a listener only clears its flag at
 * first, and compact takes it off the list once no dispatch is running, so a callback may remove
 * listeners in the middle of a dispatch.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
// ---- Touch and listeners ------------------------------------------------------------

void Touch::setTouchInfo(int id, const Vec2& designPoint, const Vec2& framePoint, bool first)
{
    id_ = id;
    // A new touch sets all three points alike, so it shows no movement yet. If it starts at (10,
    // 10) and then moves to (15, 10), previous_ is (10, 10), location_ is (15, 10) and start_
    // stays put.
    if (first)
    {
        start_ = previous_ = location_ = designPoint;
    }
    else
    {
        previous_ = location_;
        location_ = designPoint;
    }
    locationInView_ = framePoint;
}

// The result is autoreleased: unless something retains it, as adding it to the dispatcher does, it
// goes when the pool is cleared at the end of the frame.
TouchListener* TouchListener::create()
{
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

// Copies the callbacks and the swallow flag but neither node, priority nor registration, so the
// clone can be added for another node.
TouchListener* TouchListener::clone()
{
    auto* l = create();
    l->onTouchBegan = onTouchBegan;
    l->onTouchMoved = onTouchMoved;
    l->onTouchEnded = onTouchEnded;
    l->onTouchCancelled = onTouchCancelled;
    l->swallow_ = swallow_;
    return l;
}

KeyListener* KeyListener::create()
{
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

KeyListener* KeyListener::clone()
{
    auto* l = create();
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    return l;
}

// ---- registration -------------------------------------------------------------------

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    clearQueuedInput();
    removeAllListeners();
    for (Touch* t : touches_) t->release();
}

// Shared last step of both public add methods, which must have ruled out null and double
// registration. The growing order_ makes listeners of equal rank run in the order they were added.
void EventDispatcher::addListener(InputListener* listener)
{
    listener->retain();
    listener->registered_ = true;
    listener->order_ = ++orderCounter_;
    listeners_.push_back(listener);
}

void EventDispatcher::addListenerForNode(InputListener* listener, Node* node)
{
    if (!listener || !node)
    {
        log("events: listener or node missing; not added");
        return;
    }
    // A listener has room for one node and one priority, so a second registration would overwrite
    // the first.
    if (listener->registered_)
    {
        log("events: listener already added; add a clone for a second node");
        return;
    }
    // The node is not retained, and orderedListeners calls into it, so its listeners must be
    // removed before the node is destroyed.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addListenerWithPriority(InputListener* listener, int priority)
{
    if (!listener)
        return;
    if (listener->registered_)
    {
        log("events: listener already added; add a clone for a second node");
        return;
    }
    listener->node_ = nullptr;
    // Negative priorities run before the node listeners and positive ones after them. Zero is
    // turned into 1 and so joins the later group.
    listener->fixedPriority_ = priority == 0 ? 1 : priority;
    addListener(listener);
}

// Drops the listeners whose flag was cleared. During a dispatch it does nothing, since the loops
// above it still hold bare pointers; each dispatch calls it again after lowering dispatching_, so
// the outermost one does the work.
void EventDispatcher::compact()
{
    if (dispatching_ > 0)
        return;
    std::vector<InputListener*> dead;
    auto it = std::stable_partition(listeners_.begin(), listeners_.end(),
                                    [](const InputListener* l) { return l->registered_; });
    dead.assign(it, listeners_.end());
    listeners_.erase(it, listeners_.end());
    // Released only once the list is settled, because a last release can run destructors that call
    // back into the dispatcher.
    for (InputListener* l : dead) l->release();
}

// The cleared flag silences the listener at once, even in a dispatch already under way. Its
// reference goes in compact, so without another owner the pointer may be dead when this returns.
void EventDispatcher::removeListener(InputListener* listener)
{
    if (!listener)
        return;
    for (InputListener* l : listeners_)
        if (l == listener && l->registered_)
        {
            l->registered_ = false;
            l->node_ = nullptr;
        }
    compact();
}

void EventDispatcher::removeListenersForNode(Node* node, bool recursive)
{
    if (!node)
        return;
    bool any = false;
    for (InputListener* l : listeners_)
        if (l->node_ == node && l->registered_)
        {
            l->registered_ = false;
            l->node_ = nullptr;
            any = true;
        }
    // pausedNodes_ also holds bare pointers. A stale entry would make a later node at the same
    // address start out paused.
    auto p = std::find(pausedNodes_.begin(), pausedNodes_.end(), node);
    if (p != pausedNodes_.end())
        pausedNodes_.erase(p);
    if (recursive)
        for (Node* c : node->getChildren()) removeListenersForNode(c, true);
    if (any)
        compact();
}

void EventDispatcher::removeListenersOfType(InputListener::Type type)
{
    for (InputListener* l : listeners_)
        if (l->type_ == type)
        {
            l->registered_ = false;
            l->node_ = nullptr;
        }
    compact();
}

// Called from inside a callback, this silences all the listeners at once, but the entries stay
// listed until the dispatch ends.
void EventDispatcher::removeAllListeners()
{
    for (InputListener* l : listeners_)
    {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    pausedNodes_.clear();
    compact();
}

// Pauses are not counted: a node is listed once however often it is paused, so one resume undoes
// them all. The recursion reaches the present children only; a child added later is not paused by
// it.
void EventDispatcher::pauseListenersForNode(Node* node, bool recursive)
{
    if (std::find(pausedNodes_.begin(), pausedNodes_.end(), node) == pausedNodes_.end())
        pausedNodes_.push_back(node);
    if (recursive)
        for (Node* c : node->getChildren()) pauseListenersForNode(c, true);
}

void EventDispatcher::resumeListenersForNode(Node* node, bool recursive)
{
    auto p = std::find(pausedNodes_.begin(), pausedNodes_.end(), node);
    if (p != pausedNodes_.end())
        pausedNodes_.erase(p);
    if (recursive)
        for (Node* c : node->getChildren()) resumeListenersForNode(c, true);
}

// Skips entries that are already removed but still wait for compact.
std::size_t EventDispatcher::getListenerCount() const
{
    std::size_t n = 0;
    for (const InputListener* l : listeners_)
        if (l->registered_)
            ++n;
    return n;
}

// ---- ordering -----------------------------------------------------------------------

namespace {
// Numbers every node of the tree in drawing order (back to front), hidden ones
// included: a hidden node's listener still hears touches, as its owner decides.
void numberNodes(Node* node, std::unordered_map<const Node*, unsigned>& order, unsigned& counter)
{
    // Relies on the children being sorted by z-order, as the first loop stops at the first child
    // that is not negative. Children with z -1, 0 and 2 get numbers 1, 3 and 4, and the node
    // itself gets 2.
    const auto& kids = node->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        numberNodes(kids[i], order, counter);
    order[node] = ++counter;
    for (; i < kids.size(); ++i) numberNodes(kids[i], order, counter);
}
}  // namespace

// Returns a fresh list: negative fixed priorities, then node listeners from front to back, then
// the other fixed ones. Callers walk this copy, so a listener added by a callback is first heard
// at the next dispatch.
std::vector<InputListener*> EventDispatcher::orderedListeners(InputListener::Type type) const
{
    std::vector<InputListener*> negative, graph, positive;
    for (InputListener* l : listeners_)
    {
        if (!l->registered_ || l->type_ != type)
            continue;
        if (l->node_)
            graph.push_back(l);
        else if (l->fixedPriority_ < 0)
            negative.push_back(l);
        else
            positive.push_back(l);
    }
    auto byPriority = [](const InputListener* a, const InputListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_)
            return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);

    std::vector<InputListener*> result = negative;
    if (!graph.empty())
    {
        // The tree is numbered anew on each call, so a changed z-order or parent counts from the
        // next event. With no running scene the map stays empty and node listeners are left out.
        std::unordered_map<const Node*, unsigned> order;
        unsigned counter = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene())
            numberNodes(scene, order, counter);
        std::vector<std::pair<unsigned, InputListener*>> ranked;
        for (InputListener* l : graph)
        {
            Node* n = l->node_;
            if (!n->isRunning() || n->isPaused())
                continue;
            if (std::find(pausedNodes_.begin(), pausedNodes_.end(), n) != pausedNodes_.end())
                continue;
            auto it = order.find(n);
            if (it == order.end())
                continue;  // not in the running scene
            ranked.emplace_back(it->second, l);
        }
        // The highest number is drawn last and so lies in front: number 7 hears the event before
        // number 3. Two listeners on the same node keep the order in which they were added.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first)
                return a.first > b.first;  // front-most first
            return a.second->order_ < b.second->order_;
        });
        for (auto& r : ranked) result.push_back(r.second);
    }
    result.insert(result.end(), positive.begin(), positive.end());
    return result;
}

// ---- touches ------------------------------------------------------------------------

Touch* EventDispatcher::findTouch(int id)
{
    for (Touch* t : touches_)
        if (t->getID() == id)
            return t;
    return nullptr;
}

// Offers a new touch to the listeners and records who claimed it. Only claimed touches stay in
// touches_.
void EventDispatcher::touchBegan(int id, const Vec2& design, const Vec2& frame)
{
    // Only the start of a touch is refused here. touchOther has no such test, so a touch claimed
    // before a transition can still move and end during it.
    if (!enabled_ || Director::getInstance()->isInTransition())
        return;
    if (findTouch(id))
        touchOther(EventTouch::EventCode::CANCELLED, id, design, frame);  // a lost end: cancel it
    auto* touch = new Touch();
    touch->setTouchInfo(id, design, frame, true);
    // The list takes over the reference the new touch was born with.
    touches_.push_back(touch);

    // Holds compact off while the loop and the callbacks run.
    ++dispatching_;
    EventTouch event(EventTouch::EventCode::BEGAN);
    bool claimed = false;
    std::vector<TouchListener*> claimants;
    for (InputListener* base : orderedListeners(InputListener::Type::TOUCH_ONE_BY_ONE))
    {
        auto* l = static_cast<TouchListener*>(base);
        if (!l->registered_ || !l->enabled_ || !l->onTouchBegan)
            continue;
        // An earlier listener may have taken this one's node off the stage.
        if (l->node_ && (!l->node_->isRunning() || l->node_->isPaused()))
            continue;
        l->retain();
        event.setCurrentTarget(l->node_);
        bool took = l->onTouchBegan(touch, &event);
        // A listener that removed itself inside the callback gets no claim, although its answer
        // still counts for swallowing below.
        if (took && l->registered_)
        {
            // This second reference belongs to the claim and is given back by dropClaims or
            // cancelTouchForNodesUnder.
            l->retain();
            claimants.push_back(l);
            claimed = true;
        }
        // A listener that accepts without swallowing lets the next one be asked too, so a touch
        // can have several claimants. One that swallows without accepting does not stop the
        // search.
        bool stop = (took && l->isSwallowTouches()) || event.isStopped();
        l->release();
        if (stop)
            break;
    }
    --dispatching_;
    if (claimed)
        claims_.emplace_back(id, std::move(claimants));
    compact();
    // With no claimant the touch is forgotten, and its later moves and end return early in
    // touchOther.
    if (!claimed)
    {
        auto it = std::find(touches_.begin(), touches_.end(), touch);
        // A callback may have ended this touch already, so it is released only if the list still
        // holds it.
        if (it != touches_.end())
        {
            touches_.erase(it);
            touch->release();
        }
    }
}

// Handles moves, ends and cancels. An id without a live touch is ignored, which covers touches
// nobody claimed.
void EventDispatcher::touchOther(EventTouch::EventCode code, int id, const Vec2& design,
                                 const Vec2& frame)
{
    Touch* touch = findTouch(id);
    if (!touch)
        return;
    // Keeps the touch alive to the end of this method, even if a callback or the clean-up below
    // takes it off the list.
    touch->retain();
    touch->setTouchInfo(id, design, frame, false);
    const bool finishing =
        code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;

    // Works on a copy with references of its own, because a callback can cancel or drop claims and
    // so change the stored list.
    std::vector<TouchListener*> claimants;
    if (auto* c = claimsOf(id))
        claimants = *c;
    for (TouchListener* l : claimants) l->retain();
    ++dispatching_;
    EventTouch event(code);
    for (TouchListener* l : claimants)
    {
        // Checked again for each listener: an earlier one may have removed this one or taken its
        // claim through cancelTouchForNodesUnder, which has then already told it of the cancel.
        if (!l->registered_ || !stillClaims(id, l))
            continue;
        l->retain();
        event.setCurrentTarget(l->node_);
        switch (code)
        {
            case EventTouch::EventCode::MOVED:
                if (l->onTouchMoved)
                    l->onTouchMoved(touch, &event);
                break;
            case EventTouch::EventCode::ENDED:
                if (l->onTouchEnded)
                    l->onTouchEnded(touch, &event);
                break;
            case EventTouch::EventCode::CANCELLED:
                if (l->onTouchCancelled)
                    l->onTouchCancelled(touch, &event);
                break;
            default:
                break;
        }
        l->release();
        // Stopping the event spares the remaining claimants this call only. If the touch is
        // finishing, their claims are still dropped below, so they hear no more of it.
        if (event.isStopped())
            break;
    }
    --dispatching_;
    for (TouchListener* l : claimants) l->release();
    if (finishing)
    {
        dropClaims(id);
        auto it = std::find(touches_.begin(), touches_.end(), touch);
        if (it != touches_.end())
        {
            touches_.erase(it);
            touch->release();
        }
    }
    touch->release();
    compact();
}

// The plain dispatch methods take frame points and work out the design point. The AtDesign ones
// start from the design point and work out the frame point, so listeners get both in either case.
void EventDispatcher::dispatchTouchBegan(int id, const Vec2& framePoint)
{
    touchBegan(id, Director::getInstance()->frameToDesign(framePoint), framePoint);
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& framePoint)
{
    touchOther(EventTouch::EventCode::MOVED, id, Director::getInstance()->frameToDesign(framePoint),
               framePoint);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& framePoint)
{
    touchOther(EventTouch::EventCode::ENDED, id, Director::getInstance()->frameToDesign(framePoint),
               framePoint);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& framePoint)
{
    touchOther(EventTouch::EventCode::CANCELLED, id,
               Director::getInstance()->frameToDesign(framePoint), framePoint);
}

void EventDispatcher::dispatchTouchBeganAtDesign(int id, const Vec2& p)
{
    touchBegan(id, p, Director::getInstance()->designToFrame(p));
}

void EventDispatcher::dispatchTouchMovedAtDesign(int id, const Vec2& p)
{
    touchOther(EventTouch::EventCode::MOVED, id, p, Director::getInstance()->designToFrame(p));
}

void EventDispatcher::dispatchTouchEndedAtDesign(int id, const Vec2& p)
{
    touchOther(EventTouch::EventCode::ENDED, id, p, Director::getInstance()->designToFrame(p));
}

void EventDispatcher::dispatchTouchCancelledAtDesign(int id, const Vec2& p)
{
    touchOther(EventTouch::EventCode::CANCELLED, id, p, Director::getInstance()->designToFrame(p));
}

// Bypasses the queue: the touch begins and ends within this call, with no move between.
void EventDispatcher::tapAtDesign(const Vec2& p, int id)
{
    dispatchTouchBeganAtDesign(id, p);
    dispatchTouchEndedAtDesign(id, p);
}

// ---- keys and text ------------------------------------------------------------------

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed)
{
    // Applies to presses and releases alike, so a key held when a transition starts can lose its
    // release.
    if (!enabled_ || Director::getInstance()->isInTransition())
        return;
    if (textDelegate_ && code == EventKeyboard::KeyCode::KEY_BACKSPACE)
    {
        // Typing: Backspace edits the text field and is not the back key.
        if (pressed)
            textDelegate_->deleteBackward();
        return;
    }
    if (textDelegate_ && code == EventKeyboard::KeyCode::KEY_ENTER)
    {
        // Typing: Enter is the keyboard's Done key, which closes the keyboard
        // when it is let go, so neither half of the key reaches a listener.
        if (!pressed)
            textDelegate_->insertText("\n");
        return;
    }
    // Keys have no claims: each enabled listener is asked in order for both press and release,
    // until one stops the event.
    ++dispatching_;
    EventKeyboard event(code, pressed);
    for (InputListener* base : orderedListeners(InputListener::Type::KEYBOARD))
    {
        auto* l = static_cast<KeyListener*>(base);
        if (!l->registered_ || !l->enabled_)
            continue;
        l->retain();
        event.setCurrentTarget(l->node_);
        if (pressed && l->onKeyPressed)
            l->onKeyPressed(code, &event);
        else if (!pressed && l->onKeyReleased)
            l->onKeyReleased(code, &event);
        l->release();
        if (event.isStopped())
            break;
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchTextInput(const std::string& utf8)
{
    // Text reaches the delegate even while listeners are disabled or a transition runs; without a
    // delegate it is dropped.
    if (textDelegate_ && !utf8.empty())
        textDelegate_->insertText(utf8);
}

// ---- the input queue ----------------------------------------------------------------

void EventDispatcher::queueTouch(QueuedKind kind, int id, const Vec2& designPoint)
{
    // The point is kept in design coordinates and turned into a frame point on delivery, with the
    // viewport of that moment.
    queue_.push_back(Queued{kind, id, designPoint, EventKeyboard::KeyCode::KEY_NONE, false, {}});
}

void EventDispatcher::queueKey(EventKeyboard::KeyCode code, bool pressed)
{
    queue_.push_back(Queued{QueuedKind::KEY, 0, Vec2(), code, pressed, {}});
}

void EventDispatcher::queueTextInput(const std::string& utf8)
{
    queue_.push_back(
        Queued{QueuedKind::TEXT, 0, Vec2(), EventKeyboard::KeyCode::KEY_NONE, false, utf8});
}

void EventDispatcher::deliverQueuedInput()
{
    std::vector<Queued> batch;
    // Swapped out first, so input queued by a callback lands in the emptied queue and waits for
    // the next call instead of changing the list being walked.
    batch.swap(queue_);
    for (const Queued& q : batch)
    {
        switch (q.kind)
        {
            case QueuedKind::TOUCH_BEGAN:
                dispatchTouchBeganAtDesign(q.id, q.point);
                break;
            case QueuedKind::TOUCH_MOVED:
                dispatchTouchMovedAtDesign(q.id, q.point);
                break;
            case QueuedKind::TOUCH_ENDED:
                dispatchTouchEndedAtDesign(q.id, q.point);
                break;
            case QueuedKind::TOUCH_CANCELLED:
                dispatchTouchCancelledAtDesign(q.id, q.point);
                break;
            case QueuedKind::KEY:
                dispatchKey(q.key, q.pressed);
                break;
            case QueuedKind::TEXT:
                dispatchTextInput(q.text);
                break;
        }
    }
}

// Forgets the live touches and their claims as well as the queue. No onTouchCancelled is sent, and
// a later move or end for such an id is ignored.
void EventDispatcher::clearQueuedInput()
{
    queue_.clear();
    for (Touch* t : touches_) t->release();
    touches_.clear();
    while (!claims_.empty()) dropClaims(claims_.front().first);
}

// The pointer leads into claims_ and holds only until an entry is added or removed, so callers
// must copy or finish with it before running callbacks.
std::vector<TouchListener*>* EventDispatcher::claimsOf(int id)
{
    for (auto& [tid, list] : claims_)
        if (tid == id)
            return &list;
    return nullptr;
}

bool EventDispatcher::stillClaims(int id, const TouchListener* listener)
{
    auto* list = claimsOf(id);
    return list && std::find(list->begin(), list->end(), listener) != list->end();
}

// Takes a live touch away from listeners on the ancestor or below it and sends them a cancel. The
// touch itself goes on for its other claimants. If a button inside a panel and the panel's parent
// both claim it, cancelling under the panel leaves the parent alone with it. Listeners without a
// node keep their claims.
void EventDispatcher::cancelTouchForNodesUnder(int touchId, const Node* ancestor)
{
    Touch* touch = findTouch(touchId);
    auto* list = claimsOf(touchId);
    if (!touch || !list || !ancestor)
        return;
    // The walk starts at the node itself, so the ancestor counts as being under itself.
    auto under = [ancestor](const Node* n) {
        for (; n; n = n->getParent())
            if (n == ancestor)
                return true;
        return false;
    };
    std::vector<TouchListener*> taken;
    // The claims are erased before any callback runs, so stillClaims is already false for these
    // listeners if a touchOther loop further up has yet to reach them.
    for (auto it = list->begin(); it != list->end();)
    {
        if ((*it)->node_ && under((*it)->node_))
        {
            taken.push_back(*it);
            it = list->erase(it);
        }
        else
            ++it;
    }
    touch->retain();
    ++dispatching_;
    EventTouch event(EventTouch::EventCode::CANCELLED);
    for (TouchListener* l : taken)
    {
        if (l->registered_ && l->onTouchCancelled)
        {
            event.setCurrentTarget(l->node_);
            l->onTouchCancelled(touch, &event);
        }
        l->release();  // the claim's reference
    }
    --dispatching_;
    touch->release();
    compact();
}

void EventDispatcher::dropClaims(int id)
{
    for (auto it = claims_.begin(); it != claims_.end(); ++it)
        if (it->first == id)
        {
            // The list is moved out and its entry erased before the releases, since destroying a
            // listener can lead back into claims_ and upset the iterator.
            std::vector<TouchListener*> list = std::move(it->second);
            claims_.erase(it);
            for (TouchListener* l : list) l->release();
            return;
        }
}
}  // namespace engine
