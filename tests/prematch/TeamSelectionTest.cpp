// Team and overs selection driven by touches: the quick match as it opens,
// picking rows and scrolling the lists, each cup's list, the overs, and the
// ways out guarded against double taps.
#include "PrematchFixture.h"
#include "core/RecordIO.h"
#include "prematch/PrematchRules.h"
#include "prematch/TeamSelection.h"

using engine::Vec2;

class TeamSelectionTest : public PrematchTest
{
protected:
    // The mode is set before the screen opens because it decides which teams are listed. EXPECT_NE
    // is used since a fatal ASSERT cannot stand in a function that returns a value; after a
    // failure the caller still receives null.
    TeamSelection* openQuickMatch()
    {
        manager()->setGameMode(QUICK_PLAY);
        openScreen(STATE_TEAM_SELECTION);
        TeamSelection* t = screen<TeamSelection>();
        EXPECT_NE(t, nullptr);
        return t;
    }
};

TEST_F(TeamSelectionTest, PlayAtOnceSetsEnglandAgainstAfghanistanOverTwoOversWithTheFirstEleven)
{
    // A cup left an exchanged eleven behind.
    int stale[11] = {0, 1, 2, 13, 4, 5, 6, 7, 8, 9, 14};
    manager()->setSelectedPlayers(stale);

    TeamSelection* t = openQuickMatch();
    // Rows 1 and 2 of the quick-match order are England and Afghanistan, the teams expected in the
    // manager after Play.
    EXPECT_EQ(t->getUserRow(), 1);
    EXPECT_EQ(t->getOpponentRow(), 2);
    EXPECT_EQ(t->getSelectedOvers(), 2);
    tapItem(t->getPlayButton());

    EXPECT_EQ(manager()->getSelectedPlayerTeam(), TEAM_ENGLAND);
    EXPECT_EQ(manager()->getSelectedOpponentTeam(), TEAM_AFGHANISTAN);
    EXPECT_EQ(manager()->getUserSelectedOvers(), 2);
    int eleven[11];
    manager()->getSelectedPlayers(eleven);
    // The stale eleven had 13 at place 3 and 14 at place 10, so this fails if Play leaves the
    // stored indices alone.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(eleven[i], i);
    const auto squad = manager()->getUserteamData();
    const auto playing = manager()->getSelectedPlayersData();
    ASSERT_EQ(playing.size(), 11u);
    // Place 3 is one of the exchanged ones: the player data must be rebuilt along with the
    // indices.
    EXPECT_EQ(playing[3].name, squad[3].name);
    // Play in a quick match records no click, whereas in a cup it records one.
    EXPECT_EQ(clicks(), 0);

    // A second tap on Play, or Back in the same frame, changes nothing.
    tapItem(t->getPlayButton());
    tapItem(t->getBackButton());
    backKey();
    EXPECT_EQ(switches(), std::vector<int>{STATE_TOSS_SELECTION});
}

TEST_F(TeamSelectionTest, EachListDimsAndRefusesTheOtherSidesTeam)
{
    TeamSelection* t = openQuickMatch();
    // Opacity 100 marks the team the other side holds and 255 one that is free. At the start the
    // user holds row 1 and the opponent row 2, so each is dimmed in the opposite list.
    EXPECT_EQ(t->getUserFlag(2)->getOpacity(), 100);
    EXPECT_EQ(t->getOpponentFlag(1)->getOpacity(), 100);

    // The user picks Ireland (row 3).
    tap(t->rowPoint(t->getUserList(), 3));
    // Moving from row 1 to row 3 has to update both lists: the highlight moves here, while the
    // opponent's list frees row 1 and dims row 3.
    EXPECT_EQ(t->getUserRow(), 3);
    EXPECT_EQ(t->getUserHighlight()->getPosition(), t->getUserFlag(3)->getPosition());
    EXPECT_EQ(t->getOpponentFlag(1)->getOpacity(), 255);
    EXPECT_EQ(t->getOpponentFlag(3)->getOpacity(), 100);

    // The opponent's row cannot be the user's, nor the other way round.
    tap(t->rowPoint(t->getUserList(), 2));
    EXPECT_EQ(t->getUserRow(), 3);
    tap(t->rowPoint(t->getOpponentList(), 3));
    EXPECT_EQ(t->getOpponentRow(), 2);

    // The opponent picks India (row 0).
    tap(t->rowPoint(t->getOpponentList(), 0));
    EXPECT_EQ(t->getOpponentRow(), 0);
    EXPECT_EQ(t->getUserFlag(2)->getOpacity(), 255);
    EXPECT_EQ(t->getUserFlag(0)->getOpacity(), 100);
    EXPECT_EQ(t->getOpponentHighlight()->getPosition(), t->getOpponentFlag(0)->getPosition());

    tapItem(t->getPlayButton());
    // The rows are turned into team ids on Play: row 3 is Ireland and row 0 India.
    EXPECT_EQ(manager()->getSelectedPlayerTeam(), TEAM_IRELAND);
    EXPECT_EQ(manager()->getSelectedOpponentTeam(), TEAM_INDIA);
}

