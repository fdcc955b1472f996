#pragma once
// The scene-graph node.
//
// Children are kept ordered by local z-order, then by the order they were added
// (a later child with the same z draws above an earlier one). Transforms: a
// node's position is where its anchor point sits in the parent's space; the
// anchor is given as a fraction of the content size; scale (negative mirrors),
// rotation (degrees, clockwise) and the x-axis 3-D rotation (drawn as a vertical
// scale of cos(angle)) apply about the anchor point.
//
// Life cycle: onEnter when the node joins a running scene (parents before
// children), onExit when it leaves it (children before parents). A node's
// per-frame update, timed callbacks and actions run only while it is running and
// not paused; scheduling on a node that is not in a running scene is allowed and
// simply waits until it enters. Removing a child with cleanup (the default)
// stops its actions and unschedules its callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {
class Renderer;
class Scene;
class Texture2D;
class Action;
struct PictureDraw;
class Scheduler;
class ActionManager;
class EventDispatcher;

class Node : public Ref
{
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // ---- children ----------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByTag(int tag) const
    {
        return static_cast<T>(getChildByTag(tag));
    }
    // Children in drawing order (z, then insertion).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Re-sorts this node among its siblings.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setZOrder(int z) { setLocalZOrder(z); }
    void reorderChild(Node* child, int localZOrder);

    // ---- identity ----------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // ---- geometry ----------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Position as a fraction of the parent's content size.
    void setNormalizedPosition(const Vec2& p);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor point in points (anchor × content size).
    Vec2 getAnchorPointInPoints() const;
    // When false (scenes, layers) the node's origin sits at its position whatever
    // the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // The node's rectangle (0, 0, content size) in the parent's space.
    Rect getBoundingBox() const;

    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // The x scale (as the family of engines does, getScale with different x and y
    // scales answers the x scale).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // 3-D rotation about the horizontal axis, degrees. Drawn as a vertical scale of
    // cos(angle).
    void setRotationX(float degrees);
    float getRotationX() const { return rotationX_; }
    // setRotation3D(x, y, z): x is the 3-D rotation about the horizontal axis, z the
    // ordinary rotation; y is stored only.
    void setRotation3D(float x, float y, float z);
    void setSkewX(float degrees);
    void setSkewY(float degrees);

    // Parent-space transform of this node (node space → parent space). Kept until
    // the position, anchor, size, scale, rotation or skew changes.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // ---- look --------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // 0..255. The drawn opacity multiplies the parent's drawn opacity when the
    // parent cascades its opacity (off for plain nodes, on for menus and items).
    virtual void setOpacity(uint8 opacity) { opacity_ = opacity; }
    uint8 getOpacity() const { return opacity_; }
    uint8 getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // The node's tint, multiplied into its pictures (white = as drawn).
    virtual void setColor(const Rgb& color) { color_ = color; }
    const Rgb& getColor() const { return color_; }
    Rgb getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- life cycle --------------------------------------------------------------
    virtual void onEnter();
    virtual void onExit();
    // Called on a transition's incoming scene when the slide is over.
    virtual void onEnterTransitionDidFinish();
    // Called on the outgoing scene when a slide starts.
    virtual void onExitTransitionDidStart();
    // Stops actions and schedules of this node and its whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The scene this node belongs to (null when it is not in one).
    Scene* getScene() const;

    // ---- scheduling --------------------------------------------------------------
    virtual void update(float dt);
    // Calls update(dt) every frame. Priority: lower values run first. Scheduling
    // again only changes nothing (harmless).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    bool isScheduledUpdate() const;
    // Timed callback: after `delay`, then every `interval` seconds (0: every
    // frame), `repeat` + 1 times in all (REPEAT_FOREVER: until unscheduled).
    // Scheduling an existing key again replaces its timing.
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // ---- actions -----------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Pauses this node's actions and timed and per-frame callbacks (and, for
    // armatures, their playback) until resume().
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // ---- drawing -----------------------------------------------------------------
    // Visits this node and its children in drawing order: children with z < 0,
    // this node's draw, then the rest. `parentToWorld` maps the parent's space to
    // design points.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8 parentOpacity, Rgb parentColor);
    // Draws this node alone. `toWorld` maps node space to design points; opacity
    // and colour are the displayed ones. The base node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity, Rgb color);
    // The pictures this node itself may draw (not its children's), shown or
    // hidden now, for a renderer to have them ready before they are first drawn.
    virtual void addPictures(std::vector<const Texture2D*>& out) const { (void)out; }
    // How this node itself would draw its picture now (`toWorld`: its node
    // space to design points), where it draws one as a sprite does.
    virtual void addPictureDraws(const AffineTransform& toWorld,
                                 std::vector<PictureDraw>& out) const
    {
        (void)toWorld;
        (void)out;
    }
    // The same of this node and everything under it; `parentToWorld` maps the
    // parent's space to design points, as the visit has it.
    void collectPictures(std::vector<const Texture2D*>& out, std::vector<PictureDraw>& draws,
                         const AffineTransform& parentToWorld) const;

    // ---- engine internals --------------------------------------------------------
    // Order in the last visit (front-most nodes have larger numbers). The event
    // dispatcher uses it for scene-graph priority.
    unsigned getVisitOrder() const { return visitOrder_; }
    // Global counter the director resets every frame.
    static unsigned& visitCounter() { return visitCounter_; }
    // Insertion stamp among siblings.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

protected:
    // Sorts children by (z, order of arrival) when dirty.
    void sortAllChildren() const;
    bool isEffectivelyPaused() const { return paused_ || !running_; }
    // The geometry changed: the parent-space transform is worked out again when next
    // asked for.
    void markTransformDirty() { transformDirty_ = true; }
    void applyPauseState();
    void detachChild(Node* child, std::size_t index, bool cleanup);
    // False, with a log line, for a null child, one that has a parent, or this node.
    bool canAdopt(const Node* child) const;
    void insertChild(Node* child, int z);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    float rotationX_ = 0.0f;
    float rotationY_ = 0.0f;
    float skewX_ = 0.0f;
    float skewY_ = 0.0f;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8 opacity_ = 255;
    Rgb color_ = Rgb::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    int localZOrder_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    unsigned orderOfArrival_ = 0;
    unsigned childArrivalCounter_ = 0;
    unsigned visitOrder_ = 0;
    static inline unsigned visitCounter_ = 0;
    bool running_ = false;
    bool paused_ = false;
};
}  // namespace engine
