/*
 * Lets the user choose a team, in a quick match also an opponent, and the overs, and keeps the
 * choices as list rows and a number until Play hands them on. init builds the panel first, since
 * the lists and buttons are placed from it. A touch is judged where it ends: rowUnderRelease turns
 * it into a row, and pickUserRow or pickOpponentRow moves the glow and dims the flag the other
 * list may no longer take. In a cup there is no opponent list, and opponentRow is -1. Play and
 * Back share one leave claim.
 */
#include "prematch/TeamSelection.h"

#include "competitions/TournamentManager.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "prematch/PrematchRules.h"

using namespace engine;
using namespace prematch;

namespace {
// The first row's centre sits 0.35 of a flag step below the top of the list's
// area; rows follow 0.72 of a step apart.
constexpr float kFlagStep = 114.0f;
constexpr float kListWidth = 180.0f;
constexpr float kAreaWidth = 181.0f;
constexpr float kHighlightMargin = 30.0f;
constexpr uint8 kTakenOpacity = 100;

struct Heading
{
    const char* panel;
    const char* heading;
};

// A mode without a case of its own gets the quick match pictures, so a new cup needs a case here
// to show the cup panel.
Heading headingForMode(int mode)
{
    const char* cupPanel = "art/selection/tournament_team_selection_bg.png";
    switch (mode)
    {
        case QUICK_PLAY:
            return {"art/selection/team_selection_bg.png", "art/selection/heading_exhibition.png"};
        case TOURNAMENT_WC_T20:
        case TOURNAMENT_T20WORLDCUP_2016:
            return {cupPanel, "art/selection/heading_wc_20_20.png"};
        case TOURNMENT_IPL:
        case TOURNMENT_IPL2016:
            return {cupPanel, "art/selection/heading_exhibition.png"};
        case TOURNAMENT_WORLDCUP:
            return {cupPanel, "art/selection/heading_wc.png"};
        case TOURNAMENT_CHAMPIONSTROPHY:
            return {cupPanel, "art/selection/heading_champions.png"};
        case TOURNAMENT_ASIACUP:
            return {cupPanel, "art/selection/heading_asian_cup.png"};
        default:
            return {"art/selection/team_selection_bg.png", "art/selection/heading_exhibition.png"};
    }
}
}  // namespace

TeamSelection* TeamSelection::create()
{
    return createHelper(new (std::nothrow) TeamSelection());
}

bool TeamSelection::init()
{
    if (!Layer::init())
        return false;
    touchDownPoint = Vec2::ZERO;
    // The default rows must differ, as the two sides may not hold the same team. They are set
    // before the lists are built, which read them for the glow and the dimming.
    userRow = 1;
    opponentRow = 2;
    selectedOvers = kOversChoices[0];

    MainstateManager* state = MainstateManager::getInstance();
    const int mode = state->getGamemode();
    quickMatch = mode == QUICK_PLAY;
    TournamentManager* cup = TournamentManager::getInstance();
    listOfTeams = quickMatch ? teamSelectionList(mode, {}, {})
                             : teamSelectionList(mode, cup->getQualifierParticipants(),
                                                 cup->getParticipants());
    // A cup whose list came out shorter than the default row has its first team chosen.
    if (userRow >= static_cast<int>(listOfTeams.size()))
        userRow = 0;

    const Size win = winSize();
    addPicture(this, "art/selection/main_menu_selection_bg.png", win.width / 2, win.height / 2);
    buildPanel();
    buildUserList();
    if (quickMatch)
    {
        buildOpponentList();
    }
    else
    {
        const Size ps = panel->getContentSize();
        userList->setPosition(panel->getPositionX() - 0.25f * ps.width, panel->getPositionY() - 60);
        // buildUserList dimmed row 2 for the default opponent. Its full opacity is put back while
        // opponentRow still names it; the -1 set afterwards matches no row, so each team of the
        // cup can be picked.
        if (opponentRow >= 0 && opponentRow < static_cast<int>(userFlags.size()))
            userFlags[opponentRow]->setOpacity(255);
        opponentRow = -1;
    }
    Sprite* lock = addPicture(this, "art/selection/lock_close.png", 0, 0);
    lock->setVisible(false);
    buildOversButtons();
    buildPlayAndBack();
    buildListeners();
    return true;
}

void TeamSelection::buildPanel()
{
    const Size win = winSize();
    const Heading pictures = headingForMode(MainstateManager::getInstance()->getGamemode());
    panel = addPicture(this, pictures.panel, win.width / 2, win.height / 2 + 5);
    Sprite* heading = Sprite::create(pictures.heading);
    heading->setAnchorPoint(Vec2(0, 0));
    heading->setPosition(0, panel->getContentSize().height);
    panel->addChild(heading);
    if (quickMatch)
    {
        heading->setVisible(false);
        panel->setPosition(win.width / 2, win.height / 2 + 35);
    }
}

