/*
 * Connects the score panels to the running match through one shared port. panelEntered finds the
 * overlay above a panel and installs the port, and panelLeft takes both away again. In between,
 * counters are read from the match host while a pitch view exists and otherwise mostly from the
 * base class, whereas screen actions such as the pause button, the countdown and the tutorial go
 * to the overlay and are dropped when there is none.
 */
#include "scoring/MatchScoringPort.h"

#include "match/CanvasLayer.h"
#include "match/GameTutorial.h"
#include "match/MatchFlowHost.h"

MatchScoringPort& MatchScoringPort::instance()
{
    static MatchScoringPort port;
    return port;
}

// Only a direct child of the overlay counts. A null panel, or one with another parent, changes
// nothing, so an overlay already being served stays in place.
void MatchScoringPort::panelEntered(engine::Node* panel)
{
    auto* canvas = panel ? dynamic_cast<CanvasLayer*>(panel->getParent()) : nullptr;
    if (!canvas)
        return;
    MatchScoringPort& port = instance();
    port.overlay = canvas;
    installScoringPort(&port);
}

// Has to be called while the panel is still attached: the overlay is recognised by comparing it
// with the panel's parent.
void MatchScoringPort::panelLeft(engine::Node* panel)
{
    MatchScoringPort& port = instance();
    if (!panel || !port.overlay || panel->getParent() != port.overlay)
        return;
    port.overlay = nullptr;
    // Uninstalls only itself; if another port has been installed meanwhile, that one stays.
    if (&scoringPort() == &port)
        installScoringPort(nullptr);
}

// Asked afresh at each reading rather than remembered, so the getters switch source as soon as the
// pitch view appears or goes.
bool MatchScoringPort::pitchView() const
{
    return flowHost().pitchViewExists();
}

int MatchScoringPort::getTotalruns() const
{
    return pitchView() ? flowHost().getTotalruns() : ScoringPort::getTotalruns();
}

int MatchScoringPort::getTotalWickets() const
{
    return pitchView() ? flowHost().getTotalWickets() : ScoringPort::getTotalWickets();
}

int MatchScoringPort::getTotalBallsBowled() const
{
    return pitchView() ? flowHost().getTotalBallsBowled() : ScoringPort::getTotalBallsBowled();
}

int MatchScoringPort::getTotalExtras() const
{
    return pitchView() ? flowHost().getTotalExtras() : ScoringPort::getTotalExtras();
}

// Without a pitch view the figures of the current over, its runs and its wickets, are plain zeros;
// unlike the totals they do not fall back to the base class.
int MatchScoringPort::getCurrentOverRuns() const
{
    return pitchView() ? flowHost().getCurrentOverRuns() : 0;
}

int MatchScoringPort::getCurrentOverWkts() const
{
    return pitchView() ? flowHost().getCurrentOverWkts() : 0;
}

std::string MatchScoringPort::getCurrentBatsmanName(int slot) const
{
    if (!pitchView())
        return ScoringPort::getCurrentBatsmanName(slot);
    return flowHost().getCurrentBatsmanDetails(slot).name;
}

int MatchScoringPort::getCurrentBatsmanRuns(int slot) const
{
    if (!pitchView())
        return ScoringPort::getCurrentBatsmanRuns(slot);
    return flowHost().getCurrentBatsmanDetails(slot).runs;
}

int MatchScoringPort::getCurrentStrike() const
{
    return pitchView() ? flowHost().getCurrentStrike() : ScoringPort::getCurrentStrike();
}

std::string MatchScoringPort::getBowlerName() const
{
    return pitchView() ? flowHost().getBowlerName() : ScoringPort::getBowlerName();
}

// The state goes to the base class as well as to the host, so both hold the same value.
// setPauseGameplayUpdate does the same, and neither depends on an overlay.
void MatchScoringPort::setPauseState(int state)
{
    ScoringPort::setPauseState(state);
    flowHost().setPauseState(state);
}

void MatchScoringPort::setPauseGameplayUpdate(bool paused)
{
    ScoringPort::setPauseGameplayUpdate(paused);
    flowHost().setPauseGameplayUpdate(paused);
}

void MatchScoringPort::enablePauseBtn(bool show)
{
    if (overlay)
        overlay->enablePauseBtn(show);
}

// Goes to the match host, not to the overlay, so it works without one.
void MatchScoringPort::showFieldSettings(bool show)
{
    flowHost().showFieldSettingPanel(show);
}

void MatchScoringPort::setIsWaitingForPlayer(bool waiting)
{
    if (overlay)
        overlay->setIsWaitingForPlayer(waiting);
}

void MatchScoringPort::updateFromScorecard(bool next, int from)
{
    if (overlay)
        overlay->updateFromScorecard(next, from);
}

void MatchScoringPort::onBackFromEndoftheOver()
{
    if (overlay)
        overlay->onBackFromEndoftheOver();
}

void MatchScoringPort::displayCountDownTimer(const engine::Vec2& at, bool show)
{
    if (overlay)
        overlay->displayCountDownTimer(at, show);
}

void MatchScoringPort::updateCountDownTimerLabel(const std::string& text)
{
    if (overlay)
        overlay->updateCountDownTimerLabel(text);
}

// True only if the overlay exists, reports a tutorial and really has the object. The three
// tutorial methods below rely on this and use both pointers without a check of their own, so no
// part of the condition can be dropped.
bool MatchScoringPort::getIsTutorialCreated() const
{
    return overlay && overlay->getIsTutorialCreated() && overlay->getGameTutorial();
}

void MatchScoringPort::enableBatsmanSelectionTutorial(bool on)
{
    if (getIsTutorialCreated())
        overlay->getGameTutorial()->enableBatsmanSelectionTutorial(on);
}

void MatchScoringPort::selectNextOpener()
{
    if (getIsTutorialCreated())
        overlay->getGameTutorial()->selectNextOpener();
}

// The tutorial's own method has a shorter name than the port's; the flag is passed on unchanged.
void MatchScoringPort::enableBowlerSelectionTutorial(bool on)
{
    if (getIsTutorialCreated())
        overlay->getGameTutorial()->enableBowlerSelection(on);
}
