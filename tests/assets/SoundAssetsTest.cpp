// The generator's sounds: bad manifest entries are refused by name, synthesised sounds
// have the asked-for format, length and level, loops have no seam, spoken lines fall
// back to a placeholder without espeak-ng, and the built asset folder holds every
// sound the game plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AssetgenRun.h"

namespace fs = std::filesystem;

namespace {
// Samples per second of the generated sounds. The expected sample counts below are worked out from
// it.
constexpr int kRate = 22050;

// A source folder holding one sound manifest, and an output folder.
class SoundFolders
{
public:
    // The process id and a running number make the folder's name unique, so test programs running
    // side by side, and several of these objects in one test, do not share files.
    explicit SoundFolders(const std::string& manifest)
    {
        root_ = fs::temp_directory_path() /
                ("sound_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        // Clears what an earlier process with the same id may have left, so the output folder
        // really starts empty.
        fs::remove_all(root_);
        // The folders must exist before write, because opening a stream does not create them.
        fs::create_directories(src() / "sounds");
        fs::create_directories(out());
        write(manifest);
    }
    // Deletes the sources and the outputs, so results have to be read while the object is alive.
    ~SoundFolders() { fs::remove_all(root_); }
    fs::path src() const { return root_ / "src"; }
    fs::path out() const { return root_ / "out"; }
    void write(const std::string& manifest) const
    {
        // The temporary stream is flushed and closed at the end of the statement, so the manifest
        // is complete before the generator is started.
        std::ofstream(src() / "sounds" / "s.json", std::ios::binary) << manifest;
    }

private:
    fs::path root_;
    static inline int counter_ = 0;
};

// A decoded sound file. Check ok first: when it is false the rate is 0 and there are no samples,
// so seconds() has no meaning.
struct Wav
{
    bool ok = false;
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
    // Counts one sample per moment, which holds for sounds with a single channel.
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
    int peak() const
    {
        int p = 0;
        // Widening to int matters for -32768, whose absolute value does not fit in 16 bits.
        for (int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
};

// Reads the generator's WAV layout: a 44-byte PCM header, then the samples.
Wav readWav(const fs::path& p)
{
    std::string b = assettest::readFile(p);
    Wav w;
    // WAV numbers are stored low byte first. The casts to unsigned char keep a byte of 0x80 or
    // more from being sign-extended and spoiling the upper bits.
    auto u16 = [&](size_t o) {
        return static_cast<unsigned>(static_cast<unsigned char>(b[o]) |
                                     static_cast<unsigned char>(b[o + 1]) << 8);
    };
    auto u32 = [&](size_t o) { return u16(o) | u16(o + 2) << 16; };
    // The length is tested first, so the later offsets are in range; compare gives non-zero on a
    // mismatch. Both stored sizes must fit the file exactly: 11025 samples are 22050 data bytes in
    // a file of 22094, with 22086 in the first size field. A file with an extra chunk is refused.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ") ||
        b.compare(36, 4, "data") || u16(20) != 1 || u32(4) != b.size() - 8 ||
        u32(40) != b.size() - 44)
        return w;
    w.channels = static_cast<int>(u16(22));
    w.rate = static_cast<int>(u32(24));
    w.bits = static_cast<int>(u16(34));
    // Stops before a lone last byte, which would not make a whole sample.
    for (size_t o = 44; o + 1 < b.size(); o += 2) w.samples.push_back(static_cast<int16_t>(u16(o)));
    w.ok = true;
    return w;
}

// How far sample i strays from the line through its neighbours (i - 1 and i + 1,
// wrapping round): small all along a smooth signal, large at a jump.
int bend(const std::vector<int16_t>& s, size_t i)
{
    // Adding n before taking 1 keeps the unsigned index from wrapping at i = 0, where the
    // neighbour is the last sample. The list must not be empty.
    size_t n = s.size();
    // The samples widen to int, so the sum cannot overflow. The even slope 0, 10, 20 gives 0, the
    // spike 0, 100, 0 gives 200.
    return std::abs(2 * s[i] - s[(i + n - 1) % n] - s[(i + 1) % n]);
}

bool haveEspeak()
{
    // Asks the shell to find the program on this process's PATH; exit status 0 means it was found.
    return std::system("command -v espeak-ng >/dev/null 2>&1") == 0;
}
}  // namespace

TEST(SoundManifest, BadEntriesAreNamedAndNothingIsWritten)
{
    struct Case
    {
        // Raw JSON placed between the brackets of the "sounds" list, so one case can hold two
        // entries, as the duplicate path case does.
        std::string entries;
        std::string inMessage;
    };
    // A valid remainder of a tone entry. The cases that splice it in are left with the one mistake
    // under test.
    const std::string tone = R"("kind":"tone","freq":440,"duration":0.1)";
    const Case cases[] = {
        {R"({"path":"a.wav","kind":"chime"})", "entry 1 (\"a.wav\"): unknown kind \"chime\""},
        {R"({"kind":"tone","freq":440,"duration":0.1})", "missing \"path\""},
        {R"({"path":"../up.wav",)" + tone + "}", "bad path"},
        {R"({"path":"a.mp3",)" + tone + "}", "bad path"},
        {R"({"path":"a.wav",)" + tone + R"(,"volum":0.5})", "unknown key \"volum\""},
        {R"({"path":"a.wav",)" + tone + R"(,"notes":[["C4",1]]})",
         "\"notes\" is not a key of a tone entry"},
        {R"({"path":"a.wav",)" + tone + R"(,"volume":1.5})", "\"volume\" must be a number"},
        {R"({"path":"a.wav","kind":"tone","freq":20000,"duration":0.1})", "\"freq\" must be"},
        {R"({"path":"a.wav","kind":"tone","freq":440,"duration":30})", "\"duration\" must be"},
        {R"({"path":"a.wav","kind":"tone","duration":0.1})", "missing \"freq\""},
        {R"({"path":"a.wav","kind":"music","notes":[["H4",1]]})", "\"notes\" note 1: bad pitch"},
        {R"({"path":"a.wav","kind":"music","notes":[["C4",2]],"bass":[["C2",1]]})",
         "\"bass\" lasts 1 beats, the melody 2"},
        {R"({"path":"a.wav","kind":"music","tempo":60,"notes":[["C4",30]]})", "more than 20 s"},
        {R"({"path":"a.wav","kind":"noise","loop":true,"duration":4,"attack":0.1})",
         "a looped noise is continuous"},
        {R"({"path":"a.wav","kind":"speech","text":""})", "\"text\" must be a line"},
        {R"({"path":"a.wav","kind":"speech","text":"Hi","voice":"--quiet"})", "\"voice\" must be"},
        {R"("just text")", "entry 1: not an object"},
        {R"({"path":"a.wav",)" + tone + R"(},{"path":"a.wav",)" + tone + "}",
         "entry 2: \"a.wav\" is also made by"},
    };
    for (const Case& c : cases)
    {
        SoundFolders f("{\"sounds\":[" + c.entries + "]}");
        assettest::RunResult r = assettest::runAssetgen(f.src(), f.out());
        EXPECT_EQ(r.status, 1) << c.entries;
        EXPECT_NE(r.output.find("sounds/s.json"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.inMessage), std::string::npos) << c.entries << "\n" << r.output;
        // The output folder was created empty, so any file in it would have been written despite
        // the bad entry.
        EXPECT_TRUE(fs::is_empty(f.out())) << c.entries;
    }

    // All the problems of one entry come in one message.
    SoundFolders f(R"({"sounds":[{"path":"a.wav","kind":"tone","freq":5,"duration":99}]})");
    assettest::RunResult r = assettest::runAssetgen(f.src(), f.out());
    // Two line ends in the whole output, although the entry has two faults; the "; " before
    // \"freq\" below shows that it follows another problem on the same line.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 2) << r.output;
    EXPECT_NE(r.output.find("\"duration\" must be"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("; \"freq\" must be"), std::string::npos) << r.output;

    // The top-level key is misspelt here, so the fault lies in the manifest itself and not in an
    // entry.
    SoundFolders top(R"({"sound":[]})");
    EXPECT_NE(
        assettest::runAssetgen(top.src(), top.out()).output.find("expected {\"sounds\": [...]}"),
        std::string::npos);
}

TEST(SoundSynthesis, ToneHasItsFormatLengthPitchAndLevel)
{
    // At 22050 samples a second, 441 Hz has a period of exactly 50 samples.
    SoundFolders f(R"({"sounds":[{"path":"audio/t.wav","kind":"tone","wave":"square",
        "freq":441,"duration":0.5,"volume":0.5}]})");
    assettest::RunResult r = assettest::runAssetgen(f.src(), f.out());
    ASSERT_EQ(r.status, 0) << r.output;
    Wav w = readWav(f.out() / "audio/t.wav");
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.rate, kRate);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.samples.size(), static_cast<size_t>(kRate / 2));
    // Half of the 16-bit maximum is 16383.5, with 2 steps allowed for rounding.
    EXPECT_NEAR(w.peak(), 0.5 * 32767, 2);
    // Starts and ends silent, so it never clicks.
    EXPECT_EQ(w.samples.front(), 0);
    EXPECT_EQ(w.samples.back(), 0);
    // 441 Hz for half a second: about 441 sign changes.
    int crossings = 0;
    // Zero counts as positive, so going from 0 up to a positive sample is no crossing. Half a
    // second holds 220.5 periods with two changes each, which makes 441; the slack of 6 covers the
    // silent ends.
    for (size_t i = 1; i < w.samples.size(); ++i)
        crossings += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
    EXPECT_NEAR(crossings, 441, 6);
}

