#pragma once
// The simple audio engine: one background music track and any number of effects.
//
// Sound goes out through SDL's audio device when one can be opened and the file is
// a WAV (SDL_LoadWAV reads the RIFF header, whatever the file's extension). Other
// formats are logged once ("audio: cannot decode <file>") and stay silent; missing
// files are logged and never fatal. Every call is recorded, with or without a device,
// so tests can assert what the game asked to play.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
// One recorded call: `op` is the method name ("playBackgroundMusic", "playEffect",
// "preloadEffect", "stopAllEffects", ...), `file` its file argument (empty when it
// has none), `loop` its loop flag, `value` a volume argument, `id` the effect id
// returned by playEffect.
struct AudioCall
{
    std::string op;
    std::string file;
    bool loop = false;
    float value = 0.0f;
    unsigned id = 0;
};

class AudioEngine
{
public:
    static AudioEngine* getInstance();
    // Closes the device and frees every decoded sound (the host calls it at exit).
    static void end();

    // Music: one track at a time; playing a new one replaces the old.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);  // 0..1
    float getBackgroundMusicVolume() const;

    // Effects.
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Returns the id of the playing effect (ids start at 1 and are never 0, also when
    // the effect cannot be heard).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);  // 0..1
    float getEffectsVolume() const;

    // Recorded calls, oldest first: at most the latest kMaxRecordedCalls (the
    // older half is dropped when the record is full).
    static constexpr std::size_t kMaxRecordedCalls = 20000;
    std::vector<AudioCall> getCalls() const;
    void clearCalls();
    // Number of recorded calls of `op` (and of `file`, when given).
    std::size_t countCalls(const std::string& op, const std::string& file = std::string()) const;
    bool wasCalled(const std::string& op, const std::string& file = std::string()) const
    {
        return countCalls(op, file) > 0;
    }

    // True while an output device is open (false with no audio at all).
    bool hasDevice() const;
    // Number of effects currently sounding on the device (decoded ones only).
    std::size_t getPlayingEffectCount() const;
    // The name of the music file that is playing or paused, empty when none.
    std::string getCurrentMusic() const;

    // Off: never touch the audio device (calls are still recorded). The host turns
    // it off for --fast runs that should make no sound.
    void setOutputEnabled(bool on);

    struct Impl;

private:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    std::unique_ptr<Impl> impl_;
};
}  // namespace engine
