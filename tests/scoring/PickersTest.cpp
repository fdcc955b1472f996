// The batsman and bowler pickers: the user's picks, the computer's, the
// batting order mirrored into the current-match record, the bowler rules, the
// online countdown and a resumed match.
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "competitions/TournamentManager.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"

TEST_F(ScoringTest, UserPicksBothOpenersThenOneBatsmanAfterAWicket)
{
    manager()->setIsUserBatting(true);
    manager()->currentMatchRms.creasePlayerIds[0] = -1;
    manager()->currentMatchRms.creasePlayerIds[1] = -1;
    BatsmanSelectionState* picker = BatsmanSelectionState::create();
    show(picker);
    picker->resetBatsmanSelection();
    picker->loadBatsmanSelection();
    picker->enableBatsmanSelection();
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(port.pauseState(), 9);
    EXPECT_TRUE(manager()->currentMatchRms.isSelectionPending);
    EXPECT_TRUE(picker->getPrompt()->isVisible());
    EXPECT_EQ(picker->getSelectedRow(), 0);

    // The user chooses the fourth player as the first opener.
    picker->tapAt(picker->rowCentreOnScreen(3));
    EXPECT_EQ(picker->getSelectedRow(), 3);
    EXPECT_EQ(picker->getPrompt()->getString(), "Select Any Batsman");
    picker->onSelectBatsman(nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->getPrompt()->getString(), "Select Non-Striker Batsman");
    EXPECT_EQ(picker->getSelectedRow(), 0);  // the next who has not batted
    EXPECT_EQ(picker->getRowLook(3), PlayerPickerLayer::ROW_SELECTED);
    // The opener at the crease and the chosen row under the highlight look different.
    EXPECT_LT(picker->getRowBar(3)->getOpacity(), picker->getHighlight()->getOpacity());
    EXPECT_EQ(port.batsmenSent, (std::vector<int>{3}));
    int order[11];
    picker->getBattingOrder(order);
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[1], 0);
    const SingleMatchRms& rms = manager()->currentMatchRms;
    EXPECT_EQ(rms.battingOrder[0], 3);
    EXPECT_EQ(rms.nextBattingOrderIndex, 1);
    EXPECT_TRUE(rms.openersDone);
    EXPECT_FALSE(rms.isSelectionPending);

    // A tap on the opener already in does not choose him again.
    picker->tapAt(picker->rowCentreOnScreen(3));
    EXPECT_EQ(picker->getSelectedRow(), -1);
    picker->onSelectBatsman(nullptr);
    EXPECT_EQ(port.batsmenSent.size(), 1u);

    picker->tapAt(picker->rowCentreOnScreen(0));
    picker->onSelectBatsman(nullptr);  // the second opener closes the picker
    EXPECT_TRUE(picker->isVisible());
    frames(6);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(port.pauseState(), 0);
    EXPECT_FALSE(port.gameplayPaused());
    EXPECT_FALSE(picker->isTouchOn());
    EXPECT_EQ(manager()->currentMatchRms.nextBattingOrderIndex, 2);

    // A wicket: the opener is out, one pick closes the picker.
    userStats()[3].battingStatus = BATSMAN_OUT;
    picker->enableBatsmanSelection();
    EXPECT_EQ(picker->getRowLook(3), PlayerPickerLayer::ROW_DISABLED);
    EXPECT_EQ(picker->getSelectedRow(), 1);
    picker->tapAt(picker->rowCentreOnScreen(8));
    picker->onSelectBatsman(nullptr);
    frames(6);
    EXPECT_FALSE(picker->isVisible());
    picker->getBattingOrder(order);
    const int want[11] = {3, 0, 8, 1, 2, 4, 5, 6, 7, 9, 10};
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(order[i], want[i]) << i;
        EXPECT_EQ(manager()->currentMatchRms.battingOrder[i], want[i]) << i;
    }
    EXPECT_EQ(port.batsmenSent, (std::vector<int>{3, 0, 8}));
}

