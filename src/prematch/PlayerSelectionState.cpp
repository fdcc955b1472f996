/*
 * Lets the user exchange players between the eleven and the reserves before the toss. A slot is a
 * fixed place on the screen, and slotPlayers says which squad entry stands in it; an exchange
 * swaps two of those entries and redraws the labels, leaving the squad's order alone. A tap on
 * each side completes an exchange, in either order. Only the next button hands the slot order to
 * the shared state, and only if the eleven has a keeper. The next button, the back button and the
 * back key share one guard, so the screen is left once.
 */
#include "prematch/PlayerSelectionState.h"

#include <algorithm>

#include "core/MainstateManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;
using namespace prematch;

namespace {
// Size of the eleven's list: its visible window and its scrollable area.
constexpr float kListHeight = 420.0f;
// Taller than the visible window, so the list scrolls. Rows are laid out downwards from this
// height.
constexpr float kAreaHeight = 770.0f;
// Marks the wobble action so that it can be stopped without touching a row's other actions.
constexpr int kWobbleTag = 61;
// Wide enough for the widest role code ("WK") at size 25.
constexpr float kRoleBoxWidth = 50.0f;
}  // namespace

PlayerSelectionState* PlayerSelectionState::create()
{
    return createHelper(new (std::nothrow) PlayerSelectionState());
}

