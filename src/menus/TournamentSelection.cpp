/*
 * Builds the screen where the user picks one of five cups, buys a locked one with coins, or goes
 * back to the main menu. Two tables drive it: one holds price, texts, schedule and mode by item
 * id, the other lists the cards from the left and points into the first. A tap on a cup goes
 * through onCard, which opens the unlock panel for a locked item or hands an unlocked one to
 * startCup. panelItem ties the open panel to the item it sells and is -1 while no panel is open.
 * isLeaving lets the screen be left once, whichever button or key asks.
 */
#include "menus/TournamentSelection.h"

#include "competitions/TournamentManager.h"
#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Log.h"

using namespace engine;

namespace {
const char* const kTitleFont = "fonts/tahomabd.ttf";
const char* const kFont = "fonts/ms_gothic.ttf";
const char* const kClick = "audio/button_sound.mp3";

// Per item (PurchaseItemId 0..4).
struct Item
{
    int cost;
    const char* panelTitle;
    const char* success;
    // Names the report sent after an unlock attempt; the interest reports in onCard use their own
    // texts.
    const char* eventCategory;
    // A pointer to a member function, so startCup can build any cup's schedule through one call on
    // the manager.
    void (TournamentManager::*schedule)();
    int gameMode;
};
// The row number is the item id, so rows must stay in id order: cost, texts, schedule and mode are
// all looked up by kItems[item].
const Item kItems[5] = {
    {2000, "Unlock Asian Cup", "You Have Successfully Unlocked Asian Cup", "Asia Cup",
     &TournamentManager::createAsiaCupSchedule, TOURNAMENT_ASIACUP},
    {5000, "Unlock 20-20 WorldCup-2016", "You Have Successfully Unlocked 20-20 WorldCup 2016",
     "Wc_T20_2016 Cup", &TournamentManager::createT20WorldCup2016Schedule,
     TOURNAMENT_T20WORLDCUP_2016},
    {5000, "Unlock Premier League -2016", "You Have Successfully Unlocked Premier League 2016",
     "Ipl_2016 Cup", &TournamentManager::createIPL2016Schedule, TOURNMENT_IPL2016},
    {5000, "Unlock WorldCup", "You Have Successfully Unlocked WorldCup", "World Cup",
     &TournamentManager::createWorldCup2015Schedule, TOURNAMENT_WORLDCUP},
    {3000, "Unlock Champions Cup", "You Have Successfully Unlocked Champions Cup", "Champions Cup",
     &TournamentManager::createChampionsTrophySchedule, TOURNAMENT_CHAMPIONSTROPHY},
};

// The cards from the left: name, prize, cup picture, item.
struct Card
{
    const char* name;
    // Text for display only; nothing here computes with the amount.
    const char* prize;
    const char* picture;
    // The link into kItems. Card position and item id differ: the second card, CHAMPIONS, gets its
    // price of 3000 through this id, not through its place 1.
    int item;
};
// The row order is the order on screen and must match the handlers array in buildCards, or a tap
// on one cup would act on another.
const Card kCards[5] = {
    {"ASIAN CUP", "Win: 10,000", "art/tournament_asian_cup", ITEM_ASIA_CUP},
    {"CHAMPIONS", "Win: 15,000", "art/tournament_league", ITEM_CHAMPIONS_TROPHY},
    {"PREMIER LEAGUE", "Win: 75,000", "art/tournament_ipl_cup", ITEM_IPL_2016},
    {"WC 20-20", "Win: 25,000", "art/wct20_cup", ITEM_T20_WORLDCUP_2016},
    {"WORLD CUP", "Win: 25,000", "art/tournament_world_cup", ITEM_WORLDCUP},
};

MainstateManager* msm()
{
    return MainstateManager::getInstance();
}

// Guards each lookup by an id from outside or from panelItem, whose resting value -1 fails here.
bool validItem(int item)
{
    return item >= 0 && item < 5;
}
}  // namespace

