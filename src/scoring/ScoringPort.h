#pragma once
// What the score screens read from the running match and ask of it: the pitch
// view's counters, the batsmen at the crease, the bowler, the last delivery's
// speed, and the overlay's and pitch view's switches (pause, pickers' hand-over,
// the scorecard's and end-of-over panel's return).
//
// The base class answers from the core alone: the innings in progress's totals
// from the current-match record, the crease and the bowler from that record and
// the players' statistics. So every screen works outside a match scene and in
// tests. The match scene installs a port that forwards to its pitch view,
// actors and overlay while it runs.
#include <string>
#include <vector>

#include "engine/Types.h"

class ScoringPort
{
public:
    virtual ~ScoringPort() = default;

    // ---- the pitch view's counters (innings in progress) --------------------------------
    virtual int getTotalruns() const;
    virtual int getTotalWickets() const;
    virtual int getTotalBallsBowled() const;
    virtual int getTotalExtras() const;
    virtual void getFowAt(int* out) const;
    virtual int getCurrentOverRuns() const { return 0; }
    virtual int getCurrentOverWkts() const { return 0; }
    virtual std::vector<std::string> getBallByBallStatus() const { return {}; }
    virtual bool getIsFreeHit() const { return false; }

    // ---- actors ---------------------------------------------------------------------------
    virtual float getLastballSpeed() const { return 0.0f; }
    // Name and runs of the batsman in crease slot 0 or 1 (empty name when none).
    virtual std::string getCurrentBatsmanName(int slot) const;
    virtual int getCurrentBatsmanRuns(int slot) const;
    virtual int getCurrentStrike() const;
    virtual std::string getBowlerName() const;
    virtual int getCurrentBowlerId() const;

    // ---- requests to the match --------------------------------------------------------------
    virtual void setPauseState(int state);
    virtual void setPauseGameplayUpdate(bool paused);
    // Marks the player of the batting side as batting and puts him in the empty crease slot.
    virtual void setSelectedBatsman(int player);
    // Makes the player of the bowling side the current bowler.
    virtual void setSelectedBowler(int player);
    virtual void updateFielderIds() {}
    virtual void enablePauseBtn(bool) {}
    virtual void showFieldSettings(bool) {}
    virtual void setIsWaitingForPlayer(bool) {}
    virtual void updateFromScorecard(bool next, int from);
    virtual void onBackFromEndoftheOver();
    virtual void displayCountDownTimer(const engine::Vec2&, bool) {}
    virtual void updateCountDownTimerLabel(const std::string&) {}
    virtual bool getIsTutorialCreated() const { return false; }
    virtual void enableBatsmanSelectionTutorial(bool) {}
    virtual void selectNextOpener() {}
    virtual void enableBowlerSelectionTutorial(bool) {}

    // Whether this port answers now; while it does not, the core's port does
    // (the match's port answers only while its overlay is on the stage).
    virtual bool isAnswering() const { return true; }

    // The last pause state and pause flag asked for (the base port keeps them).
    int pauseState() const { return pauseState_; }
    bool gameplayPaused() const { return gameplayPaused_; }

protected:
    int pauseState_ = 0;
    bool gameplayPaused_ = false;
};

// The port in use: the installed one while it answers, else the core's.
ScoringPort& scoringPort();
// Installs the running match's port (null goes back to the core's). The caller
// keeps ownership and uninstalls it before it goes.
void installScoringPort(ScoringPort* port);
// The port installed, or null.
ScoringPort* installedScoringPort();
