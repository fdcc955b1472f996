/*
 * Maps a finished ball to its board event, umpire signal, crowd sound and dismissal booking.
 * announceBall tests no-ball, out, wide and runs in that order and returns at the first match, so
 * one outcome wins when several flags are set. Fields that the chosen path does not set keep the
 * defaults of BallAnnouncement.
 */
#include "match/BallAnnouncement.h"

int ballEventForOutType(int outType)
{
    switch (outType)
    {
        case OUT_BOWLED:
            return BALL_EVENT_BOWLED;
        case OUT_CAUGHT:
            return BALL_EVENT_CAUGHT;
        case OUT_RUN_OUT:
            return BALL_EVENT_RUN_OUT;
        case OUT_LBW:
            return BALL_EVENT_LBW;
        default:
            return BALL_EVENT_OUT;
    }
}

BallAnnouncement announceBall(const BallOutcome& ball)
{
    BallAnnouncement a;
    if (ball.noBall)
    {
        a.eventId = BALL_EVENT_NO_BALL;
        a.umpireSignal = UMPIRE_NO_BALL;
        // A run out stands on a no-ball (bowled, caught and leg before are
        // never given on one): the board shows the no-ball, the batsman goes.
        if (ball.out && ball.outType == OUT_RUN_OUT)
        {
            a.crowdSound = "audio/crowd_cheers_out.mp3";
            a.bookDismissal = true;
        }
        return a;
    }
    if (ball.out)
    {
        a.eventId = ballEventForOutType(ball.outType);
        a.umpireSignal = UMPIRE_OUT;
        a.crowdSound = "audio/crowd_cheers_out.mp3";
        a.bookDismissal = true;
        return a;
    }
    if (ball.wide)
    {
        a.eventId = BALL_EVENT_WIDE;
        a.umpireSignal = UMPIRE_WIDE;
        a.wideCommentary = true;
        return a;
    }
    // Reached only by a ball that is neither no-ball, out nor wide. The umpire signal stays -1
    // even for a four or a six, and 0 or 5 runs fall to the default, with no event and no sound.
    switch (ball.runs)
    {
        case 1:
            a.eventId = BALL_EVENT_ONE_RUN;
            break;
        case 2:
            a.eventId = BALL_EVENT_TWO_RUNS;
            break;
        case 3:
            a.eventId = BALL_EVENT_THREE_RUNS;
            break;
        case 4:
            a.eventId = BALL_EVENT_FOUR;
            a.crowdSound = "audio/crowd_cheers_four.mp3";
            break;
        case 6:
            a.eventId = BALL_EVENT_SIX;
            a.crowdSound = "audio/crowd_cheers_six.mp3";
            break;
        default:
            a.eventId = BALL_EVENT_NONE;
            break;
    }
    return a;
}
