/*
 * Draws the wicket-keeper and slides him sideways along a fixed y. moveKeeper(x, time) works out a
 * speed, enableKeeper(true) starts the slide with the take animation, and each updateKeeper call
 * then advances one 0.016 s step until the planned time has passed. resetKeeper puts him back at
 * his start. All of this acts on currentAnimation, which offline is the one figure and online is
 * whichever of two figures changeInnings_keeper chose.
 */
#include "play/Keeper.h"

#include <cmath>

#include "core/MainstateManager.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "play/CustomAnimation.h"
#include "play/KitRecolour.h"

namespace {
}  // namespace

Keeper* Keeper::create()
{
    return engine::createHelper(new (std::nothrow) Keeper());
}

bool Keeper::init()
{
    if (!engine::Node::init())
        return false;
    engine::log("creating Keeper...");
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    isMoving = false;
    // In a window 720 high this is (-25, 300); resetKeeper brings him back here after a slide.
    keeperStartPosition = engine::Vec2(-25, win.height * 0.5f - 60);
    online = MainstateManager::getInstance()->getGamemode() == MULTIPLAYER;
    auto* cache = engine::SpriteFrameCache::getInstance();
    if (online)
    {
        // The kit must be set before the sheet is loaded, since loading is when the colours are
        // applied. That is why the two sides go strictly in turn: user kit, user sheet, opponent
        // kit, opponent sheet.
        useKitForNextSheets(MainstateManager::getMultiplayerUserJerseyColor(),
                            MainstateManager::getMultiplayerUserStripeColor());
        userAnimation = new CustomAnimation("animation/keeper");
        cache->SetColorChangeValue(true);
        userAnimation->AddtAnimFile("wicket_keeper");
        userAnimation->setPosition(keeperStartPosition);
        addChild(userAnimation);
        userAnimation->setVisible(false);
        useKitForNextSheets(MainstateManager::getMultiplayerOpponentJerseyColor(),
                            MainstateManager::getMultiplayerOpponentStripeColor());
        opponentAnimation = new CustomAnimation("animation/keeper_opponent");
        cache->SetColorChangeValue(true);
        opponentAnimation->AddtAnimFile("opponent_wicket_keeper");
        opponentAnimation->setPosition(keeperStartPosition);
        addChild(opponentAnimation);
        // Online both figures start hidden; neither shows until changeInnings_keeper picks one.
        opponentAnimation->setVisible(false);
        currentAnimation = userAnimation;
    }
    else
    {
        // The sheets take the kit last given to the sprite-frame cache: the
        // fielding side's, set by the fielders' load step just before.
        currentAnimation = new CustomAnimation("animation/keeper");
        cache->SetColorChangeValue(true);
        currentAnimation->AddtAnimFile("wicket_keeper");
        currentAnimation->setPosition(keeperStartPosition);
        addChild(currentAnimation);
    }
    catchTime = 0.25f;
    engine::log("created Keeper...");
    return true;
}

Keeper::~Keeper()
{
    auto* data = engine::ArmatureDataManager::getInstance();
    data->removeArmatureFileInfo("animation/keeper/wicket_keeper.ExportJson");
    data->removeArmatureFileInfo("animation/keeper_opponent/opponent_wicket_keeper.ExportJson");
    removeAllChildren();
    // The figures were made with plain new, so they are deleted here, after the node has let go of
    // its children. Online currentAnimation only points at one of the two and must not be deleted
    // as well.
    if (online)
    {
        delete userAnimation;
        delete opponentAnimation;
    }
    else
    {
        delete currentAnimation;
    }
    currentAnimation = userAnimation = opponentAnimation = nullptr;
}

void Keeper::playKeeperAnimation(int id)
{
    currentAnimation->PlayAnimtioan(0, id, false);
}

void Keeper::moveKeeper(float x, float time)
{
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // A take point at or behind the bounce gives no time to move: stay put.
    if (!(time > 0.0f) || !std::isfinite(x))
    {
        moveSpeed = 0.0f;
        moveClock = 0.0f;
        moveTime = 0.0f;
        return;
    }
    // The target in the figure's own x is x minus half the window plus 30. With a window 1280
    // wide, x 600, the keeper at -25 and 0.5 s, the speed is (640 - 600 - 25 - 30) / 0.5 = -30.
    // moveKeeper subtracts it, so he goes right by 0.48 a step towards -10.
    moveSpeed = (win.width * 0.5f - x + currentAnimation->getPosition().x - 30.0f) / time;
    moveClock = 0.0f;
    moveTime = time;
}

void Keeper::enableKeeper(bool enable)
{
    isMoving = enable;
    if (enable)
        playKeeperAnimation(KEEPER_TAKE);
}

void Keeper::updateKeeper()
{
    if (!isMoving)
        return;
    moveKeeper();
    moveClock += 0.016f;
}

void Keeper::moveKeeper()
{
    // Only the flag is cleared, so the take animation plays on, and this last step still moves
    // him.
    if (moveClock > moveTime)
        enableKeeper(false);
    engine::Vec2 p = currentAnimation->getPosition();
    currentAnimation->setPosition(engine::Vec2(p.x - moveSpeed * 0.016f, p.y));
}

engine::Size Keeper::getKeeperSize() const
{
    return currentAnimation->getContentSize();
}

engine::Vec2 Keeper::getKeeperAnimationPosition() const
{
    return currentAnimation->getPosition();
}

void Keeper::resetKeeper()
{
    currentAnimation->setPosition(keeperStartPosition);
    playKeeperAnimation(KEEPER_STANCE);
}

void Keeper::pauseAnimation(bool pause)
{
    engine::Armature* armature = currentAnimation->getArmature(0);
    if (!armature)
        return;
    if (pause)
        armature->pause();
    else
        armature->resume();
}

void Keeper::changeInnings_keeper()
{
    if (!online)
        return;
    // The keeper belongs to the fielding side, so the opponent's figure shows while the user bats.
    // The old figure is hidden before the pointer changes, or both would stay on screen.
    currentAnimation->setVisible(false);
    currentAnimation =
        MainstateManager::getInstance()->getIsUserBatting() ? opponentAnimation : userAnimation;
    currentAnimation->setVisible(true);
}