// Centre height of a row in the scrolled area, where y grows upwards. Measured down from the
// area's top, row 0 lies at 39.9, row 1 at 121.98 and row 2 at 204.06, however many rows there
// are. rowUnderRelease looks taps up in the same coordinates through teamRowAt, so a new spacing
// has to suit both.
float TeamSelection::rowY(int row, int rows) const
{
    const float areaHeight = static_cast<float>(rows) * kTeamRowPitch;
    return areaHeight - kFlagStep * 0.35f - static_cast<float>(row) * kFlagStep * 0.72f;
}

// The list pointer decides which team count sets the height, so userList must be assigned before
// its first flag is added. The tag keeps the row for the handlers that choose by sender.
Sprite* TeamSelection::addFlag(ui::ScrollView* list, int team, int row, int z)
{
    const int rows = list == userList ? static_cast<int>(listOfTeams.size())
                                      : static_cast<int>(kQuickMatchTeams.size());
    Sprite* flag =
        Sprite::create("art/flags/" + MainstateManager::getTeamnameById(team).fileName + ".png");
    flag->setTag(row);
    flag->setPosition(kListWidth / 2, rowY(row, rows));
    list->addChild(flag, z);
    return flag;
}

// Sizes the glow by the list's first flag, so it is called after the flags are in. A row outside
// the list leaves the glow where it was created.
Sprite* TeamSelection::addHighlight(ui::ScrollView* list, int row, int z)
{
    const std::vector<Sprite*>& flags = list == userList ? userFlags : opponentFlags;
    Sprite* glow = Sprite::create("art/selection/glow.png");
    const Size gs = glow->getContentSize();
    if (!flags.empty())
    {
        const Size fs = flags[0]->getContentSize();
        glow->setScaleX((fs.width + kHighlightMargin) / gs.width);
        glow->setScaleY((fs.height + kHighlightMargin) / gs.height);
    }
    if (row >= 0 && row < static_cast<int>(flags.size()))
        glow->setPosition(flags[row]->getPosition());
    list->addChild(glow, z);
    return glow;
}

void TeamSelection::buildUserList()
{
    const Size ps = panel->getContentSize();
    const int rows = static_cast<int>(listOfTeams.size());
    userList = makeList(this, Size(kListWidth, kTeamListHeight),
                        Size(kAreaWidth, static_cast<float>(rows) * kTeamRowPitch),
                        panel->getPositionX() - 0.35f * ps.width, panel->getPositionY() - 60);
    for (int i = 0; i < rows; ++i) userFlags.push_back(addFlag(userList, listOfTeams[i], i, 2));
    if (opponentRow >= 0 && opponentRow < rows)
        userFlags[opponentRow]->setOpacity(kTakenOpacity);
    userHighlight = addHighlight(userList, userRow, 1);
}

void TeamSelection::buildOpponentList()
{
    const Size ps = panel->getContentSize();
    const int rows = static_cast<int>(kQuickMatchTeams.size());
    opponentList = makeList(this, Size(kListWidth, kTeamListHeight),
                            Size(kAreaWidth, static_cast<float>(rows) * kTeamRowPitch),
                            panel->getPositionX() - 0.1f * ps.width, panel->getPositionY() - 60);
    for (int i = 0; i < rows; ++i)
        opponentFlags.push_back(addFlag(opponentList, kQuickMatchTeams[i], i, 0));
    // Here the flags are at depth 0 and the glow at 1, so the glow lies over the flag; in the
    // user's list it lies under it, at 1 against 2.
    opponentHighlight = addHighlight(opponentList, opponentRow, 1);
    opponentFlags[userRow]->setOpacity(kTakenOpacity);
    addLabel(this, "VS", kGothicFont, 50,
             (userList->getPositionX() + opponentList->getPositionX()) / 2,
             userList->getPositionY());
}

void TeamSelection::buildOversButtons()
{
    const float px = panel->getPositionX(), py = panel->getPositionY();
    for (int i = 0; i < 6; ++i)
    {
        ImageButton* b = imageButton("art/selection/overs_button_normal.png",
                                     "art/selection/overs_button_glow.png",
                                     [this](Ref* s) { onOversButton(s); });
        const Size bs = b->getContentSize();
        // The tag carries the overs themselves, not the button's index; onOversButton reads it
        // straight back.
        b->setTag(kOversChoices[i]);
        // Two rows of three: i % 3 is the column, and i < 3 the upper row. With buttons 100 wide,
        // the columns are 110, 215 and 320 right of the panel's centre, and button 4 is the middle
        // one of the lower row.
        b->setPosition(px + 1.1f * bs.width + static_cast<float>(i % 3) * 1.05f * bs.width,
                       i < 3 ? py + 0.5f * bs.height : py - 0.75f * bs.height);
        addLabel(this, MainstateManager::convertIntToString(kOversChoices[i]), kGothicFont, 40,
                 b->getPositionX(), b->getPositionY(), 2);
        oversButtons[i] = b;
    }
    oversMarker = addPicture(this, "art/selection/overs_button_glow.png",
                             oversButtons[0]->getPositionX(), oversButtons[0]->getPositionY(), 1);
    selectedOvers = kOversChoices[0];
}

