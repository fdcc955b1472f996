#include "play/Batsman.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "competitions/TournamentManager.h"
#include "competitions/WorldTourManager.h"
#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Actions.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "play/BallInPlay.h"
#include "play/BatsmanTiming.h"
#include "play/BattingMatch.h"
#include "play/KitRecolour.h"
#include "play/MessageIds.h"

namespace {

constexpr float kStep = 0.016f;

MainstateManager* manager()
{
    return MainstateManager::getInstance();
}

bool userBats()
{
    return manager()->getIsUserBatting();
}

int gameMode()
{
    return manager()->getGamemode();
}

bool battingTutorialDone()
{
    return manager()->gameTutorialRms.battingTutorialDone;
}

std::string twoDecimals(float v)
{
    return MainstateManager::convertFloatToString(v);
}

void showTimer(float err, bool late)
{
    if (BatsmanTiming* timing = batsmanOverlay().batsmanTiming())
        timing->setTimer(err, late);
}

}  // namespace

Batsman* Batsman::create()
{
    return engine::createHelper(new (std::nothrow) Batsman());
}

Batsman::Batsman() = default;

Batsman::~Batsman()
{
    engine::ArmatureDataManager* data = engine::ArmatureDataManager::getInstance();
    for (const char* file : kBatsmanShotFiles)
    {
        data->removeArmatureFileInfo(std::string(kBatsmanFolder) + "/" + file + ".ExportJson");
        data->removeArmatureFileInfo(std::string(kOpponentBatsmanFolder) + "/opponent_" + file +
                                     ".ExportJson");
    }
    removeAllChildren();
    delete ownArmature;
    delete opponentArmature;
}

bool Batsman::init()
{
    if (!engine::Node::init())
        return false;
    engine::log("creating Batsman...");
    shotVelocity = 100.0f;
    shotDirection = 0.0f;
    shotElevation = 45.0f;
    perfectFrameTime = batting::kPerfectFrameTime;
    moveStarted = moveStepping = false;
    moveSpeed = moveClock = moveDuration = 0.0f;
    currentShot = 0;
    lastSector = 0;
    forcedPadHit = false;
    lastShotKind = SWIPE_NONE;
    lbwAppeal = lbwOut = 0;
    lastShotMessage = ShotMessage();
    online = gameMode() == MULTIPLAYER;

    battingPlayers = userBats() ? manager()->getSelectedPlayersData() : manager()->getAiteamData();
    creaseState.clear();

    ownArmature = new CustomAnimation(kBatsmanFolder);
    basePosition = engine::Vec2(0.0f, 180.0f);
    ownArmature->setPosition(basePosition);
    addChild(ownArmature);
    if (online)
    {
        opponentArmature = new CustomAnimation(kOpponentBatsmanFolder);
        opponentArmature->setPosition(basePosition);
        addChild(opponentArmature);
        opponentArmature->setVisible(false);
    }
    currentArmature = ownArmature;

    loadPerfectFrames();
    batsmanMaxTiming = batting::kDefaultMaxTiming;
    for (int& s : recentShots) s = SHOT_DEFENCE;

    infoPanel = engine::Sprite::create("ingame/ingame_player_info_bg.png");
    if (infoPanel)
    {
        const engine::Vec2 at = currentArmature->getPosition();
        infoPanel->setPosition(engine::Vec2(at.x + 150.0f, at.y + 130.0f));
        addChild(infoPanel);
        infoPanel->setVisible(false);
        const engine::Size size = infoPanel->getContentSize();
        nameLabel = engine::Label::create("Name", "fonts/ms_gothic.ttf", 18);
        if (nameLabel)
        {
            nameLabel->setPosition(engine::Vec2(size.width / 2, size.height - 20));
            infoPanel->addChild(nameLabel);
        }
        skillLabel = engine::Label::create("Skill :", "fonts/ms_gothic.ttf", 18);
        if (skillLabel)
        {
            skillLabel->setPosition(engine::Vec2(size.width / 2, 22));
            skillLabel->setColor(engine::Rgb(0, 0, 0));
            infoPanel->addChild(skillLabel);
        }
    }
    engine::log("created Batsman...");
    return true;
}

