// The score bar inside a real match scene, with the long names of the score
// screens' squads: the scene is drawn before and after the user picks both
// openers, into build/screenshots/scoring/ beside the score screens.
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "app/SceneFactory.h"
#include "match/CanvasLayer.h"
#include "match/GameviewLayer.h"
#include "scoring/BatsmanSelectionState.h"

namespace {
class ScoreBarSceneTest : public ScoringPictureTest
{
protected:
    void SetUp() override
    {
        ScoringPictureTest::SetUp();
        // The real screens, so the switch builds the match.
        registerGameScreens();
    }
};
}  // namespace

TEST_F(ScoreBarSceneTest, TheMatchSceneWithItsScoreBar)
{
    manager()->setIsUserBatting(true);
    manager()->currentMatchRms.isAvailable = false;
    manager()->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    frames(240);
    const std::string path = (folder / "match_scene.png").string();
    ASSERT_TRUE(backend_.saveScreenshot(path));
    GameviewLayer* root = GameviewLayer::getInstance();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->canvasLayer, nullptr);
    BatsmanSelectionState* picker = root->canvasLayer->panels().batsmanSelection;
    ASSERT_NE(picker, nullptr);
    if (picker->isVisible())
    {
        picker->onSelectBatsman(nullptr);
        picker->onSelectBatsman(nullptr);
    }
    frames(240);
    ASSERT_TRUE(backend_.saveScreenshot((folder / "match_scene_later.png").string()));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(manager()->currentMatchRms.battingOrder[1], 1);
}