bool PlayerSelectionState::init()
{
    if (!Layer::init())
        return false;
    // -1 means nothing is picked on that side.
    pickedElevenSlot = pickedReserveSlot = -1;

    MainstateManager* state = MainstateManager::getInstance();
    squad = state->getUserteamData();
    // Only the players the squad has get a slot; a short squad leaves the last
    // slots empty.
    usedSlots = std::min<int>(kSheetSlots, static_cast<int>(squad.size()));
    if (usedSlots < kSheetSlots)
        log("playing eleven: the squad has %d players; %d slots stay empty",
            static_cast<int>(squad.size()), kSheetSlots - usedSlots);
    // Each slot starts with the squad entry of the same number. The rating texts are made here
    // because addRowContents reads them when the rows are built below. Unused slots get a number
    // too, but no row, so they can never be picked or exchanged.
    for (int s = 0; s < kSheetSlots; ++s)
    {
        slotPlayers[s] = s;
        if (isSlotUsed(s))
        {
            battingTexts[s] = MainstateManager::convertFloatToString(squad[s].battingAvg);
            bowlingTexts[s] = MainstateManager::convertFloatToString(squad[s].bowlingAvg);
        }
    }

    const Size win = winSize();
    addPicture(this, "art/selection/main_menu_selection_bg.png", win.width / 2, win.height / 2);
    // The header, list, reserves and buttons all take their places from this panel, so it has to
    // exist before them.
    panel = addPicture(this, "art/selection/player_selection_container_bg.png", win.width / 2,
                       win.height / 2);
    buildHeader();
    buildList();
    buildReserves();

    auto* touch = screenkit::touchListenerFor(this, true);
    Director::getInstance()->getEventDispatcher()->addListenerForNode(touch, this);
    buildButtons();
    updateCoinsLabel();
    keyListener.listenWhileShown(
        this, [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    buildKeeperNotice();
    return true;
}

void PlayerSelectionState::buildHeader()
{
    const Size ps = panel->getContentSize();
    const float top = panel->getPositionY() + ps.height / 2;
    MainstateManager* state = MainstateManager::getInstance();
    addLabel(this, MainstateManager::getTeamnameById(state->getSelectedPlayerTeam()).displayName,
             kGothicFont, 40, panel->getPositionX() + 80, top - 30);
}

void PlayerSelectionState::buildList()
{
    const Size ps = panel->getContentSize();
    const float left = panel->getPositionX() - ps.width / 2;
    const float top = panel->getPositionY() + ps.height / 2;
    const float width = ps.width / 2;
    list = makeList(this, Size(width, kListHeight), Size(width, kAreaHeight), left + width / 2,
                    top - 120 - kListHeight / 2);
    for (int s = 0; s < kElevenSlots; ++s)
    {
        if (!isSlotUsed(s))
            continue;
        rows[s] = Sprite::create("art/selection/playerselect_button_left.png");
        const float rh = rows[s]->getContentSize().height;
        // Positions are in the scroll area, where y grows upwards. With rows 60 high, row 0 is
        // centred at 770 - 45 = 725 and row 1 at 725 - 63 = 662.
        rows[s]->setPosition(width / 2 - 30,
                             kAreaHeight - 0.75f * rh - static_cast<float>(s) * 1.05f * rh);
        list->addChild(rows[s], 0);
        addRowContents(list, s);
    }
    // The row tapped last shows its glowing face.
    highlight = Sprite::create("art/selection/playerselect_button_left_glow.png");
    // An empty squad has no row 0, and the highlight then keeps its default place, hidden.
    if (rows[0])
        highlight->setPosition(rows[0]->getPosition());
    highlight->setVisible(false);
    // Level 1 puts the glow over the row's picture at level 0 and under the labels at level 2, so
    // the text stays readable. The reserves use the same levels.
    list->addChild(highlight, 1);
}

void PlayerSelectionState::buildReserves()
{
    const Size ps = panel->getContentSize();
    const float right = panel->getPositionX() + ps.width / 2;
    const float top = panel->getPositionY() + ps.height / 2;
    for (int r = 0; r < kReserveSlots; ++r)
    {
        // Reserves follow the eleven in one numbering, so rows, labels and slotPlayers are indexed
        // the same way on both sides.
        const int s = kElevenSlots + r;
        if (!isSlotUsed(s))
            continue;
        rows[s] = Sprite::create("art/selection/playerselect_button_right.png");
        const Size rs = rows[s]->getContentSize();
        rows[s]->setPosition(right - rs.width / 2,
                             top - 2.65f * rs.height - static_cast<float>(r) * 1.01f * rs.height);
        // These rows are children of the screen itself, not of the scrolling list, which is why
        // onTouchEnded tests them in different coordinates.
        addChild(rows[s], 0);
        addRowContents(this, s);
    }
    reserveHighlight = Sprite::create("art/selection/playerselect_button_right_glow.png");
    reserveHighlight->setVisible(false);
    addChild(reserveHighlight, 1);
}

// Fills one row with its name, role and both ratings. The labels are added to the row's parent and
// not to the row, so they stay still while the row wobbles. The row must already be placed,
// because everything is measured from its position.
void PlayerSelectionState::addRowContents(Node* parent, int slot)
{
    const PLayerDetails& p = squad[slot];
    Sprite* row = rows[slot];
    const Size rs = row->getContentSize();
    const float rowLeft = row->getPositionX() - rs.width / 2;

    Label* name = Label::create(p.name, kGothicFont, 25);
    name->setAnchorPoint(Vec2(0, 0.5f));
    name->setPosition(rowLeft + 30, row->getPositionY());
    parent->addChild(name, 2);
    nameLabels[slot] = name;

    Node* group = Node::create();
    // The group sits at the left edge of the name, so the positions of the labels inside it count
    // from there.
    group->setPosition(name->getPosition());
    parent->addChild(group, 2);
    detailGroups[slot] = group;

    // Every row gets all three labels, placed, so a later exchange can show
    // whichever its new player needs.
    // The role code is centred in a box of one width, whatever its letters, so
    // the rating placed from the box's left edge stands in one column.
    Label* role = Label::create(p.playerRole, kGothicFont, 25, Size(kRoleBoxWidth, 0),
                                TextHAlignment::CENTER, TextVAlignment::CENTER);
    role->setPosition(rs.width - 150, 0);
    group->addChild(role);
    roleLabels[slot] = role;
    // For a row 400 wide the role is centred at 250, its box begins at 225, and the rating stands
    // at 145 from the name's left edge.
    const float ratingX = role->getPositionX() - role->getContentSize().width / 2 - 80;
    battingLabels[slot] = addLabel(group, battingTexts[slot], kGothicFont, 25, ratingX, 0);
    bowlingLabels[slot] = addLabel(group, bowlingTexts[slot], kGothicFont, 25, ratingX, 0);
    shownRating[slot] = ratingShownOnBuild(p);
    // Both ratings share one spot. Comparing each with the single value in shownRating means that
    // they are never visible together.
    battingLabels[slot]->setVisible(shownRating[slot] == ShownRating::BATTING);
    bowlingLabels[slot]->setVisible(shownRating[slot] == ShownRating::BOWLING);
}

void PlayerSelectionState::buildButtons()
{
    const Size ps = panel->getContentSize();
    const float left = panel->getPositionX() - ps.width / 2;
    const float right = panel->getPositionX() + ps.width / 2;
    const float bottom = panel->getPositionY() - ps.height / 2;
    nextButton = imageButton("art/selection/player_selection_next_button_normal.png",
                             "art/selection/player_selection_next_button_glow.png",
                             [this](Ref* s) { onNextButton(s); });
    nextButton->setScale(1.3f);
    const Size ns = nextButton->getContentSize();
    // The content size does not include the scale, so it is multiplied in, and the scale has to be
    // set first. A button 100 wide at 1.3 is centred 65 inside the panel's right edge.
    nextButton->setPosition(right - ns.width / 2 * nextButton->getScaleX(),
                            bottom - 0.65f * ns.height * nextButton->getScaleY());
    backButton = screenkit::backButton([this](Ref* s) { onBackButton(s); });
    const Size bs = backButton->getContentSize();
    // The back button borrows the next button's height, so the next button must be placed before
    // it.
    backButton->setPosition(left + bs.width / 2 * backButton->getScaleX(),
                            nextButton->getPositionY());
    buttonMenu = addMenu(this, {nextButton, backButton}, 10);
}

void PlayerSelectionState::buildKeeperNotice()
{
    const Size win = winSize();
    keeperNotice = addLabel(this, "Select A Wicket Keeper", kGothicFont, 18, win.width / 2, 15, 10);
    keeperNotice->setVisible(false);
    auto* pulse = Sequence::create(EaseInOut::create(ScaleTo::create(0.5f, 0.9f), 2.0f),
                                   EaseInOut::create(ScaleTo::create(0.5f, 1.0f), 2.0f), nullptr);
    // The pulse, one second per cycle, is started once here; the rest of the screen only shows or
    // hides the notice.
    keeperNotice->runAction(RepeatForever::create(pulse));
}

void PlayerSelectionState::updateCoinsLabel()
{
    coinsText =
        MainstateManager::convertIntToString(MainstateManager::getInstance()->getUserEarnedCoins());
}

Vec2 PlayerSelectionState::rowPoint(int slot) const
{
    // The slot must have a row, as there is no null check here. Going through the parent gives a
    // world position for list rows, wherever the list is scrolled, as well as for reserves.
    Sprite* row = rows.at(slot);
    return row->getParent()->convertToWorldSpace(row->getPosition());
}

bool PlayerSelectionState::isWobbling(int slot) const
{
    Sprite* row = rows.at(slot);
    return row && row->getNumberOfRunningActions() > 0;
}

// Rewrites a slot's labels for the player it now holds. An unused slot has no row and is skipped.
// The index is checked against the squad because the callers have just fetched it again, and it
// may be shorter than when the rows were built.
void PlayerSelectionState::refreshSlot(int slot)
{
    if (!rows[slot])
        return;
    const int index = slotPlayers[slot];
    if (index < 0 || index >= static_cast<int>(squad.size()))
        return;
    const PLayerDetails& p = squad[index];
    nameLabels[slot]->setString(p.name);
    battingLabels[slot]->setString(MainstateManager::convertFloatToString(p.battingAvg));
    bowlingLabels[slot]->setString(MainstateManager::convertFloatToString(p.bowlingAvg));
    // The rating shown so far is passed in too, so the choice can depend on it; on the first build
    // there was none.
    shownRating[slot] = ratingShownOnRefresh(p, shownRating[slot]);
    battingLabels[slot]->setVisible(shownRating[slot] == ShownRating::BATTING);
    bowlingLabels[slot]->setVisible(shownRating[slot] == ShownRating::BOWLING);
    roleLabels[slot]->setString(p.playerRole);
}

void PlayerSelectionState::updateSelectedPlayers()
{
    // Fetched afresh so the labels show the shared state's current figures. slotPlayers is kept,
    // so exchanges already made survive.
    squad = MainstateManager::getInstance()->getUserteamData();
    for (int s = 0; s < kElevenSlots; ++s) refreshSlot(s);
}

void PlayerSelectionState::updateExtraPlayers()
{
    squad = MainstateManager::getInstance()->getUserteamData();
    for (int s = kElevenSlots; s < kSheetSlots; ++s) refreshSlot(s);
}

void PlayerSelectionState::startWobble(int firstSlot, int lastSlot)
{
    for (int s = firstSlot; s <= lastSlot; ++s)
    {
        if (!rows[s])
            continue;
        // A second tap on the same side starts the wobble again while the rows are already
        // wobbling. Stopping the old action first keeps two from running on one row.
        rows[s]->stopActionByTag(kWobbleTag);
        auto* wobble = RepeatForever::create(
            Sequence::create(RotateTo::create(0.1f, -2.0f), RotateTo::create(0.1f, 2.0f), nullptr));
        wobble->setTag(kWobbleTag);
        rows[s]->runAction(wobble);
    }
}

void PlayerSelectionState::stopWobble()
{
    for (Sprite* row : rows)
    {
        if (!row)
            continue;
        row->stopActionByTag(kWobbleTag);
        // Stopping the action leaves the row at whatever tilt it had, up to 2 degrees, so it is
        // set straight by hand.
        row->setRotation(0);
    }
}

bool PlayerSelectionState::onTouchBegan(Touch* touch, Event*)
{
    log("onTouchbegan x=%f,y=%f", touch->getLocation().x, touch->getLocation().y);
    // Returning true claims the touch; without it the engine would not report its end, where the
    // picking is done.
    return true;
}

void PlayerSelectionState::onTouchMoved(Touch* touch, Event*)
{
    log("touch Moved x=%f,y=%f", touch->getLocation().x, touch->getLocation().y);
}

void PlayerSelectionState::onTouchEnded(Touch* touch, Event*)
{
    const Vec2 p = touch->getLocation();
    // Rows of the eleven count only where the list shows them.
    if (list->hitTest(p))
    {
        // The list's rows are children of its scrolling inner area, so the touch is converted to
        // that space. Testing the raw position would hit the wrong row once the list is scrolled.
        const Vec2 inArea = list->getInnerContainer()->convertToNodeSpace(p);
        for (int s = 0; s < kElevenSlots; ++s)
        {
            if (!rows[s] || !rows[s]->getBoundingBox().containsPoint(inArea))
                continue;
            log("selected Player1 = %d", s);
            // Tapping another row on the same side simply moves the pick; the exchange waits for
            // the other side.
            pickedElevenSlot = s;
            highlight->setPosition(rows[s]->getPosition());
            highlight->setVisible(true);
        }
    }
    for (int r = 0; r < kReserveSlots; ++r)
    {
        Sprite* row = rows[kElevenSlots + r];
        if (!row || !row->getBoundingBox().containsPoint(p))
            continue;
        log("selected Player2 = %d", r);
        pickedReserveSlot = kElevenSlots + r;
        reserveHighlight->setPosition(row->getPosition());
        reserveHighlight->setVisible(true);
    }

    // With slots 2 and 12 picked on an untouched sheet, slot 2 then holds squad entry 12 and slot
    // 12 holds entry 2. Both picks are cleared afterwards so that the next tap starts a new
    // exchange.
    if (pickedElevenSlot >= 0 && pickedReserveSlot >= 0)
    {
        std::swap(slotPlayers[pickedElevenSlot], slotPlayers[pickedReserveSlot]);
        log("after swap value1 %d=%d value2 %d=%d", pickedElevenSlot, slotPlayers[pickedElevenSlot],
            pickedReserveSlot, slotPlayers[pickedReserveSlot]);
        updateSelectedPlayers();
        updateExtraPlayers();
        highlight->setVisible(false);
        reserveHighlight->setVisible(false);
        pickedElevenSlot = pickedReserveSlot = -1;
        stopWobble();
        // The notice has done its job once a keeper is among the eleven.
        if (keeperNotice->isVisible() && elevenHasKeeper(squad, slotPlayers.data()))
            keeperNotice->setVisible(false);
    }
    else if (pickedElevenSlot >= 0)
    {
        // The side that can complete the exchange wobbles: the reserves after a pick in the
        // eleven, the eleven after a pick in the reserves.
        startWobble(kElevenSlots, kSheetSlots - 1);
    }
    else if (pickedReserveSlot >= 0)
    {
        startWobble(0, kElevenSlots - 1);
    }
}

void PlayerSelectionState::onNextButton(Ref*)
{
    // Only asks whether the screen is being left, without claiming it. If the claim came before
    // the keeper check, a refused attempt would block every later try and the back button too.
    if (leaving.hasLeft())
        return;
    if (!elevenHasKeeper(squad, slotPlayers.data()))
    {
        keeperNotice->setVisible(true);
        return;
    }
    leaving.claim();
    nextButton->setEnabled(false);
    playButtonClick();
    MainstateManager* state = MainstateManager::getInstance();
    // The slot order is handed over first, because updateWithSelectedPlayers receives no arguments
    // of its own.
    state->setSelectedPlayers(slotPlayers.data());
    state->updateWithSelectedPlayers();
    keyListener.stop();
    state->switchState(STATE_TOSS_SELECTION, TRANSITION_SLIDE_FROM_RIGHT, -1);
}

void PlayerSelectionState::onBackButton(Ref*)
{
    // The claim succeeds once, so a second press, or a press during the slide to the next screen,
    // does nothing. Nothing is handed to the shared state on this path, so the exchanges made here
    // are not applied.
    if (!leaving.claim())
        return;
    backButton->setEnabled(false);
    playButtonClick();
    keyListener.stop();
    MainstateManager* state = MainstateManager::getInstance();
    state->switchState(playingElevenBackState(state->getGamemode()), TRANSITION_SLIDE_FROM_LEFT,
                       -1);
}

void PlayerSelectionState::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    // The key is tested before the claim; the other way round, any key at all would use the claim
    // up and lock the buttons.
    if (!isBackKey(code) || !leaving.claim())
        return;
    MainstateManager* state = MainstateManager::getInstance();
    state->switchState(playingElevenBackState(state->getGamemode()), TRANSITION_SLIDE_FROM_LEFT,
                       -1);
    keyListener.stop();
}
