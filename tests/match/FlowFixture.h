/*
 * Lets the tests drive the real overlay and then read back both what it asked of the match and
 * what the counters became. The host turns the overlay's requests into strings in a log and
 * answers its questions from public fields. The fixture installs that host before a test body
 * runs; makeOverlay then builds a running scene and empties the log, so a test sees just the calls
 * made after it. From there a test sets host fields, hands over a ball or steps frames, and checks
 * the log, the counters and the panels. Teardown undoes this in reverse, with the hosts taken out
 * last.
 */
#pragma once
// The match flow's node tests: the real overlay and its panels on a headless
// director, with the rest of the match replaced by a small recording host that
// keeps the innings' counters the way the pitch view does.
#include <algorithm>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "match/CanvasLayer.h"
#include "match/MatchFlowHost.h"

// Log entries are a name plus its arguments, such as "updateGameScore 4" or "scorecard 1,2", and
// the tests compare them letter for letter, so changing a format here breaks their expectations.
// Plain setters such as setIsNoBall, setPauseState and setTotals change fields without leaving an
// entry.
class RecordingFlowHost : public MatchFlowDefaults
{
public:
    // ---- the counters ----------------------------------------------------------------
    int runs = 0, balls = 0, wickets = 0, extras = 0;
    int overRuns = 0, overWickets = 0;
    std::string openerNames[2] = {"Opener A", "Opener B"};
    bool noBall = false, wide = false, out = false;
    int outType = 0;
    int runsTaken = 0;
    int celebrationId = -1;
    int pauseState = 0;
    // Starts paused, so a test that wants overlay steps to count time has to clear this first.
    bool paused = true;
    int gameplayState = 0;
    float guessFactor = 0.0f;
    bool rightHanded = true;
    bool pitchPointerMoved = false;
    int shot = 12;
    std::vector<std::string> ballTexts;
    std::vector<std::string> calls;

    // Matches whole entries, arguments included: after "scorecard 1,2", asking for "scorecard"
    // gives 0.
    int count(const std::string& call) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool called(const std::string& call) const { return count(call) > 0; }

    // ---- the host --------------------------------------------------------------------
    bool getIsPauseGameplayUpdate() override { return paused; }
    // Logs each request, even one that repeats the present state.
    void setPauseGameplayUpdate(bool p) override
    {
        paused = p;
        calls.push_back(p ? "pause" : "resume");
    }
    int getCurrentGameplayState() override { return gameplayState; }
    void setPauseState(int s) override { pauseState = s; }
    // Clears what belongs to one ball and keeps the innings and over counters. A deadBall() taken
    // straight afterwards is a plain dot ball.
    void resetBallcycle() override
    {
        calls.push_back("resetBallcycle");
        noBall = wide = false;
        out = false;
        outType = 0;
        runsTaken = 0;
        gameplayState = 1;
    }
    void startGameplay() override { calls.push_back("startGameplay"); }
    // Lifts the pause by writing the field directly, so no "resume" entry appears in the log.
    void updateAutoplay(bool) override
    {
        calls.push_back("updateAutoplay");
        gameplayState = 8;
        paused = false;
    }
    bool getIsPitchPointerMoved() override { return pitchPointerMoved; }
    void setIsNoBall(bool b) override { noBall = b; }
    void setWideBall(bool b) override { wide = b; }

    // Runs off the bat on a legal ball count as they are: 4 adds 4 runs and one ball. A wide or
    // no-ball adds one more run and one extra but no ball, so a wide with 2 runs adds 3.
    void updateGameScore(int r) override
    {
        calls.push_back("updateGameScore " + std::to_string(r));
        runs += r;
        overRuns += r;
        if (wide || noBall)
        {
            extras += 1;
            runs += 1;
            overRuns += 1;
        }
        else
        {
            balls += 1;
        }
        // The order decides mixed balls: a no-ball hides a wicket, and a wicket hides a wide.
        ballTexts.push_back(noBall ? "Nb" : out ? "W" : wide ? "wd" : std::to_string(r));
    }
    bool getIsLastBallOut() override { return out; }
    // Counts a wicket on each call with true, so calling it twice for one ball would count two.
    // settleLastBallOut below corrects the flag and type without touching the counters.
    void setIsLastBallOut(bool o, int type) override
    {
        out = o;
        outType = type;
        if (o)
        {
            wickets += 1;
            overWickets += 1;
        }
    }
    void settleLastBallOut(bool o, int type) override
    {
        calls.push_back("settleLastBallOut " + std::to_string(o ? 1 : 0) + " " +
                        std::to_string(type));
        out = o;
        outType = o ? type : 0;
    }
    void setLastballOut(bool o) override { out = o; }
    int getTotalruns() override { return runs; }
    int getTotalBallsBowled() override { return balls; }
    int getTotalWickets() override { return wickets; }
    int getTotalExtras() override { return extras; }
    // Leaves extras and the over's counters as they were.
    void setTotals(int r, int b, int w) override
    {
        runs = r;
        balls = b;
        wickets = w;
    }
    int getCurrentOverRuns() override { return overRuns; }
    int getCurrentOverWkts() override { return overWickets; }
    // Only the over's own figures restart; the ball total runs on, which is how 6 and 12 can mark
    // successive over ends.
    void onOverCompleted() override
    {
        calls.push_back("onOverCompleted");
        ballTexts.clear();
        overRuns = overWickets = 0;
    }
    int getBatsmanCelebrationId() override { return celebrationId; }

