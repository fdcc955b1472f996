/*
 * Keeps the batting order, the index of its next free place, the rows already picked and the
 * figures read from the statistics in step with one another. enableBatsmanSelection() starts a
 * choice: the computer's next player is sent at once, while the user gets the list. A user's pick
 * runs through onSelectBatsman(), refreshBattingOrder() and updateLocalScorecard(), and
 * onCompleted() later hands control back to the match. The countdown ends in that same path,
 * whereas autoplay takes the next player straight from the stored order. Picked players reach the
 * match through playerPickerPort().
 */
#include "scoring/BatsmanSelectionState.h"

#include <algorithm>

#include "competitions/TournamentManager.h"
#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/RecordIO.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "play/GameplayStates.h"
#include "scoring/ScoringPort.h"
#include "scoring/ScoringRules.h"

using namespace engine;

namespace {
const char* const kClick = "audio/button_sound.mp3";
// Seconds between the last pick and onCompleted(), run as an action on this layer.
const float kClosingDelay = 0.05f;

MainstateManager* msm()
{
    return MainstateManager::getInstance();
}
}  // namespace

// Returns null if init() fails; the half-built picker is deleted here, so autorelease() is reached
// only by a complete one.
BatsmanSelectionState* BatsmanSelectionState::create()
{
    auto* picker = new BatsmanSelectionState();
    if (picker->init())
    {
        picker->autorelease();
        return picker;
    }
    delete picker;
    return nullptr;
}

bool BatsmanSelectionState::init()
{
    if (!Layer::init())
        return false;
    selectedRow = -1;
    openersDone = false;
    nextOrderIndex = 0;
    upgradePrice = 0;
    countdownClock = 0;
    countdownActive = false;

    MainstateManager* m = msm();
    // Maps a list row to the player's slot in the owned squad; the upgrade code needs the slot,
    // not the row.
    m->getSelectedPlayers(selectedSquadIds);
    const bool userBats = m->getIsUserBatting();

    Texts texts;
    texts.title = "SELECT BATSMAN";
    texts.heads[0] = "PLAYERS";
    texts.heads[1] = "BATSMAN TYPE";
    texts.heads[2] = "BATSMAN SKILL";
    texts.nameFont = "fonts/ms_gothic.ttf";
    texts.icon = "art/selection/player_selection_bat_icon.png";
    texts.iconInset = 50;
    texts.skillBoxShift = 0.4f;
    buildPicker(texts, userBats ? m->getSelectedPlayerTeam() : m->getSelectedOpponentTeam());

    for (int i = 0; i < kRows; ++i)
    {
        rowPicked[i] = false;
        battingOrder[i] = i;
    }
    // Must come before the next loop, which reads the battingStats filled here.
    refreshSide();
    // Players who had batted before this scene was built are drawn faded.
    for (int i = 0; i < kRows; ++i)
    {
        if (battingStats[i].battingStatus != BATSMAN_DID_NOT_BAT)
        {
            rowBars[i]->setOpacity(155);
            rowPicked[i] = true;
        }
    }
    placeHighlight(0);

    prompt = Label::create("Select Opener Batsman", "fonts/tahomabd.ttf", 35);
    prompt->setAnchorPoint(Vec2(0.0f, 0.5f));
    prompt->setPosition(10, 50);
    prompt->setVisible(false);
    addChild(prompt);

    registerTouch();
    // During the computer's innings the layer exists but takes no touches.
    setTouchOn(userBats);
    return true;
}

// Reads the side now batting afresh, then redraws the rows from its figures: at the crease, out,
// or still available. It leaves rowPicked, the order and the index alone.
void BatsmanSelectionState::refreshSide()
{
    MainstateManager* m = msm();
    const bool userBats = m->getIsUserBatting();
    players = elevenOf(userBats ? m->getSelectedPlayersData() : m->getAiteamData());
    if (userBats)
        m->playerStatistics->getUserTeamStats(battingStats);
    else
        m->playerStatistics->getAiTeamStats(battingStats);
    setSide(userBats ? m->getSelectedPlayerTeam() : m->getSelectedOpponentTeam());
    for (int i = 0; i < kRows; ++i)
    {
        // elevenOf() has to supply at least kRows players, because the rows index the vector
        // directly.
        const PLayerDetails& p = players[static_cast<size_t>(i)];
        setRow(i, p.name, p.battingHand, p.battingAvg, true);
        const int status = battingStats[i].battingStatus;
        if (status == BATSMAN_BATTING)
            showAtCrease(i);
        else
            setRowLook(i, status == BATSMAN_OUT ? ROW_DISABLED : ROW_ACTIVE);
    }
}

