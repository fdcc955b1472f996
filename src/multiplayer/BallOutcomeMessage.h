#pragma once
// A ball's outcome on the wire: the batting side sends its `BallOutcome` as
// message 8 and the bowling side reads message 8 back into a `BallOutcome`,
// so both devices book the same value. The bytes are the message's own
// (event, runs, out, wide, then the innings' total runs, legal balls and
// wickets); only the way to and from the value lives here.
#include "multiplayer/MultiplayerCodec.h"
#include "play/BallOutcome.h"

namespace online {

// The innings as it stands when message 8 goes out.
struct InningsTotals
{
    int runs = 0;
    int balls = 0;
    int wickets = 0;
};

// Message 8 for a ball whose event the overlay has decided (`ball.eventId`,
// or "none yet" before this side has ended a ball).
OutcomeMessage outcomeOfBall(const BallOutcome& ball, const InningsTotals& totals);

// Whether message 8's event, runs, out and wide could come from one ball as
// the batting side's overlay decides its event (no-ball first, then out, then
// wide, then the runs). A slot with no outcome to give yet (14, or 13 once
// used) carries the previous ball's fields and always agrees. The reader of
// message 8 drops a message that does not agree.
bool outcomeFieldsAgree(const OutcomeMessage& m);

// What a received message 8 says of a ball: whether the peer has ended it
// yet, and the ball when it has and its fields agree with each other.
enum class ReceivedOutcome {
    BALL,          // `ball` holds the peer's ball
    NOT_YET,       // no outcome yet: the batting side has not ended the ball
    CONTRADICTED,  // the fields disagree (a four of one run, say): logged, dropped
};
ReceivedOutcome ballOfOutcome(const OutcomeMessage& m, BallOutcome& ball);

// Whether message 8 belongs to a ball already booked, given the innings as the
// bowling side has booked it: each new ball adds a legal ball, or runs without
// one (a wide, a no-ball), so the outcome of the ball in play carries either
// one legal ball more or the same legal balls and more runs. A late copy of an
// earlier ball's message (a repeat the link delayed, or the last ball of the
// first innings arriving in the second) carries neither and is dropped, so it
// cannot be booked as the outcome of the ball in play.
bool isOutcomeOfABookedBall(const OutcomeMessage& m, const InningsTotals& booked);

}  // namespace online
