// The own squad editor and its update node: a fresh install's list, Next into
// the online match, the rows that answer taps, skill upgrades and their price,
// the name as typed on a keyboard, the save and its popups, and leaving.
#include "MenusFixture.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "menus/ManagePlayers.h"
#include "menus/SquadRules.h"

namespace {
// Checks the squad rules as plain functions, then the editor screen that applies them. The screen
// tests enter through the main menu with openEditor(), act by taps, keys or direct handler calls,
// and compare three places that must agree: the labels, the manager's data in memory and the files
// read back by savedSquad() and savedUserStats(). Data a test stores for the editor has to be
// written before the editor opens, or be reloaded by hand.
class SquadEditorTest : public MenusTest
{
protected:
    // Online play as the main menu starts it.
    ManagePlayers* openEditor(int coins = 0)
    {
        // Online play is entered only with the stake in hand; the editor's
        // own tests then set the balance they need.
        setCoins(manager()->getMultiplayerMatchCost());
        manager()->setInternetConnectionAvailable(true);
        openScreen(STATE_MAIN_MENU);
        screen<MainMenuSelection>()->onMultiplayerButton(nullptr);
        // The menu handler only asks for the switch; the frame lets it happen, so the editor can
        // be found below.
        frames(1);
        setCoins(coins);
        ManagePlayers* m = screen<ManagePlayers>();
        EXPECT_NE(m, nullptr);
        return m;
    }
    // The own squad as the data folder holds it.
    static MultiplayerUserOwnedTeam savedSquad()
    {
        // Saves may still be on their way to the disk when a handler returns. Without this wait
        // the read could find the previous squad.
        recordio::waitUntilOnDisk();
        MultiplayerUserOwnedTeam squad;
        EXPECT_TRUE(SaveUtility::readUserOwnedMultiplayerPlayersData("multiplayer_user_team_data",
                                                                     squad, 1));
        return squad;
    }
    static void typeText(const std::string& text) { dispatcher()->dispatchTextInput(text); }
    static void backspace()
    {
        dispatcher()->pressKey(engine::EventKeyboard::KeyCode::KEY_BACKSPACE);
    }
};

// A press adds 5 to the skill and then three times the new skill to the price: 25 becomes 30 and
// 200 becomes 290, then 35 and 395. The limit is tested before the step and does not clamp the
// result, so 94 still rises to 99, while 95 stays put and costs nothing more.
TEST(SquadRulesTest, UpgradesRaiseTheSkillAndThePriceUntilNinetyFive)
{
    struct Case
    {
        int skill, presses, skillAfter, costAfter;
    };
    const Case cases[] = {
        {25, 1, 30, 290},
        {25, 2, 35, 395},
        {25, 14, 95, 200 + 3 * 875},
        {25, 20, 95, 200 + 3 * 875},  // stops at 95
        {90, 3, 95, 200 + 3 * 95},
        {92, 3, 97, 200 + 3 * 97},
        {94, 1, 99, 200 + 3 * 99},
        {95, 1, 95, 200},
        {0, 1, 5, 215},
    };
    for (const Case& c : cases)
    {
        int skill = c.skill, cost = squad::kSaveCost;
        for (int i = 0; i < c.presses; ++i) squad::upgradeSkill(skill, cost);
        EXPECT_EQ(skill, c.skillAfter) << c.skill << " x" << c.presses;
        EXPECT_EQ(cost, c.costAfter) << c.skill << " x" << c.presses;
    }
    // Ratings are stored as floats but edited as whole numbers: the fraction is dropped, not
    // rounded, and the result is held within 0 to 100.
    EXPECT_EQ(squad::skillFromRating(47.5f), 47);
    EXPECT_EQ(squad::skillFromRating(-3.0f), 0);
    EXPECT_EQ(squad::skillFromRating(250.0f), 100);
}

// Outer spaces go, commas and control characters go wherever they stand, and a long name is cut at
// a whole UTF-8 character, so a slot never ends in half a letter. A name with nothing left becomes
// empty, which the editor refuses to save.
TEST(SquadRulesTest, NamesAreTrimmedCleanedAndCutToTheSlot)
{
    struct Case
    {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"Sachin", "Sachin"},
        {"  Rahul  ", "Rahul"},
        {"Dhoni,7", "Dhoni7"},
        {"a\nb\tc", "abc"},
        {"   ", ""},
        {",,,", ""},
        // Ten characters of three bytes each: cut before the tenth, at 27 bytes.
        {"\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85"
         "\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85",
         "\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85\xe0\xa4\x85"
         "\xe0\xa4\x85\xe0\xa4\x85"},
    };
    for (const Case& c : cases) EXPECT_EQ(squad::cleanName(c.typed), c.stored) << c.typed;