TEST(SoundSynthesis, LoopsRunOnWithoutASeamAndRepeatExactly)
{
    const std::string manifest = R"({"sounds":[
        {"path":"crowd.wav","kind":"noise","loop":true,"duration":3,"lowpass":300,
         "swell":0.4,"seed":9,"volume":0.6},
        {"path":"tune.wav","kind":"music","loop":true,"tempo":150,"wave":"square",
         "notes":[["C5",1],["E5",0.5],["G5",0.5],["r",1],["C6",1]],
         "bass":[["C3",2],["G2",2]]}]})";
    // Two separate folders with the same manifest make both runs build from nothing, so equal
    // bytes mean the synthesis itself repeats, noise included.
    SoundFolders f(manifest), again(manifest);
    ASSERT_EQ(assettest::runAssetgen(f.src(), f.out()).status, 0);
    ASSERT_EQ(assettest::runAssetgen(again.src(), again.out()).status, 0);
    for (const char* name : {"crowd.wav", "tune.wav"})
        EXPECT_EQ(assettest::readFile(f.out() / name), assettest::readFile(again.out() / name))
            << name;

    Wav crowd = readWav(f.out() / "crowd.wav");
    ASSERT_TRUE(crowd.ok);
    EXPECT_EQ(crowd.samples.size(), static_cast<size_t>(3 * kRate));
    EXPECT_NEAR(crowd.peak(), 0.6 * 32767, 2);
    // Played round, the last sample runs on into the first as smoothly as the murmur
    // runs anywhere else: no jump at the seam.
    const std::vector<int16_t>& c = crowd.samples;
    std::vector<int> bends;
    // The first and last samples are left out, because their neighbours lie across the seam that
    // is to be judged.
    for (size_t i = 1; i + 1 < c.size(); ++i) bends.push_back(bend(c, i));
    std::sort(bends.begin(), bends.end());
    // The 99th percentile of the bends: of 66148 sorted values it is the one at index 65486. The
    // seam may thus be as rough as the murmur's ordinary steps, but not as its roughest one
    // percent.
    int usual = bends[bends.size() * 99 / 100];
    // Two samples touch the seam: the first has the last as its neighbour, and the last has the
    // first.
    EXPECT_LE(bend(c, 0), usual);
    EXPECT_LE(bend(c, c.size() - 1), usual);

    Wav tune = readWav(f.out() / "tune.wav");
    ASSERT_TRUE(tune.ok);
    // The melody and the bass both last 4 beats. At 150 beats a minute that is 1.6 s, or 35280
    // samples.
    EXPECT_EQ(tune.samples.size(), static_cast<size_t>(4 * 60 * kRate / 150));
    // Both ends have to be close to silence, at most 16 of 32767, so they meet without a jump when
    // the tune repeats.
    EXPECT_LE(std::abs(tune.samples.front()), 16);
    EXPECT_LE(std::abs(tune.samples.back()), 16);
    EXPECT_GT(tune.peak(), 20000);
}

