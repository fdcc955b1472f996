// The online codec at the edges of what it takes: every capped field at its
// cap travels and reads back, one past it is dropped; the outcome of an
// innings' last legal ball (balls = 6 x overs) is sent, read back and reaches
// the match as a ball, for the shortest and the longest online match.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "match/BallAnnouncement.h"
#include "multiplayer/BallOutcomeMessage.h"
#include "multiplayer/MultiplayerDispatcher.h"

using namespace online;

namespace {
PLayerDetails named(const std::string& name)
{
    PLayerDetails p;
    p.name = name;
    p.battingAvg = 100;
    p.bowlingAvg = 0;
    p.battingHand = "LHB";
    p.bowlingHand = "RAF";
    p.bowlType = "LBG";
    return p;
}

bool decode(const OnlineText& t, DecodedMessage& m, int overs = 5)
{
    std::string reason;
    MatchLimits limits;
    limits.overs = overs;
    const bool ok = decodeMessage(t.type, t.payload, limits, m, reason);
    EXPECT_EQ(ok, reason.empty()) << t.text() << " (" << reason << ")";
    return ok;
}

// What the match's receivers are told of, for the outcome rows; the rest of
// the receiver is the unbound default.
class OutcomeReceiver : public OnlineReceiver
{
public:
    int overs = 5;
    std::vector<OutcomeMessage> outcomes;
    void onBallOutcome(const OutcomeMessage& m) override { outcomes.push_back(m); }
    int matchOvers() const override { return overs; }
};
}  // namespace

