#pragma once
// The match's side of the score screens while a match scene runs: the overlay
// they are children of takes their hand-overs (scorecard and end-of-over
// returns, pause button, countdown, tutorial hints); the pitch view gives its
// counters and takes the picked batsman, the bowler gives his name and takes
// the picked bowler, the delivery gives its speed. Whatever of the match is not
// there (outside a match scene) the core's port answers.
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
    void getFowAt(int* out) const override;
    std::vector<std::string> getBallByBallStatus() const override;
    bool getIsFreeHit() const override;
    float getLastballSpeed() const override;
    int getCurrentBowlerId() const override;
    std::string getCurrentBatsmanName(int slot) const override;
    int getCurrentBatsmanRuns(int slot) const override;
    int getCurrentStrike() const override;
    std::string getBowlerName() const override;

    void setPauseState(int state) override;
    void setPauseGameplayUpdate(bool paused) override;
    void setSelectedBatsman(int player) override;
    void setSelectedBowler(int player) override;
    void updateFielderIds() override;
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
    CanvasLayer* overlay = nullptr;
};
