#pragma once
// A ball's outcome as one value: what the ball was (no-ball, wide, out and
// how, the runs), the players it concerns, how it counts in the innings, and
// the board's event that online play sends in its outcome message. Every part
// that can end a ball stands on this floor, so each can hand it on; the
// overlay announces it and the scoring books the figures from it.
#include "play/GameplayStates.h"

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

// The extra a ball gives, no-ball first when the ball was both.
enum ExtrasKind {
    EXTRAS_NONE = 0,
    EXTRAS_WIDE = 1,
    EXTRAS_NO_BALL = 2,
};

struct BallOutcome
{
    // What the ball was, as the parts that decided it wrote it (BallInPlay.h).
    bool noBall = false;
    bool out = false;
    int outType = OUT_NONE;
    bool wide = false;
    // The runs the batsmen took, or the boundary's.
    int runs = 0;

    // The players it concerns (-1 while not known).
    int strikerId = -1;
    int bowlerId = -1;

    // How it counts, as the innings' counters book it.
    bool legalBall = false;  // a ball of the over
    bool ballFaced = false;  // the striker faced it (a no-ball too)

    // The event board's event (the online outcome message's first field).
    int eventId = BALL_EVENT_NONE;

    ExtrasKind extras() const { return noBall ? EXTRAS_NO_BALL : wide ? EXTRAS_WIDE : EXTRAS_NONE; }
    bool boundary() const { return !noBall && !wide && !out && (runs == 4 || runs == 6); }
};