TEST(SoundSpeech, PlaceholderWithoutTheProgramThenTheVoiceOnceItIsThere)
{
    SoundFolders f(R"({"sounds":[
        {"path":"audio/six.wav","kind":"speech","text":"-What a six!","volume":0.7},
        {"path":"audio/click.wav","kind":"tone","freq":1000,"duration":0.05}]})");
    // The third argument gives the generator a search path on which the program cannot be found.
    // The run must still succeed, with a note in its output.
    assettest::RunResult r = assettest::runAssetgen(f.src(), f.out(), "/nonexistent");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("note: espeak-ng is not on PATH"), std::string::npos) << r.output;
    Wav placeholder = readWav(f.out() / "audio/six.wav");
    ASSERT_TRUE(placeholder.ok);
    EXPECT_GT(placeholder.seconds(), 0.2);
    EXPECT_LT(placeholder.seconds(), 0.5);
    EXPECT_NEAR(placeholder.peak(), 0.7 * 32767, 2);

    // The skip comes after the placeholder checks, so these run on every machine and only the
    // spoken half depends on the program.
    if (!haveEspeak())
        GTEST_SKIP() << "espeak-ng is not installed";
    // With the program back, only the spoken line is made again; a text that starts
    // with "-" is spoken, not taken for an option.
    std::string click = assettest::readFile(f.out() / "audio/click.wav");
    // The same folders are used again, so the files of the first run are in place and the
    // generator can leave the click alone.
    r = assettest::runAssetgen(f.src(), f.out());
    ASSERT_EQ(r.status, 0) << r.output;
    // The leading space keeps a count such as 11 from matching.
    EXPECT_NE(r.output.find(" 1 written"), std::string::npos) << r.output;
    EXPECT_EQ(assettest::readFile(f.out() / "audio/click.wav"), click);
    Wav voice = readWav(f.out() / "audio/six.wav");
    ASSERT_TRUE(voice.ok);
    EXPECT_EQ(voice.rate, kRate);
    EXPECT_GT(voice.seconds(), 0.5);
    EXPECT_LT(voice.seconds(), 2.0);
    EXPECT_NEAR(voice.peak(), 0.7 * 32767, 2);
    // Trimmed: the voice is loud within the first and last tenth of a second.
    auto loud = [&](int16_t s) { return std::abs(s) > voice.peak() / 10; };
    auto first = std::find_if(voice.samples.begin(), voice.samples.end(), loud);
    auto last = std::find_if(voice.samples.rbegin(), voice.samples.rend(), loud);
    EXPECT_LT(first - voice.samples.begin(), kRate / 10);
    // The distance from rbegin counts back from the end, so this limits the quiet tail to 2205
    // samples, a tenth of a second.
    EXPECT_LT(last - voice.samples.rbegin(), kRate / 10);
}

