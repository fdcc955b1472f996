#pragma once
// Chooses who bats next: the two openers at the start of an innings and the
// incoming batsman after each wicket. When the user's side bats it is a
// full-screen list of the eleven (tap a row, then Select); when the computer's
// side bats nothing is shown and its players come in in squad order. It keeps
// the batting side's batting order and mirrors it, the next free position and
// the openers flag into the current-match record, so a saved match resumes
// with them. Online, an unanswered pick is made for the user after 15 s.
#include <string>
#include <vector>

#include "core/Records.h"
#include "scoring/PlayerPickerLayer.h"

class BatsmanSelectionState : public PlayerPickerLayer
{
public:
    static BatsmanSelectionState* create();
    bool init() override;

    void enableBatsmanSelection();
    void updateBatsmanSelection();
    void disableTouch(bool off);
    void loadPlayerDetails();
    void loadBatsmanSelection();
    void resetBatsmanSelection();
    void reloadBatsmanSelection();
    void autoplayBatsmanSelection();
    void getBattingOrder(int* out) const;
    void onSelectBatsman(engine::Ref* sender);
    void onCompleted();
    void autoSelectBatsman();
    void refreshBattingOrder(int player);
    void updateLocalScorecard();
    void showUpdateBtn();
    void onUpdateBattingButton(engine::Ref* sender);
    // Kept for the skill upgrade and the online pick; nothing calls them in this game.
    void updateSelectedPlayers();
    std::string updateCoinsLabel() const;
    void selectMultiplayerBatsman(int player);

    // ---- for tests and screenshots --------------------------------------------------
    int getNextOrderIndex() const { return nextOrderIndex; }
    bool getOpenersDone() const { return openersDone; }
    bool isRowPicked(int row) const { return row >= 0 && row < kRows && rowPicked[row]; }
    int getUpgradePrice() const { return upgradePrice; }
    engine::Label* getPrompt() const { return prompt; }

protected:
    void onRowTouched(int row) override;
    void onSelectPressed(engine::Ref* sender) override { onSelectBatsman(sender); }

private:
    // Loads the side batting now: players, figures, flag, name and every row.
    void refreshSide();
    void mirrorOrderIntoRecord();
    // The look of a row whose player is at the crease: the selected bar, faded,
    // so it never looks like the chosen row under the highlight.
    void showAtCrease(int row);

    int nextOrderIndex = 0;
    bool openersDone = false;
    bool rowPicked[kRows] = {};
    int battingOrder[kRows] = {};
    int selectedSquadIds[kRows] = {};
    int upgradePrice = 0;
    std::vector<PLayerDetails> players;
    PlayerStats battingStats[kRows];
    engine::Label* prompt = nullptr;
};
