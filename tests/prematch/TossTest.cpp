// The coin toss: the call, the draw, the result panel's rise, the winner's
// choice, the panel's slide out and the switch to the match.
#include <cstdlib>

#include "PrematchFixture.h"
#include "engine/Random.h"
#include "prematch/PrematchRules.h"
#include "prematch/TossSelectionState.h"

class TossTest : public PrematchTest
{
protected:
    TossSelectionState* openToss()
    {
        setUpQuickMatch();
        openScreen(STATE_TOSS_SELECTION);
        TossSelectionState* t = screen<TossSelectionState>();
        EXPECT_NE(t, nullptr);
        return t;
    }
    // Seeds the generator so that the next coin falls as asked.
    static void seedForCoin(bool heads)
    {
        for (unsigned seed = 1;; ++seed)
        {
            std::srand(seed);
            if (prematch::decideToss(prematch::drawCoin(), true).fellHeads == heads)
            {
                std::srand(seed);
                return;
            }
        }
    }
    // Seeds for a coin that falls as asked and then a computer choice.
    static void seedForLoss(bool heads, bool computerBowls)
    {
        for (unsigned seed = 1;; ++seed)
        {
            std::srand(seed);
            const bool fell = prematch::decideToss(prematch::drawCoin(), true).fellHeads;
            const bool bowls = prematch::computerChoosesToBowl(engine::random(0, 10));
            if (fell == heads && bowls == computerBowls)
            {
                std::srand(seed);
                return;
            }
        }
    }
    // Runs update calls until the screen has asked for the match, at most `limit`.
    static int updatesUntilMatch(int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            frames(1);
            if (!switches().empty())
                return i;
        }
        return -1;
    }
};

TEST_F(TossTest, OpensWithTheTwoTeamsAndTheCallButtons)
{
    setUpQuickMatch();
    engine::clearLog();
    manager()->switchState(STATE_TOSS_SELECTION, 0, -1);
    frames(1);
    TossSelectionState* t = screen<TossSelectionState>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(logged("showInterstitialAd"));
    EXPECT_EQ(t->getUserTeamLabel()->getString(), "England");
    EXPECT_EQ(t->getOpponentTeamLabel()->getString(),
              MainstateManager::getTeamnameById(TEAM_AFGHANISTAN).displayName);
    EXPECT_EQ(t->getCurrentState(), TOSS_SELECTING);
    EXPECT_TRUE(t->getTossPanel()->isVisible());
    EXPECT_LT(t->getResultPanel()->getPositionY(), 0);
    // The back key does nothing here.
    engine::clearLog();
    backKey();
    frames(3);
    EXPECT_TRUE(switches().empty());
}

TEST_F(TossTest, AWonTossWaitsForTheChoiceAndTheFirstChoiceCounts)
{
    TossSelectionState* t = openToss();
    seedForCoin(false);
    tapItem(t->getTailsButton());
    EXPECT_TRUE(t->getIsUserWonTheToss());
    EXPECT_EQ(t->getCurrentState(), TOSS_RESULT_KNOWN);
    EXPECT_EQ(t->getResultLabel()->getString(), "You Won The Toss");
    // Tails shows its own face.
    EXPECT_TRUE(t->getTailsResultCoin()->isVisible());
    EXPECT_FALSE(t->getHeadsResultCoin()->isVisible());
    EXPECT_EQ(sounds("audio/coin_sound.mp3"), 1);

    // A second call tosses nothing.
    t->onHeadsButton(nullptr);
    EXPECT_EQ(sounds("audio/coin_sound.mp3"), 1);

    // The panel rises 0.08 of the height per call and rests at H/2 + 15: 20
    // calls at a height of 720; then it waits as long as it takes.
    frames(19);
    EXPECT_FALSE(t->hasLanded());
    frames(1);
    EXPECT_TRUE(t->hasLanded());
    EXPECT_FLOAT_EQ(t->getResultPanel()->getPositionY(), 375);
    frames(400);
    EXPECT_TRUE(switches().empty());

    engine::JavaCall::clearRecordedCalls();
    tapItem(t->getBowlButton());
    tapItem(t->getBatButton());
    EXPECT_FALSE(manager()->getIsUserBatting());
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(javaCalls("hideBannerAd"), 1);
    EXPECT_GT(updatesUntilMatch(200), 0);
    EXPECT_EQ(switches(), std::vector<int>{STATE_INGAME});
    EXPECT_TRUE(logged("go to ingame"));
}

struct LostTossCase
{
    bool computerBowls;
    const char* label;
};

class TossLost : public TossTest, public ::testing::WithParamInterface<LostTossCase>
{
};

TEST_P(TossLost, TheComputerChoosesAtOnceAndThePanelLeavesAfterTwoSeconds)
{
    const LostTossCase c = GetParam();
    TossSelectionState* t = openToss();
    // Called heads, fell tails.
    seedForLoss(false, c.computerBowls);
    engine::JavaCall::clearRecordedCalls();
    tapItem(t->getHeadsButton());
    EXPECT_FALSE(t->getIsUserWonTheToss());
    EXPECT_EQ(t->getResultLabel()->getString(), c.label);
    EXPECT_EQ(manager()->getIsUserBatting(), c.computerBowls);
    EXPECT_FALSE(t->getBatButton()->isVisible());
    EXPECT_TRUE(t->getTailsResultCoin()->isVisible());

    // The slide out starts on the 125th call after the result and moves
    // 0.04 of the width a call.
    frames(124);
    EXPECT_FALSE(t->isSlidingOut());
    frames(1);
    EXPECT_TRUE(t->isSlidingOut());
    const float x = t->getResultPanel()->getPositionX();
    frames(1);
    EXPECT_NEAR(x - t->getResultPanel()->getPositionX(), 0.04f * 1280, 0.01);
    EXPECT_GT(updatesUntilMatch(100), 0);
    EXPECT_EQ(switches(), std::vector<int>{STATE_INGAME});
    // The computer's win leaves the banner alone.
    EXPECT_EQ(javaCalls("hideBannerAd"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, TossLost,
    ::testing::Values(LostTossCase{true, "Opponent Won The Toss And Selected To Bowl"},
                      LostTossCase{false, "Opponent Won The Toss And Selected To Bat"}));