TEST(BuiltAssets, EverySoundTheGamePlaysIsAWav)
{
    // The game names .mp3 and .ogg files; the engine plays the .wav of the same name.
    std::set<std::string> names;
    // The raw string needs its own delimiter because the pattern contains a bracket followed by a
    // quote, which would end a plain one. Just complete quoted names are found, not names put
    // together at run time.
    std::regex audioRe(R"re("(audio/[A-Za-z0-9_]+)\.(mp3|ogg|wav)")re");
    for (const auto& e : fs::recursive_directory_iterator(fs::path(CRICKET_SOURCE_DIR) / "src"))
    {
        if (!e.is_regular_file())
            continue;
        std::string text = assettest::readFile(e.path());
        // The first group is the path without its extension, so "audio/six.mp3" asks for
        // audio/six.wav. The set keeps a name used in several places once.
        for (std::sregex_iterator it(text.begin(), text.end(), audioRe), end; it != end; ++it)
            names.insert((*it)[1].str() + ".wav");
    }
    // Guards against a scan that finds few names or none, after which the loop below would check
    // next to nothing.
    EXPECT_GE(names.size(), 27u);
    for (const std::string& name : names)
    {
        Wav w = readWav(fs::path(CRICKET_ASSETS) / name);
        ASSERT_TRUE(w.ok) << name;
        EXPECT_EQ(w.rate, kRate) << name;
        EXPECT_GT(w.seconds(), 0.02) << name;
        // 20 s is also the limit the generator names when it refuses a piece of music that is too
        // long.
        EXPECT_LE(w.seconds(), 20.0) << name;
    }
}
