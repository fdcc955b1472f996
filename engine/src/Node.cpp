/*
 * The base of the scene tree: a node holds a reference to each child, places itself relative to
 * its parent, and passes drawing, life-cycle calls and cleanup down the tree. Adding goes through
 * canAdopt and insertChild, and single removals through detachChild, which keep references,
 * parent_ and the running state in step. Geometry setters mark the transform dirty; it and the
 * child order are rebuilt when next needed. Timers and actions live in the director's scheduler
 * and action manager under the node's pointer, so the destructor has to remove them there.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
Scheduler* scheduler()
{
    return Director::getInstance()->getScheduler();
}
ActionManager* actions()
{
    return Director::getInstance()->getActionManager();
}
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

Node* Node::create()
{
    return createHelper(new (std::nothrow) Node());
}

Node::Node() = default;

Node::~Node()
{
    // An owner may delete a node that is still attached (plain `new` objects): the
    // parent forgets it without releasing it again.
    if (parent_)
    {
        auto& sib = parent_->children_;
        auto it = std::find(sib.begin(), sib.end(), this);
        if (it != sib.end())
            sib.erase(it);
        parent_ = nullptr;
    }
    // The list is emptied first, so onExit handlers of the children see a parent without children.
    // parent_ is cleared before release, so a child's destructor does not look for itself in this
    // node.
    std::vector<Node*> kids;
    kids.swap(children_);
    for (Node* child : kids)
    {
        if (child->running_)
            child->onExit();
        child->parent_ = nullptr;
        child->release();
    }
    // These hold this node's pointer, and scheduled lambdas capture it, so they must let go before
    // the memory is freed.
    Director* d = Director::getInstance();
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getEventDispatcher()->removeListenersForNode(this);
    if (userObject_)
        userObject_->release();
}

bool Node::init()
{
    return true;
}

// ---- children ---------------------------------------------------------------------

void Node::addChild(Node* child)
{
    addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

// Gate for the addChild overloads, which do nothing when it returns false. To move a node, remove
// it from its old parent first.
bool Node::canAdopt(const Node* child) const
{
    if (!child)
    {
        log("node: addChild with a null child ignored");
        return false;
    }
    if (child->parent_ || child == this)
    {
        log("node: addChild of a node that already has a parent ignored");
        return false;
    }
    return true;
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!canAdopt(child))
        return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!canAdopt(child))
        return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

// Links the child in completely before onEnter, since that handler may already use its parent.
// Under a parent that is not running, the child is entered later by the parent's own onEnter. The
// caller must have passed canAdopt.
void Node::insertChild(Node* child, int z)
{
    child->retain();
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++childArrivalCounter_;
    child->parent_ = this;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_)
        child->onEnter();
}

// Order matters: onExit and cleanup run while the child is still attached, and release comes last
// because it may delete the child. With cleanup false, actions and timers stay registered, ready
// for the node to be added again.
void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    if (child->running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // onExit handlers may have changed the list; find the child again.
    if (index >= children_.size() || children_[index] != child)
    {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end())
            return;
        index = static_cast<std::size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this)
        return;
    // During removeAllChildrenWithCleanup a child still has this parent_ but is no longer in the
    // list, so a handler that removes it ends here without a second release.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* n = getChildByTag(tag))
        removeChild(n, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* n = getChildByName(name))
        removeChild(n, cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Node*> kids;
    // Swapped out, so handlers that add children during the loop fill a fresh list and do not
    // disturb the iteration.
    kids.swap(children_);
    for (Node* child : kids)
    {
        if (child->running_)
            child->onExit();
        if (cleanup)
            child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_)
        parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    // Searches direct children only, in their present list order; with duplicate tags the first
    // one found wins.
    for (Node* c : children_)
        if (c->tag_ == tag)
            return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* c : children_)
        if (c->name_ == name)
            return c;
    return nullptr;
}

// Returns the live list, sorted. Adding or removing children while looping over the reference
// invalidates the iterators, so copy it first if that can happen.
const std::vector<Node*>& Node::getChildren() const
{
    sortAllChildren();
    return children_;
}

void Node::sortAllChildren() const
{
    if (!childrenDirty_)
        return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_)
            return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

void Node::setLocalZOrder(int z)
{
    // Setting the present z again leaves the arrival number alone. Otherwise the node moves behind
    // its equals in the list: with A, B and C at z 0 and arrivals 1, 2 and 3, moving A to 1 and
    // back to 0 gives it arrival 5, so it now draws after C.
    if (z == localZOrder_)
        return;
    localZOrder_ = z;
    if (parent_)
    {
        // A re-ordered child counts as the latest arrival among equals.
        orderOfArrival_ = ++parent_->childArrivalCounter_;
        parent_->childrenDirty_ = true;
    }
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (child && child->parent_ == this)
        child->setLocalZOrder(localZOrder);
}

void Node::setUserObject(Ref* object)
{
    assignRetained(userObject_, object);
}

// ---- geometry ---------------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    position_ = position;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const
{
    if (x)
        *x = position_.x;
    if (y)
        *y = position_.y;
}

void Node::setNormalizedPosition(const Vec2& p)
{
    // Worked out once from the present size; a later resize of the parent does not move the node.
    // Without a parent the visible screen size is used, so add the node first if the parent's size
    // is meant.
    Size ps = parent_ ? parent_->contentSize_ : Director::getInstance()->getVisibleSize();
    setPosition(Vec2(p.x * ps.width, p.y * ps.height));
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    markTransformDirty();
}

Rect Node::getBoundingBox() const
{
    return rectApplyTransform(Rect(0, 0, contentSize_.width, contentSize_.height),
                              getNodeToParentTransform());
}

void Node::setScale(float scale)
{
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScale(float sx, float sy)
{
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx)
{
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy)
{
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setRotationX(float degrees)
{
    rotationX_ = degrees;
    markTransformDirty();
}

void Node::setRotation3D(float x, float y, float z)
{
    rotationX_ = x;
    rotationY_ = y;
    rotation_ = z;
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    skewY_ = degrees;
    markTransformDirty();
}

// Rebuilds the cached matrix only when dirty, so any new field that feeds it needs a setter that
// calls markTransformDirty.
const AffineTransform& Node::getNodeToParentTransform() const
{
    if (!transformDirty_)
        return transform_;
    const Vec2 ap = getAnchorPointInPoints();
    const float sx = scaleX_;
    float sy = scaleY_;
    // Tilting about the x axis is shown flat by squeezing the height: 60 degrees gives a cosine of
    // 0.5, so half the height.
    if (rotationX_ != 0.0f)
        sy *= std::cos(rotationX_ * kDegToRad);
    float cs = 1.0f, sn = 0.0f;
    if (rotation_ != 0.0f)
    {
        float r = rotation_ * kDegToRad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    AffineTransform t;
    // Clockwise rotation in a y-up space, scale first.
    t.a = cs * sx;
    t.b = -sn * sx;
    t.c = sn * sy;
    t.d = cs * sy;
    if (skewX_ != 0.0f || skewY_ != 0.0f)
    {
        AffineTransform skew;
        skew.c = std::tan(skewX_ * kDegToRad);
        skew.b = std::tan(skewY_ * kDegToRad);
        AffineTransform lin = t;
        lin.tx = lin.ty = 0;
        // The skew acts first, then scale and rotation, just as parent.concat(child) applies the
        // child first.
        t = lin.concat(skew);
    }
    // The anchor point lands on the position (or, when ignored, the origin does,
    // with rotation and scale still about the anchor).
    Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
    // The translation is chosen so the transformed anchor meets the pivot. A 100 by 50 node with a
    // centred anchor, position (200, 100) and scale 2 has ap (50, 25) and moved (100, 50), so tx
    // and ty are 100 and 50 and the centre sits at (200, 100). With the anchor ignored the pivot
    // is (250, 125), giving 150 and 75.
    Vec2 moved = t.applyVector(ap);
    t.tx = pivot.x - moved.x;
    t.ty = pivot.y - moved.y;
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is put on the left, so a point passes through the node's own transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measured from the anchor instead of the node's origin: in a 100 by 50 node with a centred
    // anchor, local (60, 25) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---- look -------------------------------------------------------------------------

uint8 Node::getDisplayedOpacity() const
{
    // Climbs only as long as the parents cascade; one that does not counts as 255. Opacity 128
    // under 128 gives 128 * 128 / 255 = 64. visit uses the same formula, and the two must stay
    // alike or the reported value would differ from the drawn one.
    unsigned parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_)
        parentOpacity = parent_->getDisplayedOpacity();
    return static_cast<uint8>(opacity_ * parentOpacity / 255u);
}

Rgb Node::getDisplayedColor() const
{
    Rgb pc = Rgb::WHITE;
    if (parent_ && parent_->cascadeColor_)
        pc = parent_->getDisplayedColor();
    return Rgb(static_cast<uint8>(color_.r * pc.r / 255), static_cast<uint8>(color_.g * pc.g / 255),
               static_cast<uint8>(color_.b * pc.b / 255));
}

// ---- life cycle -------------------------------------------------------------------

void Node::onEnter()
{
    running_ = true;
    sortAllChildren();
    // A copy is walked because a child's onEnter may change children_. The running_ check skips a
    // child that insertChild has already entered, so it is not entered twice.
    std::vector<Node*> kids = children_;
    for (Node* c : kids)
        if (c->parent_ == this && !c->running_)
            c->onEnter();
    applyPauseState();
}

void Node::onExit()
{
    running_ = false;
    applyPauseState();
    std::vector<Node*> kids = children_;
    for (Node* c : kids)
        if (c->parent_ == this && c->running_)
            c->onExit();
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->onExitTransitionDidStart();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->cleanup();
}

// Null when the topmost ancestor is not a Scene, as for a node not yet attached to one.
Scene* Node::getScene() const
{
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// Sends the node's combined pause state to both the scheduler and the action manager. It has to
// follow every change of running_ or paused_; new timers and actions get the same state when they
// are registered.
void Node::applyPauseState()
{
    if (isEffectivelyPaused())
    {
        scheduler()->pauseTarget(this);
        actions()->pauseTarget(this);
    }
    else
    {
        scheduler()->resumeTarget(this);
        actions()->resumeTarget(this);
    }
}

void Node::pause()
{
    paused_ = true;
    applyPauseState();
}

void Node::resume()
{
    paused_ = false;
    applyPauseState();
}

// ---- scheduling -------------------------------------------------------------------

void Node::update(float) {}

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler()->scheduleUpdate(this, priority, isEffectivelyPaused(),
                                [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    scheduler()->unscheduleUpdate(this);
}

bool Node::isScheduledUpdate() const
{
    return scheduler()->isUpdateScheduled(this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key)
{
    schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key)
{
    scheduler()->schedule(callback, this, interval, repeat, delay, isEffectivelyPaused(), key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key)
{
    // One shot: repeat is 0, and the waiting time goes in as the delay, not as the interval.
    scheduler()->schedule(callback, this, 0.0f, 0, delay, isEffectivelyPaused(), key);
}

void Node::unschedule(const std::string& key)
{
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    scheduler()->unscheduleAllForTarget(this);
}

// ---- actions ----------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action)
    {
        log("node: runAction with a null action ignored");
        return nullptr;
    }
    // An action given to a paused node is added paused and waits for applyPauseState to resume it.
    actions()->addAction(action, this, isEffectivelyPaused());
    return action;
}

void Node::stopAllActions()
{
    actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actions()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actions()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actions()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// ---- drawing ----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8 parentOpacity,
                 Rgb parentColor)
{
    // Skips the whole subtree, so hiding a node hides its children too.
    if (!visible_)
        return;
    if (childrenDirty_)
        sortAllChildren();
    // A renderer that draws nothing is handed the parent's transform unchanged.
    const AffineTransform world =
        renderer.needsTransforms()
            ? parentToWorld.concat(transformDirty_ ? getNodeToParentTransform() : transform_)
            : parentToWorld;
    // Under an opaque white parent (most nodes) its own opacity and colour.
    const uint8 opacity =
        parentOpacity == 255 ? opacity_ : static_cast<uint8>(opacity_ * parentOpacity / 255u);
    const Rgb color = parentColor == Rgb::WHITE
                          ? color_
                          : Rgb(static_cast<uint8>(color_.r * parentColor.r / 255),
                                static_cast<uint8>(color_.g * parentColor.g / 255),
                                static_cast<uint8>(color_.b * parentColor.b / 255));
    const uint8 childOpacity = cascadeOpacity_ ? opacity : 255;
    const Rgb childColor = cascadeColor_ ? color : Rgb::WHITE;

    // Children with negative z are drawn first, behind this node, then the node itself, then the
    // rest. With children at z -1, 0 and 2, the node is drawn between -1 and 0. Stopping at the
    // first non-negative z relies on the list being sorted.
    std::size_t i = 0;
    const std::size_t n = children_.size();
    for (; i < n; ++i)
    {
        Node* c = children_[i];
        if (c->localZOrder_ >= 0)
            break;
        c->visit(renderer, world, childOpacity, childColor);
    }
    visitOrder_ = ++visitCounter_;
    draw(renderer, world, opacity, color);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world, childOpacity, childColor);
}

void Node::draw(Renderer&, const AffineTransform&, uint8, Rgb) {}

void Node::collectPictures(std::vector<const Texture2D*>& out, std::vector<PictureDraw>& draws,
                           const AffineTransform& parentToWorld) const
{
    // The transform composed as the visit composes it, so the sizes are those drawn.
    const AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    addPictures(out);
    addPictureDraws(world, draws);
    // Unlike visit, this does not test visible_, so hidden children are asked too, and the list is
    // not sorted first.
    for (const Node* child : children_) child->collectPictures(out, draws, world);
}
}  // namespace engine