// Returns a screen already handed to autorelease, so the caller must add or retain it to keep it;
// a failed init deletes it and gives null.
TournamentSelection* TournamentSelection::create()
{
    auto* screen = new TournamentSelection();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// The key listener's callback captures this, so it must be stopped before the object goes.
TournamentSelection::~TournamentSelection()
{
    keys.stop();
}

// Gives 0 for an id outside 0..4, so a result of 0 means an unknown item, not a free one.
int TournamentSelection::costOfItem(int item)
{
    return validItem(item) ? kItems[item].cost : 0;
}

// An unlock hides the sprite without removing it, so a non-null result does not prove that the
// item is still locked.
Sprite* TournamentSelection::getLockSprite(int item) const
{
    return validItem(item) ? lockSprites[item] : nullptr;
}

bool TournamentSelection::init()
{
    if (!Layer::init())
        return false;
    engine::log("creating TournamentSelection...");
    isLeaving = false;
    // A copy of the profile's purchase state, taken once; buildLocks and onCard read it, and a
    // successful purchase updates it.
    for (int i = 0; i < 5; ++i) lockedItems[i] = !msm()->isItemPurchased(i);
    selectedItem = ITEM_T20_WORLDCUP_2016;
    panelItem = -1;

    // The order counts: the cards' menu places the coins by the header, buildLocks needs the
    // positions of the cards made by buildCards, and the labels written below exist only after
    // buildUnlockPanel.
    Sprite* header = buildHeader();
    buildCardsMenu(buildCards(), header);
    buildLocks();
    buildUnlockPanel();

    // The event screens name their cup by the game mode.
    const int mode = msm()->getGamemode();
    if (mode == TOURNAMENT_ASIACUP || mode == TOURNAMENT_T20WORLDCUP_2016)
    {
        // Fills the still hidden panel in advance, for example with 2000 and "Unlock Asian Cup";
        // openPanel overwrites both texts whenever it shows an item.
        const int item = mode == TOURNAMENT_ASIACUP ? ITEM_ASIA_CUP : ITEM_T20_WORLDCUP_2016;
        costLabel->setString(MainstateManager::convertIntToString(kItems[item].cost));
        panelTitleLabel->setString(kItems[item].panelTitle);
    }

    // Comes after the panel is built because onKeyReleased reads unlockPanel without a null check.
    keys.listen([this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    msm()->showBannerAds(0);
    engine::log("created TournamentSelection...");
    return true;
}

// The background, the cards' container and the header with the title.
Sprite* TournamentSelection::buildHeader()
{
    const Size win = Director::getInstance()->getWinSize();
    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    auto* container = Sprite::create("art/selection/flags_container_bg.png");
    container->setPosition(win.width / 2, win.height / 2);
    addChild(container);
    auto* header = Sprite::create("art/tournament_header.png");
    const Size hs = header->getContentSize();
    // The header's centre lies 0.45 of its height above the container's top edge, so it overlaps
    // the container slightly: at a height of 100 the lowest 5 units cover it.
    header->setPosition(
        container->getPositionX(),
        container->getPositionY() + container->getContentSize().height / 2 + 0.45f * hs.height);
    addChild(header);
    Label* title = Label::create("Tournament Selection", kTitleFont, 45);
    title->setPosition(hs.width / 2, hs.height / 2);
    header->addChild(title);
    return header;
}

// The five cards side by side, each with its name, prize and cup; the cups
// come back in the menu's order.
std::vector<MenuButton*> TournamentSelection::buildCards()
{
    const Size win = Director::getInstance()->getWinSize();
    void (TournamentSelection::*handlers[5])(Ref*) = {
        &TournamentSelection::onAsiaCupButton, &TournamentSelection::onLeagueButton,
        &TournamentSelection::onIplButton, &TournamentSelection::ont20WorldCup2016CupButton,
        &TournamentSelection::onWorldCupButton};
    MenuButton* cupButtons[5] = {};
    for (int i = 0; i < 5; ++i)
    {
        Sprite* card = Sprite::create("art/tournament_cup_bg.png");
        const Size cs = card->getContentSize();
        // Centres are 1.07 card widths apart, leaving a gap of 0.07 widths. With a width of 200
        // they fall at x = 220, 434, 648, 862 and 1076.
        card->setPosition(cs.width + 1.07f * static_cast<float>(i) * cs.width + 20, win.height / 2);
        addChild(card);
        // Kept by card position, not by item id; buildLocks relies on that to find where a lock
        // goes.
        cards[i] = card;
        const float top = card->getPositionY() + cs.height / 2;
        const float bottom = card->getPositionY() - cs.height / 2;
        Label* name = Label::create(kCards[i].name, kFont, 20);
        name->setAnchorPoint(Vec2(0.5f, 1.0f));
        name->setPosition(card->getPositionX(), top - 5);
        addChild(name);
        Label* prize = Label::create(kCards[i].prize, kFont, 22);
        prize->setPosition(card->getPositionX() - 18, bottom + 32);
        addChild(prize);
        // The pointer is copied and captured by value, since the callback outlives both the loop
        // and the local handlers array.
        auto handler = handlers[i];
        // The picture is stored without its ending: "art/wct20_cup" gives "art/wct20_cup.png" and
        // the pressed look "art/wct20_cup_glow.png".
        MenuButton* cup = ImageButton::create(std::string(kCards[i].picture) + ".png",
                                              std::string(kCards[i].picture) + "_glow.png",
                                              [this, handler](Ref* s) { (this->*handler)(s); });
        cup->setScale(0.85f);
        cup->setPosition(card->getPositionX(), card->getPositionY() + (i == 0 ? 15.0f : 10.0f));
        cupButtons[i] = cup;
    }
    std::vector<MenuButton*> items;
    // In the order World Cup, franchise league, Champions Trophy, Asia Cup, T20 World Cup 2016.
    for (int i : {4, 2, 1, 0, 3}) items.push_back(cupButtons[i]);
    return items;
}

// The cards' menu: the cups, the back button and the coins beside the header.
void TournamentSelection::buildCardsMenu(std::vector<MenuButton*> items, Sprite* header)
{
    const Size hs = header->getContentSize();
    auto* back = ImageButton::create("art/selection/back_button_normal.png",
                                     "art/selection/back_button_glow.png",
                                     [this](Ref* s) { onbackButton(s); });
    back->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    items.push_back(back);

    coinsText = MainstateManager::convertIntToString(msm()->getUserEarnedCoins());
    // Gets an empty callback: it sits in the menu to show the balance and starts no action of this
    // screen.
    auto* coins = ImageButton::create("art/tournament_selection_coins.png",
                                      "art/tournament_selection_coins_glow.png", MenuCallback());
    coins->setPosition(
        header->getPositionX() + hs.width / 2 - 0.65f * coins->getContentSize().width,
        header->getPositionY());
    coinsLabel = Label::create(coinsText, kTitleFont, 40);
    coinsLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
    coinsLabel->setPosition(60, coins->getContentSize().height / 2 + 3);
    coins->addChild(coinsLabel);
    items.push_back(coins);
    cardsMenu = Menu::createWithArray(items);
    cardsMenu->setPosition(0, 0);
    // Layer order 1 for the cups leaves room for the locks at 2 and the unlock panel at 10, which
    // must cover both.
    addChild(cardsMenu, 1);
}

// A lock over the card of each item not bought yet.
void TournamentSelection::buildLocks()
{
    for (int i = 0; i < 5; ++i)
    {
        // Walks the cards from the left but stores each lock under its item id, because the
        // purchase code knows only the id.
        const int item = kCards[i].item;
        if (!lockedItems[item])
            continue;
        lockSprites[item] = Sprite::create("art/tournament_lock.png");
        lockSprites[item]->setPosition(cards[i]->getPositionX(), cards[i]->getPositionY() + 10);
        addChild(lockSprites[item], 2);
    }
}

// The unlock panel over the whole screen: its title and picture, the coin
// unlock with its price, Cancel and the message line.
void TournamentSelection::buildUnlockPanel()
{
    const Size win = Director::getInstance()->getWinSize();
    unlockPanel = Sprite::create("tutorial/black_transparent_1280.png");
    unlockPanel->setPosition(win.width / 2, win.height / 2);
    unlockPanel->setVisible(false);
    addChild(unlockPanel, 10);
    const Size ps = unlockPanel->getContentSize();
    panelTitleLabel = Label::create(" ", kTitleFont, 50);
    // This position and the picture's use the label's height with its blank text; later setString
    // calls do not move them.
    panelTitleLabel->setPosition(ps.width / 2,
                                 ps.height / 2 + panelTitleLabel->getContentSize().height);
    unlockPanel->addChild(panelTitleLabel);
    auto* unlockPicture = Sprite::create("art/unlock.png");
    unlockPicture->setPosition(panelTitleLabel->getPositionX(),
                               panelTitleLabel->getPositionY() +
                                   panelTitleLabel->getContentSize().height / 2 +
                                   unlockPicture->getContentSize().height / 2);
    unlockPanel->addChild(unlockPicture);
    unlockWithCoinsButton =
        ImageButton::create("art/unlock_with_coins.png", "art/unlock_with_coins_glow.png",
                            [this](Ref* s) { onUnlockWithCoinsAsiaCup(s); });
    const Size us = unlockWithCoinsButton->getContentSize();
    // The centre is one button height below the panel's middle, and Cancel follows flush beneath.
    // With heights 80 and 60, the centres lie 80 and 150 below the middle.
    unlockWithCoinsButton->setPosition(panelTitleLabel->getPositionX(), ps.height / 2 - us.height);
    costLabel = Label::create(" ", kTitleFont, 40);
    costLabel->setPosition(us.width / 2, us.height / 2);
    unlockWithCoinsButton->addChild(costLabel);
    cancelButton = ImageButton::create("art/unlock_cancel.png", "art/unlock_cancel_glow.png",
                                       [this](Ref* s) { onCancelButton(s); });
    const Size cb = cancelButton->getContentSize();
    cancelButton->setPosition(
        unlockWithCoinsButton->getPositionX(),
        unlockWithCoinsButton->getPositionY() - us.height / 2 - cb.height / 2);
    cancelLabel = Label::create("Cancel", kTitleFont, 40);
    cancelLabel->setPosition(cb.width / 2, cb.height / 2);
    cancelButton->addChild(cancelLabel);
    messageLabel = Label::create("", kTitleFont, 45);
    messageLabel->setPosition(ps.width / 2, ps.height / 2);
    messageLabel->setVisible(false);
    unlockPanel->addChild(messageLabel);
    // The panel has its own menu, so its buttons keep working while enableTournamentButtons has
    // cardsMenu switched off. The nullptr ends the argument list.
    auto* panelMenu = Menu::create(unlockWithCoinsButton, cancelButton, nullptr);
    panelMenu->setPosition(0, 0);
    unlockPanel->addChild(panelMenu);
}
void TournamentSelection::onExit()
{
    keys.stop();
    Layer::onExit();
}

// Needs an id in 0..4, as it indexes kItems unchecked: onCard passes fixed ids and checkForUnlock
// tests first. Setting panelItem here is what makes the coin button buy this item.
void TournamentSelection::openPanel(int item)
{
    panelItem = item;
    unlockPanel->setVisible(true);
    costLabel->setString(MainstateManager::convertIntToString(kItems[item].cost));
    panelTitleLabel->setString(kItems[item].panelTitle);
    enableTournamentButtons(false);
}

void TournamentSelection::onCard(int item)
{
    selectedItem = item;
    // The locked path leaves isLeaving alone, so after Cancel or a purchase the user can still
    // choose a cup.
    if (lockedItems[item])
    {
        if (item == ITEM_ASIA_CUP)
            msm()->sendEventReport("Asia Cup", "Showing Interest");
        openPanel(item);
        return;
    }
    if (isLeaving)
        return;
    // Set before startCup so that a second tap during the transition stops at the test above and
    // cannot build the schedule again.
    isLeaving = true;
    if (item == ITEM_IPL_2016)
        msm()->sendEventReport("IPL 2016", "Showing Interest");
    startCup(kItems[item].schedule, kItems[item].gameMode);
}

// Leaves for the chosen cup: its schedule and game mode, then the resume screen
// when a saved cup of that mode waits, else the team selection.
void TournamentSelection::startCup(void (TournamentManager::*schedule)(), int gameMode)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    TournamentManager* tm = TournamentManager::getInstance();
    (tm->*schedule)();
    msm()->setGameMode(gameMode);
    // Runs after the game mode is set and before availability is asked, so the choice of screen
    // below rests on the cup just chosen.
    tm->loadTournamentRms();
    if (tm->isTournamentRmsAvailable())
    {
        msm()->switchState(STATE_RESUME_MENU, TRANSITION_SLIDE_FROM_RIGHT, -1);
    }
    else
    {
        // Only the way to team selection hides the banner here; the resume path leaves it as it
        // is.
        msm()->hideBannerAds();
        msm()->switchState(STATE_TEAM_SELECTION, TRANSITION_SLIDE_FROM_RIGHT, -1);
    }
    keys.stop();
}

// This handler and the next four only fix the item id for onCard, as a menu callback receives just
// its sender.
void TournamentSelection::onAsiaCupButton(Ref*)
{
    onCard(ITEM_ASIA_CUP);
}

void TournamentSelection::onLeagueButton(Ref*)
{
    onCard(ITEM_CHAMPIONS_TROPHY);
}

void TournamentSelection::onIplButton(Ref*)
{
    onCard(ITEM_IPL_2016);
}

void TournamentSelection::ont20WorldCup2016CupButton(Ref*)
{
    onCard(ITEM_T20_WORLDCUP_2016);
}

void TournamentSelection::onWorldCupButton(Ref*)
{
    onCard(ITEM_WORLDCUP);
}

// This cup has no row in kItems, hence no price or lock test. It skips onCard and must therefore
// keep the isLeaving rule itself.
void TournamentSelection::onT20Button(Ref*)
{
    if (isLeaving)
        return;
    isLeaving = true;
    startCup(&TournamentManager::createT20Schedule, TOURNAMENT_WC_T20);
}

void TournamentSelection::onUnlockWithCoinsAsiaCup(Ref*)
{
    // Only the item whose panel is open, and only while it is still locked.
    const int item = panelItem;
    // The range test must come first, since panelItem may be -1 and would index outside
    // lockedItems. The profile is asked as well as the local copy, so an item already bought is
    // not charged twice.
    if (!validItem(item) || !lockedItems[item] || msm()->isItemPurchased(item))
    {
        engine::log("TournamentSelection: no locked item to unlock (%d)", item);
        return;
    }
    // The balance is compared first, so buyWithCoins is not called when it is too low: 4000 coins
    // fail for a 5000 cup, exactly 5000 go on. A false return from buyWithCoins ends in the same
    // refusal.
    const Item& it = kItems[item];
    std::string action;
    // The unlock and its price in one save of the profile.
    if (msm()->getUserEarnedCoins() < it.cost ||
        !msm()->buyWithCoins(it.cost, [item](UserStats& stats) {
            stats.itemPurchaseStatus[item] = ITEM_UNLOCKED_WITH_COINS;
        }))
    {
        messageLabel->setString("Insufficient Coins....");
        messageLabel->setVisible(true);
        // The panel stays open with only Cancel to press; onCancelButton brings the coin button
        // back for the next try.
        unlockWithCoinsButton->setVisible(false);
        msm()->onPurchaseItem(item, ITEM_NOT_ENOUGH_COINS);
        action = "Insufficient Coins";
    }
    else
    {
        // Lets the next tap on this card start the cup at once, without rebuilding the screen.
        lockedItems[item] = false;
        if (lockSprites[item])
            lockSprites[item]->setVisible(false);
        messageLabel->setString(it.success);
        action = "unlocked";
        onItemUnlocked();
    }
    msm()->sendEventReport(it.eventCategory, action);
}

// Expects the caller to have set the message text and to have completed the purchase, because
// updateCoins reads the new balance. The Cancel button now says "Ok" but keeps its handler.
void TournamentSelection::onItemUnlocked()
{
    messageLabel->setVisible(true);
    cancelLabel->setString("Ok");
    unlockWithCoinsButton->setVisible(false);
    updateCoins();
}

// Undoes openPanel and either outcome of a purchase, so the next panel starts with the coin button
// visible, no message and the label "Cancel". It serves the button and the back key alike.
void TournamentSelection::onCancelButton(Ref*)
{
    enableTournamentButtons(true);
    unlockPanel->setVisible(false);
    messageLabel->setVisible(false);
    unlockWithCoinsButton->setVisible(true);
    cancelLabel->setString("Cancel");
    panelItem = -1;
}

// Covers everything in cardsMenu, including the back button and the coins. The back key does not
// pass through the menu and is handled apart.
void TournamentSelection::enableTournamentButtons(bool enable)
{
    cardsMenu->setEnabled(enable);
    cardsMenu->setOpacity(enable ? 255 : 100);
}

// Asks the profile instead of lockedItems, then closes the panel for a bought item or opens it for
// one still to buy. An unknown id changes nothing.
void TournamentSelection::checkForUnlock(int item)
{
    if (!validItem(item))
        return;
    const bool unlocked = msm()->isItemPurchased(item);
    selectedItem = item;
    if (unlocked)
    {
        unlockPanel->setVisible(false);
        enableTournamentButtons(true);
        panelItem = -1;
    }
    else
    {
        openPanel(item);
    }
}

void TournamentSelection::updateCoins()
{
    coinsText = MainstateManager::convertIntToString(msm()->getUserEarnedCoins());
    coinsLabel->setString(coinsText);
}

// Shares isLeaving with the cup paths, so going back and starting a cup exclude each other. The
// click flag is false for the back key, which leaves silently.
void TournamentSelection::leaveTo(int state, bool click)
{
    if (isLeaving)
        return;
    isLeaving = true;
    if (click)
        CricketAudio::getInstance()->playFX(kClick, false, false);
    msm()->switchState(state, TRANSITION_SLIDE_FROM_LEFT, -1);
    keys.stop();
    msm()->hideBannerAds();
}

void TournamentSelection::onbackButton(Ref*)
{
    // The screen is reached from the main menu, so that is where it goes back to.
    leaveTo(STATE_MAIN_MENU, true);
}

void TournamentSelection::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    if (!engine::isBackKey(code) || !engine::screenTakesKeys(this) || isLeaving)
        return;
    // An open panel takes the back key first: one press closes it, and the next leaves for the
    // main menu.
    if (unlockPanel->isVisible())
    {
        onCancelButton(nullptr);
        return;
    }
    leaveTo(STATE_MAIN_MENU, false);
}
