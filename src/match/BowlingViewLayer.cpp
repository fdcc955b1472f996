/*
 * Holds the keeper, batsman, ball, bowler and umpire of the bowling view and brings them in by
 * stages. Load_1 to Load_4 create them; the load_ methods then pass a fixed index to the batsman
 * or bowler, so Load_2 has to come before any shot and Load_4 before any bowler animation.
 * resetBowlingViewLayer puts them all back to their starting state. Separately, a gameplay event
 * with id 0 goes through the pitch's viewer to ActionViewer, which plays its armature.
 */
#include "match/BowlingViewLayer.h"

#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "match/GameplayLayer.h"
#include "play/Batsman.h"
#include "play/Bowler.h"
#include "play/BowlingBall.h"
#include "play/CustomAnimation.h"
#include "play/Keeper.h"

namespace {
const char* const kUmpireFile = "animation/umpire_animation/umpire_animation.ExportJson";
}

BowlingViewLayer* BowlingViewLayer::create()
{
    return engine::createHelper(new (std::nothrow) BowlingViewLayer());
}

bool BowlingViewLayer::init()
{
    if (!engine::Layer::init())
        return false;
    engine::log("creating BowlingViewLayer");
    createLayer();
    engine::log("BowlingViewLayer created");
    return true;
}

BowlingViewLayer::~BowlingViewLayer()
{
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kUmpireFile);
    // The children are detached before the umpire is deleted. He was made with plain new and is
    // deleted by hand, so the other order would leave the child list pointing at a freed node.
    removeAllChildren();
    delete umpireAnimation;
    umpireAnimation = nullptr;
}

void BowlingViewLayer::Load_1()
{
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    keeper = Keeper::create();
    keeper->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.5f));
    addChild(keeper);
}

void BowlingViewLayer::Load_2()
{
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    batsman = Batsman::create();
    batsman->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(batsman);
}

void BowlingViewLayer::Load_3()
{
    bowlingBall = BowlingBall::create();
    addChild(bowlingBall);
}

void BowlingViewLayer::Load_4()
{
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    bowler = Bowler::create();
    bowler->setPosition(engine::Vec2(win.width / 2 - 100, -20));
    addChild(bowler);

    umpireAnimation = new CustomAnimation("animation/umpire_animation");
    // The umpire keeps the colours of his own sheets.
    engine::SpriteFrameCache::getInstance()->SetColorChangeValue(false);
    umpireAnimation->setPosition(engine::Vec2(win.width / 2, 35));
    // The colour setting above has to be off by the time this call loads the umpire's sheets, so
    // keep the two in this order.
    umpireAnimation->AddtAnimFile("umpire_animation", engine::Vec2(0.5f, 0.5f));
    // The z order of 10 keeps the umpire in front of the keeper, batsman, ball and bowler, which
    // are added without one.
    addChild(umpireAnimation, 10);
    if (engine::Armature* armature = umpireAnimation->getArmature(0))
        armature->setScale(1.25f);
}

// The shot loaders differ only in the index they pass, 0 here up to 14 for the idle stance. They
// use the batsman without a null check.
void BowlingViewLayer::load_offdrive()
{
    batsman->loadBatsmanShot(0);
}
void BowlingViewLayer::load_sweep()
{
    batsman->loadBatsmanShot(1);
}
void BowlingViewLayer::load_squaredrive()
{
    batsman->loadBatsmanShot(2);
}
void BowlingViewLayer::load_pull()
{
    batsman->loadBatsmanShot(3);
}
void BowlingViewLayer::load_defense()
{
    batsman->loadBatsmanShot(4);
}
void BowlingViewLayer::load_latecut()
{
    batsman->loadBatsmanShot(5);
}
void BowlingViewLayer::load_ondrive()
{
    batsman->loadBatsmanShot(6);
}
void BowlingViewLayer::load_legglance()
{
    batsman->loadBatsmanShot(7);
}
void BowlingViewLayer::load_straightdrive()
{
    batsman->loadBatsmanShot(8);
}
void BowlingViewLayer::load_offloft()
{
    batsman->loadBatsmanShot(9);
}
void BowlingViewLayer::load_straightloft()
{
    batsman->loadBatsmanShot(10);
}
void BowlingViewLayer::load_slogsweep()
{
    batsman->loadBatsmanShot(11);
}
void BowlingViewLayer::load_reversesweep()
{
    batsman->loadBatsmanShot(12);
}
void BowlingViewLayer::load_hook()
{
    batsman->loadBatsmanShot(13);
}
void BowlingViewLayer::load_idle()
{
    batsman->loadBatsmanShot(14);
}

void BowlingViewLayer::load_fastBowler()
{
    bowler->loadBowlerAnimations(0);
}
void BowlingViewLayer::load_legspinBowler()
{
    bowler->loadBowlerAnimations(1);
}
void BowlingViewLayer::load_offspinBowler()
{
    bowler->loadBowlerAnimations(2);
}
void BowlingViewLayer::load_idleBowler()
{
    // The idle bowler needs two animation sets, while each bowling style above loads one.
    bowler->loadBowlerAnimations(3);
    bowler->loadBowlerAnimations(4);
}

// The movement is an UmpireAnimations index. Before Load_4 there is no umpire and the call does
// nothing.
void BowlingViewLayer::playEmpireAnimation(int movement)
{
    if (umpireAnimation)
        umpireAnimation->PlayAnimtioan(0, movement, false);
}

// Each actor is tested, so a reset is possible while some of them have not been loaded. The info
// of bowler and batsman is shown only after both have been reset and the umpire is back in his
// idle movement.
void BowlingViewLayer::resetBowlingViewLayer()
{
    if (bowlingBall)
        bowlingBall->resetBowlingBall();
    if (batsman)
        batsman->resetBatsman();
    if (keeper)
        keeper->resetKeeper();
    if (bowler)
        bowler->resetBowler();
    playEmpireAnimation(UMPIRE_IDLE);
    if (bowler)
        bowler->showBowlerInfo(true);
    if (batsman)
        batsman->showBatsmanInfo(true);
}

void ActionViewer::playAction(short id)
{
    setVisible(true);
    // Only id 0 has an action; any other id just makes the viewer visible.
    if (id == 0 && armature)
    {
        armature->setVisible(true);
        if (auto* arm = dynamic_cast<engine::Armature*>(armature))
            arm->getAnimation()->playWithIndex(0, -1, -1);
    }
}

void GamePlayEvents::onGameplayEvent(short id)
{
    if (id != 0)
        return;
    // With no pitch, or with a viewer of another type, the event is dropped without effect.
    GameplayLayer* pitch = GameplayLayer::getInstance();
    if (!pitch)
        return;
    if (auto* viewer = dynamic_cast<ActionViewer*>(pitch->getGameActionsViewer()))
        viewer->playAction(0);
}
