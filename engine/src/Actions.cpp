/*
 * Changes nodes over time: the ActionManager starts an action on a node, steps it with the frame
 * time until it reports done, then stops and releases it. An interval's step turns elapsed time
 * into a progress t from 0 to 1, and update(t) applies that progress to the node. Composites and
 * eases retain inner actions and mostly drive them through update, bypassing their step. Stopping
 * clears target_, which is how a running action notices that a callback has cancelled it.
 * Factories return autoreleased objects, so whoever keeps one must retain it.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {
// Gives the creator's reference to the autorelease pool, so a factory can return the object
// without leaking it.
template <typename T>
T* autoreleased(T* p)
{
    p->autorelease();
    return p;
}
}  // namespace

// ---- Action -------------------------------------------------------------------------

void Action::startWithTarget(Node* target)
{
    // The node is not retained here. stop clears only target_, so originalTarget_ still names the
    // node afterwards.
    originalTarget_ = target_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

// A bare action has no running time and counts as finished at once; the timed kinds answer from
// their own state.
bool Action::isDone() const
{
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

// ---- ActionInterval -----------------------------------------------------------------

bool ActionInterval::initWithDuration(float d)
{
    // A negative duration becomes zero, which makes the action finish on its first step.
    duration_ = d < 0.0f ? 0.0f : d;
    elapsed_ = 0.0f;
    firstTick_ = true;
    done_ = false;
    return true;
}

// Rewinds all progress, so the same object can be run again. RepeatForever relies on this for each
// round.
void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
    firstTick_ = true;
    done_ = false;
}

bool ActionInterval::isDone() const
{
    return done_;
}

// The first step after a start ignores dt and shows t = 0, so a long frame before the start does
// not make the action jump. A one second action stepped by 0.25 therefore needs five steps: 0,
// 0.25, 0.5, 0.75 and 1.
void ActionInterval::step(float dt)
{
    if (firstTick_)
    {
        firstTick_ = false;
        elapsed_ = 0.0f;
    }
    else
    {
        elapsed_ += dt;
    }
    // A zero duration goes straight to t = 1 without a division.
    float t = duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    // elapsed_ keeps the amount by which it passed the end. Only t is capped, so a wrapper can
    // carry the surplus into the next round.
    if (elapsed_ >= duration_)
    {
        t = 1.0f;
        done_ = true;
    }
    update(t);
}

// ---- ActionInstant ------------------------------------------------------------------

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    done_ = false;
}

// Completes on the first step whatever dt is. Inside a Sequence, Spawn or Repeat the parent calls
// update directly, so this method and done_ play no part there.
void ActionInstant::step(float)
{
    done_ = true;
    update(1.0f);
}

// ---- Sequence -----------------------------------------------------------------------
// The sequence maps its own time onto its parts: a part starts when the time
// reaches the sum of the durations before it, and is finished (updated with t = 1)
// once the time passes its end. Several parts can start and finish in one step.

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    // The list must not contain null, since each entry is used at once. Each part is retained here
    // and released in the destructor. An empty list gives a zero duration and finishes on the
    // first step.
    auto* s = new Sequence();
    float total = 0.0f;
    for (FiniteTimeAction* a : actions)
    {
        a->retain();
        s->actions_.push_back(a);
        total += a->getDuration();
    }
    s->initWithDuration(total);
    return autoreleased(s);
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* a : actions_) a->release();
}

// carry_ is used as a flag: below zero means the part at current_ has not been started, zero means
// it is running. Both stop and update depend on it.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    carry_ = -1.0f;  // no part started yet
}

void Sequence::stop()
{
    // Only the running part needs stopping: earlier ones were stopped when they ended and later
    // ones have not started.
    if (current_ < actions_.size() && carry_ >= 0.0f)
        actions_[current_]->stop();
    ActionInterval::stop();
}

bool Sequence::isDone() const
{
    return done_;
}

void Sequence::step(float dt)
{
    ActionInterval::step(dt);
}

// With parts of 1, 0 and 2 seconds, t = 0.5 means time 1.5. One call then finishes the first part,
// runs the instant one, starts the third and gives it (1.5 - 1) / 2 = 0.25. Parts already passed
// are not revisited if t goes back.
void Sequence::update(float t)
{
    const float time = (t >= 1.0f) ? duration_ : t * duration_;
    Node* target = target_;
    while (current_ < actions_.size())
    {
        float start = 0.0f;
        for (std::size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
        FiniteTimeAction* a = actions_[current_];
        const float d = a->getDuration();
        // At t = 1 this check is skipped, so rounding in the summed durations cannot leave a last
        // part unrun.
        if (time < start && !(t >= 1.0f))
            return;
        // Starting a part only when its turn comes lets it read the node as the earlier parts left
        // it; a MoveTo, for example, measures its distance from the position reached so far.
        if (carry_ < 0.0f)
        {
            a->startWithTarget(target);
            carry_ = 0.0f;
        }
        // A part without duration counts as finished as soon as it is reached, which keeps the
        // division below away from d = 0.
        const bool finishes = t >= 1.0f || (d <= 0.0f ? time >= start : time >= start + d);
        a->update(finishes ? 1.0f : (time - start) / d);
        if (!target_)
            return;  // stopped from inside (the callback removed the node's actions)
        if (!finishes)
            return;
        // The flag is reset together with the index so that the loop starts the next part within
        // the same call.
        a->stop();
        ++current_;
        carry_ = -1.0f;
    }
}

// The parts are cloned too, because an action holds the progress of a single run and cannot be
// shared between two sequences.
Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions_) list.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return createWithList(list);
}

// Walks the parts from last to first and reverses each. A part whose reverse() gives null is
// cloned and runs forwards in its new place.
Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> list;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
    {
        Action* r = (*it)->reverse();
        list.push_back(static_cast<FiniteTimeAction*>(r ? r : (*it)->clone()));
    }
    return createWithList(list);
}

// ---- Spawn --------------------------------------------------------------------------

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = new Spawn();
    float total = 0.0f;
    for (FiniteTimeAction* a : actions)
    {
        a->retain();
        s->actions_.push_back(a);
        // The parts run side by side, so the longest one sets the duration: 1 and 3 seconds give
        // 3, not 4.
        total = std::max(total, a->getDuration());
    }
    s->initWithDuration(total);
    return autoreleased(s);
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* a : actions_) a->release();
}

// All parts start together and so read the same initial state of the node.
void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop()
{
    for (FiniteTimeAction* a : actions_) a->stop();
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    const float time = t * duration_;
    for (FiniteTimeAction* a : actions_)
    {
        // Rescales the common time to each part's own length. In a spawn of 3 seconds at t = 0.5,
        // a part of 2 seconds gets 1.5 / 2 = 0.75 and a part of 1 second is capped at 1.
        const float d = a->getDuration();
        a->update(t >= 1.0f || d <= 0.0f ? 1.0f : std::min(1.0f, time / d));
        // A part's update may have stopped the whole spawn; the remaining parts are stopped as
        // well by then and must not be updated.
        if (!target_)
            return;
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions_) list.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return createWithList(list);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions_)
    {
        Action* r = a->reverse();
        list.push_back(static_cast<FiniteTimeAction*>(r ? r : a->clone()));
    }
    return createWithList(list);
}

// ---- Repeat -------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action)
        return nullptr;
    auto* r = new Repeat();
    action->retain();
    r->inner_ = action;
    r->times_ = times;
    // The duration covers all rounds: 0.5 seconds repeated 4 times gives 2.
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    return autoreleased(r);
}

Repeat::~Repeat()
{
    if (inner_)
        inner_->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    count_ = 0;
    // With zero rounds the inner action is not started, and step reports done straight away.
    if (times_ > 0)
        inner_->startWithTarget(target);
}

void Repeat::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const
{
    return done_;
}

// Replaces the interval's step because elapsed time must be split into rounds. With a one second
// inner action, 3 rounds, count_ = 1 and elapsed_ = 2.25, round two gets update(1) and is stopped,
// then round three starts and gets 0.25.
void Repeat::step(float dt)
{
    if (times_ == 0)
    {
        done_ = true;
        return;
    }
    if (firstTick_)
    {
        firstTick_ = false;
        elapsed_ = 0.0f;
    }
    else
    {
        elapsed_ += dt;
    }
    const float d = inner_->getDuration();
    Node* target = target_;
    // Finish every whole iteration the time has passed, then place the current one.
    while (count_ < times_)
    {
        // Multiplied out from the round number instead of summed up, so rounding errors do not
        // build up over many rounds.
        const float end = d * static_cast<float>(count_ + 1);
        // With an inner duration of zero this branch is not taken, and all rounds run in a single
        // step.
        if (d > 0.0f && elapsed_ < end)
        {
            inner_->update((elapsed_ - d * static_cast<float>(count_)) / d);
            return;
        }
        inner_->update(1.0f);
        if (!target_)
            return;
        // Stopping and restarting makes the inner action read the node again, so a repeated MoveBy
        // continues from where the last round ended.
        inner_->stop();
        ++count_;
        if (count_ < times_)
            inner_->startWithTarget(target);
    }
    done_ = true;
}

Repeat* Repeat::clone() const
{
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}

// ---- RepeatForever ------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action)
        return nullptr;
    auto* r = new RepeatForever();
    action->retain();
    r->inner_ = action;
    // The duration is that of one round.
    r->initWithDuration(action->getDuration());
    return autoreleased(r);
}

RepeatForever::~RepeatForever()
{
    if (inner_)
        inner_->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

// Passes real time to the inner action's own step and leaves done_ unset, so the action runs until
// someone removes it.
void RepeatForever::step(float dt)
{
    Node* target = target_;
    inner_->step(dt);
    // Restart with the time left over, so the period stays exact.
    int guard = 0;
    // The check of target_ ends the loop when a callback removed this action. The counter limits
    // how many rounds one long frame can catch up on.
    while (target_ && inner_->isDone() && guard++ < 1000)
    {
        // Must be read before the restart, which sets the elapsed time back to zero.
        float over = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target);
        // The first step after a start discards its dt, so an empty step is spent on that;
        // otherwise the surplus would be lost. A one second round that reached 1.1 thus resumes at
        // t = 0.1.
        inner_->step(0.0f);
        if (over > 0.0f && inner_->getDuration() > 0.0f)
            inner_->step(over);
        else
            break;
    }
}

RepeatForever* RepeatForever::clone() const
{
    return create(static_cast<ActionInterval*>(inner_->clone()));
}

// ---- Speed --------------------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed)
{
    if (!action)
        return nullptr;
    auto* s = new Speed();
    action->retain();
    s->inner_ = action;
    s->speed_ = speed;
    return autoreleased(s);
}

Speed::~Speed()
{
    if (inner_)
        inner_->release();
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop()
{
    inner_->stop();
    Action::stop();
}

// The inner action keeps the time, so it alone knows when the end is reached.
bool Speed::isDone() const
{
    return inner_->isDone();
}

// Scales the frame time: at speed 2 an inner action of one second takes half a second, and at
// speed 0 it stands still.
void Speed::step(float dt)
{
    inner_->step(dt * speed_);
}

Speed* Speed::clone() const
{
    return create(static_cast<ActionInterval*>(inner_->clone()), speed_);
}

// ---- DelayTime, CallFunc -----------------------------------------------------------

DelayTime* DelayTime::create(float d)
{
    auto* a = new DelayTime();
    a->initWithDuration(d);
    return autoreleased(a);
}

DelayTime* DelayTime::clone() const
{
    return create(duration_);
}

CallFunc* CallFunc::create(std::function<void()> fn)
{
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

void CallFunc::update(float)
{
    // An empty function is accepted and does nothing.
    if (fn_)
    {
        // Copy: the call may stop this action and free what it captured.
        std::function<void()> fn = fn_;
        fn();
    }
}

// The clone gets a copy of the callable, so pointers captured in it refer to the same objects as
// before.
CallFunc* CallFunc::clone() const
{
    return create(fn_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn)
{
    auto* a = new CallFuncN();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

void CallFuncN::update(float)
{
    if (fn_)
    {
        std::function<void(Node*)> fn = fn_;
        // The node is passed as an argument before the call can clear target_.
        fn(target_);
    }
}

CallFuncN* CallFuncN::clone() const
{
    return create(fn_);
}

// ---- easing -------------------------------------------------------------------------

ActionEase::~ActionEase()
{
    if (inner_)
        inner_->release();
}

// Refuses null by returning false, upon which the create functions delete the wrapper and return
// null. The duration is taken over unchanged, since easing bends the progress and not the running
// time.
bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action)
        return false;
    action->retain();
    inner_ = action;
    return initWithDuration(action->getDuration());
}

// The inner action needs its target and start values, but its step is not used: the ease hands it
// an altered t through update.
void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    auto* e = new EaseInOut();
    if (!e->initWithAction(action))
    {
        // The object has not been given to the autorelease pool yet, so it can be deleted
        // directly.
        delete e;
        return nullptr;
    }
    e->rate_ = rate;
    return autoreleased(e);
}

// Joins two mirrored curves at the middle, each covering half the way. With rate 2, t = 0.25 gives
// 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
void EaseInOut::update(float t)
{
    float u = t * 2.0f;
    float v = u < 1.0f ? 0.5f * std::pow(u, rate_) : 1.0f - 0.5f * std::pow(2.0f - u, rate_);
    // The end is passed as exactly 1, so the inner action lands on its final value.
    inner_->update(t >= 1.0f ? 1.0f : v);
}

EaseInOut* EaseInOut::clone() const
{
    return create(static_cast<ActionInterval*>(inner_->clone()), rate_);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    auto* e = new EaseIn();
    if (!e->initWithAction(action))
    {
        delete e;
        return nullptr;
    }
    e->rate_ = rate;
    return autoreleased(e);
}

// A rate above 1 starts slowly and speeds up: with rate 2, t = 0.5 gives 0.25. Rate 1 leaves the
// motion even.
void EaseIn::update(float t)
{
    inner_->update(std::pow(t, rate_));
}

EaseIn* EaseIn::clone() const
{
    return create(static_cast<ActionInterval*>(inner_->clone()), rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    auto* e = new EaseOut();
    if (!e->initWithAction(action))
    {
        delete e;
        return nullptr;
    }
    e->rate_ = rate;
    return autoreleased(e);
}

// Uses the inverse curve of EaseIn, fast at first and slow at the end: with rate 2, t = 0.25 gives
// 0.5. The rate must not be zero.
void EaseOut::update(float t)
{
    inner_->update(std::pow(t, 1.0f / rate_));
}

EaseOut* EaseOut::clone() const
{
    return create(static_cast<ActionInterval*>(inner_->clone()), rate_);
}

// ---- moves --------------------------------------------------------------------------

MoveBy* MoveBy::create(float d, const Vec2& delta)
{
    auto* a = new MoveBy();
    a->initWithDuration(d);
    a->delta_ = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // previous_ holds the position this action last set, so update can tell its own moves from
    // those of others.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!target_)
        return;
    // Moves made by others meanwhile are kept (stacked moves add up).
    Vec2 current = target_->getPosition();
    Vec2 diff = current - previous_;
    // Shifts the base by whatever someone else added. With a delta of (100, 0), t = 0.5 sets x =
    // 50; if another action then adds 10, the base becomes 10 and t = 0.6 gives x = 70.
    start_ = start_ + diff;
    Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

MoveBy* MoveBy::clone() const
{
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const
{
    return create(duration_, -delta_);
}

MoveTo* MoveTo::create(float d, const Vec2& position)
{
    auto* a = new MoveTo();
    a->initWithDuration(d);
    a->end_ = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The distance is only known at the start, when the node's position can be read; from there on
    // it moves like a MoveBy with that delta.
    delta_ = end_ - target->getPosition();
}

MoveTo* MoveTo::clone() const
{
    return create(duration_, end_);
}

// ---- scales -------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float d, float s)
{
    return create(d, s, s);
}

ScaleTo* ScaleTo::create(float d, float sx, float sy)
{
    auto* a = new ScaleTo();
    a->initWithDuration(d);
    a->endX_ = sx;
    a->endY_ = sy;
    return autoreleased(a);
}

// Fixes the start and the distance once, so the progress is a straight line between the two
// scales.
void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

// Sets the scale outright, so unlike MoveBy it overwrites changes made by others between two
// steps.
void ScaleTo::update(float t)
{
    if (target_)
        target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::clone() const
{
    return create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::create(float d, float s)
{
    return create(d, s, s);
}

ScaleBy* ScaleBy::create(float d, float sx, float sy)
{
    auto* a = new ScaleBy();
    a->initWithDuration(d);
    a->endX_ = sx;
    a->endY_ = sy;
    return autoreleased(a);
}

// Here endX_ and endY_ are factors, not final scales. A node at scale 2 with factor 1.5 gets a
// delta of 3 - 2 = 1 and ends at 3.
void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

ScaleBy* ScaleBy::clone() const
{
    return create(duration_, endX_, endY_);
}

// Undoes a factor by its reciprocal, so 4 becomes 0.25. Zero has no reciprocal and stays zero,
// which avoids a division by zero.
ScaleBy* ScaleBy::reverse() const
{
    return create(duration_, endX_ != 0.0f ? 1.0f / endX_ : 0.0f,
                  endY_ != 0.0f ? 1.0f / endY_ : 0.0f);
}

// ---- rotations ----------------------------------------------------------------------

RotateTo* RotateTo::create(float d, float degrees)
{
    auto* a = new RotateTo();
    a->initWithDuration(d);
    a->end_ = degrees;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Turn the short way round.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 degrees the plain difference is -340; adding 360 turns it into +20. The node
    // then ends at 370, which looks the same as 10, so the final value can differ from end_ by a
    // full turn.
    diff_ = end_ - start_;
    if (diff_ > 180.0f)
        diff_ -= 360.0f;
    if (diff_ < -180.0f)
        diff_ += 360.0f;
}

void RotateTo::update(float t)
{
    if (target_)
        target_->setRotation(start_ + diff_ * t);
}

RotateTo* RotateTo::clone() const
{
    return create(duration_, end_);
}

RotateBy* RotateBy::create(float d, float degrees)
{
    auto* a = new RotateBy();
    a->initWithDuration(d);
    a->delta_ = degrees;
    return autoreleased(a);
}

// The angle is not reduced to the short way, so a delta of 720 really turns twice.
void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (target_)
        target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const
{
    return create(duration_, delta_);
}

RotateBy* RotateBy::reverse() const
{
    return create(duration_, -delta_);
}

// ---- fades and tints ----------------------------------------------------------------

FadeTo* FadeTo::create(float d, uint8 opacity)
{
    auto* a = new FadeTo();
    a->initWithDuration(d);
    a->to_ = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    // Mixed as floats because a fade downwards has a negative difference, which a byte cannot
    // hold. The fraction is cut off: from 255 to 0 at t = 0.5 gives 127.
    if (target_)
        target_->setOpacity(static_cast<uint8>(from_ + (static_cast<float>(to_) - from_) * t));
}

FadeTo* FadeTo::clone() const
{
    return create(duration_, to_);
}

// Fades from the node's present opacity and not from 0, so a node that is already opaque shows no
// change.
FadeIn* FadeIn::create(float d)
{
    auto* a = new FadeIn();
    a->initWithDuration(d);
    a->to_ = 255;
    return autoreleased(a);
}

FadeIn* FadeIn::clone() const
{
    return create(duration_);
}

// Only the opacity goes to 0; the node keeps its visible flag and its place in the tree.
FadeOut* FadeOut::create(float d)
{
    auto* a = new FadeOut();
    a->initWithDuration(d);
    a->to_ = 0;
    return autoreleased(a);
}

FadeOut* FadeOut::clone() const
{
    return create(duration_);
}

TintTo* TintTo::create(float d, uint8 r, uint8 g, uint8 b)
{
    auto* a = new TintTo();
    a->initWithDuration(d);
    a->to_ = Rgb(r, g, b);
    return autoreleased(a);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t)
{
    if (!target_)
        return;
    // Mixes one channel as float so that a falling value works: 200 to 100 at t = 0.25 gives 175.
    auto mix = [t](uint8 a, uint8 b) {
        return static_cast<uint8>(a + (static_cast<float>(b) - a) * t);
    };
    target_->setColor(Rgb(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

TintTo* TintTo::clone() const
{
    return create(duration_, to_.r, to_.g, to_.b);
}

Blink* Blink::create(float d, int blinks)
{
    auto* a = new Blink();
    a->initWithDuration(d);
    // At least one blink, because update divides by this number.
    a->times_ = blinks > 0 ? blinks : 1;
    return autoreleased(a);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Remembered so that both the normal end and an early stop can restore it.
    originalVisible_ = target->isVisible();
}

void Blink::update(float t)
{
    if (!target_)
        return;
    if (t >= 1.0f)
    {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink takes an equal slice of the progress, hidden in its first half and shown in its
    // second. With 2 blinks a slice is 0.5, so t = 0.1 hides, 0.3 shows and 0.6 hides again.
    float slice = 1.0f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2.0f);
}

void Blink::stop()
{
    // Without this, a blink removed during a hidden phase would leave the node invisible. It must
    // precede the base stop, which clears target_.
    if (target_)
        target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

Blink* Blink::clone() const
{
    return create(duration_, times_);
}

// ---- instants -----------------------------------------------------------------------

Show* Show::create()
{
    return autoreleased(new Show());
}

void Show::update(float)
{
    if (target_)
        target_->setVisible(true);
}

Show* Show::clone() const
{
    return create();
}

Hide* Hide::create()
{
    return autoreleased(new Hide());
}

void Hide::update(float)
{
    if (target_)
        target_->setVisible(false);
}

Hide* Hide::clone() const
{
    return create();
}

ToggleVisibility* ToggleVisibility::create()
{
    return autoreleased(new ToggleVisibility());
}

// Depends on the state at the moment it runs, so running it twice restores the original
// visibility.
void ToggleVisibility::update(float)
{
    if (target_)
        target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return create();
}

Place* Place::create(const Vec2& p)
{
    auto* a = new Place();
    a->position_ = p;
    return autoreleased(a);
}

// Jumps to the position in one go, with no steps between.
void Place::update(float)
{
    if (target_)
        target_->setPosition(position_);
}

Place* Place::clone() const
{
    return create(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a);
}

// Removal may stop the node's actions, including the composite running this one; that is why
// composites look at target_ after updating a part. The manager holds a reference to the node
// during the step.
void RemoveSelf::update(float)
{
    if (target_)
        target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(cleanup_);
}

// ---- ActionManager ------------------------------------------------------------------

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

// Retains the action but not the node: the entry keeps a plain pointer, so a node's actions must
// be removed before the node is destroyed. Null arguments are ignored.
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    // An action stores the progress for one node, so a second start would overwrite it. Dead
    // entries do not count, which lets an action removed during an update be added again in the
    // same frame.
    for (const Entry& e : entries_)
        if (e.action == action && !e.dead)
        {
            log("actions: an action can run on one node at a time; second run ignored");
            return;
        }
    action->retain();
    entries_.push_back(Entry{action, target, paused, false});
    action->startWithTarget(target);
}

// Drops the entries marked dead. During an update it does nothing, because erasing would shift the
// entries the loop is walking over; update calls it again afterwards.
void ActionManager::compact()
{
    if (updating_)
        return;
    std::vector<Entry> keep;
    std::vector<Action*> drop;
    keep.reserve(entries_.size());
    for (const Entry& e : entries_)
    {
        if (e.dead)
            drop.push_back(e.action);
        else
            keep.push_back(e);
    }
    entries_.swap(keep);
    // Releasing may run destructors that touch the manager again; the list is
    // consistent by now.
    for (Action* a : drop) a->release();
}

// The pointer is merely compared until an entry matches, so an unknown or null action has no
// effect. The entry is marked dead before stop runs, and the release waits for compact, so the
// action is still alive during stop.
void ActionManager::removeAction(Action* action)
{
    for (Entry& e : entries_)
        if (e.action == action && !e.dead)
        {
            e.dead = true;
            action->stop();
        }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    bool any = false;
    for (Entry& e : entries_)
        if (e.target == target && !e.dead)
        {
            e.dead = true;
            e.action->stop();
            any = true;
        }
    // Rebuilding the list is skipped for nodes that had no actions.
    if (any)
        compact();
}

// Removes only the first match in the order of adding; further actions with the same tag keep
// running.
void ActionManager::removeActionByTag(int tag, Node* target)
{
    for (Entry& e : entries_)
        if (e.target == target && !e.dead && e.action->getTag() == tag)
        {
            e.dead = true;
            e.action->stop();
            break;
        }
    compact();
}

void ActionManager::removeAllActions()
{
    for (Entry& e : entries_)
        if (!e.dead)
        {
            e.dead = true;
            e.action->stop();
        }
    compact();
}

// Entries already removed but not yet compacted are passed over. The result is not retained for
// the caller.
Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const Entry& e : entries_)
        if (e.target == target && !e.dead && e.action->getTag() == tag)
            return e.action;
    return nullptr;
}

// Paused actions are counted too, and a composite counts as one whatever it contains.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (e.target == target && !e.dead)
            ++n;
    return n;
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.dead)
            ++n;
    return n;
}

// Affects only the actions present now; one added later follows its own paused argument. Since a
// paused action is not stepped, it resumes at the same progress.
void ActionManager::pauseTarget(Node* target)
{
    for (Entry& e : entries_)
        if (e.target == target)
            e.paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    for (Entry& e : entries_)
        if (e.target == target)
            e.paused = false;
}

void ActionManager::update(float dt)
{
    // A nested call from within a callback is ignored, so no action is stepped twice in one pass.
    if (updating_)
        return;
    updating_ = true;
    const std::size_t count = entries_.size();  // actions added now start next frame
    // Goes by index because a callback may add actions, and the growing vector can move its
    // storage. No entry disappears meanwhile, since compact holds back.
    for (std::size_t i = 0; i < count; ++i)
    {
        if (entries_[i].dead || entries_[i].paused)
            continue;
        Action* action = entries_[i].action;
        Node* target = entries_[i].target;
        // The step may drop the last other reference to the node or the action, so both are held
        // until their last use below.
        target->retain();
        action->retain();
        action->step(dt);
        // If the step removed this action, stop has already been called and must not run a second
        // time.
        if (!entries_[i].dead && action->isDone())
        {
            entries_[i].dead = true;
            action->stop();
        }
        action->release();
        target->release();
    }
    // Must be cleared first, or compact would return without releasing the dead entries.
    updating_ = false;
    compact();
}
}  // namespace engine