TEST_F(ScoringTest, ComputerBatsInSquadOrderAndAutoplayKeepsTheRecord)
{
    manager()->setIsUserBatting(false);
    BatsmanSelectionState* picker = BatsmanSelectionState::create();
    picker->setVisible(false);  // the overlay's match start hides it
    show(picker);
    // A stored order says otherwise; the computer still goes in squad order.
    int stored[11] = {5, 4, 3, 2, 1, 0, 6, 7, 8, 9, 10};
    for (int i = 0; i < 11; ++i) manager()->currentMatchRms.battingOrder[i] = stored[i];
    picker->loadBatsmanSelection();
    picker->enableBatsmanSelection();
    picker->enableBatsmanSelection();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(port.batsmenSent, (std::vector<int>{0, 1}));
    EXPECT_EQ(manager()->currentMatchRms.nextBattingOrderIndex, 2);
    EXPECT_FALSE(manager()->currentMatchRms.newBowlerPending);

    // Autoplay sends the next of the order and the record follows it.
    picker->autoplayBatsmanSelection();
    EXPECT_EQ(port.batsmenSent.back(), 2);
    EXPECT_EQ(manager()->currentMatchRms.nextBattingOrderIndex, 3);
    // The whole side in: no twelfth batsman.
    for (int i = 0; i < 12; ++i) picker->autoplayBatsmanSelection();
    EXPECT_EQ(port.batsmenSent.size(), 11u);
}

TEST_F(ScoringTest, UserAutoplayAndResumedOrders)
{
    manager()->setIsUserBatting(true);
    SingleMatchRms& rms = manager()->currentMatchRms;
    const int stored[11] = {2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 11; ++i) rms.battingOrder[i] = stored[i];
    rms.openersDone = true;
    rms.nextBattingOrderIndex = 2;
    BatsmanSelectionState* picker = BatsmanSelectionState::create();
    show(picker);
    picker->loadBatsmanSelection();
    EXPECT_FALSE(picker->getPrompt()->isVisible());
    EXPECT_EQ(picker->getNextOrderIndex(), 2);
    picker->autoplayBatsmanSelection();
    EXPECT_EQ(port.batsmenSent.back(), 1);
    EXPECT_EQ(rms.nextBattingOrderIndex, 3);
    EXPECT_EQ(rms.battingOrder[2], 1);

    // An order holding 11 restores nothing.
    rms.battingOrder[4] = 11;
    BatsmanSelectionState* other = BatsmanSelectionState::create();
    show(other);
    other->loadBatsmanSelection();
    EXPECT_EQ(other->getNextOrderIndex(), 0);
    int order[11];
    other->getBattingOrder(order);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(order[i], i);

    // The first innings' reset leaves the record's order; the second's clears it.
    for (int i = 0; i < 11; ++i) rms.battingOrder[i] = stored[i];
    other->resetBatsmanSelection();
    EXPECT_EQ(rms.battingOrder[0], 2);
    EXPECT_TRUE(rms.isSelectionPending);
    EXPECT_EQ(rms.nextBattingOrderIndex, 0);
    manager()->incrementInningIndex();
    other->resetBatsmanSelection();
    EXPECT_EQ(rms.battingOrder[0], 0);
}

TEST_F(ScoringTest, OnlineBatsmanCountdownSendsBothOpenersIn)
{
    ASSERT_TRUE(manager()->setGameMode(MULTIPLAYER));
    manager()->setIsUserBatting(true);
    BatsmanSelectionState* picker = BatsmanSelectionState::create();
    show(picker);
    picker->enableBatsmanSelection();
    int steps = 0;
    while (port.batsmenSent.empty() && steps < 2000)
    {
        picker->updateBatsmanSelection();
        ++steps;
    }
    EXPECT_EQ(port.batsmenSent, (std::vector<int>{0, 1}));
    EXPECT_NEAR(steps * 0.016f, 15.0f, 0.05f);  // the fixed step, not the frame time
    EXPECT_TRUE(port.called("countdown 5"));
    EXPECT_TRUE(port.called("countdown 0"));
    EXPECT_TRUE(port.countdownShown);
    EXPECT_FALSE(picker->isCountdownActive());
}

