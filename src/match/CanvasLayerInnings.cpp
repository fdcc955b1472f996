// The overlay's innings flow: what follows a booked ball (the next ball, an
// over's end, a wicket, the innings' or the match's end), the scorecard's
// way back into play, the next innings' start and the finished match's coins.
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Log.h"
#include "match/AutoPlaySelection.h"
#include "match/CanvasLayer.h"
#include "match/InningsFlow.h"
#include "match/MatchCoins.h"
#include "match/MatchFlowHost.h"
#include "match/PauseGameSelection.h"
#include "scoring/MatchBooking.h"
#include "scoring/ScoreCard.h"

using namespace engine;

void CanvasLayer::endInnings()
{
    MainstateManager* m = manager();
    if (m->getCurrentInningsIndex() == 1)
    {
        m->currentMatchRms.isAvailable = false;
        updateCoinsEarned();
        if (isOnline())
            onMatchCompleted(flowHost().getTotalruns() > firstInningsStats.runs);
    }
    if (isOnline())
        onInningsCompleted();
    else
        flowHost().updateScorecard(SCORECARD_FROM_INNINGS_OVER, SCORECARD_ALL);
}

void CanvasLayer::updateInningsState()
{
    log("update inning stats");
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    const bool userBatting = m->getIsUserBatting();

    InningsSnapshot s;
    s.inningsIndex = m->getCurrentInningsIndex();
    s.userBatting = userBatting;
    s.balls = host.getTotalBallsBowled();
    s.lastOverBalls = lastOverBalls;
    s.overs = m->getUserSelectedOvers();
    s.wickets = host.getTotalWickets();
    s.runs = host.getTotalruns();
    s.targetRuns = firstInningsStats.runs;
    s.lastBallOut = host.getIsLastBallOut();
    s.autoplayStarted = held.autoPlaySelection && held.autoPlaySelection->autoplayStarted;
    // One line per ball booked, the same on both devices online: the scorecard
    // ball by ball can be read back from the log.
    log("ball booked: innings %d, over %d.%d, event %d, runs %d, out %d, wide %d, total %d/%d",
        s.inningsIndex + 1, s.balls / 6, s.balls % 6, static_cast<int>(eventId), lastBall.runs,
        lastBall.out ? 1 : 0, lastBall.wide ? 1 : 0, s.runs, s.wickets);
    const InningsFlowDecision d = decideInningsFlow(s);

    if (d.overEnded)
    {
        lastOverBalls = s.balls;
        host.resetLoftShots();
    }
    if (d.clearAutoplay && held.autoPlaySelection)
        held.autoPlaySelection->autoplayStarted = false;

    switch (d.step)
    {
        case FLOW_NEXT_BALL:
            break;
        case FLOW_CHASE_WON:
            updateCoinsEarned();
            onMatchCompleted(userBatting);
            break;
        case FLOW_INNINGS_END:
            if (d.bookOverEnd)
                parkAtOverEnd(userBatting);
            endInnings();
            if (d.bookOverEnd)
                host.onOverCompleted();
            break;
        case FLOW_WICKET_OVER_END:
            wicketAtOverEnd(userBatting);
            break;
        case FLOW_WICKET:
            wicket(userBatting);
            break;
        case FLOW_OVER_END:
            parkAtOverEnd(userBatting);
            endOfOverFollowUp = 1;
            host.enableEndoftheOver();
            host.onOverCompleted();
            break;
        case FLOW_AUTOPLAY_DETAILS:
            host.updateScorecard(SCORECARD_FROM_DETAILS, SCORECARD_ALL);
            break;
    }
}

// The flow waits a second at the over's end; the batting user's side owes a
// new bowler then.
void CanvasLayer::parkAtOverEnd(bool userBatting)
{
    resetUpdateCounter();
    mCurrentState = CANVAS_END_OF_OVER;
    if (userBatting)
        manager()->currentMatchRms.newBowlerPending = true;
}

