#pragma once
// The match's side of the score screens while a match scene runs: the overlay
// they are children of takes their hand-overs (scorecard and end-of-over
// returns, pause button, countdown, tutorial hints), and the pitch view's
// counters and the figures come through the match flow's host. Outside a
// match scene (no overlay) the core's port answers.
#include "scoring/ScoringPort.h"

class CanvasLayer;

namespace engine {
class Node;
}

class MatchScoringPort : public ScoringPort
{
public:
    static MatchScoringPort& instance();

    // A panel joined or left the scene: when its parent is the match overlay,
    // the port serves that overlay while it is on screen.
    static void panelEntered(engine::Node* panel);
    static void panelLeft(engine::Node* panel);

    CanvasLayer* getOverlay() const { return overlay; }

    int getTotalruns() const override;
    int getTotalWickets() const override;
    int getTotalBallsBowled() const override;
    int getTotalExtras() const override;
    int getCurrentOverRuns() const override;
    int getCurrentOverWkts() const override;
    std::string getCurrentBatsmanName(int slot) const override;
    int getCurrentBatsmanRuns(int slot) const override;
    int getCurrentStrike() const override;
    std::string getBowlerName() const override;

    void setPauseState(int state) override;
    void setPauseGameplayUpdate(bool paused) override;
    void enablePauseBtn(bool show) override;
    void showFieldSettings(bool show) override;
    void setIsWaitingForPlayer(bool waiting) override;
    void updateFromScorecard(bool next, int from) override;
    void onBackFromEndoftheOver() override;
    void displayCountDownTimer(const engine::Vec2& at, bool show) override;
    void updateCountDownTimerLabel(const std::string& text) override;
    bool getIsTutorialCreated() const override;
    void enableBatsmanSelectionTutorial(bool on) override;
    void selectNextOpener() override;
    void enableBowlerSelectionTutorial(bool on) override;

private:
    bool pitchView() const;

    CanvasLayer* overlay = nullptr;
};
