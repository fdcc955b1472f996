#pragma once
// The panel shown over the match when an over has ended and the innings goes
// on: the score, the overs, the two batsmen, the bowler of the over just
// finished with that over's runs and wickets and, in the chase, what is still
// needed. While it is open play is paused; a tap anywhere (or the back key)
// closes it and hands control back to the overlay. Online it closes by itself.
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class EndOfTheOver : public engine::Layer
{
public:
    static EndOfTheOver* create();
    bool init() override;
    // Inside the match overlay the panel talks to the match through it.

    void enableEndoftheOver();
    void hideEndofTheOver();
    bool isEndOftheOverActive() const;
    void onTapToContinue(engine::Ref* sender);
    void enablePause();

    // ---- for tests and screenshots --------------------------------------------------
    engine::Label* getSideLabel() const { return sideLabel; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getOversLabel() const { return oversLabel; }
    engine::Label* getNameLabel(int slot) const { return slot == 0 ? name0 : name1; }
    engine::Label* getRunsLabel(int slot) const { return slot == 0 ? runs0 : runs1; }
    engine::Label* getBowlerLabel() const { return bowlerLabel; }
    engine::Label* getOverFiguresLabel() const { return overFigures; }
    engine::Label* getTargetLabel() const { return targetLine; }
    engine::MenuButton* getTapButton() const { return tapButton; }

private:
    engine::Node* container = nullptr;
    engine::Label* sideLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* oversLabel = nullptr;
    engine::Label* name0 = nullptr;
    engine::Label* runs0 = nullptr;
    engine::Label* name1 = nullptr;
    engine::Label* runs1 = nullptr;
    engine::Label* bowlerLabel = nullptr;
    engine::Label* overFigures = nullptr;
    engine::Label* targetLine = nullptr;
    engine::MenuButton* tapButton = nullptr;
    // The footer bar the target line is written on.
    engine::Sprite* targetBar = nullptr;
};