// A wicket on the over's last ball: online both sides pick their next player
// at once; single play shows the end of the over, then the computer picks
// its bowler or the user's batsman.
void CanvasLayer::wicketAtOverEnd(bool userBatting)
{
    MatchFlowHost& host = flowHost();
    if (isOnline())
    {
        host.onOverCompleted();
        refuseLastOversBowler();
        isWaitingForPlayer = true;
        if (userBatting)
            host.enableBatsmanSelection();
        else
            host.enableBowlerSelection();
        host.setPauseGameplayUpdate(true);
        mCurrentState = CANVAS_WAITING_FOR_PLAYER;
        return;
    }
    host.enableEndoftheOver();
    parkAtOverEnd(userBatting);
    host.onOverCompleted();
    if (userBatting)
    {
        endOfOverFollowUp = 0;
        host.selectNewAiBowler();
    }
    else
    {
        endOfOverFollowUp = 1;
        host.enableBatsmanSelection();
    }
    isWaitingForPlayer = true;
}

// A wicket inside the over: online the batting side picks the next batsman
// while the bowling side waits for him; single play shows the scorecard.
void CanvasLayer::wicket(bool userBatting)
{
    MatchFlowHost& host = flowHost();
    if (isOnline())
    {
        host.setPauseGameplayUpdate(true);
        if (userBatting)
        {
            isWaitingForPlayer = true;
            host.enableBatsmanSelection();
        }
        else
        {
            mCurrentState = CANVAS_WAITING_FOR_PLAYER;
        }
        return;
    }
    host.updateScorecard(SCORECARD_FROM_WICKET, SCORECARD_ALL);
    if (!userBatting)
        host.enableBatsmanSelection();
}

void CanvasLayer::checkInningsComplete()
{
    log("checkInningsComplete");
    if (!isOnline() && flowHost().getTotalWickets() >= 10)
        flowHost().updateScorecard(SCORECARD_FROM_INNINGS_OVER, SCORECARD_ALL);
}

void CanvasLayer::setRunout()
{
    flowHost().setIsLastBallOut(true, OUT_RUN_OUT);
}

void CanvasLayer::onInningsCompleted()
{
    log("onInningsCompleted");
    if (manager()->getCurrentInningsIndex() != 0)
        return;
    // A second report of the same innings end neither shows the panel again
    // nor restarts the break.
    if (mCurrentState == CANVAS_INNINGS_BREAK)
    {
        log("innings end already booked: the break goes on");
        return;
    }
    if (held.multiplayerCanvasLayer)
        held.multiplayerCanvasLayer->showInningsCompleted(true);
    flowHost().setPauseGameplayUpdate(true);
    mCurrentState = CANVAS_INNINGS_BREAK;
    resetUpdateCounter();
    flowHost().hideEndofTheOver();
}

void CanvasLayer::onMatchCompleted(bool)
{
    MainstateManager* m = manager();
    if (m->getCurrentInningsIndex() > 0)
        m->currentMatchRms.isAvailable = false;
    if (isOnline())
    {
        mCurrentState = CANVAS_IDLE;
        flowHost().setPauseGameplayUpdate(true);
        flowHost().hideEndofTheOver();
        // The runs decide; the online overlay's panel shows the result and
        // settles the stake.
        if (held.multiplayerCanvasLayer)
            held.multiplayerCanvasLayer->showMatchCompleted(MATCH_COMPLETE_NORMAL);
        return;
    }
    flowHost().updateScorecard(SCORECARD_FROM_INNINGS_OVER, SCORECARD_ALL);
}

void CanvasLayer::updateFromScorecard(bool next, int from)
{
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    const bool userBatting = m->getIsUserBatting();
    switch (from)
    {
        case SCORECARD_FROM_END_OF_OVER:
            if (!userBatting)
            {
                host.setPauseGameplayUpdate(true);
                host.enableBowlerSelection();
                if (next)
                    isWaitingForPlayer = false;
            }
            else
            {
                host.setPauseGameplayUpdate(false);
                if (!next || !isOnline())
                    host.selectNewAiBowler();
                if (next && !isOnline())
                    enablePauseBtn(true);
            }
            host.changeStrike();
            break;
        case SCORECARD_FROM_WICKET:
            if (next && !userBatting)
                host.setPauseGameplayUpdate(false);
            else
                host.enableBatsmanSelection();
            break;
        case SCORECARD_FROM_INNINGS_OVER:
            host.resetBatsmanRms();
            host.resetBatsmanSelection();
            if (next)
                m->currentMatchRms.newBowlerPending = true;
            m->setInningStatistics();
            m->switchState(STATE_MATCH_SUMMARY, 0, -1);
            break;
        case SCORECARD_FROM_DETAILS:
            if (held.pauseGameSelection)
                held.pauseGameSelection->setVisible(true);
            host.setPauseState(PAUSE_MENU);
            break;
        default:
            log("updateFromScorecard: unknown origin %d", from);
            break;
    }
}

