// The autoplay simulation with a seeded generator: where it stops (thirty
// balls of a five-over run, the innings' overs, ten wickets, the chase), the
// one advert and reset at its end, dismissals booked as "W", the progress
// labels, and the tap that hands back to the innings flow.
#include "FlowFixture.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "match/AutoPlaySelection.h"

namespace {
int logCount(const std::string& line)
{
    int n = 0;
    for (const std::string& l : engine::logLines())
        if (l == line)
            ++n;
    return n;
}
}  // namespace

class AutoplayFlowTest : public FlowTest
{
protected:
    // Confirms an option and runs balls until the simulation pauses play.
    int simulate(CanvasLayer* overlay, bool fiveOvers)
    {
        AutoPlaySelection* a = overlay->panels().autoPlaySelection;
        if (fiveOvers)
            a->onSimulateOversButton(nullptr);
        else
            a->onSimulateInningsButton(nullptr);
        engine::clearLog();
        a->onYesButton(nullptr);
        EXPECT_EQ(host.pauseState, 6);
        EXPECT_FALSE(host.paused);
        int n = 0;
        while (!host.paused && n < 1000)
        {
            a->updateGameAutoplay();
            ++n;
        }
        return n;
    }
};

TEST_F(AutoplayFlowTest, FiveOversStopAfterThirtyBallsWithOneAdvert)
{
    engine::seedRandom(5);
    manager()->setUserSelectedOvers(20);
    CanvasLayer* overlay = makeOverlay();
    host.guessFactor = 0.0f;  // rated 50
    EXPECT_EQ(simulate(overlay, true), 30);
    EXPECT_EQ(host.balls, 30);
    EXPECT_EQ(overlay->panels().autoPlaySelection->simulatedBallCount, 30);
    EXPECT_EQ(logCount("showInterstitialAd"), 1);
    EXPECT_EQ(host.count("resetBallcycle"), 1);
    EXPECT_EQ(host.count("selectNewAiBowler"), 5);
    EXPECT_TRUE(overlay->panels().autoPlaySelection->tapPrompt->isVisible());
    EXPECT_EQ(overlay->panels().autoPlaySelection->oversLabel->getString(), "5.0");
    EXPECT_EQ(manager()->getAutoplayRuns(0), host.runs);
    // "Last Over" shows the fifth over as it was bowled, not the cleared totals.
    int fifthOver = 0;
    for (std::size_t i = host.calls.size(), balls = 0; i-- > 0 && balls < 6;)
        if (host.calls[i].rfind("updateGameScore ", 0) == 0)
        {
            fifthOver += std::stoi(host.calls[i].substr(16));
            ++balls;
        }
    EXPECT_EQ(host.overRuns, 0);
    EXPECT_EQ(overlay->panels().autoPlaySelection->lastOverLabel->getString(),
              std::to_string(fifthOver) + "/0");

    // The tap hands back: at an over's end the end-of-over panel follows.
    overlay->panels().autoPlaySelection->onTapToContinue(nullptr);
    EXPECT_FALSE(overlay->panels().autoPlaySelection->isVisible());
    EXPECT_TRUE(host.called("endOfOver"));
    EXPECT_FALSE(overlay->panels().autoPlaySelection->autoplayStarted);
}

// Started while the ball on the pitch is a wide or a no-ball, the simulation
// still bowls legal balls: thirty of them make five overs.
TEST_F(AutoplayFlowTest, AWideOnThePitchDoesNotMakeEverySimulatedBallAnExtra)
{
    engine::seedRandom(5);
    manager()->setUserSelectedOvers(20);
    CanvasLayer* overlay = makeOverlay();
    host.wide = true;
    EXPECT_EQ(simulate(overlay, true), 30);
    EXPECT_EQ(host.balls, 30);
    EXPECT_EQ(host.extras, 0);
}

TEST_F(AutoplayFlowTest, ANoBallOnThePitchDoesNotMakeEverySimulatedBallAnExtra)
{
    engine::seedRandom(5);
    manager()->setUserSelectedOvers(20);
    CanvasLayer* overlay = makeOverlay();
    host.noBall = true;
    EXPECT_EQ(simulate(overlay, true), 30);
    EXPECT_EQ(host.balls, 30);
    EXPECT_EQ(host.extras, 0);
}

