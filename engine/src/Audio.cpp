/*
 * Plays one music track and any number of sound effects through an SDL audio device, mixing them
 * in software. A play or preload call opens the device on first use, then load() finds the file,
 * converts it to the device's format and caches it. Play calls place a voice that refers to the
 * shared samples, and SDL's audio thread calls mix() to add the voices into its buffer. State that
 * thread uses is changed under DeviceLock, while the cache and the file names belong to the
 * calling thread. Without a device the calls are still recorded and the music state is still kept,
 * but nothing is heard.
 */
#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {
// One decoded sound in the device's format (signed 16-bit, interleaved).
struct Sound
{
    // Not changed once load() has filled it; voices share it through a pointer to const, so
    // dropping it from the cache does not cut off a voice that is playing.
    std::vector<int16_t> samples;
};

struct Voice
{
    std::shared_ptr<const Sound> sound;
    // Counts single channel values: in stereo, one frame advances it by 2.
    std::size_t pos = 0;  // in samples (not frames)
    bool loop = false;
    bool paused = false;
    float gain = 1.0f;
    unsigned id = 0;
};
}  // namespace

struct AudioEngine::Impl
{
    // Recorded calls; guarded by callsMutex (the game calls from the engine thread,
    // tests may read from another).
    mutable std::mutex callsMutex;
    std::vector<AudioCall> calls;

    // Device state (engine thread), voices (shared with SDL's audio thread: changed
    // only with the device locked).
    bool outputEnabled = true;
    // Keeps a failed open from being repeated on each play call; closeDevice() clears it, which
    // permits a new attempt.
    bool triedDevice = false;
    bool subsystemUp = false;
    SDL_AudioDeviceID device = 0;
    // The format the device really opened with, which load() converts to; it may differ from the
    // one requested.
    SDL_AudioSpec spec{};

    std::map<std::string, std::shared_ptr<const Sound>> sounds;  // by file name as asked
    std::set<std::string> reported;                              // files already logged

    Voice music;
    bool musicActive = false;
    std::string musicFile;
    float musicVolume = 1.0f;
    std::vector<Voice> effects;
    float effectsVolume = 1.0f;
    unsigned nextEffectId = 1;

    void record(const char* op, const std::string& file = {}, bool loop = false, float value = 0.0f,
                unsigned id = 0)
    {
        std::lock_guard<std::mutex> lock(callsMutex);
        // The record is kept for tests and stays bounded in a long session: the
        // older half goes once it is full.
        if (calls.size() >= AudioEngine::kMaxRecordedCalls)
            calls.erase(calls.begin(), calls.begin() + AudioEngine::kMaxRecordedCalls / 2);
        calls.push_back(AudioCall{op, file, loop, value, id});
    }

    bool openDevice();
    void closeDevice();
    std::shared_ptr<const Sound> load(const std::string& file);
    void mix(Uint8* stream, int len);

    // Keeps SDL's callback out while voices change. With no device there is no callback to
    // exclude, so an id of 0 locks nothing. The id is copied so that the unlock goes to the device
    // that was locked.
    struct DeviceLock
    {
        explicit DeviceLock(SDL_AudioDeviceID d) : dev(d)
        {
            if (dev)
                SDL_LockAudioDevice(dev);
        }
        ~DeviceLock()
        {
            if (dev)
                SDL_UnlockAudioDevice(dev);
        }
        SDL_AudioDeviceID dev;
    };
};

namespace {
void audioCallback(void* userdata, Uint8* stream, int len)
{
    static_cast<AudioEngine::Impl*>(userdata)->mix(stream, len);
}

// Adds `v` into the accumulator; returns false once a non-looping voice is done.
bool mixVoice(Voice& v, std::vector<int32_t>& acc, float volume)
{
    // A voice without samples, or a paused one, counts as not finished. This keeps music that
    // could not be decoded active, and a paused voice at its position.
    if (!v.sound || v.paused)
        return true;
    const std::vector<int16_t>& s = v.sound->samples;
    // Must come before the loop: wrapping to position 0 of an empty sound would read past its end.
    if (s.empty())
        return v.loop;
    const float g = std::clamp(v.gain * volume, 0.0f, 4.0f);
    for (std::size_t i = 0; i < acc.size(); ++i)
    {
        // Tested before each sample, so a short loop can wrap several times in one buffer. A
        // one-shot of 1000 samples in a 2048-sample buffer adds its 1000 and ends; one that fits
        // exactly is only reported done at the next call.
        if (v.pos >= s.size())
        {
            if (!v.loop)
                return false;
            v.pos = 0;
        }
        acc[i] += static_cast<int32_t>(static_cast<float>(s[v.pos++]) * g);
    }
    return true;
}
}  // namespace

