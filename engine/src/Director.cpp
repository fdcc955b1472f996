/*
 * Runs the frame loop: mainLoop swaps in a requested scene, runs queued jobs and input, advances
 * the scheduler and then draws. A scene change is only recorded when asked for and takes effect at
 * the start of the next frame that mainLoop processes. The scene pointers hold counted references,
 * which applyPendingScene and endRunningScene pass on or release. The same object maps between
 * frame and design coordinates through a scale and offset cached by updateViewport, which must run
 * again after a change to the frame size, design size or policy.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Armature.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
Director* Director::getInstance()
{
    // Never destroyed: nodes freed during process exit may still ask for it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      headlessRenderer_(std::make_unique<HeadlessRenderer>())
{
    // Actions advance as a hook of the scheduler, so they have no call of their own in mainLoop.
    // The hook keeps a bare pointer, so the manager must outlive any scheduler update.
    ActionManager* am = actionManager_.get();
    scheduler_->addPostUpdateHook(am, [am](float dt) { am->update(dt); });
    updateViewport();
}

Director::~Director() = default;

// ---- the view ---------------------------------------------------------------------

void Director::setFrameSize(float width, float height)
{
    frameSize_ = Size(width, height);
    hasView_ = true;
    updateViewport();
}

// The size given here counts only if setFrameSize has not been called yet; the title is replaced
// either way.
void Director::createView(const std::string& title, float width, float height)
{
    viewTitle_ = title;
    if (!hasView_)
        setFrameSize(width, height);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // updateViewport divides by these values, so zero must not get through. A rejected call leaves
    // both the old size and the old policy in place.
    if (width <= 0.0f || height <= 0.0f)
    {
        log("director: design resolution %.0fx%.0f ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    updateViewport();
}

void Director::updateViewport()
{
    // A missing frame dimension counts as 1, so the scales stay above zero and frameToDesign can
    // divide by them.
    const float fw = frameSize_.width > 0 ? frameSize_.width : 1.0f;
    const float fh = frameSize_.height > 0 ? frameSize_.height : 1.0f;
    const float rx = fw / designSize_.width;
    const float ry = fh / designSize_.height;
    // Example with a 1280x720 design in a 1280x960 frame: rx is 1 and ry is 1.333. NO_BORDER takes
    // 1.333, giving a width of about 1707 and an x offset of about -213, so the sides are cut. The
    // default case takes 1, giving a height of 720 and a y offset of 120, so bars remain above and
    // below.
    switch (policy_)
    {
        case ResolutionPolicy::EXACT_FIT:
            scaleX_ = rx;
            scaleY_ = ry;
            break;
        case ResolutionPolicy::NO_BORDER:
            scaleX_ = scaleY_ = std::max(rx, ry);
            break;
        default:
            scaleX_ = scaleY_ = std::min(rx, ry);
            break;
    }
    scale_ = scaleX_;
    const float vw = designSize_.width * scaleX_;
    const float vh = designSize_.height * scaleY_;
    viewportOffset_ = Vec2((fw - vw) * 0.5f, (fh - vh) * 0.5f);
}

Size Director::getVisibleSize() const
{
    return designSize_;
}

Vec2 Director::getVisibleOrigin() const
{
    return Vec2::ZERO;
}

Size Director::getWinSize() const
{
    return designSize_;
}

Rect Director::getViewportRect() const
{
    return Rect(viewportOffset_.x, viewportOffset_.y, designSize_.width * scaleX_,
                designSize_.height * scaleY_);
}

// Design y grows upwards and frame y downwards, hence the negative d. With the 1280x960 frame and
// scale 1, ty is 120 + 720 = 840, so design y 0 lands at frame y 840 and design y 720 at 120.
AffineTransform Director::getDesignToFrameTransform() const
{
    AffineTransform t;
    t.a = scaleX_;
    t.d = -scaleY_;
    t.tx = viewportOffset_.x;
    t.ty = viewportOffset_.y + designSize_.height * scaleY_;
    return t;
}

// Inverse of getDesignToFrameTransform: in the same example frame y 480 gives (840 - 480) / 1 =
// 360, the middle of the design.
Vec2 Director::frameToDesign(const Vec2& p) const
{
    const float vh = designSize_.height * scaleY_;
    return Vec2((p.x - viewportOffset_.x) / scaleX_, (viewportOffset_.y + vh - p.y) / scaleY_);
}

Vec2 Director::designToFrame(const Vec2& p) const
{
    return getDesignToFrameTransform().apply(p);
}

TextureCache* Director::getTextureCache() const
{
    return TextureCache::getInstance();
}

// Keeps a bare pointer that is not deleted here, so the renderer must live until it is replaced or
// reset clears it. Null brings back the headless renderer.
void Director::setRenderer(Renderer* renderer)
{
    renderer_ = renderer;
}

Renderer* Director::getRenderer() const
{
    return renderer_ ? renderer_ : headlessRenderer_.get();
}

void Director::prepareToDraw(const Node* root)
{
    // Tests renderer_ rather than getRenderer(), so nothing is collected while the headless
    // renderer stands in.
    if (!renderer_ || !root)
        return;
    std::vector<const Texture2D*> textures;
    std::vector<PictureDraw> draws;
    const Node* parent = root->getParent();
    root->collectPictures(textures, draws,
                          parent ? parent->getNodeToWorldTransform() : AffineTransform());
    renderer_->prepare(textures, draws);
}

// ---- scenes -----------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
    {
        log("director: replaceScene with no scene ignored");
        return;
    }
    // Retained before the older request is released, so asking twice for the same scene cannot
    // destroy it in between.
    scene->retain();
    if (nextScene_)
        nextScene_->release();  // an earlier replacement of this frame loses
    nextScene_ = scene;
}

bool Director::isInTransition() const
{
    return runningScene_ && runningScene_->isTransition();
}

void Director::applyPendingScene()
{
    // A slide that has run its time, or that a new replacement cuts short, hands
    // over to its incoming scene first.
    if (runningScene_ && runningScene_->isTransition())
    {
        auto* t = static_cast<TransitionScene*>(runningScene_);
        if (t->isFinished() || nextScene_)
        {
            // The incoming scene is retained before the transition exits and is released, because
            // the transition may hold the last other reference to it.
            t->finishNow();
            Scene* in = t->handOver();
            in->retain();
            runningScene_ = in;
            t->onExit();
            t->release();
            in->onEnterTransitionDidFinish();
        }
    }
    if (!nextScene_)
        return;
    // The request is taken and cleared before any scene callback runs, so a replaceScene made
    // inside onEnter or onExit waits for the next frame.
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    // The running scene was asked for again: it carries on without exit or enter, and only the
    // request's extra reference goes.
    if (next == runningScene_)
    {
        next->release();
        return;
    }
    if (next->isTransition())
    {
        auto* t = static_cast<TransitionScene*>(next);
        Scene* old = runningScene_;
        t->setOutScene(old);
        if (old)
            old->release();  // the transition holds it now
        runningScene_ = t;
        t->onEnter();
        return;
    }
    endRunningScene();
    // The reference taken by replaceScene passes to runningScene_, so there is no further retain.
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::endRunningScene()
{
    Scene* old = runningScene_;
    if (!old)
        return;
    // Cleared before the callbacks, so code run from onExit or cleanup already finds no running
    // scene.
    runningScene_ = nullptr;
    if (old->isRunning())
        old->onExit();
    old->cleanup();
    old->release();
}

// ---- the frame --------------------------------------------------------------------

void Director::mainLoop(float dt)
{
    // While stopped, nothing moves: no frame is counted, and pending scenes and queued input wait.
    if (!animating_)
        return;
    deltaTime_ = dt;
    ++totalFrames_;
    applyPendingScene();
    scheduler_->drainEngineThreadQueue();
    eventDispatcher_->deliverQueuedInput();
    scheduler_->update(dt);
    // The scheduler gets the raw dt, but a transition gets it scaled here: 0.02 at time scale 0.5
    // ticks 0.01. One that finishes now is still drawn and hands over in the next frame.
    if (runningScene_ && runningScene_->isTransition())
        static_cast<TransitionScene*>(runningScene_)->tick(dt * scheduler_->getTimeScale());
    drawScene();
    // Comes last, so objects autoreleased during the frame survive until it has been drawn.
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene()
{
    Renderer* r = getRenderer();
    r->beginFrame(clearColor_);
    Node::visitCounter() = 0;
    if (runningScene_)
        runningScene_->visit(*r, AffineTransform::IDENTITY, 255, Rgb::WHITE);
    r->endFrame();
}

void Director::reset()
{
    if (nextScene_)
    {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    endRunningScene();
    // Objects autoreleased by the destructors above go too.
    for (int i = 0; i < 4 && AutoreleasePool::getInstance()->size() > 0; ++i)
        AutoreleasePool::getInstance()->clear();
    // The scenes go first, while the services their exit and cleanup code may call still hold
    // their state; the shared stores are emptied after that.
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->clearEngineThreadQueue();
    eventDispatcher_->removeAllListeners();
    eventDispatcher_->clearQueuedInput();
    eventDispatcher_->setTextInputDelegate(nullptr);
    eventDispatcher_->setEnabled(true);
    ArmatureDataManager::getInstance()->removeAll();
    SpriteFrameCache::getInstance()->reset();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::getInstance()->clear();

    frameSize_ = Size(1280, 720);
    // Equal frame and design sizes make updateViewport below yield scale 1 and offset 0.
    designSize_ = Size(1280, 720);
    policy_ = ResolutionPolicy::SHOW_ALL;
    frameZoom_ = 1.0f;
    hasView_ = false;
    viewTitle_.clear();
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    displayStats_ = false;
    ending_ = false;
    deltaTime_ = 0.0f;
    totalFrames_ = 0;
    clearColor_ = Rgba(0, 0, 0, 255);
    renderer_ = nullptr;
    updateViewport();
}
}  // namespace engine