void Batsman::OnFrameEventCalled(engine::Bone*, const std::string&, int, int)
{
    engine::log("Event..");
}

// ---- loading -----------------------------------------------------------------------

void Batsman::loadBatsmanShot(int id)
{
    if (!isValidShotId(id))
    {
        engine::log("Batsman: no shot file %d", id);
        return;
    }
    KitColor jersey;
    KitColor stripe;
    if (online)
    {
        jersey = MainstateManager::getMultiplayerUserJerseyColor();
        stripe = MainstateManager::getMultiplayerUserStripeColor();
    }
    else
    {
        const int team =
            userBats() ? manager()->getSelectedPlayerTeam() : manager()->getSelectedOpponentTeam();
        const TeamName t = MainstateManager::getTeamnameById(team);
        jersey = t.jerseyColor;
        stripe = t.stripeColor;
    }
    useKitForNextSheets(jersey, stripe);
    currentArmature->AddtAnimFile(kBatsmanShotFiles[id], engine::Vec2());
    if (online && opponentArmature)
    {
        useKitForNextSheets(MainstateManager::getMultiplayerOpponentJerseyColor(),
                            MainstateManager::getMultiplayerOpponentStripeColor());
        opponentArmature->AddtAnimFile(std::string("opponent_") + kBatsmanShotFiles[id],
                                       engine::Vec2());
    }
    // Sheets loaded after the batsman keep their own colours.
    engine::SpriteFrameCache::getInstance()->SetColorChangeValue(false);
}

// ---- the figure ----------------------------------------------------------------------

float Batsman::centreLine() const
{
    return engine::Director::getInstance()->getVisibleSize().width * 0.5f;
}

engine::Vec2 Batsman::screenPosition() const
{
    const engine::Vec2 a = getBatsmanAnimationPosition();
    return engine::Vec2(getPosition().x + a.x, getPosition().y + a.y);
}

engine::Vec2 Batsman::getBatsmanAnimationPosition() const
{
    return currentArmature ? currentArmature->getPosition() : basePosition;
}

void Batsman::updateBatsman()
{
    if (!moveStarted)
        return;
    if (moveStepping)
        moveBatsman();
    moveClock += kStep;
}

void Batsman::moveBatsman(float distance, float duration)
{
    if (!std::isfinite(distance) || !std::isfinite(duration) || duration <= 0.0f)
    {
        engine::log("Batsman: move of %f over %f dropped", distance, duration);
        return;
    }
    moveStarted = true;
    moveStepping = true;
    moveClock = 0.0f;
    moveDuration = duration;
    moveSpeed = distance / duration;
}

void Batsman::moveBatsman()
{
    if (moveClock >= moveDuration)
    {
        moveStepping = false;
        if (userBats())
        {
            if (loftHintPending && batsmanOverlay().tutorialCreated())
                batsmanOverlay().enableLoftBtnTutorial(true);
            loftHintPending = false;
        }
    }
    if (!currentArmature)
        return;
    float x = currentArmature->getPositionX() + moveSpeed * kStep;
    // The left-hander's band is not the right-hander's mirrored: he may step
    // further to his off side.
    if (isRightHanded)
        x = std::clamp(x, basePosition.x - 90.0f, basePosition.x + 50.0f);
    else
        x = std::clamp(x, -basePosition.x - 50.0f, basePosition.x + 120.0f);
    currentArmature->setPositionX(x);
}

void Batsman::setRighthandBatsman(bool right)
{
    isRightHanded = right;
    if (!currentArmature)
        return;
    if (right)
    {
        currentArmature->setScaleX(1.0f);
        currentArmature->setPosition(basePosition);
    }
    else
    {
        currentArmature->setScaleX(-1.0f);
        currentArmature->setPosition(engine::Vec2(-basePosition.x, basePosition.y));
    }
}

void Batsman::playAnimation()
{
    engine::log("currentBatsmanShot = %d", currentShot);
    if (currentArmature)
        currentArmature->PlayAnimtioan(currentShot, 0, false);
}

void Batsman::playBattingShot()
{
    batsmanPitchView().playShot(shotVelocity, shotDirection, shotElevation);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.25f),
                                 engine::CallFunc::create([this] { onAnimationCompleted(); })));
}

