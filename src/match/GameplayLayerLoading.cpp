// The pitch view's loading steps, run one per frame by the match root while
// its loading screen shows: the ground, the figures, the fielders and the
// field ball, each ready before play starts.

#include "core/MainstateManager.h"
#include "engine/Log.h"
#include "fielding/Feilder.h"
#include "fielding/FeilderManager.h"
#include "fielding/FieldBall.h"
#include "fielding/Ground.h"
#include "match/GameplayLayer.h"
#include "play/KitRecolour.h"
#include "play/PitchPointer.h"
#include "scoring/ScoreCard.h"

// ---- load steps --------------------------------------------------------------------------

void GameplayLayer::Load_1()
{
    // This step must come first: the later steps place things by windowSize and choose teams by
    // isUserBatting, both set here.
    isMultiplayerDeliveryStarted = false;
    windowSize = engine::Director::getInstance()->getVisibleSize();
    isCameraNavigation = false;
    updateTimer = ballcycleUpdateTime = 0.0f;
    // The state is ready for the first ball, but nothing advances it yet, because the match root
    // schedules this layer's update only after loading has ended.
    currentState = GAMEPLAY_NEW_BALL;
    isPitchPointSelection = isPitchPointerMoved = false;
    // The totals come from the stored record of the current innings, so the counters continue from
    // that record and do not assume zero.
    counters.load(manager()->getInningStats(manager()->getCurrentInningsIndex()));
    ballInPlay().clear();
    currentBallIndex = 0;
    bowlerRunningTime = ballUpdateStartTime = 0.0f;
    touchPreviousPoint = touchStartPoint = engine::Vec2();
    isUserBatting = manager()->getIsUserBatting();
    setPauseState(PAUSE_NONE);
}

void GameplayLayer::Load_2()
{
    float W = windowSize.width, H = windowSize.height;
    pitchPointer = PitchPointer::create();
    pitchPointer->setPitchPointerPosition(W / 2, H / 2 + 80);
    addChild(pitchPointer);
    engine::Size marker = pitchPointer->getPitchPointerSize();
    // The ranges are kept as (lowest, highest) and drawn in by the marker's size. With W = 1280
    // and a marker 40 wide, x runs from 640 - 250 + 40 = 430 to 640 + 250 - 40 = 850. The y band
    // is only 100 points tall, so a marker higher than 50 would put the lowest value above the
    // highest, which std::clamp in onTouchMoved does not allow.
    pitchPointerXLimits =
        engine::Vec2(W * 0.5f - 250 + marker.width, W * 0.5f + 250 - marker.width);
    pitchPointerYLimits =
        engine::Vec2(H * 0.5f + 100 + marker.height, H * 0.5f + 200 - marker.height);
    ground = Ground::create();
    ground->setPosition(engine::Vec2(W / 2, H / 2));
    // The negative order draws the ground behind the marker, fielders and balls, which are added
    // at the default order, even though some are added earlier or later than it.
    addChild(ground, -10);
}

void GameplayLayer::Load_4()
{
    fieldBall = FieldBall::create();
    fieldBall->setInitialPosition(windowSize.width / 2, windowSize.height / 2, 0);
    fieldBall->setVisible(false);
    addChild(fieldBall);
}

// Builds one fielder figure with its shadow and name label, and hands the label back through the
// reference parameter so the caller chooses which array keeps it.
CustomAnimation* GameplayLayer::makeFielderFigure(const std::string& folder,
                                                  const std::string& prefix, engine::Label*& label,
                                                  const char* labelText)
{
    auto* figure = new CustomAnimation(folder);
    for (int k = 0; k < 5; ++k) figure->AddtAnimFile(prefix + kFielderFiles[k]);
    // The five files become armatures 0 to 4 of one figure. Hiding 1 to 4 leaves only the first
    // showing; otherwise the poses would be drawn on top of each other.
    for (int k = 1; k < 5; ++k)
        if (engine::Armature* armature = figure->getArmature(k))
            armature->setVisible(false);
    addChild(figure);
    figure->setScale(0.75f);
    auto* shadow = engine::Sprite::create("ingame/fielder_shadow.png");
    shadow->setPosition(engine::Vec2(0, 8));
    // The shadow goes behind the figure and the label in front. As children, both follow its
    // movement and its 0.75 scale.
    figure->addChild(shadow, -1);
    // 18 points at the figure's 0.75 scale: readable over the field view's grass.
    label = engine::Label::create(labelText, "fonts/ms_gothic.ttf", 18);
    label->setColor(engine::Rgb(255, 255, 255));
    label->setPosition(engine::Vec2(0, 75));
    figure->addChild(label, 1);
    return figure;
}

