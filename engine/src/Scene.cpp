/*
 * Sets up a plain scene sized to the visible area, and runs transitions that show two scenes at
 * once while one replaces the other. A transition is given its incoming and outgoing scenes before
 * onEnter(), then tick() turns elapsed time into a progress of 0 to 1 for the subclass's layout().
 * handOver() ends it by retiring the outgoing scene and returning the incoming one. handedOver_
 * decides whether onExit() and cleanup() still reach the two scenes.
 */
#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {
Scene* Scene::create()
{
    return createHelper(new (std::nothrow) Scene());
}

bool Scene::init()
{
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

// ---- transitions ------------------------------------------------------------------

TransitionScene::~TransitionScene()
{
    if (inScene_)
        inScene_->release();
    if (outScene_)
        outScene_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming)
{
    // A null scene fails here, so after a successful init inScene_ is set and onEnter() and
    // handOver() use it unchecked.
    if (!incoming || !Scene::init())
        return false;
    duration_ = duration > 0.0f ? duration : 0.0f;
    inScene_ = incoming;
    inScene_->retain();
    return true;
}

void TransitionScene::setOutScene(Scene* out)
{
    assignRetained(outScene_, out);
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    elapsed_ = 0.0f;
    firstTick_ = true;
    finished_ = duration_ <= 0.0f;
    if (outScene_)
        outScene_->onExitTransitionDidStart();
    if (!inScene_->isRunning())
        inScene_->onEnter();
    layout(finished_ ? 1.0f : 0.0f);
}

void TransitionScene::onExit()
{
    Scene::onExit();
    // After the hand-over the incoming scene carries on without the transition, so it must not be
    // told to leave.
    if (handedOver_)
        return;
    // Stopped before the slide ended (the director was reset): both scenes leave.
    if (outScene_ && outScene_->isRunning())
        outScene_->onExit();
    if (inScene_ && inScene_->isRunning())
        inScene_->onExit();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (handedOver_)
        return;
    if (outScene_)
        outScene_->cleanup();
    if (inScene_)
        inScene_->cleanup();
}

void TransitionScene::tick(float dt)
{
    if (finished_)
        return;
    // The first tick adds no time, so a long frame spent loading does not eat into the slide. With
    // duration 0.5, ticks of 0.2 and 0.1 give progress 0 and then 0.2.
    if (firstTick_)
        firstTick_ = false;
    else
        elapsed_ += dt;
    if (elapsed_ >= duration_)
    {
        finished_ = true;
        layout(1.0f);
        return;
    }
    layout(elapsed_ / duration_);
}

// Only jumps to the final layout; the scenes still change owner in handOver().
void TransitionScene::finishNow()
{
    finished_ = true;
    layout(1.0f);
}

Scene* TransitionScene::handOver()
{
    if (handedOver_)
        return inScene_;
    handedOver_ = true;
    if (outScene_)
    {
        Scene* out = outScene_;
        // Cleared before the callbacks run, so that the transition no longer reaches a scene that
        // is being retired.
        outScene_ = nullptr;
        if (out->isRunning())
            out->onExit();
        out->cleanup();
        out->setPosition(Vec2::ZERO);
        out->release();
    }
    inScene_->setPosition(Vec2::ZERO);
    // The transition keeps its own reference until it is destroyed, so a caller holding on to the
    // scene needs one too.
    return inScene_;
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                            uint8 parentOpacity, Rgb parentColor)
{
    if (outScene_)
        outScene_->visit(renderer, parentToWorld, parentOpacity, parentColor);
    if (inScene_)
        inScene_->visit(renderer, parentToWorld, parentOpacity, parentColor);
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene)
{
    auto* t = new (std::nothrow) TransitionSlideInR();
    if (t && t->initWithDuration(duration, scene))
    {
        t->autorelease();
        return t;
    }
    log("transition: no scene to slide in");
    delete t;
    return nullptr;
}

void TransitionSlideInR::layout(float p)
{
    // The scenes stay edge to edge: with w = 800 and p = 0.25 the incoming one is at x = 600 and
    // the outgoing one at -200.
    float w = Director::getInstance()->getWinSize().width;
    if (inScene_)
        inScene_->setPosition(Vec2(w * (1.0f - p), 0.0f));
    if (outScene_)
        outScene_->setPosition(Vec2(-w * p, 0.0f));
}

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene)
{
    auto* t = new (std::nothrow) TransitionSlideInL();
    if (t && t->initWithDuration(duration, scene))
    {
        t->autorelease();
        return t;
    }
    log("transition: no scene to slide in");
    delete t;
    return nullptr;
}

void TransitionSlideInL::layout(float p)
{
    float w = Director::getInstance()->getWinSize().width;
    if (inScene_)
        inScene_->setPosition(Vec2(-w * (1.0f - p), 0.0f));
    if (outScene_)
        outScene_->setPosition(Vec2(w * p, 0.0f));
}
}  // namespace engine
