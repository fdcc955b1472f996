#pragma once
// Resume or restart (screen state 2): offered instead of team selection when
// the chosen mode has saved progress. Resume carries on where the player
// stopped; New Game asks "Are You Sure To Start New Game ?" and Yes throws the
// progress away and starts anew from team selection.
#include "engine/Layer.h"
#include "prematch/PrematchScreen.h"

class ResumeMenu : public engine::Layer
{
public:
    static ResumeMenu* create();
    bool init() override;

    void onResumeButton(engine::Ref* sender);
    void onNewGame(engine::Ref* sender);
    void onYesButton(engine::Ref* sender);
    void onNoButton(engine::Ref* sender);
    void onbackButton(engine::Ref* sender);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    // ---- for tests and screenshots ------------------------------------------------------
    engine::Sprite* getHeader() const { return header; }
    engine::Node* getMainPage() const { return mainPage; }
    engine::Node* getConfirmationPage() const { return confirmationPage; }
    engine::Label* getQuestion() const { return question; }
    engine::MenuButton* getResumeButton() const { return resumeButton; }
    engine::MenuButton* getNewGameButton() const { return newGameButton; }
    engine::MenuButton* getYesButton() const { return yesButton; }
    engine::MenuButton* getNoButton() const { return noButton; }
    engine::MenuButton* getBackButton() const { return backButton; }

private:
    void buildMainPage(engine::Sprite* panel);
    void buildConfirmationPage();

    // Resume, Yes, Back and the back key share it: the first of them to be
    // pressed is the only one that switches.
    screenkit::LeaveOnce leaving;
    engine::Sprite* header = nullptr;
    engine::Node* mainPage = nullptr;
    engine::Node* confirmationPage = nullptr;
    engine::Label* question = nullptr;
    engine::MenuButton* resumeButton = nullptr;
    engine::MenuButton* newGameButton = nullptr;
    engine::MenuButton* yesButton = nullptr;
    engine::MenuButton* noButton = nullptr;
    engine::MenuButton* backButton = nullptr;
    engine::KeyListenerOwner keyListener;
};