void AudioEngine::Impl::mix(Uint8* stream, int len)
{
    // `len` is in bytes: 4096 bytes are 2048 samples, or 1024 stereo frames. The accumulator
    // starts at zero, so with no voices the buffer is filled with silence.
    const std::size_t count = static_cast<std::size_t>(len) / sizeof(int16_t);
    std::vector<int32_t> acc(count, 0);
    if (musicActive && !mixVoice(music, acc, musicVolume))
        musicActive = false;
    effects.erase(std::remove_if(effects.begin(), effects.end(),
                                 [&](Voice& v) { return !mixVoice(v, acc, effectsVolume); }),
                  effects.end());
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    // Summing in 32 bits and limiting only here keeps loud mixes from wrapping: 30000 + 10000
    // becomes 32767 instead of a negative value.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(acc[i], -32768, 32767));
}

bool AudioEngine::Impl::openDevice()
{
    if (device)
        return true;
    // With output disabled this returns before triedDevice is set, so enabling it later still
    // allows a first attempt.
    if (triedDevice || !outputEnabled)
        return false;
    triedDevice = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        log("audio: no audio output (%s)", SDL_GetError());
        return false;
    }
    subsystemUp = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audioCallback;
    want.userdata = this;
    // Frequency and channel count may differ from the request, but the sample format may not,
    // because mix() writes signed 16-bit values.
    device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &spec,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device)
    {
        log("audio: no audio output (%s)", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp = false;
        return false;
    }
    // SDL opens a device paused; from this call on the callback runs on its own thread.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioEngine::Impl::closeDevice()
{
    if (device)
    {
        // Closing first stops the callback, so the voices below can be cleared without a lock.
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (subsystemUp)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp = false;
    }
    triedDevice = false;
    musicActive = false;
    music = Voice{};
    effects.clear();
    // The samples are in the closed device's format, and the next device may use another rate or
    // channel count.
    sounds.clear();
    reported.clear();
}

// Only WAV can be decoded here, so our assets ship each sound as WAV: a name the game
// asks for with another extension ("audio/button_sound.mp3") is played from the WAV of
// the same name ("audio/button_sound.wav") when the asked-for file itself is absent.
static std::string resolveSoundFile(const std::string& file)
{
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    if (!full.empty())
        return full;
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of('/');
    // A dot before the last slash belongs to a folder, as in "music.d/theme", so that name has no
    // extension to replace.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    // The WAV itself was just looked for and not found, so a second search would be pointless.
    std::string ext = file.substr(dot);
    if (ext == ".wav" || ext == ".WAV")
        return {};
    return files->fullPathForFilename(file.substr(0, dot) + ".wav");
}

// Decodes `file` into the device's format, once per file. Returns null (after one log
// line per file) when the file is missing or is not a WAV we can read.
std::shared_ptr<const Sound> AudioEngine::Impl::load(const std::string& file)
{
    auto it = sounds.find(file);
    // A hit may be null: with a device open, failures are cached as well and the file is not tried
    // again until its entry is erased.
    if (it != sounds.end())
        return it->second;

    std::shared_ptr<const Sound> result;
    const std::string full = resolveSoundFile(file);
    if (full.empty())
    {
        if (reported.insert(file).second)
            log("audio: missing file %s", file.c_str());
    }
    else if (!device)
    {
        // No output: check once that the file could be decoded, so the log tells
        // about unplayable files on machines without sound as well.
        if (reported.insert(file).second)
        {
            SDL_AudioSpec wav{};
            Uint8* buf = nullptr;
            Uint32 len = 0;
            if (SDL_LoadWAV(full.c_str(), &wav, &buf, &len))
                SDL_FreeWAV(buf);
            else
                log("audio: cannot decode %s", file.c_str());
        }
    }
    else
    {
        SDL_AudioSpec wav{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(full.c_str(), &wav, &buf, &len))
        {
            if (reported.insert(file).second)
                log("audio: cannot decode %s", file.c_str());
        }
        else
        {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, spec.format,
                                  spec.channels, spec.freq) < 0)
            {
                if (reported.insert(file).second)
                    log("audio: cannot decode %s", file.c_str());
            }
            else
            {
                // SDL converts in place, so the buffer must have room for the largest intermediate
                // size, len * len_mult, not just for the input.
                std::vector<Uint8> data(static_cast<std::size_t>(len) *
                                        static_cast<std::size_t>(cvt.len_mult));
                std::memcpy(data.data(), buf, len);
                cvt.buf = data.data();
                cvt.len = static_cast<int>(len);
                // When no conversion is needed the copied bytes are already right and `len` is
                // their size; otherwise len_cvt gives the size after conversion. 4000 bytes make
                // 2000 samples.
                if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0)
                {
                    const std::size_t outLen =
                        cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : len;
                    auto sound = std::make_shared<Sound>();
                    sound->samples.resize(outLen / sizeof(int16_t));
                    std::memcpy(sound->samples.data(), data.data(),
                                sound->samples.size() * sizeof(int16_t));
                    result = sound;
                }
                else if (reported.insert(file).second)
                {
                    log("audio: cannot decode %s", file.c_str());
                }
            }
            SDL_FreeWAV(buf);
        }
    }
    // Without a device nothing is decoded; a later call retries once one is open.
    if (device)
        sounds[file] = result;
    return result;
}