    // Ids 0 to 29 are accepted: 29 is the last good one, 30 is one too far, and -1 marks a free
    // place. A single bad entry makes the eleven incomplete.
    int ok[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 29};
    int gap[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
    int high[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30};
    EXPECT_TRUE(squad::isCompleteEleven(ok));
    EXPECT_FALSE(squad::isCompleteEleven(gap));
    EXPECT_FALSE(squad::isCompleteEleven(high));
}

TEST_F(SquadEditorTest, AFreshInstallShowsElevenPlayersAndNextStartsTheOnlineMatch)
{
    ManagePlayers* m = openEditor();
    ASSERT_EQ(m->getPlayerCount(), 11);
    EXPECT_EQ(m->getSelectedCount(), 11);
    // The default ratings move in steps of 5 for the first six rows; the rows after that repeat
    // the sixth, hence the min(i, 5) below.
    const char* batting[] = {"50.00", "45.00", "40.00", "35.00", "30.00", "25.00"};
    const char* bowling[] = {"25.00", "30.00", "35.00", "40.00", "45.00", "50.00"};
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(m->getNameLabel(i)->getString(), "Player " + std::to_string(i + 1));
        EXPECT_EQ(m->getBattingLabel(i)->getString(), batting[std::min(i, 5)]) << i;
        EXPECT_EQ(m->getBowlingLabel(i)->getString(), bowling[std::min(i, 5)]) << i;
        EXPECT_TRUE(m->getRow(i)->isVisible());
        EXPECT_TRUE(m->getUpdateButton(i)->isVisible());
        EXPECT_FALSE(m->getSelectButton(i)->isVisible());
    }
    engine::clearLog();
    // The first tap starts leaving. The second tap and the back key arrive while that switch is
    // pending and must not add another.
    tapItem(m->getNextButton());
    tapItem(m->getNextButton());
    backKey();
    EXPECT_EQ(switchesTo(STATE_INGAME), 1);
    EXPECT_EQ(allSwitches(), 1);
    EXPECT_TRUE(engine::logContains("loadUserOwnedMultiplayerPlayers completed"));
    // Next has to hand the chosen players to the manager before the match opens, because the match
    // side takes them from there. Index 10 shows that the last place was filled too.
    const auto eleven = manager()->getSelectedPlayersData();
    ASSERT_EQ(eleven.size(), 11u);
    EXPECT_EQ(eleven[10].name, "Player 11");
    EXPECT_GE(manager()->getUserteamData().size(), 11u);
    EXPECT_EQ(clicks(), 1);  // the main menu's; the editor is silent
}

TEST_F(SquadEditorTest, AStoredElevenOutsideTheSquadKeepsNextFromLeaving)
{
    // The two values just outside the valid ids, one on each side.
    for (int bad : {-1, 30})
    {
        MultiplayerUserOwnedTeam team = MainstateManager::defaultOwnedTeam();
        team.selectedIds[4] = bad;
        ASSERT_TRUE(SaveUtility::saveUserOwnedMultiplayerPlayersData("multiplayer_user_team_data",
                                                                     team, 1));
        // Drops the manager that may already hold a squad, so the editor works from the file
        // written above.
        MainstateManager::resetInstanceForTests();
        ManagePlayers* m = openEditor();
        engine::clearLog();
        m->onNextButton(nullptr);
        EXPECT_EQ(allSwitches(), 0) << bad;
        EXPECT_FALSE(m->getIsLeaving());
    }
}

