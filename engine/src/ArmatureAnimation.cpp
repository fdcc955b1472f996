// Movement playback: playhead, keyframe poses, blending and frame events.
#include <algorithm>
#include <cmath>

#include "engine/Armature.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Turns elapsed time into bone poses for the movement being played. Each update advances a
// playhead counted in frames, fires the frame events it passes and reports loop ends and
// completion through callbacks. A callback may start, stop or seek the animation, so those calls
// raise generation_, and update gives up its remaining work when the number has changed. Poses are
// only marked stale along the way; getPoses computes them on demand from the rest pose, the
// keyframes and any running blend.
float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// The display index cannot be interpolated and is taken from a. Rotation is blended as a plain
// number, not by the shortest way: halfway from 350 to 10 is 180.
BonePose mix(const BonePose& a, const BonePose& b, float t)
{
    BonePose p;
    p.x = lerp(a.x, b.x, t);
    p.y = lerp(a.y, b.y, t);
    p.rotation = lerp(a.rotation, b.rotation, t);
    p.scaleX = lerp(a.scaleX, b.scaleX, t);
    p.scaleY = lerp(a.scaleY, b.scaleY, t);
    p.displayIndex = a.displayIndex;
    return p;
}

// Pose of one bone at playhead `t` from its sorted keyframes.
BonePose sample(const std::vector<BoneKeyframe>& frames, float t)
{
    // Holds the first pose before its keyframe; the list must not be empty.
    if (t <= static_cast<float>(frames.front().frame))
        return frames.front().pose;
    for (std::size_t i = 0; i + 1 < frames.size(); ++i)
    {
        const BoneKeyframe& k0 = frames[i];
        const BoneKeyframe& k1 = frames[i + 1];
        // The first later keyframe ends the search, so t lies from k0 up to but not including k1
        // and span is above zero, even with repeated frame numbers. With keys at 0, 10 and 20, t =
        // 12.5 blends the last two by 0.25.
        if (t < static_cast<float>(k1.frame))
        {
            // Without tweening the pose holds until the next keyframe and then jumps.
            if (!k0.tween)
                return k0.pose;
            const float span = static_cast<float>(k1.frame - k0.frame);
            return mix(k0.pose, k1.pose, (t - static_cast<float>(k0.frame)) / span);
        }
    }
    return frames.back().pose;
}

// A huge frame time (a debugger stop, a stalled host) must not spin for ever.
constexpr int kMaxPassesPerUpdate = 64;
}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* owner, std::shared_ptr<const ArmatureData> data)
    : owner_(owner), data_(std::move(data))
{
    // Replaces null with empty data, so the other methods can read data_ without a check.
    if (!data_)
        data_ = std::make_shared<ArmatureData>();
}

int ArmatureAnimation::getMovementCount() const
{
    return static_cast<int>(data_->movements.size());
}

std::string ArmatureAnimation::getCurrentMovementID() const
{
    // A negative movement_ means that nothing has been started.
    return movement_ >= 0 ? data_->movements[static_cast<std::size_t>(movement_)].name
                          : std::string();
}

int ArmatureAnimation::getRawDuration() const
{
    return movement_ >= 0 ? data_->movements[static_cast<std::size_t>(movement_)].duration : 0;
}

int ArmatureAnimation::getCurrentFrameIndex() const
{
    return static_cast<int>(std::floor(playhead_));
}

