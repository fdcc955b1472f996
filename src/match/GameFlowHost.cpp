// The match binding of the match flow's host: each call goes to the class of
// the match that the Parts name for it. Parts of the match that are not in
// this build yet answer as an idle match would.
#include "engine/Log.h"
#include "match/CanvasLayer.h"
#include "match/MatchFlowHost.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "scoring/EndOfTheOver.h"
#include "scoring/ScoreBar.h"
#include "scoring/ScoreCard.h"

namespace {
// Borrowed, never deleted here. While it is null, flowHost() answers with the match's own host.
MatchFlowHost* installed = nullptr;

// The forwards share one pattern: find the panel through the current overlay and do nothing if the
// overlay or the panel is null. Calls made before createPanels or after forgetOverlay are
// therefore harmless no-ops, and a new forward should use the same lookup.
class GameFlowHost : public MatchFlowHost
{
public:
    void createPanels(CanvasLayer& canvas, int group) override
    {
        // Set for both groups, so the canvas that built panels last is the one the forwards reach.
        overlay = &canvas;
        if (group == 0)
        {
            // The result is stored on the canvas even when create() returns null. add() logs that
            // case, and the forwards test the pointer before using it.
            canvas.scoreBar = ScoreBar::create();
            add(canvas, canvas.scoreBar, true);
            canvas.bowlerSelection = BowlerSelectionState::create();
            add(canvas, canvas.bowlerSelection, true);
            canvas.batsmanSelection = BatsmanSelectionState::create();
            add(canvas, canvas.batsmanSelection, true);
            // The last argument of add() is the starting visibility: the score bar and the two
            // pickers start shown, the score card hidden.
            canvas.scoreCard = ScoreCard::create();
            add(canvas, canvas.scoreCard, false);
        }
        else
        {
            // Any group other than 0 ends up here and builds this one panel.
            canvas.endOfTheOver = EndOfTheOver::create();
            add(canvas, canvas.endOfTheOver, false);
        }
    }
    void forgetOverlay(CanvasLayer* canvas) override
    {
        // The comparison matters when a new canvas has registered before the old one reports its
        // end: the old one must not clear the pointer to the new one.
        if (overlay == canvas)
            overlay = nullptr;
    }

    // ---- score panels and pickers ---------------------------------------------------
    void resetScoreBar() override
    {
        if (ScoreBar* s = scoreBar())
            s->resetScoreBar();
    }
    void enableScoreBar(bool show) override
    {
        if (ScoreBar* s = scoreBar())
            s->enableScoreBar(show);
    }
    void updateScorebar() override
    {
        if (ScoreBar* s = scoreBar())
            s->updateScorebar();
    }
    void showTarget(bool show) override
    {
        if (ScoreBar* s = scoreBar())
            s->showTarget(show);
    }
    void updateScorecard(int from, int type) override
    {
        if (overlay && overlay->scoreCard)
            overlay->scoreCard->updateScorecard(from, type);
    }
    void enableEndoftheOver() override
    {
        if (overlay && overlay->endOfTheOver)
            overlay->endOfTheOver->enableEndoftheOver();
    }
    void hideEndofTheOver() override
    {
        if (overlay && overlay->endOfTheOver)
            overlay->endOfTheOver->hideEndofTheOver();
    }
    bool isEndOftheOverActive() override
    {
        // The chain stops at the first null, so a missing overlay or panel reads as not active.
        return overlay && overlay->endOfTheOver && overlay->endOfTheOver->isEndOftheOverActive();
    }
    void loadPlayerDetails() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->loadPlayerDetails();
    }
    void batsmanPickerDisableTouch(bool off) override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->disableTouch(off);
    }
    void enableBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->enableBatsmanSelection();
    }
    void loadBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->loadBatsmanSelection();
    }
    void resetBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->resetBatsmanSelection();
    }
    void updateBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->updateBatsmanSelection();
    }
    void autoplayBatsmanSelection() override
    {
        if (BatsmanSelectionState* p = batsmanPicker())
            p->autoplayBatsmanSelection();
    }
    void showBatsmanPicker(bool show) override
    {
        // Changes the node's visibility alone; loading and resetting the picker are separate
        // calls.
        if (BatsmanSelectionState* p = batsmanPicker())
            p->setVisible(show);
    }
    void loadBowlerSelection() override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->loadBowlerSelection();
    }
    void bowlerPickerDisableTouch(bool off) override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->disableTouch(off);
    }
    void enableBowlerSelection() override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->enableBowlerSelection();
    }
    void selectNewAiBowler() override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->selectNewAiBowler();
    }
    void updateBowlerSelection() override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->updateBowlerSelection();
    }
    void showBowlerPicker(bool show) override
    {
        if (BowlerSelectionState* p = bowlerPicker())
            p->setVisible(show);
    }

private:
    static void add(CanvasLayer& canvas, engine::Node* panel, bool visible)
    {
        // A panel that failed to be created is logged and skipped, and the remaining ones are
        // still built.
        if (!panel)
        {
            engine::log("CanvasLayer: a panel could not be created");
            return;
        }
        panel->setVisible(visible);
        canvas.addChild(panel);
    }
    // The three lookups read the panel from the overlay at each call and keep no copy, so clearing
    // the overlay pointer cuts off all of them at once.
    ScoreBar* scoreBar() const { return overlay ? overlay->scoreBar : nullptr; }
    BatsmanSelectionState* batsmanPicker() const
    {
        return overlay ? overlay->batsmanSelection : nullptr;
    }
    BowlerSelectionState* bowlerPicker() const
    {
        return overlay ? overlay->bowlerSelection : nullptr;
    }

    // Not owned. The host is a static object and outlives the canvas, which is why forgetOverlay
    // has to be called before a canvas goes away.
    CanvasLayer* overlay = nullptr;
};
}  // namespace

// Looks up the host at each call, so a host installed later takes effect from the next call on. A
// caller that keeps the returned reference won't see the change.
MatchFlowHost& flowHost()
{
    return installed ? *installed : gameFlowHost();
}

// Ownership stays with the caller, who must keep the host alive while it is installed. Passing
// null returns to the match's own host.
void installFlowHost(MatchFlowHost* host)
{
    installed = host;
}

MatchFlowHost& gameFlowHost()
{
    // Built on the first call and kept until the program ends, so the remembered overlay is the
    // same for all callers.
    static GameFlowHost host;
    return host;
}
