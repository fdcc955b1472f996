#pragma once
// How a dead ball is announced: which event board, umpire signal and crowd
// sound it gets, and whether the batsman's dismissal is booked. Plain rules,
// no nodes, so the match flow and its tests share one table.
#include "play/BallOutcome.h"

// Movement indexes of the umpire's armature.
enum UmpireAnimations {
    UMPIRE_NO_BALL = 0,
    UMPIRE_WIDE = 1,
    UMPIRE_UNUSED = 2,
    UMPIRE_IDLE = 3,
    UMPIRE_OUT = 4,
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
BallAnnouncement announceBall(const BallOutcome& ball);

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
