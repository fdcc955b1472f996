// Sound manifests: reading the entries, synthesising tones, noise and short tunes,
// speaking lines through espeak-ng, and writing 16-bit mono PCM WAV files.
#include "Sound.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "OutputFile.h"
#include "Sheet.h"  // validOutputPath

// Handed to posix_spawn so the speech program inherits this process's environment.
extern char** environ;

namespace assetgen {
namespace {
namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxPitch = 8000.0;    // Hz: well under half the sample rate
constexpr double kMaxFilter = 11000.0;  // Hz
constexpr double kMinFade = 0.002;      // s: every sound ends on a fade, never a click
constexpr size_t kMaxTextLength = 200;  // characters of a spoken line
constexpr size_t kMaxNotes = 1024;
constexpr int kSpeechTimeoutMs = 30000;  // a stuck speech program fails the entry

// Only used in messages; it has to be kept in step with the keys of kKindKeys below.
const char* const kKinds = "tone, noise, music, speech";
const std::set<std::string> kCommonKeys = {"path", "kind", "volume", "comment"};
// Serves both as the list of valid kinds and as the keys each kind accepts. A new key must be
// added here, or parseEntry rejects it before any code reads it.
const std::map<std::string, std::set<std::string>> kKindKeys = {
    {"tone", {"wave", "freq", "freq2", "duration", "attack", "release"}},
    {"noise",
     {"duration", "attack", "release", "lowpass", "highpass", "bursts", "swell", "seed", "loop"}},
    {"music", {"wave", "bassWave", "tempo", "notes", "bass", "loop"}},
    {"speech", {"text", "voice", "speed", "pitch"}},
};

// Oscillator plays any name it does not recognise as a sine, so this check is what turns a
// misspelt wave into an error.
bool knownWave(const std::string& w)
{
    return w == "sine" || w == "square" || w == "triangle";
}

// "C4", "F#5", "Bb3" (A4 = 440 Hz); "r" or "-" is a rest (0 Hz).
bool noteFrequency(const std::string& name, double& hz)
{
    if (name == "r" || name == "-")
    {
        hz = 0.0;
        return true;
    }
    // Indexed from A but counted from C, because octave numbers change at C: A4 is nine semitones
    // above C4.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G')
        return false;
    // "Bb3" starts at 11 for B, drops to 10 for the flat, and gives midi 12 * 4 + 10 = 58, about
    // 233 Hz. "A4" gives 69, which is exactly 440 Hz.
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#' || name[i] == 'b')
        semitone += name[i++] == '#' ? 1 : -1;
    // Exactly one octave digit must remain. For "C#" the index is already at the end, so the
    // length test fails first.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        return false;
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// A note list: [[pitch, beats], ...], pitch a note name, a rest or a frequency in Hz.
bool parseNotes(const rapidjson::Value& v, const char* key, std::vector<SoundNote>& out,
                std::string& why)
{
    std::string k = std::string("\"") + key + "\"";
    if (!v.IsArray() || v.Empty() || v.Size() > kMaxNotes)
    {
        why = k + " must be a list of 1 to " + std::to_string(kMaxNotes) + " [pitch, beats] pairs";
        return false;
    }
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i)
    {
        const auto& n = v[i];
        std::string at = k + " note " + std::to_string(i + 1);
        // The order matters: the array and size tests guard the access to n[1].
        if (!n.IsArray() || n.Size() != 2 || !n[1].IsNumber() || n[1].GetDouble() <= 0.0 ||
            n[1].GetDouble() > 64.0)
        {
            why = at + ": expected [pitch, beats] with beats above 0, at most 64";
            return false;
        }
        SoundNote note;
        note.beats = n[1].GetDouble();
        // A number is stored in note.freq while it is being tested. Zero passes as a rest, just
        // like "r"; other numbers must lie in the audible range given in the message.
        bool ok = n[0].IsString()
                      ? noteFrequency(n[0].GetString(), note.freq)
                      : n[0].IsNumber() && ((note.freq = n[0].GetDouble()) == 0.0 ||
                                            (note.freq >= 20.0 && note.freq <= kMaxPitch));
        if (!ok)
        {
            why = at +
                  ": bad pitch (a note name like \"C4\", \"F#5\" or \"Bb3\", \"r\" for a rest, "
                  "or 20 to 8000 Hz)";
            return false;
        }
        // Notes before a bad one stay in `out`. That does no harm in parseEntry, since the
        // recorded problem makes parseSoundManifest drop the whole entry.
        out.push_back(note);
    }
    return true;
}

double totalBeats(const std::vector<SoundNote>& notes)
{
    double beats = 0.0;
    for (const SoundNote& n : notes) beats += n.beats;
    return beats;
}

// A number for messages ("0.1"), or exactly for fingerprints.
std::string numberText(double v, bool exact = false)
{
    char buf[32];
    // 17 significant digits are enough to tell any two doubles apart, while %g rounds to six for
    // reading.
    std::snprintf(buf, sizeof buf, exact ? "%.17g" : "%g", v);
    return buf;
}

// Reads one entry; every problem is added to `problems`.
void parseEntry(const rapidjson::Value& v, SoundDef& def, std::vector<std::string>& problems)
{
    auto problem = [&](const std::string& what) { problems.push_back(what); };
    // HasMember comes first because looking up an absent member is an error in rapidjson. The path
    // is stored even when it is invalid, so that the error message can quote it.
    if (!v.HasMember("path") || !v["path"].IsString())
        problem("missing \"path\" (a string)");
    else if (!validOutputPath(def.path = v["path"].GetString(), ".wav"))
        problem("bad path: a relative path ending in .wav, without \"..\"");

    // Set inside the condition below, together with def.kind, so the message can name the unknown
    // kind.
    bool kindKnown = false;
    if (!v.HasMember("kind") || !v["kind"].IsString())
        problem(std::string("missing \"kind\" (") + kKinds + ")");
    else if (!(kindKnown = kKindKeys.count(def.kind = v["kind"].GetString()) != 0))
        problem("unknown kind \"" + def.kind + "\" (" + kKinds + ")");

    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it)
    {
        std::string key = it->name.GetString();
        if (kCommonKeys.count(key) || (kindKnown && kKindKeys.at(def.kind).count(key)))
            continue;
        // A key that belongs to some other kind gets its own message: "freq" in a noise entry is
        // reported as not a key of a noise entry. When the kind itself is unknown, such a key is
        // passed over, as there is nothing to judge it against.
        bool elsewhere = std::any_of(kKindKeys.begin(), kKindKeys.end(),
                                     [&](const auto& kind) { return kind.second.count(key) != 0; });
        if (!elsewhere)
            problem("unknown key \"" + key + "\"");
        else if (kindKnown)
            problem("\"" + key + "\" is not a key of a " + def.kind + " entry");
    }
    // The checks below look up the kind's key set, and at() would throw for an unknown kind.
    if (!kindKnown)
        return;
    const std::set<std::string>& keys = kKindKeys.at(def.kind);
    // False for a key this kind does not accept, so a misplaced key, already reported above, does
    // not get a second message about its value.
    auto has = [&](const char* key) {
        return (keys.count(key) || kCommonKeys.count(key)) && v.HasMember(key);
    };
    // On a missing or bad value the target keeps its default. zeroOff lets 0 through although it
    // lies below `lo`: a lowpass of 0 means no filter, but 5 is refused because the range starts
    // at 20.
    auto number = [&](const char* key, double lo, double hi, double& target, bool zeroOff = false) {
        if (!has(key))
            return;
        const auto& x = v[key];
        if (x.IsNumber() &&
            ((zeroOff && x.GetDouble() == 0.0) || (x.GetDouble() >= lo && x.GetDouble() <= hi)))
            target = x.GetDouble();
        else
            problem(std::string("\"") + key + "\" must be a number from " + numberText(lo) +
                    " to " + numberText(hi) + (zeroOff ? " (or 0: off)" : ""));
    };
    // IsInt looks at how the number was parsed, so 3.0 is refused where 3 is accepted.
    auto whole = [&](const char* key, int lo, int hi, int& target) {
        if (!has(key))
            return;
        if (v[key].IsInt() && v[key].GetInt() >= lo && v[key].GetInt() <= hi)
            target = v[key].GetInt();
        else
            problem("\"" + std::string(key) + "\" must be a whole number from " +
                    std::to_string(lo) + " to " + std::to_string(hi));
    };
    auto wave = [&](const char* key, std::string& target) {
        if (!has(key))
            return;
        if (v[key].IsString() && knownWave(v[key].GetString()))
            target = v[key].GetString();
        else
            problem("\"" + std::string(key) + "\" must be \"sine\", \"square\" or \"triangle\"");
    };
    // Only reports absence. The reader called next to it skips a missing key, so each absent key
    // yields one message.
    auto required = [&](const char* key) {
        if (!v.HasMember(key))
            problem(std::string("missing \"") + key + "\"");
    };