TEST_F(SquadEditorTest, RowsAnswerOnlyInsideTheirBandsOfTheView)
{
    ManagePlayers* m = openEditor(1000);
    engine::ui::ScrollView* view = m->getScrollView();
    // With the list at its top, row 0 stands at 948 - 535 = 413 in the view.
    const float innerTop = view->getInnerContainerPosition().y;
    struct Case
    {
        float innerY;
        bool opens;
    };
    // Row 0 lies at 948 plus the inner position. The cases put it at 413, 416, 0 and -1: both ends
    // of the band are tested, with 0 still inside and 416 already outside.
    const Case cases[] = {{innerTop, true}, {innerTop + 3, false}, {-948, true}, {-949, false}};
    for (const Case& c : cases)
    {
        view->setInnerContainerPosition(engine::Vec2(0, c.innerY));
        // The handler is called directly, so the refusal comes from its own position check and not
        // from a touch missing the button.
        m->onUpdatePlayerButton(m->getUpdateButton(0));
        EXPECT_EQ(m->getNodeState(), c.opens ? 1 : 0) << c.innerY;
        m->onExitUpdateNodeButton(nullptr);
    }
    // A select button answers only up to 310 (and only while a place is free).
    MultiplayerUserOwnedTeam team = MainstateManager::defaultOwnedTeam();
    // Frees the last place of the eleven; player 10 remains in the squad and can be chosen again.
    team.selectedIds[10] = -1;
    SaveUtility::saveUserOwnedMultiplayerPlayersData("multiplayer_user_team_data", team, 1);
    // The open editor still has the old eleven, so it must read the ids again before its count
    // drops to 10.
    m->loadSelectedPlayerIds();
    view->setInnerContainerPosition(engine::Vec2(0, 310 - m->getRow(10)->getPositionY() + 1));
    m->onSelectFromSquad(m->getSelectButton(10));
    EXPECT_EQ(m->getSelectedCount(), 10);
    view->setInnerContainerPosition(engine::Vec2(0, 310 - m->getRow(10)->getPositionY()));
    m->onSelectFromSquad(m->getSelectButton(10));
    EXPECT_EQ(m->getSelectedCount(), 11);
    EXPECT_EQ(manager()->getUserOwnedMultiplayerData().selectedIds[10], 10);
}

TEST_F(SquadEditorTest, DraggingARowOrTheEmptySpaceScrollsTheList)
{
    ManagePlayers* m = openEditor();
    engine::ui::ScrollView* view = m->getScrollView();
    // One grip is a button and the other plain row, because a button that kept the touch to itself
    // would stop the list from scrolling.
    for (engine::Node* grip : {static_cast<engine::Node*>(m->getUpdateButton(1)),
                               static_cast<engine::Node*>(m->getRow(2))})
    {
        view->jumpToTop();
        const float before = view->getInnerContainerPosition().y;
        const engine::Vec2 from = centreOf(grip);
        dispatcher()->dispatchTouchBeganAtDesign(0, from);
        for (int i = 1; i <= 10; ++i)
            dispatcher()->dispatchTouchMovedAtDesign(0, from + engine::Vec2(0, 12.0f * i));
        dispatcher()->dispatchTouchEndedAtDesign(0, from + engine::Vec2(0, 120));
        // Gives any movement left after the release time to end; the list must still rest where
        // the finger left it.
        frames(20);
        EXPECT_NEAR(view->getInnerContainerPosition().y, before + 120, 1.0f);
        EXPECT_EQ(m->getNodeState(), 0);  // a drag over an update button opens nothing
    }
}

TEST_F(SquadEditorTest, SavingAnEditChargesTheCostAndStoresThePlayer)
{
    struct Case
    {
        int coins;
        int battingPresses;
        bool saved;
        int coinsAfter;
    };
    // An edit costs 200 even without upgrades, and one press from 40 to 45 adds 3 x 45 = 135,
    // making 335. Each price is tried with the exact sum, which leaves 0, and with one coin less,
    // which changes nothing.
    const Case cases[] = {
        {200, 0, true, 0}, {199, 0, false, 199}, {335, 1, true, 0}, {334, 1, false, 334}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.coins);
        MainstateManager::resetInstanceForTests();
        recordio::waitUntilOnDisk();  // the last case's saves land first
        recordio::forgetUnsavedForTests();
        // Deleting only after the wait above matters: a write still under way could put the last
        // case's squad or coins into the new folder.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ManagePlayers* m = openEditor(c.coins);
        tapItem(m->getUpdateButton(2));
        ASSERT_EQ(m->getNodeState(), 1);
        EXPECT_FALSE(m->getBackButton()->isVisible());
        EXPECT_EQ(m->getBattingSkill(), 40);
        for (int i = 0; i < c.battingPresses; ++i) tapItem(m->getBattingUpgradeButton());
        tapItem(m->getChoiceButton(ManagePlayers::TYPE_LEG_SPIN));
        tapItem(m->getSaveButton());

        Tutorial stored;
        ASSERT_TRUE(SaveUtility::ReadGameTutorialRMS(stored, 1));
        EXPECT_EQ(stored.squadTutorialStep, 99);   // at every press
        EXPECT_FALSE(stored.battingTutorialDone);  // the player's own flags
        EXPECT_EQ(manager()->getUserEarnedCoins(), c.coinsAfter);
        EXPECT_EQ(savedUserStats().coins, c.coinsAfter);
        // Taken after the save press, as a copy of what the manager holds, so it shows whether the
        // edit reached the squad or stayed in the panel.
        const MultiplayerUserOwnedTeam team = manager()->getUserOwnedMultiplayerData();
        if (c.saved)
        {
            EXPECT_EQ(m->getNodeState(), 0);
            EXPECT_TRUE(m->getBackButton()->isVisible());
            EXPECT_EQ(team.bowlerType[2], BOWLER_TYPE_LEG_SPIN);
            EXPECT_EQ(team.batting[2], 40.0f + 5 * c.battingPresses);
            EXPECT_EQ(m->getBattingLabel(2)->getString(),
                      MainstateManager::convertFloatToString(team.batting[2]));
            EXPECT_EQ(m->getCoinsLabel()->getString(), std::to_string(c.coinsAfter));
        }
        else
        {
            EXPECT_EQ(m->getNodeState(), 1);
            EXPECT_TRUE(m->getDimLayer()->isVisible());
            EXPECT_EQ(m->getPopupLabel()->getString(), "There Is No Enough Coins");
            EXPECT_FALSE(m->getExitButton()->isEnabled());
            // The leg spin choice was made in the panel only; a refused save must leave the stored
            // bowler type alone.
            EXPECT_EQ(team.bowlerType[2], MainstateManager::defaultOwnedTeam().bowlerType[2]);
            tapItem(m->getOkButton());
            EXPECT_FALSE(m->getDimLayer()->isVisible());
            EXPECT_TRUE(m->getExitButton()->isEnabled());
            // Closing the popup hides it but keeps its text. Use the dim layer's visibility, not
            // the label, to tell whether a popup is open.
            EXPECT_EQ(m->getPopupLabel()->getString(), "There Is No Enough Coins");
        }
    }
}

