/*
 * Works in list rows rather than player numbers: loadSide fills players with the fielding eleven,
 * updateAvailableBowlers packs those who bowl into rows, and rotation turns a row back into an
 * index into players. enableBowlerSelection opens the list; a press of Select or an expired
 * countdown ends in onSelect, which hands the player to the port and schedules onCompleted to
 * close the list and release play. selectNewAiBowler bypasses the list but records its row in the
 * same rotation. At the change of innings the batting flag must be switched before
 * changeInnings_bowlerSelection runs, because both the side and its team are read from it.
 */
#include "scoring/BowlerSelectionState.h"

#include <cstdlib>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "play/GameplayStates.h"
#include "scoring/ScoringPort.h"

using namespace engine;

namespace {
const char* const kClick = "audio/button_sound.mp3";
// Seconds between the pick and onCompleted; play is released only once they have passed.
const float kClosingDelay = 0.25f;

MainstateManager* msm()
{
    return MainstateManager::getInstance();
}

bool isOnline()
{
    return msm()->getGamemode() == MULTIPLAYER;
}
}  // namespace

BowlerSelectionState* BowlerSelectionState::create()
{
    auto* picker = new BowlerSelectionState();
    if (picker->init())
    {
        picker->autorelease();
        return picker;
    }
    delete picker;
    return nullptr;
}

// Loads the side that is in the field: while the user bats that is the computer's eleven,
// otherwise the user's own. Rows packed from an earlier side are stale until
// updateAvailableBowlers runs again.
void BowlerSelectionState::loadSide()
{
    MainstateManager* m = msm();
    players = elevenOf(m->getIsUserBatting() ? m->getAiteamData() : m->getSelectedPlayersData());
}

// The order matters: the side is loaded before its rows are packed, the picker is built before
// rows are written into it, and hintLabel exists before updateLocalScorecard, which reaches it
// through showUpdateBtn.
bool BowlerSelectionState::init()
{
    if (!Layer::init())
        return false;
    selectedRow = -1;
    upgradePrice = 0;
    countdownClock = 0;
    countdownActive = false;
    MainstateManager* m = msm();
    loadSide();
    m->getSelectedPlayers(selectedSquadIds);

    Texts texts;
    texts.title = "SELECT BOWLER";
    texts.heads[0] = "PLAYERS";
    texts.heads[1] = "BOWLER TYPE";
    texts.heads[2] = "BOWLER SKILL";
    texts.lastHeadSize = 28;
    texts.nameFont = "fonts/tahomabd.ttf";
    texts.icon = "art/selection/player_selection_ball_icon.png";
    texts.iconInset = 30;
    texts.skillBoxShift = 0.5f;
    buildPicker(texts,
                m->getIsUserBatting() ? m->getSelectedOpponentTeam() : m->getSelectedPlayerTeam());
    rotation.resetOvers(m->getUserSelectedOvers());
    hideChoice();

    hintLabel = Label::create(" ", "fonts/tahomabd.ttf", 35);
    hintLabel->setAnchorPoint(Vec2(1.0f, 0.5f));
    const Size win = Director::getInstance()->getWinSize();
    hintLabel->setPosition(0.75f * win.width, 75);
    hintLabel->setVisible(false);
    addChild(hintLabel);

    registerTouch();
    updateAvailableBowlers();
    updateLocalScorecard();
    return true;
}

// Rebuilds the list from players. A row number is not a player number: if the first five of the
// side do not bowl, a row near the top already stands for player 5 or later, so go through
// rowPlayer before indexing players.
void BowlerSelectionState::updateAvailableBowlers()
{
    std::vector<bool> bowls;
    for (const PLayerDetails& p : players) bowls.push_back(!p.name.empty() && p.bowlType != "NA");
    rotation.packRows(bowls);
    // Every row is blanked first, so a side with fewer bowlers leaves no names of the previous
    // side below its own.
    for (int i = 0; i < kRows; ++i) setRow(i, "", "", 0, false);
    for (int r = 0; r < rotation.rowCount(); ++r)
    {
        const PLayerDetails& p = players[static_cast<size_t>(rotation.rowPlayer(r))];
        setRow(r, p.name, p.bowlType, p.bowlingAvg, true);
    }
}

