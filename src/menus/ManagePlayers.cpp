// The own squad editor: the squad list, its rows, Next and Back. The update
// node (editing one player) is in ManagePlayersEditor.cpp.
#include "menus/ManagePlayers.h"

#include <algorithm>

#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Log.h"
#include "menus/ScreenHelpers.h"
#include "menus/SquadRules.h"

using namespace engine;

namespace {
const char* const kFont = "fonts/ms_gothic.ttf";
// At 90 units a row the window shows about five rows at once (455 / 90 is just over 5); the rest
// of a full squad is reached by scrolling.
constexpr float kViewHeight = 455.0f;
// Height reserved in the scroll content for one row. The rows are stepped by 1.5 times the bar's
// own height, so the two agree when the bar art is 60 high (1.5 * 60 = 90).
constexpr float kRowPitch = 90.0f;
}  // namespace

ManagePlayers* ManagePlayers::create()
{
    // With std::nothrow a failed allocation yields null instead of throwing, so createHelper can
    // be handed a null pointer.
    return engine::createHelper(new (std::nothrow) ManagePlayers());
}

ManagePlayers::~ManagePlayers()
{
    // Covers an object that is destroyed without having passed through onExit.
    removeKeyListener();
}

// The nodes are built first and the stored squad is loaded last, because the loaders write
// straight into the rows, labels and buttons without testing them for null.
bool ManagePlayers::init()
{
    if (!Layer::init())
        return false;

    // Nothing chosen, nothing loaded and nothing being edited yet; the editor
    // starts from the default skills and the save price.
    for (int& id : selectedPlayerIds) id = -1;
    for (std::string& n : playerNames) n.clear();
    playerDetails.clear();
    selectedRow = -1;
    nodeState = 0;
    playerCount = 0;
    selectedCount = 0;
    ignoreBackKey = false;
    isRightHandBat = isRightArmBowl = true;
    bowlerType = BOWLER_TYPE_NONE;
    isUpdating = false;
    battingSkill = bowlingSkill = defaultSkill = squad::kDefaultSkill;
    playerCost = squad::kSaveCost;
    teamData = MultiplayerUserOwnedTeam();

    // The full-screen backdrop.
    const Size win = Director::getInstance()->getWinSize();
    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    // The order matters: buildScreenButtons lines its buttons up with squadPanel, which is made
    // here, and puts okButton, which buildPopup makes, into its menu.
    buildSquadNode();      // the squad panel: column titles and the scrolling rows
    buildUpdateNode();     // the player editor, hidden until a row is edited
    buildPopup();          // the "not enough players" message and its OK button
    buildScreenButtons();  // back, next and the coins button (the menu holds OK too)

    // Listeners: touches for telling a tap from a scroll, the back key.
    touchListener = screenkit::touchListenerFor(this, true);
    Director::getInstance()->getEventDispatcher()->addListenerForNode(touchListener, this);
    // The callback keeps a raw this, so the listener must be stopped before the screen is
    // destroyed.
    keyListener.listen(
        [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });

    // The stored squad and the players chosen from it.
    loadUserOwnedPlayers();
    // Has to follow loadUserOwnedPlayers, which turns on the select button of each filled row;
    // this call then hides the buttons of the players already chosen.
    loadSelectedPlayerIds();
    return true;
}

void ManagePlayers::onExit()
{
    removeKeyListener();
    Layer::onExit();
}

void ManagePlayers::removeKeyListener()
{
    // Can run several times for one screen: on leaving, in onExit and in the destructor. It can
    // also run inside the key callback itself, when the back key leads to leaveScreen.
    keyListener.stop();
}

// ---- builders ------------------------------------------------------------------------------

