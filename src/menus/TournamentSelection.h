#pragma once
// Five cups as cards side by side (Asia Cup, Champions Trophy, the 2016
// franchise league, the T20 World Cup 2016 and the World Cup), each a lockable
// item. An unlocked card starts its cup (the resume-or-restart screen when the
// cup has saved progress, else team selection); a locked card opens the unlock
// panel, where the player pays the cup's cost in coins.
#include <string>
#include <vector>

#include "engine/KeyListenerOwner.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class TournamentManager;

class TournamentSelection : public engine::Layer
{
public:
    static TournamentSelection* create();
    ~TournamentSelection() override;
    bool init() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event);

    void onAsiaCupButton(engine::Ref* sender);
    void onLeagueButton(engine::Ref* sender);
    void onIplButton(engine::Ref* sender);
    void ont20WorldCup2016CupButton(engine::Ref* sender);
    void onWorldCupButton(engine::Ref* sender);
    void onT20Button(engine::Ref* sender);
    void onUnlockWithCoinsAsiaCup(engine::Ref* sender);
    void onItemUnlocked();
    void onCancelButton(engine::Ref* sender);
    void onbackButton(engine::Ref* sender);
    void enableTournamentButtons(bool enable);
    void checkForUnlock(int item);
    void updateCoins();

    // The cost in coins of an item (0 for an unknown one).
    static int costOfItem(int item);

    // ---- for tests and screenshots --------------------------------------------------
    int getSelectedItem() const { return selectedItem; }
    int getPanelItem() const { return panelItem; }
    bool isItemLocked(int item) const { return item >= 0 && item < 5 && lockedItems[item]; }
    bool getIsLeaving() const { return isLeaving; }
    engine::Sprite* getUnlockPanel() const { return unlockPanel; }
    engine::Sprite* getLockSprite(int item) const;
    engine::Menu* getCardsMenu() const { return cardsMenu; }
    engine::Label* getPanelTitle() const { return panelTitleLabel; }
    engine::Label* getCostLabel() const { return costLabel; }
    engine::Label* getMessageLabel() const { return messageLabel; }
    engine::Label* getCancelLabel() const { return cancelLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::MenuButton* getUnlockButton() const { return unlockWithCoinsButton; }

private:
    // init's builders, one per panel, in the order they are added.
    engine::Sprite* buildHeader();
    std::vector<engine::MenuButton*> buildCards();
    void buildCardsMenu(std::vector<engine::MenuButton*> items, engine::Sprite* header);
    void buildLocks();
    void buildUnlockPanel();
    // A card's tap: the panel for a locked item, else its cup.
    void onCard(int item);
    void startCup(void (TournamentManager::*schedule)(), int gameMode);
    void openPanel(int item);
    void leaveTo(int state, bool click);

    int selectedItem = 1;
    // The item whose unlock panel is open (-1: none); the coin unlock acts on it only.
    int panelItem = -1;
    bool isLeaving = false;
    bool lockedItems[5] = {};
    std::string coinsText;
    engine::Sprite* cards[5] = {};
    engine::Sprite* unlockPanel = nullptr;
    engine::Sprite* lockSprites[5] = {};
    engine::Menu* cardsMenu = nullptr;
    engine::Label* cancelLabel = nullptr;
    engine::Label* panelTitleLabel = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::MenuButton* unlockWithCoinsButton = nullptr;
    engine::MenuButton* cancelButton = nullptr;
    engine::Label* messageLabel = nullptr;
    engine::Label* costLabel = nullptr;
    engine::KeyListenerOwner keys;
};