// Only ever disables rows. A caller that wants a row open again must set it to ROW_ACTIVE
// beforehand, as onSelect and changeInnings_bowlerSelection do.
void BowlerSelectionState::refreshRowLooks()
{
    for (int r = 0; r < kRows; ++r)
    {
        // The limit on overs counts online only; offline a row is closed here just for having
        // bowled the last over.
        const bool spent = isOnline() && rotation.holdsPlayer(r) && rotation.oversLeft(r) < 1;
        if (r == rotation.lastOverRow() || spent)
            setRowLook(r, ROW_DISABLED);
    }
}

void BowlerSelectionState::updateLocalScorecard()
{
    int row = rotation.defaultRow();
    if (row < 0)
    {
        hideChoice();
        return;
    }
    placeHighlight(row);
    showUpdateBtn();
}

void BowlerSelectionState::onRowTouched(int row)
{
    // A tap below the last listed bowler is ignored and leaves the present choice standing, while
    // a refused bowler clears it.
    if (row >= rotation.rowCount())
        return;
    // The last over's bowler, and online a bowler with no overs left, cannot be chosen.
    if (!rotation.canBowl(row))
    {
        hideChoice();
        return;
    }
    placeHighlight(row);
    showUpdateBtn();
}

// Also the end of the timeout path, where sender is null, so sender must not be used here.
void BowlerSelectionState::onSelect(Ref*)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    const int row = selectedRow;
    if (row < 0 || !rotation.holdsPlayer(row))
        return;
    PlayerPickerPort& port = playerPickerPort();
    port.setSelectedBowler(rotation.rowPlayer(row));
    port.setIsWaitingForPlayer(false);
    port.updateFielderIds();
    highlight->setVisible(false);
    setRowLook(row, ROW_DISABLED);
    const int last = rotation.lastOverRow();
    // The previous bowler's row is reopened before refreshRowLooks runs, which closes it again if,
    // online, that bowler has no overs left. It is skipped when the same row was picked, which has
    // just been disabled.
    if (last >= 0 && last != row)
        setRowLook(last, ROW_ACTIVE);
    rotation.onPicked(row, isOnline());
    refreshRowLooks();
    hideChoice();
    runAction(Sequence::create(DelayTime::create(kClosingDelay),
                               CallFunc::create([this] { onCompleted(); }), nullptr));
    countdownActive = false;
}

// Undoes what enableBowlerSelection set up: the pending flag, the pause state, the touches and the
// visibility. Until it runs the match record still says that a selection is pending.
void BowlerSelectionState::onCompleted()
{
    PlayerPickerPort& port = playerPickerPort();
    port.setPauseGameplayUpdate(false);
    disableTouch(true);
    setVisible(false);
    setTouchOn(false);
    msm()->currentMatchRms.isSelectionPending = false;
    port.enablePauseBtn(true);
    port.showFieldSettings(true);
    if (port.getIsTutorialCreated())
        port.enableBowlerSelectionTutorial(false);
    port.setPauseState(PAUSE_NONE);
}

// The countdown clock restarts from zero at each opening, so time left over from an earlier choice
// does not shorten this one.
void BowlerSelectionState::enableBowlerSelection()
{
    countdownActive = true;
    countdownClock = 0;
    msm()->currentMatchRms.isSelectionPending = true;
    setVisible(true);
    disableTouch(false);
    playerPickerPort().setPauseState(PAUSE_PICKER);
    updateLocalScorecard();
}

void BowlerSelectionState::selectNewAiBowler()
{
    PlayerPickerPort& port = playerPickerPort();
    // The callback returns a number from 0 to n - 1, so it needs n above zero.
    int row = rotation.aiRow([](int n) { return static_cast<int>(lrand48() % n); });
    int player = rotation.rowPlayer(row);
    // A negative player means that no row could be drawn. With player 0 as the current bowler
    // player 1 is taken, with any other, say 4, player 0.
    if (player < 0)
    {
        // A side without a single bowler: anyone other than the last bowler bowls.
        const int current = port.getCurrentBowlerId();
        player = current == 0 ? 1 : 0;
        engine::log("BowlerSelection: no bowler in the side, player %d bowls", player);
    }
    port.setSelectedBowler(player);
    // The fallback player has no row, so the rotation's last-over row is left as it was.
    if (row >= 0)
        rotation.setLastOverRow(row);
    setTouchOn(false);
    msm()->currentMatchRms.newBowlerPending = false;
}