void BatsmanSelectionState::enableBatsmanSelection()
{
    PlayerPickerPort& port = playerPickerPort();
    port.enablePauseBtn(false);
    port.showFieldSettings(false);
    MainstateManager* m = msm();
    if (!m->getIsUserBatting())
    {
        // The index counts players sent in, so 0 to 10 are valid places and 11 means nobody is
        // left.
        if (nextOrderIndex > 10)
        {
            engine::log("BatsmanSelection: the whole side has batted");
            return;
        }
        // Place and squad position are the same number for the computer: with the index at 2,
        // player 2 goes in and the index becomes 3.
        battingOrder[nextOrderIndex] = nextOrderIndex;
        port.setSelectedBatsman(nextOrderIndex);
        ++nextOrderIndex;
        m->currentMatchRms.newBowlerPending = false;
        m->currentMatchRms.nextBattingOrderIndex = nextOrderIndex;
    }
    else
    {
        countdownClock = 0;
        // Marks the choice as open in the record until onSelectBatsman() clears it.
        m->currentMatchRms.isSelectionPending = true;
        setVisible(true);
        // Turns touch on and also starts the countdown from zero.
        disableTouch(false);
        port.setPauseState(PAUSE_PICKER);
    }
    updateLocalScorecard();
}

void BatsmanSelectionState::updateBatsmanSelection()
{
    if (stepCountdown())
    {
        autoSelectBatsman();
        // The list closes only after kClosingDelay, so the countdown is stopped here at once and
        // cannot run out a second time in between.
        countdownActive = false;
        countdownClock = 0;
    }
}

// Touch and countdown go together: passing false enables both, passing true stops both, and either
// way the clock restarts from zero.
void BatsmanSelectionState::disableTouch(bool off)
{
    setTouchOn(!off);
    countdownActive = !off;
    countdownClock = 0;
    const Size win = Director::getInstance()->getWinSize();
    playerPickerPort().displayCountDownTimer(Vec2(80, win.height / 2 - 20), false);
}

void BatsmanSelectionState::loadPlayerDetails()
{
    // Online both innings share the picker: the flag, the names, the hands, the
    // skill bars and the row looks all follow the side now batting.
    refreshSide();
}

// Takes the order, openers flag and index from the record, but only if the stored order passes the
// validity check. Otherwise all three keep their present values and a line is logged.
void BatsmanSelectionState::loadBatsmanSelection()
{
    MainstateManager* m = msm();
    const SingleMatchRms& rms = m->currentMatchRms;
    if (scoring::isValidBattingOrder(rms.battingOrder))
    {
        for (int i = 0; i < kRows; ++i)
            battingOrder[i] = m->getIsUserBatting() ? rms.battingOrder[i] : i;
        openersDone = rms.openersDone;
        // kRows itself is allowed, as it means the whole side has been sent in; a stored -1
        // becomes 0.
        nextOrderIndex = std::clamp(rms.nextBattingOrderIndex, 0, kRows);
    }
    else
    {
        engine::log("BatsmanSelection: stored batting order ignored");
    }
    prompt->setVisible(!openersDone);
}

// Resets the order, index and flag for a new innings. The picked rows and their looks are cleared
// separately by reloadBatsmanSelection().
void BatsmanSelectionState::resetBatsmanSelection()
{
    MainstateManager* m = msm();
    SingleMatchRms& rms = m->currentMatchRms;
    for (int i = 0; i < kRows; ++i)
    {
        battingOrder[i] = i;
        // In the first innings, index 0, the order in the record is left untouched; from the
        // second on it goes back to squad order.
        if (m->getCurrentInningsIndex() > 0)
            rms.battingOrder[i] = i;
    }
    openersDone = false;
    nextOrderIndex = 0;
    rms.nextBattingOrderIndex = 0;
    rms.openersDone = false;
    rms.isSelectionPending = true;
}

// Makes every row selectable again and asks for an opener. The batting order and its index are not
// changed here.
void BatsmanSelectionState::reloadBatsmanSelection()
{
    selectedRow = -1;
    openersDone = false;
    prompt->setString("Select Opening Batsman");
    highlight->setVisible(false);
    for (int i = 0; i < kRows; ++i)
    {
        rowPicked[i] = false;
        setRowLook(i, ROW_ACTIVE);
        rowBars[i]->setOpacity(255);
    }
}

void BatsmanSelectionState::showAtCrease(int row)
{
    setRowLook(row, ROW_SELECTED);
    rowBars[row]->setOpacity(155);
}

void BatsmanSelectionState::mirrorOrderIntoRecord()
{
    SingleMatchRms& rms = msm()->currentMatchRms;
    for (int i = 0; i < kRows; ++i) rms.battingOrder[i] = battingOrder[i];
    rms.nextBattingOrderIndex = nextOrderIndex;
}

