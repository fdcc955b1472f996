// A ball's outcome on the wire: the value the parts filled, with the event the
// batting side's overlay gives it, goes out as message 8 in the bytes the peer
// speaks and reads back into the same value; a message 8 whose fields could
// not come from one ball is dropped by the reader.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "match/BallAnnouncement.h"
#include "multiplayer/BallOutcomeMessage.h"

using namespace online;

namespace {
BallOutcome ballOf(int runs, bool wide, bool noBall, int outType)
{
    BallOutcome b;
    b.runs = runs;
    b.noBall = noBall;
    b.wide = wide;
    b.out = outType != OUT_NONE;
    b.outType = outType;
    return b;
}

bool decodeOutcome(const std::string& payload, DecodedMessage& m, std::string& reason)
{
    return decodeMessage(MESSAGE_BALL_OUTCOME, payload, MatchLimits{10}, m, reason);
}

constexpr int kHitWicket = 3;  // an out type with no event of its own
}  // namespace

TEST(BallOutcomeWire, EveryBallEndingTravelsAsTheSameValue)
{
    struct Case
    {
        const char* name;
        BallOutcome ball;
        const char* payload;  // with the innings at 57 runs, 31 balls, 3 wickets
        int outTypeBack;      // what the peer can tell of the dismissal
    };
    const Case cases[] = {
        {"bowled", ballOf(0, false, false, OUT_BOWLED), "6,0,1,0,57,31,3", OUT_BOWLED},
        {"caught", ballOf(0, false, false, OUT_CAUGHT), "7,0,1,0,57,31,3", OUT_CAUGHT},
        {"leg before", ballOf(0, false, false, OUT_LBW), "8,0,1,0,57,31,3", OUT_LBW},
        {"run out going for the second", ballOf(1, false, false, OUT_RUN_OUT), "9,1,1,0,57,31,3",
         OUT_RUN_OUT},
        {"run out off a no-ball", ballOf(0, false, true, OUT_RUN_OUT), "11,0,1,0,57,31,3",
         OUT_RUN_OUT},
        {"an out of no event of its own", ballOf(0, false, false, kHitWicket), "5,0,1,0,57,31,3",
         OUT_NONE},
        {"wide", ballOf(0, true, false, OUT_NONE), "10,0,0,1,57,31,3", OUT_NONE},
        {"no-ball", ballOf(0, false, true, OUT_NONE), "11,0,0,0,57,31,3", OUT_NONE},
        {"four off a no-ball", ballOf(4, false, true, OUT_NONE), "11,4,0,0,57,31,3", OUT_NONE},
        {"four", ballOf(4, false, false, OUT_NONE), "1,4,0,0,57,31,3", OUT_NONE},
        {"six", ballOf(6, false, false, OUT_NONE), "0,6,0,0,57,31,3", OUT_NONE},
        {"dot", ballOf(0, false, false, OUT_NONE), "12,0,0,0,57,31,3", OUT_NONE},
        {"one", ballOf(1, false, false, OUT_NONE), "4,1,0,0,57,31,3", OUT_NONE},
        {"two", ballOf(2, false, false, OUT_NONE), "3,2,0,0,57,31,3", OUT_NONE},
        {"three", ballOf(3, false, false, OUT_NONE), "2,3,0,0,57,31,3", OUT_NONE},
        {"five run", ballOf(5, false, false, OUT_NONE), "12,5,0,0,57,31,3", OUT_NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BallOutcome sent = c.ball;
        sent.eventId = announceBall(c.ball).eventId;
        const OnlineText text = outcomeMessage(outcomeOfBall(sent, {57, 31, 3}));
        EXPECT_EQ(text.type, MESSAGE_BALL_OUTCOME);
        EXPECT_EQ(text.payload, c.payload);

        DecodedMessage m;
        std::string reason;
        ASSERT_TRUE(decodeOutcome(text.payload, m, reason)) << reason;
        EXPECT_EQ(m.outcome.inningsRuns, 57);
        EXPECT_EQ(m.outcome.balls, 31);
        EXPECT_EQ(m.outcome.wickets, 3);
        BallOutcome back;
        ASSERT_EQ(ballOfOutcome(m.outcome, back), ReceivedOutcome::BALL);
        EXPECT_EQ(back.eventId, sent.eventId);
        EXPECT_EQ(back.runs, sent.runs);
        EXPECT_EQ(back.out, sent.out);
        EXPECT_EQ(back.outType, c.outTypeBack);
        EXPECT_EQ(back.wide, sent.wide);
        EXPECT_EQ(back.noBall, sent.noBall);
        // The bowling side announces the received ball as the batting side did.
        EXPECT_EQ(announceBall(back).eventId, sent.eventId);
    }
}

TEST(BallOutcomeWire, NoOutcomeYetIsAnAnswerAndNotABall)
{
    // Before it ends a ball the batting side's slot reads 14 (13 once used),
    // with the previous ball's fields.
    for (const char* payload : {"14,4,0,0,20,8,1", "14,0,1,1,20,8,1", "13,6,0,0,20,8,1"})
    {
        SCOPED_TRACE(payload);
        DecodedMessage m;
        std::string reason;
        ASSERT_TRUE(decodeOutcome(payload, m, reason)) << reason;
        BallOutcome back;
        back.runs = 99;
        EXPECT_EQ(ballOfOutcome(m.outcome, back), ReceivedOutcome::NOT_YET);
        EXPECT_EQ(back.runs, 99) << "the ball is left alone";
    }
}

TEST(BallOutcomeWire, FieldsThatCannotComeFromOneBallAreDropped)
{
    struct Case
    {
        const char* name;
        int eventId, runs;
        bool out, wide;
    };
    const Case cases[] = {
        {"a four of one run", BALL_EVENT_FOUR, 1, false, false},
        {"a six of four runs", BALL_EVENT_SIX, 4, false, false},
        {"no event for a four", BALL_EVENT_NONE, 4, false, false},
        {"a single that is also out", BALL_EVENT_ONE_RUN, 1, true, false},
        {"bowled, not out", BALL_EVENT_BOWLED, 0, false, false},
        {"run out, not out", BALL_EVENT_RUN_OUT, 0, false, false},
        {"a wide that is not wide", BALL_EVENT_WIDE, 0, false, false},
        {"a wide shown as three runs", BALL_EVENT_THREE_RUNS, 3, false, true},
        {"out with no event", BALL_EVENT_NONE, 0, true, false},
    };
    engine::setLogToStderr(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OutcomeMessage o;
        o.eventId = c.eventId;
        o.runs = c.runs;
        o.out = c.out;
        o.wide = c.wide;
        o.inningsRuns = 10;
        o.balls = 5;
        o.wickets = 1;
        DecodedMessage m;
        std::string reason;
        EXPECT_FALSE(decodeOutcome(outcomeMessage(o).payload, m, reason));
        EXPECT_EQ(reason, "the event, runs, out and wide do not agree");

        // The same fields handed on past the reader are refused with a log line.
        engine::clearLog();
        BallOutcome back;
        EXPECT_EQ(ballOfOutcome(o, back), ReceivedOutcome::CONTRADICTED);
        EXPECT_TRUE(engine::logContains("ball outcome dropped"));
    }
    engine::setLogToStderr(true);
}