    number("volume", 0.01, 1.0, def.volume);
    // Read before the duration, whose upper limit depends on whether the sound loops.
    if (has("loop"))
    {
        if (v["loop"].IsBool())
            def.loop = v["loop"].GetBool();
        else
            problem("\"loop\" must be true or false");
    }
    if (def.kind == "tone" || def.kind == "noise")
    {
        required("duration");
        number("duration", 0.005, def.loop ? kMaxLoopSeconds : kMaxEffectSeconds, def.duration);
        number("attack", 0.0, kMaxEffectSeconds, def.attack);
        // Negative values are allowed because envelope() takes them as a request for a percussive
        // decay.
        number("release", -1.0, kMaxEffectSeconds, def.release);
    }
    if (def.kind == "tone")
    {
        wave("wave", def.wave);
        required("freq");
        number("freq", 20.0, kMaxPitch, def.freq);
        // Zero means no glide: tone() then holds `freq` for the whole sound.
        number("freq2", 20.0, kMaxPitch, def.freq2, true);
    }
    else if (def.kind == "noise")
    {
        number("lowpass", 20.0, kMaxFilter, def.lowpass, true);
        number("highpass", 20.0, kMaxFilter, def.highpass, true);
        whole("bursts", 1, 64, def.bursts);
        number("swell", 0.01, 20.0, def.swell, true);
        if (has("seed"))
        {
            if (v["seed"].IsUint())
                def.seed = v["seed"].GetUint();
            else
                problem("\"seed\" must be a whole number from 0 to 4294967295");
        }
        // Compared only when the low-pass is on, since a lowpass of 0 means no upper limit and not
        // a limit of 0 Hz.
        if (def.lowpass > 0.0 && def.highpass >= def.lowpass)
            problem("\"highpass\" must be below \"lowpass\"");
        // noise() applies no envelope to a loop, so these keys would have no effect there.
        if (def.loop && (v.HasMember("attack") || v.HasMember("release") || v.HasMember("bursts")))
            problem("a looped noise is continuous: no \"attack\", \"release\" or \"bursts\"");
    }
    else if (def.kind == "music")
    {
        // Set before reading "wave", so a tune that names no wave plays as a triangle.
        def.wave = "triangle";
        wave("wave", def.wave);
        wave("bassWave", def.bassWave);
        number("tempo", 30.0, 300.0, def.tempo);
        std::string why;
        required("notes");
        if (has("notes") && !parseNotes(v["notes"], "notes", def.notes, why))
            problem(why);
        if (has("bass") && !parseNotes(v["bass"], "bass", def.bass, why))
            problem(why);
        // The melody alone sets the length: 32 beats at tempo 120 last 32 * 60 / 120 = 16 s.
        double beats = totalBeats(def.notes);
        if (!def.notes.empty() && beats * 60.0 / def.tempo > kMaxLoopSeconds)
            problem("the tune lasts " + numberText(beats * 60.0 / def.tempo) + " s, more than " +
                    numberText(kMaxLoopSeconds) + " s");
        // Both voices must cover the same beats, as music() sizes its buffer from the melody. The
        // small tolerance absorbs rounding when fractional beats such as 0.1 are added up.
        if (!def.notes.empty() && !def.bass.empty() &&
            std::fabs(totalBeats(def.bass) - beats) > 1e-9)
            problem("\"bass\" lasts " + numberText(totalBeats(def.bass)) + " beats, the melody " +
                    numberText(beats));
    }
    else if (def.kind == "speech")
    {
        required("text");
        if (has("text"))
        {
            const auto& t = v["text"];
            // A value of another type becomes an empty string and is caught by the same test as an
            // empty text.
            std::string text = t.IsString() ? t.GetString() : "";
            // The cast matters where char is signed: bytes of UTF-8 letters would otherwise be
            // negative and count as control characters.
            bool control = std::any_of(text.begin(), text.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 32; });
            if (text.empty() || text.size() > kMaxTextLength || control)
                problem("\"text\" must be a line of 1 to " + std::to_string(kMaxTextLength) +
                        " characters, without control characters");
            else
                def.text = text;
        }
        if (has("voice"))
        {
            // Handed to espeak-ng as an argument of its own: a plain voice name only.
            std::string voice = v["voice"].IsString() ? v["voice"].GetString() : "";
            // A leading '-' is refused so the name cannot be taken for an option. The cast before
            // isalnum is needed because negative arguments are undefined there.
            bool plain = !voice.empty() && voice.size() <= 40 && voice[0] != '-' &&
                         std::all_of(voice.begin(), voice.end(), [](char c) {
                             return std::isalnum(static_cast<unsigned char>(c)) || c == '-' ||
                                    c == '+' || c == '_';
                         });
            if (plain)
                def.voice = voice;
            else
                problem("\"voice\" must be a voice name such as \"en\" or \"en-us\"");
        }
        whole("speed", 80, 450, def.speed);
        whole("pitch", 0, 99, def.pitch);
    }
}