void Batsman::onAnimationCompleted()
{
    if (currentShot == SHOT_DEFENCE || currentShot == SHOT_IDLE)
        return;
    batsmanPitchView().enableCameraNavigation(true);
    batsmanPitchView().changeGameView(FIELD_VIEW);
    batsmanOverlay().fieldBallUpdateWithFieldView();
    manager()->showBannerAds(1);
}

void Batsman::pauseAnimation(bool pause)
{
    if (!currentArmature)
        return;
    if (pause)
        currentArmature->pauseCurrentAnimation();
    else
        currentArmature->resumeCurrentAnimation();
}

void Batsman::showBatsmanInfo(bool show)
{
    // The name panel is kept but never shown.
    if (!infoPanel)
        return;
    infoPanel->setVisible(show);
    infoPanel->setVisible(false);
}

void Batsman::resetBatsman()
{
    engine::log("resetBatsman");
    lbwAppeal = lbwOut = 0;
    if (currentArmature)
    {
        currentArmature->PlayAnimtioan(SHOT_IDLE, 0, false);
        currentArmature->setPosition(isRightHanded ? basePosition
                                                   : engine::Vec2(-basePosition.x, basePosition.y));
    }
    forcedPadHit = false;
    shotDirection = 270.0f;
    shotVelocity = 50.0f;
    shotElevation = 10.0f;
    currentShot = SHOT_IDLE;
    if (batsmanPitchView().totalBallsBowled() % 3 == 0 && userBats())
        changeAiFieldSetting();
}

void Batsman::enableBatsmanCollision()
{
    if (currentArmature)
        currentArmature->StartUpdate();
}

// ---- the user's shot ----------------------------------------------------------------------

int Batsman::storedStrength(int shot) const
{
    const int s = batting::ContactTables::checked(shot);
    return std::clamp(manager()->userStats.shotStrength[s], 0, 100);
}

void Batsman::playUserShot(float angle, int kind, bool played)
{
    if (!std::isfinite(angle))
    {
        engine::log("Batsman: swipe angle %f dropped", angle);
        return;
    }
    const int shot = chooseSwipeShot(angle, kind);

    // Until it is judged the shot may hit and animate; its start is read on
    // the ball-cycle clock, against the delivery's arrival at the batsman.
    SwipeFlags flags;
    batsmanDelivery().setCanHitShot(true);
    batsmanDelivery().setCanPlayAnimation(true);
    currentShot = played ? shot : SHOT_IDLE;
    shotStartTime = batsmanPitchView().ballcycleTime();
    perfectFrameTime = batting::kPerfectFrameTime;
    const float arrival =
        batsmanPitchView().ballUpdateStartTime() + batsmanDelivery().timeToReachBatsman();
    const engine::Vec2 predicted = batsmanDelivery().perfectBallPosition();

    if (batsmanDelivery().isAnimationPlayed() && gameMode() != MULTIPLAYER)
        playAnimatedShot(predicted, arrival, flags);
    else if (battingTutorialDone())
        judgeUserSwipe(predicted, arrival, played, flags);
    // The verdict for the peer (sent only online).
    setBattingShotMessage(flags.canHit, flags.canAnimate, flags.pad, lbwAppeal, lbwOut, flags.wide);
    if (online)
        batsmanDelivery().setMultiplayerParametersRecieved(flags.pad, lbwAppeal, lbwOut,
                                                           flags.wide);
}

int Batsman::chooseSwipeShot(float angle, int kind)
{
    // The shot the swipe's direction sector and kind choose, at this crease's speeds.
    const int sector = batting::directionSector(angle, isRightHanded);
    const batting::UserShot shot = batting::userShotFor(sector, kind, strike, creaseState.speeds);
    shotVelocity = shot.velocity;
    if (shot.setsElevation)
        shotElevation = shot.elevation;
    shotDirection = angle;
    lastSector = static_cast<short>(sector);
    lastShotKind = static_cast<short>(kind);
    engine::log("currentShot = %d, shotVelo = %f, shotId = %d, shotDirection=%f", shot.shot,
                shotVelocity, sector, batting::handedAngle(angle, isRightHanded));
    return shot.shot;
}

