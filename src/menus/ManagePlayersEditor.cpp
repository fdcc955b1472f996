// The update node of the own squad editor: renaming one player, his hands and
// bowler type, skill upgrades and the save that pays for them.
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "menus/MainMenu.h"
#include "menus/ManagePlayers.h"
#include "menus/ScreenHelpers.h"
#include "menus/SquadRules.h"

using namespace engine;

namespace {
// Builds and runs the panel on which one squad player is created or edited. It opens through
// nodeSwitch(1) with defaults for a new player, or through onUpdatePlayerButton, which loads a row
// of teamData into working fields. The choice and upgrade buttons change those working fields
// only, and onDoneButton checks them, takes the coins and writes the records. isUpdating and
// selectedRow decide whether a save overwrites a row or appends one. playerCost is the price so
// far: both ways of opening set it to the plain save price, and the upgrade handlers pass it on
// together with the skill.
const char* const kFont = "fonts/ms_gothic.ttf";
const char* const kSelection = "art/selection/";
const char* const kNotEnoughCoins = "There Is No Enough Coins";
const char* const kNoName = "Please Enter The Player's Name";
const char* const kSquadFull = "Your Squad Is Full";
// The edit path and the add path both pass this id, so an own player carries the same team id
// either way.
constexpr int kTeamIdOwnPlayer = TEAM_TBD;

std::string pic(const char* name)
{
    return std::string(kSelection) + name;
}
}  // namespace

// ---- builders
// ------------------------------------------------------------------------------------

void ManagePlayers::buildUpdateNode()
{
    const Size win = Director::getInstance()->getWinSize();
    // The node has to exist before the builders below run, because they add their sprites and
    // labels straight to it.
    updateNode = Node::create();
    updateNode->setVisible(false);
    addChild(updateNode);

    auto* panel = Sprite::create(pic("update_player_bg.png"));
    panel->setPosition(win.width / 2, win.height / 2 + 50);
    updateNode->addChild(panel);
    const Size ps = panel->getContentSize();
    const float px = panel->getPositionX(), py = panel->getPositionY();

    auto* title = Label::create("EDIT NAME", kFont, 50);
    title->setPosition(px - 250, py + 200);
    updateNode->addChild(title);

    // The name starts after the title, so ten wide letters stay inside the panel.
    nameField = ui::TextField::create("Player Name", kFont, 50);
    nameField->setMaxLengthEnabled(true);
    nameField->setMaxLength(squad::kNameCharacters);
    // With the anchor on the left edge the typed name grows to the right and its start stays put.
    // The x below is the title's centre plus half its width plus a gap of 40: a title 240 wide
    // centred at 390 ends at 510, so the name starts at 550.
    nameField->setAnchorPoint(Vec2(0, 0.5f));
    nameField->setPosition(title->getPositionX() + title->getContentSize().width / 2 + 40,
                           py + 200);
    nameField->setEditCallback(
        [this](Ref* sender, ui::TextField::EventType type) { textFieldEvent(sender, type); });
    updateNode->addChild(nameField);

    // The order matters: buildSkillBars reads the positions of buttons that buildChoiceButtons has
    // placed, and the menu below collects pointers that all three builders fill in.
    buildChoiceButtons(px, py, ps);
    buildSkillBars();
    buildSaveAndExit(px, py, ps);

    std::vector<MenuButton*> items(std::begin(choiceButtons), std::end(choiceButtons));
    items.push_back(battingUpgradeButton);
    items.push_back(bowlingUpgradeButton);
    items.push_back(saveButton);
    items.push_back(exitButton);
    updateNode->addChild(menus::menuOf(items));
}

