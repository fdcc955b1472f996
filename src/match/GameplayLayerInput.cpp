// The pitch view's input: the back key, and the touches that aim the
// delivery, steer the bowling controls and swipe the batsman's shot.

#include "core/CricketAudio.h"
#include "engine/Log.h"
#include "match/AutoPlaySelection.h"
#include "match/CanvasLayer.h"
#include "match/ConfirmationMenu.h"
#include "match/GameTutorial.h"
#include "match/GameplayLayer.h"
#include "match/HelpScreen.h"
#include "match/PauseGameSelection.h"
#include "play/BattingControls.h"
#include "play/BowlingControls.h"
#include "play/PitchPointer.h"
#include "scoring/EndOfTheOver.h"
#include "scoring/ScoreCard.h"

void GameplayLayer::registerKeyboardListener()
{
    // The lambda captures this view by raw pointer, so the listener must not outlive it;
    // keyListener holds the registration and onExit ends it.
    keyListener.listenWhileShown(this, [this](engine::EventKeyboard::KeyCode code,
                                              engine::Event* e) { onKeyReleased(code, e); });
}

void GameplayLayer::onExit()
{
    // Stopped before the base class leaves the scene, so a key released afterwards cannot call
    // back into a view that is no longer running.
    keyListener.stop();
    engine::Layer::onExit();
}

void GameplayLayer::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event*)
{
    if (engine::isBackKey(code))
        handleKeyEvent();
}

// ---- touches and the back key ------------------------------------------------------------------

bool GameplayLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Returning false declines the touch. A hidden pitch view, as it is during loading, must not
    // claim touches meant for something else.
    if (!isVisible())
        return false;
    CanvasLayer* canvas = getCanvas();
    bool tutorialActive = tutorialCreated() && canvas->panels().gameTutorial->getIsTutorialActive();
    // isPauseGameplayUpdate starts out true, so touches are declined until play clears it. An
    // active tutorial is the one exception, because it needs touches while the match itself is
    // held.
    if (isPauseGameplayUpdate && !tutorialActive)
        return false;
    engine::Vec2 point = touch->getLocation();
    if (canvas && canvas->panels().bowlingControls && canvas->panels().bowlingControls->isVisible())
        canvas->panels().bowlingControls->onTouchBegan(touch, event);
    if (isUserBatting && canvas && canvas->panels().battingControls)
        canvas->panels().battingControls->onTouchBegan(touch, event);
    // The two points start equal and then part: touchPreviousPoint follows the finger on each
    // accepted move and gives the drag step, while touchStartPoint stays put so that onTouchEnded
    // can tell a tap from a drag.
    touchPreviousPoint = touchStartPoint = point;
    return true;
}

void GameplayLayer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (!isVisible())
        return;
    // Dragging matters only to the bowling side, and only until the pitching point is fixed.
    if (!isPitchPointSelection || isUserBatting || !pitchPointer)
        return;
    engine::Vec2 point = touch->getLocation();
    // The marker moves at most 1.5 points per axis for each move event, however fast the finger
    // is. A jump of 10 points shifts it by 1.5, and since touchPreviousPoint then takes the
    // finger's real position, the other 8.5 are dropped and not caught up later.
    float dx = std::clamp(point.x - touchPreviousPoint.x, -1.5f, 1.5f);
    float dy = std::clamp(point.y - touchPreviousPoint.y, -1.5f, 1.5f);
    engine::Vec2 p = pitchPointer->getPosition();
    // Each limit vector holds a range and not a point: its x is the lowest value and its y the
    // highest, as Load_2 fills them.
    float x = std::clamp(p.x + dx, pitchPointerXLimits.x, pitchPointerXLimits.y);
    float y = std::clamp(p.y + dy, pitchPointerYLimits.x, pitchPointerYLimits.y);
    pitchPointer->setPitchPointerPosition(x, y);
    touchPreviousPoint = point;
    if (tutorialCreated())
        getCanvas()->panels().gameTutorial->enablePitchPointSelection(false);
    // Touch end leaves this flag set, so the player can drag the marker, lift the finger, and
    // confirm the spot with a separate tap.
    isPitchPointerMoved = true;
}