// A phase-accumulating oscillator; the square is band-limited (polyBLEP) so high
// notes do not alias into a buzz.
class Oscillator
{
public:
    explicit Oscillator(const std::string& wave) : wave_(wave) {}

    double next(double freq)
    {
        // The share of a cycle covered by one sample. It must stay below one half for the two edge
        // corrections in blep() not to overlap, which the pitch limit provides.
        double dt = freq / kSoundRate;
        double t = phase_;
        double v;
        if (wave_ == "square")
        {
            // The square jumps up at phase 0 and down at phase 0.5; the second correction shifts
            // the phase by half a cycle to reach the falling edge. At phase 0 the value is 1 - 1 =
            // 0, the middle of the jump.
            v = t < 0.5 ? 1.0 : -1.0;
            v += blep(t, dt);
            v -= blep(std::fmod(t + 0.5, 1.0), dt);
        }
        else if (wave_ == "triangle")
            v = t < 0.25 ? 4.0 * t : t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0;
        else
            v = std::sin(2.0 * kPi * t);
        // The phase moves on after the sample is taken and is wrapped into 0 to 1. Because it
        // accumulates, the frequency can change at every call without a jump in the wave.
        phase_ += dt;
        phase_ -= std::floor(phase_);
        return v;
    }
    // All three waves give 0 at phase 0, so a note started after a reset begins without a step.
    void reset() { phase_ = 0.0; }

private:
    // The correction to add near an upward jump at phase 0. Just after the jump it runs from -1
    // back to 0 within one sample, just before it from 0 up to 1, and it is 0 everywhere else.
    static double blep(double t, double dt)
    {
        if (t < dt)
        {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt)
        {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    std::string wave_;
    double phase_ = 0.0;
};

// Rounds to the nearest sample. Very short times can give 0, so callers that need samples set
// their own minimum.
size_t samplesFor(double seconds)
{
    return static_cast<size_t>(std::lround(seconds * kSoundRate));
}

// Gain at sample i of n: a linear rise over `attack` seconds, then a linear fade over
// the last `release` seconds (at least kMinFade), or with a negative `release` a
// percussive decay over the whole rest. The last sample is always silent.
double envelope(size_t i, size_t n, double attack, double release)
{
    // Also covers n of 0 and 1, which keeps the unsigned n - 1 - i below from wrapping around.
    if (i + 1 >= n)
        return 0.0;
    double a = attack * kSoundRate;
    // With an attack of 4 samples the gains are 0, 0.25, 0.5, 0.75 and then 1. With no attack the
    // first sample already has full gain.
    double g = (a > 0.0 && i < a) ? i / a : 1.0;
    double left = static_cast<double>(n - 1 - i);
    if (release < 0.0)
    {
        // x runs from 0 at the end of the attack to 1 at the last sample. The max keeps the
        // divisor positive when the attack is longer than the sound.
        double x = i < a ? 0.0 : (i - a) / std::max(1.0, n - 1 - a);
        // The exponential alone would stop at about 0.7% of full gain; the factor 1 - x brings it
        // to zero. Halfway through, the gain is about 0.04.
        g *= std::exp(-5.0 * x) * (1.0 - x);
    }
    // A negative release falls back to kMinFade here, so a percussive sound gets the short closing
    // fade too. The fade multiplies the attack, so the two may overlap in a short sound.
    double r = std::max(std::max(release, kMinFade) * kSoundRate, 1.0);
    if (left < r)
        g *= left / r;
    return g;
}

// Two one-pole stages each way: a gentle band-pass for noise.
class NoiseFilter
{
public:
    // Zero for either limit switches that half of the filter off. The filter carries its state
    // from sample to sample, so one sound needs one object, fed in order.
    NoiseFilter(double lowpass, double highpass)
        : lp_(coefficient(lowpass)), hp_(coefficient(highpass))
    {
    }
    double operator()(double x)
    {
        if (lp_ > 0.0)
        {
            // Each stage moves its state a fraction of the way towards its input, which smooths
            // out fast changes; the second stage smooths the first.
            l1_ += lp_ * (x - l1_);
            l2_ += lp_ * (l1_ - l2_);
            x = l2_;
        }
        if (hp_ > 0.0)
        {
            // The high-pass tracks the slow part of the signal and subtracts it, so what remains
            // is the fast part.
            h1_ += hp_ * (x - h1_);
            x -= h1_;
            h2_ += hp_ * (x - h2_);
            x -= h2_;
        }
        return x;
    }

private:
    // Turns a cut-off frequency into the fraction moved per sample. It lies between 0 and 1 for
    // any positive frequency, so the stages cannot run away.
    static double coefficient(double hz)
    {
        return hz > 0.0 ? 1.0 - std::exp(-2.0 * kPi * hz / kSoundRate) : 0.0;
    }
    double lp_, hp_;
    double l1_ = 0.0, l2_ = 0.0, h1_ = 0.0, h2_ = 0.0;
};

// White noise from a fixed seed (xorshift32), -1..1.
class WhiteNoise
{
public:
    // Zero is replaced because xorshift never leaves the state 0 and would return the same value
    // for ever.
    explicit WhiteNoise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double operator()()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never 0, so the quotient lies above 0 and reaches at most 2, which the
        // subtraction shifts to the range around zero.
        return state_ / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_;
};

std::vector<double> tone(const SoundDef& s)
{
    // At least two samples, because the envelope silences the last one and a single sample would
    // be nothing but silence.
    size_t n = std::max<size_t>(samplesFor(s.duration), 2);
    std::vector<double> out(n);
    Oscillator osc(s.wave);
    for (size_t i = 0; i < n; ++i)
    {
        double t = static_cast<double>(i) / n;
        // Glides by equal ratios in equal times, as the ear hears pitch: from 200 to 800 Hz it
        // passes 400 Hz halfway. The division needs a positive `freq`, which parseEntry ensures by
        // its range.
        double f = s.freq2 > 0.0 ? s.freq * std::pow(s.freq2 / s.freq, t) : s.freq;
        out[i] = osc.next(f) * envelope(i, n, s.attack, s.release);
    }
    return out;
}

std::vector<double> noise(const SoundDef& s)
{
    size_t n = std::max<size_t>(samplesFor(s.duration), 2);
    WhiteNoise white(s.seed);
    NoiseFilter filter(s.lowpass, s.highpass);
    for (size_t i = 0; i < samplesFor(0.1); ++i) filter(white());  // settle the filters
    // A loop is made one cross-fade longer, and its tail is faded into its head with
    // equal power: the last sample then runs straight on into the first.
    size_t fade = s.loop ? std::min(n / 4, samplesFor(0.5)) : 0;
    // The extra `fade` samples continue the noise past the loop's end and are used only for the
    // blend below.
    std::vector<double> raw(n + fade);
    for (double& x : raw) x = filter(white());
    std::vector<double> out(raw.begin(), raw.begin() + n);
    for (size_t i = 0; i < fade; ++i)
    {
        // At i = 0 the sine is 0 and the cosine 1, so out[0] is raw[n], the sample that directly
        // follows raw[n - 1] at the end of the loop. By the end of the fade the head has taken
        // over. The squares of the two gains add up to 1, which keeps the loudness steady for
        // noise.
        double th = 0.5 * kPi * i / fade;
        out[i] = raw[i] * std::sin(th) + raw[n + i] * std::cos(th);
    }
    // The slow swell runs a whole number of times through a loop.
    double swell = s.swell;
    // Rounds to whole cycles, with at least one: 0.27 Hz over a 10 s loop is 2.7 cycles, which
    // becomes 3 cycles at 0.3 Hz. Otherwise the loudness would jump where the loop restarts.
    if (s.loop && swell > 0.0)
        swell = std::max(1.0, std::round(swell * n / kSoundRate)) * kSoundRate / n;
    // The gain moves between 0.4 and 1, so the swell never silences the noise.
    if (swell > 0.0)
        for (size_t i = 0; i < n; ++i)
            out[i] *= 0.7 + 0.3 * std::sin(2.0 * kPi * swell * i / kSoundRate);
    if (!s.loop)
    {
        const size_t bursts = static_cast<size_t>(s.bursts);
        for (size_t b = 0; b < bursts; ++b)
        {
            // Multiplying before dividing makes the slices meet without gaps and share out the
            // remainder: 10 samples in 3 bursts give 0-3, 3-6 and 6-10. `bursts` must be at least
            // 1.
            size_t start = b * n / bursts, end = (b + 1) * n / bursts;
            for (size_t i = start; i < end; ++i)
                out[i] *= envelope(i - start, end - start, s.attack, s.release);
        }
    }
    return out;
}

// Each note sounds inside its own beats: a quick rise, a slight decay and a fade to
// silence before the next, so a tune ends on silence and loops without a seam.
void playVoice(std::vector<double>& out, const std::vector<SoundNote>& notes,
               const std::string& wave, double level, double samplesPerBeat)
{
    Oscillator osc(wave);
    // Counted in beats from the start of the tune. Each edge is rounded from this running
    // position, so rounding errors do not add up and one note ends exactly where the next begins.
    double pos = 0.0;
    for (const SoundNote& note : notes)
    {
        size_t start = static_cast<size_t>(std::lround(pos * samplesPerBeat));
        pos += note.beats;
        // The buffer is sized from the melody, so a bass that rounds to a sample more is cut here
        // and cannot write past the end.
        size_t end = std::min(out.size(), static_cast<size_t>(std::lround(pos * samplesPerBeat)));
        // Rests and notes shorter than two samples are skipped only after `pos` has moved on, so
        // they still take up their time.
        if (note.freq <= 0.0 || end <= start + 1)
            continue;
        osc.reset();
        size_t len = end - start;
        // At most 30 ms, and at most 30% of the note: a 50 ms note fades over 15 ms.
        double release = std::min(0.03, 0.3 * len / kSoundRate);
        for (size_t k = 0; k < len; ++k)
        {
            // Falls from 1 to about 0.76 over the note.
            double decay = 0.75 + 0.25 * std::exp(-3.0 * k / len);
            // Added, not assigned, so that the bass mixes with the melody already in the buffer.
            out[start + k] +=
                level * decay * osc.next(note.freq) * envelope(k, len, 0.008, release);
        }
    }
}

std::vector<double> music(const SoundDef& s)
{
    // At tempo 120 a beat is half a second, so half of kSoundRate.
    double samplesPerBeat = kSoundRate * 60.0 / s.tempo;
    size_t n = static_cast<size_t>(std::lround(totalBeats(s.notes) * samplesPerBeat));
    std::vector<double> out(std::max<size_t>(n, 2), 0.0);
    playVoice(out, s.notes, s.wave, 1.0, samplesPerBeat);
    // An empty bass adds nothing. The sum of both voices may exceed 1, which is fine because
    // level() rescales the result.
    playVoice(out, s.bass, s.bassWave, 0.7, samplesPerBeat);
    return out;
}

std::vector<double> placeholderVoice()
{
    // Two short falling tones: "a line would be spoken here".
    SoundDef a;
    a.wave = "sine";
    a.freq = 660.0;
    a.duration = 0.14;
    a.release = 0.04;
    std::vector<double> out = tone(a);
    // Appends 30 ms of silence between the two tones; the first has already faded to zero.
    out.resize(out.size() + samplesFor(0.03), 0.0);
    // Only the pitch changes, so the second tone keeps the length and fade of the first.
    a.freq = 495.0;
    std::vector<double> b = tone(a);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Scales so the loudest sample is at `volume` of full scale.
std::vector<int16_t> level(const std::vector<double>& in, double volume)
{
    double peak = 0.0;
    for (double x : in) peak = std::max(peak, std::fabs(x));
    std::vector<int16_t> out(in.size(), 0);
    // Silent input stays silent, and the division below never sees a zero peak.
    if (peak < 1e-12)
        return out;
    // Quiet sounds are raised as well as loud ones lowered: with a peak of 2 and volume 0.5 the
    // loudest sample ends up near 16384 whatever its level was before.
    double scale = volume * 32767.0 / peak;
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(in[i] * scale, -32767.0, 32767.0)));
    return out;
}

// Builds the value byte by byte, so it does not depend on the machine's byte order. The caller
// must make sure that four bytes are there. The casts through unsigned char stop bytes above 127
// from spreading their sign.
uint32_t le32(const std::string& b, size_t o)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[o])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[o + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[o + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[o + 3])) << 24;
}

