/*
 * Runs the toss: a side calls heads or tails, the coin decides, the winner chooses to bat or bowl,
 * and the result panel slides out into the match. Button handlers and messages set flags and
 * texts, and update does the moving: the panel goes up to the middle, then out to the left, then
 * goToIngame follows. Offline the computer answers a toss the user lost. Online the server's side
 * makes the call, results travel as messages, and showTossSelection has to be called for each
 * toss, since it starts the updates and resets the flags.
 */
#include "prematch/TossSelectionState.h"

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "play/MessageIds.h"
#include "prematch/PrematchRules.h"

using namespace engine;
using namespace prematch;

namespace {
// Each update counts as 0.016, whatever time really passed, so the waits below are counts of
// updates: 2.0 is about 125 of them and 15 about 938.
constexpr float kStep = 0.016f;
constexpr float kComputerChoiceWait = 2.0f;
// Online: the countdown shows from 10 s, the time-outs come at 15 s.
constexpr float kCountdownFrom = 10.0f;
constexpr float kTimeOut = 15.0f;
}  // namespace

bool TossSelectionState::isOnline() const
{
    return MainstateManager::getInstance()->getGamemode() == MULTIPLAYER;
}

TossSelectionState* TossSelectionState::create()
{
    return createHelper(new (std::nothrow) TossSelectionState());
}

bool TossSelectionState::init()
{
    if (!Layer::init())
        return false;
    calledHeads = tossed = choiceMade = won = false;
    timer = 0;
    status = TOSS_SELECTING;

    const Size win = winSize();
    addPicture(this, "art/selection/main_menu_selection_bg.png", win.width / 2, win.height / 2);
    buildCallPanel();
    buildResultPanel();

    slideInStart = -win.height;
    slideTime = 0.2f;
    // Start and speed are both negative, and update subtracts the speed, so the panel rises. With
    // a screen 600 high it starts at -600 with speed -3000 and goes up 48 an update.
    slideInSpeed = slideInStart / slideTime;
    slideOutDistance = win.width / 2;
    slideOutSpeed = slideOutDistance / slideTime;
    resultShown = landed = slidOut = slidingOut = false;

    MainstateManager* state = MainstateManager::getInstance();
    if (state->getGamemode() == MULTIPLAYER)
    {
        // Online the toss is the match overlay's, which shows it and drives it.
        userTeamLabel->setVisible(false);
        opponentTeamLabel->setVisible(false);
    }
    else
    {
        state->showInterstitialAds(0);
        // Online the updates are started by showTossSelection instead, so no timer runs before the
        // toss is shown.
        scheduleUpdate();
    }
    return true;
}

