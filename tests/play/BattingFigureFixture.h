/*
 * Lets the batting figure and its controls run under a real director and scene while a fake match
 * stands in for the game around them. A test sets the fake's public fields, which the getters hand
 * to the code under test, and reads back what the setters stored. SetUp installs the fake before
 * the scene starts, and TearDown takes it out again. Time moves through step(), which updates the
 * batsman, advances the fake clock and runs one director frame.
 */
#pragma once
// A batsman and batting controls run without a match scene: a fake match
// answers their questions and records what they ask of it.
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "play/Batsman.h"
#include "play/BatsmanTiming.h"
#include "play/BattingControls.h"
#include "play/BattingMatch.h"
#include "play/BattingRules.h"

class FakeBattingMatch : public BattingMatchDefaults
{
public:
    // the delivery
    engine::Vec2 perfect;
    engine::Vec2 ball;
    float height = 50.0f;
    float timeToBatsman = 1.0f;
    float startTime = 0.0f;
    // Grows by 0.016 with each frame of step(). A test may also set it directly.
    float clock = 0.0f;
    bool animationPlayed = false;
    bool wicket = false;
    bool canHitShotFlag = false;
    bool canPlayAnimationFlag = false;
    bool padFlag = false;
    bool appealFlag = false;
    bool lbwFlag = false;
    // A count and not a flag, so a test can tell one call from a repeated one.
    int lateShots = 0;
    int afterShotRuns = 0;
    // the pitch view
    bool freeHit = false;
    bool noBall = false;
    int outType = 0;
    bool lastBallOut = false;
    int balls = 0;
    int wickets = 0;
    // Starts at -2 so that a recorded -1 can be told from no call at all.
    int celebrationId = -2;
    int fieldSet = -1;
    int chaser = -1;
    int bowlerId = 4;
    int lbwAnimations = 0;
    // One "velocity,direction,elevation" entry for each playShot call, in call order.
    std::vector<std::string> shotsPlayed;
    // Not owned here: the scene holds him as a child. Null until addBatsman runs.
    Batsman* theBatsman = nullptr;
    BatsmanTiming* timing = nullptr;
    // tutorial
    bool tutorial = false;
    // Separate from the flag above: tutorialCreated reads that one, tutorialActive reads this one,
    // and checkIsTutorialActive needs both.
    bool tutorialOn = false;
    bool moveHint = false;
    int moveDirection = 1;
    ScriptedTutorialShot scriptedShot;

    float ballcycleTime() const override { return clock; }
    float ballUpdateStartTime() const override { return startTime; }
    void playShot(float v, float d, float e) override
    {
        // The casts cut off the fraction without rounding, so 1170.9, 270 and 10.5 are stored as
        // "1170,270,10".
        shotsPlayed.push_back(std::to_string(int(v)) + "," + std::to_string(int(d)) + "," +
                              std::to_string(int(e)));
    }
    bool isFreeHit() const override { return freeHit; }
    bool isNoBall() const override { return noBall; }
    void setIsLastBallOut(bool out, int type) override
    {
        lastBallOut = out;
        outType = type;
    }
    int totalBallsBowled() const override { return balls; }
    int totalWickets() const override { return wickets; }
    void setBatsmanCelebrationId(int id) override { celebrationId = id; }
    // Indexes 0 to 8 give ids 20 to 28, so index 3 is 23. Anything outside gives -1.
    int fielderId(int i) const override { return i >= 0 && i <= 8 ? 20 + i : -1; }
    Batsman* batsman() const override { return theBatsman; }
    engine::Vec2 perfectBallPosition() const override { return perfect; }
    float timeToReachBatsman() const override { return timeToBatsman; }
    bool isAnimationPlayed() const override { return animationPlayed; }
    bool canHitWicket() const override { return wicket; }
    float ballHeight() const override { return height; }
    engine::Vec2 ballPosition() const override { return ball; }
    void setCanHitShot(bool b) override { canHitShotFlag = b; }
    void setCanPlayAnimation(bool b) override { canPlayAnimationFlag = b; }
    void setPadCollision(bool b) override { padFlag = b; }
    void setCanAppealLbw(bool b) override { appealFlag = b; }
    void setIsLbwBowl(bool b) override { lbwFlag = b; }
    void setLateShot() override { ++lateShots; }
    // Only the call is counted; its two arguments are dropped.
    void enableUpdateAfterShot(float, float) override { ++afterShotRuns; }
    int currentBowlerId() const override { return bowlerId; }
    void playLbwAnimation() override { ++lbwAnimations; }
    bool tutorialCreated() const override { return tutorial; }
    bool checkIsTutorialActive() const override { return tutorial && tutorialOn; }
    bool tutorialActive() const override { return tutorialOn; }
    bool batsmanMoveTutorialActive() const override { return moveHint; }
    int batsmanMoveDirection() const override { return moveDirection; }
    ScriptedTutorialShot tutorialShotParams() const override { return scriptedShot; }
    BatsmanTiming* batsmanTiming() const override { return timing; }
    void setCurrentFieldSetting(int set) override { fieldSet = set; }
    int firstChaserIndex() const override { return chaser; }
};

// Tests set the match fields before they act, and add a batsman through addBatsman so that the
// fake and step() know him.
class BattingFigureTest : public GameTestBase
{
protected:
    BattingFigureTest() : GameTestBase("play") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        MainstateManager* m = MainstateManager::getInstance();
        const int eleven[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        m->setSelectedPlayers(eleven);
        m->updateWithSelectedPlayers();
        m->setIsUserBatting(true);
        // From here on batting code that asks for its match gets the fake.
        setBattingMatchesForTests(battingMatchesOf(match));
        scene = engine::Scene::create();
        // The fixture's own hold on the scene, given back in TearDown.
        scene->retain();
        engine::Director::getInstance()->runWithScene(scene);
        centre = engine::Director::getInstance()->getVisibleSize().width / 2.0f;
    }

    void TearDown() override
    {
        // The fake is a member and dies with the fixture, so the registration must be emptied
        // first or it would point at a destroyed object.
        setBattingMatchesForTests(BattingMatches());
        if (scene)
            scene->release();
        GameTestBase::TearDown();
    }

    // A batsman at the centre of the window, as the actors' layer places him.
    Batsman* addBatsman()
    {
        Batsman* b = Batsman::create();
        const engine::Size window = engine::Director::getInstance()->getVisibleSize();
        b->setPosition(engine::Vec2(window.width / 2, window.height / 2));
        scene->addChild(b);
        // The latest batsman wins: a second call redirects the fake and step() to the new one.
        match.theBatsman = b;
        return b;
    }

    void loadAllShots(Batsman* b)
    {
        for (int id = 0; id < kBattingShotCount; ++id) b->loadBatsmanShot(id);
    }

    // The batsman is updated before the clock moves, so in the first frame he still sees the old
    // time. step(12) covers 0.192 s.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Tests without a batsman, such as one for the dial alone, can still step.
            if (match.theBatsman)
                match.theBatsman->updateBatsman();
            match.clock += 0.016f;
            engine::Director::getInstance()->mainLoop(0.016f);
        }
    }

    FakeBattingMatch match;
    engine::Scene* scene = nullptr;
    float centre = 0.0f;
};