TEST_F(TeamSelectionTest, ADragByTheRowsScrollsTheListAndPicksNothing)
{
    TeamSelection* t = openQuickMatch();
    engine::ui::ScrollView* list = t->getUserList();
    const float before = list->getInnerContainerPosition().y;

    // Dragged up by a row, starting on a flag.
    const Vec2 start = t->rowPoint(list, 3);
    // 82 is the height of one row and well over the tap limit of 20, so the release ends a scroll
    // instead of choosing a team. The content follows the finger by the same distance.
    drag(start, start + Vec2(0, 82));
    EXPECT_EQ(t->getUserRow(), 1);
    EXPECT_NEAR(list->getInnerContainerPosition().y, before + 82, 0.01);

    // Sideways movement of any size still picks the row under the release.
    const Vec2 row4 = t->rowPoint(list, 4);
    // Only the vertical distance decides between tap and drag: this touch moves 110 sideways but
    // just 5 down. The row's point was taken after the scroll above, so it matches where row 4
    // stands now.
    drag(row4 + Vec2(-60, 5), row4 + Vec2(50, 0));
    EXPECT_EQ(t->getUserRow(), 4);
    EXPECT_EQ(t->getUserHighlight()->getPosition(), t->getUserFlag(4)->getPosition());
}

TEST_F(TeamSelectionTest, AReleaseWhereAPulledListHasNoRowPicksNothing)
{
    TeamSelection* t = openQuickMatch();
    engine::ui::ScrollView* list = t->getUserList();
    const engine::Rect box = list->getBoundingBox();
    // Pull the list down past its top: empty space shows above the first row.
    const Vec2 top(box.getMidX(), box.getMaxY() - 10);
    // The touch is sent step by step and ends 300 below its start, so its own release counts as a
    // drag and picks nothing. It leaves the list displaced for the tap that follows.
    dispatcher()->dispatchTouchBeganAtDesign(0, top);
    dispatcher()->dispatchTouchMovedAtDesign(0, top - Vec2(0, 150));
    dispatcher()->dispatchTouchMovedAtDesign(0, top - Vec2(0, 300));
    dispatcher()->dispatchTouchEndedAtDesign(0, top - Vec2(0, 300));
    // Tapped there before it springs back.
    tap(top);
    // The tap lands just inside the list's upper edge, where row 0 would normally be; the
    // selection must stay on row 1 and not snap to the nearest row.
    EXPECT_EQ(t->getUserRow(), 1);
    EXPECT_TRUE(
        logged("team selection: release below or above the rows of the list; nothing picked"));
    // A touch outside both lists picks nothing either.
    tap(Vec2(t->getPanel()->getPositionX(), 10));
    EXPECT_EQ(t->getUserRow(), 1);
    EXPECT_EQ(t->getOpponentRow(), 2);
}

TEST_F(TeamSelectionTest, TheTaggedRowHandlersChooseOnlyRowsThatShow)
{
    TeamSelection* t = openQuickMatch();
    // Row 0 shows at the top of the list; row 7 lies below its window.
    t->onUserTeamSelection(t->getUserFlag(7));
    // The handler checks that the flag's row is inside the list's window, so a hidden row is
    // refused even when its flag is passed directly.
    EXPECT_EQ(t->getUserRow(), 1);
    t->onUserTeamSelection(t->getUserFlag(0));
    EXPECT_EQ(t->getUserRow(), 0);
    // Scrolling to the end brings row 7 into the window, and the same kind of call is now
    // accepted.
    t->getOpponentList()->jumpToBottom();
    t->onOpponentTeamSelection(t->getOpponentFlag(7));
    EXPECT_EQ(t->getOpponentRow(), 7);
    // A null sender is ignored and the earlier choice stays.
    t->onOpponentTeamSelection(nullptr);
    EXPECT_EQ(t->getOpponentRow(), 7);
}