TEST_F(ScoringTest, OnlinePickerFollowsTheSideNowBatting)
{
    manager()->setIsUserBatting(false);
    BatsmanSelectionState* picker = BatsmanSelectionState::create();
    show(picker);
    EXPECT_EQ(picker->getTeamNameLabel()->getString(), "Pakistan");
    aiStats()[0].battingStatus = BATSMAN_OUT;
    manager()->setIsUserBatting(true);
    picker->loadPlayerDetails();
    EXPECT_EQ(picker->getTeamNameLabel()->getString(), "India");
    EXPECT_EQ(picker->getNameLabel(0)->getString(), longNames("Wickramasinghe")[0]);
    // The user's player 0 has not batted: his row is not the computer's out row.
    EXPECT_EQ(picker->getRowLook(0), PlayerPickerLayer::ROW_ACTIVE);
}

// ---- bowler picker --------------------------------------------------------------------

TEST_F(ScoringTest, BowlerPickerListsBowlersAndRefusesTheLastOversBowler)
{
    manager()->setIsUserBatting(false);  // the user's side bowls: players 6..10 bowl
    BowlerSelectionState* picker = BowlerSelectionState::create();
    show(picker);
    EXPECT_EQ(picker->getRowCount(), 5);
    EXPECT_EQ(picker->getRowPlayer(0), 6);
    EXPECT_EQ(picker->getNameLabel(0)->getString(), longNames("Wickramasinghe")[6]);
    EXPECT_EQ(picker->getSecondColumnLabel(0)->getString(), "MF");
    EXPECT_FALSE(picker->getSkillBox(6)->isVisible());
    picker->enableBowlerSelection();
    EXPECT_EQ(picker->getSelectedRow(), 4);  // the bottom-most bowler
    EXPECT_EQ(port.pauseState(), 9);

    picker->onSelect(nullptr);
    EXPECT_EQ(port.bowlersSet, (std::vector<int>{10}));
    EXPECT_EQ(picker->getLastOverRow(), 4);
    frames(20);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(manager()->currentMatchRms.isSelectionPending);

    // Next over: he is refused by touch and by the default.
    picker->enableBowlerSelection();
    EXPECT_EQ(picker->getSelectedRow(), 3);
    EXPECT_EQ(picker->getRowLook(4), PlayerPickerLayer::ROW_DISABLED);
    picker->tapAt(picker->rowCentreOnScreen(4));
    EXPECT_EQ(picker->getSelectedRow(), -1);
    picker->onSelect(nullptr);
    EXPECT_EQ(port.bowlersSet.size(), 1u);
    picker->tapAt(picker->rowCentreOnScreen(1));
    EXPECT_EQ(picker->getSelectedRow(), 1);
    // The rows without a bowler show no bar, and a touch on them keeps the choice.
    for (int row = 5; row < PlayerPickerLayer::kRows; ++row)
    {
        EXPECT_FALSE(picker->getRowBar(row)->isVisible()) << row;
        picker->tapAt(picker->rowCentreOnScreen(row));
        EXPECT_EQ(picker->getSelectedRow(), 1) << row;
    }
    EXPECT_EQ(picker->getHighlight()->getPosition(), picker->getRowBar(1)->getPosition());
    picker->onSelect(nullptr);
    EXPECT_EQ(port.bowlersSet.back(), 7);
    EXPECT_EQ(picker->getRowLook(4), PlayerPickerLayer::ROW_ACTIVE);  // free again
    frames(20);

    // Offline any bowler may bowl any number of overs, never two in a row.
    for (int over = 0; over < 6; ++over)
    {
        picker->enableBowlerSelection();
        picker->onSelect(nullptr);
        frames(20);
    }
    for (size_t i = 1; i < port.bowlersSet.size(); ++i)
        EXPECT_NE(port.bowlersSet[i], port.bowlersSet[i - 1]);
}

