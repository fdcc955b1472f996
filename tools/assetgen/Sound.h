#pragma once
// Sounds of a sound manifest (sounds/*.json): blips, noise bursts, short tunes and
// spoken lines, written as 16-bit mono PCM WAV files at 22050 Hz.
//
// "tone", "noise" and "music" entries are synthesised here; noise comes from a
// fixed-seed generator, so the same entry always gives the same bytes. Looped
// sounds end where they start: music notes fade to silence inside their own beat,
// and looped noise cross-fades its tail into its head. "speech"
// entries are spoken by espeak-ng (run directly, never through a shell) and then
// trimmed and levelled like the rest; without espeak-ng a short two-tone
// placeholder stands in for the voice.
#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {
constexpr int kSoundRate = 22050;
constexpr double kMaxEffectSeconds = 2.0;  // tone, noise
constexpr double kMaxLoopSeconds = 20.0;   // music, looped noise
constexpr double kMaxSpeechSeconds = 4.0;  // a spoken line after trimming

struct SoundNote
{
    double freq = 0.0;  // Hz; 0 is a rest
    double beats = 1.0;
};

struct SoundDef
{
    std::string path;     // output path, "audio/button_sound.wav"
    std::string origin;   // "assets/sounds/sounds.json, entry 3" for messages
    std::string kind;     // tone, noise, music, speech
    double volume = 0.8;  // peak level, 0..1: every sound is levelled to it
    bool loop = false;    // noise and music: made to repeat without a seam

    // tone: `freq` sweeps to `freq2` (exponentially) over `duration` seconds.
    std::string wave = "sine";  // sine, square, triangle (music: default triangle)
    double freq = 0.0;
    double freq2 = 0.0;  // 0: no sweep
    double duration = 0.0;
    // tone and noise envelope: linear rise over `attack`, fade over `release`
    // (negative: the whole rest of the sound or burst, a percussive decay).
    double attack = 0.005;
    double release = -1.0;

    // noise: one-pole filters (0: off), evenly spaced bursts, slow swell (Hz, 0: off).
    double lowpass = 0.0;
    double highpass = 0.0;
    int bursts = 1;
    double swell = 0.0;
    uint32_t seed = 1;

    // music: tempo in beats per minute, a melody in `wave` and an optional bass line
    // in `bassWave`, as long as the melody.
    std::string bassWave = "sine";
    double tempo = 120.0;
    std::vector<SoundNote> notes;
    std::vector<SoundNote> bass;

    // speech
    std::string text;
    std::string voice = "en";
    int speed = 165;  // words per minute
    int pitch = 50;   // 0..99

    // Everything that decides the samples, as text: unchanged text, unchanged file.
    std::string fingerprint() const;
};

// Reads a sound manifest ({"sounds":[...]}) whose file is named `rel` in messages.
// Good entries go to `out`; each problem adds one message naming the entry.
void parseSoundManifest(const rapidjson::Value& doc, const std::string& rel,
                        std::vector<SoundDef>& out, std::vector<std::string>& errors);

// espeak-ng's absolute path when it is on PATH, else empty.
std::string findSpeechProgram();

// The samples of a tone, noise or music entry (speech: the placeholder voice).
std::vector<int16_t> synthesiseSound(const SoundDef& def);

// 16-bit mono PCM WAV bytes at `rate` Hz.
std::string wavBytes(const std::vector<int16_t>& samples, int rate = kSoundRate);

// Makes the sound and writes it to `target` (through a temporary file). Speech
// runs `speechProgram`, or writes the placeholder when it is empty.
bool writeSound(const SoundDef& def, const std::string& target, const std::string& speechProgram,
                std::string& error);
}  // namespace assetgen
