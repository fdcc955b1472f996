#include <gtest/gtest.h>

#include "ScriptPlayer.h"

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
        "12 tap one 2",
        "12 tap nan 2",
        "12 swipe 1 2 3 4",  // no frame count
        "12 swipe 1 2 3 4 0",
        "12 key home",
        "12 key",
        "12 background now",
        "12 jump 3",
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
    }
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
