/*
 * Turns touches into widget callbacks, scrolling and text entry. A widget owns a touch listener
 * bound to its node, whose lambdas call the widget's touch methods after a hit test. The scroll
 * view and the text field each add a second, non-swallowing listener at priority -1, which sees
 * touches first: one to follow drags, the other to close the keyboard on a tap outside. Scrolling
 * moves an inner container node that holds the view's children; typed text arrives through a
 * delegate registered with the event dispatcher.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace ui {
// ---- Widget -------------------------------------------------------------------------

bool Widget::init()
{
    if (!Node::init())
        return false;
    // The anchor is the middle, so a widget's position places its centre.
    anchorPoint_ = Vec2(0.5f, 0.5f);
    return true;
}

Widget::~Widget()
{
    if (listener_)
        listener_->release();
}

void Widget::setTouchEnabled(bool enabled)
{
    // Without this check a second enabling call would overwrite listener_ and leak the first
    // listener, still registered.
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    if (enabled)
    {
        listener_ = TouchListener::create();
        // The widget keeps its own reference, because listener_ is used again later to change
        // swallowing and to unregister.
        listener_->retain();
        listener_->setSwallowTouches(swallowTouches_);
        listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
        d->addListenerForNode(listener_, this);
    }
    else if (listener_)
    {
        d->removeListener(listener_);
        listener_->release();
        listener_ = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    swallowTouches_ = swallow;
    if (listener_)
        listener_->setSwallowTouches(swallow);
}

bool Widget::ancestorsVisible() const
{
    // The walk starts at the widget itself and goes up to the root: a hidden parent hides its
    // children without changing their own flags.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

bool Widget::hitTest(const Vec2& designPoint) const
{
    if (!ancestorsVisible())
        return false;
    // Testing in the widget's own space lets the plain size rectangle work for a moved, scaled or
    // rotated widget too.
    Vec2 local = convertToNodeSpace(designPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

bool Widget::onTouchBegan(Touch* touch)
{
    // Being enabled and being hit are checked only here, at the start. A touch once claimed still
    // reports MOVED and ENDED after the finger has left the widget, so a callback that cares must
    // test the position itself.
    if (!enabled_ || !hitTest(touch->getLocation()))
        return false;
    if (touchCallback_)
        touchCallback_(this, TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch*)
{
    if (touchCallback_)
        touchCallback_(this, TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch*)
{
    if (touchCallback_)
        touchCallback_(this, TouchEventType::ENDED);
}

void Widget::onTouchCancelled(Touch*)
{
    if (touchCallback_)
        touchCallback_(this, TouchEventType::CANCELED);
}

// ---- ScrollView ---------------------------------------------------------------------

ScrollView* ScrollView::create()
{
    return createHelper(new (std::nothrow) ScrollView());
}

bool ScrollView::init()
{
    if (!Widget::init())
        return false;
    inner_ = Node::create();
    // With the corner as anchor, the container's position is its bottom-left corner in view
    // coordinates, which the scroll limits below rely on.
    inner_->setAnchorPoint(Vec2::ZERO);
    // Node's version is called explicitly because the view's own addChild puts children into
    // inner_, which would here add the container to itself.
    Node::addChild(inner_, 0, -1);
    // Set before touch is enabled, since the listener copies this flag when it is made.
    swallowTouches_ = true;
    setTouchEnabled(true);
    // Drags are followed by a listener ahead of every other, so a drag that
    // starts on a button of the list moves the list too.
    watcher_ = TouchListener::create();
    watcher_->retain();
    watcher_->setSwallowTouches(false);
    watcher_->onTouchBegan = [this](Touch* t, Event*) { return dragBegan(t); };
    watcher_->onTouchMoved = [this](Touch* t, Event*) { dragMoved(t); };
    watcher_->onTouchEnded = [this](Touch*, Event*) { dragEnded(); };
    watcher_->onTouchCancelled = [this](Touch*, Event*) { dragEnded(); };
    Director::getInstance()->getEventDispatcher()->addListenerWithPriority(watcher_, -1);
    return true;
}

ScrollView::~ScrollView()
{
    if (watcher_)
    {
        // The watcher is registered by priority, not for a node, and its lambdas hold this view,
        // so it must leave the dispatcher before the view is gone.
        Director::getInstance()->getEventDispatcher()->removeListener(watcher_);
        watcher_->release();
    }
}

void ScrollView::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // inner_ is null until init has made the container; a size set earlier applies to the view
    // alone.
    if (inner_)
    {
        // The inner container is never smaller than the view.
        Size s = inner_->getContentSize();
        setInnerContainerSize(s);
    }
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    if (!inner_)
        return;
    // Taking the larger value on each axis keeps minPosition at or below zero, so the clamping
    // range is never reversed. A view of 100 x 200 asked for 80 x 500 gets a container of 100 x
    // 500.
    Size s(std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height));
    inner_->setContentSize(s);
    jumpToTop();
}

const Size& ScrollView::getInnerContainerSize() const
{
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& p)
{
    // The position is taken as given, without clamping, and a running auto scroll is not stopped:
    // its next update overwrites it.
    inner_->setPosition(p);
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    return inner_->getPosition();
}

Vec2 ScrollView::minPosition() const
{
    // The lowest position lines up the container's top and right edges with the view's. With a
    // view 100 high and a container 300 high, y runs from -200, showing the top, to 0, showing the
    // bottom.
    const Size& in = inner_->getContentSize();
    return Vec2(contentSize_.width - in.width, contentSize_.height - in.height);
}

Vec2 ScrollView::maxPosition() const
{
    return Vec2::ZERO;
}

Vec2 ScrollView::clampPosition(const Vec2& p) const
{
    Vec2 lo = minPosition(), hi = maxPosition();
    return Vec2(clampf(p.x, lo.x, hi.x), clampf(p.y, lo.y, hi.y));
}

void ScrollView::jumpToTop()
{
    // A running auto scroll has to stop first, or the next update would move the container away
    // again. The other jumps do the same.
    autoScrolling_ = false;
    inner_->setPosition(Vec2(inner_->getPositionX(), minPosition().y));
}

void ScrollView::jumpToBottom()
{
    autoScrolling_ = false;
    inner_->setPosition(Vec2(inner_->getPositionX(), 0.0f));
}

void ScrollView::jumpToLeft()
{
    autoScrolling_ = false;
    inner_->setPosition(Vec2(0.0f, inner_->getPositionY()));
}

void ScrollView::jumpToRight()
{
    autoScrolling_ = false;
    inner_->setPosition(Vec2(minPosition().x, inner_->getPositionY()));
}

void ScrollView::startAutoScroll(const Vec2& target, float time)
{
    // A zero or negative time jumps at once, which also keeps update from dividing by zero.
    if (time <= 0.0f)
    {
        inner_->setPosition(target);
        autoScrolling_ = false;
        return;
    }
    // The start is recorded along with the target, so each frame computes the position afresh from
    // both ends and rounding errors do not add up. Starting again during a scroll continues from
    // wherever the container is now.
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoTime_ = time;
    autoElapsed_ = 0.0f;
    autoScrolling_ = true;
}

void ScrollView::scrollToTop(float time, bool)
{
    startAutoScroll(Vec2(inner_->getPositionX(), minPosition().y), time);
}

void ScrollView::scrollToBottom(float time, bool)
{
    startAutoScroll(Vec2(inner_->getPositionX(), 0.0f), time);
}

void ScrollView::addChild(Node* child)
{
    // Children go into the container, not the view, so that moving one node scrolls them all. The
    // other overloads and the removing methods follow the same rule.
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder)
{
    inner_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeAllChildren()
{
    inner_->removeAllChildren();
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (child == inner_)
        return;
    inner_->removeChild(child, cleanup);
}

void ScrollView::onEnter()
{
    Widget::onEnter();
    // Auto scrolling advances only in update, so the view has to ask for one per frame.
    scheduleUpdate();
}

void ScrollView::update(float dt)
{
    if (autoScrolling_)
    {
        autoElapsed_ += dt;
        // Capping at 1 makes the last step land exactly on the target, even after a long frame.
        // With a time of 0.2, an elapsed 0.05 gives a quarter of the way, and 0.25 gives 1 and
        // ends the scroll.
        float t = std::min(1.0f, autoElapsed_ / autoTime_);
        inner_->setPosition(autoFrom_ + (autoTo_ - autoFrom_) * t);
        if (t >= 1.0f)
            autoScrolling_ = false;
    }
}

// The view's own listener only claims touches inside it (and swallows them
// when asked to); the watcher does the scrolling.
bool ScrollView::onTouchBegan(Touch* touch)
{
    return enabled_ && direction_ != Direction::NONE && hitTest(touch->getLocation());
}

// The three handlers below are empty because the drag methods already report to touchCallback_;
// reporting here as well would call it twice for one touch.
void ScrollView::onTouchMoved(Touch*) {}

void ScrollView::onTouchEnded(Touch*) {}

void ScrollView::onTouchCancelled(Touch*) {}

bool ScrollView::dragBegan(Touch* touch)
{
    // isRunning matters here because the watcher stays registered from init to destruction, even
    // while the view is not part of a running scene.
    if (!enabled_ || direction_ == Direction::NONE || !isRunning() ||
        !hitTest(touch->getLocation()))
        return false;
    dragging_ = false;
    // Touching the list catches it: an auto scroll or spring back in progress stops where it is.
    autoScrolling_ = false;
    if (touchCallback_)
        touchCallback_(this, TouchEventType::BEGAN);
    return true;
}

void ScrollView::dragMoved(Touch* touch)
{
    // The axis that the view does not scroll is dropped from the movement; any other direction
    // value keeps both.
    Vec2 d = touch->getDelta();
    if (direction_ == Direction::VERTICAL)
        d.x = 0.0f;
    else if (direction_ == Direction::HORIZONTAL)
        d.y = 0.0f;
    // The distance is measured from where the touch began and on both axes, including one the list
    // does not scroll. The container follows the finger even below this threshold; dragging_ only
    // makes sure that the touches underneath are cancelled once per drag.
    if (!dragging_ && (touch->getLocation() - touch->getStartLocation()).length() > kDragSlop)
    {
        dragging_ = true;
        // From here on the touch is a drag, not a tap on whatever lies under it.
        Director::getInstance()->getEventDispatcher()->cancelTouchForNodesUnder(touch->getID(),
                                                                                inner_);
    }
    Vec2 p = inner_->getPosition() + d;
    if (bounce_)
    {
        // Pulled past an end: the list follows at half the finger's pace.
        Vec2 c = clampPosition(p);
        // Only the part beyond the limit is halved. With a lower limit of -200, a container at
        // -190 moved by -30 would reach -220; c is -200, so it lands on -210. Inside the range p
        // equals c and nothing changes.
        p = c + (p - c) * 0.5f;
    }
    else
    {
        p = clampPosition(p);
    }
    inner_->setPosition(p);
    if (touchCallback_)
        touchCallback_(this, TouchEventType::MOVED);
}

void ScrollView::dragEnded()
{
    dragging_ = false;
    // Without bounce the position was clamped on every move, so a drag normally leaves nothing to
    // spring back from.
    Vec2 c = clampPosition(inner_->getPosition());
    if (c != inner_->getPosition())
        startAutoScroll(c, 0.2f);  // spring back
    if (touchCallback_)
        touchCallback_(this, TouchEventType::ENDED);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8 parentOpacity, Rgb parentColor)
{
    if (!visible_)
        return;
    if (!clipping_)
    {
        Widget::visit(renderer, parentToWorld, parentOpacity, parentColor);
        return;
    }
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    // The clip is the upright box around the view in world space, so a rotated view clips to a
    // larger area than its own outline. Each push needs its pop, which is why the hidden and
    // unclipped cases return before this point.
    renderer.pushClip(
        rectApplyTransform(Rect(0, 0, contentSize_.width, contentSize_.height), world));
    Widget::visit(renderer, parentToWorld, parentOpacity, parentColor);
    renderer.popClip();
}

// ---- TextField ----------------------------------------------------------------------

// The keyboard hook: typed text reaches the field through the dispatcher.
class TextField::Input : public TextInputDelegate
{
public:
    explicit Input(TextField* f) : field(f) {}
    void insertText(const std::string& utf8) override { field->insertText(utf8); }
    void deleteBackward() override { field->deleteBackward(); }
    TextField* field;
};

namespace {
// Counts code points by skipping continuation bytes, those of the form 10xxxxxx, so a two-byte
// letter counts once.
std::size_t utf8Length(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// The first `count` code points of `s`.
std::string utf8Prefix(const std::string& s, std::size_t count)
{
    std::size_t n = 0;
    // The cut falls just before the lead byte of the next code point, so no character is split.
    // For "aéb" and a count of 2, the bytes are a, two for é, and b; at index 3 n is 2 and the
    // first three bytes are returned. A shorter string comes back whole.
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
        {
            if (n == count)
                return s.substr(0, i);
            ++n;
        }
    }
    return s;
}
}  // namespace

TextField* TextField::create()
{
    return create("", "", 20.0f);
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize)
{
    auto* f = new (std::nothrow) TextField();
    if (f && f->initWithPlaceholder(placeholder, fontName, fontSize))
    {
        f->autorelease();
        return f;
    }
    // Reached when allocation or initialisation failed; deleting a null pointer does nothing.
    delete f;
    return nullptr;
}

bool TextField::initWithPlaceholder(const std::string& placeholder, const std::string& fontName,
                                    float fontSize)
{
    if (!Widget::init())
        return false;
    placeholder_ = placeholder;
    label_ = Label::create(placeholder, fontName, fontSize);
    if (!label_)
        return false;
    label_->setAnchorPoint(Vec2::ZERO);
    Node::addChild(label_);
    input_ = new Input(this);
    swallowTouches_ = true;
    setTouchEnabled(true);
    // A tap anywhere else takes the keyboard away.
    outsideListener_ = TouchListener::create();
    outsideListener_->retain();
    outsideListener_->setSwallowTouches(false);
    // Returning false leaves the touch unclaimed, so whatever was tapped still reacts. The
    // keyboard is given up when the touch begins but taken when it ends, so tapping from one field
    // to another detaches the first before the second attaches.
    outsideListener_->onTouchBegan = [this](Touch* t, Event*) {
        if (isAttached() && !hitTest(t->getLocation()))
            detachWithIME();
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addListenerWithPriority(outsideListener_, -1);
    refresh();
    return true;
}

TextField::~TextField()
{
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    // The dispatcher must not keep a delegate that is about to be deleted. It is cleared directly,
    // so no DETACH_WITH_IME callback runs on a half-destroyed field.
    if (d->getTextInputDelegate() == input_)
        d->setTextInputDelegate(nullptr);
    if (outsideListener_)
    {
        d->removeListener(outsideListener_);
        outsideListener_->release();
    }
    delete input_;
}

void TextField::refresh()
{
    // The label shows either the text or the placeholder, and the field takes the label's size,
    // which is also its touch area. Every change of text, colour or font therefore ends here.
    if (text_.empty())
    {
        label_->setTextColor(placeholderColor_);
        label_->setString(placeholder_);
    }
    else
    {
        label_->setTextColor(textColor_);
        label_->setString(text_);
    }
    setContentSize(label_->getContentSize());
}

void TextField::setString(const std::string& text)
{
    text_ = text;
    // The limit counts code points, not bytes, and applies only when enabled and above zero. Text
    // set from code sends no callback, unlike typed text.
    if (maxLengthEnabled_ && maxLength_ > 0 &&
        utf8Length(text_) > static_cast<std::size_t>(maxLength_))
        text_ = utf8Prefix(text_, static_cast<std::size_t>(maxLength_));
    refresh();
}

void TextField::setPlaceHolder(const std::string& placeholder)
{
    placeholder_ = placeholder;
    refresh();
}

void TextField::setPlaceHolderColor(const Rgba& c)
{
    placeholderColor_ = c;
    refresh();
}

void TextField::setTextColor(const Rgba& c)
{
    textColor_ = c;
    refresh();
}

void TextField::setFontSize(float size)
{
    label_->setSystemFontSize(size);
    refresh();
}

void TextField::setFontName(const std::string& name)
{
    label_->setTTFFont(name);
    refresh();
}

void TextField::setTextHorizontalAlignment(TextHAlignment a)
{
    label_->setHorizontalAlignment(a);
}

void TextField::setTextVerticalAlignment(TextVAlignment a)
{
    label_->setVerticalAlignment(a);
}

bool TextField::isAttached() const
{
    // No flag of its own is kept, so a field stops being attached as soon as another delegate
    // takes its place.
    return Director::getInstance()->getEventDispatcher()->getTextInputDelegate() == input_;
}

void TextField::attachWithIME()
{
    if (isAttached())
        return;
    Director::getInstance()->getEventDispatcher()->setTextInputDelegate(input_);
    if (callback_)
        callback_(this, EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME()
{
    if (!isAttached())
        return;
    Director::getInstance()->getEventDispatcher()->setTextInputDelegate(nullptr);
    if (callback_)
        callback_(this, EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& utf8)
{
    // A line break is the keyboard's Done key: the text before it is taken,
    // then the keyboard closes.
    std::string add;
    bool done = false;
    // Everything after the first line break is discarded: "ab\ncd" adds "ab" and then closes the
    // keyboard.
    for (char c : utf8)
    {
        if (c == '\n' || c == '\r')
            done = true;
        else if (!done)
            add += c;
    }
    if (add.empty())
    {
        if (done)
            detachWithIME();
        return;
    }
    // The joined text is cut, not refused: with a limit of 5, "abcd" plus "éf" becomes "abcdé".
    // When the field is already full the result equals the old text, and no INSERT_TEXT is sent.
    std::string next = text_ + add;
    if (maxLengthEnabled_ && maxLength_ > 0 &&
        utf8Length(next) > static_cast<std::size_t>(maxLength_))
        next = utf8Prefix(next, static_cast<std::size_t>(maxLength_));
    if (next != text_)
    {
        text_ = next;
        refresh();
        if (callback_)
            callback_(this, EventType::INSERT_TEXT);
    }
    // Detaching comes last, so the callback sees the new text before it hears that the keyboard
    // has closed.
    if (done)
        detachWithIME();
}

void TextField::deleteBackward()
{
    if (text_.empty())
        return;
    // Steps back over continuation bytes to the lead byte, so one whole code point goes: "aé" is
    // three bytes, i moves from 2 to 1, and "a" remains.
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    refresh();
    if (callback_)
        callback_(this, EventType::DELETE_BACKWARD);
}

bool TextField::onTouchBegan(Touch* touch)
{
    return enabled_ && hitTest(touch->getLocation());
}

void TextField::onTouchEnded(Touch* touch)
{
    // The finger must also lift inside the field; sliding off before letting go does not open the
    // keyboard.
    if (hitTest(touch->getLocation()))
        attachWithIME();
}

void TextField::onExit()
{
    // A field leaving the scene gives up the keyboard first, so that typing no longer reaches it.
    detachWithIME();
    Widget::onExit();
}
}  // namespace ui

TableViewCell* TableViewCell::create()
{
    return createHelper(new (std::nothrow) TableViewCell());
}
}  // namespace engine
