/*
 * Serves the score screens from live match objects, looked up anew on each call. There are three
 * routes: counters and the batsman come through the GameplayLayer singleton, the bowler and the
 * ball through the GameviewLayer singleton, and the overlay through the root given to bind().
 * Where a live object is missing, queries fall back on CoreScoringPort or on a neutral value, and
 * overlay commands are dropped. The routes are independent, so a counter can come from the pitch
 * view even while the overlay is off the stage.
 */
#include "match/bindings/MatchScoringPort.h"

#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameTutorial.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "match/MatchFlowHost.h"
#include "play/Batsman.h"
#include "play/Bowler.h"
#include "play/BowlingBall.h"

MatchScoringPort& MatchScoringPort::instance()
{
    static MatchScoringPort port;
    return port;
}

// The root is a borrowed pointer, so whoever calls bind() must pass null before that root is
// destroyed.
CanvasLayer* MatchScoringPort::getOverlay() const
{
    CanvasLayer* canvas = matchRoot ? matchRoot->canvasLayer : nullptr;
    // Existence is not enough: an overlay that is built but not yet running, or has already left
    // the stage, gives null too. isAnswering() and the overlay calls below all depend on this
    // test.
    return canvas && canvas->isRunning() ? canvas : nullptr;
}

namespace {
GameplayLayer* pitch()
{
    return GameplayLayer::getInstance();
}

// Goes through the singleton and not matchRoot, so bowler and ball lookups work whether or not
// bind() has been called.
BowlingViewLayer* actors()
{
    GameviewLayer* root = GameviewLayer::getInstance();
    return root ? root->bowlingViewLayer : nullptr;
}

Bowler* bowler()
{
    BowlingViewLayer* a = actors();
    return a ? a->bowler : nullptr;
}

Batsman* batsman()
{
    GameplayLayer* p = pitch();
    return p ? p->getBatsman() : nullptr;
}
}  // namespace

int MatchScoringPort::getTotalruns() const
{
    // The source is chosen per call, so the total switches to the core's figure as soon as the
    // pitch view is gone. The next three queries of this kind work the same way.
    return pitch() ? pitch()->getTotalruns() : CoreScoringPort::getTotalruns();
}

int MatchScoringPort::getTotalWickets() const
{
    return pitch() ? pitch()->getTotalWickets() : CoreScoringPort::getTotalWickets();
}

int MatchScoringPort::getTotalBallsBowled() const
{
    return pitch() ? pitch()->getTotalBallsBowled() : CoreScoringPort::getTotalBallsBowled();
}

int MatchScoringPort::getTotalExtras() const
{
    return pitch() ? pitch()->getTotalExtras() : CoreScoringPort::getTotalExtras();
}

int MatchScoringPort::getCurrentOverRuns() const
{
    // The running over has no core fallback here: without a pitch view both over counters read 0.
    return pitch() ? pitch()->getCurrentOverRuns() : 0;
}

int MatchScoringPort::getCurrentOverWkts() const
{
    return pitch() ? pitch()->getCurrentOverWkts() : 0;
}

// The caller owns the out array, which must be large enough for whichever source fills it.
void MatchScoringPort::getFowAt(int* out) const
{
    if (pitch())
        pitch()->getFowAt(out);
    else
        CoreScoringPort::getFowAt(out);
}

std::vector<std::string> MatchScoringPort::getBallByBallStatus() const
{
    return pitch() ? pitch()->getBallByBallStatus() : std::vector<std::string>();
}

bool MatchScoringPort::getIsFreeHit() const
{
    return pitch() && pitch()->getIsFreeHit();
}

float MatchScoringPort::getLastballSpeed() const
{
    BowlingViewLayer* a = actors();
    // The ball is reached through the actor layer, so both pointers are tested; 0 means that no
    // ball is available.
    return a && a->bowlingBall ? a->bowlingBall->getLastballSpeed() : 0.0f;
}

std::string MatchScoringPort::getCurrentBatsmanName(int slot) const
{
    // The details are read from the batsman at call time, so name and runs follow the live
    // innings; the core's record for the same slot is used only when there is no batsman.
    if (Batsman* b = batsman())
        return b->getCurrentBatsmanDetails(slot).name;
    return CoreScoringPort::getCurrentBatsmanName(slot);
}

int MatchScoringPort::getCurrentBatsmanRuns(int slot) const
{
    if (Batsman* b = batsman())
        return b->getCurrentBatsmanDetails(slot).runs;
    return CoreScoringPort::getCurrentBatsmanRuns(slot);
}