void ManagePlayers::buildSquadNode()
{
    const Size win = Director::getInstance()->getWinSize();
    squadNode = Node::create();
    addChild(squadNode);
    squadPanel = Sprite::create("art/selection/manage_team_bg.png");
    squadPanel->setPosition(win.width / 2, win.height / 2 + 35);
    squadNode->addChild(squadPanel);
    const Size ps = squadPanel->getContentSize();
    const float panelTop = squadPanel->getPositionY() + ps.height / 2;

    scrollView = ui::ScrollView::create();
    scrollView->setDirection(ui::ScrollView::Direction::VERTICAL);
    scrollView->setBounceEnabled(true);
    scrollView->setSwallowTouches(false);
    scrollView->setAnchorPoint(Vec2(0.5f, 0.5f));
    scrollView->setContentSize(Size(ps.width, kViewHeight));
    // 990 is eleven rows of 90. reArrangeUserOwnedPlayerRowsPosition replaces it once the number
    // of named players is known.
    scrollView->setInnerContainerSize(Size(ps.width, 990));
    // The view is placed by its centre, so half its height is subtracted too: its top edge lies
    // 120 below the top of the panel.
    scrollView->setPosition(squadPanel->getPositionX(), panelTop - 120 - kViewHeight / 2);
    squadNode->addChild(scrollView);

    // Column titles over the list, in line with the row labels.
    const float barX = ps.width / 2 - 10;
    // This sprite is only measured, to learn the bar's width before a row exists; it is not added
    // to a node.
    auto* probe = Sprite::create("art/selection/manage_team_bluebar.png");
    const float barLeft = barX - probe->getContentSize().width / 2;
    const float titleY = panelTop - 95;
    const std::pair<const char*, float> titles[3] = {{"NAME", barLeft + 20},
                                                     {"BATTING", barLeft + barX - 180},
                                                     {"BOWLING", barLeft + barX + 40}};
    for (const auto& [text, x] : titles)
    {
        auto* title = Label::create(text, "fonts/tahomabd.ttf", 22);
        title->setAnchorPoint(Vec2(0, 0.5f));
        // titleY is in squadNode's space but the title is a child of the panel, so the panel's
        // lower edge is subtracted. What remains is the panel height minus 95: 505 for a panel 600
        // high.
        title->setPosition(x, titleY - (squadPanel->getPositionY() - ps.height / 2));
        squadPanel->addChild(title);
    }
    // Room for a name: from its column at 20 to the batting column at barX - 180, less a gap of
    // 12. A panel 800 wide gives barX 390, a batting column at 210 and 178 for the name.
    nameLabelMaxWidth = (barX - 180) - 20 - 12;

    rowMenu = Menu::create();
    rowMenu->setPosition(0, 0);
    for (int i = 0; i < squad::kRows; ++i) buildRow(i);
    scrollView->addChild(rowMenu, 2);
}

void ManagePlayers::buildRow(int i)
{
    auto* bar = Sprite::create("art/selection/manage_team_bluebar.png");
    bar->setVisible(false);
    scrollView->addChild(bar);
    // The row number is the position in this vector, so buildRow must be called once per row in
    // ascending order from 0.
    playerRows.push_back(bar);
    const Size bs = bar->getContentSize();
    // Placed where the rows are laid out, so the labels' columns follow from it.
    const float barX = scrollView->getContentSize().width / 2 - 10;

    // The labels are children of the bar, so x counts from the bar's left edge and hiding the bar
    // hides them as well.
    auto label = [&](float x) {
        auto* l = Label::create(" ", kFont, 28);
        l->setTextColor(Rgba(0, 0, 0, 255));
        l->setAnchorPoint(Vec2(0, 0.5f));
        l->setPosition(x, bs.height / 2);
        bar->addChild(l);
        return l;
    };
    nameLabels[i] = label(20);
    battingLabels[i] = label(barX - 180);
    bowlingLabels[i] = label(barX + 40);

    updateButtons[i] = menus::imageButton("art/selection/manage_team_update_normal.png",
                                          "art/selection/manage_team_update_glow.png",
                                          [this](Ref* s) { onUpdatePlayerButton(s); });
    selectButtons[i] = menus::imageButton("art/selection/manage_select_normal.png",
                                          "art/selection/manage_select_glow.png",
                                          [this](Ref* s) { onSelectFromSquad(s); });
    // The tag carries the row number to the shared callbacks; onSelectFromSquad reads it back with
    // getTag.
    updateButtons[i]->setTag(i);
    selectButtons[i]->setTag(i);
    updateButtons[i]->setVisible(false);
    selectButtons[i]->setVisible(false);
    // The buttons hang in rowMenu and not on the bar. They therefore need their own positions in
    // the scroll content and have to be shown and hidden separately, as showRow does.
    rowMenu->addChild(updateButtons[i]);
    rowMenu->addChild(selectButtons[i]);
}