void TeamSelection::buildPlayAndBack()
{
    const Size ps = panel->getContentSize();
    const float px = panel->getPositionX(), py = panel->getPositionY();
    backButton = screenkit::backButton([this](Ref* s) { onBackButton(s); });
    backButton->setScale(1.3f);
    const Size bs = backButton->getContentSize();
    // The content size leaves the scale out, so it is multiplied in here; the button's left edge
    // then meets the panel's. Play mirrors this at the right edge, with the same scale and height.
    backButton->setPosition(px - ps.width / 2 + bs.width / 2 * backButton->getScaleX(),
                            py - ps.height / 2 - 0.65f * bs.height * backButton->getScaleY());

    playButton =
        imageButton("art/selection/play_button_normal.png", "art/selection/play_button_glow.png",
                    [this](Ref* s) { onPlayButton(s); });
    playButton->setScale(backButton->getScaleX());
    const Size pls = playButton->getContentSize();
    playButton->setPosition(px + ps.width / 2 - pls.width / 2 * playButton->getScaleX(),
                            backButton->getPositionY());

    // One menu takes Back, the overs buttons and Play, so buildOversButtons has to run first:
    // before it the array holds null pointers.
    std::vector<MenuButton*> items{backButton};
    for (MenuButton* b : oversButtons) items.push_back(b);
    items.push_back(playButton);
    addMenu(this, items);
}