int MatchScoringPort::getCurrentStrike() const
{
    if (Batsman* b = batsman())
        return b->getCurrentStrike();
    return CoreScoringPort::getCurrentStrike();
}

std::string MatchScoringPort::getBowlerName() const
{
    if (Bowler* b = bowler())
        return b->getBowlerName();
    return CoreScoringPort::getBowlerName();
}

int MatchScoringPort::getCurrentBowlerId() const
{
    if (Bowler* b = bowler())
        return b->getCurrentBowlerId();
    return CoreScoringPort::getCurrentBowlerId();
}

void MatchScoringPort::setPauseState(int state)
{
    // The core is told first and unconditionally, then the pitch view if present. Writing to both
    // keeps the core's value current for when the pitch view goes away. setPauseGameplayUpdate
    // follows the same order.
    CoreScoringPort::setPauseState(state);
    if (pitch())
        pitch()->setPauseState(state);
}

void MatchScoringPort::setPauseGameplayUpdate(bool paused)
{
    CoreScoringPort::setPauseGameplayUpdate(paused);
    if (pitch())
        pitch()->setPauseGameplayUpdate(paused);
}

// Unlike the pause setters, this writes to one place only: while a pitch view exists the core does
// not receive the pick. setSelectedBowler does the same, with the bowler deciding the route.
void MatchScoringPort::setSelectedBatsman(int player)
{
    if (pitch())
        pitch()->setSelectedBatsman(player);
    else
        CoreScoringPort::setSelectedBatsman(player);
}

void MatchScoringPort::setSelectedBowler(int player)
{
    if (Bowler* b = bowler())
        b->setSelectedBowler(player);
    else
        CoreScoringPort::setSelectedBowler(player);
}

void MatchScoringPort::updateFielderIds()
{
    if (pitch())
        pitch()->updateFielderIds();
}

void MatchScoringPort::enablePauseBtn(bool show)
{
    // With no running overlay the request is dropped, not stored, so it has to be sent again once
    // the overlay is on the stage. The other overlay commands behave alike.
    if (CanvasLayer* overlay = getOverlay())
        overlay->enablePauseBtn(show);
}

void MatchScoringPort::showFieldSettings(bool show)
{
    // Routed through the flow host, so this call does not depend on getOverlay().
    flowHost().showFieldSettingPanel(show);
}

void MatchScoringPort::setIsWaitingForPlayer(bool waiting)
{
    if (CanvasLayer* overlay = getOverlay())
        overlay->setIsWaitingForPlayer(waiting);
}

void MatchScoringPort::updateFromScorecard(bool next, int from)
{
    if (CanvasLayer* overlay = getOverlay())
        overlay->updateFromScorecard(next, from);
}

void MatchScoringPort::onBackFromEndoftheOver()
{
    if (CanvasLayer* overlay = getOverlay())
        overlay->onBackFromEndoftheOver();
}

void MatchScoringPort::displayCountDownTimer(const engine::Vec2& at, bool show)
{
    if (CanvasLayer* overlay = getOverlay())
        overlay->displayCountDownTimer(at, show);
}

void MatchScoringPort::updateCountDownTimerLabel(const std::string& text)
{
    if (CanvasLayer* overlay = getOverlay())
        overlay->updateCountDownTimerLabel(text);
}

bool MatchScoringPort::getIsTutorialCreated() const
{
    CanvasLayer* overlay = getOverlay();
    // Both the overlay's flag and the panel pointer must hold, since the hint methods below
    // dereference that pointer.
    return overlay && overlay->getIsTutorialCreated() && overlay->panels().gameTutorial;
}

void MatchScoringPort::enableBatsmanSelectionTutorial(bool on)
{
    // This check is what makes the unguarded chain on the next line valid: true means that the
    // overlay and its tutorial panel are both non-null. Keep it in front of each such call.
    if (getIsTutorialCreated())
        getOverlay()->panels().gameTutorial->enableBatsmanSelectionTutorial(on);
}

void MatchScoringPort::selectNextOpener()
{
    if (getIsTutorialCreated())
        getOverlay()->panels().gameTutorial->selectNextOpener();
}

void MatchScoringPort::enableBowlerSelectionTutorial(bool on)
{
    if (getIsTutorialCreated())
        getOverlay()->panels().gameTutorial->enableBowlerSelection(on);
}