void Batsman::playAnimatedShot(const engine::Vec2& predicted, float arrival, SwipeFlags& flags)
{
    // The delivery has already started the shot's animation: a tutorial ball
    // plays its scripted shot; any other swipe is late and cannot hit.
    if (batsmanOverlay().tutorialCreated() && batsmanOverlay().tutorialActive())
    {
        const ScriptedTutorialShot p = batsmanOverlay().tutorialShotParams();
        shotDirection = p.direction;
        shotElevation = p.elevation;
        shotVelocity = p.velocity;
        currentShot = batting::ContactTables::checked(batsmanOverlay().tutorialBattingShot());
        if (!isRightHanded)
        {
            shotDirection = 180.0f - shotDirection;
            if (shotDirection < 0.0f)
                shotDirection += 360.0f;
        }
    }
    else
    {
        engine::log("at late shot = %f", std::fabs(shotStartTime + perfectFrameTime - arrival));
        flags.wide = checkForWideBall(predicted) ? 1 : 0;
        flags.canHit = 0;
        batsmanDelivery().setCanHitShot(false);
        showTimer(batsmanMaxTiming, true);
    }
    playAnimation();
    flags.canAnimate = 0;
}

void Batsman::judgeUserSwipe(const engine::Vec2& predicted, float arrival, bool played,
                             SwipeFlags& flags)
{
    // Judged now against the delivery's predicted point.
    const BatsmanAtts& striker = creaseState.onStrike();
    batting::SwipeInput in;
    in.mode = gameMode();
    in.shot = currentShot;
    in.velocity = shotVelocity;
    in.signedError = shotStartTime + perfectFrameTime - arrival;
    in.maxTiming = batsmanMaxTiming;
    in.strength = storedStrength(currentShot);
    in.skill = striker.skill;
    in.defences = static_cast<int>(std::count(recentShots, recentShots + 3, SHOT_DEFENCE));
    in.canHitWicket = batsmanDelivery().canHitWicket();
    in.played = played;
    in.batsmanX = screenPosition().x;
    in.rightHanded = isRightHanded;
    in.centre = centreLine();
    in.predicted = predicted;
    in.forcedPadHit = forcedPadHit;
    in.noBallOrFreeHit = batsmanPitchView().isFreeHit() || batsmanPitchView().isNoBall();
    const batting::SwipeVerdict v = batting::judgeSwipe(in, contact);

    showTimer(v.err, v.late);
    batsmanMaxTiming = v.maxTiming;
    flags.wide = checkForWideBall(predicted) ? 1 : 0;
    switch (v.outcome)
    {
        case batting::SwipeVerdict::TIMING_MISS:
            flags.canHit = 0;
            playAnimation();
            flags.canAnimate = 0;
            batsmanDelivery().setCanPlayAnimation(false);
            batsmanDelivery().setCanHitShot(false);
            break;
        case batting::SwipeVerdict::CONNECTED:
        case batting::SwipeVerdict::MISSED_WIDE:
        case batting::SwipeVerdict::MISSED_PAD_TEST:
            moveAiBatsman();
            if (v.outcome == batting::SwipeVerdict::CONNECTED)
            {
                flags.canHit = 1;
                shotVelocity = v.velocity;
                flags.wide = 0;
            }
            else if (v.outcome == batting::SwipeVerdict::MISSED_WIDE)
            {
                ballInPlay().setWide(true);
                flags.canHit = 0;
                batsmanDelivery().setCanHitShot(false);
            }
            else
            {
                ballInPlay().setWide(false);
                // The pads are judged at the predicted point, whose y is the
                // ball's height at the batsman.
                flags.pad = checkForPlayerCollision(predicted) ? 1 : 0;
                batsmanDelivery().setPadCollision(flags.pad != 0);
                flags.canHit = flags.pad;
                batsmanDelivery().setCanHitShot(flags.pad != 0);
            }
            creaseState.speeds.cut(strike, lastShotKind, lastSector);
            break;
        case batting::SwipeVerdict::OUT_OF_REACH:
            flags.canHit = 0;
            flags.pad = 0;
            lbwOut = 0;
            batsmanDelivery().setCanHitShot(false);
            ballInPlay().setWide(flags.wide != 0);
            break;
    }
}