// Places one button, the right-hand batting one, from the panel's size and derives the other
// button positions from it. Moving that first button therefore moves all the rows, and also the
// skill bars that are lined up with them later.
void ManagePlayers::buildChoiceButtons(float px, float py, const Size& ps)
{
    using Handler = void (ManagePlayers::*)(Ref*);
    // Stores each new button under its Choice, which is how the handlers find the place for their
    // mark later. The handler comes as a member pointer, so one click closure serves every choice.
    auto make = [this](Choice c, Handler handler, const char* caption) {
        auto* b = menus::imageButton(pic("manage_player_select_type.png"),
                                     pic("manage_player_select_type.png"),
                                     [this, handler](Ref* s) { (this->*handler)(s); });
        auto* text = Label::create(caption, kFont, 24);
        text->setPosition(b->getContentSize().width / 2, b->getContentSize().height / 2);
        // The caption is centred, so 12 off the width leaves 6 free on either side.
        menus::fitLabelWidth(text, b->getContentSize().width - 12);
        b->addChild(text);
        choiceButtons[c] = b;
        return b;
    };
    MenuButton* batRight =
        make(BAT_RIGHT, &ManagePlayers::onRightHandSelectedForBattingSyleButton, "Right Hand");
    const Size bs = batRight->getContentSize();
    // For a panel 800 wide centred at 640 and a button 150 wide this gives 640 - 360 + 150 = 430,
    // and the second column then stands at 615.
    batRight->setPosition(px - 0.45f * ps.width + bs.width, py + 0.1f * ps.height);
    const float rightX = batRight->getPositionX(), leftX = rightX + 185;
    const float batY = batRight->getPositionY(), bowlY = batY - 90;
    make(BAT_LEFT, &ManagePlayers::onLeftHandSelectedForBattingStyleButton, "Left Hand")
        ->setPosition(leftX, batY);
    make(BOWL_RIGHT, &ManagePlayers::onSetRightHandForBowingStyleButton, "Right Arm")
        ->setPosition(rightX, bowlY);
    make(BOWL_LEFT, &ManagePlayers::onSetLeftHandForBowingStyleButton, "Left Arm")
        ->setPosition(leftX, bowlY);
    // The type row stands lower than the step between the first two rows. With batY 400 and
    // buttons 60 high, bowlY is 310 and typeY is 310 - 60 - 85 = 165.
    const float typeY = bowlY - bs.height - 85;
    MenuButton* none = make(TYPE_NONE, &ManagePlayers::onSetBowlerTypeNoneButton, "None");
    none->setPosition(rightX, typeY);
    MenuButton* fast = make(TYPE_FAST, &ManagePlayers::onSetBowlerTypeFastButton, "Fast");
    fast->setPosition(leftX, typeY);
    MenuButton* leg = make(TYPE_LEG_SPIN, &ManagePlayers::onSetBowlerTypeLegSpinButton, "Leg Spin");
    leg->setPosition(fast->getPositionX() + 180, typeY);
    make(TYPE_OFF_SPIN, &ManagePlayers::onSetBowlerTypeOffSpinButton, "Off Spin")
        ->setPosition(leg->getPositionX() + 250, typeY);
    MenuButton* medium =
        make(TYPE_MEDIUM_FAST, &ManagePlayers::onSetBowlerTypeMediumFastButton, "Medium");
    // The fifth type starts a second line under "None". All choices use the same picture, so the
    // drop is 1.45 button heights, or 87 for a button 60 high.
    medium->setPosition(rightX, typeY - bs.height / 2 - 0.95f * medium->getContentSize().height);

    // What each row of buttons chooses, between the frame and the row's first button.
    const std::pair<const char*, float> captions[3] = {
        {"Batting", batY}, {"Bowling", bowlY}, {"Type", typeY}};
    const float captionX = px - ps.width / 2 + 36;
    for (const auto& [text, y] : captions)
    {
        auto* caption = Label::create(text, "fonts/tahomabd.ttf", 20);
        caption->setAnchorPoint(Vec2(0, 0.5f));
        caption->setPosition(captionX, y);
        // The room for a caption ends 8 short of the first button's left edge. With captionX 276,
        // rightX 430 and a button 150 wide it is 430 - 75 - 8 - 276 = 71.
        menus::fitLabelWidth(caption, rightX - bs.width / 2 - 8 - captionX);
        updateNode->addChild(caption);
    }

    // One mark per group: 0 is the batting hand, 1 the bowling arm, 2 the bowler type. moveMark
    // takes the same numbers.
    for (int group = 0; group < 3; ++group)
    {
        marks[group] = Sprite::create(pic("manage_player_select_type_glow.png"));
        // The menu with the buttons is added after these marks, so they need the higher z to be
        // drawn over it.
        updateNode->addChild(marks[group], 3);
    }
    moveMark(0, choiceButtons[BAT_RIGHT]);
    moveMark(1, choiceButtons[BOWL_RIGHT]);
    moveMark(2, choiceButtons[TYPE_NONE]);
}