uint16_t le16(const std::string& b, size_t o)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(b[o]) |
                                 static_cast<unsigned char>(b[o + 1]) << 8);
}

// A 16-bit PCM WAV file as mono samples (-1..1) and its rate.
bool decodeWav(const std::string& b, std::vector<double>& mono, int& rate, std::string& error)
{
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    {
        error = "the speech program did not write a WAV file";
        return false;
    }
    // Zeros mean "not seen yet", so a file without a format chunk fails the check after the loop.
    int channels = 0, bits = 0, format = 0;
    size_t data = 0, dataSize = 0;
    // The condition guarantees a complete chunk header. Every pass moves on by at least those
    // eight bytes, so the loop ends on any input.
    for (size_t o = 12; o + 8 <= b.size();)
    {
        std::string id = b.substr(o, 4);
        size_t size = le32(b, o + 4);
        size_t body = o + 8;
        size = std::min(size, b.size() - body);  // a streamed file may give no real size
        // Tested after the size was cut to the bytes present, so the reads up to offset 16 stay
        // inside the file.
        if (id == "fmt " && size >= 16)
        {
            format = le16(b, body);
            channels = le16(b, body + 2);
            rate = static_cast<int>(le32(b, body + 4));
            bits = le16(b, body + 14);
        }
        else if (id == "data")
        {
            // The scan stops here, so the format chunk has to come before the samples, as it does
            // in standard WAV files.
            data = body;
            dataSize = size;
            break;
        }
        // Chunks are padded to an even length: a body of 3 bytes takes up 4.
        o = body + size + (size & 1);
    }
    // A rate too large for int turns negative in the cast and fails the lower limit. `data` can
    // stand for "missing" at 0 because a real body starts at offset 20 or later.
    if (format != 1 || bits != 16 || channels < 1 || channels > 8 || rate < 4000 || rate > 192000 ||
        data == 0)
    {
        error = "the speech program's WAV is not 16-bit PCM";
        return false;
    }
    // Dividing drops an incomplete last frame: 10 bytes of stereo hold 2 frames. An empty data
    // chunk gives no samples, which speak() later reports as silence.
    size_t frames = dataSize / (2 * channels);
    mono.assign(frames, 0.0);
    for (size_t f = 0; f < frames; ++f)
    {
        double sum = 0.0;
        for (int c = 0; c < channels; ++c)
            sum += static_cast<int16_t>(le16(b, data + 2 * (f * channels + c)));
        // Averages the channels, so mixing down cannot exceed the range.
        mono[f] = sum / channels / 32768.0;
    }
    return true;
}

