// The online messages' wire texts and the strict reading of what the peer sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "multiplayer/MultiplayerCodec.h"

using namespace online;

namespace {
// Builds a squad row for the tests. The one `hand` code fills both the batting and the bowling
// hand, so the expected texts repeat it: "R" gives "R,R".
PLayerDetails player(const std::string& name, float bat, float bowl, const char* hand,
                     const char* type)
{
    PLayerDetails p;
    p.name = name;
    p.battingAvg = bat;
    p.bowlingAvg = bowl;
    p.battingHand = hand;
    p.bowlingHand = hand;
    p.bowlType = type;
    return p;
}
}  // namespace

// Compares whole texts, the id, a colon and the payload, so a changed field order, separator or
// number of decimals fails here. Both devices must agree on these bytes.
TEST(OnlineCodec, WritesTheExactWireTexts)
{
    EXPECT_EQ(tossMessage(1).text(), "0:1");
    EXPECT_EQ(newBatsmanMessage(0, 3, 0).text(), "1:0,3,0");
    EXPECT_EQ(newBowlerMessage(7).text(), "2:7");
    // Real values are written with two decimals even when whole, so 10 becomes "10.00", while
    // indices and flags stay plain integers.
    EXPECT_EQ(batsmanStepMessage(10).text(), "5:10.00");
    EXPECT_EQ(batsmanStepMessage(-10).text(), "5:-10.00");
    EXPECT_EQ(runMessage(1).text(), "7:1");
    EXPECT_EQ(rematchMessage().text(), "10:1");
    // The arguments are the two player indices and the strike. The writer adds the slot numbers 0
    // and 1 itself, so (2, 5, 1) becomes 0,2 then 1,5 then 1.
    EXPECT_EQ(bothBatsmenMessage(2, 5, 1).text(), "11:0,2,1,5,1");
    EXPECT_EQ(tossPingMessage(0).text(), "12:0");
    EXPECT_EQ(pingMessage(MESSAGE_PLAYERS_PING).text(), "13:1");
    EXPECT_EQ(playerDataPingMessage(4).text(), "16:4");
    // The default own squad's rows.
    EXPECT_EQ(playerDataMessage(0, player("Player 1", 50, 25, "R", "NA")).text(),
              "6:0,Player 1,50.00,25.00,R,R,NA");
    EXPECT_EQ(playerDataMessage(1, player("Player 2", 45, 30, "L", "NA")).text(),
              "6:1,Player 2,45.00,30.00,L,L,NA");
    EXPECT_EQ(playerDataMessage(6, player("Player 7", 25, 50, "R", "MF")).text(),
              "6:6,Player 7,25.00,50.00,R,R,MF");
    EXPECT_EQ(playerDataMessage(9, player("Player 10", 25, 50, "L", "F")).text(),
              "6:9,Player 10,25.00,50.00,L,L,F");

    // The fractions here (1.5, -0.25, 120.25) are exact in binary, so the two-decimal text
    // involves no rounding. The two bools travel as 1 and 0.
    DeliveryMessage d;
    d.speed = 1.5f;
    d.spin = -0.25f;
    d.fieldingSet = 15;
    d.overTheWicket = true;
    d.ballIndex = 1;
    d.markerDx = -10;
    d.markerDy = 120.25f;
    d.hitsStumps = false;
    EXPECT_EQ(deliveryMessage(d).text(), "3:1.50,-0.25,15,1,1,-10.00,120.25,0");
    // Filled by position: reordering the members of OutcomeMessage would change what these numbers
    // mean without a compile error.
    OutcomeMessage o{1, 4, false, false, 27, 13, 1};
    EXPECT_EQ(outcomeMessage(o).text(), "8:1,4,0,0,27,13,1");
}