TEST_F(ScoringTest, ComputerBowlerDrawAndOnlineLimits)
{
    manager()->setIsUserBatting(true);  // the computer's side bowls: players 5..10
    BowlerSelectionState* picker = BowlerSelectionState::create();
    show(picker);
    EXPECT_EQ(picker->getRowCount(), 6);
    srand48(7);
    for (int over = 0; over < 40; ++over)
    {
        picker->selectNewAiBowler();
        const int row = picker->getLastOverRow();
        EXPECT_GE(row, 0);
        EXPECT_LT(row, 6);
        if (port.bowlersSet.size() > 1)
        {
            EXPECT_NE(port.bowlersSet.back(), port.bowlersSet[port.bowlersSet.size() - 2]);
        }
    }
    EXPECT_FALSE(picker->isVisible() && picker->isTouchOn());

    // Online with 5 overs each bowler bowls one over; the time-out picks even
    // when everybody has bowled his share.
    ASSERT_TRUE(manager()->setGameMode(MULTIPLAYER));
    manager()->setSelectedPlayerTeam(TEAM_INDIA);
    manager()->setSelectedOpponentTeam(TEAM_PAKISTAN);
    manager()->setUserSelectedOvers(5);
    manager()->setIsUserBatting(false);
    port.bowlersSet.clear();
    picker->changeInnings_bowlerSelection();
    picker->reloadBowlerSelection();
    // Repacked and given their looks again, the rows without a bowler stay hidden.
    for (int row = 0; row < PlayerPickerLayer::kRows; ++row)
        EXPECT_EQ(picker->getRowBar(row)->isVisible(), row < picker->getRowCount()) << row;
    for (int over = 0; over < 6; ++over)
    {
        picker->enableBowlerSelection();
        int steps = 0;
        while (port.bowlersSet.size() <= static_cast<size_t>(over) && steps < 2000)
        {
            picker->updateBowlerSelection();
            ++steps;
        }
        ASSERT_EQ(port.bowlersSet.size(), static_cast<size_t>(over + 1)) << over;
        frames(20);
    }
    for (size_t i = 1; i < port.bowlersSet.size(); ++i)
        EXPECT_NE(port.bowlersSet[i], port.bowlersSet[i - 1]) << i;
    for (size_t i = 0; i < 5; ++i)
        for (size_t j = i + 1; j < 5; ++j) EXPECT_NE(port.bowlersSet[i], port.bowlersSet[j]);
}

TEST_F(ScoringTest, ComputerSideWithOneBowlerNeverHangs)
{
    const std::filesystem::path data = folder_ / "squads" / "PlayerData";
    std::vector<std::string> names = longNames("Solo");
    {
        std::ofstream out(data / "pakistan.xml");
        out << "<CricketData>\n";
        for (int i = 0; i < 11; ++i)
            out << "<Player name=\"" << names[static_cast<size_t>(i)]
                << "\" ba_avg=\"30\" bo_avg=\"30\" ba_h=\"R\" bo_h=\"R\" pr=\"BA\" bt=\""
                << (i == 10 ? "F" : "NA") << "\"/>\n";
        out << "</CricketData>\n";
    }
    manager()->fetchPlayerDetails(TEAM_INDIA, TEAM_PAKISTAN);
    manager()->setIsUserBatting(true);
    BowlerSelectionState* picker = BowlerSelectionState::create();
    show(picker);
    ASSERT_EQ(picker->getRowCount(), 1);
    for (int over = 0; over < 3; ++over) picker->selectNewAiBowler();
    EXPECT_EQ(port.bowlersSet, (std::vector<int>{10, 10, 10}));
}