bool Batsman::getCanHitShot()
{
    const float s = handSign();
    const engine::Vec2 P = screenPosition();
    const engine::Vec2 B = batsmanDelivery().ballPosition();
    if (!userBats() && gameMode() != MULTIPLAYER)
    {
        if (!forcedPadHit && currentShot != SHOT_DEFENCE && currentShot != SHOT_IDLE)
            return true;
        // A blocked or left ball close to the bat rolls back gently.
        if (std::fabs(P.x - s * contact.contactX(currentShot) - B.x) < 10.0f)
            batsmanDelivery().enableUpdateAfterShot(100.0f, 10.0f);
        return false;
    }

    perfectFrameTime = batting::kPerfectFrameTime;
    batting::ArrivalInput in;
    in.mode = gameMode();
    in.shot = currentShot;
    in.velocity = shotVelocity;
    in.shotStartTime = shotStartTime;
    in.now = batsmanPitchView().ballcycleTime();
    in.maxTiming = batsmanMaxTiming;
    in.strength = storedStrength(currentShot);
    in.skill = creaseState.onStrike().skill;
    in.batsmanX = P.x;
    in.rightHanded = isRightHanded;
    in.ball = B;
    in.height = batsmanDelivery().ballHeight();
    in.tutorialDone = battingTutorialDone();
    const batting::ArrivalVerdict v = batting::judgeArrival(in, contact);
    if (v.connected)
    {
        shotVelocity = v.velocity;
        if (in.mode == QUICK_PLAY && isValidShotId(currentShot))
        {
            int& strength = manager()->userStats.shotStrength[currentShot];
            strength = std::clamp(strength - 1, 0, 100);
            manager()->saveUserStats();
        }
    }
    else if (!checkForWide(B))
    {
        checkForBodyCollision(B);
    }
    creaseState.speeds.cut(strike, lastShotKind, lastSector);
    showTimer(v.err, v.late);
    return v.hit;
}

bool Batsman::checkForWide(engine::Vec2 point)
{
    if (batting::isWideAtArrival(point.x, centreLine(), isRightHanded))
    {
        ballInPlay().setWide(true);
        batsmanDelivery().setCanHitShot(false);
        return true;
    }
    ballInPlay().setWide(false);
    return false;
}

bool Batsman::checkForWideBall(engine::Vec2 point)
{
    const batting::SwipeWide w =
        batting::wideAtSwipe(point.x, centreLine(), screenPosition().x, isRightHanded);
    ballInPlay().setWide(w.wide);
    std::string text = "ball = " + twoDecimals(point.x);
    if (isRightHanded)
        text += " cen=" + twoDecimals(w.legLine) + (w.wide ? " wide" : " not wide");
    batsmanOverlay().setDebugInfo2(text);
    return w.wide;
}

bool Batsman::checkForPlayerCollision(engine::Vec2 point)
{
    const float padX = screenPosition().x + handSign() * contact.padOffset(currentShot);
    const batting::PadVerdict v = batting::padTest(
        padX, point.x, point.y, contact.padReachOf(currentShot), forcedPadHit, centreLine(),
        batsmanPitchView().isFreeHit() || batsmanPitchView().isNoBall());
    if (!v.contact)
        return false;
    engine::log("Pad Collison...");
    batsmanDelivery().setPadCollision(true);
    if (v.appeal)
    {
        lbwAppeal = 1;
        batsmanDelivery().setCanAppealLbw(true);
        if (v.lbw)
        {
            lbwOut = 1;
            batsmanDelivery().setIsLbwBowl(true);
        }
    }
    currentShot = SHOT_DEFENCE;
    return true;
}

void Batsman::checkForBodyCollision(engine::Vec2 point)
{
    const float h = batsmanDelivery().ballHeight();
    const float padX = screenPosition().x + handSign() * contact.padOffset(currentShot);
    const batting::PadVerdict v = batting::padTest(
        padX, point.x, h, contact.padReachOf(currentShot), forcedPadHit, centreLine(),
        batsmanPitchView().isFreeHit() || batsmanPitchView().isNoBall());
    if (!v.contact)
        return;
    engine::log("Pad Collison...");
    if (v.appeal)
    {
        CricketAudio::getInstance()->playFX("audio/sound_appeal.mp3", false, false);
        batsmanDelivery().playLbwAnimation();
        if (v.lbw)
        {
            ballInPlay().setOut(true, 21);
            batsmanPitchView().setIsLastBallOut(true, OUT_LBW);
        }
    }
    currentShot = SHOT_DEFENCE;
    batsmanDelivery().enableUpdateAfterShot(200.0f, 70.0f);
}

