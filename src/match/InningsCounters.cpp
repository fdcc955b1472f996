/*
 * Turns each ball's outcome into running totals and hands back the follow-up work as
 * BookingEffects, so the counters touch nothing outside themselves apart from the log. load has to
 * come before startInnings, because it clears the fall of wickets that startInnings fills in.
 * bookBall handles runs and the ball count, while setIsLastBallOut and settleDismissal handle
 * wickets through the shared outBooked flag. newBall and onOverCompleted clear what belongs to one
 * ball or one over.
 */
#include "match/InningsCounters.h"

#include "core/Records.h"
#include "engine/Log.h"

void InningsCounters::load(const InningStats& stored)
{
    *this = InningsCounters();
    totalRuns = stored.runs;
    totalBallsBowled = stored.balls;
    totalWickets = stored.wickets;
    totalExtras = stored.extras;
}

void InningsCounters::startInnings(const InningStats& stored)
{
    consecutiveSixes = 0;
    consecutiveWickets = 0;
    dismissalSettled = false;
    for (int i = 0; i < 10; ++i) fallOfWickets[i] = stored.fallOfWickets[i];
    ballByBallStatus.clear();
}

void InningsCounters::resetTotals()
{
    totalRuns = totalBallsBowled = totalWickets = totalExtras = 0;
    runsAchievementUnlocked = false;
}

// outBooked is left alone here, because setIsLastBallOut(false) still has to see whether the ball
// before was out.
void InningsCounters::newBall(bool endedOnNoBall)
{
    isFreeHit = endedOnNoBall;
    dismissalSettled = false;
}

BookingEffects InningsCounters::bookBall(const BallOutcome& ball, const CountingContext& ctx)
{
    BookingEffects fx;
    const int runs = ball.runs;
    // Online while the user bowls the peer's outcome message brings the totals.
    bool count = !(ctx.online && !ctx.userBatting);
    if (count)
        totalRuns += runs;
    currentOverRuns += runs;
    if (ball.wide || ball.noBall)
    {
        // A wide with 4 runs adds 5 to the over and, when count is set, 5 to the total, but only 1
        // to totalExtras.
        totalExtras += 1;
        if (count)
            totalRuns += 1;
        currentOverRuns += 1;
        fx.extraBall = true;
        // A no-ball is not a ball of the over but the striker has faced it.
        fx.ballFaced = ball.noBall;
    }
    else
    {
        if (count)
            totalBallsBowled += 1;
        // Tested only after a legal ball, so a wide cannot ask a second time: for 5 overs, 5 * 6 /
        // 2 gives the 15th ball.
        if (!ctx.online && totalBallsBowled == ctx.selectedOvers * 6 / 2)
            fx.askInterstitial = true;
        fx.legalBall = true;
        fx.ballFaced = true;
    }
    if (!ctx.online && ctx.userBatting)
    {
        consecutiveSixes = runs == 6 ? consecutiveSixes + 1 : 0;
        if (runs == 6 && consecutiveSixes == 3)
            fx.unlocks.push_back(achievements::kThreeSixes);
    }
    // The first match wins: a no-ball with a run-out is listed as Nb, not W.
    if (ball.noBall)
        ballByBallStatus.push_back("Nb");
    else if (ball.out)
        ballByBallStatus.push_back("W");
    else if (ball.wide)
        ballByBallStatus.push_back("wd");
    else
        ballByBallStatus.push_back(std::to_string(runs));
    // The big-innings achievements are asked for once, not at every later ball.
    if (!runsAchievementUnlocked)
    {
        if (ctx.selectedOvers == 20 && totalRuns >= 300)
        {
            fx.unlocks.push_back(achievements::kTwentyOver300);
            runsAchievementUnlocked = true;
        }
        else if (ctx.selectedOvers == 50 && totalRuns >= 500)
        {
            fx.unlocks.push_back(achievements::kFiftyOver500);
            runsAchievementUnlocked = true;
        }
    }
    return fx;
}

BookingEffects InningsCounters::setIsLastBallOut(bool out, int outType, const CountingContext& ctx,
                                                 int hatTricksBefore)
{
    BookingEffects fx;
    // The old flag is read before it is overwritten. After a wicket, the first call with false
    // finds it true and keeps the streak; a second call with false finds it false and clears the
    // streak.
    const bool previousBallOut = outBooked;
    outBooked = out;
    if (!out)
    {
        // The new-ball reset: a streak ends only after a ball that was not out.
        if (!previousBallOut)
            consecutiveWickets = 0;
        return fx;
    }
    if (ctx.tutorialUnscored)
        return fx;  // the tutorial's batsman stays in: nothing is booked
    lastWicketBallBefore = lastWicketBall;
    if (ctx.online)
    {
        if (ctx.userBatting && totalWickets < 10)
            totalWickets += 1;
    }
    else if (totalWickets < 10)
    {
        engine::log("fowAt[totalWickets] =%d, %d", totalWickets, totalRuns);
        // The limit of ten keeps the index inside the array: the third wicket at 87 runs stores 87
        // in slot 2, then the count becomes 3.
        fallOfWickets[totalWickets] = totalRuns;
        totalWickets += 1;
        fx.fallOfWicketBooked = true;
        if (!ctx.userBatting && outType != OUT_RUN_OUT)
            fx.increments.push_back(achievements::kWicket);
    }
    else
    {
        engine::log("setIsLastBallOut: ten wickets already down, dismissal not booked");
    }
    currentOverWkts += 1;
    lastWicketBall = totalBallsBowled;
    if (ctx.userBatting)
        fx.selectionPending = true;
    if (outType == OUT_BOWLED || outType == OUT_CAUGHT)
        fx.cancelRunsInProgress = true;

    if (!ctx.online && !ctx.userBatting)
    {
        consecutiveWickets = outType == OUT_RUN_OUT ? 0 : consecutiveWickets + 1;
        // Equality raises the hat-trick at the third wicket only; a fourth in a row adds nothing.
        if (consecutiveWickets == 3)
        {
            fx.hatTrick = true;
            fx.unlocks.push_back(achievements::kHatTrick);
            if (hatTricksBefore > 0)
                fx.unlocks.push_back(achievements::kSecondHatTrick);
        }
    }
    else
    {
        consecutiveWickets = 0;
    }
    return fx;
}

BookingEffects InningsCounters::settleDismissal(bool out, int outType, const CountingContext& ctx,
                                                int hatTricksBefore)
{
    BookingEffects fx;
    if (dismissalSettled)
        return fx;
    // Only a mismatch needs work: when out equals outBooked, the flight and the message agree and
    // fx stays empty.
    if (out && !outBooked)
        fx = setIsLastBallOut(true, outType, ctx, hatTricksBefore);
    else if (!out && outBooked)
    {
        // This device's own flight booked a dismissal the batting side did not
        // give: the over's wicket goes back (the totals come with the message).
        engine::log("settleDismissal: the own flight's dismissal taken back");
        outBooked = false;
        if (currentOverWkts > 0)
            currentOverWkts -= 1;
        lastWicketBall = lastWicketBallBefore;
    }
    // Set whichever branch ran, so a repeated call for the same ball does nothing until newBall
    // clears the flag.
    dismissalSettled = true;
    return fx;
}

void InningsCounters::onOverCompleted()
{
    // Totals and streaks stay, so a hat-trick can run across two overs.
    ballByBallStatus.clear();
    currentOverRuns = 0;
    currentOverWkts = 0;
}
