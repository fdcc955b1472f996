#pragma once
// How a dead ball is announced: which event board, umpire signal and crowd
// sound it gets, and whether the batsman's dismissal is booked. Plain rules,
// no nodes, so the match flow and its tests share one table.

// The event of a ball: also the movement index of the event board and the
// first field of the online outcome message.
enum BallEventId {
    BALL_EVENT_SIX = 0,
    BALL_EVENT_FOUR = 1,
    BALL_EVENT_THREE_RUNS = 2,
    BALL_EVENT_TWO_RUNS = 3,
    BALL_EVENT_ONE_RUN = 4,
    BALL_EVENT_OUT = 5,
    BALL_EVENT_BOWLED = 6,
    BALL_EVENT_CAUGHT = 7,
    BALL_EVENT_LBW = 8,
    BALL_EVENT_RUN_OUT = 9,
    BALL_EVENT_WIDE = 10,
    BALL_EVENT_NO_BALL = 11,
    BALL_EVENT_NONE = 12,
    // Only in the last-ball slot of online play.
    BALL_EVENT_USED = 13,
    BALL_EVENT_NOT_RECEIVED = 14,
};

// Movement indexes of the umpire's armature.
enum UmpireAnimations {
    UMPIRE_NO_BALL = 0,
    UMPIRE_WIDE = 1,
    UMPIRE_UNUSED = 2,
    UMPIRE_IDLE = 3,
    UMPIRE_OUT = 4,
};

// The flags of the ball just played, as the pitch view holds them.
struct BallFacts
{
    bool noBall = false;
    bool out = false;
    int outType = 0;
    bool wide = false;
    int runs = 0;
};

struct BallAnnouncement
{
    int eventId = BALL_EVENT_NONE;
    int umpireSignal = -1;        // -1: the umpire keeps his stance
    const char* crowdSound = "";  // empty: no crowd effect
    bool bookDismissal = false;   // the striker is given out
    bool wideCommentary = false;
};

// The event shown for a dismissal kind (bowled 6, caught 7, run out 9, leg
// before 21; anything else is a plain "out").
int ballEventForOutType(int outType);

// No-ball first (even when the out flag is set: a no-ball books no
// dismissal but a run out), then out, then wide, then the runs.
BallAnnouncement announceBall(const BallFacts& facts);

// One booking per ball: the ball, the fielders and the field view may each
// declare the same ball dead (a catch racing a boundary), but only the first
// declaration may book it. The ball cycle's reset opens the next ball.
class BallBookingGuard
{
public:
    // True for the first call after newBall() (or construction), false after.
    bool tryBook()
    {
        if (booked)
            return false;
        booked = true;
        return true;
    }
    void newBall() { booked = false; }
    bool isBooked() const { return booked; }

private:
    bool booked = false;
};