void Batsman::updateUserPlayedShots()
{
    recentShots[2] = recentShots[1];
    recentShots[1] = recentShots[0];
    recentShots[0] = currentShot;
}

void Batsman::setUserShotFromTutorial(int shot)
{
    if (!isValidShotId(shot))
    {
        engine::log("Batsman: tutorial shot %d dropped", shot);
        return;
    }
    currentShot = shot;
    perfectFrameTime = batting::kPerfectFrameTime;
}

void Batsman::setShotParameters(float velocity, float direction, float elevation)
{
    shotVelocity = velocity;
    shotDirection = direction;
    shotElevation = elevation;
}

// ---- the computer's batting ----------------------------------------------------------------

float Batsman::getGuessFactor() const
{
    return creaseState.onStrike().guessFactor;
}

void Batsman::decideAiShot()
{
    batting::AiBattingSituation s;
    s.predicted = batsmanDelivery().perfectBallPosition();
    s.centre = centreLine();
    s.rightHanded = isRightHanded;
    s.mode = gameMode();
    s.ballsBowled = batsmanPitchView().totalBallsBowled();
    s.overs = manager()->getUserSelectedOvers();
    s.tossBall = batsmanDelivery().isTossBall();
    const BatsmanAtts& striker = creaseState.onStrike();
    s.guessFactor = striker.guessFactor;
    s.skill = striker.skill;
    std::copy(recentShots, recentShots + 3, s.recentShots);
    s.wickets = batsmanPitchView().totalWickets();
    TournamentManager* cup = TournamentManager::getInstance();
    if (s.mode == WORLD_TOUR)
    {
        WorldTourManager* tour = WorldTourManager::getInstance();
        s.competitionLevels = static_cast<int>(tour->getWolrdTourLevels().size());
        s.competitionLevel = tour->getWorldTourLevel();
    }
    else
    {
        s.competitionLevels = cup->getTotalMatches();
        s.competitionLevel = cup->getCurrentMatchIndex() + 1;
    }
    s.tournamentMatches = cup->getTotalMatches();
    s.tournamentMatchIndex = cup->getCurrentMatchIndex();
    s.lastWicketBall = batsmanPitchView().lastWicketBall();
    s.inningsIndex = manager()->getCurrentInningsIndex();
    s.firstInningsRuns = manager()->getInningStats(0).runs;
    s.currentRuns = batsmanPitchView().totalRuns();
    s.currentOverRuns = batsmanPitchView().currentOverRuns();
    s.freeHit = batsmanPitchView().isFreeHit();
    if (s.mode == TOURNMENT_IPL2016)
    {
        PlayerStatistics* stats = manager()->playerStatistics;
        if (stats)
        {
            if (userBats())
                stats->getUserTeamStats(battingStats);
            else
                stats->getAiTeamStats(battingStats);
        }
        const int i = striker.playerId;
        if (i >= 0 && i < 11)
        {
            s.strikerBallsFaced = battingStats[i].ballsFaced;
            s.strikerRuns = battingStats[i].runs;
        }
        s.bowlerRating = batsmanDelivery().bowlerAvg();
    }

    batting::BattingRandom rng;
    const batting::AiShotDecision d = batting::decideAiShot(s, rng);
    if (d.leftAlone)
        engine::log("No Shot Detected...");
    currentShot = d.shot;
    shotVelocity = d.velocity;
    shotElevation = d.elevation;
    shotDirection = d.direction;
    perfectFrameTime = batting::kPerfectFrameTime;
    batsmanDelivery().setCanHitShot(true);
    batsmanDelivery().setCanPlayAnimation(true);
    if (!d.factorsModel)
        engine::log("guessFactor = %f, maxFactor = %f", d.guess, d.maxFactor);
    if (d.forcedPadHit)
    {
        forcedPadHit = true;
        batsmanDelivery().setCanHitShot(false);
    }
    if (d.lateShot)
    {
        forcedPadHit = false;
        batsmanDelivery().setLateShot();
    }
    moveAiBatsman();
}

