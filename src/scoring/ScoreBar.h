#pragma once
// The footer strip along the bottom of the match screen: the batting side's
// label, runs and wickets, the overs, a free-hit marker, two information lines
// that move on by one item at every refresh, and, in the chase, a large banner
// with what is still needed. It keeps no score of its own: every refresh reads
// the match (see ScoreBarPort) and the first innings' totals from the state manager.
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class ScoreBarPort;

class ScoreBar : public engine::Node
{
public:
    static ScoreBar* create();
    bool init() override;
    // Inside the match overlay the panel talks to the match through it.

    void updateScorebar();
    void showTarget(bool show);
    void enableScoreBar(bool enable);
    void changeInnings_scorebar();
    // Kept for the callers that slide the bar: nothing on screen changes.
    void showScoreBar(bool show);
    void resetScoreBar();
    void moveScoreBar();

    // ---- for tests and screenshots --------------------------------------------------
    engine::Label* getSideLabel() const { return sideLabel; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getOversLabel() const { return oversLabel; }
    engine::Label* getInfoLabel() const { return infoLabel; }
    engine::Label* getSecondLabel() const { return secondLabel; }
    engine::Label* getTargetLabel() const { return targetLabel; }
    engine::Label* getFreeHitLabel() const { return freeHitLabel; }
    engine::Sprite* getFooter() const { return footer; }

private:
    // The information line: speed, run rate and extras; in the chase also the
    // target and the required rate, one after another at each update.
    void updateInfoLine(ScoreBarPort& port, bool chase, int balls, int firstRuns, int need,
                        int left);
    bool slideFlag = false;
    int lastNeedShown = 0;
    int infoIndex = 0;
    int secondIndex = 0;
    int runs = 0;
    int wickets = 0;
    engine::Sprite* footer = nullptr;
    engine::Label* sideLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* oversLabel = nullptr;
    engine::Label* infoLabel = nullptr;
    engine::Label* secondLabel = nullptr;
    engine::Label* targetLabel = nullptr;
    engine::Label* freeHitLabel = nullptr;
};