// Index 0 is batting and 1 is bowling in skillBars, skillFills and both rect arrays. Each bar
// shares the height of the row of buttons it belongs to.
void ManagePlayers::buildSkillBars()
{
    const float x = choiceButtons[BAT_LEFT]->getPositionX() + 350;
    const float ys[2] = {choiceButtons[BAT_LEFT]->getPositionY(),
                         choiceButtons[BOWL_LEFT]->getPositionY()};
    // Pointers to the two members let the loop fill differently named buttons by index.
    MenuButton** upgrades[2] = {&battingUpgradeButton, &bowlingUpgradeButton};
    for (int i = 0; i < 2; ++i)
    {
        skillBars[i] = Sprite::create(pic("manage_player_skill_bar.png"));
        skillBars[i]->setPosition(x, ys[i]);
        updateNode->addChild(skillBars[i]);
        const Size bar = skillBars[i]->getContentSize();
        skillFills[i] = Sprite::create(pic("manage_player_skill_bar_fill.png"));
        // Anchored at its left edge, the fill keeps its start at the bar's left end when
        // drawSkillBar narrows it.
        skillFills[i]->setAnchorPoint(Vec2(0, 0.5f));
        skillFills[i]->setPosition(0, bar.height / 2);
        skillBars[i]->addChild(skillFills[i]);
        // The uncut rect is kept as the measure for every later draw. Scaling the shown rect
        // instead would shrink the bar further with each call.
        skillFullRects[i] = skillFills[i]->getTextureRect();
        skillShownRects[i] = skillFullRects[i];

        auto* up = menus::imageButton(pic("manage_player_update.png"),
                                      pic("manage_player_update_glow.png"), [this, i](Ref* s) {
                                          if (i == 0)
                                              onUpdateBattingSkillsButton(s);
                                          else
                                              onUpdateBowlingSkillsButton(s);
                                      });
        // The button's left edge lies 10 past the bar's right end: for a bar 200 wide at x 900 and
        // a button 60 wide, the centre is 900 + 100 + 10 + 30 = 1040.
        up->setPosition(x + bar.width / 2 + 10 + up->getContentSize().width / 2, ys[i]);
        *upgrades[i] = up;
    }
}

void ManagePlayers::buildSaveAndExit(float px, float py, const Size& ps)
{
    saveButton = menus::imageButton(pic("manage_update_player_save.png"),
                                    pic("manage_update_player_save_glow.png"),
                                    [this](Ref* s) { onDoneButton(s); });
    const Size ss = saveButton->getContentSize();
    // The button hangs below the panel. Its centre is 0.65 of its height under the bottom edge, so
    // a button 100 high leaves a gap of 15.
    saveButton->setPosition(px, py - ps.height / 2 - 0.65f * ss.height);
    auto* save = Label::create("SAVE", kFont, 40);
    save->setAnchorPoint(Vec2(0, 0.5f));
    save->setPosition(30, ss.height / 2);
    saveButton->addChild(save);
    // The text is only a first filling: both ways of opening the panel call showCost, which
    // replaces it with playerCost.
    costLabel = Label::create("200", kFont, 40);
    costLabel->setAnchorPoint(Vec2(0, 0.5f));
    costLabel->setPosition(ss.width / 2 + 5, ss.height / 2);
    saveButton->addChild(costLabel);

    exitButton = menus::imageButton(pic("update_player_exit.png"), pic("update_player_exit.png"),
                                    [this](Ref* s) { onExitUpdateNodeButton(s); });
    const Size es = exitButton->getContentSize();
    // The same 0.65 factor, used inwards, keeps the exit button inside the top right corner with a
    // margin of 0.15 of its own size.
    exitButton->setPosition(px + ps.width / 2 - 0.65f * es.width,
                            py + ps.height / 2 - 0.65f * es.height);
}