void Batsman::decideAiShotFactors()
{
    // Game mode 7's model is part of decideAiShot's choice.
    decideAiShot();
}

void Batsman::moveAiBatsman()
{
    moveStarted = true;
    if (currentShot != SHOT_IDLE)
        moveStepping = true;
    moveClock = 0.0f;
    moveDuration = batsmanDelivery().timeToReachBatsman() * 0.5f;
    const float s = handSign();
    float offset = s * contact.contactX(currentShot);
    if (forcedPadHit)
        offset = -s * contact.padOffset(currentShot);
    const engine::Vec2 predicted = batsmanDelivery().perfectBallPosition();
    const float armatureX = currentArmature ? currentArmature->getPositionX() : basePosition.x;
    const float distance =
        std::clamp((predicted.x - centreLine()) - (armatureX - offset), -50.0f, 50.0f);
    moveSpeed = moveDuration > 0.0f ? distance / moveDuration : 0.0f;
    checkForWide(predicted);
}

void Batsman::changeAiFieldSetting()
{
    batsmanOverlay().setCurrentFieldSetting(batting::aiFieldPreset(recentShots));
}

// ---- crease, strike, runs, dismissals -----------------------------------------------------

const PLayerDetails* Batsman::battingPlayer(int index) const
{
    if (index < 0 || index >= static_cast<int>(battingPlayers.size()))
        return nullptr;
    return &battingPlayers[index];
}

void Batsman::showStriker()
{
    const BatsmanAtts& b = creaseState.slots[strike];
    const PLayerDetails* p = battingPlayer(b.playerId);
    if (!p)
        return;
    setRighthandBatsman(p->battingHand == "R");
    if (nameLabel)
        nameLabel->setString(p->name);
    if (skillLabel)
        skillLabel->setString("Skill: " + twoDecimals(p->battingAvg));
}

void Batsman::updateNewBatsman(int playerIndex)
{
    engine::log("Batsman New batsman, ID = %d", playerIndex);
    const PLayerDetails* player = battingPlayer(playerIndex);
    if (!player)
    {
        engine::log("Batsman: no player %d in the batting side", playerIndex);
        return;
    }
    const int slot = creaseState.firstFreeSlot();
    resetVelocities(slot);
    creaseState.fill(slot, playerIndex, *player);
    manager()->currentMatchRms.creasePlayerIds[slot] = playerIndex;
    if (slot == strike)
        showStriker();
    batsmanOverlay().updateScorebar();
    manager()->sendMessage(
        MESSAGE_NEW_BATSMAN,
        std::to_string(slot) + "," + std::to_string(playerIndex) + "," + std::to_string(strike));
}

void Batsman::selecteNewMultiplayerBatsman(int slot, int playerIndex, int strikeSlot)
{
    engine::log("Batsman New batsman, ID = %d", playerIndex);
    const PLayerDetails* player = battingPlayer(playerIndex);
    if (!batting::Crease::isValidSlot(slot) || !batting::Crease::isValidSlot(strikeSlot) || !player)
    {
        engine::log("Batsman: new batsman %d,%d,%d from the peer dropped", slot, playerIndex,
                    strikeSlot);
        return;
    }
    strike = strikeSlot;
    resetVelocities(slot);
    creaseState.fill(slot, playerIndex, *player);
    manager()->currentMatchRms.creasePlayerIds[slot] = playerIndex;
    if (slot == strike)
        showStriker();
    engine::log("selecteNewMultiplayerBatsman");
}

void Batsman::incrementRuns(int runs)
{
    const int celebrating = creaseState.incrementRuns(runs);
    batsmanPitchView().setBatsmanCelebrationId(celebrating);
    if (runs % 2 != 0)
    {
        manager()->currentMatchRms.strikeIndex = strike;
        showStriker();
    }
}

void Batsman::changeStrike()
{
    creaseState.changeStrike();
    manager()->currentMatchRms.strikeIndex = strike;
    showStriker();
}

