/*
 * Drives two runners between the creases by asking the running rules for one step at a time and
 * showing the answer. The rules object holds the run count, the offset and whether a run is on;
 * this class turns its results into runner positions, animations, button visibility and the count
 * in the ball in play. The button handlers, the peer's message and startAiRunning() only start or
 * cancel a run, and update() then carries it on. The ground's batsmen are told of the same changes
 * whenever the host has a ground.
 */
#include "fielding/PitchRunner.h"

#include <algorithm>

#include "core/MainstateManager.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "fielding/Feilder.h"
#include "fielding/FeilderManager.h"
#include "fielding/FeilderStates.h"
#include "fielding/FieldingHost.h"
#include "fielding/Ground.h"
#include "play/BallInPlay.h"
#include "play/CustomAnimation.h"
#include "play/MessageIds.h"

namespace {
// Animation indexes within pitch_runner: the left figure uses 1 and 2, the right one 0 and 3.
constexpr int kLeftRunning = 1;
constexpr int kLeftStanding = 2;
constexpr int kRightRunning = 0;
constexpr int kRightStanding = 3;

bool isOnline()
{
    return MainstateManager::getInstance()->getGamemode() == MULTIPLAYER;
}

bool userBats()
{
    return MainstateManager::getInstance()->getIsUserBatting();
}

void setFirstArmatureScaleX(CustomAnimation* runner, float sx)
{
    if (!runner)
        return;
    if (engine::Armature* a = runner->getArmature(0))
        a->setScaleX(sx);
}
}  // namespace

PitchRunner* PitchRunner::create()
{
    return engine::createHelper(new (std::nothrow) PitchRunner());
}

PitchRunner::~PitchRunner()
{
    // The runners come from plain new and are deleted here, although they hang under runPitch. The
    // children are removed first; deleting the runners before that would leave runPitch pointing
    // at freed nodes.
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(
        "animation/pitch_runner.ExportJson");
    removeAllChildren();
    delete leftRunner;
    delete rightRunner;
}

bool PitchRunner::init()
{
    if (!engine::Node::init())
        return false;
    engine::log("creating PitchRunner");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* background = engine::Sprite::create("ingame/runs_bg.png");
    background->setPosition(
        engine::Vec2(win.width / 2.0f, background->getContentSize().height / 2.0f));
    addChild(background);
    runPitch = engine::Sprite::create("ingame/run_pitch.png");
    runPitch->setPosition(engine::Vec2(win.width / 2.0f, runPitch->getContentSize().height / 2.0f));
    addChild(runPitch);
    const engine::Size pitchSize = runPitch->getContentSize();
    // The creases are 460 points apart, in runPitch's coordinates. The right one lies 5 points
    // lower.
    leftCrease = engine::Vec2(pitchSize.width / 2.0f - 230.0f, pitchSize.height / 2.0f - 5.0f);
    rightCrease = engine::Vec2(pitchSize.width / 2.0f + 230.0f, pitchSize.height / 2.0f - 10.0f);

    engine::SpriteFrameCache::getInstance()->SetColorChangeValue(false);
    leftRunner = new CustomAnimation("animation");
    leftRunner->AddtAnimFile("pitch_runner", engine::Vec2(0.5f, 0.0f));
    leftRunner->setPosition(leftCrease);
    leftRunner->setScale(2.0f);
    runPitch->addChild(leftRunner);
    rightRunner = new CustomAnimation("animation");
    rightRunner->AddtAnimFile("pitch_runner", engine::Vec2(0.5f, 0.0f));
    rightRunner->setPosition(rightCrease);
    rightRunner->setScale(2.0f);
    runPitch->addChild(rightRunner);
    leftRunner->PlayAnimtioan(0, kLeftStanding, false);
    rightRunner->PlayAnimtioan(0, kRightStanding, false);

    runButton = engine::ImageButton::create("ingame/run.png", "ingame/run_glow.png",
                                            [this](engine::Ref* s) { onRunBtn(s); });
    runButton->setPosition(
        engine::Vec2(runButton->getContentSize().width / 2.0f, win.height / 2.0f));
    cancelButton =
        engine::ImageButton::create("ingame/cancel_run.png", "ingame/cancel_run_glow.png",
                                    [this](engine::Ref* s) { onCancelBtn(s); });
    cancelButton->setPosition(
        engine::Vec2(win.width - cancelButton->getContentSize().width / 2.0f, win.height / 2.0f));
    auto* menu = engine::Menu::create(runButton, cancelButton);
    // With the menu at the origin, the button positions worked out above hold as they are.
    menu->setPosition(engine::Vec2());
    addChild(menu, 2);

    rules.reset();
    // Publishing at once replaces any count the ball in play still held.
    publishRuns();
    engine::log("created PitchRunner");
    return true;
}

void PitchRunner::publishRuns()
{
    ballInPlay().setRuns(rules.runsTaken());
}

// Called before the rules are stepped, started or cancelled, so they follow the current mode and
// innings. Online is tested first and hides who bats.
void PitchRunner::updateWho()
{
    using Who = fieldrules::RunningBetweenWickets::Who;
    if (isOnline())
        rules.setWho(Who::ONLINE);
    else
        rules.setWho(userBats() ? Who::USER : Who::COMPUTER);
}

void PitchRunner::placeRunners()
{
    // One offset moves both figures in mirror image: at 230 they meet in the middle, at 460 they
    // have changed creases. Only x is set, so each keeps its own crease's y.
    leftRunner->setPositionX(leftCrease.x + rules.leftOffset());
    rightRunner->setPositionX(rightCrease.x - rules.leftOffset());
}

void PitchRunner::showButtons()
{
    const bool shown = rules.buttonsShown(userBats());
    runButton->setVisible(shown);
    cancelButton->setVisible(shown);
}

