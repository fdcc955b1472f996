#pragma once
// The game's sound manager: background music and effects through the engine's
// audio engine, honouring the stored music-off and effects-off switches.
#include "engine/Node.h"

namespace engine {
class AudioEngine;
}

class CricketAudio : public engine::Node
{
public:
    static CricketAudio* getInstance();

    void PlayMusic(const char* file, bool loop);
    // The third flag only starts or stops the node's (empty) per-frame update.
    void playFX(const char* file, bool loop, bool update);
    // The switches: store the new off-value in the user stats and save them.
    void stopMusic(bool off);
    void stopEffects(bool off);
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);
    bool getIsMusicDisabled() const { return musicDisabled; }
    bool getIsSoundDisabled() const { return soundDisabled; }

    void update(float dt) override;

    // The 24 commentary effects preloaded at creation, in order.
    static const char* const kPreloadedEffects[24];

    // Tests only: drop the instance so the next getInstance() reads the switches again.
    static void resetInstanceForTests();

private:
    CricketAudio();
    ~CricketAudio() override;

    engine::AudioEngine* audio = nullptr;
    bool musicDisabled = false;
    bool soundDisabled = false;
};