AudioEngine* AudioEngine::getInstance()
{
    // Never destroyed: SDL's audio thread may still run while static objects go away.
    static AudioEngine* instance = new AudioEngine();
    return instance;
}

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::end()
{
    getInstance()->impl_->closeDevice();
}

// Turning output off also drops the voices and the cache. Turning it on opens nothing yet; the
// next play or preload call does.
void AudioEngine::setOutputEnabled(bool on)
{
    impl_->outputEnabled = on;
    if (!on)
        impl_->closeDevice();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    Impl& d = *impl_;
    d.record("playBackgroundMusic", file, loop);
    std::shared_ptr<const Sound> sound;
    d.openDevice();
    sound = d.load(file);
    // Taken only now because the lock copies the device id, which openDevice() may just have set,
    // and because decoding under it would hold up the audio thread.
    Impl::DeviceLock lock(d.device);
    d.musicFile = file;
    d.music = Voice{};
    d.music.sound = sound;
    d.music.loop = loop;
    d.musicActive = true;
}

void AudioEngine::pauseBackgroundMusic()
{
    Impl& d = *impl_;
    d.record("pauseBackgroundMusic");
    Impl::DeviceLock lock(d.device);
    d.music.paused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    Impl& d = *impl_;
    d.record("resumeBackgroundMusic");
    Impl::DeviceLock lock(d.device);
    d.music.paused = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    Impl& d = *impl_;
    // The record's `loop` field carries releaseData for this call.
    d.record("stopBackgroundMusic", {}, releaseData);
    Impl::DeviceLock lock(d.device);
    // Needs musicFile, so it must run before the name is cleared below.
    if (releaseData && !d.musicFile.empty())
        d.sounds.erase(d.musicFile);
    d.music = Voice{};
    d.musicActive = false;
    d.musicFile.clear();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    Impl& d = *impl_;
    Impl::DeviceLock lock(d.device);
    // A track we could not decode still counts as playing: the game asked for it and
    // has not stopped it, which is what callers test.
    return d.musicActive && !d.music.paused;
}