void TeamSelection::buildListeners()
{
    keyListener.listenWhileShown(
        this, [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    auto* touch = screenkit::touchListenerFor(this, true);
    Director::getInstance()->getEventDispatcher()->addListenerForNode(touch, this);
}

Sprite* TeamSelection::getUserFlag(int row) const
{
    return row >= 0 && row < static_cast<int>(userFlags.size()) ? userFlags[row] : nullptr;
}

Sprite* TeamSelection::getOpponentFlag(int row) const
{
    return row >= 0 && row < static_cast<int>(opponentFlags.size()) ? opponentFlags[row] : nullptr;
}

Vec2 TeamSelection::rowPoint(ui::ScrollView* list, int row) const
{
    const std::vector<Sprite*>& flags = list == userList ? userFlags : opponentFlags;
    Sprite* flag = flags.at(row);
    // The flag's position is relative to the inner container, which moves as the list scrolls, so
    // the conversion starts from there.
    return list->getInnerContainer()->convertToWorldSpace(flag->getPosition());
}

bool TeamSelection::onTouchBegan(Touch* touch, Event*)
{
    touchDownPoint = touch->getLocation();
    return true;
}

// Empty on purpose: the screen acts only where a touch ends.
void TeamSelection::onTouchMoved(Touch*, Event*) {}

int TeamSelection::rowUnderRelease(ui::ScrollView* list, const Vec2& p) const
{
    // Only the heights are compared, so a sideways slip does not matter, while a scroll that fails
    // isTap picks nothing.
    if (!isTap(touchDownPoint.y, p.y))
        return -1;
    // Taken in the container's space, so the scroll offset is already out of y when the row is
    // looked up.
    const float y = list->getInnerContainer()->convertToNodeSpace(p).y;
    const int rows = list == userList ? static_cast<int>(listOfTeams.size())
                                      : static_cast<int>(kQuickMatchTeams.size());
    const int row = teamRowAt(y, rows);
    if (row < 0)
        log("team selection: release below or above the rows of the list; nothing picked");
    return row;
}

void TeamSelection::onTouchEnded(Touch* touch, Event*)
{
    const Vec2 p = touch->getLocation();
    // The box is the list's visible part, so rows scrolled out of view cannot be hit. The row
    // taken by the other side is refused, which keeps the two teams different.
    if (userList->getBoundingBox().containsPoint(p))
    {
        const int row = rowUnderRelease(userList, p);
        if (row >= 0 && row != opponentRow)
            pickUserRow(row);
    }
    else if (quickMatch && opponentList->getBoundingBox().containsPoint(p))
    {
        // The condition above tests quickMatch first because opponentList stays null in a cup.
        const int row = rowUnderRelease(opponentList, p);
        if (row >= 0 && row != userRow)
            pickOpponentRow(row);
    }
}

// The old row's flag is restored before userRow changes, or its number would be lost. Going from
// row 1 to row 4 sets opponent flag 1 back to 255 and flag 4 to 100. In a cup opponentFlags is
// empty, so both steps are left out.
void TeamSelection::pickUserRow(int row)
{
    if (quickMatch)
        opponentFlags[userRow]->setOpacity(255);
    userRow = row;
    userHighlight->setPosition(userFlags[row]->getPosition());
    if (quickMatch)
        opponentFlags[userRow]->setOpacity(kTakenOpacity);
}

// Needs a quick match: in a cup opponentRow is -1 and there are no opponent flags to index.
// onTouchEnded makes that check.
void TeamSelection::pickOpponentRow(int row)
{
    userFlags[opponentRow]->setOpacity(255);
    opponentRow = row;
    opponentHighlight->setPosition(opponentFlags[row]->getPosition());
    userFlags[opponentRow]->setOpacity(kTakenOpacity);
}

void TeamSelection::onOversButton(Ref* sender)
{
    auto* item = dynamic_cast<MenuButton*>(sender);
    if (!item)
        return;
    oversMarker->setPosition(item->getPosition());
    selectedOvers = item->getTag();
}

void TeamSelection::onPlayButton(Ref*)
{
    // Play leaves once, like Back: a second tap would set the match up again
    // (or, in a cup, start and save it twice).
    if (!leaving.claim())
        return;
    MainstateManager* state = MainstateManager::getInstance();
    if (quickMatch)
    {
        // The rows index kQuickMatchTeams here, though the user's flags were built from
        // listOfTeams, so in a quick match the two must hold the same teams in the same order.
        state->setSelectedPlayerTeam(kQuickMatchTeams[userRow]);
        state->setSelectedOpponentTeam(kQuickMatchTeams[opponentRow]);
        state->fetchPlayerDetails(kQuickMatchTeams[userRow], kQuickMatchTeams[opponentRow]);
        state->setUserSelectedOvers(selectedOvers);
        keyListener.stop();
        // A quick match has no playing-eleven screen: its first eleven play,
        // whatever a cup left stored.
        const auto eleven = firstEleven();
        state->setSelectedPlayers(eleven.data());
        state->updateWithSelectedPlayers();
        state->switchState(STATE_TOSS_SELECTION, TRANSITION_SLIDE_FROM_RIGHT, -1);
        return;
    }

    playButtonClick();
    TournamentManager* cup = TournamentManager::getInstance();
    // In a cup the row is looked up in the cup's own list. Team and overs are set before
    // startTournament, which is called without arguments.
    cup->setSelectedTeam(static_cast<TournamentTeamIds>(listOfTeams[userRow]));
    cup->setTournamentOvers(selectedOvers);
    cup->startTournament();
    // The franchise cup plays with the user's own ratings: load them before
    // the hub is built.
    if (state->getGamemode() == TOURNMENT_IPL2016)
        state->loadUserTeam(ownTeamRecordName(cup->getSelectedUserTeam()));
    keyListener.stop();
    state->switchState(STATE_TOURNAMENT_MENU, TRANSITION_SLIDE_FROM_RIGHT, -1);
}

// Reached from the button and the back key alike; the sender is not used, so the key can pass
// null. If Play was pressed first, the claim fails and nothing happens.
void TeamSelection::onBackButton(Ref*)
{
    if (!leaving.claim())
        return;
    MainstateManager::getInstance()->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
    keyListener.stop();
}

void TeamSelection::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    if (isBackKey(code))
        onBackButton(nullptr);
}

namespace {
// True when the flag of `row` shows inside its list's visible height.
bool rowShows(ui::ScrollView* list, const std::vector<Sprite*>& flags, int row)
{
    // A null list covers the opponent's list in a cup, and the range check a tag that is no row.
    if (!list || row < 0 || row >= static_cast<int>(flags.size()))
        return false;
    // A flag at 300 in a container scrolled to -120 shows at 180. The flag's centre is what
    // counts, so a flag cut by the edge may still pass.
    const float y = flags[row]->getPositionY() + list->getInnerContainerPosition().y;
    return y >= 0 && y <= kTeamListHeight;
}
}  // namespace

void TeamSelection::onUserTeamSelection(Ref* sender)
{
    auto* node = dynamic_cast<Node*>(sender);
    if (node && rowShows(userList, userFlags, node->getTag()))
        userRow = node->getTag();
}

void TeamSelection::onOpponentTeamSelection(Ref* sender)
{
    auto* node = dynamic_cast<Node*>(sender);
    if (node && rowShows(opponentList, opponentFlags, node->getTag()))
        opponentRow = node->getTag();
}