// ---- small views
// -------------------------------------------------------------------------------------

void ManagePlayers::drawSkillBar(int which, int skill)
{
    // Cuts the fill's texture rect to skill percent of its full width: a rect 300 wide shows 120
    // at skill 40 and nothing at 0. The value is not clamped here, so callers must pass 0 to 100.
    const Rect& full = skillFullRects[which];
    skillShownRects[which] =
        Rect(full.origin.x, full.origin.y, full.size.width * static_cast<float>(skill) / 100.0f,
             full.size.height);
    skillFills[which]->setTextureRect(skillShownRects[which]);
}

void ManagePlayers::showCost()
{
    costLabel->setString(MainstateManager::convertIntToString(playerCost));
}

void ManagePlayers::showCoins()
{
    // The label is fitted again on each change, since a longer number may need more room than the
    // last one.
    menus::setFittedString(
        coinsLabel,
        MainstateManager::convertIntToString(MainstateManager::getInstance()->getUserEarnedCoins()),
        coinsLabelMaxWidth);
}

void ManagePlayers::moveMark(int group, MenuButton* onto)
{
    // Copying the position is right only while the buttons' menu has no offset of its own inside
    // updateNode, where the marks live.
    marks[group]->setPosition(onto->getPosition());
}

void ManagePlayers::showListButtons(bool shown)
{
    // These two belong to the squad list. They are hidden when a row is opened for editing and
    // come back on exit or after a completed save.
    backButton->setVisible(shown);
    nextButton->setVisible(shown);
}

void ManagePlayers::showPopup(const std::string& message)
{
    dimLayer->setVisible(true);
    popupBox->setVisible(true);
    popupLabel->setVisible(true);
    popupLabel->setString(message);
    okButton->setVisible(true);
    // With the exit button off, the panel cannot be closed from under the message. hidePopup turns
    // it on again, so the two calls must stay paired.
    exitButton->setEnabled(false);
}

void ManagePlayers::hidePopup()
{
    dimLayer->setVisible(false);
    popupBox->setVisible(false);
    popupLabel->setVisible(false);
    okButton->setVisible(false);
    exitButton->setEnabled(true);
}

// ---- opening and closing
// -----------------------------------------------------------------------------

void ManagePlayers::nodeSwitch(int state)
{
    // State 0 returns to the squad list and state 1 opens the panel for a new player; any other
    // value changes nothing. Editing an existing row does not come through here, because state 1
    // resets the working fields.
    if (state == 0)
    {
        nodeState = 0;
        squadNode->setVisible(true);
        updateNode->setVisible(false);
        // Ends text input, so the keyboard does not stay attached to a field that is now hidden.
        nameField->detachWithIME();
    }
    else if (state == 1)
    {
        nodeState = 1;
        squadNode->setVisible(false);
        updateNode->setVisible(true);
        resetCreatePlayerData();
    }
}

void ManagePlayers::resetCreatePlayerData()
{
    // Clearing this flag is what makes the next save append a player instead of overwriting
    // selectedRow.
    isUpdating = false;
    battingSkill = bowlingSkill = defaultSkill;
    // A new player pays the price of a save, not what the last edit added up to.
    playerCost = squad::kSaveCost;
    showCost();
    nameField->setPlaceHolder("enter name");
    nameField->setString("");
    drawSkillBar(0, battingSkill);
    drawSkillBar(1, bowlingSkill);
}