void ManagePlayers::buildScreenButtons()
{
    const Size win = Director::getInstance()->getWinSize();
    const Size ps = squadPanel->getContentSize();
    const float left = squadPanel->getPositionX() - ps.width / 2;
    const float right = squadPanel->getPositionX() + ps.width / 2;
    const float bottom = squadPanel->getPositionY() - ps.height / 2;
    const float scale = 1.3f;

    backButton = screenkit::backButton([this](Ref* s) { onBackButton(s); });
    backButton->setScale(scale);
    // Measured after setScale, so that the drawn size puts the button's left edge on the panel's
    // left edge and its top on the panel's bottom.
    const Size bs = menus::scaledSize(backButton);
    backButton->setPosition(left + bs.width / 2, bottom - bs.height / 2);

    nextButton = menus::imageButton("art/selection/player_selection_next_button_normal.png",
                                    "art/selection/player_selection_next_button_glow.png",
                                    [this](Ref* s) { onNextButton(s); });
    nextButton->setScale(scale);
    const Size ns = menus::scaledSize(nextButton);
    nextButton->setPosition(right - ns.width / 2, backButton->getPositionY());

    coinsButton = menus::imageButton("art/unlock_with_coins.png", "art/unlock_with_coins_glow.png",
                                     [this](Ref* s) { onCoinsButton(s); });
    coinsButton->setScale(0.6f);
    const Size cs = coinsButton->getContentSize();
    // Drawn at 0.6, half the button is 0.3 of its art width, so 0.35 leaves a margin of 0.05. Art
    // 200 wide puts the centre 70 from the screen's edge, with 10 to spare.
    coinsButton->setPosition(win.width - 0.35f * cs.width, win.height - 0.35f * cs.height);
    coinsLabel = Label::create(" ", "fonts/tahomabd.ttf", 35);
    coinsLabel->setAnchorPoint(Vec2(0, 0.5f));
    coinsLabel->setPosition(0.4f * cs.width, 0.5f * cs.height);
    coinsLabel->setTextColor(Rgba(90, 55, 5, 255));
    // The label starts at 0.4 of the art width, which leaves 0.6 to its right, less a margin of
    // 12: 108 for art 200 wide. It is set before showCoins fills the label.
    coinsLabelMaxWidth = 0.6f * cs.width - 12;
    coinsButton->addChild(coinsLabel);
    showCoins();

    screenMenu = menus::menuOf({backButton, nextButton, coinsButton, okButton});
    addChild(screenMenu);
}

void ManagePlayers::buildPopup()
{
    const Size win = Director::getInstance()->getWinSize();
    dimLayer = Sprite::create("tutorial/black_transparent_1280.png");
    dimLayer->setPosition(win.width / 2, win.height / 2);
    dimLayer->setVisible(false);
    addChild(dimLayer);

    popupBox = Sprite::create("art/black_bg.png");
    popupBox->setScale(0.5f);
    popupBox->setPosition(win.width / 2, win.height / 2);
    popupBox->setVisible(false);
    addChild(popupBox);
    const Size box = popupBox->getContentSize();

    // The box is drawn at half size; the label inside it at twice its size
    // keeps the message at 35 points on screen.
    popupLabel = Label::create("You Dont Have Enough Players To Start The Match", kFont, 35,
                               Size(400, 300), TextHAlignment::CENTER, TextVAlignment::CENTER);
    popupLabel->setScale(2.0f);
    popupLabel->setPosition(box.width / 2, box.height / 2);
    popupLabel->setVisible(false);
    popupBox->addChild(popupLabel);

    okButton = menus::imageButton("art/selection/ok_button.png", "art/selection/ok_button.png",
                                  [this](Ref* s) { onOkButton(s); });
    const Size ok = okButton->getContentSize();
    // Half the box's drawn height, then 0.65 of the button's height: half the button plus a small
    // gap. A box 400 high and a button 80 high give 100 + 52, so the gap is 12.
    okButton->setPosition(popupBox->getPositionX(),
                          popupBox->getPositionY() - box.height * 0.5f / 2 - 0.65f * ok.height);
    // OK is not a child of the box, so hiding the box does not hide it.
    okButton->setVisible(false);
}

// ---- loading the list --------------------------------------------------------------------------

void ManagePlayers::loadPlayerTeamData()
{
    MainstateManager* state = MainstateManager::getInstance();
    // In a mode other than these two teamData keeps its previous contents, which after init are
    // those of a default-constructed team.
    if (state->getGamemode() == MULTIPLAYER)
        teamData = state->getUserOwnedMultiplayerData();
    else if (state->getGamemode() == WORLD_TOUR)
        teamData = state->getUserOwnedWorldTourData();
}

void ManagePlayers::showRow(int row, bool shown)
{
    playerRows[row]->setVisible(shown);
    updateButtons[row]->setVisible(shown);
    selectButtons[row]->setVisible(shown);
}