std::vector<double> resample(const std::vector<double>& in, int rate)
{
    // Fewer than two samples leave nothing to interpolate, and in.size() - 2 below would wrap
    // around.
    if (rate == kSoundRate || in.size() < 2)
        return in;
    size_t n = static_cast<size_t>(static_cast<double>(in.size()) * kSoundRate / rate);
    std::vector<double> out(n);
    for (size_t j = 0; j < n; ++j)
    {
        // The output sample's position in the input. If the input has half of kSoundRate, output 1
        // falls at 0.5 and becomes the mean of inputs 0 and 1.
        double pos = static_cast<double>(j) * rate / kSoundRate;
        // Limited so that in[i + 1] stays inside the input for the last output samples.
        size_t i = std::min(static_cast<size_t>(pos), in.size() - 2);
        double f = pos - i;
        out[j] = in[i] * (1.0 - f) + in[i + 1] * f;
    }
    return out;
}

// Cuts the silence before and after the voice (keeping a breath of it) and fades the
// cut ends, so lines start on time when the game plays them.
std::vector<double> trimSilence(const std::vector<double>& in)
{
    double peak = 0.0;
    for (double x : in) peak = std::max(peak, std::fabs(x));
    // Relative to the peak, so quiet and loud recordings are cut alike.
    double threshold = peak * 0.02;
    auto loud = [&](double x) { return std::fabs(x) > threshold; };
    auto first = std::find_if(in.begin(), in.end(), loud);
    if (peak <= 0.0 || first == in.end())
        return {};
    // base() of the reverse iterator points just past the last loud sample, which makes it the
    // exclusive end.
    auto last = std::find_if(in.rbegin(), in.rend(), loud).base();
    size_t start = static_cast<size_t>(first - in.begin());
    size_t end = static_cast<size_t>(last - in.begin());
    // Keeps 10 ms before the voice and 40 ms after it. The min stops the unsigned start from going
    // below zero.
    start -= std::min(start, samplesFor(0.01));
    end = std::min(in.size(), end + samplesFor(0.04));
    std::vector<double> out(in.begin() + start, in.begin() + end);
    // At most half the length, so the fade-in and fade-out never overlap in a very short line.
    size_t fade = std::min(samplesFor(0.005), out.size() / 2);
    for (size_t i = 0; i < fade; ++i)
    {
        out[i] *= static_cast<double>(i) / fade;
        out[out.size() - 1 - i] *= static_cast<double>(i) / fade;
    }
    return out;
}

