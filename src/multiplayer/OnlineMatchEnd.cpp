/*
 * Turns the totals at the end of an online match into texts, buttons, a score and a stake
 * settlement. The live and first-innings totals are first sorted into own and opponent figures,
 * and the decision is then built from these without touching the panel or the ledger. Coins move
 * only in the last two functions, which act on the ledger passed in.
 */
#include "multiplayer/OnlineMatchEnd.h"

#include "engine/Log.h"

OnlineMatchFigures gatherOnlineMatchFigures(bool userBattingNow, int inningsIndex,
                                            const InningStats& firstInnings, int liveRuns,
                                            int liveBalls, int liveWickets)
{
    OnlineMatchFigures f;
    int otherRuns = 0, otherBalls = 0, otherWickets = 0;
    // During the first innings the other side has not batted, so its figures stay zero.
    if (inningsIndex == 1)
    {
        otherRuns = firstInnings.runs;
        otherBalls = firstInnings.balls;
        otherWickets = firstInnings.wickets;
    }
    if (userBattingNow)
    {
        f = {liveRuns, liveBalls, liveWickets, otherRuns, otherBalls, otherWickets};
    }
    else
    {
        f = {otherRuns, otherBalls, otherWickets, liveRuns, liveBalls, liveWickets};
    }
    return f;
}

int onlineWinScore(const OnlineMatchFigures& f, int overs)
{
    // For example, 120 runs, 6 opponent wickets, 4 own wickets and 24 balls of a 5-over match give
    // 120 + 60 + 30 + 30 = 240.
    return f.ownRuns + 10 * f.opponentWickets + 5 * (10 - f.ownWickets) +
           5 * (6 * overs - f.ownBalls);
}

MatchEndDecision decideMatchEnd(int type, const OnlineMatchFigures& f, bool panelVisible, int overs)
{
    MatchEndDecision d;
    switch (type)
    {
        case MATCH_COMPLETE_NORMAL:
            d.result = resultByRuns(f.ownRuns, f.opponentRuns);
            if (d.result == StakeResult::Won)
            {
                d.firstText = "Congratulations!!!!! ";
                d.secondText = " You Won The Match ";
                d.submitScore = true;
                d.score = onlineWinScore(f, overs);
            }
            else
            {
                d.firstText =
                    d.result == StakeResult::Tied ? "Match Tied... " : "You Lost The Match... ";
                d.secondText = " Win Next Match.. All The Best.";
            }
            d.buttonsChanged = true;
            d.showRematch = true;
            d.showNewMatch = false;
            d.settles = true;
            break;
        case MATCH_COMPLETE_OPPONENT_DISCONNECTED:
            // With the result already on show, only the departure is announced. The decision still
            // asks to settle, and the ledger pays nothing for a match it has settled before.
            if (panelVisible)
            {
                d.firstText = "Opponent Disconnected";
            }
            else
            {
                d.firstText = "Opponent Declared Win & Disconnected";
                d.secondText = "You Won The Match";
            }
            d.buttonsChanged = true;
            d.showNewMatch = true;
            d.settles = true;
            d.result = StakeResult::OpponentLeft;
            break;
        case MATCH_COMPLETE_OWN_SIDE_DISCONNECTED:
            if (!panelVisible)
            {
                d.firstText = "You Are Disconnected From Multiplayer";
                d.secondText = "Opponent Won The Match";
            }
            d.buttonsChanged = true;
            d.showNewMatch = true;
            d.settles = true;
            d.result = StakeResult::OwnSideLeft;
            break;
        // An unknown type leaves settles false, so the default result of Lost is never passed to
        // the ledger.
        default:
            break;
    }
    return d;
}

int settleMatchEnd(OnlineStake& ledger, const MatchEndDecision& d)
{
    return d.settles ? ledger.settle(d.result) : 0;
}

bool takeRematchStake(OnlineStake& ledger)
{
    // The ledger moves on to the next match before the stake is tried, and stays there even when
    // the balance is too low.
    ledger.startNextMatch();
    if (ledger.takeStake(OnlineStake::kRematchStake))
        return true;
    engine::log("rematch: %s", kNotEnoughCoinsText);
    return false;
}