void PitchRunner::update()
{
    updateWho();
    if (!rules.isRunning())
        return;
    // A step can report several things at once, so the order below matters: publish the run, then
    // handle the crease or the stop, and move the figures only if neither happened.
    const auto result = rules.step();
    if (result.runCounted)
        publishRuns();
    if (result.reachedCrease)
    {
        // This resets the ground's batsmen as well, so their running animation is started again
        // below if the run goes on.
        resetRunners();
        if (result.stopped)
            enableUpdate(false);
        else if (Ground* ground = runnerHost().getGround())
            ground->playRunningAnimation();
    }
    else if (result.stopped)
    {
        enableUpdate(false);
    }
    else if (result.moved)
    {
        placeRunners();
    }
    // Kept apart from the chain above, so the ground's batsmen also advance on a step that reached
    // the crease, after their reset.
    if (result.moved)
        if (Ground* ground = runnerHost().getGround())
            ground->updateBatsmanRunning();
    showButtons();
}

bool PitchRunner::run()
{
    updateWho();
    // If the rules refuse the run, no animation is touched.
    if (!rules.run())
        return false;
    enableUpdate(true);
    return true;
}

void PitchRunner::cancel()
{
    updateWho();
    // The figures turn only if the rules accept the cancel.
    if (rules.cancel())
        changeDirection();
}

void PitchRunner::onRunBtn(engine::Ref*)
{
    // Once a boundary or a dismissal has fixed the runs, Run does nothing.
    if (rules.areRunsFixed())
        return;
    run();
    // The text is the message id, a colon and 1 for a run or 0 for a cancel, the values
    // runMultiplayerOpponent() tells apart.
    MainstateManager::getInstance()->sendMessage(MainstateManager::convertIntToString(MESSAGE_RUN) +
                                                 ":1");
}

void PitchRunner::onCancelBtn(engine::Ref*)
{
    if (rules.areRunsFixed())
        return;
    cancel();
    MainstateManager::getInstance()->sendMessage(MainstateManager::convertIntToString(MESSAGE_RUN) +
                                                 ":0");
}

void PitchRunner::runMultiplayerOpponent(int value)
{
    if (value == 1)
        run();
    else
        cancel();
}

void PitchRunner::changeDirection()
{
    // Sets the mirrored scale rather than toggling it, so a repeated call does not turn the
    // figures back; resetRunners() restores 1.
    setFirstArmatureScaleX(leftRunner, -1.0f);
    setFirstArmatureScaleX(rightRunner, -1.0f);
    if (Ground* ground = runnerHost().getGround())
        ground->cancelBatsmanRunning();
}

void PitchRunner::startAiRunning()
{
    updateWho();
    // The time the fielding side needs is the main fielder's remaining run, if he is in a Run
    // state, plus the flight of his throw. With no main fielder it stays 0.
    float fieldTime = 0.0f;
    if (Feilder* main = FeilderManager::getInstance()->mainFielder)
    {
        if (Run* r = dynamic_cast<Run*>(main->getCurrentState()))
            fieldTime += r->getTimeToTarget();
        if (main->throwState)
            fieldTime += main->throwState->flightTime;
    }
    const float g = runnerHost().getGuessFactor();
    // A guess factor of 0.3 draws from 0.6 to 0.8. At 0.45 the range is 0.9 to 1.1, so the clamp
    // cuts its upper half to 1, and from 0.5 up the result is 1.
    float r = engine::random(2.0f * g, 2.0f * (g + 0.1f));
    r = std::clamp(r, 0.0f, 1.0f);
    const int target = rules.startComputer(fieldTime, r);
    if (rules.isRunning())
        enableUpdate(true);
    engine::log("guessApprox = %f, runsCanTake  = %d", r, target);
}

// Switches only the animations here and on the ground. Whether update() moves anything depends on
// rules.isRunning().
void PitchRunner::enableUpdate(bool on)
{
    Ground* ground = runnerHost().getGround();
    if (on)
    {
        leftRunner->PlayAnimtioan(0, kLeftRunning, false);
        rightRunner->PlayAnimtioan(0, kRightRunning, false);
        if (ground)
            ground->playRunningAnimation();
    }
    else
    {
        leftRunner->PlayAnimtioan(0, kLeftStanding, false);
        rightRunner->PlayAnimtioan(0, kRightStanding, false);
        if (ground)
            ground->stopRunningAnimation();
    }
}

void PitchRunner::setBoundary(int runs)
{
    // Fix the runs before publishing, or the ball in play would receive the old count.
    rules.fixRuns(runs);
    publishRuns();
    enableUpdate(false);
    resetRunners();
    showButtons();
}

void PitchRunner::setPauseEnable(bool pause)
{
    // Freezes the armatures only; a call of update() during the pause would still move the
    // figures.
    for (CustomAnimation* runner : {leftRunner, rightRunner})
    {
        if (engine::Armature* a = runner->getArmature(0))
        {
            if (pause)
                a->pause();
            else
                a->resume();
        }
    }
}

void PitchRunner::resetRunners()
{
    engine::log("reset runners");
    leftRunner->setPosition(leftCrease);
    rightRunner->setPosition(rightCrease);
    setFirstArmatureScaleX(leftRunner, 1.0f);
    setFirstArmatureScaleX(rightRunner, 1.0f);
    if (Ground* ground = runnerHost().getGround())
        ground->resetRunners();
}

void PitchRunner::reset()
{
    rules.reset();
    publishRuns();
    resetRunners();
}

void PitchRunner::showBatsmanRunning(bool show)
{
    setVisible(show);
    // update() refreshes the buttons only while a run is on, so they are brought up to date here
    // too.
    showButtons();
}
