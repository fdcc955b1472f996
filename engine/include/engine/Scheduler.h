#pragma once
// The scheduler: per-frame updates by priority, timed callbacks, and the queue of
// calls handed over to the engine thread.
//
// One tick (Scheduler::update, called by the director once a frame) runs:
//   1. per-frame updates, lowest priority value first, equal priorities in the
//      order they were scheduled (armatures advance their playhead here, as the
//      node updates they are);
//   2. timed callbacks, in the order they were scheduled;
//   3. post-update hooks (the action manager), in the order they were
//      registered.
// Targets paused with pauseTarget() are skipped in 1 and 2. Anything scheduled
// during a tick starts counting on the next tick; anything unscheduled during a
// tick is never called again, also later in the same tick.
//
// runOnEngineThread may be called from any thread, also before the first frame;
// the director drains the queue at the start of each frame, in posting order.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Scheduler
{
public:
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

    Scheduler();
    ~Scheduler();

    // One tick of `dt` seconds (see above).
    void update(float dt);

    // ---- per-frame updates -------------------------------------------------------
    // `target` identifies the update; `callback` is called with dt each tick.
    // Scheduling an already scheduled target changes nothing.
    void scheduleUpdate(const void* target, int priority, bool paused,
                        std::function<void(float)> callback);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // ---- timed callbacks ---------------------------------------------------------
    // Calls `callback` after `delay` seconds, then every `interval` seconds (0:
    // every tick), `repeat` + 1 times in all (REPEAT_FOREVER: until unscheduled).
    // A timer fires once per elapsed interval (several times in one tick when dt
    // spans several intervals). The same target+key replaces the old timing (the
    // callback count starts again).
    void schedule(std::function<void(float)> callback, const void* target, float interval,
                  unsigned repeat, float delay, bool paused, const std::string& key);
    void schedule(std::function<void(float)> callback, const void* target, float interval,
                  bool paused, const std::string& key)
    {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Drops the target's per-frame update and every timed callback.
    void unscheduleAllForTarget(const void* target);
    // Drops every update and timer (post-update hooks stay).
    void unscheduleAll();

    // ---- pausing -----------------------------------------------------------------
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // ---- hooks run after timers every tick ---------------------------------------
    // Used by the action manager and armature playback. `owner` identifies it for
    // removal; a hook is never paused.
    void addPostUpdateHook(const void* owner, std::function<void(float)> hook);
    void removePostUpdateHook(const void* owner);

    // ---- engine-thread hand-off --------------------------------------------------
    // Thread-safe. The call runs on the engine thread at the start of a frame.
    void runOnEngineThread(std::function<void()> fn);
    // Runs every call queued so far (calls posted while draining wait for the next
    // frame). Returns how many ran.
    std::size_t drainEngineThreadQueue();
    std::size_t pendingEngineThreadCalls() const;
    void clearEngineThreadQueue();

    // Engine time: the sum of every dt ticked.
    double getTotalTime() const { return totalTime_; }
    // Time scale applied to dt (1 = real time).
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

private:
    struct UpdateEntry
    {
        const void* target;
        int priority;
        std::uint64_t order;
        bool paused;
        bool dead;
        bool fresh;
        std::function<void(float)> callback;
    };
    struct TimerEntry
    {
        const void* target;
        std::string key;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed;
        unsigned timesExecuted;
        bool useDelay;
        bool paused;
        bool dead;
        bool fresh;
        std::function<void(float)> callback;
    };
    struct Hook
    {
        const void* owner;
        bool dead;
        std::function<void(float)> fn;
    };

    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<TimerEntry> timers_;
    std::vector<Hook> hooks_;
    std::vector<const void*> pausedTargets_;
    std::uint64_t orderCounter_ = 0;
    bool ticking_ = false;
    bool needsCompact_ = false;
    bool updatesDirty_ = false;
    double totalTime_ = 0.0;
    float timeScale_ = 1.0f;

    mutable std::mutex queueMutex_;
    std::deque<std::function<void()>> queue_;
};

// The director's scheduler's hand-off, usable from any thread and before the
// director has run a frame.
void runOnEngineThread(std::function<void()> fn);
}  // namespace engine