void ArmatureAnimation::setSpeedScale(float scale)
{
    // Negative speeds become 0, which holds the playhead, and a NaN or infinite value falls back
    // to normal speed.
    speedScale_ = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop)
{
    const int index = data_->findMovement(name);
    if (index < 0)
    {
        log("armature %s: no movement named %s", data_->name.c_str(), name.c_str());
        return;
    }
    start(index, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop)
{
    // A bad index leaves the current movement running untouched.
    if (index < 0 || index >= getMovementCount())
    {
        log("armature %s: movement index %d out of range (%d movements)", data_->name.c_str(),
            index, getMovementCount());
        return;
    }
    start(index, durationTo, loop);
}

void ArmatureAnimation::start(int index, int durationTo, int loop)
{
    const MovementData& m = data_->movements[static_cast<std::size_t>(index)];
    // A negative durationTo takes the movement's own blend length, and 0 switches without
    // blending.
    const int blend = durationTo >= 0 ? durationTo : m.blend;
    // Ease from where the bones are now, unless nothing has played yet.
    if (blend > 0 && movement_ >= 0)
    {
        // Must be captured before movement_ and playhead_ change below. If a blend is still
        // running, this is the half-blended pose, so a quick second switch does not jump.
        blendFrom_ = getPoses();
        blendTotal_ = static_cast<float>(blend);
    }
    else
    {
        blendFrom_.clear();
        blendTotal_ = 0.0f;
    }
    blendElapsed_ = 0.0f;
    movement_ = index;
    playhead_ = 0.0f;
    // A negative loop takes the movement's own setting, 0 plays once and a positive value repeats.
    loop_ = loop < 0 ? m.loop : loop > 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    ++generation_;
    invalidatePoses();
    // Comes last because the callback may start another movement, and nothing here may then
    // overwrite its state.
    notifyMovement(MovementEventType::START);
}

void ArmatureAnimation::pause()
{
    paused_ = true;
}

void ArmatureAnimation::resume()
{
    paused_ = false;
}

void ArmatureAnimation::stop()
{
    // Keeps the playhead and so the pose on screen, and sends no COMPLETE. A later resume does not
    // restart it, since playing_ stays false.
    playing_ = false;
    paused_ = false;
    ++generation_;
}

void ArmatureAnimation::gotoAndPause(int frame)
{
    // Must run before paused_ is set, because it clears that flag.
    gotoAndPlay(frame);
    paused_ = true;
}

void ArmatureAnimation::gotoAndPlay(int frame)
{
    if (movement_ < 0)
        return;
    const int duration = getRawDuration();
    // With a duration of 20, frame 25 becomes 20 and -3 becomes 0. Seeking drops a running blend
    // and fires none of the events it jumps over.
    playhead_ = static_cast<float>(std::clamp(frame, 0, duration));
    playing_ = true;
    paused_ = false;
    complete_ = false;
    blendTotal_ = 0.0f;
    ++generation_;
    invalidatePoses();
}

bool ArmatureAnimation::notifyMovement(MovementEventType type)
{
    if (!movementCallback_)
        return true;
    // The result tells the caller whether the same playback is still current; false means that the
    // callback started, stopped or moved it.
    const unsigned gen = generation_;
    const std::string id = getCurrentMovementID();
    MovementEventCallback cb = movementCallback_;  // the callback may replace itself
    cb(owner_, type, id);
    return gen == generation_;
}

bool ArmatureAnimation::fireEvents(float lo, float hi, bool closed, int currentFrame)
{
    const MovementData& m = data_->movements[static_cast<std::size_t>(movement_)];
    const unsigned gen = generation_;
    for (const FrameEventData& e : m.events)
    {
        const float f = static_cast<float>(e.frame);
        // An event exactly at hi waits when the range is open, since the next update begins there:
        // going 3 to 5 and then 5 to 7 fires an event at 5 once, in the second step. The end of a
        // pass is closed, as no later step covers it.
        if (f < lo || f > hi || (!closed && f == hi))
            continue;
        if (!frameCallback_)
            continue;
        Bone* bone = nullptr;
        // An event without a bone name gets the first bone. An unknown name still fires the event,
        // with whatever the lookup returns for a failed search.
        if (boneAt_ && !data_->bones.empty())
            bone = boneAt_(e.bone.empty() ? 0 : data_->findBone(e.bone));
        FrameEventCallback cb = frameCallback_;
        cb(bone, e.name, e.frame, currentFrame);
        if (gen != generation_)
            return false;
    }
    return true;
}

void ArmatureAnimation::update(float dt)
{
    // Written as a negated comparison so that a NaN dt is rejected as well.
    if (!playing_ || paused_ || movement_ < 0 || !(dt > 0.0f))
        return;
    const MovementData& m = data_->movements[static_cast<std::size_t>(movement_)];
    // Converts seconds to frames: 0.1 s at 60 frames per second and half speed advances 3 frames.
    // The blend below is counted in the same scaled frames.
    const float advance = dt * m.frameRate * speedScale_;
    if (!(advance > 0.0f))
        return;
    if (blendTotal_ > 0.0f)
    {
        blendElapsed_ += advance;
        // The switch has eased in: from here on the movement's own poses.
        if (blendElapsed_ >= blendTotal_)
        {
            blendTotal_ = 0.0f;
            blendFrom_.clear();
        }
    }

    const float duration = static_cast<float>(m.duration);
    float from = playhead_;
    float to = playhead_ + advance;
    for (int pass = 0; pass < kMaxPassesPerUpdate; ++pass)
    {
        if (to < duration)
        {
            // Set before the events fire, so a callback that asks for the frame or poses sees the
            // new position.
            playhead_ = to;
            invalidatePoses();
            fireEvents(from, to, false, static_cast<int>(std::floor(to)));
            return;
        }
        // This pass reaches its end.
        playhead_ = duration;
        invalidatePoses();
        if (!fireEvents(from, duration, true, m.duration))
            return;
        if (!loop_)
        {
            // The end state is set before the callback, so a movement started from COMPLETE is not
            // switched off again.
            playing_ = false;
            complete_ = true;
            notifyMovement(MovementEventType::COMPLETE);
            return;
        }
        if (!notifyMovement(MovementEventType::LOOP_COMPLETE))
            return;
        // Carries the surplus into the next pass: with a duration of 10, going from 8 to 13 fires
        // 8 to 10, then the loop event, then 0 to 3.
        to -= duration;
        from = 0.0f;
        playhead_ = 0.0f;
        // Landing exactly on the end rewinds to 0; events at frame 0 fire in the next update,
        // which starts there.
        if (to <= 0.0f)
        {
            invalidatePoses();
            return;
        }
    }
    // Too many passes in one update: skip the rest of this frame's time.
    playhead_ = std::fmod(to, duration);
    invalidatePoses();
}

const std::vector<BonePose>& ArmatureAnimation::getPoses() const
{
    if (posesStale_)
        computePoses();
    return poses_;
}

void ArmatureAnimation::computePoses() const
{
    posesStale_ = false;
    const std::size_t n = data_->bones.size();
    poses_.resize(n);
    // Starting from the rest pose covers bones for which the movement has no keyframes.
    for (std::size_t i = 0; i < n; ++i) poses_[i] = data_->bones[i].rest;
    if (movement_ >= 0)
    {
        const MovementData& m = data_->movements[static_cast<std::size_t>(movement_)];
        for (const MovementBoneData& mb : m.bones)
            poses_[static_cast<std::size_t>(mb.boneIndex)] = sample(mb.frames, playhead_);
    }
    // The size check also skips the blend when no starting poses were stored.
    if (blendTotal_ > 0.0f && blendElapsed_ < blendTotal_ && blendFrom_.size() == n)
    {
        const float t = blendElapsed_ / blendTotal_;
        for (std::size_t i = 0; i < n; ++i)
        {
            // The picture switches to the new movement's at once, while mix would keep the
            // outgoing one. Position, rotation and scale ease over: 3 of 12 blend frames give t =
            // 0.25.
            const int display = poses_[i].displayIndex;
            poses_[i] = mix(blendFrom_[i], poses_[i], t);
            poses_[i].displayIndex = display;
        }
    }
}
}  // namespace engine