std::string AudioEngine::getCurrentMusic() const
{
    return impl_->musicFile;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    Impl& d = *impl_;
    d.record("setBackgroundMusicVolume", {}, false, volume);
    Impl::DeviceLock lock(d.device);
    // The record above keeps the value as passed, while the stored volume is limited: 1.5 is
    // recorded as 1.5 and applied as 1.0.
    d.musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioEngine::getBackgroundMusicVolume() const
{
    // No lock is needed, as the audio thread only reads the volume.
    return impl_->musicVolume;
}

void AudioEngine::preloadEffect(const std::string& file)
{
    Impl& d = *impl_;
    d.record("preloadEffect", file);
    d.openDevice();
    d.load(file);
}

void AudioEngine::unloadEffect(const std::string& file)
{
    Impl& d = *impl_;
    d.record("unloadEffect", file);
    Impl::DeviceLock lock(d.device);
    d.sounds.erase(file);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain)
{
    (void)pitch;  // the mixer plays every effect at its own pitch and centred
    (void)pan;
    Impl& d = *impl_;
    const unsigned id = d.nextEffectId++;
    // Skips 0 when the counter wraps, so 0 is not handed out as an effect id.
    if (d.nextEffectId == 0)
        d.nextEffectId = 1;
    d.record("playEffect", file, loop, gain, id);
    std::shared_ptr<const Sound> sound;
    d.openDevice();
    sound = d.load(file);
    // An effect that could not be loaded adds no voice, yet the caller still gets an id; stopping
    // that id later simply matches nothing.
    if (sound)
    {
        Impl::DeviceLock lock(d.device);
        Voice v;
        v.sound = sound;
        v.loop = loop;
        v.gain = gain;
        v.id = id;
        d.effects.push_back(std::move(v));
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    Impl& d = *impl_;
    d.record("stopEffect", {}, false, 0.0f, id);
    Impl::DeviceLock lock(d.device);
    d.effects.erase(std::remove_if(d.effects.begin(), d.effects.end(),
                                   [id](const Voice& v) { return v.id == id; }),
                    d.effects.end());
}

void AudioEngine::pauseAllEffects()
{
    Impl& d = *impl_;
    d.record("pauseAllEffects");
    Impl::DeviceLock lock(d.device);
    // Paused effects stay in the list at their position. The flag belongs to each voice, so an
    // effect started afterwards plays normally.
    for (Voice& v : d.effects) v.paused = true;
}

void AudioEngine::resumeAllEffects()
{
    Impl& d = *impl_;
    d.record("resumeAllEffects");
    Impl::DeviceLock lock(d.device);
    for (Voice& v : d.effects) v.paused = false;
}

void AudioEngine::stopAllEffects()
{
    Impl& d = *impl_;
    d.record("stopAllEffects");
    Impl::DeviceLock lock(d.device);
    d.effects.clear();
}

void AudioEngine::setEffectsVolume(float volume)
{
    Impl& d = *impl_;
    d.record("setEffectsVolume", {}, false, volume);
    Impl::DeviceLock lock(d.device);
    d.effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioEngine::getEffectsVolume() const
{
    return impl_->effectsVolume;
}

std::vector<AudioCall> AudioEngine::getCalls() const
{
    // The copy is made under the lock, so the caller can walk it while new calls are being
    // recorded.
    std::lock_guard<std::mutex> lock(impl_->callsMutex);
    return impl_->calls;
}

void AudioEngine::clearCalls()
{
    std::lock_guard<std::mutex> lock(impl_->callsMutex);
    impl_->calls.clear();
}

std::size_t AudioEngine::countCalls(const std::string& op, const std::string& file) const
{
    std::lock_guard<std::mutex> lock(impl_->callsMutex);
    // An empty `file` matches calls for all files. Only records still kept are counted, not those
    // record() has dropped.
    return static_cast<std::size_t>(std::count_if(
        impl_->calls.begin(), impl_->calls.end(),
        [&](const AudioCall& c) { return c.op == op && (file.empty() || c.file == file); }));
}

bool AudioEngine::hasDevice() const
{
    return impl_->device != 0;
}

std::size_t AudioEngine::getPlayingEffectCount() const
{
    Impl& d = *impl_;
    Impl::DeviceLock lock(d.device);
    // Paused effects are included; a finished one leaves the list when mix() next finds it done.
    return d.effects.size();
}
}  // namespace engine