TEST_F(SquadEditorTest, AStoredHalfRatingOpensAndSavesAsAWholeNumber)
{
    MultiplayerUserOwnedTeam team = MainstateManager::defaultOwnedTeam();
    team.batting[0] = 47.5f;
    SaveUtility::saveUserOwnedMultiplayerPlayersData("multiplayer_user_team_data", team, 1);
    ManagePlayers* m = openEditor(500);
    m->onUpdatePlayerButton(m->getUpdateButton(0));
    EXPECT_EQ(m->getBattingSkill(), 47);
    // The bar is drawn from the whole number too: 47 of 100 over a width of 160 gives 75.2, not
    // the 76 that 47.5 would give.
    EXPECT_FLOAT_EQ(m->getSkillFill(0)->getTextureRect().size.width, 0.47f * 160);
    // Saving without a single upgrade still writes the truncated skill back, so the half point is
    // lost for good.
    m->onDoneButton(nullptr);
    EXPECT_EQ(manager()->getUserOwnedMultiplayerData().batting[0], 47.0f);
    EXPECT_EQ(savedSquad().batting[0], 47.0f);
    EXPECT_EQ(m->getBattingLabel(0)->getString(), "47.00");
}

TEST_F(SquadEditorTest, TheNameIsTypedOnTheKeyboardAndSavedAsTheFieldShowsIt)
{
    ManagePlayers* m = openEditor(1000);
    tapItem(m->getUpdateButton(0));
    engine::ui::TextField* field = m->getNameField();
    EXPECT_EQ(field->getString(), "Player 1");
    tapItem(field);  // the keyboard attaches
    ASSERT_TRUE(field->isAttached());
    // "Player 1" has eight characters, so eight deletions empty the field.
    for (int i = 0; i < 8; ++i) backspace();
    EXPECT_EQ(field->getString(), "");
    // Deleting set the guard: the backspace that deletes never leaves the panel.
    EXPECT_TRUE(m->getIgnoreBackKey());
    EXPECT_EQ(m->getNodeState(), 1);
    typeText("Virat Kohli Jr");  // 14 characters: the field keeps 10
    EXPECT_EQ(field->getString(), "Virat Kohl");
    // Typing clears the guard that deleting had set, so the back key can close the panel again.
    EXPECT_FALSE(m->getIgnoreBackKey());
    backspace();
    backspace();
    EXPECT_EQ(field->getString(), "Virat Ko");
    tapItem(m->getSaveButton());
    EXPECT_EQ(records::slotName(manager()->getUserOwnedMultiplayerData(), 0), "Virat Ko");
    EXPECT_EQ(records::slotName(savedSquad(), 0), "Virat Ko");
    EXPECT_EQ(records::slotName(savedSquad(), 0), "Virat Ko");
    EXPECT_EQ(m->getNameLabel(0)->getString(), "Virat Ko");

    // An edit left through exit is not saved by the next save of that row.
    tapItem(m->getUpdateButton(0));
    tapItem(field);
    typeText("xyz");
    tapItem(m->getExitButton());
    tapItem(m->getUpdateButton(0));
    // Opening a row fills the field from the squad, which is what discards the "xyz" left behind
    // by exit.
    EXPECT_EQ(field->getString(), "Virat Ko");
    tapItem(m->getSaveButton());
    EXPECT_EQ(records::slotName(manager()->getUserOwnedMultiplayerData(), 0), "Virat Ko");

    // A name of spaces and commas is refused: nothing saved, nothing charged.
    const int coins = manager()->getUserEarnedCoins();
    tapItem(m->getUpdateButton(0));
    // Set directly, without the keyboard. Cleaning leaves an empty name, and the coins are ample
    // here, so the refusal can only come from the name.
    field->setString(" , ");
    tapItem(m->getSaveButton());
    EXPECT_EQ(m->getNodeState(), 1);
    EXPECT_TRUE(m->getDimLayer()->isVisible());
    EXPECT_EQ(manager()->getUserEarnedCoins(), coins);
    EXPECT_EQ(records::slotName(manager()->getUserOwnedMultiplayerData(), 0), "Virat Ko");
    EXPECT_EQ(records::slotName(savedSquad(), 0), "Virat Ko");
    EXPECT_EQ(savedUserStats().coins, coins);
}