void Batsman::setBatsmanOut()
{
    const int b = batsmanDelivery().currentBowlerId();
    const BatsmanAtts striker = creaseState.onStrike();
    const int i = striker.playerId;
    engine::log("Batsman => setBatsmanOut batsman = %d, bowldby = %d", i, b);
    if (i < 0 || i > 10)
    {
        engine::log("Batsman => setBatsmanOut: nobody on strike");
        return;
    }
    PlayerStatistics* stats = manager()->playerStatistics;
    const int outType = ballInPlay().outcome().outType;
    const batting::DismissalBooking booking = batting::dismissalFor(outType);
    if (stats && booking.known)
    {
        stats->updateBatsmanOutType(i, outType);
        if (booking.bowledBy)
            stats->updateBatsmanBowledBy(i, b);
        if (booking.bowlerWicket)
            stats->updateBowlerWicketsTaken(b);
        if (booking.catcher)
        {
            // The catch goes to the fielder sent first after the ball; without
            // one, to any of the nine fielders (never the bowler or keeper).
            const int chaser = batsmanOverlay().firstChaserIndex();
            int catcher =
                batsmanPitchView().fielderId(chaser >= 0 && chaser <= 8 ? chaser : std::rand() % 9);
            if (catcher < 0)
                catcher = std::rand() % 10;
            stats->updateBatsmanCaughtBy(i, catcher);
        }
    }
    if (userBats())
    {
        const std::string achievement = batting::achievementForRuns(striker.runs);
        if (!achievement.empty())
            manager()->onUnlockAchievement(achievement);
    }
    if (stats)
        stats->updateBatsmanStatus(i, BATSMAN_OUT);
    creaseState.empty(strike);
    manager()->currentMatchRms.creasePlayerIds[strike] = -1;
    engine::log("Batsman => setBatsmanOut end");
}

BatsmanAtts Batsman::getBatsmanOnStrike() const
{
    return creaseState.onStrike();
}

BatsmanAtts Batsman::getCurrentBatsmanDetails(int slot) const
{
    if (!batting::Crease::isValidSlot(slot))
        return BatsmanAtts();
    return creaseState.slots[slot];
}

float Batsman::getNextMilestone(int slot) const
{
    return batting::Crease::isValidSlot(slot) ? creaseState.milestone[slot] : 0.0f;
}

bool Batsman::loadBatsman()
{
    engine::log("loading batsman");
    const int ids[2] = {manager()->currentMatchRms.creasePlayerIds[0],
                        manager()->currentMatchRms.creasePlayerIds[1]};
    strike = manager()->currentMatchRms.strikeIndex;
    if (!batting::Crease::isValidSlot(strike))
        strike = 0;
    bool result = true;
    if (PlayerStatistics* stats = manager()->playerStatistics)
    {
        if (userBats())
            stats->getUserTeamStats(battingStats);
        else
            stats->getAiTeamStats(battingStats);
    }
    for (int id : ids)
    {
        if (id < 0 || id > 10 || !battingPlayer(id))
        {
            result = false;
            continue;
        }
        const int slot = creaseState.firstFreeSlot();
        updateNewBatsman(id);
        creaseState.slots[slot].runs = battingStats[id].runs;
        // The next fifty above what he has, also beyond 200.
        creaseState.milestone[slot] = batting::milestoneAfterResume(battingStats[id].runs);
    }
    return result;
}

void Batsman::resetBatsmanRms()
{
    manager()->currentMatchRms.creasePlayerIds[0] = -1;
    manager()->currentMatchRms.creasePlayerIds[1] = -1;
}

void Batsman::changeInnings(bool clear)
{
    engine::log("batsman change innings");
    if (currentArmature)
        currentArmature->setVisible(false);
    const bool user = userBats();
    battingPlayers = user ? manager()->getSelectedPlayersData() : manager()->getAiteamData();
    currentArmature = user || !opponentArmature ? ownArmature : opponentArmature;
    if (currentArmature)
        currentArmature->setVisible(true);
    if (clear)
        creaseState.clear();
    // Bowling now, this side batted the innings that ended: its last shot may
    // still be asked for by the peer's ball waiting at the bat.
    lastInningsShot = user ? ShotMessage{} : lastShotMessage;
    if (user)
        lastInningsShot.canAnimate = -999;
    resetLastballParameters();
}