// Everything of the call hangs under tossPanel, which showTossResults hides in one step. The panel
// sits at 0, 0, so its direct children use the layer's own coordinates, while the labels are
// placed inside the picture.
void TossSelectionState::buildCallPanel()
{
    const Size win = winSize();
    MainstateManager* state = MainstateManager::getInstance();
    tossPanel = Node::create();
    tossPanel->setPosition(0, 0);
    addChild(tossPanel);

    tossPicture = addPicture(tossPanel, "art/selection/toss_bg.png", win.width / 2, win.height / 2);
    const Size P = tossPicture->getContentSize();
    const float s = tossPicture->getScaleX();

    waitingLabel = addLabel(tossPicture, "Opponent Is Selecting The Toss.", kTahomaFont, 30,
                            P.width / 2, P.height / 2);
    waitingLabel->setVisible(false);
    userTeamLabel = addLabel(
        tossPicture, MainstateManager::getTeamnameById(state->getSelectedPlayerTeam()).displayName,
        kGothicFont, 35, 0.22f * P.width, 30);
    opponentTeamLabel =
        addLabel(tossPicture,
                 MainstateManager::getTeamnameById(state->getSelectedOpponentTeam()).displayName,
                 kGothicFont, 35, 0.78f * P.width, userTeamLabel->getPositionY());

    // Invisible anchors that place the two call buttons.
    ImageButton* headsAnchor =
        imageButton("art/selection/toss_heads_icon.png", "art/selection/toss_heads_icon.png",
                    [this](Ref* r) { onHeadsButton(r); });
    const Size ha = headsAnchor->getContentSize();
    // The picture's width is multiplied by its scale because the anchor is not its child. The
    // icon's centre ends up one icon width inside the picture's left edge; the tails anchor
    // mirrors it on the right.
    headsAnchor->setPosition(tossPicture->getPositionX() - P.width / 2 * s + ha.width,
                             tossPicture->getPositionY());
    headsAnchor->setVisible(false);
    ImageButton* tailsAnchor =
        imageButton("art/selection/toss_tails_icon.png", "art/selection/toss_tails_icon.png",
                    [this](Ref* r) { onTailsButton(r); });
    const Size ta = tailsAnchor->getContentSize();
    tailsAnchor->setPosition(tossPicture->getPositionX() + P.width / 2 * s - ta.width,
                             tossPicture->getPositionY());
    tailsAnchor->setVisible(false);

    headsButton =
        imageButton("art/selection/toss_heads_btn.png", "art/selection/toss_heads_btn_glow.png",
                    [this](Ref* r) { onHeadsButton(r); });
    headsButton->setScale(1.3f);
    const Size hb = headsButton->getContentSize();
    headsButton->setPosition(
        headsAnchor->getPositionX(),
        headsAnchor->getPositionY() - ha.height / 2 - 1.5f * hb.height * headsButton->getScaleY());
    tailsButton =
        imageButton("art/selection/toss_tails_btn.png", "art/selection/toss_tails_btn_glow.png",
                    [this](Ref* r) { onTailsButton(r); });
    tailsButton->setScale(headsButton->getScaleX());
    tailsButton->setPosition(tailsAnchor->getPositionX() + 10, headsButton->getPositionY());

    addMenu(tossPanel, {headsAnchor, tailsAnchor, headsButton, tailsButton});
}

void TossSelectionState::buildResultPanel()
{
    const Size win = winSize();
    // Kept off the screen by its place, a full screen height below the bottom edge, and not by
    // being hidden; update brings it up.
    resultPanel = addPicture(this, "art/selection/toss_win_bg.png", win.width / 2, -win.height);
    const Size R = resultPanel->getContentSize();
    headsResultCoin = addPicture(resultPanel, "art/selection/toss_heads_icon_glow.png", R.width / 2,
                                 R.height / 2);
    headsResultCoin->setVisible(false);
    // Tails has a face of its own, so the coin shows how it fell.
    tailsResultCoin = addPicture(resultPanel, "art/selection/toss_tails_icon_glow.png", R.width / 2,
                                 R.height / 2);
    tailsResultCoin->setVisible(false);
    resultLabel = addLabel(resultPanel, "", kTahomaFont, 25, R.width / 2, 30);
    resultLabel->setTextColor(Rgba::WHITE);

    // The glow picture is the bat and bowl buttons' normal face.
    batButton = imageButton("art/selection/toss_bat_btn_glow.png", "art/selection/toss_bat_btn.png",
                            [this](Ref* r) { onBattingSelectionButton(r); });
    const Size bs = batButton->getContentSize();
    batButton->setPosition(bs.width / 2, bs.height / 2);
    batButton->setVisible(false);
    bowlButton =
        imageButton("art/selection/toss_bowl_btn_glow.png", "art/selection/toss_bowl_btn.png",
                    [this](Ref* r) { onBowlingSelectionButton(r); });
    const Size ws = bowlButton->getContentSize();
    bowlButton->setPosition(R.width - ws.width / 2, ws.height / 2);
    bowlButton->setVisible(false);
    choiceMenu = addMenu(resultPanel, {batButton, bowlButton});
}