void CanvasLayer::onBackFromEndoftheOver()
{
    MatchFlowHost& host = flowHost();
    if (endOfOverFollowUp == 0)
    {
        if (!manager()->getIsUserBatting())
        {
            host.setPauseGameplayUpdate(false);
            updateFromScorecard(true, SCORECARD_FROM_END_OF_OVER);
        }
        else
        {
            updateFromScorecard(true, SCORECARD_FROM_WICKET);
        }
        return;
    }
    host.setPauseGameplayUpdate(false);
    updateFromScorecard(true, SCORECARD_FROM_END_OF_OVER);
}

void CanvasLayer::startInnings()
{
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    m->hideBannerAds();
    log("change to next innings");
    host.resetBatsmanRms();
    host.resetBatsmanSelection();
    startCanvasLayer();
    lastOverBalls = 0;
    host.resetGameplayLayer();
    host.startGameplay();
    host.showTarget(false);
    if (held.multiplayerCanvasLayer)
        held.multiplayerCanvasLayer->showInningsCompleted(false);
}

void CanvasLayer::changeToNextInnings()
{
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    log("change to next innings");
    // Online the peer may still be asking for the innings' last ball (its
    // outcome lost and the pings crossing the break): the side that batted
    // keeps that ball and the innings' totals to answer it from the next
    // innings, where it bowls and its own slot holds the peer's balls.
    const bool batted = isOnline() && m->getIsUserBatting();
    const BallOutcome endedBall = lastBall;
    const InningStats endedTotals{host.getTotalruns(), host.getTotalBallsBowled(),
                                  host.getTotalWickets(), host.getTotalExtras()};
    host.resetBatsmanRms();
    host.resetBatsmanSelection();
    m->setInningStatistics();
    m->incrementInningIndex();
    m->setIsUserBatting(!m->getIsUserBatting());
    startCanvasLayer();
    lastOverBalls = 0;
    host.resetGameplayLayer();
    host.startGameplay();
    firstInningsStats = m->getInningStats(0);
    host.showTarget(false);
    if (held.multiplayerCanvasLayer)
        held.multiplayerCanvasLayer->showInningsCompleted(false);
    battedLastInnings = batted;
    lastInningsBall = endedBall;
    lastInningsTotals = endedTotals;
}

void CanvasLayer::updateCoinsEarned()
{
    // The finished match is booked as one step: its record saved as finished,
    // its result handed to the cup and its coins paid reach the disk together,
    // so a game stopped (or a save failed) anywhere in it neither plays it
    // again nor pays it twice, and never pays it without booking it.
    recordio::SaveGroup booking;
    scoring::bookFinishedMatch();
    MainstateManager* m = manager();
    MatchFlowHost& host = flowHost();
    MatchCoinsInput in;
    in.userBattingNow = m->getIsUserBatting();
    in.firstInnings = firstInningsStats;
    in.currentInnings.runs = host.getTotalruns();
    in.currentInnings.balls = host.getTotalBallsBowled();
    in.currentInnings.wickets = host.getTotalWickets();
    in.currentInnings.extras = host.getTotalExtras();
    for (int i = 0; i < 2; ++i)
    {
        in.autoplayRuns[i] = m->getAutoplayRuns(i);
        in.autoplayWickets[i] = m->getAutoplayWickets(i);
    }
    in.fours = m->getTotalFours();
    in.sixes = m->getTotalSixes();
    const MatchCoins coins = computeMatchCoins(in);
    log("coins earned = %d", coins.coins);
    m->incrementCoins(coins.coins);
    m->sendEventReport("Match Completed", coins.reportText);
}
