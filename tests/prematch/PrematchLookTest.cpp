// How the pre-match screens and the match summary look at each design
// resolution (see ScreenLook.h); at five frame sizes each is also drawn into
// build/screenshots/prematch/ for a person to look at.
#include <cstdlib>

#include "PrematchFixture.h"
#include "ScreenLook.h"
#include "prematch/PrematchRules.h"

using engine::Node;
using screenlook::Shot;

// Each shot pairs a name with a function that sets up the match state, opens one screen through
// the real switch and returns its node. The tests hand the whole list to the shared look checks,
// so a screen added to the list is covered by all of them. Inside each function the match or game
// mode is set before the screen is opened.
class PrematchLookTest : public PrematchTest
{
protected:
    // The match summary after the first innings (0) or the match (1) of a quick match.
    Node* openSummary(int inningsIndex)
    {
        setUpQuickMatch(TEAM_SOUTHAFRICA, TEAM_NEWZEALAND);
        // A reference, so the lines below write straight into the manager's own record. It has to
        // be complete before loadCurrentMatchRms runs, and the summary is opened only after that.
        SingleMatchRms& rms = manager()->currentMatchRms;
        rms.selectedPlayerTeam = TEAM_SOUTHAFRICA;
        rms.selectedOpponentTeam = TEAM_NEWZEALAND;
        for (int i = 0; i < 11; ++i) rms.selectedPlayers[i] = i;
        rms.userSelectedOvers = 2;
        rms.currentInningsIndex = inningsIndex;
        // The user's side fields first and bats second, so the match summary shows the user's
        // chase.
        rms.isUserBatting = inningsIndex == 1;
        // Starting from a fresh InningStats keeps figures of an earlier shot out of the fields not
        // set here.
        rms.inningStats[0] = InningStats();
        rms.inningStats[0].runs = 187;
        rms.inningStats[0].wickets = 7;
        // Two overs of six balls, so the first innings used its full allowance.
        rms.inningStats[0].balls = 12;
        rms.inningStats[1] = InningStats();
        // At the end of the match the chase is all out for 150 after 11 balls, 37 short of 187. At
        // the break the second innings is still all zeros.
        rms.inningStats[1].runs = inningsIndex == 1 ? 150 : 0;
        rms.inningStats[1].wickets = inningsIndex == 1 ? 10 : 0;
        rms.inningStats[1].balls = inningsIndex == 1 ? 11 : 0;
        rms.isAvailable = true;
        manager()->loadCurrentMatchRms();
        openScreen(STATE_MATCH_SUMMARY);
        return screen<MatchSummaryState>();
    }

    std::vector<Shot> shots()
    {
        return {
            {"team_selection_quick",
             [this]() -> Node* {
                 manager()->setGameMode(QUICK_PLAY);
                 openScreen(STATE_TEAM_SELECTION);
                 return screen<TeamSelection>();
             }},
            {"team_selection_t20_2016",
             [this]() -> Node* {
                 // The schedule is created before the mode is set and the screen opened.
                 cup()->createT20WorldCup2016Schedule();
                 manager()->setGameMode(TOURNAMENT_T20WORLDCUP_2016);
                 openScreen(STATE_TEAM_SELECTION);
                 return screen<TeamSelection>();
             }},
            {"toss_call",
             [this]() -> Node* {
                 setUpQuickMatch();
                 openScreen(STATE_TOSS_SELECTION);
                 return screen<TossSelectionState>();
             }},
            {"toss_result",
             [this]() -> Node* {
                 setUpQuickMatch();
                 openScreen(STATE_TOSS_SELECTION);
                 auto* t = screen<TossSelectionState>();
                 t->onTailsButton(nullptr);
                 frames(30);
                 return t;
             }},
            {"toss_won",
             [this]() -> Node* {
                 setUpQuickMatch();
                 openScreen(STATE_TOSS_SELECTION);
                 auto* t = screen<TossSelectionState>();
                 // A seed whose coin falls heads, so the heads call wins.
                 for (unsigned seed = 1;; ++seed)
                 {
                     // Seeding comes after the screen is open, so draws made while building it
                     // cannot shift the sequence.
                     std::srand(seed);
                     if (prematch::drawCoin() == prematch::kCoinDrawLowest)
                     {
                         // The trial draw above has used up the first number. Seeding again with
                         // the same value makes the button's draw repeat it, provided nothing else
                         // draws in between.
                         std::srand(seed);
                         break;
                     }
                 }
                 t->onHeadsButton(nullptr);
                 frames(30);
                 return t;
             }},
            {"playing_eleven",
             [this]() -> Node* {
                 setUpCupMatch();
                 openScreen(STATE_PLAYER_SELECTION);
                 auto* p = screen<PlayerSelectionState>();
                 // Picks slot 2 of the eleven and leaves the exchange half done, so the shot
                 // includes the highlight and the wobbling reserves.
                 tap(p->rowPoint(2));
                 return p;
             }},
            {"resume",
             [this]() -> Node* {
                 manager()->setGameMode(QUICK_PLAY);
                 openScreen(STATE_RESUME_MENU);
                 return screen<ResumeMenu>();
             }},
            {"resume_question",
             [this]() -> Node* {
                 manager()->setGameMode(QUICK_PLAY);
                 openScreen(STATE_RESUME_MENU);
                 auto* r = screen<ResumeMenu>();
                 // The handler is called directly and no frame is run here before the node is
                 // returned.
                 r->onNewGame(nullptr);
                 return r;
             }},
            {"squad_sheet",
             [this]() -> Node* {
                 setUpQuickMatch(TEAM_SOUTHAFRICA, TEAM_NEWZEALAND);
                 openScreen(STATE_SQUAD_SUMMARY);
                 return screen<SquadSummary>();
             }},
            {"summary_break", [this]() -> Node* { return openSummary(0); }},
            {"summary_end", [this]() -> Node* { return openSummary(1); }},
        };
    }
};

TEST_F(PrematchLookTest, EveryScreenFitsAndIsCoveredAtEachDesignResolution)
{
    // The list is passed as a function, so the helper decides when it is built.
    screenlook::expectEveryShotFits([this] { return shots(); });
}

TEST_F(PrematchLookTest, NothingCrossesAPanelsFrameAtAnyFrameSize)
{
    screenlook::expectNothingCrossesAFrame([this] { return shots(); });
}

TEST_F(PrematchLookTest, ScreenshotsAtEveryFrameSize)
{
    screenlook::saveShots("prematch", [this] { return shots(); });
}