TEST(OnlineCodec, NamesWithCommasOrControlBytesTravelAsOneField)
{
    // A comma in a name would shift the fields of message 6 on the receiver.
    OnlineText t = playerDataMessage(2, player("Ann,\nBo", 40, 40, "R", "M"));
    // The comma and the newline each become one space, hence the two spaces between the words.
    EXPECT_EQ(t.text(), "6:2,Ann  Bo,40.00,40.00,R,R,M");
    DecodedMessage m;
    std::string reason;
    ASSERT_TRUE(decodeMessage(t.type, t.payload, {}, m, reason)) << reason;
    EXPECT_EQ(m.player.name, "Ann  Bo");
    // Too long a name is cut at a character boundary within 29 bytes.
    std::string longName(20, 'a');
    longName += "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";  // 5 two-byte characters: 30 bytes
    t = playerDataMessage(0, player(longName, 30, 30, "R", "M"));
    ASSERT_TRUE(decodeMessage(t.type, t.payload, {}, m, reason)) << reason;
    // 20 letters plus four whole two-byte characters make 28 bytes. A plain cut at 29 would keep
    // half of the fifth and leave invalid UTF-8, which the reader refuses.
    EXPECT_EQ(m.player.name.size(), 28u);
}

TEST(OnlineCodec, SplitterKeepsInnerEmptyFieldsAndDropsOneTrailingOne)
{
    struct Case
    {
        std::string payload;
        std::vector<std::string> fields;
    };
    // Only one empty field at the end goes: "1," reads like "1", but "a,b,," still yields an empty
    // third field. Inner empty fields have to stay, or the fields after them would move one place
    // down.
    const Case cases[] = {
        {"", {}},      {"1", {"1"}},
        {"1,", {"1"}}, {"1,,2", {"1", "", "2"}},
        {",", {""}},   {"a,b,,", {"a", "b", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitFields(c.payload), c.fields) << c.payload;
}

TEST(OnlineCodec, ReadersRefuseWhatIsNotACleanNumber)
{
    // -5 is a sentinel: after the refusals below both variables must still hold it, since a failed
    // read leaves its output untouched.
    int i = -5;
    float f = -5;
    // The whole text has to be the number. A lenient parser such as atoi would take 7 from "7x"
    // and skip the space in " 1"; "99999999999" does not fit a 32-bit int.
    for (const char* bad : {"", " 1", "1 ", "1.5", "7x", "x", "+", "99999999999", "0x10"})
        EXPECT_FALSE(readInt(bad, -1000, 1000, i)) << bad;
    EXPECT_EQ(i, -5);
    EXPECT_TRUE(readInt("-3", -5, 5, i));
    EXPECT_EQ(i, -3);
    EXPECT_FALSE(readInt("6", -5, 5, i));
    // strtof accepts several of these, such as "nan", "inf", "1e3" and "0x1p3". NaN matters most:
    // it compares false with both bounds, so a test for "below min or above max" would let it
    // through.
    for (const char* bad : {"", "nan", "NaN", "inf", "-inf", "infinity", "1e3", "0x1p3", "1.2.3",
                            ".", "-", "1,5", " 2"})
        EXPECT_FALSE(readReal(bad, -1e6f, 1e6f, f)) << bad;
    EXPECT_EQ(f, -5);
    // The bounds are inclusive: -10.00 passes with a minimum of -10, and 10.01 fails with a
    // maximum of 10.
    EXPECT_TRUE(readReal("-10.00", -10, 10, f));
    EXPECT_EQ(f, -10.0f);
    EXPECT_FALSE(readReal("10.01", -10, 10, f));
    bool b = false;
    EXPECT_FALSE(readFlag("2", b));
    EXPECT_FALSE(readFlag("", b));
    EXPECT_TRUE(readFlag("1", b) && b);
}

// Every id's bad messages are dropped whole; the good ones pass.
TEST(OnlineCodec, DropsBadMessagesOfEveryId)
{
    struct Case
    {
        int type;
        std::string payload;
        bool ok;
    };
    // With ",Ann" this makes a payload of 133 bytes, far below the payload cap, so the row is
    // refused for the length of the picture id alone.
    const std::string longId(129, 'p');
    const Case cases[] = {
        {0, "0", true},
        {0, "3", true},
        {0, "4", false},
        {0, "", false},
        {1, "0,3,0", true},
        {1, "1,10,1", true},
        {1, "0,11,0", false},
        {1, "0,-1,0", false},
        {1, "2,3,0", false},
        {1, "0,3", false},
        // The link's match number as one more field (none: an earlier build).
        {1, "0,3,0,1", true},
        {1, "0,3,0,0", false},
        {1, "0,3,0,1,1", false},
        {2, "7", true},
        {2, "7,3", true},
        {2, "7,x", false},
        {2, "7,-2", false},
        {2, "11", false},
        {2, "-1", false},
        {2, "abc", false},
        {3, "1.50,-0.25,15,1,1,-10.00,120.13,0", true},
        {3, "1.50,-0.25,16,1,1,-10.00,120.13,0", false},
        {3, "nan,-0.25,3,1,1,-10.00,120.13,0", false},
        {3, "1.50,inf,3,1,1,-10.00,120.13,0", false},
        {3, "1.50,0,3,1,0,-10.00,120.13,0", false},
        {3, "1.50,0,3,2,1,-10.00,120.13,0", false},
        {3, "1.50,0,3,1,1,-10.00,120.13", false},
        {4, "3,1,1,12.00,270.00,10.00,0,0,0,0", true},
        {4, "15,1,1,12.00,270.00,10.00,0,0,0,0", false},
        {4, "3,1,1,12.00,nan,10.00,0,0,0,0", false},
        {5, "10.00", true},
        {5, "-10.00", true},
        {5, "10.50", false},
        {5, "inf", false},
        {6, "0,Player 1,50.00,25.00,R,R,NA", true},
        {6, "11,Player 1,50.00,25.00,R,R,NA", false},
        {6, "-1,Player 1,50.00,25.00,R,R,NA", false},
        {6, "0,Player,1,50.00,25.00,R,R,NA", false},
        {6, "0," + std::string(30, 'n') + ",50.00,25.00,R,R,NA", false},
        {6, "0,Player 1,nan,25.00,R,R,NA", false},
        {6, "0,Player 1,50.00,250.00,R,R,NA", false},
        {7, "1", true},
        {7, "2", false},
        {8, "1,4,0,0,27,13,1", true},
        {8, "14,0,0,0,0,0,0", true},
        {8, "15,4,0,0,27,13,1", false},
        {8, "1,4,0,0,27,13,11", false},
        {8, "1,4,0,0,27,31,1", false},  // 31 balls in a 5-over match
        {8, "1,99,0,0,27,13,1", false},
        {9, "pic-17,Ann", true},
        {9, "pic-17,", true},
        {9, longId + ",Ann", false},
        {9, "pic,Ann,extra", false},
        {10, "1", true},
        {11, "0,2,1,5,1", true},
        {11, "0,11,1,5,1", false},
        {11, "1,2,0,5,1", false},
        {11, "0,2,1,5", false},
        {11, "0,2,1,5,1,2", true},
        {11, "0,2,1,5,1,2,2", false},
        {12, "0", true},
        {12, "2", true},
        {12, "3", false},
        {13, "1", true},
        {14, "1", true},
        {15, "1", true},
        {16, "4", true},
        {16, "11", false},
        {16, "-1", false},
        {17, "1", true},
        {18, "1", true},
        {18, "", false},
        {19, "1", false},
        {-1, "1", false},
    };
    // The overs set the ceiling for message 8: five overs are 30 legal balls, so a ball count of
    // 31 is refused.
    MatchLimits fiveOvers;
    fiveOvers.overs = 5;
    for (const Case& c : cases)
    {
        // Fresh for each row: a reason left over from an earlier refusal would satisfy the check
        // below even if this one gave none.
        DecodedMessage m;
        std::string reason;
        EXPECT_EQ(decodeMessage(c.type, c.payload, fiveOvers, m, reason), c.ok)
            << c.type << ":" << c.payload << " (" << reason << ")";
        if (!c.ok)
        {
            EXPECT_FALSE(reason.empty());
        }
    }
    // The number is the last field, apart from the player it names.
    DecodedMessage m;
    std::string reason;
    ASSERT_TRUE(decodeMessage(2, "7,3", fiveOvers, m, reason));
    EXPECT_EQ(m.value, 7);
    EXPECT_EQ(m.match, 3);
    // The same `m` still holds match 3 from the read above, so the 0 expected below shows that a
    // message without the number resets it. Here the fifth field is the strike; a match number
    // would be the sixth.
    ASSERT_TRUE(decodeMessage(11, "0,2,1,5,1", fiveOvers, m, reason));
    EXPECT_EQ(m.bothBatsmen.strike, 1);
    EXPECT_EQ(m.match, 0);
}

TEST(OnlineCodec, RefusesAPayloadOverTheCap)
{
    DecodedMessage m;
    std::string reason;
    std::string big = "pic," + std::string(online::kMaxPayloadBytes, 'a');
    EXPECT_FALSE(decodeMessage(MESSAGE_PROFILE, big, {}, m, reason));
    // The name in this payload is also far too long, so the refusal alone would not show which
    // check made it. The reason has to name the payload limit.
    EXPECT_NE(reason.find("512"), std::string::npos);
}

TEST(OnlineCodec, LogLinesEscapeThePeersBytesAndStayFew)
{
    // An escape byte could start a terminal control sequence when the log is shown. The backslash
    // is escaped too, so a peer's literal "\x1b" cannot be mistaken for an escaped byte.
    EXPECT_EQ(escapeForLog("ok \x1b[2J\n\"\\\xff"), "ok \\x1b[2J\\x0a\\x22\\x5c\\xff");
    EXPECT_EQ(escapeForLog(std::string(100, 'a'), 10), "aaaaaaaaaa...");

    // The log and its stderr switch are shared by the whole process: it is emptied so that only
    // this test's lines are counted, and the switch is put back at the end.
    engine::setLogToStderr(false);
    engine::clearLog();
    for (int i = 0; i < 5000; ++i) logDroppedMessage(3, "\x1b]0;evil\x07", "bad fields");
    int lines = 0;
    for (const std::string& line : engine::logLines())
    {
        ++lines;
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        EXPECT_EQ(line.find('\x07'), std::string::npos);
    }
    // Without a lower bound, a logger that wrote nothing would pass the loop above. The upper one
    // is no exact count, because the lines are limited per second and the loop's duration varies.
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 20);
    engine::setLogToStderr(true);
}

TEST(OnlineCodec, EveryPlayerRowTheGameWritesReadsBack)
{
    // An empty code would end the payload in an empty field, which the
    // splitter drops; invalid UTF-8 never reaches a label.
    OnlineText t = playerDataMessage(3, player("", 30, 30, "", ""));
    // Empty hands are written as R and an empty bowling type as NA. The name may stay empty,
    // because it is an inner field and the splitter keeps it.
    EXPECT_EQ(t.text(), "6:3,,30.00,30.00,R,R,NA");
    DecodedMessage m;
    std::string reason;
    EXPECT_TRUE(decodeMessage(t.type, t.payload, {}, m, reason)) << reason;
    // The splitter drops one of the two empty fields at the end, which leaves seven fields with an
    // empty bowling type. The row is thus refused for the empty code, not for a missing field.
    EXPECT_FALSE(decodeMessage(MESSAGE_PLAYER_DATA, "3,Ann,30.00,30.00,R,R,,", {}, m, reason));
    // 0xf5 never occurs in valid UTF-8. The literal is split in two because "\xf5f" would be read
    // as one longer hex escape.
    EXPECT_FALSE(decodeMessage(MESSAGE_PLAYER_DATA,
                               "3,\xf5"
                               "f,30.00,30.00,R,R,M",
                               {}, m, reason));
    // 0xc3 opens a two-byte character and the text ends before its second byte. The next line has
    // the complete pairs and passes.
    EXPECT_FALSE(decodeMessage(MESSAGE_PROFILE, "pic,\xc3", {}, m, reason));
    EXPECT_TRUE(decodeMessage(MESSAGE_PROFILE, "pic,J\xc3\xa9r\xc3\xb4me", {}, m, reason));
}
