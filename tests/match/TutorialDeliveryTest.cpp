// The batting tutorial's scripted deliveries as the pitch view aims them: the
// computer's marker goes to the authored point for a right-handed striker and
// to its mirror about the window's centre line for a left-hander.
#include "MatchSceneFixture.h"
#include "match/GameTutorial.h"
#include "play/Batsman.h"
#include "play/PitchPointer.h"

namespace {

struct AimCase
{
    bool rightHanded;
    float offset[2];  // the marker's x from the window's centre, per delivery
};

class TutorialDeliveryTest : public MatchSceneTest, public ::testing::WithParamInterface<AimCase>
{
};

TEST_P(TutorialDeliveryTest, TheMarkerAimsAtTheScriptedPointForTheStrikersHand)
{
    const AimCase c = GetParam();
    battingTutorialDone = false;
    startPlay(true);
    ASSERT_TRUE(root->canvasLayer->getIsTutorialCreated());
    GameTutorial* tutorial = root->canvasLayer->panels().gameTutorial;
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(pitch()->getBatsman(), nullptr);
    const float W = engine::Director::getInstance()->getWinSize().width;
    PitchPointer* marker = pitch()->getPitchPointer();

    // The first delivery: the ball cycle's own aim.
    pitch()->getBatsman()->setRighthandBatsman(c.rightHanded);
    ASSERT_GT(framesUntilState(GAMEPLAY_AIM), 0);
    ASSERT_EQ(tutorial->getCurrentBallIndex(), 0);
    EXPECT_FLOAT_EQ(marker->getTargetPoint().x, W * 0.5f + c.offset[0]);
    EXPECT_FLOAT_EQ(marker->getTargetPoint().y, 480.0f);

    // The second, aimed again by the pitch view.
    tutorial->incrementBallIndex();
    pitch()->getBatsman()->setRighthandBatsman(c.rightHanded);
    pitch()->setAiPitchPointer();
    EXPECT_FLOAT_EQ(marker->getTargetPoint().x, W * 0.5f + c.offset[1]);
    EXPECT_FLOAT_EQ(marker->getTargetPoint().y, 560.0f);
}

INSTANTIATE_TEST_SUITE_P(Hands, TutorialDeliveryTest,
                         ::testing::Values(AimCase{true, {-40, -15}}, AimCase{false, {40, 15}}));

}  // namespace
