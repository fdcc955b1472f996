/*
 * Moves the bounce marker and shows when its point is settled. setNextPoint turns the distance to
 * the target into a velocity, and each updatePitchPointer call applies 0.016 s of it.
 * onPitchPointerFixed then freezes the animation and lets the engine's update shrink the marker,
 * until startPitchPointer undoes both for the next ball.
 */
#include "play/PitchPointer.h"

#include "core/MainstateManager.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "play/CustomAnimation.h"

PitchPointer* PitchPointer::create()
{
    return engine::createHelper(new (std::nothrow) PitchPointer());
}

bool PitchPointer::init()
{
    if (!engine::Node::init())
        return false;
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    targetPoint = engine::Vec2(win.width * 0.5f, win.height * 0.5f);
    pointerAnimation = new CustomAnimation("animation/pitch_pointer");
    addChild(pointerAnimation);
    pointerAnimation->AddtAnimFile("PitchPointerAnimation");
    pointerAnimation->PlayAnimtioan(0, 0, false);
    // Read only after the sheet is loaded and playing, as the size comes from the animation.
    pointerSize = pointerAnimation->getContentSize();
    return true;
}

PitchPointer::~PitchPointer()
{
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(
        "animation/pitch_pointer/PitchPointerAnimation.ExportJson");
    if (pointerAnimation)
    {
        // Taken off the node before the delete, so the node keeps no pointer to a dead child.
        pointerAnimation->removeFromParent();
        delete pointerAnimation;
        pointerAnimation = nullptr;
    }
}

void PitchPointer::setNextPoint(float x, float y)
{
    targetPoint = engine::Vec2(x, y);
    // Measured from where the marker is now. For a target 100 points away the step is 1.6 points
    // when the user bats and 0.32 when he bowls.
    engine::Vec2 delta(x - getPosition().x, y - getPosition().y);
    // The user batting sees the marker arrive in a second; the user bowling gets
    // five seconds to move it himself.
    if (MainstateManager::getInstance()->getIsUserBatting())
        pointerVelocity = delta;
    else
        pointerVelocity = engine::Vec2(delta.x / 5.0f, delta.y / 5.0f);
}

void PitchPointer::updatePitchPointer()
{
    // The velocity stays as set until the next setNextPoint, so the distance covered depends on
    // how often this is called.
    setPitchPointerPosition(getPosition().x + pointerVelocity.x * 0.016f,
                            getPosition().y + pointerVelocity.y * 0.016f);
}

void PitchPointer::onPitchPointerFixed()
{
    pointerAnimation->pauseCurrentAnimation();
    scheduleUpdate();
}

void PitchPointer::startPitchPointer()
{
    pointerAnimation->PlayAnimtioan(0, 0, false);
    pointerAnimation->setScale(1.0f);
    unscheduleUpdate();
}

void PitchPointer::update(float)
{
    // From full size this takes about 35 frames; after that update leaves the scale alone.
    if (pointerAnimation->getScaleX() > 0.65f)
        pointerAnimation->setScale(pointerAnimation->getScaleX() - 0.01f);
}

void PitchPointer::showPitchPointer(bool show)
{
    pointerAnimation->setVisible(show);
}