// Runs `argv` (no shell), waits at most kSpeechTimeoutMs, and keeps what it wrote to
// standard error for the message when it fails.
bool runProgram(const std::vector<std::string>& args, std::string& error)
{
    int pipeFds[2];
    // Both ends close on exec, so the child keeps only the copy that is made for its standard
    // error below.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
    {
        error = "cannot make a pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    // The pointers refer to the strings in `args`, which must stay unchanged until the spawn. The
    // list has to end in a null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Does not search PATH, so args[0] must be a usable path such as findSpeechProgram returns.
    // The error code is the return value, not errno.
    int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without this the pipe would keep a writer in this process and read() would never see the end
    // of the output.
    close(pipeFds[1]);
    if (rc != 0)
    {
        close(pipeFds[0]);
        error = "cannot run " + args[0] + " (" + std::strerror(rc) + ")";
        return false;
    }
    std::string messages;
    bool open = true;
    int status = 0;
    auto startTime = std::chrono::steady_clock::now();
    // Reads and waits in turn: a child that fills the pipe would block if nobody emptied it. The
    // 50 ms poll limit lets the exit and timeout checks run even while the child says nothing.
    for (;;)
    {
        if (open)
        {
            pollfd p{pipeFds[0], POLLIN, 0};
            if (poll(&p, 1, 50) > 0)
            {
                char buf[512];
                ssize_t got = read(pipeFds[0], buf, sizeof buf);
                // Once 4096 bytes are kept, further output is still read but thrown away, so the
                // child can go on writing.
                if (got > 0 && messages.size() < 4096)
                    messages.append(buf, static_cast<size_t>(got));
                else if (got <= 0)
                    open = false;
            }
        }
        else
            usleep(2000);
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - startTime);
        if ((done < 0 && errno != EINTR) || elapsed.count() > kSpeechTimeoutMs)
        {
            // SIGKILL cannot be ignored, so the blocking wait that follows returns soon and leaves
            // no zombie behind.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            close(pipeFds[0]);
            error =
                args[0] + " did not finish in " + std::to_string(kSpeechTimeoutMs / 1000) + " s";
            return false;
        }
    }
    close(pipeFds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        // Only the first line goes into the message; without a newline, substr takes all of it.
        std::string first = messages.substr(0, messages.find('\n'));
        error = args[0] + " failed" +
                (WIFEXITED(status) ? " (exit code " + std::to_string(WEXITSTATUS(status)) + ")"
                                   : std::string(" (killed by a signal)")) +
                (first.empty() ? "" : ": " + first);
        return false;
    }
    return true;
}