    void playEmpireAnimation(int m) override { calls.push_back("umpire " + std::to_string(m)); }
    void setBatsmanOut() override { calls.push_back("setBatsmanOut"); }
    void changeStrike() override { calls.push_back("changeStrike"); }
    void resetBatsmanRms() override { calls.push_back("resetBatsmanRms"); }
    float getGuessFactor() override { return guessFactor; }
    // Slot 0 takes the first name and any other value the second, so no slot reads past the array.
    CreaseBatsman getCurrentBatsmanDetails(int slot) override
    {
        return CreaseBatsman{slot, slot == 0 ? openerNames[0] : openerNames[1], 0};
    }
    bool getIsRightHandBatsman() override { return rightHanded; }
    int getCurrentBatsmanShot() override { return shot; }
    std::string getBowlerName() override { return "Bowler"; }

    void disableFieldSystem() override { calls.push_back("disableFieldSystem"); }
    // The ball in play as this stand-in pitch view's flags and run count stand.
    BallOutcome deadBall() const
    {
        // Filled from the fields at the moment of the call, and it changes nothing, so calling it
        // twice hands over the same ball twice.
        BallOutcome ball;
        ball.runs = runsTaken;
        ball.noBall = noBall;
        ball.wide = wide;
        ball.out = out;
        ball.outType = outType;
        return ball;
    }
    void startAiRunning() override { calls.push_back("startAiRunning"); }
    void showFieldSettingPanel(bool s) override
    {
        calls.push_back(s ? "showFieldSetting" : "hideFieldSetting");
    }
    void enableBowlingTutorial(bool f) override
    {
        calls.push_back(f ? "bowlingTutorialOn" : "bowlingTutorialOff");
    }
    void resetLoftShots() override { calls.push_back("resetLoftShots"); }
    void enableScoreBar(bool s) override { calls.push_back(s ? "showScoreBar" : "hideScoreBar"); }
    void updateScorebar() override { calls.push_back("updateScorebar"); }
    void updateScorecard(int from, int type) override
    {
        calls.push_back("scorecard " + std::to_string(from) + "," + std::to_string(type));
    }
    void enableEndoftheOver() override { calls.push_back("endOfOver"); }
    void enableBatsmanSelection() override { calls.push_back("enableBatsmanSelection"); }
    void autoplayBatsmanSelection() override { calls.push_back("autoplayBatsmanSelection"); }
    void resetBatsmanSelection() override { calls.push_back("resetBatsmanSelection"); }
    void enableBowlerSelection() override { calls.push_back("enableBowlerSelection"); }
    void selectNewAiBowler() override { calls.push_back("selectNewAiBowler"); }
};

class FlowTest : public GameTestBase
{
protected:
    FlowTest() : GameTestBase("flow") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        // The hosts are installed globally but refer to this fixture's member, so TearDown has to
        // replace them before the member is destroyed.
        installFlowHosts(flowHostsOf(host));
        // Both tutorials done unless a test says otherwise.
        manager()->gameTutorialRms.bowlingTutorialDone = true;
        manager()->gameTutorialRms.battingTutorialDone = true;
    }

    void TearDown() override
    {
        // Gives back the retain from makeOverlay. A test that releases the scene itself must also
        // null the pointer, or it would be released a second time here.
        if (scene)
        {
            scene->release();
            scene = nullptr;
        }
        // Comes before the hosts are removed, so a node that calls its host while being torn down
        // still finds one.
        engine::Director::getInstance()->reset();
        installFlowHosts(FlowHosts());
        GameTestBase::TearDown();
    }

    static MainstateManager* manager() { return MainstateManager::getInstance(); }

    // A running scene holding a fresh overlay.
    CanvasLayer* makeOverlay()
    {
        // Overwrites the pointer, so a test that wants a second overlay releases the first scene
        // beforehand.
        scene = engine::Scene::create();
        scene->retain();
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
        CanvasLayer* overlay = CanvasLayer::create();
        scene->addChild(overlay);
        // Drops the calls made while the overlay was being built. Counters and flags keep their
        // values.
        host.calls.clear();
        return overlay;
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop();
    }

    // Overlay steps as the pitch view gives them, one per frame.
    static void overlaySteps(CanvasLayer* overlay, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // The tests reckon 0.016 s for a step. Calling frames() by itself runs the director
            // without this update.
            overlay->update();
            frames(1);
        }
    }

    RecordingFlowHost host;
    // Holds one reference whenever it is not null.
    engine::Scene* scene = nullptr;
};
