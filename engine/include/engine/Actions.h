#pragma once
// Actions: timed changes of a node's properties, run by the action manager on the
// engine's frame time (after the scheduler's per-frame updates and timers).
//
// Timing: an action started during frame N gets its first step in the action
// phase of frame N (or N+1 when started after that phase) with no time elapsed,
// then advances by each frame's dt. An interval action of duration d is done on
// the first step where elapsed >= d; at that step it is applied with t = 1, so
// the final value is exact. A Sequence runs its parts one after another within
// the same step when time is left over (a DelayTime followed by a CallFunc calls
// on the step where the delay ends).
//
// Actions stop when the node is cleaned up (removed with cleanup, destroyed) and
// wait while it is paused or not in a running scene.
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {
class Node;

class Action : public Ref
{
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Called once per frame with the frame's dt.
    virtual void step(float dt);
    // t in [0, 1].
    virtual void update(float t);
    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0.0f;
};

class ActionInterval : public FiniteTimeAction
{
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0.0f;
    bool firstTick_ = true;
    bool done_ = false;
};

class ActionInstant : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

protected:
    bool done_ = false;
};

// ---- composition ---------------------------------------------------------------

class Sequence : public ActionInterval
{
public:
    // Null-terminated list (nullptr last), as in `Sequence::create(a, b, nullptr)`;
    // without the terminator works too.
    template <typename... Ts>
    static Sequence* create(Ts... actions)
    {
        std::vector<FiniteTimeAction*> list;
        (addIfAction(list, actions), ...);
        return createWithList(list);
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    template <typename T>
    static void addIfAction(std::vector<FiniteTimeAction*>& list, T a)
    {
        if constexpr (std::is_pointer_v<T>)
        {
            if (a)
                list.push_back(a);
        }
    }
    std::vector<FiniteTimeAction*> actions_;
    std::size_t current_ = 0;
    float carry_ = 0.0f;
};

class Spawn : public ActionInterval
{
public:
    template <typename... Ts>
    static Spawn* create(Ts... actions)
    {
        std::vector<FiniteTimeAction*> list;
        (addIfAction(list, actions), ...);
        return createWithList(list);
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    template <typename T>
    static void addIfAction(std::vector<FiniteTimeAction*>& list, T a)
    {
        if constexpr (std::is_pointer_v<T>)
        {
            if (a)
                list.push_back(a);
        }
    }
    std::vector<FiniteTimeAction*> actions_;
};

class Repeat : public ActionInterval
{
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    Repeat* clone() const override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    unsigned count_ = 0;
};

class RepeatForever : public ActionInterval
{
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RepeatForever* clone() const override;

private:
    ActionInterval* inner_ = nullptr;
};

class Speed : public Action
{
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    Speed* clone() const override;
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }

private:
    ActionInterval* inner_ = nullptr;
    float speed_ = 1.0f;
};

// ---- timing --------------------------------------------------------------------

class DelayTime : public ActionInterval
{
public:
    static DelayTime* create(float d);
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
};

class CallFunc : public ActionInstant
{
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;

private:
    std::function<void()> fn_;
};

// Calls with the target node.
class CallFuncN : public ActionInstant
{
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;
    CallFuncN* clone() const override;

private:
    std::function<void(Node*)> fn_;
};

// ---- easing --------------------------------------------------------------------

class ActionEase : public ActionInterval
{
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    bool initWithAction(ActionInterval* action);
    ActionInterval* inner_ = nullptr;
};

class EaseInOut : public ActionEase
{
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    void update(float t) override;
    EaseInOut* clone() const override;

private:
    float rate_ = 2.0f;
};

class EaseIn : public ActionEase
{
public:
    static EaseIn* create(ActionInterval* action, float rate);
    void update(float t) override;
    EaseIn* clone() const override;

private:
    float rate_ = 2.0f;
};

class EaseOut : public ActionEase
{
public:
    static EaseOut* create(ActionInterval* action, float rate);
    void update(float t) override;
    EaseOut* clone() const override;

private:
    float rate_ = 2.0f;
};

// ---- properties ----------------------------------------------------------------

class MoveBy : public ActionInterval
{
public:
    static MoveBy* create(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy
{
public:
    static MoveTo* create(float d, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval
{
public:
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo
{
public:
    static ScaleBy* create(float d, float s);
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

class RotateTo : public ActionInterval
{
public:
    static RotateTo* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval
{
public:
    static RotateBy* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float delta_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval
{
public:
    static FadeTo* create(float d, uint8 opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8 to_ = 255;
    uint8 from_ = 255;
};

class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float d);
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override;
};

class TintTo : public ActionInterval
{
public:
    static TintTo* create(float d, uint8 r, uint8 g, uint8 b);
    static TintTo* create(float d, const Rgb& c) { return create(d, c.r, c.g, c.b); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Rgb to_, from_;
};

class Blink : public ActionInterval
{
public:
    static Blink* create(float d, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

class Show : public ActionInstant
{
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
};

class Hide : public ActionInstant
{
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
};

class ToggleVisibility : public ActionInstant
{
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
};

class Place : public ActionInstant
{
public:
    static Place* create(const Vec2& p);
    void update(float t) override;
    Place* clone() const override;

private:
    Vec2 position_;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant
{
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    bool cleanup_ = true;
};

// ---- the manager -----------------------------------------------------------------

// Runs the actions of every node. Retains each action while it runs; does not
// retain targets (a node stops its actions when it is cleaned up or destroyed),
// but keeps the target alive while one of its actions is stepping, so an action
// that removes its own node finishes safely.
class ActionManager
{
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry
    {
        Action* action;
        Node* target;
        bool paused;
        bool dead;
    };
    void compact();
    std::vector<Entry> entries_;
    bool updating_ = false;
};
}  // namespace engine
