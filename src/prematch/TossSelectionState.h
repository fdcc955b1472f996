#pragma once
// The coin toss (screen state 8). The user calls heads or tails, the coin is
// drawn, and the winner chooses to bat or bowl: the user with a button, the
// computer at once by a draw of its own. The result panel rises from below the
// window, and once the choice is made it slides off to the left and the match
// opens. Every motion counts update calls of 0.016 s, not real time.
#include <functional>
#include <string>

#include "engine/Layer.h"
#include "prematch/PrematchScreen.h"

// The toss layer's state.
enum TossSelectionStatus {
    TOSS_SELECTING = 0,
    TOSS_RESULT_KNOWN = 1,
    TOSS_GOING_INGAME = 2,
};

// The value of the online toss message (message 0), in the sender's view: the
// call's result on its side, then the winner's choice.
enum TossMessageValue {
    TOSS_SENDER_LOST = 0,
    TOSS_SENDER_WON = 1,
    TOSS_SENDER_BATS = 2,
    TOSS_SENDER_BOWLS = 3,
};

// What the online toss asks of the match it runs in (the match overlay fills
// it in when it creates the toss): the countdown beside the panel, and the
// start of the first innings once the toss has gone in-game.
struct OnlineTossHost
{
    std::function<void(bool show)> showCountdown;
    std::function<void(const std::string& text)> setCountdownText;
    std::function<void()> startInnings;
};

class TossSelectionState : public engine::Layer
{
public:
    static TossSelectionState* create();
    bool init() override;
    // One fixed step of the result panel's motion; the frame time is ignored.
    void update(float dt) override;

    void onHeadsButton(engine::Ref* sender);
    void onTailsButton(engine::Ref* sender);
    void decideTossResult();
    void showTossResults(bool heads);
    void onBattingSelectionButton(engine::Ref* sender);
    void onBowlingSelectionButton(engine::Ref* sender);
    void onTossCompleted();
    void goToIngame();

    // ---- online ----------------------------------------------------------------------------
    void setOnlineHost(OnlineTossHost host) { onlineHost = std::move(host); }
    // Shows the toss and resets it for a new one: the server calls, the
    // other device waits for the result.
    void showTossSelection();
    // A received message 0 (a TossMessageValue as text).
    void onMessageRecieved(std::string payload);
    bool getIsShown() const { return shown; }
    engine::Label* getWaitingLabel() const { return waitingLabel; }

    void setCurrentState(TossSelectionStatus s) { status = s; }
    TossSelectionStatus getCurrentState() const { return status; }
    bool getIsUserWonTheToss() const { return won; }

    // ---- for tests and screenshots ------------------------------------------------------
    engine::Node* getTossPanel() const { return tossPanel; }
    engine::Sprite* getResultPanel() const { return resultPanel; }
    engine::Sprite* getHeadsResultCoin() const { return headsResultCoin; }
    engine::Sprite* getTailsResultCoin() const { return tailsResultCoin; }
    engine::Label* getResultLabel() const { return resultLabel; }
    engine::Label* getUserTeamLabel() const { return userTeamLabel; }
    engine::Label* getOpponentTeamLabel() const { return opponentTeamLabel; }
    engine::MenuButton* getHeadsButton() const { return headsButton; }
    engine::MenuButton* getTailsButton() const { return tailsButton; }
    engine::MenuButton* getBatButton() const { return batButton; }
    engine::MenuButton* getBowlButton() const { return bowlButton; }
    bool hasLanded() const { return landed; }
    bool isSlidingOut() const { return slidingOut; }
    float getTimer() const { return timer; }

private:
    void buildCallPanel();
    void buildResultPanel();
    void choose(bool bat, engine::MenuButton* pressed);
    bool isOnline() const;
    // The online countdown and the two 15-second time-outs.
    void updateOnlineTimers();

    OnlineTossHost onlineHost;
    bool messageReceived = false;
    bool shown = false;

    bool won = false;
    bool tossed = false;
    bool choiceMade = false;
    bool resultShown = false;
    bool calledHeads = false;
    bool slidingOut = false;
    bool slidOut = false;
    bool landed = false;
    float slideInStart = 0;
    float slideTime = 0.2f;
    float slideInSpeed = 0;
    float slideOutDistance = 0;
    float slideOutSpeed = 0;
    float timer = 0;
    TossSelectionStatus status = TOSS_SELECTING;

    engine::Node* tossPanel = nullptr;
    engine::Sprite* tossPicture = nullptr;
    engine::Label* resultLabel = nullptr;
    engine::Sprite* resultPanel = nullptr;
    engine::Sprite* headsResultCoin = nullptr;
    engine::Sprite* tailsResultCoin = nullptr;
    engine::MenuButton* headsButton = nullptr;
    engine::MenuButton* tailsButton = nullptr;
    engine::Label* userTeamLabel = nullptr;
    engine::Label* opponentTeamLabel = nullptr;
    engine::Label* waitingLabel = nullptr;
    engine::Menu* choiceMenu = nullptr;
    engine::MenuButton* batButton = nullptr;
    engine::MenuButton* bowlButton = nullptr;
};
