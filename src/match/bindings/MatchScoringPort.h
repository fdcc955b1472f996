#pragma once
// The match's side of the score screens while a match scene runs: the overlay
// they are children of takes their hand-overs (scorecard and end-of-over
// returns, pause button, countdown, tutorial hints); the pitch view gives its
// counters and takes the picked batsman, the bowler gives his name and takes
// the picked bowler, the delivery gives its speed. The port is installed with
// the match's other bindings, but it speaks for the match only while the
// overlay is on the stage; before and after, the core's port answers.
#include "scoring/ScoringPort.h"

class CanvasLayer;
class GameviewLayer;

class MatchScoringPort : public CoreScoringPort
{
public:
    static MatchScoringPort& instance();

    // The match root whose overlay the port serves (null: none).
    void bind(GameviewLayer* root) { matchRoot = root; }
    // The overlay while it is on the stage, else null.
    CanvasLayer* getOverlay() const;
    // The port speaks for the match while its overlay is on the stage.
    bool isAnswering() const { return getOverlay() != nullptr; }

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
    GameviewLayer* matchRoot = nullptr;
};