TEST_F(SquadEditorTest, TheBackKeyClosesThePopupThenThePanelThenLeavesOnce)
{
    ManagePlayers* m = openEditor(0);
    tapItem(m->getUpdateButton(1));
    tapItem(m->getSaveButton());  // no coins: the popup
    ASSERT_TRUE(m->getDimLayer()->isVisible());
    // The key undoes one layer at a time. The edit panel must survive this press, or closing a
    // message would also throw the edit away.
    backKey();
    EXPECT_FALSE(m->getDimLayer()->isVisible());
    EXPECT_EQ(m->getNodeState(), 1);
    backKey();
    EXPECT_EQ(m->getNodeState(), 0);
    EXPECT_TRUE(m->getNextButton()->isVisible());
    // Forgets the switches that opened the editor, so the counts below cover leaving alone.
    engine::clearLog();
    backKey();
    tapItem(m->getBackButton());
    tapItem(m->getNextButton());
    EXPECT_EQ(switchesTo(STATE_MAIN_MENU), 1);
    EXPECT_EQ(allSwitches(), 1);
    seconds(0.5f);
    EXPECT_NE(screen<MainMenuSelection>(), nullptr);
}

TEST_F(SquadEditorTest, CreatingAPlayerIsRefusedWhenTheListIsFull)
{
    ManagePlayers* m = openEditor(5000);
    // Entering the panel this way, without an update button, means a new player: the updating flag
    // stays off and the price starts at the base 200.
    m->nodeSwitch(1);
    EXPECT_FALSE(m->getIsUpdating());
    EXPECT_EQ(m->getPlayerCost(), 200);
    m->getNameField()->setString("Newcomer");
    m->onDoneButton(nullptr);
    EXPECT_EQ(m->getPlayerCount(), 11);
    EXPECT_EQ(m->getPopupLabel()->getString(), "Your Squad Is Full");
    EXPECT_EQ(manager()->getUserEarnedCoins(), 5000);
    // Rows 0 to 10 are taken, so slot 11 is the next one a wrongly accepted player would have
    // landed in.
    EXPECT_EQ(records::slotName(manager()->getUserOwnedMultiplayerData(), 11), "");

    // With a free row the player takes the first free slot and is charged.
    freeTheLastSquadRow();
    // The first editor was built while the squad was full; a new one starts from the squad with
    // its free row.
    ManagePlayers* fresh = ManagePlayers::create();
    fresh->nodeSwitch(1);
    fresh->getNameField()->setString("Newcomer");
    fresh->onDoneButton(nullptr);
    // Ten players plus the new one make eleven again. The newcomer sits in slot 10, and 5000 - 200
    // leaves 4800 in memory and on disk.
    EXPECT_EQ(fresh->getPlayerCount(), 11);
    EXPECT_EQ(records::slotName(manager()->getUserOwnedMultiplayerData(), 10), "Newcomer");
    EXPECT_EQ(manager()->getUserEarnedCoins(), 4800);
    EXPECT_EQ(savedUserStats().coins, 4800);
}
}  // namespace
