#pragma once
// The run strip: a small pitch along the bottom of the screen on which two
// runners run between the creases while the struck ball is in the field view,
// with Run at the left edge and Cancel at the right edge for a batting user. It
// counts the runs of the current ball (written into the ball in play), says whether the batsmen are
// in their ground, and mirrors every step on the field view's running batsmen.
#include "engine/Node.h"
#include "engine/Types.h"
#include "fielding/FieldRules.h"

namespace engine {
class Sprite;
class Menu;
class ImageButton;
}  // namespace engine
class CustomAnimation;

class PitchRunner : public engine::Node
{
public:
    static PitchRunner* create();
    ~PitchRunner() override;
    bool init() override;

    // One fixed step, called by the overlay. The engine's per-frame update keeps
    // its own name beside it.
    void update();
    using engine::Node::update;
    void onRunBtn(engine::Ref* sender);
    void onCancelBtn(engine::Ref* sender);
    // The peer's running message: 1 runs, anything else cancels.
    void runMultiplayerOpponent(int value);
    void changeDirection();
    void startAiRunning();
    void enableUpdate(bool on);
    // A boundary (4, 6) or a catch or bowled (0) fixes the runs of the ball.
    void setBoundary(int runs);
    // Empty on purpose: the runners are turned by changeDirection().
    void changeRunnersDirection() {}
    void setPauseEnable(bool pause);
    void resetRunners();
    void reset();
    int getRunsTaken() const { return rules.runsTaken(); }
    void showBatsmanRunning(bool show);
    bool getIsBatsmanSafe() const { return rules.isSafe(); }

    const fieldrules::RunningBetweenWickets& getRules() const { return rules; }
    CustomAnimation* getLeftRunner() const { return leftRunner; }
    CustomAnimation* getRightRunner() const { return rightRunner; }
    engine::ImageButton* getRunButton() const { return runButton; }
    engine::ImageButton* getCancelButton() const { return cancelButton; }

private:
    // The ball in play takes the runs of the ball each time they change.
    void publishRuns();
    void updateWho();
    bool run();
    void cancel();
    void placeRunners();
    void showButtons();

    engine::Sprite* runPitch = nullptr;
    engine::ImageButton* runButton = nullptr;
    engine::ImageButton* cancelButton = nullptr;
    engine::Vec2 leftCrease;
    engine::Vec2 rightCrease;
    CustomAnimation* leftRunner = nullptr;
    CustomAnimation* rightRunner = nullptr;
    fieldrules::RunningBetweenWickets rules;
};
