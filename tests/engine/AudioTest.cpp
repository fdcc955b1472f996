// The audio engine records every call and survives missing or undecodable files,
// with the dummy SDL audio driver or no audio device at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
namespace fs = std::filesystem;

// Builds small audio files in a temporary folder and drives the shared audio engine through them,
// checking its call record, playing state and log. The byte helpers append little-endian numbers
// to a buffer, from which the WAV writer assembles a whole file. The fixture points the file
// search at that folder and empties the call record and log before each test, so indexes and
// counts start from zero; afterwards it restores the search paths. Checks that need real output
// skip themselves when no device opens.
void put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

// A short 16-bit mono PCM WAV (a quiet square wave).
void writeWav(const fs::path& path, int samples)
{
    // For 2205 samples dataBytes is 4410 and the RIFF size field 4446: the 44 header bytes less
    // the 8 that the field does not count, plus the data.
    std::vector<uint8_t> b;
    const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, 22050);
    put32(b, 22050 * 2);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    // The sign flips every 50 samples, so one wave takes 100 samples, about 220 Hz at this rate.
    // The cast keeps the two's complement bits: -2000 becomes 0xF830, stored as 30 F8.
    for (int i = 0; i < samples; ++i) put16(b, static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class AudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The final 0 keeps a driver already set in the environment, so a run can choose another
        // one.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "audio");
        writeWav(dir_ / "audio" / "beep.wav", 2205);
        // An ".mp3" that holds WAV data plays; a real MP3 (here: junk) cannot be decoded.
        writeWav(dir_ / "audio" / "button_sound.mp3", 2205);
        std::ofstream(dir_ / "audio" / "crowd.ogg") << "OggS not really";
        // Must be read before the next line replaces the paths, since TearDown puts this copy
        // back.
        saved_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir_.string()});
        engine::AudioEngine::getInstance()->clearCalls();
        engine::clearLog();
        engine::setLogToStderr(false);
    }

    void TearDown() override
    {
        // Playback is stopped before the engine is ended, and the files are removed last. The
        // error_code overload keeps a failed removal from throwing.
        engine::AudioEngine::getInstance()->stopAllEffects();
        engine::AudioEngine::getInstance()->stopBackgroundMusic(true);
        engine::AudioEngine::end();
        engine::FileUtils::getInstance()->setSearchPaths(saved_);
        engine::setLogToStderr(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    std::vector<std::string> saved_;
};

TEST_F(AudioTest, RecordsEveryCallInOrder)
{
    auto* audio = engine::AudioEngine::getInstance();
    audio->preloadEffect("audio/beep.wav");
    audio->playBackgroundMusic("audio/beep.wav", true);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.5f);
    const unsigned a = audio->playEffect("audio/button_sound.mp3");
    const unsigned b = audio->playEffect("audio/beep.wav", true);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // These hold without a device too, as this test never skips: each play gets its own nonzero
    // id.
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);

    // The isBackgroundMusicPlaying queries made above are absent here: only requests that act on
    // the sound are recorded.
    const std::vector<std::string> expected = {"preloadEffect",
                                               "playBackgroundMusic",
                                               "pauseBackgroundMusic",
                                               "resumeBackgroundMusic",
                                               "setBackgroundMusicVolume",
                                               "playEffect",
                                               "playEffect",
                                               "stopAllEffects",
                                               "stopBackgroundMusic"};
    const auto calls = audio->getCalls();
    // Fatal on a mismatch, because the fixed indexes below would otherwise read past the end.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].op, expected[i]) << i;
    EXPECT_EQ(calls[1].file, "audio/beep.wav");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[4].value, 0.5f);
    EXPECT_EQ(calls[5].id, a);
    EXPECT_TRUE(calls[6].loop);
    EXPECT_EQ(audio->countCalls("playEffect"), 2u);
    EXPECT_EQ(audio->countCalls("playEffect", "audio/beep.wav"), 1u);
    EXPECT_FALSE(engine::logContains("audio: cannot decode"));
    EXPECT_FALSE(engine::logContains("audio: missing file"));
}

TEST_F(AudioTest, DecodedEffectsSoundUntilStopped)
{
    auto* audio = engine::AudioEngine::getInstance();
    if (!audio->hasDevice())
        audio->playEffect("audio/beep.wav");  // opens the device when there is one
    // Asked again because the play above may have just opened the device.
    if (!audio->hasDevice())
        GTEST_SKIP() << "no audio device on this machine";
    // Silences the probing effect, which could otherwise still sound and make the count 3.
    audio->stopAllEffects();
    // Looped because the clip lasts only 0.1 s and could end before the count is read.
    audio->playEffect("audio/beep.wav", true);
    audio->playEffect("audio/button_sound.mp3", true);
    EXPECT_EQ(audio->getPlayingEffectCount(), 2u);
    audio->stopAllEffects();
    EXPECT_EQ(audio->getPlayingEffectCount(), 0u);
}

TEST_F(AudioTest, MissingAndUndecodableFilesAreLoggedOnceAndStaySilent)
{
    auto* audio = engine::AudioEngine::getInstance();
    for (int i = 0; i < 3; ++i)
    {
        audio->playEffect("audio/not_there.mp3");
        audio->playBackgroundMusic("audio/crowd.ogg", true);
    }
    // A fourth request for the same missing file, by another route: it must add neither a log line
    // nor a playEffect record.
    audio->preloadEffect("audio/not_there.mp3");
    EXPECT_EQ(audio->countCalls("playEffect", "audio/not_there.mp3"), 3u);
    EXPECT_EQ(audio->countCalls("playBackgroundMusic", "audio/crowd.ogg"), 3u);
    EXPECT_EQ(audio->getPlayingEffectCount(), 0u);
    // The game asked for the music and has not stopped it.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentMusic(), "audio/crowd.ogg");

    int missing = 0;
    int undecodable = 0;
    for (const std::string& line : engine::logLines())
    {
        // Whole lines are compared and each match adds 1, so a repeated message would give 2 or
        // more.
        missing += line == "audio: missing file audio/not_there.mp3";
        undecodable += line == "audio: cannot decode audio/crowd.ogg";
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(undecodable, 1);
}

TEST_F(AudioTest, RecordsWithOutputSwitchedOff)
{
    auto* audio = engine::AudioEngine::getInstance();
    // Switched off before anything plays, so the calls below must be recorded without a device
    // being opened.
    audio->setOutputEnabled(false);
    audio->playBackgroundMusic("audio/beep.wav", false);
    audio->playEffect("audio/beep.wav");
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(audio->getPlayingEffectCount(), 0u);
    EXPECT_EQ(audio->countCalls("playBackgroundMusic"), 1u);
    EXPECT_EQ(audio->countCalls("playEffect"), 1u);
    // Still reached when a check above fails, since EXPECT does not leave the test, so output is
    // not left off for later ones.
    audio->setOutputEnabled(true);
}
}  // namespace
