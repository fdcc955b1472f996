#pragma once
// What the score screens read from the running match and ask of it, one port
// for each screen that asks: the score bar reads the innings and the crease;
// the scorecard and the end-of-over panel read the totals and hand the match
// back (pause, field settings, their return); the players' pickers hand over
// the picked batsman or bowler and run the countdown and the tutorial hints.
//
// The core's ports (CoreScoringPort) answer from the core alone: the innings
// in progress's totals from the current-match record, the crease and the
// bowler from that record and the players' statistics. So every screen works
// outside a match scene and in tests. The match scene installs ports that
// forward to its pitch view, actors and overlay while it runs.
#include <functional>
#include <string>
#include <vector>

#include "engine/Types.h"

// What the score bar reads: the innings in progress and the men in the middle.
class ScoreBarPort
{
public:
    virtual ~ScoreBarPort() = default;
    virtual int getTotalruns() const = 0;
    virtual int getTotalWickets() const = 0;
    virtual int getTotalBallsBowled() const = 0;
    virtual int getTotalExtras() const = 0;
    virtual std::vector<std::string> getBallByBallStatus() const = 0;
    virtual bool getIsFreeHit() const = 0;
    virtual float getLastballSpeed() const = 0;
    // Name and runs of the batsman in crease slot 0 or 1 (empty name when none).
    virtual std::string getCurrentBatsmanName(int slot) const = 0;
    virtual int getCurrentBatsmanRuns(int slot) const = 0;
    virtual int getCurrentStrike() const = 0;
    virtual std::string getBowlerName() const = 0;
};

// What the scorecard and the end-of-over panel read and ask: the totals, the
// over just ended, the crease, and the match's pause and return.
class ScoreCardPort
{
public:
    virtual ~ScoreCardPort() = default;
    virtual int getTotalruns() const = 0;
    virtual int getTotalWickets() const = 0;
    virtual int getTotalBallsBowled() const = 0;
    virtual int getTotalExtras() const = 0;
    virtual void getFowAt(int* out) const = 0;
    virtual int getCurrentOverRuns() const = 0;
    virtual int getCurrentOverWkts() const = 0;
    virtual std::string getCurrentBatsmanName(int slot) const = 0;
    virtual int getCurrentBatsmanRuns(int slot) const = 0;
    virtual int getCurrentStrike() const = 0;
    virtual std::string getBowlerName() const = 0;
    virtual void setPauseState(int state) = 0;
    virtual void setPauseGameplayUpdate(bool paused) = 0;
    virtual void enablePauseBtn(bool show) = 0;
    virtual void showFieldSettings(bool show) = 0;
    virtual void updateFromScorecard(bool next, int from) = 0;
    virtual void onBackFromEndoftheOver() = 0;
};

// What the players' pickers (the batsman's, the bowler's and their shared
// layer) read and ask: the over count and the bowler, the pick's hand-over,
// the pause, the countdown and the tutorial hints.
class PlayerPickerPort
{
public:
    virtual ~PlayerPickerPort() = default;
    virtual int getTotalBallsBowled() const = 0;
    virtual int getCurrentBowlerId() const = 0;
    virtual void setPauseState(int state) = 0;
    virtual void setPauseGameplayUpdate(bool paused) = 0;
    // Marks the player of the batting side as batting and puts him in the empty crease slot.
    virtual void setSelectedBatsman(int player) = 0;
    // Makes the player of the bowling side the current bowler.
    virtual void setSelectedBowler(int player) = 0;
    virtual void updateFielderIds() = 0;
    virtual void enablePauseBtn(bool show) = 0;
    virtual void showFieldSettings(bool show) = 0;
    virtual void setIsWaitingForPlayer(bool waiting) = 0;
    virtual void displayCountDownTimer(const engine::Vec2& at, bool show) = 0;
    virtual void updateCountDownTimerLabel(const std::string& text) = 0;
    virtual bool getIsTutorialCreated() const = 0;
    virtual void enableBatsmanSelectionTutorial(bool on) = 0;
    virtual void selectNextOpener() = 0;
    virtual void enableBowlerSelectionTutorial(bool on) = 0;
};

// The core's answers to all three ports. It keeps the last pause state and
// pause flag asked for; a test's port may build on it.
class CoreScoringPort : public ScoreBarPort, public ScoreCardPort, public PlayerPickerPort
{
public:
    int getTotalruns() const override;
    int getTotalWickets() const override;
    int getTotalBallsBowled() const override;
    int getTotalExtras() const override;
    void getFowAt(int* out) const override;
    int getCurrentOverRuns() const override { return 0; }
    int getCurrentOverWkts() const override { return 0; }
    std::vector<std::string> getBallByBallStatus() const override { return {}; }
    bool getIsFreeHit() const override { return false; }
    float getLastballSpeed() const override { return 0.0f; }
    std::string getCurrentBatsmanName(int slot) const override;
    int getCurrentBatsmanRuns(int slot) const override;
    int getCurrentStrike() const override;
    std::string getBowlerName() const override;
    int getCurrentBowlerId() const override;
    void setPauseState(int state) override;
    void setPauseGameplayUpdate(bool paused) override;
    void setSelectedBatsman(int player) override;
    void setSelectedBowler(int player) override;
    void updateFielderIds() override {}
    void enablePauseBtn(bool) override {}
    void showFieldSettings(bool) override {}
    void setIsWaitingForPlayer(bool) override {}
    void updateFromScorecard(bool next, int from) override;
    void onBackFromEndoftheOver() override;
    void displayCountDownTimer(const engine::Vec2&, bool) override {}
    void updateCountDownTimerLabel(const std::string&) override {}
    bool getIsTutorialCreated() const override { return false; }
    void enableBatsmanSelectionTutorial(bool) override {}
    void selectNextOpener() override {}
    void enableBowlerSelectionTutorial(bool) override {}

    int pauseState() const { return pauseState_; }
    bool gameplayPaused() const { return gameplayPaused_; }

private:
    int pauseState_ = 0;
    bool gameplayPaused_ = false;
};

// The score screens' ports, installed together.
struct ScoringPorts
{
    ScoreBarPort* scoreBar = nullptr;
    ScoreCardPort* scoreCard = nullptr;
    PlayerPickerPort* pickers = nullptr;
    // Whether the ports answer now; while they do not, the core's do (the
    // match's answer only while its overlay is on the stage). Empty: always.
    std::function<bool()> answering;
};

// The set of ports answered by one object that implements them all.
template <class Port>
ScoringPorts scoringPortsOf(Port& port, std::function<bool()> answering = {})
{
    return ScoringPorts{&port, &port, &port, std::move(answering)};
}

// The port each screen talks to: the installed one while it answers, else the core's.
ScoreBarPort& scoreBarPort();
ScoreCardPort& scoreCardPort();
PlayerPickerPort& playerPickerPort();
// Installs the running match's ports (an empty set goes back to the core's).
// The caller keeps ownership and uninstalls them before they go.
void installScoringPorts(ScoringPorts ports);
// The ports installed (each null when none).
const ScoringPorts& installedScoringPorts();
// Whether the installed ports answer now.
bool scoringPortsAnswering();
