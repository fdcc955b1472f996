#pragma once
// The animation wrapper every figure of a match is drawn with: a set of armatures
// of one figure, loaded from one asset folder in a fixed order (so an owner's
// animation id is the armature's index), exactly one shown at a time, frame
// events relayed to the owner's listener.
//
// Ownership: owners make the wrapper with plain `new`, add it as a child and
// delete it in their own destructor after removeAllChildren; the engine's
// reference counting makes that sequence safe. An owner that installs a
// listener binder also deletes that binder.
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Layer.h"
#include "engine/Types.h"

class BowlingBall;

// Receives the callbacks of an animation wrapper.
class CollisionCallBacks
{
public:
    virtual void OnCollided(bool hit) = 0;
    virtual void OnFrameEventCalled(engine::Bone* bone, const std::string& eventName,
                                    int originFrameIndex, int currentFrameIndex) = 0;
};

// Binds a listener object and the two operations to call on it.
template <typename T>
class CricketCallBack
{
public:
    using CollisionFunction = void (T::*)(bool);
    using FrameEventFunction = void (T::*)(engine::Bone*, const std::string&, int, int);

    CricketCallBack(T* target, CollisionFunction collision, FrameEventFunction frameEvent)
        : target(target), collisionFunction(collision), frameEventFunction(frameEvent)
    {
    }

    void Execute(bool hit)
    {
        if (target && collisionFunction)
            (target->*collisionFunction)(hit);
    }
    void CallFrameEventFunction(engine::Bone* bone, const std::string& eventName, int origin,
                                int current)
    {
        if (target && frameEventFunction)
            (target->*frameEventFunction)(bone, eventName, origin, current);
    }

    T* target;
    CollisionFunction collisionFunction;
    FrameEventFunction frameEventFunction;
};

// The binder every owner makes: frame events only.
inline CricketCallBack<CollisionCallBacks>* makeFrameEventBinder(CollisionCallBacks* target)
{
    return new CricketCallBack<CollisionCallBacks>(target, nullptr,
                                                   &CollisionCallBacks::OnFrameEventCalled);
}

class CustomAnimation : public engine::Layer
{
public:
    explicit CustomAnimation(std::string folder);
    ~CustomAnimation() override;

    // Loads "<folder>/<name>.ExportJson" and appends its armature `name`, hidden;
    // armature 0 is shown and becomes current. `position` is not used.
    void AddtAnimFile(const std::string& name, engine::Vec2 position = engine::Vec2());
    // Shows armature `armatureIndex` (hiding the current one) and plays its
    // movement. An index outside the loaded armatures is ignored.
    void PlayAnimtioan(int armatureIndex, int movementIndex, bool startHitTest);
    void pauseCurrentAnimation();
    void resumeCurrentAnimation();
    // Shows that armature and sets its speed scale, without changing the current one.
    void ChangeAnimationSpeed(int armatureIndex, int unused, float speedScale);
    void stopAnimation(int, int, bool);
    // Empty on purpose: frame events are wired to OnFrameEvent when an armature loads.
    void setFrameEvent(engine::Ref*, int) {}
    void getCollisionBone(const char* boneName);
    void StartUpdate();
    void OnFrameEvent(engine::Bone* bone, const std::string& eventName, int originFrameIndex,
                      int currentFrameIndex);
    void OnanimationLoaded(const char* name);
    void OnanimationLoaded_time(float) {}  // empty on purpose: armatures load whole, not over time
    // The dormant hit test of the ball against the "Layer1" contour.
    void update(float dt) override;

    engine::Armature* getArmature(int index) const;
    int getArmatureCount() const { return static_cast<int>(armatures.size()); }
    int getCurrentArmatureIndex() const { return currentArmatureIndex; }
    int getCurrentMovementIndex() const { return currentMovementIndex; }
    engine::Bone* getCollisionBoneNode() const { return collisionBone; }
    bool getIsBallInside() const { return isBallInside; }

    // Even-odd test of `point` against the closed polygon `contour`.
    static bool containsPoint(const std::vector<engine::Vec2>& contour, engine::Vec2 point);

    std::vector<engine::Armature*> armatures;
    BowlingBall* ball = nullptr;
    engine::Rect ballRect;
    std::string assetFolder;
    CricketCallBack<CollisionCallBacks>* listener = nullptr;

private:
    void addArmature(const std::string& name, bool hide);
    void refreshContentSize();

    int currentArmatureIndex = 0;
    int currentMovementIndex = 0;
    engine::Bone* collisionBone = nullptr;
    engine::ColliderDetector* colliderDetector = nullptr;
    engine::ColliderBody* colliderBody = nullptr;
    std::vector<engine::Vec2> contour;
    bool isBallInside = false;
};