TEST(OnlineCodecCaps, TextsOfExactlyTheirCapTravelWholeAndOneByteMoreIsCutOrDropped)
{
    struct Case
    {
        const char* name;
        std::size_t cap;
        const char* unit;  // a character of the text, one or two bytes
    };
    const Case cases[] = {
        {"a player's name of ASCII letters", kMaxNameBytes, "n"},
        {"a player's name of two-byte letters", kMaxNameBytes - 1, "\xc3\xa9"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string atCap;
        while (atCap.size() + std::strlen(c.unit) <= c.cap) atCap += c.unit;
        ASSERT_EQ(atCap.size(), c.cap);
        DecodedMessage m;
        ASSERT_TRUE(decode(playerDataMessage(10, named(atCap)), m));
        EXPECT_EQ(m.player.name, atCap);
        EXPECT_EQ(m.player.index, 10);
        ASSERT_TRUE(decode(profileMessage(std::string(kMaxPictureIdBytes, 'p'), atCap), m));
        EXPECT_EQ(m.profile.userName, atCap);
        EXPECT_EQ(m.profile.pictureId.size(), kMaxPictureIdBytes);

        // The writer cuts one character more back to the cap (never through a
        // character); a peer that sends it anyway is dropped.
        const std::string over = atCap + c.unit;
        ASSERT_TRUE(decode(playerDataMessage(0, named(over)), m));
        EXPECT_EQ(m.player.name, atCap);
        ASSERT_TRUE(decode(profileMessage(std::string(kMaxPictureIdBytes + 1, 'p'), over), m));
        EXPECT_EQ(m.profile.userName, atCap);
        EXPECT_EQ(m.profile.pictureId.size(), kMaxPictureIdBytes);
        EXPECT_FALSE(decode({MESSAGE_PLAYER_DATA, "0," + over + ",1.00,1.00,R,R,M"}, m));
        EXPECT_FALSE(decode({MESSAGE_PROFILE, "pic," + over}, m));
    }
    DecodedMessage m;
    EXPECT_FALSE(decode({MESSAGE_PROFILE, std::string(kMaxPictureIdBytes + 1, 'p') + ",Ann"}, m));
    // Codes of three bytes travel; a fourth byte is cut by the writer and
    // dropped by the reader.
    ASSERT_TRUE(decode(playerDataMessage(3, named("Ann")), m));
    EXPECT_EQ(m.player.battingHand, "LHB");
    EXPECT_EQ(m.player.bowlingArm, "RAF");
    EXPECT_EQ(m.player.bowlerType, "LBG");
    PLayerDetails longCodes = named("Ann");
    longCodes.bowlType = "LBGX";
    ASSERT_TRUE(decode(playerDataMessage(3, longCodes), m));
    EXPECT_EQ(m.player.bowlerType, "LBG");
    EXPECT_FALSE(decode({MESSAGE_PLAYER_DATA, "3,Ann,1.00,1.00,R,R,LBGX"}, m));
}

TEST(OnlineCodecCaps, NumbersAtTheirLimitsAreTakenAndOnePastThemDropped)
{
    struct Case
    {
        int type;
        std::string atLimit, pastLimit;
    };
    const Case cases[] = {
        {MESSAGE_TOSS, "3", "4"},
        {MESSAGE_NEW_BATSMAN, "1,10,1", "1,11,1"},
        {MESSAGE_NEW_BATSMAN, "0,0,0", "0,-1,0"},
        {MESSAGE_NEW_BOWLER, "10", "11"},
        {MESSAGE_NEW_BOWLER, "0", "-1"},
        {MESSAGE_PLAYER_DATA_PING, "10", "11"},
        {MESSAGE_PLAYER_DATA_PING, "0", "-1"},
        {MESSAGE_DELIVERY, "10000.00,-10000.00,15,1,1000000,10000.00,-10000.00,1",
         "10000.00,-10000.00,15,1,1000001,10000.00,-10000.00,1"},
        {MESSAGE_DELIVERY, "0,0,15,0,1,0,0,0", "0,0,16,0,1,0,0,0"},
        {MESSAGE_DELIVERY, "0,0,0,0,1,0,0,0", "0,0,0,0,0,0,0,0"},
        {MESSAGE_DELIVERY, "10000.00,0,0,0,1,0,0,0", "10000.01,0,0,0,1,0,0,0"},
        {MESSAGE_SHOT, "14,1,1,0,0,0,1,1,1,1", "15,1,1,0,0,0,1,1,1,1"},
        {MESSAGE_BATSMAN_STEP, "10.00", "10.01"},
        {MESSAGE_BATSMAN_STEP, "-10.00", "-10.01"},
        {MESSAGE_PLAYER_DATA, "10,A,100.00,0.00,R,R,M", "10,A,100.01,0.00,R,R,M"},
        {MESSAGE_PLAYER_DATA, "10,A,0.00,0.00,R,R,M", "10,A,0.00,-0.01,R,R,M"},
        {MESSAGE_BOTH_BATSMEN, "0,10,1,0,1", "0,10,1,11,1"},
        {MESSAGE_BOTH_BATSMEN, "0,0,1,10,0", "0,-1,1,10,0"},
        // Five overs: 30 legal balls, at most 12 runs off each of 30 + 60 deliveries.
        {MESSAGE_BALL_OUTCOME, "12,0,0,0,1080,30,10", "12,0,0,0,1081,30,10"},
        {MESSAGE_BALL_OUTCOME, "0,6,0,0,6,30,0", "0,6,0,0,6,31,0"},
        {MESSAGE_BALL_OUTCOME, "12,12,0,0,12,1,0", "12,13,0,0,13,1,0"},
        {MESSAGE_BALL_OUTCOME, "6,0,1,0,0,30,10", "6,0,1,0,0,30,11"},
        {MESSAGE_BALL_OUTCOME, "14,0,0,0,0,0,0", "15,0,0,0,0,0,0"},
        {MESSAGE_TOSS_PING, "2", "3"},
    };
    for (const Case& c : cases)
    {
        DecodedMessage m;
        EXPECT_TRUE(decode({c.type, c.atLimit}, m)) << c.type << ":" << c.atLimit;
        EXPECT_FALSE(decode({c.type, c.pastLimit}, m)) << c.type << ":" << c.pastLimit;
    }
    // The ball index and the largest totals read back as sent.
    DeliveryMessage d;
    d.ballIndex = 1000000;
    d.fieldingSet = 15;
    DecodedMessage m;
    ASSERT_TRUE(decode(deliveryMessage(d), m));
    EXPECT_EQ(m.delivery.ballIndex, 1000000);
    EXPECT_EQ(m.delivery.fieldingSet, 15);
}

TEST(OnlineCodecCaps, APayloadOfExactlyTheCapIsReadFieldByField)
{
    // At the cap the reader goes on to the fields (and refuses the text for
    // its own cap); one byte more is refused for its size.
    for (std::size_t size : {kMaxPayloadBytes, kMaxPayloadBytes + 1})
    {
        SCOPED_TRACE(size);
        DecodedMessage m;
        std::string reason;
        const std::string payload = "p," + std::string(size - 2, 'n');
        ASSERT_EQ(payload.size(), size);
        EXPECT_FALSE(decodeMessage(MESSAGE_PROFILE, payload, {}, m, reason));
        EXPECT_EQ(reason.find("512-byte limit") != std::string::npos, size > kMaxPayloadBytes)
            << reason;
    }
}

TEST(OnlineCodecCaps, TheOutcomeOfAnInningsLastLegalBallReachesTheMatch)
{
    for (int overs : {1, 2, 5, 20, kMaxOnlineOvers})
    {
        SCOPED_TRACE(overs);
        const int lastBall = 6 * overs;
        struct Ending
        {
            const char* name;
            int runs;
            int outType;
        };
        for (const Ending& e : {Ending{"a six", 6, OUT_NONE}, Ending{"bowled", 0, OUT_BOWLED},
                                Ending{"a dot", 0, OUT_NONE}})
        {
            SCOPED_TRACE(e.name);
            BallOutcome ball;
            ball.runs = e.runs;
            ball.out = e.outType != OUT_NONE;
            ball.outType = e.outType;
            ball.eventId = announceBall(ball).eventId;
            const int wickets = ball.out ? 10 : 9;
            const OnlineText text = outcomeMessage(outcomeOfBall(ball, {200, lastBall, wickets}));

            // Through the dispatcher, as the match's link hands it on.
            OutcomeReceiver receiver;
            receiver.overs = overs;
            std::vector<std::string> sent;
            MultiplayerDispatcher dispatcher(
                receiver, [&](const OnlineText& t) { sent.push_back(t.text()); });
            ASSERT_TRUE(dispatcher.dispatch(text.type, text.payload)) << text.text();
            ASSERT_EQ(receiver.outcomes.size(), 1u);
            const OutcomeMessage& got = receiver.outcomes.front();
            EXPECT_EQ(got.balls, lastBall);
            EXPECT_EQ(got.inningsRuns, 200);
            EXPECT_EQ(got.wickets, wickets);
            // The bowling side has booked every ball but this one: it is new.
            EXPECT_FALSE(isOutcomeOfABookedBall(got, {200 - e.runs, lastBall - 1, 9}));
            EXPECT_TRUE(isOutcomeOfABookedBall(got, {200, lastBall, wickets}));
            BallOutcome back;
            ASSERT_EQ(ballOfOutcome(got, back), ReceivedOutcome::BALL);
            EXPECT_EQ(back.runs, e.runs);
            EXPECT_EQ(back.out, ball.out);

            // A ball past the innings' end cannot be. (Read without the
            // dispatcher: its dropped-message lines are rate-limited per
            // second, and the codec's own tests count them.)
            const OnlineText past = outcomeMessage(outcomeOfBall(ball, {200, lastBall + 1, 9}));
            DecodedMessage m;
            EXPECT_FALSE(decode(past, m, overs));
        }
    }
}