// Sends in the player already standing at the next place of the order, without opening the list.
// If place 3 holds player 5, player 5 goes in and the index becomes 4.
void BatsmanSelectionState::autoplayBatsmanSelection()
{
    if (nextOrderIndex > 10)
    {
        engine::log("BatsmanSelection: the whole side has batted");
        return;
    }
    const int player = battingOrder[nextOrderIndex];
    playerPickerPort().setSelectedBatsman(player);
    if (player >= 0 && player < kRows)
        rowPicked[player] = true;
    ++nextOrderIndex;
    // The record follows, so a match saved after autoplay resumes with the next batsman.
    if (msm()->getIsUserBatting())
        mirrorOrderIntoRecord();
    else
        msm()->currentMatchRms.nextBattingOrderIndex = nextOrderIndex;
}

void BatsmanSelectionState::getBattingOrder(int* out) const
{
    for (int i = 0; i < kRows; ++i) out[i] = battingOrder[i];
}

void BatsmanSelectionState::onRowTouched(int row)
{
    if (rowPicked[row] || battingStats[row].battingStatus != BATSMAN_DID_NOT_BAT)
    {
        // Touching a player who is unavailable drops the current choice, so pressing Select
        // afterwards does nothing but play the click.
        selectedRow = -1;
        return;
    }
    placeHighlight(row);
    prompt->setString("Select Any Batsman");
    showUpdateBtn();
}

// Handles one pick. At the start of an innings it runs twice: the first pick sets openersDone and
// leaves the list open for the non-striker, the second finds the flag set and schedules the
// closing. After a wicket the flag is already set, so a single pick closes the list. The sender is
// not used, which lets autoSelectBatsman() pass null.
void BatsmanSelectionState::onSelectBatsman(Ref*)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    if (selectedRow < 0 || selectedRow >= kRows)
        return;
    PlayerPickerPort& port = playerPickerPort();
    // Copied because the calls below can move or clear the selection before the method ends.
    const int row = selectedRow;
    prompt->setString("Select Non-Striker Batsman");
    if (openersDone)
    {
        prompt->setVisible(false);
        prompt->setString("Select Any Batsman");
        runAction(Sequence::create(DelayTime::create(kClosingDelay),
                                   CallFunc::create([this] { onCompleted(); }), nullptr));
        if (port.getIsTutorialCreated())
            port.enableBatsmanSelectionTutorial(false);
    }
    // Has to be set before updateLocalScorecard(), which would otherwise offer the same row again.
    rowPicked[row] = true;
    port.setSelectedBatsman(row);
    openersDone = true;
    highlight->setVisible(false);
    showAtCrease(row);
    refreshBattingOrder(row);
    // Hidden before the scorecard update, because that update places the highlight on the next
    // free row.
    hideChoice();
    updateLocalScorecard();
    SingleMatchRms& rms = msm()->currentMatchRms;
    rms.isSelectionPending = false;
    rms.openersDone = openersDone;
    if (port.getIsTutorialCreated())
        port.selectNextOpener();
}

// Undoes what enableBatsmanSelection() set up for the user: touch and countdown off, list hidden,
// pause button and field settings back, and the match running again.
void BatsmanSelectionState::onCompleted()
{
    prompt->setVisible(true);
    PlayerPickerPort& port = playerPickerPort();
    port.setPauseGameplayUpdate(false);
    disableTouch(true);
    setVisible(false);
    port.enablePauseBtn(true);
    port.showFieldSettings(true);
    port.setPauseState(PAUSE_NONE);
    port.setIsWaitingForPlayer(false);
}

void BatsmanSelectionState::autoSelectBatsman()
{
    // Counted before the loop, since the first pick sets openersDone. With no opener chosen two
    // are picked; if the user chose one before time ran out, only the other is.
    const int picks = openersDone ? 1 : 2;
    for (int k = 0; k < picks; ++k)
    {
        updateLocalScorecard();
        int row = -1;
        // Takes the lowest free row, even when the user had highlighted a different one without
        // confirming it.
        for (int i = 0; i < kRows && row < 0; ++i)
            if (!rowPicked[i] && battingStats[i].battingStatus == BATSMAN_DID_NOT_BAT)
                row = i;
        if (row < 0)
            return;
        selectedRow = row;
        onSelectBatsman(nullptr);
    }
}