void BowlerSelectionState::updateBowlerSelection()
{
    if (stepCountdown())
    {
        autoSelectBowler();
        // Cleared here as well because autoSelectBowler returns without reaching onSelect when
        // nobody can bowl, which would leave the countdown active.
        countdownActive = false;
    }
}

void BowlerSelectionState::disableTouch(bool off)
{
    setTouchOn(!off);
    countdownActive = !off;
    const Size win = Director::getInstance()->getWinSize();
    playerPickerPort().displayCountDownTimer(Vec2(80, win.height / 2 - 20), false);
}

// Puts the timeout's choice into selectedRow and goes through onSelect, so an automatic pick
// updates the port, the rotation and the rows exactly as a pressed button does.
void BowlerSelectionState::autoSelectBowler()
{
    const int row = rotation.timeoutRow();
    if (row < 0)
    {
        engine::log("BowlerSelection: nobody to bowl");
        return;
    }
    // Nobody has overs left: the limit gives way rather than stalling the match.
    if (rotation.oversLeft(row) < 1)
        rotation.resetOvers(msm()->getUserSelectedOvers());
    selectedRow = row;
    onSelect(nullptr);
}

// Restores, for a resumed match, which row bowled the last over. The statistics are taken from the
// fielding side, matching the side whose rows are packed, so the rows must be packed first. A
// negative result leaves the rotation untouched.
void BowlerSelectionState::loadBowlerSelection()
{
    MainstateManager* m = msm();
    PlayerStats side[kRows];
    if (m->getIsUserBatting())
        m->playerStatistics->getAiTeamStats(side);
    else
        m->playerStatistics->getUserTeamStats(side);
    const int row = scoring::resumedLastOverRow(rotation, side, m->currentMatchRms.currentBowlerId,
                                                playerPickerPort().getTotalBallsBowled());
    if (row >= 0)
    {
        rotation.setLastOverRow(row);
        setRowLook(row, ROW_SELECTED);
    }
}

void BowlerSelectionState::changeInnings_bowlerSelection()
{
    loadSide();
    setSide(msm()->getIsUserBatting() ? msm()->getSelectedOpponentTeam()
                                      : msm()->getSelectedPlayerTeam());
    rotation.resetOvers(msm()->getUserSelectedOvers());
    updateAvailableBowlers();
    // All rows are reopened after the repacking, since the looks set in the first innings belonged
    // to other players.
    for (int r = 0; r < kRows; ++r) setRowLook(r, ROW_ACTIVE);
    refreshRowLooks();
}

void BowlerSelectionState::reloadBowlerSelection()
{
    rotation.setLastOverRow(-1);
    for (int r = 0; r < kRows; ++r) setRowLook(r, ROW_ACTIVE);
}

// Sets the hint and the upgrade price for the chosen row. Both are cleared first, so every early
// return leaves no hint and a price of 0, as does a skill of 45 or more.
void BowlerSelectionState::showUpdateBtn()
{
    hintLabel->setVisible(false);
    upgradePrice = 0;
    if (msm()->getGamemode() != TOURNMENT_IPL2016 || selectedRow < 0)
        return;
    const int player = rotation.rowPlayer(selectedRow);
    if (player < 0)
        return;
    // The squad ids are indexed by the player's place in the side, not by the row.
    const int s = static_cast<int>(msm()->getUserOwnedPlayerBowling(selectedSquadIds[player]));
    if (s < 45)
    {
        if (s < 30)
        {
            hintLabel->setString("Bowler Has Less Skill, Click Bowling To Improve +5");
            hintLabel->setVisible(true);
        }
        // The price rises with skill: 29 gives 5 * 29 + 15 = 160 together with the hint, 44 gives
        // 235 without it.
        upgradePrice = 5 * s + 15;
    }
}

void BowlerSelectionState::loadPlayerDetails()
{
    loadSide();
    for (int i = 0; i < kRows; ++i)
        if (nameLabels[i])
            nameLabels[i]->setString(players[static_cast<size_t>(i)].name.empty()
                                         ? " "
                                         : players[static_cast<size_t>(i)].name);
}

void BowlerSelectionState::updateSelectedPlayers()
{
    if (selectedRow >= 0)
        players = elevenOf(msm()->getSelectedPlayersData());
}

std::string BowlerSelectionState::updateCoinsLabel() const
{
    return MainstateManager::convertIntToString(msm()->getUserEarnedCoins());
}