void ManagePlayers::fillRowLabels(int row, const std::string& name, float batting, float bowling)
{
    // Names vary in length, so they are fitted to the column width; the two ratings are written as
    // they come.
    menus::setFittedString(nameLabels[row], name, nameLabelMaxWidth);
    battingLabels[row]->setString(MainstateManager::convertFloatToString(batting));
    bowlingLabels[row]->setString(MainstateManager::convertFloatToString(bowling));
}

// Closes gaps between slots while copying them to rows. With only slots 0 and 2 named, slot 0
// fills row 0, the empty slot 1 leaves n at 1, slot 2 fills row 1, and playerCount becomes 2.
void ManagePlayers::loadUserOwnedPlayers()
{
    loadPlayerTeamData();
    int n = 0;
    for (int slot = 0; slot < squad::kRows; ++slot)
    {
        const std::string name = records::slotName(teamData, slot);
        if (name.empty())
        {
            // A later named slot takes this row.
            showRow(n, false);
            continue;
        }
        showRow(n, true);
        fillRowLabels(n, name, teamData.batting[slot], teamData.bowling[slot]);
        playerNames[n] = name;
        ++n;
    }
    // Rows past the last named player are hidden; with an empty squad that is the whole list.
    for (int row = n; row < squad::kRows; ++row) showRow(row, false);
    playerCount = n;
    reArrangeUserOwnedPlayerRowsPosition(n);
}

void ManagePlayers::reArrangeUserOwnedPlayerRowsPosition(int count)
{
    const float width = squadPanel->getContentSize().width;
    scrollView->setInnerContainerSize(Size(width, kRowPitch * count));
    // Rows hang down from the top of the content while y grows upwards, so the height is read back
    // from the view and the offsets are subtracted from it.
    const float H = scrollView->getInnerContainerSize().height;
    for (int i = 0; i < count && i < squad::kRows; ++i)
    {
        Sprite* bar = playerRows[i];
        const Size bs = bar->getContentSize();
        // With bars 60 high and H at 990, row 0 lies at 990 - 39 - 3 = 948, row 1 at 858 and row
        // 10 at 48.
        bar->setPosition(scrollView->getContentSize().width / 2 - 10,
                         H - 0.65f * bs.height - (1.5f * bs.height * i + 3));
        MenuButton* update = updateButtons[i];
        const float uw = update->getContentSize().width;
        update->setPosition(bar->getPositionX() + bs.width / 2 - 0.65f * uw, bar->getPositionY());
        MenuButton* select = selectButtons[i];
        // Worked out from the update button's left edge, so update must be placed first.
        select->setPosition(
            update->getPositionX() - uw / 2 - 0.55f * select->getContentSize().width,
            bar->getPositionY());
    }
}

void ManagePlayers::loadSelectedPlayerIds()
{
    MainstateManager::getInstance()->loadUserOwnedMultiplayerPlayers();
    // Fetched again after the load above, because teamData is this screen's own copy and does not
    // follow the manager's.
    loadPlayerTeamData();
    selectedCount = 0;
    for (int e = 0; e < 11; ++e)
    {
        selectedPlayerIds[e] = teamData.selectedIds[e];
        const int row = selectedPlayerIds[e];
        // Only ids 0 to 10 count as chosen. An empty place holds -1, which must not be used as an
        // index into selectButtons.
        if (row >= 0 && row <= 10)
        {
            ++selectedCount;
            selectButtons[row]->setVisible(false);
        }
    }
}

// ---- rows
// ------------------------------------------------------------------------------------------

bool ManagePlayers::rowAnswers(int row, float bandTop) const
{
    // Checked before playerRows is indexed. Rows from playerCount on are hidden and have no
    // player.
    if (row < 0 || row >= playerCount)
        return false;
    // The bar's y is relative to the scroll content, so the content's current offset is needed to
    // tell where the row appears in the window. A row outside the band does not answer.
    const float y = squad::rowHeightInView(playerRows[row]->getPositionY(),
                                           scrollView->getInnerContainerPosition().y);
    return squad::inBand(y, bandTop);
}

