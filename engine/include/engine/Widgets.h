#pragma once
// User-interface widgets: a scroll view, a text field and a table-view cell.
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"

namespace engine {
class TouchListener;
class Touch;

namespace ui {
// Base of the widgets: a node with touch switches.
class Widget : public Node
{
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;

    bool init() override;
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void setTouchCallback(const TouchCallback& cb) { touchCallback_ = cb; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // True when the design point lies inside the widget (and every ancestor is
    // visible).
    bool hitTest(const Vec2& designPoint) const;
    ~Widget() override;

protected:
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    bool ancestorsVisible() const;

    TouchListener* listener_ = nullptr;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    TouchCallback touchCallback_;
};

// A scrolling view: a clip rectangle (its content size) over an inner container
// that holds the children. addChild puts children into the inner container. The
// inner container's position is (0, viewH − innerH) at the top, (0, 0) at the
// bottom of a vertical list. Drags move it; with bounce on, it can be pulled past
// its ends and springs back when released. A drag moves the list wherever it
// starts inside the view, on a row's button as well as on empty space: the view
// watches every touch ahead of the other listeners, and once a touch has moved
// more than kDragSlop it takes the touch from the listeners inside the list, so
// the button under the finger is not tapped.
class ScrollView : public Widget
{
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;
    static constexpr float kDragSlop = 10.0f;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setContentSize(const Size& size) override;
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }
    void setInnerContainerPosition(const Vec2& p);
    const Vec2& getInnerContainerPosition() const;
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    // True while a drag is moving the list.
    bool isScrolling() const { return dragging_; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeAllChildren() override;
    void removeChild(Node* child, bool cleanup = true) override;

    void update(float dt) override;
    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8 parentOpacity,
               Rgb parentColor) override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    // Allowed range of the inner container's position.
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampPosition(const Vec2& p) const;
    void startAutoScroll(const Vec2& target, float time);
    bool dragBegan(Touch* touch);
    void dragMoved(Touch* touch);
    void dragEnded();

    TouchListener* watcher_ = nullptr;
    Node* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool inertia_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool autoScrolling_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0.0f, autoElapsed_ = 0.0f;
};

// A one-line text entry. Tapping it attaches the keyboard (typed text arrives
// through EventDispatcher::dispatchTextInput, Backspace deletes backward); a tap
// elsewhere detaches it. With a maximum length, text beyond it is cut off. Shows
// the placeholder in grey while empty.
class TextField : public Widget
{
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using TextFieldCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    bool initWithPlaceholder(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    ~TextField() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Rgba& c);
    void setTextColor(const Rgba& c);
    void setMaxLengthEnabled(bool on) { maxLengthEnabled_ = on; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    // In characters (UTF-8 code points).
    void setMaxLength(int n) { maxLength_ = n; }
    int getMaxLength() const { return maxLength_; }
    void setFontSize(float size);
    void setFontName(const std::string& name);
    void setTextHorizontalAlignment(TextHAlignment a);
    void setTextVerticalAlignment(TextVAlignment a);
    void setEditCallback(const TextFieldCallback& cb) { callback_ = cb; }
    void attachWithIME();
    void detachWithIME();
    bool isAttached() const;
    Label* getVirtualRenderer() const { return label_; }

    void onExit() override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

private:
    class Input;
    void refresh();
    void insertText(const std::string& utf8);
    void deleteBackward();

    Label* label_ = nullptr;
    std::string text_;
    std::string placeholder_;
    Rgba textColor_ = Rgba::WHITE;
    Rgba placeholderColor_{160, 160, 160, 255};
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    TextFieldCallback callback_;
    Input* input_ = nullptr;
    TouchListener* outsideListener_ = nullptr;
};
}  // namespace ui

// A row of a table view. The game subclasses it; the base draws as a plain node.
class TableViewCell : public Node
{
public:
    static TableViewCell* create();
    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Makes the cell reusable.
    void reset() { idx_ = -1; }

private:
    long idx_ = -1;
};
}  // namespace engine
