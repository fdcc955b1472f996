#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScriptPlayer.h"
#include "engine/Log.h"

using host::ScriptEvent;
using host::ScriptPlayer;
using Kind = host::ScriptEvent::Kind;

TEST(ScriptPlayer, ExpandsCommandsIntoTimedEvents)
{
    ScriptPlayer p;
    std::string err;
    ASSERT_TRUE(
        p.parse("# a comment\n"
                "\n"
                "30 swipe 100 200 300 400 4\r\n"
                "10 tap 640 360\n"
                "32 key back\n"
                "40 background\n"
                "45 foreground\n",
                "s.txt", err))
        << err;
    const auto& ev = p.events();
    ASSERT_EQ(ev.size(), 2u + 6u + 3u);
    // Ordered by frame: the tap (line 4) comes before the swipe (line 3).
    EXPECT_EQ(ev[0].frame, 10);
    EXPECT_EQ(ev[0].kind, Kind::TouchBegan);
    EXPECT_EQ(ev[1].kind, Kind::TouchEnded);
    EXPECT_FLOAT_EQ(ev[1].x, 640);
    EXPECT_FLOAT_EQ(ev[1].y, 360);
    // The swipe: down at its start, a step a frame, up at its end point.
    EXPECT_EQ(ev[2].frame, 30);
    EXPECT_EQ(ev[2].kind, Kind::TouchBegan);
    EXPECT_NE(ev[2].touchId, ev[0].touchId);
    EXPECT_EQ(ev[3].frame, 31);
    EXPECT_EQ(ev[3].kind, Kind::TouchMoved);
    EXPECT_FLOAT_EQ(ev[3].x, 150);
    EXPECT_FLOAT_EQ(ev[3].y, 250);
    EXPECT_EQ(ev[4].frame, 32);
    EXPECT_EQ(ev[4].kind, Kind::TouchMoved);
    // The key at frame 32 comes after the swipe's move of that frame (line order).
    EXPECT_EQ(ev[5].kind, Kind::BackKey);
    EXPECT_EQ(ev[5].frame, 32);
    EXPECT_EQ(ev[7].frame, 34);
    EXPECT_FLOAT_EQ(ev[7].x, 300);
    EXPECT_EQ(ev[8].kind, Kind::TouchEnded);
    EXPECT_EQ(ev[8].frame, 34);
    EXPECT_FLOAT_EQ(ev[8].y, 400);
    EXPECT_EQ(ev[9].kind, Kind::Background);
    EXPECT_EQ(ev[10].kind, Kind::Foreground);

    // Taking frame by frame gives each event once.
    EXPECT_TRUE(p.take(9).empty());
    EXPECT_EQ(p.take(10).size(), 2u);
    EXPECT_TRUE(p.take(10).empty());
    EXPECT_EQ(p.take(30).size(), 1u);
    EXPECT_EQ(p.take(100).size(), 8u);
    EXPECT_TRUE(p.finished());
}

TEST(ScriptPlayer, BadLinesNameTheLine)
{
    const char* bad[] = {
        "tap 1 2",    // no frame
        "0 tap 1 2",  // frames count from 1
        "-3 tap 1 2",
        "12",            // no command
        "12 tap 1",      // missing y
        "12 tap 1 2 3",  // extra word
        "12 tap one 2", "12 tap nan 2",
        "12 swipe 1 2 3 4",  // no frame count
        "12 swipe 1 2 3 4 0", "12 key home", "12 key", "12 background now", "12 jump 3",
        // Lines that wait for the game.
        "after toss +1 tap 1 2",      // no quotes
        "after \"toss +1 tap 1 2",    // unclosed
        "after \"\" +1 tap 1 2",      // empty text
        "after \"toss\" 1 tap 1 2",   // no plus
        "after \"toss\" +0 tap 1 2",  // from 1
        "after \"toss\" +x tap 1 2",  // not a number
        "after \"toss\" +1",          // no command
        "after \"toss\" +1 tap 1",    // a bad command
        "every \"ball\" +2 jump",     // an unknown command
        "then +1 tap 1 2",            // nothing to follow
        "every \"ball\"",             // no offset
    };
    for (const char* line : bad)
    {
        ScriptPlayer p;
        std::string err;
        std::string text = std::string("5 tap 1 1\n") + line + "\n";
        EXPECT_FALSE(p.parse(text, "play.txt", err)) << line;
        EXPECT_NE(err.find("play.txt:2:"), std::string::npos) << err;
        EXPECT_NE(err.find(line), std::string::npos) << err;
        EXPECT_TRUE(p.events().empty());
        EXPECT_FALSE(p.readsTheLog());
    }
    // A then line with a waiting line above it is fine.
    ScriptPlayer p;
    std::string err;
    EXPECT_TRUE(p.parse("every \"ball\" +2 tap 1 1\nthen +4 tap 2 2\n", "play.txt", err)) << err;
}

