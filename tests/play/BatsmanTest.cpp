// The batsman figure: stance and mirroring, the user's shot judged at the
// swipe and at the ball, the computer's batting, the crease and dismissals.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattingFigureFixture.h"
#include "engine/JavaCall.h"
#include "play/BallInPlay.h"

using BatsmanTest = BattingFigureTest;

TEST_F(BatsmanTest, StanceMirroringBandsAndTheHiddenPanel)
{
    Batsman* batsman = addBatsman();
    loadAllShots(batsman);
    batsman->setRighthandBatsman(true);
    batsman->resetBatsman();
    EXPECT_EQ(batsman->getCurrentBatsmanShot(), SHOT_IDLE);
    CustomAnimation* set = batsman->getCurrentArmature();
    EXPECT_EQ(set->getCurrentArmatureIndex(), SHOT_IDLE);
    EXPECT_FLOAT_EQ(set->getScaleX(), 1.0f);

    batsman->setRighthandBatsman(false);
    EXPECT_FLOAT_EQ(set->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(batsman->getBatsmanAnimationPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(batsman->getBatsmanAnimationPosition().y, 180.0f);

    struct Case
    {
        bool right;
        float distance;
        float edge;
    } cases[] = {{true, -500, -90}, {true, 500, 50}, {false, -500, -50}, {false, 500, 120}};
    for (const Case& c : cases)
    {
        batsman->setRighthandBatsman(c.right);
        batsman->moveBatsman(c.distance, 0.1f);
        step(20);
        EXPECT_FLOAT_EQ(batsman->getBatsmanAnimationPosition().x, c.edge)
            << c.right << " " << c.distance;
    }
    batsman->showBatsmanInfo(true);
    ASSERT_NE(batsman->getInfoPanel(), nullptr);
    EXPECT_FALSE(batsman->getInfoPanel()->isVisible());
    EXPECT_EQ(set->getArmatureCount(), kBattingShotCount);
}

TEST_F(BatsmanTest, UsersSwipeJudgedAtTheSwipeAndAtTheBall)
{
    MainstateManager* m = MainstateManager::getInstance();
    m->gameTutorialRms.battingTutorialDone = true;
    m->setGameMode(TOURNAMENT_WORLDCUP);  // reach 50, no widening of the height window
    m->setIsUserBatting(true);
    Batsman* batsman = addBatsman();
    batsman->updateNewBatsman(0);
    BatsmanTiming* timing = BatsmanTiming::create();
    scene->addChild(timing);
    match.timing = timing;

    // An off-side ball at the off drive's contact point, arriving at t = 1.
    const float offDrive = -35.0f;
    match.startTime = 0.0f;
    match.timeToBatsman = 1.0f;
    match.perfect = engine::Vec2(centre + offDrive, 50);
    match.ball = match.perfect;
    match.height = 50;

    struct Case
    {
        const char* what;
        float swipeAt;  // on the ball-cycle clock
        bool animationStarted;
        bool canHit;  // the ball's flag after the swipe
        bool hitAtArrival;
    } cases[] = {
        {"on time", 1.0f - 0.21666667f, false, true, true},
        {"a little early", 1.0f - 0.21666667f - 0.2f, false, true, true},
        {"far too early", 1.0f - 0.21666667f - 0.3f, false, false, false},
        {"after the animation moment", 0.9f, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        batsman->resetBatsman();
        match.clock = c.swipeAt;
        match.animationPlayed = c.animationStarted;
        batsman->playUserShot(200.0f, 1, true);  // an off drive
        EXPECT_EQ(match.canHitShotFlag, c.canHit);
        match.clock = 1.0f;
        if (match.canHitShotFlag)
        {
            EXPECT_EQ(batsman->getCanHitShot(), c.hitAtArrival);
        }
    }
    // A late swipe shows the dial at its late edge.
    EXPECT_NEAR(timing->getPointer()->getPositionX(),
                timing->getPointerRestPosition().x + timing->getHalfWidth(), 1e-3f);
    // The off drive's sector lost a tenth at each judgement of a reaching shot.
    EXPECT_LT(batsman->getSectorSpeeds().stroke[0][4], 1300.0f * 0.9f);
}

// A swipe after the delivery started the shot plays the tutorial's scripted
// shot, whatever the swipe: as authored for a right-hander, mirrored
// (180 - d, plus 360 below 0) for a left-hander.
TEST_F(BatsmanTest, TheTutorialPlaysTheScriptedShotForTheStrikersHand)
{
    MainstateManager::getInstance()->gameTutorialRms.battingTutorialDone = false;
    Batsman* batsman = addBatsman();
    batsman->updateNewBatsman(0);
    match.tutorial = true;
    match.tutorialOn = true;
    match.animationPlayed = true;
    match.scriptedShot.elevation = 45.0f;
    match.scriptedShot.velocity = 1300.0f;
    struct Case
    {
        bool right;
        float scripted, played;
    } cases[] = {{true, 180, 180}, {false, 180, 0}, {false, 0, 180}, {false, 225, 315}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.right << " " << c.scripted);
        batsman->setRighthandBatsman(c.right);
        batsman->resetBatsman();
        match.scriptedShot.direction = c.scripted;
        batsman->playUserShot(90.0f, 1, true);
        EXPECT_NEAR(batsman->getShotDirection(), c.played, 1e-3f);
        EXPECT_FLOAT_EQ(batsman->getShotVelocity(), 1300.0f);
    }
}

TEST_F(BatsmanTest, ArrivalPadHitIsLegBeforeUnlessNoBall)
{
    MainstateManager* m = MainstateManager::getInstance();
    m->gameTutorialRms.battingTutorialDone = true;
    m->setGameMode(TOURNAMENT_WORLDCUP);
    m->setIsUserBatting(true);
    Batsman* batsman = addBatsman();
    batsman->updateNewBatsman(0);
    // A swipe far too early misses the ball; it then strikes the off drive's
    // pads, 15 to the leg side of the centre, below 45: leg before.
    for (bool noBall : {false, true})
    {
        batsman->resetBatsman();
        match.noBall = noBall;
        match.lastBallOut = false;
        ballInPlay().clear();
        match.clock = 0.0f;
        match.perfect = engine::Vec2(centre + 15, 30);
        batsman->playUserShot(200.0f, 1, true);
        EXPECT_EQ(batsman->getCurrentBatsmanShot(), SHOT_OFF_DRIVE);
        match.ball = engine::Vec2(centre + 15, 400);
        match.height = 30;
        match.clock = 1.0f;
        EXPECT_FALSE(batsman->getCanHitShot());
        EXPECT_EQ(match.lbwAnimations, noBall ? 2 : 1) << "the bowler appeals";
        // The batsman writes the dismissal into the ball and has it booked.
        EXPECT_EQ(ballInPlay().outcome().out, !noBall);
        EXPECT_EQ(match.lastBallOut, !noBall);
        if (!noBall)
        {
            EXPECT_EQ(ballInPlay().outcome().outType, 21);
            EXPECT_EQ(match.outType, 21);
        }
        EXPECT_EQ(batsman->getCurrentBatsmanShot(), SHOT_DEFENCE);
    }
    // A ball 91 to the off side is wide at arrival and never reaches the pads.
    batsman->resetBatsman();
    match.ball = engine::Vec2(centre - 91, 400);
    ballInPlay().setWide(false);
    EXPECT_FALSE(batsman->getCanHitShot());
    EXPECT_TRUE(ballInPlay().outcome().wide);
}

TEST_F(BatsmanTest, ComputerChoosesAShotAndStepsIntoLine)
{
    MainstateManager* m = MainstateManager::getInstance();
    m->setIsUserBatting(false);
    m->setUserSelectedOvers(5);
    Batsman* batsman = addBatsman();
    batsman->updateNewBatsman(0);
    batsman->resetBatsman();
    match.timeToBatsman = 1.0f;
    match.lastBallOut = false;
    // A ball on the stumps' line is left alone.
    match.perfect = engine::Vec2(centre, 40);
    batsman->decideAiShot();
    EXPECT_EQ(batsman->getCurrentBatsmanShot(), SHOT_IDLE);
    EXPECT_TRUE(engine::logContains("No Shot Detected..."));
    EXPECT_FALSE(batsman->getCanHitShot());

    // A ball 40 to the leg side: some shot is chosen and the batsman steps so
    // that the bat (or, for a forced miss, the pads) meets the ball.
    batsman->resetBatsman();
    match.perfect = engine::Vec2(centre + 40, 40);
    batsman->decideAiShot();
    EXPECT_NE(batsman->getCurrentBatsmanShot(), SHOT_IDLE);
    EXPECT_TRUE(batsman->getShotDirection() >= 0.0f && batsman->getShotDirection() <= 360.0f);
    const float s = batsman->getIsRightHandBatsman() ? 1.0f : -1.0f;
    batting::ContactTables t;
    t.load();
    const int shot = batsman->getCurrentBatsmanShot();
    const float offset = batsman->getForcedPadHit() ? -s * t.padOffset(shot) : s * t.contactX(shot);
    const float wanted = std::clamp(40.0f + offset, -50.0f, 50.0f);
    step(40);  // half the ball's travel, and more
    // The step that ends the move still moves: 33 steps of a 31.25-step move.
    EXPECT_NEAR(batsman->getBatsmanAnimationPosition().x, wanted * 33.0f / 31.25f, 0.5f);
}

TEST_F(BatsmanTest, CreaseStrikeAndTheRecord)
{
    MainstateManager* m = MainstateManager::getInstance();
    Batsman* batsman = addBatsman();
    batsman->updateNewBatsman(3);
    batsman->updateNewBatsman(5);
    EXPECT_EQ(m->currentMatchRms.creasePlayerIds[0], 3);
    EXPECT_EQ(m->currentMatchRms.creasePlayerIds[1], 5);
    EXPECT_EQ(batsman->getBatsmanOnStrike().playerId, 3);
    batsman->incrementRuns(1);
    EXPECT_EQ(batsman->getCurrentStrike(), 1);
    EXPECT_EQ(m->currentMatchRms.strikeIndex, 1);
    EXPECT_EQ(match.celebrationId, -1);
    batsman->incrementRuns(2);
    EXPECT_EQ(batsman->getCurrentStrike(), 1);
    batsman->changeStrike();  // the over ends
    EXPECT_EQ(batsman->getCurrentStrike(), 0);
    EXPECT_EQ(m->currentMatchRms.strikeIndex, 0);
    // A bad index from the picker is refused.
    batsman->updateNewBatsman(42);
    EXPECT_EQ(batsman->getCurrentBatsmanDetails(0).playerId, 3);
    // The peer's new batsman is checked too.
    batsman->selecteNewMultiplayerBatsman(2, 4, 0);
    batsman->selecteNewMultiplayerBatsman(0, 4, 7);
    EXPECT_EQ(batsman->getCurrentBatsmanDetails(0).playerId, 3);
    batsman->setCurrentBatsmanShot(99, 1, 1);
    EXPECT_NE(batsman->getCurrentBatsmanShot(), 99);
}

TEST_F(BatsmanTest, EachDismissalBookedOnceWithItsFigures)
{
    MainstateManager* m = MainstateManager::getInstance();
    struct Case
    {
        int outType;
        int runs;
        int chaser;
        int bowledBy;
        int bowlerWickets;
        int caughtBy;  // -1: any of the nine fielders
        const char* achievement;
    } cases[] = {
        {6, 10, -1, 4, 1, -2, nullptr},
        {7, 75, 3, 4, 1, 23, "ach592d19ec48585"},
        {7, 100, 12, 4, 1, -1, "ach592d1a22a0e33"},
        {9, 49, -1, -3, 0, -2, nullptr},
        {21, 0, -1, 4, 1, -2, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "out type " << c.outType);
        m->playerStatistics->resetPlayerStatistics();
        engine::JavaCall::clearRecordedCalls();
        Batsman* batsman = addBatsman();
        batsman->updateNewBatsman(2);
        batsman->updateNewBatsman(6);
        batsman->incrementRuns(c.runs % 2 == 0 ? c.runs : c.runs - 1);
        if (c.runs % 2 != 0)
        {
            batsman->incrementRuns(1);
            batsman->changeStrike();
        }
        // The part that ended the ball wrote how he is out.
        ballInPlay().setOut(true, c.outType);
        match.chaser = c.chaser;
        const PlayerStats before = m->playerStatistics->ai[4];
        const int bowledByBefore = m->playerStatistics->user[2].bowledBy;
        batsman->setBatsmanOut();
        const PlayerStats& out = m->playerStatistics->user[2];
        EXPECT_EQ(out.outType, c.outType);
        EXPECT_EQ(out.battingStatus, BATSMAN_OUT);
        EXPECT_EQ(out.bowledBy, c.bowledBy == -3 ? bowledByBefore : c.bowledBy);
        EXPECT_EQ(m->playerStatistics->ai[4].wicketsTaken, before.wicketsTaken + c.bowlerWickets);
        if (c.caughtBy >= 0)
        {
            EXPECT_EQ(out.caughtBy, c.caughtBy);
        }
        if (c.caughtBy == -1)
        {
            EXPECT_GE(out.caughtBy, 20);
            EXPECT_LE(out.caughtBy, 28);
        }
        EXPECT_EQ(batsman->getCurrentBatsmanDetails(0).playerId, -1);
        EXPECT_EQ(m->currentMatchRms.creasePlayerIds[0], -1);
        // The slot is empty now: a second call books nothing more.
        batsman->setBatsmanOut();
        EXPECT_EQ(m->playerStatistics->ai[4].wicketsTaken, before.wicketsTaken + c.bowlerWickets);
        if (c.achievement)
        {
            EXPECT_EQ(achievementCalls(c.achievement), 1);
        }
        EXPECT_EQ(achievementCalls("ach592d19ec48585") + achievementCalls("ach592d1a22a0e33"),
                  c.achievement ? 1 : 0);
        batsman->removeFromParent();
    }
}

TEST_F(BatsmanTest, ResumedCreaseKeepsRunsAndTheNextFifty)
{
    MainstateManager* m = MainstateManager::getInstance();
    m->playerStatistics->user[4].runs = 120;
    m->playerStatistics->user[7].runs = 210;
    struct Case
    {
        int ids[2];
        int strike;
        bool complete;
        float milestone0;
    } cases[] = {
        {{4, 7}, 1, true, 150},
        {{-1, 7}, 0, false, 250},  // a batsman on 210 celebrates at 250, not every ball
        {{4, 11}, 5, false, 150},
    };
    for (const Case& c : cases)
    {
        m->currentMatchRms.creasePlayerIds[0] = c.ids[0];
        m->currentMatchRms.creasePlayerIds[1] = c.ids[1];
        m->currentMatchRms.strikeIndex = c.strike;
        Batsman* batsman = addBatsman();
        EXPECT_EQ(batsman->loadBatsman(), c.complete);
        EXPECT_FLOAT_EQ(batsman->getNextMilestone(0), c.milestone0);
        EXPECT_EQ(batsman->getCurrentStrike(), c.strike == 1 ? 1 : 0);
        const int first = c.ids[0] >= 0 ? c.ids[0] : c.ids[1];
        EXPECT_EQ(batsman->getCurrentBatsmanDetails(0).playerId, first);
        EXPECT_EQ(batsman->getCurrentBatsmanDetails(0).runs, m->playerStatistics->user[first].runs);
        batsman->removeFromParent();
    }
}

namespace {
// The texts sent to the peer so far.
std::vector<std::string> sentToPeer()
{
    std::vector<std::string> texts;
    for (const engine::JavaCallInfo& call : engine::JavaCall::recordedCalls())
        for (const engine::JavaArg& arg : call.args)
            if (const std::string* s = std::get_if<std::string>(&arg))
                if (s->size() > 1 && (*s)[1] == ':')
                    texts.push_back(*s);
    return texts;
}
}  // namespace

TEST_F(BatsmanTest, TheBattersMessagesToThePeer)
{
    MainstateManager* m = MainstateManager::getInstance();
    m->setGameMode(MULTIPLAYER);
    m->setIsUserBatting(true);
    const int eleven[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    m->setSelectedPlayers(eleven);
    m->updateWithSelectedPlayers();
    engine::JavaCall::clearRecordedCalls();
    Batsman* batsman = addBatsman();
    EXPECT_NE(batsman->getOpponentArmature(), nullptr) << "online both sides have figures";
    batsman->updateNewBatsman(3);
    batsman->resetBatsman();
    batsman->playUserShot(200.0f, 1, true);
    BattingControls* controls = BattingControls::create();
    scene->addChild(controls);
    controls->enableBattingControls(true);
    controls->touchBegan(engine::Vec2(centre + 200, 300));
    controls->touchEnded(engine::Vec2(centre + 200, 300));
    controls->touchBegan(engine::Vec2(centre + 200, 300));
    controls->touchEnded(engine::Vec2(centre + 100, 300));

    const std::vector<std::string> sent = sentToPeer();
    const std::vector<std::string> expected = {
        "1:0,3,0,1",
        "4:0,1,1,1300.00,200.00,10.00,0,0,0,0",
        "5:10.00",
        "5:-10.00",
    };
    EXPECT_EQ(sent, expected);

    // The peer's shot numbers must be numbers.
    batsman->recieveMultiplayerUserShot(std::nanf(""), 10.0f, 10.0f);
    EXPECT_FLOAT_EQ(batsman->getShotVelocity(), 1300.0f);
    batsman->recieveMultiplayerUserShot(900.0f, 45.0f, 20.0f);
    EXPECT_FLOAT_EQ(batsman->getShotVelocity(), 900.0f);
}

TEST_F(BatsmanTest, OnlineTheSecondInningsOpenersTakeBothSlotsOfAnEmptyCrease)
{
    MainstateManager* m = MainstateManager::getInstance();
    m->setGameMode(MULTIPLAYER);
    m->setIsUserBatting(false);
    Batsman* batsman = addBatsman();
    // The first innings ends with the peer's pair 2 and 1 at the crease.
    batsman->selecteNewMultiplayerBatsman(0, 2, 0);
    batsman->selecteNewMultiplayerBatsman(1, 1, 0);
    // The sides change over: this side now bats and sends its openers.
    m->setIsUserBatting(true);
    batsman->multiplayerStarted();
    EXPECT_EQ(batsman->getCurrentBatsmanDetails(0).playerId, -1);
    EXPECT_EQ(batsman->getCurrentBatsmanDetails(1).playerId, -1);
    engine::JavaCall::clearRecordedCalls();
    batsman->updateNewBatsman(0);
    batsman->updateNewBatsman(1);
    // Each opener has a slot of his own, so the order the peer gets the two
    // messages in does not matter.
    EXPECT_EQ(sentToPeer(), (std::vector<std::string>{"1:0,0,0,1", "1:1,1,0,1"}));
    EXPECT_EQ(batsman->getCurrentBatsmanDetails(0).playerId, 0);
    EXPECT_EQ(batsman->getCurrentBatsmanDetails(1).playerId, 1);
}

TEST_F(BatsmanTest, SinglePlaySendsNothingAndHasNoOpponentFigure)
{
    engine::JavaCall::clearRecordedCalls();
    Batsman* batsman = addBatsman();
    EXPECT_EQ(batsman->getOpponentArmature(), nullptr);
    batsman->updateNewBatsman(3);
    batsman->playUserShot(200.0f, 1, true);
    EXPECT_TRUE(sentToPeer().empty());
}
