// The pitch view drawn through the SDL software renderer off-screen at three
// device frames, at the moments of a delivery: the run-up, the release, the
// bounce and the ball at the bat, and the user's bowling meters. The figures
// and the marker lie inside the window. With DELIVERY_SHOTS set to a folder
// the frames are also written there as PNG files for a person to look at.
#include <cstdlib>
#include <filesystem>

#include "MatchSceneFixture.h"
#include "app/CricketApplication.h"
#include "play/BowlingControls.h"
#include "play/Keeper.h"
#include "play/PitchPointer.h"
#include "sdl/SdlBackend.h"

// Runs a real match scene with the software renderer attached to the director, steps it to chosen
// moments and saves a picture at each. SetUp must size the director and attach the renderer before
// a test builds its scene. The tests then wait for states of the ball cycle rather than for fixed
// times, so the checks meet the same moment at every frame size. The pictures are not compared
// with anything; the assertions cover positions and whether the file was saved.
class MatchLookTest : public MatchSceneTest, public ::testing::WithParamInterface<engine::Size>
{
protected:
    void SetUp() override
    {
        MatchSceneTest::SetUp();
        const engine::Size frame = GetParam();
        float dw, dh;
        CricketApplication::chooseDesignResolution(frame.width, frame.height, dw, dh);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(frame.width, frame.height);
        director->setDesignResolutionSize(dw, dh, engine::ResolutionPolicy::SHOW_ALL);
        // A fatal failure here ends SetUp and skips the test body, so no scene is drawn without a
        // renderer.
        ASSERT_TRUE(
            backend.openOffscreen(static_cast<int>(frame.width), static_cast<int>(frame.height)));
        backend.attachToDirector();
    }

    void shoot(const std::string& name)
    {
        const char* dir = std::getenv("DELIVERY_SHOTS");
        const std::string size = std::to_string(static_cast<int>(GetParam().width)) + "x" +
                                 std::to_string(static_cast<int>(GetParam().height));
        // Without the variable the picture goes to the test's own folder, so saving is tested
        // either way. The size in the name keeps the three runs from overwriting each other.
        const std::filesystem::path file =
            (dir ? std::filesystem::path(dir) : folder_) / (name + "_" + size + ".png");
        EXPECT_TRUE(backend.saveScreenshot(file.string())) << file;
    }

    void expectOnScreen(engine::Node* node, const std::string& what)
    {
        engine::Size win = engine::Director::getInstance()->getVisibleSize();
        // A node's position is relative to its parent, so it must have one. Only this point is
        // checked, not the node's whole outline.
        engine::Vec2 p = node->getParent()->convertToWorldSpace(node->getPosition());
        EXPECT_GE(p.x, 0.0f) << what;
        EXPECT_LE(p.x, win.width) << what;
        EXPECT_GE(p.y, -30.0f) << what;
        EXPECT_LE(p.y, win.height) << what;
    }

    engine::SdlBackend backend;
};

TEST_P(MatchLookTest, TheLoadingScreen)
{
    startScene(true);
    frames(62 + 17);
    // Guards the frame count above: if loading got shorter, the picture would silently show
    // something else.
    ASSERT_TRUE(root->getIsLoading());
    expectOnScreen(root->getLoadingBar(), "loading bar");
    shoot("loading_half_way");
}

TEST_P(MatchLookTest, TheComputersDelivery)
{
    startPlay(true);
    shoot("pitch_new_ball");
    ASSERT_GT(framesUntilState(GAMEPLAY_RUN_UP), 0);
    frames(40);
    expectOnScreen(actors()->bowler, "bowler in his run-up");
    shoot("pitch_run_up");
    ASSERT_GT(framesUntilState(GAMEPLAY_DELIVERY), 0);
    frames(3);
    shoot("pitch_release");
    // Must stay a reference: the loops read the flight again after each frame, and a copy would
    // never change.
    const DeliveryFlight& flight = actors()->bowlingBall->getFlight();
    // The state check ends the loop if the delivery finishes early; without it the test could
    // hang.
    while (flight.heightSign > 0 && pitch()->getCurrentGameplayState() == GAMEPLAY_DELIVERY)
        frames(1);
    expectOnScreen(actors()->bowlingBall, "ball at the bounce");
    shoot("pitch_bounce");
    while (flight.elapsedTime < flight.timeToReachBatsman &&
           pitch()->getCurrentGameplayState() == GAMEPLAY_DELIVERY)
        frames(1);
    expectOnScreen(actors()->bowlingBall, "ball at the bat");
    expectOnScreen(actors()->keeper->getCurrentAnimation(), "keeper");
    shoot("pitch_at_the_bat");
}

TEST_P(MatchLookTest, TheUsersBowlingMeters)
{
    startPlay(false);
    ASSERT_GT(framesUntilState(GAMEPLAY_CONTROLS), 0);
    expectOnScreen(pitch()->getPitchPointer(), "pitch marker");
    frames(30);
    shoot("pitch_bowling_meters");
}

INSTANTIATE_TEST_SUITE_P(Frames, MatchLookTest,
                         ::testing::Values(engine::Size(1280, 720), engine::Size(800, 480),
                                           engine::Size(1920, 1080)));