TEST_F(ScoringTest, ResumedMatchRefusesTheBowlerOfTheLastOver)
{
    manager()->setIsUserBatting(false);
    userStats()[8].ballsBowled = 12;
    manager()->currentMatchRms.currentBowlerId = 8;
    port.balls = 18;  // exactly at the end of the third over
    BowlerSelectionState* picker = BowlerSelectionState::create();
    show(picker);
    picker->loadBowlerSelection();
    EXPECT_EQ(picker->getLastOverRow(), 2);
    picker->enableBowlerSelection();
    picker->tapAt(picker->rowCentreOnScreen(2));
    EXPECT_EQ(picker->getSelectedRow(), -1);

    // Part-way through an over: that bowler is refused.
    userStats()[7].ballsBowled = 4;
    port.balls = 22;
    BowlerSelectionState* mid = BowlerSelectionState::create();
    show(mid);
    mid->loadBowlerSelection();
    EXPECT_EQ(mid->getLastOverRow(), 1);
    EXPECT_EQ(mid->getRowLook(1), PlayerPickerLayer::ROW_SELECTED);
}

TEST_F(ScoringTest, AHiddenPickerLeavesTouchesToTheMatch)
{
    manager()->setIsUserBatting(false);
    auto* layer = engine::Layer::create();
    int reached = 0;
    auto* below = engine::TouchListener::create();
    below->onTouchBegan = [&reached](engine::Touch*, engine::Event*) {
        ++reached;
        return true;
    };
    director()->getEventDispatcher()->addListenerForNode(below, layer);
    BowlerSelectionState* picker = BowlerSelectionState::create();
    layer->addChild(picker);
    show(layer);
    picker->setVisible(false);
    director()->getEventDispatcher()->dispatchTouchBeganAtDesign(0, engine::Vec2(640, 360));
    director()->getEventDispatcher()->dispatchTouchEndedAtDesign(0, engine::Vec2(640, 360));
    EXPECT_EQ(reached, 1);
    picker->enableBowlerSelection();
    director()->getEventDispatcher()->dispatchTouchBeganAtDesign(1, engine::Vec2(640, 360));
    director()->getEventDispatcher()->dispatchTouchEndedAtDesign(1, engine::Vec2(640, 360));
    EXPECT_EQ(reached, 1);  // the open picker takes it
}

// A default row below the list's visible window is scrolled into view.
TEST_F(ScoringTest, TheChosenRowIsScrolledIntoTheListsWindow)
{
    manager()->setIsUserBatting(true);
    for (int i = 0; i < 11; ++i)
        userStats()[i].battingStatus = i < 9 ? BATSMAN_OUT : BATSMAN_DID_NOT_BAT;
    BatsmanSelectionState* picker = BatsmanSelectionState::create();
    show(picker);
    picker->enableBatsmanSelection();
    ASSERT_EQ(picker->getSelectedRow(), 9);
    engine::ui::ScrollView* list = picker->getList();
    const float bottom = list->convertToWorldSpace(engine::Vec2(0, 0)).y;
    const float top = list->convertToWorldSpace(engine::Vec2(0, list->getContentSize().height)).y;
    const float half = picker->getRowBar(9)->getContentSize().height / 2;
    const float y = picker->rowCentreOnScreen(9).y;
    EXPECT_GE(y - half, bottom - 0.5f);
    EXPECT_LE(y + half, top + 0.5f);
    // A tap on the row as shown chooses it.
    picker->tapAt(picker->rowCentreOnScreen(10));
    EXPECT_EQ(picker->getSelectedRow(), 10);
}

