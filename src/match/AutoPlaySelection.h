#pragma once
// The in-match autoplay overlay: offers to simulate the next five overs or the
// rest of the innings; once confirmed, the ball cycle's autoplay state asks
// for one simulated ball every 0.1 s of match time (runs or a dismissal drawn
// at random, booked like a played ball), and a progress panel shows the score
// as it grows. When the simulation ends, a tap anywhere hands control back to
// the overlay's innings flow.
#include "engine/Node.h"

namespace engine {
class Label;
class ImageButton;
class Sprite;
}  // namespace engine

class AutoPlaySelection : public engine::Node
{
public:
    static AutoPlaySelection* create();
    bool init() override;

    void onSimulateOversButton(engine::Ref* sender);
    void onSimulateInningsButton(engine::Ref* sender);
    void onBackButton(engine::Ref* sender);
    void onNoButton(engine::Ref* sender);
    void onYesButton(engine::Ref* sender);
    void onTapToContinue(engine::Ref* sender);
    void onNextButton(engine::Ref*) {}  // empty on purpose: the autoplay menu shows no Next

    void hideAutoplayMenu();
    void hideAutoplayConfirmation();
    // One simulated ball; the ball cycle calls it every 0.1 s of match time.
    void updateGameAutoplay();
    void enableTaptoContinue();
    // The pause menu offers the two options, or (while the user bats before
    // finishing the batting tutorial) only the notice and the back button.
    void showOptions(bool offered);

    bool simulateFiveOvers = false;
    bool autoplayStarted = false;
    engine::ImageButton* fiveOversButton = nullptr;
    engine::ImageButton* inningsButton = nullptr;
    engine::Label* tutorialNoticeLabel = nullptr;
    int simulatedBallCount = 0;
    engine::Label* confirmationLabel = nullptr;
    engine::Label* bowlerNameLabel = nullptr;
    bool simulateInnings = false;
    engine::Node* menuPanel = nullptr;
    engine::Node* confirmationPanel = nullptr;
    engine::Node* progressPanel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* oversLabel = nullptr;
    engine::Label* batsmanNameLabels[2] = {};
    engine::Label* batsmanRunsLabels[2] = {};
    engine::Label* lastOverLabel = nullptr;
    engine::Label* teamLabel = nullptr;
    engine::ImageButton* tapToContinueButton = nullptr;
    engine::ImageButton* yesButton = nullptr;
    engine::ImageButton* noButton = nullptr;
    engine::Sprite* tapPrompt = nullptr;

private:
    void buildMenuPanel();
    void buildConfirmationPanel();
    void buildProgressPanel();
    void refreshProgress();
    bool hasEnded = false;
};
