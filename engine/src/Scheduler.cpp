/*
 * Calls back per-frame updates, timers and post-update hooks, in that order, from one update() per
 * frame. While ticking_ is set, removal only marks entries dead and new updates and timers are
 * appended as fresh, because the tick walks the vectors by index; compact() sorts and erases
 * afterwards. Targets are bare addresses used as keys and are never dereferenced. A separate queue
 * passes functions from other threads to whoever drains it, and it is the only state guarded by a
 * mutex.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine {
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void runOnEngineThread(std::function<void()> fn)
{
    Director::getInstance()->getScheduler()->runOnEngineThread(std::move(fn));
}

// ---- per-frame updates --------------------------------------------------------------

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused,
                               std::function<void(float)> callback)
{
    for (UpdateEntry& e : updates_)
        if (e.target == target && !e.dead)
            return;  // already scheduled: harmless
    // The order counter breaks ties, so targets of equal priority run in the order they were
    // scheduled. A target that is already paused gets a paused entry, and fresh is set only when
    // scheduling from inside a tick.
    UpdateEntry e{target, priority, ++orderCounter_,    paused || isTargetPaused(target),
                  false,  ticking_, std::move(callback)};
    // Keep the list sorted by (priority, order); insertion keeps ticking safe
    // because the tick walks by index over a stable copy of the order.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), e,
                                [](const UpdateEntry& a, const UpdateEntry& b) {
                                    if (a.priority != b.priority)
                                        return a.priority < b.priority;
                                    return a.order < b.order;
                                });
    if (ticking_)
    {
        // Do not disturb indices during a tick: append and sort afterwards.
        updates_.push_back(std::move(e));
        updatesDirty_ = true;
    }
    else
    {
        updates_.insert(pos, std::move(e));
    }
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (UpdateEntry& e : updates_)
        if (e.target == target && !e.dead)
        {
            // Only flagged here: erasing during a tick would shift the entries behind it and make
            // the loop in update() skip one.
            e.dead = true;
            needsCompact_ = true;
        }
    if (!ticking_)
        compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    for (const UpdateEntry& e : updates_)
        if (e.target == target && !e.dead)
            return true;
    return false;
}

// ---- timers -------------------------------------------------------------------------

void Scheduler::schedule(std::function<void(float)> callback, const void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key)
{
    for (TimerEntry& t : timers_)
        if (t.target == target && t.key == key && !t.dead)
        {
            // Same key again: new timing, callback and count.
            t.dead = true;
            needsCompact_ = true;
        }
    TimerEntry t;
    t.target = target;
    t.key = key;
    t.interval = interval < 0.0f ? 0.0f : interval;
    // Counts the runs after the first: 0 fires once and 2 fires three times, as update() retires
    // the timer when timesExecuted exceeds it.
    t.repeat = repeat;
    t.delay = delay < 0.0f ? 0.0f : delay;
    t.elapsed = 0.0f;
    t.timesExecuted = 0;
    t.useDelay = delay > 0.0f;
    t.paused = paused || isTargetPaused(target);
    t.dead = false;
    t.fresh = ticking_;
    t.callback = std::move(callback);
    timers_.push_back(std::move(t));
    if (!ticking_)
        compact();
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    for (TimerEntry& t : timers_)
        if (t.target == target && t.key == key && !t.dead)
        {
            t.dead = true;
            needsCompact_ = true;
        }
    if (!ticking_)
        compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    for (const TimerEntry& t : timers_)
        if (t.target == target && t.key == key && !t.dead)
            return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (UpdateEntry& e : updates_)
        if (e.target == target)
            e.dead = true;
    for (TimerEntry& t : timers_)
        if (t.target == target)
            t.dead = true;
    // Forgets the pause too; otherwise a new object at the same address would start out paused.
    auto it = std::find(pausedTargets_.begin(), pausedTargets_.end(), target);
    if (it != pausedTargets_.end())
        pausedTargets_.erase(it);
    needsCompact_ = true;
    if (!ticking_)
        compact();
}

// Post-update hooks and the engine-thread queue are left alone; they have removal calls of their
// own.
void Scheduler::unscheduleAll()
{
    for (UpdateEntry& e : updates_) e.dead = true;
    for (TimerEntry& t : timers_) t.dead = true;
    pausedTargets_.clear();
    needsCompact_ = true;
    if (!ticking_)
        compact();
    totalTime_ = 0.0;
    timeScale_ = 1.0f;
}

// ---- pausing ------------------------------------------------------------------------

void Scheduler::pauseTarget(const void* target)
{
    // The list remembers the pause for entries that are scheduled later, while the loops below
    // stop those that exist now.
    if (!isTargetPaused(target))
        pausedTargets_.push_back(target);
    for (UpdateEntry& e : updates_)
        if (e.target == target)
            e.paused = true;
    for (TimerEntry& t : timers_)
        if (t.target == target)
            t.paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    auto it = std::find(pausedTargets_.begin(), pausedTargets_.end(), target);
    if (it != pausedTargets_.end())
        pausedTargets_.erase(it);
    // This also wakes entries that were scheduled with paused set, even if pauseTarget() was never
    // called.
    for (UpdateEntry& e : updates_)
        if (e.target == target)
            e.paused = false;
    for (TimerEntry& t : timers_)
        if (t.target == target)
            t.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

// ---- hooks --------------------------------------------------------------------------

void Scheduler::addPostUpdateHook(const void* owner, std::function<void(float)> hook)
{
    // One live hook per owner: a second call swaps the function and keeps its place in the order.
    // Hooks have no fresh flag, so one added during a tick already runs in that tick.
    for (Hook& h : hooks_)
        if (h.owner == owner && !h.dead)
        {
            h.fn = std::move(hook);
            return;
        }
    hooks_.push_back(Hook{owner, false, std::move(hook)});
}

void Scheduler::removePostUpdateHook(const void* owner)
{
    for (Hook& h : hooks_)
        if (h.owner == owner)
            h.dead = true;
    if (!ticking_)
        hooks_.erase(
            std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.dead; }),
            hooks_.end());
}

// ---- the tick -----------------------------------------------------------------------

void Scheduler::compact()
{
    if (updatesDirty_)
    {
        std::stable_sort(updates_.begin(), updates_.end(),
                         [](const UpdateEntry& a, const UpdateEntry& b) {
                             if (a.priority != b.priority)
                                 return a.priority < b.priority;
                             return a.order < b.order;
                         });
        updatesDirty_ = false;
    }
    if (!needsCompact_)
        return;
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const UpdateEntry& e) { return e.dead; }),
                   updates_.end());
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const TimerEntry& t) { return t.dead; }),
        timers_.end());
    needsCompact_ = false;
}

void Scheduler::update(float dt)
{
    // Everything below, totalTime_ included, sees scaled time; a scale of 0.5 makes timers run at
    // half speed.
    dt *= timeScale_;
    totalTime_ += dt;
    ticking_ = true;

    // 1. Per-frame updates. New entries are appended (fresh) and wait for the next
    // tick; the callbacks may schedule and unschedule freely.
    for (std::size_t i = 0; i < updates_.size(); ++i)
    {
        if (updates_[i].dead || updates_[i].paused || updates_[i].fresh)
            continue;
        // Copy: the callback may grow the vector.
        std::function<void(float)> cb = updates_[i].callback;
        cb(dt);
    }

    // 2. Timers, in scheduling order.
    for (std::size_t i = 0; i < timers_.size(); ++i)
    {
        if (timers_[i].dead || timers_[i].paused || timers_[i].fresh)
            continue;
        timers_[i].elapsed += dt;
        // The delayed first run counts as a run and is passed the delay itself. With delay 1 and
        // interval 0.5, an elapsed time of 1.6 fires here with 1, and the 0.6 left fires once more
        // below, leaving 0.1.
        if (timers_[i].useDelay)
        {
            if (timers_[i].elapsed < timers_[i].delay)
                continue;
            timers_[i].elapsed -= timers_[i].delay;
            timers_[i].useDelay = false;
            timers_[i].timesExecuted++;
            bool last =
                timers_[i].repeat != REPEAT_FOREVER && timers_[i].timesExecuted > timers_[i].repeat;
            // Marked dead before the callback, so that the callback can schedule the same key
            // again and get a new timer that survives.
            if (last)
                timers_[i].dead = needsCompact_ = true;
            std::function<void(float)> cb = timers_[i].callback;
            cb(timers_[i].delay);
            if (last || timers_[i].dead)
                continue;
            // Left-over time beyond the delay counts towards the first interval
            // only when an interval is set.
            if (timers_[i].interval <= 0.0f)
            {
                timers_[i].elapsed = 0.0f;
                continue;
            }
        }
        // With no interval, the elapsed time stands in for it, so the timer fires once per tick
        // and is passed all of that time.
        float interval = timers_[i].interval > 0.0f ? timers_[i].interval : timers_[i].elapsed;
        // Catches up after a long frame: interval 0.1 and dt 0.35 give three runs and leave 0.05.
        // The dead check stops this when a callback unschedules its own timer. Entries are looked
        // up by index each time, as a callback may reallocate the vector.
        while (!timers_[i].dead && timers_[i].elapsed >= interval)
        {
            timers_[i].timesExecuted++;
            bool last =
                timers_[i].repeat != REPEAT_FOREVER && timers_[i].timesExecuted > timers_[i].repeat;
            if (last)
                timers_[i].dead = needsCompact_ = true;
            float e = timers_[i].elapsed;
            timers_[i].elapsed -= interval;
            std::function<void(float)> cb = timers_[i].callback;
            cb(timers_[i].interval > 0.0f ? interval : e);
            if (timers_[i].interval <= 0.0f || timers_[i].elapsed <= 0.0f)
                break;
        }
    }

    // 3. Post-update hooks: the action manager.
    for (std::size_t i = 0; i < hooks_.size(); ++i)
    {
        if (hooks_[i].dead)
            continue;
        std::function<void(float)> fn = hooks_[i].fn;
        fn(dt);
    }

    // Cleared first, as the walk by index is over and entries may move again. Hooks are erased
    // here because compact() does not handle them.
    ticking_ = false;
    for (UpdateEntry& e : updates_) e.fresh = false;
    for (TimerEntry& t : timers_) t.fresh = false;
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.dead; }),
                 hooks_.end());
    compact();
}

// ---- engine-thread hand-off ---------------------------------------------------------

void Scheduler::runOnEngineThread(std::function<void()> fn)
{
    // An empty function would throw when the queue is drained, so it is dropped here.
    if (!fn)
        return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

std::size_t Scheduler::drainEngineThreadQueue()
{
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The batch is taken under the lock but run outside it, so a function may queue another
        // without deadlock. What it adds waits for the next drain.
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

std::size_t Scheduler::pendingEngineThreadCalls() const
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.size();
}

// Drops only what is still queued; a batch already taken by drainEngineThreadQueue() runs to its
// end.
void Scheduler::clearEngineThreadQueue()
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}
}  // namespace engine
