/*
 * Shows the armatures of a figure in turn and passes their frame events to the owner's listener.
 * AddtAnimFile registers the exported data, creates the armature and appends it; PlayAnimtioan
 * then swaps which one is visible and playing. currentArmatureIndex is the state that the pause,
 * resume, stop and bone lookup calls share. An optional per-frame test checks the ball's centre
 * against the current armature's contour and ends itself at the first hit.
 */
#include "play/CustomAnimation.h"

#include "engine/Log.h"
#include "play/BowlingBall.h"
#include "play/KitRecolour.h"

CustomAnimation::CustomAnimation(std::string folder) : assetFolder(std::move(folder))
{
    // The recolouring routine must be in place before any figure's sheets load.
    installKitRecolouring();
    setIgnoreAnchorPointForPosition(true);
}

CustomAnimation::~CustomAnimation()
{
    // These point into the armatures released below, so they are dropped first.
    collisionBone = nullptr;
    colliderDetector = nullptr;
    colliderBody = nullptr;
    isBallInside = false;
    for (engine::Armature* armature : armatures)
    {
        if (armature->getAnimation())
            armature->getAnimation()->stop();
        armature->cleanup();
        removeChild(armature, true);
    }
    armatures.clear();
}

void CustomAnimation::addArmature(const std::string& name, bool hide)
{
    engine::Armature* armature = engine::Armature::create(name);
    // Nothing is appended on failure, so the next armature to load takes the index this one would
    // have had.
    if (!armature)
        return;
    armatures.push_back(armature);
    armature->getAnimation()->setFrameEventCallFunc(
        [this](engine::Bone* bone, const std::string& evt, int origin, int current) {
            OnFrameEvent(bone, evt, origin, current);
        });
    armature->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    addChild(armature);
    if (hide)
        armature->setVisible(false);
    refreshContentSize();
}

void CustomAnimation::refreshContentSize()
{
    // The wrapper is as big as its figure, never as the window.
    if (!armatures.empty())
        setContentSize(armatures.front()->getContentSize());
}

void CustomAnimation::AddtAnimFile(const std::string& name, engine::Vec2)
{
    std::string path = assetFolder + "/" + name + ".ExportJson";
    // The data must be registered before addArmature can create the armature by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
    addArmature(name, true);
    // Each load makes armature 0 current again, so load all files before playing any.
    currentArmatureIndex = 0;
    if (!armatures.empty())
        armatures[0]->setVisible(true);
    getCollisionBone("Layer1");
}

void CustomAnimation::PlayAnimtioan(int armatureIndex, int movementIndex, bool startHitTest)
{
    if (armatureIndex < 0 || armatureIndex >= getArmatureCount())
        return;
    // Hiding before showing also covers replaying the current index: it is stopped, hidden, shown
    // again and restarted.
    if (engine::Armature* current = getArmature(currentArmatureIndex))
    {
        current->getAnimation()->stop();
        current->setVisible(false);
    }
    currentArmatureIndex = armatureIndex;
    currentMovementIndex = movementIndex;
    engine::Armature* next = armatures[armatureIndex];
    next->setVisible(true);
    next->getAnimation()->playWithIndex(movementIndex, -1, -1);
    // The bone belongs to one armature, so it is looked up again after each switch; otherwise the
    // hit test would follow the hidden figure.
    getCollisionBone("Layer1");
    if (startHitTest)
        StartUpdate();
}

void CustomAnimation::pauseCurrentAnimation()
{
    if (engine::Armature* current = getArmature(currentArmatureIndex))
        current->getAnimation()->pause();
}

void CustomAnimation::resumeCurrentAnimation()
{
    if (engine::Armature* current = getArmature(currentArmatureIndex))
        current->getAnimation()->resume();
}

void CustomAnimation::ChangeAnimationSpeed(int armatureIndex, int, float speedScale)
{
    if (armatureIndex < 0 || armatureIndex >= getArmatureCount())
        return;
    armatures[armatureIndex]->setVisible(true);
    armatures[armatureIndex]->getAnimation()->setSpeedScale(speedScale);
}

void CustomAnimation::stopAnimation(int, int, bool)
{
    if (engine::Armature* current = getArmature(currentArmatureIndex))
    {
        current->getAnimation()->stop();
        current->setVisible(false);
    }
}

void CustomAnimation::getCollisionBone(const char* boneName)
{
    engine::Armature* current = getArmature(currentArmatureIndex);
    collisionBone = current ? current->getBone(boneName) : nullptr;
}

void CustomAnimation::StartUpdate()
{
    scheduleUpdate();
}

void CustomAnimation::OnFrameEvent(engine::Bone* bone, const std::string& eventName,
                                   int originFrameIndex, int currentFrameIndex)
{
    engine::log("custom anim evt = %s", eventName.c_str());
    if (listener)
        listener->CallFrameEventFunction(bone, eventName, originFrameIndex, currentFrameIndex);
}

void CustomAnimation::OnanimationLoaded(const char* name)
{
    std::string armatureName = name ? name : "";
    if (!armatureName.empty())
        armatureName.pop_back();
    addArmature(armatureName, false);
    getCollisionBone("Layer1");
}

engine::Armature* CustomAnimation::getArmature(int index) const
{
    if (index < 0 || index >= getArmatureCount())
        return nullptr;
    return armatures[index];
}

bool CustomAnimation::containsPoint(const std::vector<engine::Vec2>& polygon, engine::Vec2 point)
{
    bool inside = false;
    std::size_t n = polygon.size();
    // j trails k by one, starting at the last vertex to close the polygon; with no vertices the
    // loop never runs and the answer is false.
    for (std::size_t k = 0, j = n ? n - 1 : 0; k < n; j = k++)
    {
        const engine::Vec2& pk = polygon[k];
        const engine::Vec2& pj = polygon[j];
        // The two y tests differ only when the edge crosses the point's height, which also rules
        // out horizontal edges and so a division by zero. In a square from 0 to 10, the point (5,
        // 5) lies left of the right edge only: one flip, so it is inside.
        if ((pk.y >= point.y) != (pj.y >= point.y) &&
            point.x <= (pj.x - pk.x) * (point.y - pk.y) / (pj.y - pk.y) + pk.x)
            inside = !inside;
    }
    return inside;
}

void CustomAnimation::update(float)
{
    if (!ball || !collisionBone)
        return;
    ballRect = ball->getBallBoundingBox();
    colliderDetector = collisionBone->getColliderDetector();
    if (!colliderDetector || colliderDetector->getColliderBodyList().empty())
        return;
    colliderBody = colliderDetector->getColliderBodyList().front();
    contour.clear();
    engine::Vec2 offset = getPosition();
    for (const engine::Vec2& v : colliderBody->getCalculatedVertexList())
        contour.push_back(engine::Vec2(v.x + offset.x, v.y + offset.y));
    isBallInside = containsPoint(contour, engine::Vec2(ballRect.getMidX(), ballRect.getMidY()));
    if (isBallInside)
    {
        // The listener runs before the test is unscheduled, so a StartUpdate made from inside it
        // does not last. A binder from makeFrameEventBinder has no collision function and ignores
        // this call.
        if (listener)
            listener->Execute(true);
        unscheduleUpdate();
    }
}
