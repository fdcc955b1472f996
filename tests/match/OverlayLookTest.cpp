// The overlay's panels drawn through the SDL software renderer off-screen, at
// 1280x720, 800x480, 2400x1080, 1024x768 and 1920x1080 frames: every button of the pause menu, the
// confirmation popup, the autoplay menu and the options lies inside the
// window, nothing drawn over a panel crosses its frame, and nothing is drawn on
// an empty screen. With FLOW_SHOTS set to a
// folder, the frames are also written there as PNG files for a person to look at.
#include <cstdlib>
#include <filesystem>

#include "FlowFixture.h"
#include "PanelFrames.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "match/AutoPlaySelection.h"
#include "match/ConfirmationMenu.h"
#include "match/HelpScreen.h"
#include "match/PauseGameSelection.h"
#include "sdl/SdlBackend.h"

namespace {
void expectInside(engine::Node* item, const engine::Size& win, const std::string& what)
{
    const engine::Rect box = item->getBoundingBox();
    const engine::Vec2 lo = item->getParent()->convertToWorldSpace(box.origin);
    const engine::Vec2 hi = item->getParent()->convertToWorldSpace(
        engine::Vec2(box.origin.x + box.size.width, box.origin.y + box.size.height));
    EXPECT_GE(std::min(lo.x, hi.x), -0.5f) << what;
    EXPECT_GE(std::min(lo.y, hi.y), -0.5f) << what;
    EXPECT_LE(std::max(lo.x, hi.x), win.width + 0.5f) << what;
    EXPECT_LE(std::max(lo.y, hi.y), win.height + 0.5f) << what;
}
}  // namespace

class OverlayLookTest : public FlowTest, public ::testing::WithParamInterface<engine::Size>
{
protected:
    void shoot(const std::string& name)
    {
        frames(2);
        const char* dir = std::getenv("FLOW_SHOTS");
        const std::string size = std::to_string(static_cast<int>(GetParam().width)) + "x" +
                                 std::to_string(static_cast<int>(GetParam().height));
        const std::filesystem::path file =
            (dir ? std::filesystem::path(dir) : folder_) / (name + "_" + size + ".png");
        EXPECT_TRUE(backend.saveScreenshot(file.string())) << file;
        for (const std::string& line :
             panelframes::crossings(engine::Director::getInstance()->getRunningScene()))
            ADD_FAILURE() << name << " at " << size << ": " << line;
    }

    engine::SdlBackend backend;
};

TEST_P(OverlayLookTest, PanelsFitTheWindow)
{
    const engine::Size frame = GetParam();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(frame.width, frame.height);
    // The design area the game picks for the frame's shape (a 5:3 frame shows
    // 1280 x 768; any shape it does not know, 1280 x 720 with borders).
    const bool fiveByThree = frame.width * 3 == frame.height * 5;
    director->setDesignResolutionSize(1280, fiveByThree ? 768 : 720,
                                      engine::ResolutionPolicy::SHOW_ALL);
    ASSERT_TRUE(
        backend.openOffscreen(static_cast<int>(frame.width), static_cast<int>(frame.height)));
    backend.attachToDirector();
    manager()->setGameMode(QUICK_PLAY);
    CanvasLayer* overlay = makeOverlay();
    const engine::Size win = director->getWinSize();
    shoot("overlay_idle");

    overlay->enablePause();
    PauseGameSelection* pause = overlay->panels().pauseGameSelection;
    ASSERT_EQ(pause->ingameButton.size(), 6u);
    for (engine::ImageButton* b : pause->ingameButton)
        expectInside(b, win, "pause button " + std::to_string(b->getTag()));
    shoot("pause_menu");

    pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_MAIN_MENU));
    EXPECT_TRUE(overlay->panels().confirmationMenu->isVisible());
    shoot("confirmation_exit");
    overlay->panels().confirmationMenu->hideConfirmation();

    pause->onIngameButton(pause->getButtonByTag(PAUSE_TAG_AUTOPLAY));
    AutoPlaySelection* autoplay = overlay->panels().autoPlaySelection;
    expectInside(autoplay->fiveOversButton, win, "5 overs");
    expectInside(autoplay->inningsButton, win, "innings");
    shoot("autoplay_menu");
    autoplay->onSimulateOversButton(nullptr);
    expectInside(autoplay->yesButton, win, "yes");
    shoot("autoplay_confirmation");
    autoplay->hideAutoplayConfirmation();
    autoplay->hideAutoplayMenu();

    pause->setVisible(false);
    overlay->panels().helpScreen->setVisible(true);
    expectInside(overlay->panels().helpScreen->musicOnButton, win, "music");
    expectInside(overlay->panels().helpScreen->soundOnButton, win, "sound");
    shoot("options");
    overlay->panels().helpScreen->setVisible(false);

    // The event board in the middle of a movement, and a milestone celebration.
    host.paused = false;
    for (int event : {BALL_EVENT_SIX, BALL_EVENT_BOWLED, BALL_EVENT_NO_BALL})
    {
        overlay->reset();
        overlay->showEvent(static_cast<short>(event));
        frames(30);
        expectInside(overlay->getEventBoard(), win, "board");
        shoot("event_" + std::to_string(event));
    }
    overlay->getEventBoard()->setVisible(false);
    manager()->playerStatistics->ai[2].runs = 52;
    manager()->playerStatistics->ai[2].ballsFaced = 31;
    host.celebrationId = 2;
    overlay->showBatsmanCelebration();
    shoot("celebration");
}

INSTANTIATE_TEST_SUITE_P(Frames, OverlayLookTest,
                         ::testing::Values(engine::Size(1280, 720), engine::Size(800, 480),
                                           engine::Size(2400, 1080), engine::Size(1024, 768),
                                           engine::Size(1920, 1080)));