void ManagePlayers::onUpdatePlayerButton(Ref* sender)
{
    auto* item = dynamic_cast<Node*>(sender);
    if (!item)
        return;
    // The tag of the tapped item is its row number, used below as the index into the arrays of
    // teamData.
    const int row = item->getTag();
    if (!rowAnswers(row, squad::kUpdateBandTop))
        return;
    selectedRow = row;
    showListButtons(false);
    // Together with selectedRow this directs both textFieldEvent and onDoneButton to the opened
    // row.
    isUpdating = true;
    squadNode->setVisible(false);
    updateNode->setVisible(true);

    nameField->setPlaceHolder("Player Name");
    nameField->setString(records::slotName(teamData, row));
    // The stored ratings are floats while the panel works on whole skill points; onDoneButton
    // casts them back when it saves.
    battingSkill = squad::skillFromRating(teamData.batting[row]);
    bowlingSkill = squad::skillFromRating(teamData.bowling[row]);
    drawSkillBar(0, battingSkill);
    drawSkillBar(1, bowlingSkill);
    // The price starts afresh, so upgrades chosen in an edit that was left without saving are not
    // charged now.
    playerCost = squad::kSaveCost;
    showCost();

    // The button handlers are reused to load the row, since each sets a field and moves its mark
    // in one go. They ignore the sender, so nullptr will do.
    if (teamData.rightHandBat[row])
        onRightHandSelectedForBattingSyleButton(nullptr);
    else
        onLeftHandSelectedForBattingStyleButton(nullptr);
    if (teamData.rightArmBowl[row])
        onSetRightHandForBowingStyleButton(nullptr);
    else
        onSetLeftHandForBowingStyleButton(nullptr);
    switch (teamData.bowlerType[row])
    {
        case BOWLER_TYPE_NONE:
            onSetBowlerTypeNoneButton(nullptr);
            break;
        case BOWLER_TYPE_FAST:
            onSetBowlerTypeFastButton(nullptr);
            break;
        case BOWLER_TYPE_LEG_SPIN:
            onSetBowlerTypeLegSpinButton(nullptr);
            break;
        case BOWLER_TYPE_OFF_SPIN:
            onSetBowlerTypeOffSpinButton(nullptr);
            break;
        case BOWLER_TYPE_MEDIUM_FAST:
            onSetBowlerTypeMediumFastButton(nullptr);
            break;
        default:
            break;
    }
    // Set directly and not through nodeSwitch(1), which would call resetCreatePlayerData and wipe
    // the values just loaded.
    nodeState = 1;
}

void ManagePlayers::onExitUpdateNodeButton(Ref*)
{
    // Leaves without paying: no coins are taken and teamData keeps its old values.
    nodeSwitch(0);
    showListButtons(true);
    // A deletion in the name field may have left this flag set.
    ignoreBackKey = false;
}

// ---- choices
// -----------------------------------------------------------------------------------------

void ManagePlayers::onRightHandSelectedForBattingSyleButton(Ref*)
{
    // Like the other choice handlers, this changes a working field and its mark only; teamData
    // waits for onDoneButton.
    isRightHandBat = true;
    moveMark(0, choiceButtons[BAT_RIGHT]);
}

void ManagePlayers::onLeftHandSelectedForBattingStyleButton(Ref*)
{
    isRightHandBat = false;
    moveMark(0, choiceButtons[BAT_LEFT]);
}

void ManagePlayers::onSetRightHandForBowingStyleButton(Ref*)
{
    isRightArmBowl = true;
    moveMark(1, choiceButtons[BOWL_RIGHT]);
}

void ManagePlayers::onSetLeftHandForBowingStyleButton(Ref*)
{
    isRightArmBowl = false;
    moveMark(1, choiceButtons[BOWL_LEFT]);
}

void ManagePlayers::onSetBowlerTypeNoneButton(Ref*)
{
    // The five type handlers share mark 2, so choosing one type takes the mark off the previous
    // one.
    bowlerType = BOWLER_TYPE_NONE;
    moveMark(2, choiceButtons[TYPE_NONE]);
}

void ManagePlayers::onSetBowlerTypeFastButton(Ref*)
{
    bowlerType = BOWLER_TYPE_FAST;
    moveMark(2, choiceButtons[TYPE_FAST]);
}

