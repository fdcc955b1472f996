/*
 * Passes music and effect requests to the engine's audio unless the matching off switch is set.
 * The node is built on the first getInstance() call, which copies both switches from the user
 * stats and preloads the effects. Later requests test those copies, so a switch has to be changed
 * through stopMusic or stopEffects, which update the copy and the stats together and save them.
 */
#include "core/CricketAudio.h"

#include "core/MainstateManager.h"
#include "engine/Audio.h"

namespace {
CricketAudio* s_audio = nullptr;
}

const char* const CricketAudio::kPreloadedEffects[24] = {
    "audio/absolutely_smashed.mp3",
    "audio/extra_cover.mp3",
    "audio/great_shot.mp3",
    "audio/smashed_it.mp3",
    "audio/clever_shot.mp3",
    "audio/what_a_six.mp3",
    "audio/upinthe_air.mp3",
    "audio/catch_its_taken.mp3",
    "audio/catch_out.mp3",
    "audio/four_great_shot.mp3",
    "audio/four_out_side_edge.mp3",
    "audio/four_perfectly_timed.mp3",
    "audio/four_commetary.mp3",
    "audio/four_smashed.mp3",
    "audio/four_straigh_down_the_ground.mp3",
    "audio/four_went_like_rocket.mp3",
    "audio/four_chase.mp3",
    "audio/staright_to_fielder.mp3",
    "audio/called_wide.mp3",
    "audio/out_brilliant_bowling.mp3",
    "audio/out_its_bowled.mp3",
    "audio/out_runout_miss.mp3",
    "audio/out_smash_the_middle_stump.mp3",
    "audio/out_with_real_pace.mp3",
};

CricketAudio* CricketAudio::getInstance()
{
    if (!s_audio)
    {
        s_audio = new CricketAudio();
        s_audio->init();
    }
    return s_audio;
}

void CricketAudio::resetInstanceForTests()
{
    if (s_audio)
    {
        s_audio->unscheduleUpdate();
        s_audio->release();
    }
    s_audio = nullptr;
}

CricketAudio::CricketAudio()
{
    audio = engine::AudioEngine::getInstance();
    MainstateManager* m = MainstateManager::getInstance();
    musicDisabled = m->userStats.isMusicDisabled != 0;
    soundDisabled = m->userStats.isSoundDisabled != 0;
    for (const char* file : kPreloadedEffects) audio->preloadEffect(file);
}

CricketAudio::~CricketAudio() = default;

// Empty on purpose: sounds play and end in the engine's audio; nothing is due each frame.
void CricketAudio::update(float) {}

void CricketAudio::PlayMusic(const char* file, bool loop)
{
    if (musicDisabled || !file)
        return;
    audio->playBackgroundMusic(file, loop);
}

void CricketAudio::playFX(const char* file, bool loop, bool update)
{
    // Handled before the mute test, so the per-frame update starts or stops even when effects are
    // off or file is null.
    if (update)
        scheduleUpdate();
    else
        unscheduleUpdate();
    if (soundDisabled || !file)
        return;
    audio->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void CricketAudio::stopMusic(bool off)
{
    musicDisabled = off;
    MainstateManager* m = MainstateManager::getInstance();
    m->userStats.isMusicDisabled = off ? 1 : 0;
    m->saveUserStats();
    // Music requested while the switch was off was dropped, not remembered, so switching on starts
    // a track chosen by the current state: the crowd loop in STATE_INGAME, the menu tune in any
    // other.
    if (off)
        audio->pauseBackgroundMusic();
    else if (m->getCurrentGameState() == STATE_INGAME)
        audio->playBackgroundMusic("audio/crowd_cheers.ogg", true);
    else
        audio->playBackgroundMusic("audio/main_menu_bgm.mp3", true);
}

void CricketAudio::stopEffects(bool off)
{
    // Takes effect at the next playFX call; an effect already started is not touched here.
    soundDisabled = off;
    MainstateManager* m = MainstateManager::getInstance();
    m->userStats.isSoundDisabled = off ? 1 : 0;
    m->saveUserStats();
}

void CricketAudio::pauseMusic()
{
    audio->pauseBackgroundMusic();
}

void CricketAudio::resumeMusic()
{
    // stopMusic(true) only pauses the track, so without this test a resume would bring back music
    // the user switched off.
    if (!musicDisabled)
        audio->resumeBackgroundMusic();
}

void CricketAudio::setMusicVolume(float volume)
{
    if (!musicDisabled)
        audio->setBackgroundMusicVolume(volume);
}
