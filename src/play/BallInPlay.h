#pragma once
// The ball now in play and its outcome, one value for the whole match floor.
// Each part that decides a fact of the ball writes it here as it decides it:
// the pitch view's delivery and the bowling controls the no-ball, the ball
// and the batsman the wide, the ball (bowled, leg before), the batsman (leg
// before), the catcher and the run-out throw the out and its type (then have
// the pitch view book the dismissal), the run strip the runs the batsmen have
// taken or the boundary's. The part that ends the ball hands this value on to
// the overlay's `handleEvent`; the innings reads its facts from it when it
// books the ball.
#include "play/BallOutcome.h"

class BallInPlay
{
public:
    const BallOutcome& outcome() const { return ball; }

    // Logs "noBall status: %d" as the pitch view always has.
    void setNoBall(bool noBall);
    void setWide(bool wide) { ball.wide = wide; }
    void setOut(bool out, int outType)
    {
        ball.out = out;
        ball.outType = outType;
    }
    // The out flag alone, its type kept (a pending selection marks the ball out).
    void setOut(bool out) { ball.out = out; }
    void setRuns(int runs) { ball.runs = runs; }
    // The next ball bowls: the no-ball is over (it made this one a free hit).
    void clearNoBall() { ball.noBall = false; }
    // A match is loaded: nothing of an earlier match's last ball stays.
    void clear() { ball = BallOutcome(); }

private:
    BallOutcome ball;
};

// The one ball in play.
BallInPlay& ballInPlay();
