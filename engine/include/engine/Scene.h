#pragma once
// Scenes and the slide transitions between them.
//
// A transition is itself a scene that the director runs for its duration; it
// holds the outgoing and the incoming scene. The order of events (frame numbers
// relative to the frame F in which the director applies the replacement):
//   frame F   start: outgoing->onExitTransitionDidStart(), incoming->onEnter().
//             Both scenes are running: both get their updates, timers and
//             actions; both are drawn (the incoming one above, sliding in).
//             Touches are not delivered during the slide.
//   the frame in which the slide's time is used up: the incoming scene is drawn
//             at its place.
//   next frame start: outgoing->onExit(), outgoing->cleanup(), then the outgoing
//             scene is released (destroyed unless someone else retains it), then
//             incoming->onEnterTransitionDidFinish(); the incoming scene becomes
//             the running scene.
// Without a transition, at the start of frame F: old->onExit(), old->cleanup(),
// old released, then new->onEnter().
#include "engine/Node.h"

namespace engine {
class Scene : public Node
{
public:
    static Scene* create();
    bool init() override;
    // True for transitions.
    virtual bool isTransition() const { return false; }
};

class TransitionScene : public Scene
{
public:
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* incoming);
    bool isTransition() const override { return true; }

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isFinished() const { return finished_; }

    // Director internals.
    void setOutScene(Scene* out);
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void tick(float dt);
    // Ends the slide at once (the incoming scene at its place).
    void finishNow();
    // Ends the outgoing scene (onExit, cleanup, release) and returns the incoming
    // one, which the director then runs.
    Scene* handOver();
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8 parentOpacity,
               Rgb parentColor) override;

protected:
    // Positions of the two scenes at progress p in [0, 1].
    virtual void layout(float p) = 0;
    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0.25f;
    float elapsed_ = 0.0f;
    bool firstTick_ = true;
    bool finished_ = false;
    bool handedOver_ = false;
};

// The incoming scene slides in from the right edge; the outgoing one moves out to
// the left.
class TransitionSlideInR : public TransitionScene
{
public:
    static TransitionSlideInR* create(float duration, Scene* scene);

protected:
    void layout(float p) override;
};

// The incoming scene slides in from the left edge; the outgoing one moves out to
// the right.
class TransitionSlideInL : public TransitionScene
{
public:
    static TransitionSlideInL* create(float duration, Scene* scene);

protected:
    void layout(float p) override;
};
}  // namespace engine
