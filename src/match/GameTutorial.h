#pragma once
// The in-match tutorial: hints that teach the user to bowl on the first ball
// he bowls and to bat on two scripted deliveries, pausing play at each step
// until the user does what the hint asks. It drives nothing by itself: the
// pitch view, the ball, the batsman, the pickers and the controls call its
// steps and read its getters. Finishing a tutorial saves its done flag.
#include "engine/Node.h"
#include "engine/Types.h"
#include "match/TutorialScript.h"

namespace engine {
class Label;
class ImageButton;
class Sprite;
}  // namespace engine

class CustomAnimation;

class GameTutorial : public engine::Node
{
public:
    static GameTutorial* create();
    GameTutorial();
    ~GameTutorial() override;
    bool init() override;

    // ---- bowling -------------------------------------------------------------------
    void enableBowlerSelection(bool flag);
    void enablePitchPointSelection(bool flag);
    void enableSpeedTutorial(bool flag);
    void enableSpinTutorial(bool flag);
    void doneBowlingControls();
    void onBowlingCompleted(engine::Ref* sender);
    void enableBowlingSideTutorial(bool flag);
    void enableFieldSettingTutorial(bool flag);

    // ---- batting -------------------------------------------------------------------
    void enableBatsmanSelectionTutorial(bool flag);
    void selectNextOpener();
    void batsmanMoveTutorial(bool flag);
    void enableLoftBtnTutorial(bool flag);
    void enableShotDirectionTutorial(bool flag);
    void incrementBallIndex();
    void setCurrentBallIndex(int unused);
    void doneBattingTutorial();
    void onNextButton(engine::Ref* sender);
    void onRunNextButton(engine::Ref* sender);

    // ---- getters -------------------------------------------------------------------
    bool getIsTutorialActive() const { return isTutorialActive; }
    bool getIsLoftTutorialActive() const { return isLoftTutorialActive; }
    bool getIsBatsmanMoveTotorialActive() const { return isBatsmanMoveTutorialActive; }
    bool getIsBattingTutorialEnabled() const;
    int getCurrentBallIndex() const { return currentBallIndex; }
    engine::Vec2 getBallThrowPosition() const;
    int getCurrentBattingShot() const;
    // As authored (for a right-hander); the batting controls mirror it.
    TutorialShotParams getCurrentShotParams() const;
    int getBatsmanMoveDirection() const;

    // The display members, for the overlay's checks and the tests.
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* powerButtonGlow = nullptr;
    engine::Label* pitchPointLabel = nullptr;
    engine::Label* speedLabel = nullptr;
    engine::Label* directionLabel = nullptr;
    engine::Label* loftLabel = nullptr;
    engine::Label* hintLabel = nullptr;
    CustomAnimation* tutorialAnimation = nullptr;
    engine::Sprite* fingerSprite = nullptr;
    engine::Sprite* allSideArrow = nullptr;
    engine::Label* swipeLabel = nullptr;
    engine::ImageButton* nextButton = nullptr;
    engine::Node* battingDoneNode = nullptr;
    engine::Node* bowlingDoneNode = nullptr;
    engine::Sprite* bowlingSidePanel = nullptr;
    engine::Sprite* fieldSettingPanel = nullptr;

private:
    void buildBackdrop(const engine::Size& win);
    void buildHints(const engine::Size& win);
    void buildGestures(const engine::Size& win);
    void buildNextButtons(const engine::Size& win);
    void buildSidePanels(const engine::Size& win);
    bool bowlingDone() const;
    bool battingDone() const;
    bool userBats() const;
    void setPlayPaused(bool paused);
    void saveTutorial();
    void showOverlayPanels(bool show);

    bool isTutorialActive = false;
    bool isLoftTutorialActive = false;
    bool isBatsmanMoveTutorialActive = false;
    int currentBallIndex = 0;
};