TEST_F(AutoplayFlowTest, FiveOversStartedMidOverStopMidOverAndShowTheDetails)
{
    engine::seedRandom(9);
    manager()->setUserSelectedOvers(20);
    CanvasLayer* overlay = makeOverlay();
    host.balls = 3;
    EXPECT_EQ(simulate(overlay, true), 30);
    EXPECT_EQ(host.balls, 33);
    overlay->panels().autoPlaySelection->onTapToContinue(nullptr);
    EXPECT_TRUE(host.called("scorecard 3,2"));
}

TEST_F(AutoplayFlowTest, FiveOversWithFewerBallsLeftEndWithTheInnings)
{
    engine::seedRandom(3);
    manager()->setUserSelectedOvers(2);
    CanvasLayer* overlay = makeOverlay();
    EXPECT_EQ(simulate(overlay, true), 12);
    EXPECT_EQ(logCount("showInterstitialAd"), 1);
    overlay->panels().autoPlaySelection->onTapToContinue(nullptr);
    EXPECT_TRUE(host.called("scorecard 2,2"));
}

TEST_F(AutoplayFlowTest, TheChaseStopsOnTheBallThatPassesTheTarget)
{
    engine::seedRandom(11);
    manager()->setUserSelectedOvers(20);
    manager()->incrementInningIndex();
    manager()->currentMatchRms.inningStats[0].runs = 12;
    manager()->loadCurrentMatchRms();
    ASSERT_EQ(manager()->getInningStats(0).runs, 12);
    CanvasLayer* overlay = makeOverlay();
    simulate(overlay, false);
    EXPECT_GT(host.runs, 12);
    EXPECT_LE(host.runs - 6, 12);  // no ball after the one that passed it
    overlay->panels().autoPlaySelection->onTapToContinue(nullptr);
    EXPECT_TRUE(host.called("scorecard 2,2"));
}

TEST_F(AutoplayFlowTest, AWeakBatsmanIsOutEveryBallAndTheOverReadsW)
{
    engine::seedRandom(1);
    manager()->setUserSelectedOvers(20);
    CanvasLayer* overlay = makeOverlay();
    host.guessFactor = 0.98f;  // rated 1: out on every draw
    AutoPlaySelection* a = overlay->panels().autoPlaySelection;
    a->onSimulateInningsButton(nullptr);
    a->onYesButton(nullptr);
    a->updateGameAutoplay();
    EXPECT_EQ(a->scoreLabel->getString(), "0/1");
    EXPECT_EQ(host.ballTexts, (std::vector<std::string>{"W"}));
    EXPECT_TRUE(host.called("autoplayBatsmanSelection"));
    EXPECT_FALSE(host.out);  // the next batsman is in
    EXPECT_EQ(manager()->getAutoplayWickets(0), 1);

    int n = 1;
    while (!host.paused && n < 100)
    {
        a->updateGameAutoplay();
        ++n;
    }
    EXPECT_EQ(n, 10);
    EXPECT_EQ(host.wickets, 10);
    // No eleventh batsman is sent for after the tenth wicket.
    EXPECT_EQ(host.count("autoplayBatsmanSelection"), 9);
}

TEST_F(AutoplayFlowTest, ASeededRunRepeats)
{
    auto run = [this](unsigned seed) {
        engine::seedRandom(seed);
        manager()->setUserSelectedOvers(20);
        CanvasLayer* overlay = makeOverlay();
        simulate(overlay, false);
        std::vector<std::string> texts = {std::to_string(host.runs), std::to_string(host.wickets),
                                          std::to_string(host.balls)};
        scene->release();
        scene = nullptr;
        host = RecordingFlowHost();
        return texts;
    };
    EXPECT_EQ(run(42), run(42));
}

// A long name in the strip is narrowed to end before the runs beside it.
TEST_F(AutoplayFlowTest, LongNamesInTheStripEndBeforeTheirRuns)
{
    engine::seedRandom(5);
    manager()->setUserSelectedOvers(20);
    host.openerNames[0] = "Christopherson Wickramasinghe";
    host.openerNames[1] = "Venkatanarayan Gurbazkhel";
    CanvasLayer* overlay = makeOverlay();
    simulate(overlay, true);
    AutoPlaySelection* a = overlay->panels().autoPlaySelection;
    for (int slot = 0; slot < 2; ++slot)
    {
        const engine::Label* name = a->batsmanNameLabels[slot];
        EXPECT_LT(name->getPositionX() + name->getContentSize().width * name->getScaleX(),
                  a->batsmanRunsLabels[slot]->getPositionX())
            << name->getString();
    }
}