bool speak(const SoundDef& def, const std::string& program, std::vector<double>& out,
           std::string& error)
{
    // The overloads that take an error code report failure without throwing.
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec);
    if (ec)
        dir = "/tmp";
    std::string name = (dir / "assetgen-speech-XXXXXX.wav").string();
    // Replaces the X characters in `name` itself; the 4 is the length of ".wav", which must stay
    // at the end.
    int fd = mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0)
    {
        error = "cannot make a temporary file in " + dir.string();
        return false;
    }
    // Only the name is needed from here on; the existing file keeps it reserved until the program
    // writes to it.
    close(fd);
    // "--" ends the options: the text is spoken as it is, even when it starts with "-".
    bool ok = runProgram({program, "-v", def.voice, "-s", std::to_string(def.speed), "-p",
                          std::to_string(def.pitch), "-w", name, "--", def.text},
                         error);
    std::string bytes;
    if (ok)
    {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    // Done before any of the returns below, so the temporary file goes away whether or not the
    // program succeeded.
    fs::remove(name, ec);
    int rate = 0;
    std::vector<double> mono;
    // When the program failed, decodeWav is not called and the error from runProgram stands.
    if (!ok || !decodeWav(bytes, mono, rate, error))
        return false;
    // Resampling has to come first, because trimSilence measures its margins and fades at
    // kSoundRate.
    out = trimSilence(resample(mono, rate));
    if (out.empty())
    {
        error = "the spoken line is silent";
        return false;
    }
    // Measured after trimming, so silence around the voice does not count towards the limit.
    double seconds = static_cast<double>(out.size()) / kSoundRate;
    if (seconds > kMaxSpeechSeconds)
    {
        char buf[160];
        std::snprintf(
            buf, sizeof buf,
            "the spoken line lasts %.1f s, more than %.0f s: shorten it or raise \"speed\"",
            seconds, kMaxSpeechSeconds);
        error = buf;
        return false;
    }
    return true;
}
}  // namespace