TEST_F(TeamSelectionTest, TheOversMarkerFollowsTheLastButton)
{
    TeamSelection* t = openQuickMatch();
    const int values[] = {2, 5, 10, 20, 30, 50};
    // The tag of each button is its number of overs, in the order of the buttons.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t->getOversButton(i)->getTag(), values[i]);
    tapItem(t->getOversButton(5));
    EXPECT_EQ(t->getSelectedOvers(), 50);
    // Going from 50 back to 2 shows that a later, smaller choice replaces the earlier one and
    // takes the marker with it.
    tapItem(t->getOversButton(0));
    EXPECT_EQ(t->getSelectedOvers(), 2);
    EXPECT_EQ(t->getOversMarker()->getPosition(), t->getOversButton(0)->getPosition());
    tapItem(t->getOversButton(3));
    tapItem(t->getPlayButton());
    EXPECT_EQ(manager()->getUserSelectedOvers(), 20);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(TeamSelectionTest, BackAndTheBackKeyLeaveOnceForTheMainMenu)
{
    TeamSelection* t = openQuickMatch();
    tapItem(t->getBackButton());
    tapItem(t->getBackButton());
    backKey();
    // Back has already claimed the way out, so Play must not add a second switch.
    tapItem(t->getPlayButton());
    EXPECT_EQ(switches(), std::vector<int>{STATE_MAIN_MENU});
    EXPECT_EQ(clicks(), 0);
    // The switch takes effect as frames run; until then the old screen is still there.
    frames(2);
    EXPECT_EQ(screen<TeamSelection>(), nullptr);
    // Its key listener left with it: the main menu has the back key now.
    backKey();
    EXPECT_EQ(switches(), std::vector<int>{STATE_MAIN_MENU});
}

struct CupListCase
{
    int mode;
    // The member function that builds this cup's schedule, called on the tournament manager before
    // the screen opens.
    void (TournamentManager::*build)();
    // Rows expected in the list once placeholder teams are dropped.
    size_t rows;
};

class TeamSelectionCupList : public TeamSelectionTest,
                             public ::testing::WithParamInterface<CupListCase>
{
};

TEST_P(TeamSelectionCupList, ListsTheCupsTeamsAndStartsTheCup)
{
    const CupListCase c = GetParam();
    (cup()->*c.build)();
    // Schedule and mode must both be in place before the screen opens, since its list comes from
    // the cup's participants and the mode.
    manager()->setGameMode(c.mode);
    openScreen(STATE_TEAM_SELECTION);
    TeamSelection* t = screen<TeamSelection>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getListOfTeams().size(), c.rows);
    EXPECT_EQ(t->getListOfTeams(),
              prematch::teamSelectionList(c.mode, cup()->getQualifierParticipants(),
                                          cup()->getParticipants()));
    // Each row adds 82 to the scrolled height: 14 teams make 1148, 5 teams 410.
    EXPECT_FLOAT_EQ(t->getUserList()->getInnerContainerSize().height, c.rows * 82.0f);
    // A cup sets the opponents by its schedule, so there is no second list, the opponent row is -1
    // and row 2, dimmed in a quick match, is free.
    EXPECT_EQ(t->getOpponentList(), nullptr);
    EXPECT_EQ(t->getOpponentRow(), -1);
    EXPECT_EQ(t->getUserFlag(2)->getOpacity(), 255);

    // Row 2 can be chosen in a cup; the last row after scrolling to it.
    tap(t->rowPoint(t->getUserList(), 2));
    EXPECT_EQ(t->getUserRow(), 2);
    engine::ui::ScrollView* list = t->getUserList();
    list->jumpToBottom();
    // Rows count from 0, so a cup of 14 teams ends at row 13.
    const int last = static_cast<int>(c.rows) - 1;
    tap(t->rowPoint(list, last));
    EXPECT_EQ(t->getUserRow(), last);

    tapItem(t->getOversButton(1));
    tapItem(t->getPlayButton());
    tapItem(t->getPlayButton());
    // Two taps on Play but one click: the second is dropped before it has any effect.
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(cup()->getSelectedUserTeam(), t->getListOfTeams()[last]);
    EXPECT_EQ(cup()->getTournamentOvers(), 5);
    // Starting the cup makes its record available at once, before a match is played.
    EXPECT_TRUE(cup()->isTournamentRmsAvailable());
    EXPECT_EQ(switches(), std::vector<int>{STATE_TOURNAMENT_MENU});
}

// Each mode is paired with the builder of its own schedule; a mismatched pair would list another
// cup's teams.
INSTANTIATE_TEST_SUITE_P(
    Cups, TeamSelectionCupList,
    ::testing::Values(
        CupListCase{TOURNAMENT_WORLDCUP, &TournamentManager::createWorldCup2015Schedule, 14},
        CupListCase{TOURNAMENT_CHAMPIONSTROPHY, &TournamentManager::createChampionsTrophySchedule,
                    8},
        CupListCase{TOURNAMENT_ASIACUP, &TournamentManager::createAsiaCupSchedule, 5},
        CupListCase{TOURNAMENT_T20WORLDCUP_2016, &TournamentManager::createT20WorldCup2016Schedule,
                    16},
        CupListCase{TOURNMENT_IPL2016, &TournamentManager::createIPL2016Schedule, 8}));

TEST_F(TeamSelectionTest, TheFranchiseCupLoadsTheOwnTeamBeforeTheHubOpens)
{
    cup()->createIPL2016Schedule();
    manager()->setGameMode(TOURNMENT_IPL2016);
    openScreen(STATE_TEAM_SELECTION);
    TeamSelection* t = screen<TeamSelection>();
    ASSERT_NE(t, nullptr);
    // The team is read from the row the screen opens on, so the expected record follows the list
    // order instead of naming a fixed team.
    const int team = t->getListOfTeams()[t->getUserRow()];
    const std::string record = prematch::ownTeamRecordName(team);
    tapItem(t->getPlayButton());
    // Records may reach the disk after the call that saves them returns, so the test waits before
    // looking for the file.
    recordio::waitUntilOnDisk();
    EXPECT_TRUE(std::filesystem::exists(folder_ / (record + ".bin"))) << record;
    ASSERT_EQ(switches(), std::vector<int>{STATE_TOURNAMENT_MENU});
}
