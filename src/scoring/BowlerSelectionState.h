#pragma once
// Chooses who bowls the next over. When the user's side bowls it is a
// full-screen list of the side's bowlers (tap a row, then Select); when the
// computer's side bowls the computer draws its bowler without showing
// anything. Only players who bowl are listed; the bowler of the last over is
// refused for the next; online each bowler may bowl a fifth of the innings'
// overs (at least one) and an unanswered choice is made after 15 s.
#include <string>
#include <vector>

#include "scoring/PlayerPickerLayer.h"
#include "scoring/ScoringRules.h"

class BowlerSelectionState : public PlayerPickerLayer
{
public:
    static BowlerSelectionState* create();
    bool init() override;

    void enableBowlerSelection();
    void selectNewAiBowler();
    void updateBowlerSelection();
    void disableTouch(bool off);
    void updateAvailableBowlers();
    void updateLocalScorecard();
    void onSelect(engine::Ref* sender);
    void onCompleted();
    void autoSelectBowler();
    void loadBowlerSelection();
    void changeInnings_bowlerSelection();
    void reloadBowlerSelection();
    void showUpdateBtn();
    // Kept for the skill upgrade; nothing calls them in this game.
    void loadPlayerDetails();
    void updateSelectedPlayers();
    std::string updateCoinsLabel() const;

    // ---- for tests and screenshots --------------------------------------------------
    const scoring::BowlerRotation& getRotation() const { return rotation; }
    int getLastOverRow() const { return rotation.lastOverRow(); }
    int getRowCount() const { return rotation.rowCount(); }
    int getRowPlayer(int row) const { return rotation.rowPlayer(row); }
    int getUpgradePrice() const { return upgradePrice; }
    engine::Label* getHintLabel() const { return hintLabel; }

protected:
    void onRowTouched(int row) override;
    void onSelectPressed(engine::Ref* sender) override { onSelect(sender); }

private:
    // Refuses the rows that may not bowl (last over's, and online those with no overs left).
    void refreshRowLooks();
    void loadSide();

    int selectedSquadIds[kRows] = {};
    int upgradePrice = 0;
    std::vector<PLayerDetails> players;
    scoring::BowlerRotation rotation;
    engine::Label* hintLabel = nullptr;
};