// Joins the settings into one string, with numbers in exact form, so that even a tiny change
// shows. `origin` is left out, so moving an entry within its manifest changes nothing. A new field
// that affects the sound must be added here, or two different sounds would share a fingerprint.
std::string SoundDef::fingerprint() const
{
    std::string f = "sound|" + path + "|" + kind + "|" + (loop ? "loop" : "once") + "|" + wave +
                    "|" + bassWave + "|" + text + "|" + voice;
    for (double x : {volume, freq, freq2, duration, attack, release, lowpass, highpass, swell,
                     tempo, double(bursts), double(seed), double(speed), double(pitch)})
        f += "|" + numberText(x, true);
    // Each list starts with its own '|', so notes cannot be confused with bass. A4 for one beat is
    // written as "440:1,".
    for (const auto* list : {&notes, &bass})
    {
        f += "|";
        for (const SoundNote& n : *list)
            f += numberText(n.freq, true) + ":" + numberText(n.beats, true) + ",";
    }
    return f;
}

void parseSoundManifest(const rapidjson::Value& doc, const std::string& rel,
                        std::vector<SoundDef>& out, std::vector<std::string>& errors)
{
    if (!doc.IsObject() || !doc.HasMember("sounds") || !doc["sounds"].IsArray())
    {
        errors.push_back(rel + ": expected {\"sounds\": [...]}");
        return;
    }
    const auto& list = doc["sounds"];
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i)
    {
        // Counted from 1 for people reading the message.
        std::string where = rel + ", entry " + std::to_string(i + 1);
        if (!list[i].IsObject())
        {
            errors.push_back(where + ": not an object");
            continue;
        }
        SoundDef def;
        def.origin = where;
        std::vector<std::string> problems;
        parseEntry(list[i], def, problems);
        // Only entries without problems reach `out`. A bad one does not stop the loop, so a single
        // run reports the errors of the whole manifest.
        if (problems.empty())
        {
            out.push_back(std::move(def));
            continue;
        }
        // One message per entry, with all its problems.
        std::string message = where + (def.path.empty() ? "" : " (\"" + def.path + "\")") + ": ";
        for (size_t p = 0; p < problems.size(); ++p) message += (p ? "; " : "") + problems[p];
        errors.push_back(message);
    }
}

std::string findSpeechProgram()
{
    // getenv returns null when the variable is unset; the search then finds nothing.
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
    {
        if (dir.empty())
            continue;
        fs::path candidate = fs::path(dir) / "espeak-ng";
        std::error_code ec;
        // Directories can carry the execute bit too, hence the test for a regular file. The result
        // is made absolute because runProgram does no search of its own.
        if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
            return fs::absolute(candidate, ec).string();
    }
    // An empty result makes writeSound use the placeholder tones for speech.
    return {};
}

std::vector<int16_t> synthesiseSound(const SoundDef& def)
{
    if (def.kind == "tone")
        return level(tone(def), def.volume);
    if (def.kind == "noise")
        return level(noise(def), def.volume);
    if (def.kind == "music")
        return level(music(def), def.volume);
    // Reached for "speech": this function never runs the speech program, so it cannot fail.
    return level(placeholderVoice(), def.volume);
}

std::string wavBytes(const std::vector<int16_t>& samples, int rate)
{
    // Writes the lowest byte first, as WAV requires, whatever the machine's own byte order.
    auto put32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [](std::string& s, uint16_t v) {
        s += static_cast<char>(v & 0xff);
        s += static_cast<char>(v >> 8);
    };
    uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string b = "RIFF";
    // Counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data header, plus the samples. Three samples give 42 in a file of 50 bytes.
    put32(b, 36 + dataSize);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame and bits per sample. All three follow from 16-bit
    // mono and must change together with the format.
    put32(b, static_cast<uint32_t>(rate * 2));
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataSize);
    b.reserve(b.size() + dataSize);
    // The cast keeps the two's complement bits, so -1 is stored as the bytes ff ff.
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

bool writeSound(const SoundDef& def, const std::string& target, const std::string& speechProgram,
                std::string& error)
{
    std::vector<int16_t> samples;
    // Speech without a program takes the other branch and still produces a file, holding the
    // placeholder. If speaking fails, the function returns before anything is written to `target`.
    if (def.kind == "speech" && !speechProgram.empty())
    {
        std::vector<double> voice;
        if (!speak(def, speechProgram, voice, error))
        {
            error = "\"" + def.path + "\": " + error;
            return false;
        }
        samples = level(voice, def.volume);
    }
    else
        samples = synthesiseSound(def);
    return writeTextFile(target, wavBytes(samples), error);
}
}  // namespace assetgen
