// The sound manager over the engine's audio engine.
#include "CoreFixture.h"

// Drives the sound manager and judges it from two sides: the calls the audio engine has listed,
// and the switch values stored in user_stats_rms. The call list keeps growing, so a test clears it
// before checking that something was not called. A restart is played by resetting both the sound
// manager and the state manager.
class CricketAudioTest : public CoreTest
{
protected:
    engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
};

TEST_F(CricketAudioTest, PreloadsTheCommentaryOnceInOrder)
{
    CricketAudio::getInstance();
    // The second call must not preload again, or the list would hold 48 entries instead of 24.
    CricketAudio::getInstance();
    std::vector<std::string> preloaded;
    for (const auto& c : audio()->getCalls())
        if (c.op == "preloadEffect")
            preloaded.push_back(c.file);
    ASSERT_EQ(preloaded.size(), 24u);
    EXPECT_EQ(preloaded.front(), "audio/absolutely_smashed.mp3");
    EXPECT_EQ(preloaded[12], "audio/four_commetary.mp3");
    EXPECT_EQ(preloaded.back(), "audio/out_with_real_pace.mp3");
}

TEST_F(CricketAudioTest, MusicSwitchHonoursOffAndPicksTheTrackByScreen)
{
    CricketAudio* a = CricketAudio::getInstance();
    a->stopMusic(true);
    EXPECT_TRUE(a->getIsMusicDisabled());
    // The music switch is a 32-bit value at byte 412, with 1 for off; the effects switch follows
    // at 416.
    EXPECT_EQ(i32At(bytesOf("user_stats_rms"), 412), 1);
    EXPECT_TRUE(audio()->wasCalled("pauseBackgroundMusic"));
    audio()->clearCalls();
    a->PlayMusic("audio/main_menu_bgm.mp3", true);
    a->resumeMusic();
    a->setMusicVolume(0.5f);
    EXPECT_FALSE(audio()->wasCalled("playBackgroundMusic"));
    EXPECT_FALSE(audio()->wasCalled("resumeBackgroundMusic"));
    a->pauseMusic();
    EXPECT_TRUE(audio()->wasCalled("pauseBackgroundMusic"));

    // No track is named here: switching on picks the menu track outside a match and the crowd
    // track once the state is STATE_INGAME.
    a->stopMusic(false);
    EXPECT_EQ(audio()->getCurrentMusic(), "audio/main_menu_bgm.mp3");
    EXPECT_EQ(i32At(bytesOf("user_stats_rms"), 412), 0);
    manager()->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    a->stopMusic(false);
    EXPECT_EQ(audio()->getCurrentMusic(), "audio/crowd_cheers.ogg");
    auto calls = audio()->getCalls();
    EXPECT_TRUE(calls.back().loop);
}

TEST_F(CricketAudioTest, EffectsSwitchIsStoredAndReadBack)
{
    CricketAudio* a = CricketAudio::getInstance();
    a->playFX("audio/button_sound.mp3", false, false);
    EXPECT_EQ(audio()->countCalls("playEffect", "audio/button_sound.mp3"), 1u);
    a->stopEffects(true);
    EXPECT_EQ(i32At(bytesOf("user_stats_rms"), 416), 1);
    a->playFX("audio/button_sound.mp3", false, false);
    // Still 1: the second request was dropped.
    EXPECT_EQ(audio()->countCalls("playEffect", "audio/button_sound.mp3"), 1u);
    EXPECT_FALSE(audio()->wasCalled("stopAllEffects"));  // playing effects go on

    // The next run reads the stored switch: its first effect is silent.
    CricketAudio::resetInstanceForTests();
    MainstateManager::resetInstanceForTests();
    audio()->clearCalls();
    EXPECT_TRUE(CricketAudio::getInstance()->getIsSoundDisabled());
    CricketAudio::getInstance()->playFX("audio/great_shot.mp3", false, false);
    EXPECT_FALSE(audio()->wasCalled("playEffect"));
}