void ManagePlayers::onSelectFromSquad(Ref* sender)
{
    auto* item = dynamic_cast<Node*>(sender);
    if (!item)
        return;
    const int row = item->getTag();
    // Places are filled from the front, so a value other than -1 in the last one means that eleven
    // are chosen and further taps are refused.
    if (!rowAnswers(row, squad::kSelectBandTop) || selectedPlayerIds[10] != -1)
        return;
    selectedRow = row;
    loadPlayerTeamData();
    // A row already among the chosen is neither added nor saved again; only its button is hidden
    // below.
    if (std::find(std::begin(selectedPlayerIds), std::end(selectedPlayerIds), row) ==
        std::end(selectedPlayerIds))
    {
        // selectedCount doubles as the next free index. With three chosen, a tap on row 7 stores 7
        // at index 3 and the count becomes 4. The test keeps the write inside the eleven places.
        if (selectedCount <= 10)
            selectedPlayerIds[selectedCount++] = row;
        MainstateManager::getInstance()->saveSelectedIds(selectedPlayerIds);
    }
    selectButtons[row]->setVisible(false);
}

// ---- leaving
// --------------------------------------------------------------------------------------

void ManagePlayers::leaveScreen(int state, int transition)
{
    // The guard is claimed before the switch is requested, so a second press finds it taken and
    // returns.
    if (!leaving.claim())
        return;
    MainstateManager::getInstance()->switchState(state, transition, -1);
    removeKeyListener();
}

void ManagePlayers::handOverSquad()
{
    if (!leaving.claim())
        return;
    MainstateManager* state = MainstateManager::getInstance();
    // Both branches load and set the match data before asking for the next state. The second one
    // serves each mode that is not the world tour.
    if (state->getGamemode() == WORLD_TOUR)
    {
        state->loadCurrentMatchRms();
        state->loadUserOwnedWorldTourPlayers();
        state->setUserOwnedWorldTourData();
        state->switchState(STATE_TOSS_SELECTION, TRANSITION_NONE, -1);
    }
    else
    {
        // The user's eleven is built from slots 0..10 of the squad as stored.
        state->loadUserOwnedMultiplayerPlayers();
        state->setMultiplayerTeamData();
        state->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    }
    removeKeyListener();
}

void ManagePlayers::onNextButton(Ref*)
{
    // Only looks at the guard. handOverSquad claims it, so a press refused by the checks below
    // does not use it up and Next can be pressed again.
    if (leaving.hasLeft())
        return;
    const GameModes mode = MainstateManager::getInstance()->getGamemode();
    // Only online play (and the world tour) have a squad to hand over.
    if (mode != MULTIPLAYER && mode != WORLD_TOUR)
        return;
    if (!squad::isCompleteEleven(selectedPlayerIds))
        return;
    handOverSquad();
}

void ManagePlayers::onSkipUpdateButton(Ref*)
{
    // Next without the check of the chosen eleven; no button is bound to it.
    // The hand-over itself claims the leaving guard.
    handOverSquad();
}

void ManagePlayers::onBackButton(Ref*)
{
    if (leaving.hasLeft())
        return;
    // While the editor is open, Back returns to the list and leaves the guard unclaimed.
    if (nodeState == 1)
    {
        nodeSwitch(0);
        return;
    }
    leaveScreen(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_LEFT);
}

void ManagePlayers::onCoinsButton(Ref*)
{
    // The balance is only shown; a tap on it changes nothing.
}

void ManagePlayers::onOkButton(Ref*)
{
    hidePopup();
}

// ---- touches and keys
// --------------------------------------------------------------------------------

bool ManagePlayers::onTouchBegan(Touch* touch, Event*)
{
    touchStartY = touch->getLocation().y;
    return true;
}

// Empty on purpose: a scroll is told from a tap by how far the touch went when it ends.
void ManagePlayers::onTouchMoved(Touch*, Event*) {}

void ManagePlayers::onTouchEnded(Touch* touch, Event*)
{
    // Only vertical travel counts, in either direction, and a distance equal to kTapSlop is still
    // a tap. A longer scroll leaves ignoreBackKey as it was.
    if (std::abs(touch->getLocation().y - touchStartY) <= squad::kTapSlop)
        ignoreBackKey = false;
}

void ManagePlayers::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    if (!engine::isBackKey(code) || !engine::screenTakesKeys(this) || ignoreBackKey)
        return;
    // The key undoes one layer per press while the editor is open: first the message, then the
    // editor. The visible dim layer serves as the sign that a message is up.
    if (nodeState == 1 && dimLayer->isVisible())
    {
        hidePopup();
    }
    else if (nodeState == 1)
    {
        nodeSwitch(0);
        showListButtons(true);
        ignoreBackKey = false;
    }
    else if (!leaving.hasLeft())
    {
        // The same leaving flag as the buttons: the key after Next (or Back)
        // asks for no second screen.
        leaveScreen(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_LEFT);
    }
}