// The skill upgrade of the 2016 league, where the user's side plays with its own
// ratings: the price and hint follow the chosen player's own batting rating, the
// purchase raises it by 5, charges the price and saves the own team.
TEST_F(ScoringTest, TheSkillUpgradeOfTheOwnTeamIsPricedChargedAndSaved)
{
    MainstateManager* m = manager();
    ASSERT_TRUE(m->setGameMode(TOURNMENT_IPL2016));
    TournamentManager::getInstance()->createIPL2016Schedule();
    TournamentManager::getInstance()->setSelectedTeam(TEAM_INDIA);
    m->loadUserTeam("ipl_india");  // every own rating 10
    // Row r of the picker is squad player 10 - r.
    int eleven[11];
    for (int i = 0; i < 11; ++i) eleven[i] = 10 - i;
    m->setSelectedPlayers(eleven);
    struct Row
    {
        float rating;  // the own batting rating of the row's player
        bool hint;
        int price;
    };
    const Row rows[] = {
        {20, true, 115},  {29, true, 160}, {30, false, 165},
        {44, false, 235}, {45, false, 0},  {50, false, 0},
    };
    for (int r = 0; r < 6; ++r) m->updateUserOwnedTeam("ipl_india", 10 - r, rows[r].rating - 10, 0);
    m->fetchPlayerDetails(TEAM_INDIA, TEAM_PAKISTAN);
    m->updateWithSelectedPlayers();
    m->setIsUserBatting(true);

    BatsmanSelectionState* picker = BatsmanSelectionState::create();
    show(picker);
    picker->resetBatsmanSelection();
    picker->loadBatsmanSelection();
    picker->enableBatsmanSelection();
    for (int r = 0; r < 6; ++r)
    {
        SCOPED_TRACE(r);
        picker->tapAt(picker->rowCentreOnScreen(r));
        ASSERT_EQ(picker->getSelectedRow(), r);
        EXPECT_EQ(picker->getUpgradePrice(), rows[r].price);
        EXPECT_EQ(picker->getPrompt()->getString(),
                  rows[r].hint ? "Batsman Has Less Skill, Click Batting To Improve +5"
                               : "Select Any Batsman");
        if (rows[r].price == 0)
        {
            // At the limit nothing is offered: a purchase charges and raises nothing.
            m->incrementCoins(1000);
            const int coins = m->getUserEarnedCoins();
            picker->onUpdateBattingButton(nullptr);
            EXPECT_EQ(m->getUserEarnedCoins(), coins);
            EXPECT_FLOAT_EQ(m->getUserOwnedPlayerBatting(10 - r), rows[r].rating);
        }
    }

    // Row 0 (own rating 20, price 115): one coin short is refused.
    picker->tapAt(picker->rowCentreOnScreen(0));
    m->decrementCoins(m->getUserEarnedCoins());
    m->incrementCoins(114);
    picker->onUpdateBattingButton(nullptr);
    EXPECT_EQ(picker->getPrompt()->getString(), "Insufficient Coins");
    EXPECT_EQ(m->getUserEarnedCoins(), 114);
    EXPECT_FLOAT_EQ(m->getUserOwnedPlayerBatting(10), 20);

    // The price exactly: the rating goes to 25 in the own team and the eleven, the
    // coins to 0, the next price is 140 and the hint stays.
    m->incrementCoins(1);
    engine::clearLog();
    picker->onUpdateBattingButton(nullptr);
    EXPECT_EQ(m->getUserEarnedCoins(), 0);
    EXPECT_FLOAT_EQ(m->getUserOwnedPlayerBatting(10), 25);
    EXPECT_FLOAT_EQ(m->getSelectedPlayersData()[0].battingAvg, 25);
    EXPECT_FLOAT_EQ(m->getUserOwnedPlayerBatting(9), 29) << "only the chosen player";
    EXPECT_EQ(picker->getUpgradePrice(), 140);
    EXPECT_EQ(picker->getPrompt()->getString(),
              "Batsman Has Less Skill, Click Batting To Improve +5");
    EXPECT_TRUE(engine::logContains("sendEventReport"));

    // Saved: a fresh start reads the raised rating from the own team's file.
    MainstateManager::resetInstanceForTests();
    manager()->loadUserTeam("ipl_india");
    EXPECT_FLOAT_EQ(manager()->getUserOwnedPlayerBatting(10), 25);
    EXPECT_EQ(manager()->getUserEarnedCoins(), 0) << "the price was saved as paid";
    EXPECT_FLOAT_EQ(manager()->getUserOwnedPlayerBatting(5), 50);
}