TEST(ScriptPlayer, MissingFileIsAnError)
{
    ScriptPlayer p;
    std::string err;
    EXPECT_FALSE(p.load("/nonexistent/script.txt", err));
    EXPECT_NE(err.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(ScriptPlayer, TypingAndTheKeyboardKeys)
{
    host::ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(p.parse("5 type Kapil Dev\n6 key backspace\n7 key enter\n", "s", error)) << error;
    ASSERT_EQ(p.events().size(), 3u);
    EXPECT_EQ(p.events()[0].kind, host::ScriptEvent::Kind::Text);
    EXPECT_EQ(p.events()[0].text, "Kapil Dev");
    EXPECT_EQ(p.events()[1].kind, host::ScriptEvent::Kind::BackspaceKey);
    EXPECT_EQ(p.events()[2].kind, host::ScriptEvent::Kind::EnterKey);
    EXPECT_FALSE(p.parse("5 type\n", "s", error));
    EXPECT_FALSE(p.parse("5 key space\n", "s", error));
}

namespace {
// The frames at which the events taken up to `upTo` fall, given the log lines
// (frame, line) in order; each frame is taken after its lines were noticed.
std::vector<long> framesPlayed(ScriptPlayer& p,
                               const std::vector<std::pair<long, std::string>>& log, long upTo)
{
    std::vector<long> frames;
    size_t next = 0;
    for (long f = 1; f <= upTo; ++f)
    {
        while (next < log.size() && log[next].first == f - 1) p.notice(log[next++].second, f - 1);
        for (const ScriptEvent& e : p.take(f))
            if (e.kind != Kind::TouchMoved && e.kind != Kind::TouchEnded)
                frames.push_back(e.frame);
    }
    return frames;
}
}  // namespace

TEST(ScriptPlayer, WaitingLinesPlayAfterTheLogLineTheyWaitFor)
{
    struct Case
    {
        const char* name;
        const char* script;
        std::vector<std::pair<long, std::string>> log;
        std::vector<long> played;  // frames of the touches and keys begun
    };
    const Case cases[] = {
        {"after: N frames after the line's frame",
         "after \"switchState to 9\" +5 tap 1 2\n",
         {{3, "noise"}, {10, "switchState to 9"}},
         {15}},
        {"after lines wait one after the other",
         "after \"toss\" +2 tap 1 1\nafter \"toss\" +2 tap 2 2\n",
         {{4, "toss shown"}, {9, "toss shown"}},
         {6, 11}},
        {"one log line fires one after line only",
         "after \"A\" +1 key back\nafter \"A\" +1 key back\n",
         {{4, "A"}},
         {5}},
        {"a later after line does not see lines logged before its turn",
         "after \"first\" +1 key back\nafter \"second\" +1 key back\n",
         {{2, "second"}, {4, "first"}, {8, "second"}},
         {5, 9}},
        {"every: each matching line, once the after lines above it were seen",
         "after \"go\" +1 key back\nevery \"ball\" +3 tap 5 5\n",
         {{1, "ball"}, {2, "go"}, {2, "ball"}, {6, "ball"}, {9, "ball 2"}},
         {3, 5, 9, 12}},
        {"every before any after line watches from the start",
         "every \"ball\" +1 key back\nafter \"end\" +1 key enter\n",
         {{1, "ball"}, {3, "end"}, {5, "ball"}},
         {2, 4, 6}},
        {"then adds commands to the waiting line above it",
         "after \"won\" +2 tap 1 1\nthen +10 swipe 1 1 5 5 3\nthen +20 key back\n",
         {{5, "you won"}},
         {7, 15, 25}},
        {"the host's own lines about the script are never matched",
         "after \"toss\" +1 key back\nafter \"toss\" +1 key back\n",
         {{2, "toss"}, {2, "script: \"toss\" seen at frame 2"}, {7, "toss again"}},
         {3, 8}},
        {"frame lines and waiting lines mix",
         "4 key back\nafter \"x\" +1 key back\n20 key back\n",
         {{9, "x"}},
         {4, 10, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptPlayer p;
        std::string err;
        ASSERT_TRUE(p.parse(c.script, "s.txt", err)) << err;
        EXPECT_TRUE(p.readsTheLog());
        EXPECT_EQ(framesPlayed(p, c.log, 40), c.played);
    }
}

TEST(ScriptPlayer, AWaitingSwipeKeepsItsShapeAndTheScriptSaysWhatItWaitsFor)
{
    ScriptPlayer p;
    std::string err;
    ASSERT_TRUE(p.parse(
        "after \"bowl\" +3 swipe 100 200 300 400 4\nafter \"end\" +1 type two words\n", "s", err))
        << err;
    EXPECT_TRUE(p.events().empty());
    EXPECT_EQ(p.waitingFor(), "bowl");
    EXPECT_FALSE(p.finished());
    EXPECT_EQ(p.notice("bowl now", 10), "bowl");
    EXPECT_EQ(p.waitingFor(), "end");
    EXPECT_TRUE(p.take(12).empty());
    std::vector<ScriptEvent> all = p.take(20);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.front().frame, 13);
    EXPECT_EQ(all.front().kind, Kind::TouchBegan);
    EXPECT_FLOAT_EQ(all[1].x, 150);
    EXPECT_EQ(all.back().frame, 17);
    EXPECT_EQ(all.back().kind, Kind::TouchEnded);
    EXPECT_FLOAT_EQ(all.back().y, 400);
    EXPECT_EQ(p.notice("the end", 30), "end");
    std::vector<ScriptEvent> typed = p.take(31);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].text, "two words");
    EXPECT_TRUE(p.finished());
    EXPECT_TRUE(p.waitingFor().empty());
}

TEST(ScriptPlayer, AnEveryLineThatMatchesMostLinesQueuesABoundedNumberOfEvents)
{
    // A long swipe far ahead, fired by every log line of a busy run: the queue
    // stops at its bound with one line saying so, and plays on once it drains.
    engine::setLogToStderr(false);
    engine::clearLog();
    ScriptPlayer p;
    std::string err;
    ASSERT_TRUE(p.parse("every \"e\" +1000 swipe 1 1 9 9 48\n", "s", err)) << err;
    long frame = 1;
    for (int i = 0; i < 5000; ++i, ++frame)
    {
        p.notice("a line of the game", frame);
        p.notice("another line", frame);
        p.take(frame);
    }
    std::size_t queued = 0;
    for (long f = frame; f < frame + 2000; ++f) queued += p.take(f).size();
    EXPECT_LE(queued, ScriptPlayer::kMaxQueuedEvents);
    EXPECT_GT(queued, ScriptPlayer::kMaxQueuedEvents / 2);
    // Thousands of dropped matches, told in a handful of lines.
    int told = 0;
    for (const std::string& line : engine::logLines())
        told += line.find("events wait to be played") != std::string::npos;
    EXPECT_GE(told, 2);
    EXPECT_LE(told, 5);
    // Drained: the line fires again, in frame order.
    p.notice("one more", 8000);
    std::vector<ScriptEvent> later = p.take(9100);
    ASSERT_EQ(later.size(), 50u);
    EXPECT_EQ(later.front().frame, 9000);
    EXPECT_EQ(later.back().frame, 9048);
    engine::setLogToStderr(true);
}