void ManagePlayers::onSetBowlerTypeLegSpinButton(Ref*)
{
    bowlerType = BOWLER_TYPE_LEG_SPIN;
    moveMark(2, choiceButtons[TYPE_LEG_SPIN]);
}

void ManagePlayers::onSetBowlerTypeOffSpinButton(Ref*)
{
    bowlerType = BOWLER_TYPE_OFF_SPIN;
    moveMark(2, choiceButtons[TYPE_OFF_SPIN]);
}

void ManagePlayers::onSetBowlerTypeMediumFastButton(Ref*)
{
    bowlerType = BOWLER_TYPE_MEDIUM_FAST;
    moveMark(2, choiceButtons[TYPE_MEDIUM_FAST]);
}

void ManagePlayers::onUpdateBattingSkillsButton(Ref*)
{
    // A refused upgrade leaves the bar and the price label as they are. An accepted one takes no
    // coins yet: the sum is charged in onDoneButton. Batting and bowling add to the same
    // playerCost.
    if (!squad::upgradeSkill(battingSkill, playerCost))
        return;
    drawSkillBar(0, battingSkill);
    showCost();
}

void ManagePlayers::onUpdateBowlingSkillsButton(Ref*)
{
    if (!squad::upgradeSkill(bowlingSkill, playerCost))
        return;
    drawSkillBar(1, bowlingSkill);
    showCost();
}

// ---- the name
// --------------------------------------------------------------------------------------------

void ManagePlayers::textFieldEvent(Ref*, ui::TextField::EventType type)
{
    // A new player's name belongs to the first free row, which is playerCount. With a full list
    // that index equals kRows, and the range checks below keep it from writing past the end.
    const int row = isUpdating ? selectedRow : playerCount;
    switch (type)
    {
        case ui::TextField::EventType::INSERT_TEXT:
            if (row >= 0 && row < squad::kRows)
                playerNames[row] = nameField->getString();
            ignoreBackKey = false;
            break;
        case ui::TextField::EventType::DELETE_BACKWARD:
            if (row >= 0 && row < squad::kRows)
                playerNames[row] = nameField->getString();
            // The flag stays set until the next insertion, an exit or a completed save clears it.
            ignoreBackKey = true;
            break;
        default:
            break;
    }
}

// ---- saving
// ------------------------------------------------------------------------------------------------

