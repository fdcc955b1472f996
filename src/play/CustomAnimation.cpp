#include "play/CustomAnimation.h"

#include <algorithm>

#include "engine/Log.h"

// The least wrapper the match flow needs (the event board, the tutorial
// hand); the figures' owner replaces it with the full one.

CustomAnimation::CustomAnimation(std::string folder) : assetFolder(std::move(folder))
{
    setIgnoreAnchorPointForPosition(true);
}

CustomAnimation::~CustomAnimation()
{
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
    const std::string path = assetFolder + "/" + name + ".ExportJson";
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
    engine::Armature* armature = engine::Armature::create(name);
    armature->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    armature->setVisible(!hide);
    const int index = static_cast<int>(armatures.size());
    armature->getAnimation()->setFrameEventCallFunc(
        [this](engine::Bone* bone, const std::string& event, int origin, int current) {
            OnFrameEvent(bone, event, origin, current);
        });
    (void)index;
    addChild(armature);
    armatures.push_back(armature);
}

void CustomAnimation::AddtAnimFile(const std::string& name, engine::Vec2)
{
    addArmature(name, !armatures.empty());
    if (armatures.size() == 1)
        currentArmatureIndex = 0;
    refreshContentSize();
}

void CustomAnimation::refreshContentSize()
{
    if (!armatures.empty())
        setContentSize(armatures[0]->getContentSize());
}

void CustomAnimation::PlayAnimtioan(int armatureIndex, int movementIndex, bool)
{
    if (armatureIndex < 0 || armatureIndex >= static_cast<int>(armatures.size()))
        return;
    if (armatureIndex != currentArmatureIndex)
        armatures[currentArmatureIndex]->setVisible(false);
    currentArmatureIndex = armatureIndex;
    currentMovementIndex = movementIndex;
    engine::Armature* armature = armatures[armatureIndex];
    armature->setVisible(true);
    armature->getAnimation()->playWithIndex(movementIndex);
}

void CustomAnimation::pauseCurrentAnimation()
{
    if (engine::Armature* a = getArmature(currentArmatureIndex))
        a->getAnimation()->pause();
}

void CustomAnimation::resumeCurrentAnimation()
{
    if (engine::Armature* a = getArmature(currentArmatureIndex))
        a->getAnimation()->resume();
}

void CustomAnimation::ChangeAnimationSpeed(int armatureIndex, int, float speedScale)
{
    if (engine::Armature* a = getArmature(armatureIndex))
    {
        a->setVisible(true);
        a->getAnimation()->setSpeedScale(speedScale);
    }
}

void CustomAnimation::stopAnimation(int, int, bool)
{
    if (engine::Armature* a = getArmature(currentArmatureIndex))
        a->getAnimation()->stop();
}

void CustomAnimation::getCollisionBone(const char*) {}

void CustomAnimation::StartUpdate() {}

void CustomAnimation::OnFrameEvent(engine::Bone* bone, const std::string& eventName,
                                   int originFrameIndex, int currentFrameIndex)
{
    if (listener)
        listener->CallFrameEventFunction(bone, eventName, originFrameIndex, currentFrameIndex);
}

void CustomAnimation::OnanimationLoaded(const char*) {}

void CustomAnimation::update(float) {}

engine::Armature* CustomAnimation::getArmature(int index) const
{
    if (index < 0 || index >= static_cast<int>(armatures.size()))
        return nullptr;
    return armatures[index];
}

bool CustomAnimation::containsPoint(const std::vector<engine::Vec2>& polygon, engine::Vec2 p)
{
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const engine::Vec2& a = polygon[i];
        const engine::Vec2& b = polygon[j];
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x))
            inside = !inside;
    }
    return inside;
}
