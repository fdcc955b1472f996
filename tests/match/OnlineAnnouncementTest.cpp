// Online, both devices announce a ball alike: the bowling side books the
// batting side's outcome (message 8) with the umpire's signal, the crowd and
// the batsman's going that the batting side's own dead ball gave.
#include <cstdio>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "SentMessages.h"
#include "engine/Audio.h"

namespace {
// What a device did to announce one ball.
struct Announced
{
    std::vector<std::string> signals;  // "umpire N" and "setBatsmanOut", in order
    std::vector<std::string> crowd;    // the crowd effects played
    // Stays -1 until announced() copies the overlay's event id into it.
    int eventId = -1;

    // Compares both lists element by element as well as the id, so a signal given twice or in
    // another order makes two announcements unequal.
    bool operator==(const Announced&) const = default;
};

std::string describe(const Announced& a)
{
    // For example, id 3 with the one signal "umpire 4" and no crowd effect gives "event 3: umpire
    // 4".
    std::string s = "event " + std::to_string(a.eventId) + ":";
    for (const std::string& x : a.signals) s += " " + x;
    for (const std::string& x : a.crowd) s += " " + x;
    return s;
}

class OnlineAnnouncementTest : public FlowTest
{
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        manager()->setGameMode(MULTIPLAYER);
        manager()->setUserSelectedOvers(5);
    }

    // Gives each side of each ball its own scene and an empty record. The side is set before the
    // overlay is built, and the records are emptied last, so that nothing the start-up sent,
    // called or played counts towards the ball.
    CanvasLayer* freshOverlay(bool userBats)
    {
        if (scene)
        {
            scene->release();
            scene = nullptr;
        }
        // A new host, so that no totals or calls carry over from the ball before.
        host = RecordingFlowHost();
        manager()->setIsUserBatting(userBats);
        CanvasLayer* overlay = makeOverlay();
        overlay->startCanvasLayer();
        overlay->reset();
        takeSentMessages();
        host.calls.clear();
        engine::AudioEngine::getInstance()->clearCalls();
        return overlay;
    }

    // Reads the shared records without emptying them. Call it before the next freshOverlay(),
    // which wipes them.
    Announced announced(const CanvasLayer* overlay) const
    {
        Announced a;
        // rfind(..., 0) == 0 tests for a prefix, so the signal's number is kept and compared too.
        for (const std::string& c : host.calls)
            if (c.rfind("umpire ", 0) == 0 || c == "setBatsmanOut")
                a.signals.push_back(c);
        for (const engine::AudioCall& c : engine::AudioEngine::getInstance()->getCalls())
            if (c.op == "playEffect" && c.file.find("crowd_cheers") != std::string::npos)
                a.crowd.push_back(c.file);
        a.eventId = overlay->getEventId();
        return a;
    }
};
}  // namespace

// The bowling overlay learns of the ball only through the seven numbers of the message, so an
// equal announcement shows that they carry enough to rebuild it.
TEST_F(OnlineAnnouncementTest, TheBowlingSideAnnouncesTheReceivedBallAsTheBattingSideDid)
{
    struct Ball
    {
        const char* what;
        bool noBall, wide, out;
        int outType, runs;
    };
    const Ball balls[] = {
        {"dot", false, false, false, OUT_NONE, 0},
        {"two", false, false, false, OUT_NONE, 2},
        {"four", false, false, false, OUT_NONE, 4},
        {"six", false, false, false, OUT_NONE, 6},
        {"wide", false, true, false, OUT_NONE, 0},
        {"bowled", false, false, true, OUT_BOWLED, 0},
        {"caught", false, false, true, OUT_CAUGHT, 0},
        {"leg before", false, false, true, OUT_LBW, 0},
        {"run out", false, false, true, OUT_RUN_OUT, 1},
        {"no-ball", true, false, false, OUT_NONE, 1},
        {"no-ball four", true, false, false, OUT_NONE, 4},
        {"run out off a no-ball", true, false, true, OUT_RUN_OUT, 1},
    };
    for (const Ball& b : balls)
    {
        SCOPED_TRACE(b.what);
        CanvasLayer* batting = freshOverlay(true);
        BallOutcome ball;
        ball.noBall = b.noBall;
        ball.wide = b.wide;
        ball.out = b.out;
        ball.outType = b.outType;
        ball.runs = b.runs;
        batting->handleEvent(ball);
        const Announced decided = announced(batting);
        // Taken before the bowling overlay is built, since freshOverlay() drains the sent
        // messages.
        const std::vector<std::string> sent = takeSentMessages();
        ASSERT_EQ(sent.size(), 1u);
        int f[7] = {};
        ASSERT_EQ(std::sscanf(sent[0].c_str(), "8:%d,%d,%d,%d,%d,%d,%d", &f[0], &f[1], &f[2], &f[3],
                              &f[4], &f[5], &f[6]),
                  7)
            << sent[0];

        // The bowling side's own flight ended as a dot ball; the message decides.
        CanvasLayer* bowling = freshOverlay(false);
        // The dead ball comes first, so the overlay is already waiting and setLastBallEvent()
        // books at once. An outcome arriving earlier would sit in the slot until the dead ball.
        bowling->handleEvent(BallOutcome());
        bowling->setLastBallEvent(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
        const Announced booked = announced(bowling);
        EXPECT_EQ(booked, decided)
            << "batting: " << describe(decided) << "\nbowling: " << describe(booked);
    }
}