void ManagePlayers::onDoneButton(Ref*)
{
    MainstateManager* state = MainstateManager::getInstance();
    // Every press marks the squad tutorial as seen. Saved through the main
    // menu, which keeps the player's own in-match tutorial flags while online
    // play has them marked done.
    state->gameTutorialRms.squadTutorialStep = 99;
    MainMenuSelection::saveGameTutorial();

    // The name is what the field shows now, as a squad slot can hold it.
    const std::string name = squad::cleanName(nameField->getString());
    if (name.empty())
    {
        showPopup(kNoName);
        return;
    }
    // The checks run before anything is charged or stored, and a refusal leaves the panel open
    // with its entries. Having exactly the price is enough: 200 coins pay a price of 200, 199 do
    // not.
    if (playerCost > state->getUserEarnedCoins())
    {
        showPopup(kNotEnoughCoins);
        return;
    }
    // An edit is exempt because it reuses its row and needs no free one.
    if (!isUpdating && playerCount >= squad::kRows)
    {
        showPopup(kSquadFull);
        return;
    }

    // Two records, the coins and the own squad, saved as one step: a stop or a
    // failed save never charges for nothing nor gives the player free (a player
    // who finds no place gets his price back in the same step).
    recordio::SaveGroup purchase;
    // The balance was compared above, but the squad is touched only if the charge itself reports
    // success.
    if (!state->decrementCoins(playerCost))
    {
        showPopup(kNotEnoughCoins);
        return;
    }
    const GameModes mode = state->getGamemode();
    if (isUpdating)
    {
        const int row = selectedRow;
        // State 0 does not reset the working fields, so the skills and choices can still be read
        // below after the panel has closed.
        nodeSwitch(0);
        isUpdating = false;
        showListButtons(true);
        // teamData and the row's labels are this screen's own copy; the update call further down
        // passes the same values to the state for the current mode.
        teamData.batting[row] = static_cast<float>(battingSkill);
        teamData.bowling[row] = static_cast<float>(bowlingSkill);
        teamData.rightHandBat[row] = isRightHandBat;
        teamData.rightArmBowl[row] = isRightArmBowl;
        teamData.bowlerType[row] = bowlerType;
        playerNames[row] = name;
        fillRowLabels(row, name, teamData.batting[row], teamData.bowling[row]);
        if (mode == WORLD_TOUR)
            state->updateUserOwnedWorldTourPlayers(
                row, name, static_cast<float>(battingSkill), static_cast<float>(bowlingSkill),
                isRightHandBat, isRightArmBowl, bowlerType, kTeamIdOwnPlayer, -1);
        else
            state->updateMultiplayerPlayer(row, name, static_cast<float>(battingSkill),
                                           static_cast<float>(bowlingSkill), isRightHandBat,
                                           isRightArmBowl, bowlerType, kTeamIdOwnPlayer, -1);
    }
    else
    {
        // This must precede addPlayer, which raises playerCount on success; afterwards the index
        // would point one row too far.
        playerNames[playerCount] = name;
        if (!addPlayer(name, static_cast<float>(battingSkill), static_cast<float>(bowlingSkill),
                       isRightHandBat, isRightArmBowl, bowlerType, kTeamIdOwnPlayer, -1))
        {
            state->incrementCoins(playerCost);  // nothing was added: the price back
            showCoins();
            showPopup(kSquadFull);
            return;
        }
        nodeSwitch(0);
        battingSkill = bowlingSkill = defaultSkill;
        showListButtons(true);
    }

    // Reached only after a successful edit or addition, so the label shows the balance with the
    // price taken off.
    showCoins();
    ignoreBackKey = false;
    loadSelectedPlayerIds();
}

// Creates the record first and touches the list only if that worked, so a false return leaves
// playerCount and the visible rows unchanged. onDoneButton relies on this when it gives the price
// back.
bool ManagePlayers::addPlayer(std::string name, float batting, float bowling, bool rightHandBat,
                              bool rightArmBowl, int type, int teamId, int extraIndex)
{
    const int n = playerCount;
    if (n >= squad::kRows)
    {
        engine::log("ManagePlayers: the list is full, no player added");
        return false;
    }
    // A negative result means no player was created.
    if (MainstateManager::getInstance()->createNewMultiplayerPlayer(
            name, batting, bowling, rightHandBat, rightArmBowl, type, teamId, extraIndex) < 0)
        return false;
    showRow(n, true);
    fillRowLabels(n, squad::cleanName(name), batting, bowling);
    // The old count was the new player's row index, so it rises only once that row is filled. The
    // rows are then arranged with the new count.
    playerCount = n + 1;
    reArrangeUserOwnedPlayerRowsPosition(n + 1);
    return true;
}

// Fills a row for display only, for example "Player 3" with both ratings at 10; neither teamData
// nor a record is written.
void ManagePlayers::setTemporaryPlayerData(int index)
{
    if (index < 0 || index >= squad::kRows)
        return;
    showRow(index, true);
    fillRowLabels(index, "Player " + MainstateManager::convertIntToString(index), 10.0f, 10.0f);
    // The cap keeps the count within the rows even if this is called more often than there are
    // rows.
    playerCount = std::min(playerCount + 1, squad::kRows);
    reArrangeUserOwnedPlayerRowsPosition(playerCount);
}

void ManagePlayers::loadPlayerDetails(int team)
{
    // Emptied first, so players of a team loaded earlier do not stay in the list handed to the
    // reader.
    playerDetails.clear();
    const TeamName t = MainstateManager::getTeamnameById(team);
    PlayerDataReader::ReadXmlData("PlayerData/" + t.fileName, &playerDetails);
}
