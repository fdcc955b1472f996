// The engine's records of audio and Java calls, kept for tests, stay bounded
// however long the game runs, and always hold the latest calls.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/Audio.h"
#include "engine/JavaCall.h"

using CallRecordBounds = EngineTest;

// Overfills both call records with numbered calls, then checks that each stays within its cap, is
// at least half full and ends with the newest call. The half-full bound lets a record drop old
// entries in bulk.
TEST_F(CallRecordBounds, AudioAndJavaCallRecordsKeepOnlyTheLatestCalls)
{
    auto* audio = engine::AudioEngine::getInstance();
    audio->setOutputEnabled(false);
    audio->clearCalls();
    engine::JavaCall::clearRecordedCalls();
    engine::JavaCall::setHandler([](const engine::JavaCallInfo&) { return engine::JavaResult{}; });
    const size_t cap = engine::AudioEngine::kMaxRecordedCalls;
    // With a cap of 100 this makes 307 calls, the last numbered 306. Only the audio cap sets the
    // count, so a much larger Java cap would need more calls.
    const int calls = static_cast<int>(3 * cap + 7);
    for (int i = 0; i < calls; ++i)
    {
        audio->stopEffect(static_cast<unsigned>(i));
        engine::JavaCall::callStaticVoid("com/example/Probe", "tap", "(I)V", {i});
    }
    auto recordedAudio = audio->getCalls();
    ASSERT_LE(recordedAudio.size(), cap);
    ASSERT_GE(recordedAudio.size(), cap / 2);
    EXPECT_EQ(recordedAudio.back().id, static_cast<unsigned>(calls - 1));

    auto recordedJava = engine::JavaCall::recordedCalls();
    ASSERT_LE(recordedJava.size(), engine::JavaCall::kMaxRecordedCalls);
    ASSERT_GE(recordedJava.size(), engine::JavaCall::kMaxRecordedCalls / 2);
    EXPECT_EQ(std::get<int>(recordedJava.back().args.back()), calls - 1);
    // Handler and records outlive the test unless cleared.
    engine::JavaCall::clearHandlers();
    engine::JavaCall::clearRecordedCalls();
    audio->clearCalls();
}
