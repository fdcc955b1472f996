/*
 * Puts the match's port objects and the core's hooks in place for one root, takes them out again,
 * and reports which are installed. The root is remembered as owner, and both the hooks and the
 * removal depend on it. Hooks look the scene up when called and give nothing until the owner has
 * built its parts, so they may be installed before the parts exist.
 */
#include "match/bindings/Bindings.h"

#include "core/MatchLink.h"
#include "core/Records.h"
#include "fielding/FieldingHost.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "match/MatchFlowHost.h"
#include "match/OnlineSeam.h"
#include "match/bindings/MatchScoringPort.h"
#include "play/BattingMatch.h"
#include "play/BowlingMatch.h"

namespace {
// The root that installed the bindings now in place (null: none).
GameviewLayer* owner = nullptr;

// The core sees the running match once the root has built its parts.
bool partsBuilt()
{
    // Tests the owner first, as there is none before an install or after a removal.
    return owner && owner->getArePartsBuilt();
}
}  // namespace

void installBindings(GameviewLayer& root)
{
    // A second install simply takes over the ownership; the earlier root's removal then does
    // nothing.
    owner = &root;
    installFlowHosts(gameFlowHosts());
    setFieldingHosts(matchFieldingHosts());
    installBattingMatches(runningBattingMatches());
    installBowlingMatches(runningBowlingMatches());
    MatchScoringPort& port = MatchScoringPort::instance();
    port.bind(&root);
    // The captured name is a reference to the shared port, not a local object, so the lambda stays
    // valid after this function returns.
    installScoringPorts(scoringPortsOf(port, [&port] { return port.isAnswering(); }));

    // The core asks the running match for its totals and its listener.
    matchlink::Hooks hooks;
    hooks.pitchViewExists = [] { return partsBuilt() && GameplayLayer::getInstance() != nullptr; };
    hooks.copyPitchTotals = [](InningStats& stats) {
        // With no pitch view, or parts not yet built, the caller's figures are left exactly as
        // they were, not zeroed.
        GameplayLayer* pitch = partsBuilt() ? GameplayLayer::getInstance() : nullptr;
        if (!pitch)
            return;
        stats.runs = pitch->getTotalruns();
        stats.balls = pitch->getTotalBallsBowled();
        stats.wickets = pitch->getTotalWickets();
        stats.extras = pitch->getTotalExtras();
        pitch->getFowAt(stats.fallOfWickets);
    };
    hooks.runningMatchListener = []() -> MultiplayerManager* {
        // The root itself is the listener, handed out as its MultiplayerManager base.
        return partsBuilt() ? GameviewLayer::getInstance() : nullptr;
    };
    hooks.ownSideLeft = [] {
        GameviewLayer* root = partsBuilt() ? GameviewLayer::getInstance() : nullptr;
        if (root && root->canvasLayer && root->canvasLayer->panels().multiplayerCanvasLayer)
            root->canvasLayer->panels().multiplayerCanvasLayer->onLeftFromMultiplayer();
    };
    matchlink::setHooks(hooks);
}

void removeBindings(GameviewLayer& root)
{
    // If root B installs while root A still exists, A's later teardown must not strip B's
    // bindings.
    if (owner != &root)
        return;
    // Cleared first, so the hooks already answer as if no match ran while the rest is taken down.
    owner = nullptr;
    // The flow host outlives the scene and keeps a plain pointer to the overlay, so it has to drop
    // it here.
    gameFlowHosts().overlay->forgetOverlay(root.canvasLayer);
    installFlowHosts(FlowHosts());
    setFieldingHosts(FieldingHosts());
    installBattingMatches(BattingMatches());
    installBowlingMatches(BowlingMatches());
    MatchScoringPort::instance().bind(nullptr);
    installScoringPorts(ScoringPorts());
    matchlink::clearHooks();
}

BindingsInPlace bindingsInPlace()
{
    BindingsInPlace b;
    const FlowHosts& flow = installedFlowHosts();
    const FlowHosts& game = gameFlowHosts();
    // Compares addresses, not contents: each port must point at the match's own object.
    b.flowHost = flow.overlay == game.overlay && flow.autoplay == game.autoplay &&
                 flow.tutorial == game.tutorial && flow.pausePanel == game.pausePanel &&
                 flow.menus == game.menus;
    const FieldingHosts& field = installedFieldingHosts();
    const FieldingHosts& match = matchFieldingHosts();
    b.fieldingHost = field.fielders == match.fielders && field.fieldBall == match.fieldBall &&
                     field.runner == match.runner && field.fieldSetting == match.fieldSetting &&
                     field.ground == match.ground;
    const BattingMatches& batting = installedBattingMatches();
    const BattingMatches& runningBatting = runningBattingMatches();
    b.battingMatch =
        batting.pitchView == runningBatting.pitchView &&
        batting.delivery == runningBatting.delivery && batting.overlay == runningBatting.overlay &&
        batting.controls == runningBatting.controls && batting.timing == runningBatting.timing;
    const BowlingMatches& bowling = installedBowlingMatches();
    const BowlingMatches& runningBowling = runningBowlingMatches();
    b.bowlingMatch = bowling.bowler == runningBowling.bowler &&
                     bowling.delivery == runningBowling.delivery &&
                     bowling.controls == runningBowling.controls;
    const ScoringPorts& scoring = installedScoringPorts();
    MatchScoringPort& port = MatchScoringPort::instance();
    b.scoringPort =
        scoring.scoreBar == &port && scoring.scoreCard == &port && scoring.pickers == &port;
    const matchlink::Hooks& h = matchlink::hooks();
    // One set hook is enough, since installBindings sets them together.
    b.matchHooks = h.pitchViewExists || h.copyPitchTotals || h.runningMatchListener;
    return b;
}