void TossSelectionState::onHeadsButton(Ref*)
{
    // tossed is set in showTossResults, so whichever call comes first stands and the coin is drawn
    // once a toss.
    if (tossed)
        return;
    calledHeads = true;
    decideTossResult();
}

void TossSelectionState::onTailsButton(Ref*)
{
    if (tossed)
        return;
    calledHeads = false;
    decideTossResult();
}

// Sets won before showTossResults, which reads it for the text and the buttons. How the coin fell
// is passed on separately: a tails call on a coin that fell tails is won with heads false.
void TossSelectionState::decideTossResult()
{
    status = TOSS_RESULT_KNOWN;
    const TossOutcome outcome = decideToss(drawCoin(), calledHeads);
    won = outcome.userWon;
    showTossResults(outcome.fellHeads);
}

// Online it tells the other device and offers the choice to a winner; offline a winner gets the
// choice, and a lost toss is answered at once by the computer's random choice. The timer restarts
// here, for the computer's wait of 2 or the 15 of an online winner.
void TossSelectionState::showTossResults(bool heads)
{
    timer = 0;
    resultShown = true;
    tossPanel->setVisible(false);
    resultPanel->setVisible(true);
    tossed = true;
    CricketAudio::getInstance()->playFX("audio/coin_sound.mp3", false, false);
    tailsButton->setEnabled(false);
    headsButton->setEnabled(false);
    headsResultCoin->setVisible(heads);
    tailsResultCoin->setVisible(!heads);

    MainstateManager* state = MainstateManager::getInstance();
    if (isOnline())
    {
        // The winner on either device chooses; the server tells the other.
        batButton->setVisible(won);
        bowlButton->setVisible(won);
        resultLabel->setString(won ? "You Won The Toss" : "You Lost The Toss");
        // The code is written from the sender's side, so the receiver turns it round:
        // TOSS_SENDER_LOST means the receiver has won.
        state->sendMessage(MESSAGE_TOSS, MainstateManager::convertIntToString(
                                             won ? TOSS_SENDER_WON : TOSS_SENDER_LOST));
        return;
    }
    if (won)
    {
        batButton->setVisible(true);
        bowlButton->setVisible(true);
        resultLabel->setString("You Won The Toss");
        return;
    }
    if (computerChoosesToBowl(engine::random(0, 10)))
    {
        resultLabel->setString("Opponent Won The Toss And Selected To Bowl");
        state->setIsUserBatting(true);
    }
    else
    {
        resultLabel->setString("Opponent Won The Toss And Selected To Bat");
        state->setIsUserBatting(false);
    }
}

// Both buttons and the online time-out end here. choiceMade lets the first choice through alone
// and also ends winnerToChoose, so no time-out follows a press. The batting side is stored before
// the slide starts, since the slide leads into the match.
void TossSelectionState::choose(bool bat, MenuButton* pressed)
{
    if (choiceMade)
        return;
    MainstateManager* state = MainstateManager::getInstance();
    state->sendMessage(
        MainstateManager::convertIntToString(MESSAGE_TOSS) + ":" +
        MainstateManager::convertIntToString(bat ? TOSS_SENDER_BATS : TOSS_SENDER_BOWLS));
    choiceMade = true;
    if (pressed)
        pressed->setEnabled(false);
    choiceMenu->setEnabled(false);
    playButtonClick();
    state->setIsUserBatting(bat);
    state->hideBannerAds();
    onTossCompleted();
}

void TossSelectionState::onBattingSelectionButton(Ref*)
{
    choose(true, batButton);
}

void TossSelectionState::onBowlingSelectionButton(Ref*)
{
    // The button is taken from the member and not from the sender, so the time-out may call with
    // null.
    choose(false, bowlButton);
}

// Leaves the moving to update, which acts on slidingOut. The timer is set back, or after a lost
// offline toss update would call this again each time.
void TossSelectionState::onTossCompleted()
{
    timer = 0;
    slidingOut = true;
}

