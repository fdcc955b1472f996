// The splash screen: taps before the tap picture are ignored, the first tap after
// it leaves once, no tap leaves at about seven seconds, and music follows the
// stored switch.
#include "MenusFixture.h"
#include "menus/MainMenu.h"
#include "menus/SplashScreen.h"

namespace {
const engine::Vec2 kAnywhere(900, 500);
}

TEST_F(MenusTest, SplashIgnoresEarlyTapsAndLeavesOnceOnTheFirstLateTap)
{
    openScreen(STATE_SPLASH_SCREEN);
    SplashScreen* splash = screen<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(javaCalls("hideBannerAd"), 1);
    EXPECT_FALSE(splash->isTapOffered());

    // Taps during the first two seconds do nothing, and are not remembered.
    for (int i = 0; i < 5; ++i)
    {
        seconds(0.3f);
        tap(kAnywhere);
    }
    seconds(0.3f);  // 1.8 s
    EXPECT_FALSE(splash->isTapOffered());
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 0);

    seconds(0.4f);  // 2.2 s
    ASSERT_TRUE(splash->isTapOffered());
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 0);

    // Two quick taps: one switch, one start of the music.
    tap(kAnywhere);
    tap(kAnywhere);
    frames(1);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
    EXPECT_EQ(musicStarts(), 1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getCurrentMusic(), "audio/main_menu_bgm.mp3");
    EXPECT_NE(screen<MainMenuSelection>(), nullptr);
    // Hidden on the splash and again on the way to the menu.
    EXPECT_EQ(javaCalls("hideBannerAd"), 2);
    EXPECT_EQ(javaCalls("showBannerAd"), 0);

    // The splash's five-second fallback died with it.
    seconds(6.0f);
    EXPECT_EQ(allSwitches(), 2);
    EXPECT_EQ(musicStarts(), 1);
}

TEST_F(MenusTest, SplashWithoutATapOpensTheMainMenuAtAboutSevenSeconds)
{
    openScreen(STATE_SPLASH_SCREEN);
    seconds(6.8f);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 0);
    EXPECT_EQ(musicStarts(), 0);
    seconds(0.4f);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
    EXPECT_EQ(musicStarts(), 1);
    frames(1);
    EXPECT_NE(screen<MainMenuSelection>(), nullptr);
}

TEST_F(MenusTest, SplashStartsNoMusicWhenMusicIsSwitchedOff)
{
    // Switch music off and start a fresh run that reads it back.
    CricketAudio::getInstance()->stopMusic(true);
    CricketAudio::resetInstanceForTests();
    MainstateManager::resetInstanceForTests();
    engine::AudioEngine::getInstance()->clearCalls();

    openScreen(STATE_SPLASH_SCREEN);
    seconds(2.2f);
    tap(kAnywhere);
    frames(1);
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->countCalls("playBackgroundMusic"), 0u);
}