void GameplayLayer::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    if (!isVisible())
        return;
    CanvasLayer* canvas = getCanvas();
    engine::Vec2 point = touch->getLocation();
    if (isPitchPointSelection && !isUserBatting && currentState != GAMEPLAY_AUTOPLAY)
    {
        float dist = std::hypot(point.x - touchStartPoint.x, point.y - touchStartPoint.y);
        engine::log("touchDist = %f", dist);
        // A touch fixes the spot only if the marker has been dragged at least once and the finger
        // lifts less than 25 points from where it landed. Ending 12 across and 16 up gives a
        // distance of 20 and confirms; 15 and 20 gives exactly 25 and does not, so the player can
        // go on aiming.
        if (isPitchPointerMoved && dist < 25.0f)
        {
            if (canvas && canvas->panels().bowlingControls)
                canvas->panels().bowlingControls->enableBowlingControls();
            if (pitchPointer)
                pitchPointer->onPitchPointerFixed();
            currentState = GAMEPLAY_CONTROLS;
            // Closing the selection sends later touch ends to the branch below. The touch that
            // fixes the marker took this branch, so it does not also reach the bowling controls as
            // their first input.
            isPitchPointSelection = false;
            if (tutorialCreated())
            {
                canvas->panels().gameTutorial->enablePitchPointSelection(false);
                canvas->panels().gameTutorial->enableSpeedTutorial(true);
            }
        }
    }
    else if (!isUserBatting && currentState == GAMEPLAY_CONTROLS)
    {
        if (canvas && canvas->panels().bowlingControls)
            canvas->panels().bowlingControls->onTouchEnded(touch, event);
    }
    // Swipes are completed only in these states, although onTouchBegan passes the start of a touch
    // to the batting controls whatever the state. A swipe that ends in another state, such as
    // autoplay, is dropped here.
    if (isUserBatting && (currentState == GAMEPLAY_NEW_BALL || currentState == GAMEPLAY_AIM ||
                          currentState == GAMEPLAY_RUN_UP || currentState == GAMEPLAY_DELIVERY ||
                          currentState == GAMEPLAY_CONTROLS))
        if (canvas && canvas->panels().battingControls)
            canvas->panels().battingControls->onTouchEnded(touch, event);
}

void GameplayLayer::handleKeyEvent()
{
    CanvasLayer* canvas = getCanvas();
    if (!canvas)
        return;
    // The checks run from the most pressing screen down, and the first that applies uses up the
    // key press. During the tutorial or a celebration the back key does nothing.
    if (tutorialCreated() && canvas->panels().gameTutorial->getIsTutorialActive())
        return;
    if (canvas->getIsCelebrationActive())
        return;
    if (canvas->panels().endOfTheOver && canvas->panels().endOfTheOver->isEndOftheOverActive())
    {
        // The back key counts as a tap on the over summary, so it closes that before pauseState is
        // looked at.
        canvas->panels().endOfTheOver->onTapToContinue(nullptr);
        return;
    }
    // One press steps back from the one screen that pauseState names. This switch does not write
    // pauseState itself, so the value has to be kept current by whatever opens and closes the
    // screens.
    switch (pauseState)
    {
        case PAUSE_NONE:
            // Online the back key opens no pause menu, so the music keeps playing too.
            if (!online)
            {
                canvas->enablePause();
                CricketAudio::getInstance()->pauseMusic();
            }
            break;
        case PAUSE_MENU:
            if (canvas->panels().pauseGameSelection)
                canvas->panels().pauseGameSelection->resumeGame();
            // Pairs with the pauseMusic call made when the menu was opened by this key.
            CricketAudio::getInstance()->resumeMusic();
            break;
        case PAUSE_CONFIRMATION:
            if (canvas->panels().confirmationMenu)
                canvas->panels().confirmationMenu->hideConfirmation();
            break;
        case PAUSE_SCORECARD:
            if (canvas->panels().scoreCard)
                canvas->panels().scoreCard->hideScoreCard();
            break;
        case PAUSE_AUTOPLAY_MENU:
            if (canvas->panels().autoPlaySelection)
                canvas->panels().autoPlaySelection->hideAutoplayMenu();
            break;
        case PAUSE_AUTOPLAY_CONFIRMATION:
            if (canvas->panels().autoPlaySelection)
                canvas->panels().autoPlaySelection->hideAutoplayConfirmation();
            break;
        case PAUSE_OPTIONS:
            if (canvas->panels().helpScreen)
                canvas->panels().helpScreen->hideOptions();
            break;
        case PAUSE_HELP:
            if (canvas->panels().helpScreen)
                canvas->panels().helpScreen->hideOptionsHelp();
            break;
        default:
            break;
    }
}