void TossSelectionState::update(float)
{
    timer += kStep;
    if (isOnline())
        updateOnlineTimers();
    if (!resultShown)
        return;
    if (landed && slidOut)
        return;
    const Size win = winSize();
    if (!landed)
    {
        float y = resultPanel->getPositionY() - slideInSpeed * kStep;
        // On a screen 600 high the twentieth step reaches 360 and is set back to 315, the resting
        // place, which ends the rise.
        if (y > win.height / 2 + 15)
        {
            y = win.height / 2 + 15;
            landed = true;
        }
        resultPanel->setPositionY(y);
    }
    // Offline and lost: the computer's choice stays readable for the wait, then the panel leaves
    // by itself. A winner leaves through choose, and an online loser through the other side's
    // message.
    if (landed && timer > kComputerChoiceWait &&
        MainstateManager::getInstance()->getGamemode() != MULTIPLAYER && !won)
        onTossCompleted();
    if (slidingOut)
    {
        const float x = resultPanel->getPositionX();
        const float newX = x - slideOutSpeed * kStep;
        // With its centre half its width left of 0 the panel is just out of view; 0.65 adds a
        // margin. A panel 800 wide is done once x is below -520.
        if (x < -0.65f * resultPanel->getContentSize().width)
        {
            slidingOut = false;
            // Set before goToIngame, which online clears it again for the next toss; the other
            // order would leave it true.
            slidOut = true;
            goToIngame();
        }
        resultPanel->setPositionX(newX);
    }
}

void TossSelectionState::goToIngame()
{
    log("go to ingame");
    status = TOSS_GOING_INGAME;
    if (!isOnline())
    {
        MainstateManager::getInstance()->switchState(STATE_INGAME, TRANSITION_NONE, -1);
        return;
    }
    // Online the object lives on for a rematch, so it is hidden and its updates stop.
    shown = false;
    setVisible(false);
    unscheduleUpdate();
    // The next toss (a rematch's) starts with its result panel still to slide
    // in, also when its result arrives before it is shown.
    resultShown = landed = slidOut = false;
    if (onlineHost.showCountdown)
        onlineHost.showCountdown(false);
    if (onlineHost.startInnings)
        onlineHost.startInnings();
    // Cleared so that the next showTossSelection resets the panel's flags and does not take this
    // toss's messages for an early result.
    messageReceived = false;
}

// ---- online ------------------------------------------------------------------------------------

void TossSelectionState::showTossSelection()
{
    log("TossSelection showTossSelection");
    // Leaving TOSS_GOING_INGAME opens onMessageRecieved again, which drops messages in that state.
    status = TOSS_SELECTING;
    scheduleUpdate();
    timer = 0;
    won = false;
    shown = true;
    setVisible(true);
    tossPanel->setVisible(true);
    // This and the next four lines undo what choose and showTossResults switched off in the toss
    // before.
    choiceMenu->setEnabled(true);
    headsButton->setEnabled(true);
    tailsButton->setEnabled(true);
    batButton->setEnabled(true);
    bowlButton->setEnabled(true);
    tossed = false;
    choiceMade = false;
    // A result that arrived before the toss was shown stays up.
    if (!messageReceived)
        resultShown = landed = slidOut = false;
    slidingOut = false;
    const Size win = winSize();
    resultPanel->setPosition(win.width / 2, -win.height);
    const bool server = MainstateManager::getInstance()->getIsServer();
    headsButton->setVisible(server);
    tailsButton->setVisible(server);
    waitingLabel->setVisible(!server);
}