void GameplayLayer::Load_6()
{
    engine::log(" GameplayLayer => Creating Fielders....");
    FeilderManager* fielding = FeilderManager::getInstance();
    // The manager is shared and the loops below append, so entries left from an earlier match
    // would push the new fielders away from indices 0 to 8.
    fielding->fielders.clear();
    if (!online)
    {
        // The fielders wear the kit of the side that is not batting: the opponent's when the user
        // bats, the user's own otherwise.
        TeamName team =
            MainstateManager::getTeamnameById(isUserBatting ? manager()->getSelectedOpponentTeam()
                                                            : manager()->getSelectedPlayerTeam());
        // The colours apply to the sheets loaded next, so this call must stay ahead of the loop
        // that builds the figures.
        useKitForNextSheets(team.jerseyColor, team.stripeColor);
        for (int i = 0; i < 9; ++i)
        {
            fielders[i] = new Feilder();
            fielders[i]->animation =
                makeFielderFigure("animation/Fielder", "", fielderNameLabels[i], "");
            fielders[i]->setcolliosnCallback();
            fielders[i]->setTargetFeilder(fielders[i]->animation);
            fielding->fielders.push_back(fielders[i]);
            fielderIds[i] = i;
        }
    }
    else
    {
        // Online both sides' figures are built, eighteen in all, each nine after its own kit is
        // chosen. The opponent's come from a separate folder and prefix.
        useKitForNextSheets(MainstateManager::getMultiplayerUserJerseyColor(),
                            MainstateManager::getMultiplayerUserStripeColor());
        for (int i = 0; i < 9; ++i)
            userFielderAnimations[i] =
                makeFielderFigure("animation/Fielder", "", userFielderNameLabels[i], " ");
        useKitForNextSheets(MainstateManager::getMultiplayerOpponentJerseyColor(),
                            MainstateManager::getMultiplayerOpponentStripeColor());
        for (int i = 0; i < 9; ++i)
            opponentFielderAnimations[i] = makeFielderFigure(
                "animation/Fielder_opponent", "opponent_", opponentFielderNameLabels[i], " ");
        for (int i = 0; i < 9; ++i)
        {
            fielders[i] = new Feilder();
            // Both figures report their frame events to this fielder.
            fielders[i]->animation = opponentFielderAnimations[i];
            fielders[i]->setcolliosnCallback();
            // The user's figure is assigned last, so it is the one each fielder holds when loading
            // ends, and the label array below is set to match it.
            fielders[i]->animation = userFielderAnimations[i];
            fielders[i]->setcolliosnCallback();
            fielding->fielders.push_back(fielders[i]);
            fielderNameLabels[i] = userFielderNameLabels[i];
            fielderIds[i] = i;
        }
    }
    // This list must belong to the same side as the fielders: the other team's players when the
    // user bats, the user's selection when the user bowls.
    fieldingPlayers =
        isUserBatting ? manager()->getAiteamData() : manager()->getSelectedPlayersData();
    engine::log(" GameplayLayer => Created Fielders....");
}

void GameplayLayer::Load_7()
{
    touchListener = engine::TouchListener::create();
    // With swallowing on, a touch that onTouchBegan accepts is not passed on to listeners behind
    // this one. That is why onTouchBegan has to decline the touches it does not need.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
        onTouchMoved(t, e);
    };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        onTouchEnded(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher()->addListenerForNode(touchListener, this);
}

void GameplayLayer::Load_8()
{
    engine::log("creating Menu");
    auto* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2(0, 0));
    addChild(menu);
    engine::log("created Menu");
    engine::log("creating ball");
    ballSprite = engine::Sprite::create("ingame/ball.png");
    ballShadowSprite = engine::Sprite::create("ingame/ball_shadow.png");
    ballSprite->setScale(0.8f);
    ballShadowSprite->setScale(0.8f);
    addChild(ballSprite);
    addChild(ballShadowSprite);
    // Both pictures stay hidden until a throw needs them.
    ballSprite->setVisible(false);
    ballShadowSprite->setVisible(false);
    engine::log("created GameplayLayer");
}