// Enters the player at the current place, and only then moves the index on. The order and the
// index are both written to the record, so a resumed match finds them matching.
void BatsmanSelectionState::refreshBattingOrder(int player)
{
    scoring::placeInBattingOrder(battingOrder, nextOrderIndex, player);
    SingleMatchRms& rms = msm()->currentMatchRms;
    for (int i = 0; i < kRows; ++i) rms.battingOrder[i] = battingOrder[i];
    if (nextOrderIndex < kRows)
        ++nextOrderIndex;
    rms.nextBattingOrderIndex = nextOrderIndex;
}

// Rereads the figures, updates the looks of players who are out or at the crease, and offers the
// first free row. With rows 0 and 1 used, the highlight goes to row 2.
void BatsmanSelectionState::updateLocalScorecard()
{
    MainstateManager* m = msm();
    // The figures of the side that bats now, whoever it is.
    if (m->getIsUserBatting())
        m->playerStatistics->getUserTeamStats(battingStats);
    else
        m->playerStatistics->getAiTeamStats(battingStats);
    bool placed = false;
    for (int i = 0; i < kRows; ++i)
    {
        const int status = battingStats[i].battingStatus;
        // rowPicked is checked besides the status, so a player just chosen is passed over even if
        // his figures still say he has not batted.
        if (status == BATSMAN_DID_NOT_BAT && !rowPicked[i] && !placed)
        {
            placeHighlight(i);
            placed = true;
        }
        if (status == BATSMAN_OUT)
            setRowLook(i, ROW_DISABLED);
        else if (status == BATSMAN_BATTING)
            showAtCrease(i);
    }
    if (!placed)
        hideChoice();
}

void BatsmanSelectionState::showUpdateBtn()
{
    // Cleared first, so that on an early return the upgrade button finds no price and does
    // nothing.
    upgradePrice = 0;
    if (msm()->getGamemode() != TOURNMENT_IPL2016 || selectedRow < 0)
        return;
    // The fraction is dropped: a skill of 29.8 counts as 29 and brings up the hint.
    const int s = static_cast<int>(msm()->getUserOwnedPlayerBatting(selectedSquadIds[selectedRow]));
    if (s < 30)
    {
        prompt->setString("Batsman Has Less Skill, Click Batting To Improve +5");
        prompt->setVisible(true);
    }
    // A skill of 20 costs 5 * 20 + 15 = 115 coins and 44 costs 235; from 45 up the price is 0,
    // which means no upgrade is offered.
    upgradePrice = s < 45 ? 5 * s + 15 : 0;
}

void BatsmanSelectionState::onUpdateBattingButton(Ref*)
{
    MainstateManager* m = msm();
    if (selectedRow < 0 || upgradePrice <= 0)
        return;
    if (m->getUserEarnedCoins() < upgradePrice)
    {
        prompt->setString("Insufficient Coins");
        return;
    }
    const TeamName team =
        MainstateManager::getTeamnameById(TournamentManager::getInstance()->getSelectedUserTeam());
    const int slot = selectedSquadIds[selectedRow];
    // Two records, the coins and the own team, saved as one step: a stop or a
    // failed save never charges for nothing nor gives the upgrade free.
    {
        recordio::SaveGroup purchase;
        // The coins are taken before the team is changed, and a refusal leaves the team as it was.
        if (!m->decrementCoins(upgradePrice))
        {
            prompt->setString("Insufficient Coins");
            return;
        }
        m->updateUserOwnedTeam("ipl_" + team.fileName, slot, 5, 0);
    }
    // The squad data is rebuilt and read again before the new price is set. If the skill rose from
    // 20 to 25, the next upgrade costs 140 instead of 115.
    m->updateWithSelectedPlayers();
    players = elevenOf(m->getSelectedPlayersData());
    showUpdateBtn();
    if (selectedRow < static_cast<int>(players.size()))
        m->sendEventReport(
            "Batsman Update",
            players[static_cast<size_t>(selectedRow)].name + " Avg : " +
                MainstateManager::convertFloatToString(m->getUserOwnedPlayerBatting(slot)));
}

void BatsmanSelectionState::updateSelectedPlayers()
{
    if (selectedRow >= 0)
        players = elevenOf(msm()->getSelectedPlayersData());
}

std::string BatsmanSelectionState::updateCoinsLabel() const
{
    return MainstateManager::convertIntToString(msm()->getUserEarnedCoins());
}

// Accepts a squad position from 0 to 10 and writes it straight into the next place. An invalid
// player or a full order is logged and changes nothing.
void BatsmanSelectionState::selectMultiplayerBatsman(int player)
{
    if (nextOrderIndex > 10 || player < 0 || player > 10)
    {
        engine::log("BatsmanSelection: no batsman %d to send in", player);
        return;
    }
    battingOrder[nextOrderIndex] = player;
    playerPickerPort().setSelectedBatsman(player);
    ++nextOrderIndex;
}