void TossSelectionState::onMessageRecieved(std::string payload)
{
    log("onMessageRecieved :: onMessageRecieved, msg = %s", payload.c_str());
    // The toss is over: a late copy of one of its messages would show its
    // result over the match and be taken as an early result of the next toss.
    if (status == TOSS_GOING_INGAME)
    {
        log("toss message after the toss, ignored");
        return;
    }
    messageReceived = true;
    MainstateManager* state = MainstateManager::getInstance();
    const bool result =
        payload == std::to_string(TOSS_SENDER_LOST) || payload == std::to_string(TOSS_SENDER_WON);
    // Only the first copy of a result starts the chooser's 15 s: the server
    // answers every toss ping with it again, and a countdown restarted by each
    // copy would never run out.
    if (result && status != TOSS_RESULT_KNOWN)
        timer = 0;
    // The sender lost, so this side has won and gets the choice. The status test lets a result
    // through once; a repeat matches none of the branches.
    if (payload == std::to_string(TOSS_SENDER_LOST) && status != TOSS_RESULT_KNOWN)
    {
        won = true;
        resultLabel->setString("You Won The Toss");
        batButton->setVisible(true);
        bowlButton->setVisible(true);
        if (shown)
            slidingOut = false;
        status = TOSS_RESULT_KNOWN;
    }
    else if (payload == std::to_string(TOSS_SENDER_WON) && status != TOSS_RESULT_KNOWN)
    {
        batButton->setVisible(false);
        bowlButton->setVisible(false);
        resultLabel->setString("You Lost The Toss");
        if (shown)
            slidingOut = false;
        status = TOSS_RESULT_KNOWN;
    }
    else if (payload == std::to_string(TOSS_SENDER_BATS) && status != TOSS_GOING_INGAME)
    {
        resultLabel->setString("Opponent Won The Toss And Selected To Bat");
        state->setIsUserBatting(false);
        // A choice needs no result message before it: it sets the batting side and starts the
        // slide itself, so a lost result message does not hold up the match.
        onTossCompleted();
    }
    else if (payload == std::to_string(TOSS_SENDER_BOWLS) && status != TOSS_GOING_INGAME)
    {
        resultLabel->setString("Opponent Won The Toss And Selected To Bowl");
        state->setIsUserBatting(true);
        onTossCompleted();
    }
    // Reached for every payload not dropped above, so the panel comes up whichever message arrives
    // first.
    resultShown = true;
    tossPanel->setVisible(false);
    headsResultCoin->setVisible(true);
    tailsResultCoin->setVisible(false);
    resultPanel->setVisible(true);
}

void TossSelectionState::updateOnlineTimers()
{
    const bool server = MainstateManager::getInstance()->getIsServer();
    // serverToCall covers the wait for a heads or tails call; winnerToChoose starts when the panel
    // has landed, ends with the choice, and holds on the winner's device alone. They never hold
    // together, since the panel lands only after a result is shown.
    const bool serverToCall = !resultShown && server;
    const bool winnerToChoose = landed && !slidOut && won && !choiceMade;
    if (timer > kCountdownFrom && (serverToCall || winnerToChoose))
    {
        const int seconds = static_cast<int>(timer);
        if (onlineHost.showCountdown)
            onlineHost.showCountdown(true);
        // At 10.016 the cast gives 10 and the text is 5; at 14.9 it is 1.
        if (onlineHost.setCountdownText)
            onlineHost.setCountdownText(MainstateManager::convertIntToString(15 - seconds));
        log("on toss selection");
    }
    else if (onlineHost.showCountdown)
    {
        onlineHost.showCountdown(false);
    }
    if (timer > kTimeOut && serverToCall)
    {
        // The server that never called loses the toss: the other side chooses.
        // Its result is known from here on, so a lost 0:0 is repaired by the
        // other side's toss ping like any other result.
        won = false;
        status = TOSS_RESULT_KNOWN;
        // With won false this sends TOSS_SENDER_LOST, which gives the other side the choice. It
        // also sets the timer to 0 and resultShown to true, so the time-out comes once.
        showTossResults(true);
    }
    else if (timer > kTimeOut && winnerToChoose)
    {
        // The winner that never chose bowls.
        onBowlingSelectionButton(nullptr);
    }
}
