/*
 * Builds and runs the screen shared by the player pickers, leaving to derived classes which rows
 * may be chosen and what Select does. buildPicker() must come first, since the row functions use
 * the bars, labels and button it creates. A touch runs from the listener through onTouchEnded()
 * and tapAt() to rowAt(), which turns it into a row for onRowTouched(). selectedRow, rowShown and
 * rowLooks hold the state of the list, and the highlight and Select button follow selectedRow.
 * Registering the touch listener and stepping the countdown are separate calls that buildPicker()
 * does not make.
 */
#include "scoring/PlayerPickerLayer.h"

#include <algorithm>

#include "core/MainstateManager.h"
#include "core/ScreenKit.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "scoring/ScoringPort.h"

using namespace engine;

namespace {
const char* const kHeadFont = "fonts/ms_gothic.ttf";
const char* const kTitleFont = "fonts/tahomabd.ttf";
// The order must match the RowLook values, because a look is used directly as the index of its
// texture.
const char* const kBarPictures[3] = {
    "art/selection/player_selection_active_bar.png",
    "art/selection/player_selection_selected_bar.png",
    "art/selection/player_selection_disabled_bar.png",
};
constexpr float kListHeight = 469;
constexpr float kContentHeight = 748;
constexpr float kCountdownSeconds = 15;
constexpr float kCountdownShownAfter = 10;
// The countdown adds this fixed amount per call, whatever time has really passed. Passing 15 takes
// about 938 calls, so its real length depends on how often stepCountdown() runs.
constexpr float kStep = 0.016f;
}  // namespace

// Gives back the references taken in buildPanel(). The null test covers a picker destroyed before
// its screen was built.
PlayerPickerLayer::~PlayerPickerLayer()
{
    for (Texture2D*& t : barTextures)
        if (t)
        {
            t->release();
            t = nullptr;
        }
}

// Works on its own copy: a short list is padded with default entries and a long one cut, so each
// row index has an entry.
std::vector<PLayerDetails> PlayerPickerLayer::elevenOf(std::vector<PLayerDetails> players)
{
    players.resize(kRows);
    return players;
}

Sprite* PlayerPickerLayer::getRowBar(int row) const
{
    return row >= 0 && row < kRows ? rowBars[row] : nullptr;
}

// An index outside the list answers ROW_ACTIVE, the same as an ordinary active row, while the
// other row getters answer null.
PlayerPickerLayer::RowLook PlayerPickerLayer::getRowLook(int row) const
{
    return row >= 0 && row < kRows ? rowLooks[row] : ROW_ACTIVE;
}

Label* PlayerPickerLayer::getNameLabel(int row) const
{
    return row >= 0 && row < kRows ? nameLabels[row] : nullptr;
}

Label* PlayerPickerLayer::getSecondColumnLabel(int row) const
{
    return row >= 0 && row < kRows ? secondLabels[row] : nullptr;
}

Sprite* PlayerPickerLayer::getSkillFill(int row) const
{
    return row >= 0 && row < kRows ? skillFills[row] : nullptr;
}

Sprite* PlayerPickerLayer::getSkillBox(int row) const
{
    return row >= 0 && row < kRows ? skillBoxes[row] : nullptr;
}

// Before buildPicker() there is no flag or name, and the call does nothing. Later it changes only
// picture and text; the positions stay as computed from the first flag's size.
void PlayerPickerLayer::setSide(int teamId)
{
    const TeamName team = MainstateManager::getTeamnameById(teamId);
    if (flag)
        flag->setTexture("art/flags/" + team.fileName + ".png");
    if (teamName)
        teamName->setString(team.displayName);
}

void PlayerPickerLayer::buildPicker(const Texts& texts, int teamId)
{
    const PanelEdges edges = buildPanel();
    // buildSide() comes before buildColumnHeads(), which measures the title, and buildList()
    // before buildRows(), which adds to the list and measures the Select button.
    buildSide(teamId, texts, edges);
    buildColumnHeads(texts, edges);
    buildList(edges);
    buildRows(texts, edges.width);
}

// The row bars' textures, the backdrop and the panel the picker stands on.
PlayerPickerLayer::PanelEdges PlayerPickerLayer::buildPanel()
{
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    for (int i = 0; i < 3; ++i)
    {
        barTextures[i] = cache->addImage(kBarPictures[i]);
        // The picker holds its own reference, because setRowLook() needs all three textures for as
        // long as the picker lives, even when no bar is showing one of them. The destructor
        // releases them.
        barTextures[i]->retain();
    }

    auto* backdrop = Sprite::create("art/selection/main_menu_selection_bg.png");
    backdrop->setPosition(W / 2, H / 2);
    addChild(backdrop);
    panel = Sprite::create("art/selection/player_selection_bg.png");
    panel->setPosition(W / 2, H / 2);
    addChild(panel);
    const Size ps = panel->getContentSize();
    PanelEdges edges;
    edges.left = W / 2 - ps.width / 2;
    edges.right = W / 2 + ps.width / 2;
    edges.top = H / 2 + ps.height / 2;
    edges.width = ps.width;
    return edges;
}

// The side's flag and name at the panel's top left, the picker's title at its top right.
void PlayerPickerLayer::buildSide(int teamId, const Texts& texts, const PanelEdges& edges)
{
    const float left = edges.left;
    const float right = edges.right;
    const float top = edges.top;
    const TeamName team = MainstateManager::getTeamnameById(teamId);
    flag = Sprite::create("art/flags/" + team.fileName + ".png");
    flag->setScale(0.8f);
    const Size fl = flag->getContentSize();
    // Sizes are unscaled, hence the factor 0.8. A flag of 200 by 100 gets its centre 80 right of
    // the panel's left edge and 52 below its top.
    flag->setPosition(left + fl.width * 0.8f / 2, top - 0.65f * fl.height * 0.8f);
    addChild(flag);
    teamName = Label::create(team.displayName, kHeadFont, 50);
    teamName->setAnchorPoint(Vec2(0.0f, 0.5f));
    teamName->setPosition(flag->getPositionX() + fl.width * 0.8f / 2 + 20, flag->getPositionY());
    addChild(teamName);
    title = Label::create(texts.title, kTitleFont, 50);
    // The distance from the right edge grows with the text: a title 300 wide is placed 195 in from
    // the edge.
    title->setPosition(right - 0.65f * title->getContentSize().width, flag->getPositionY());
    addChild(title);
}

void PlayerPickerLayer::buildColumnHeads(const Texts& texts, const PanelEdges& edges)
{
    const float W = Director::getInstance()->getWinSize().width;
    const float left = edges.left;
    const float right = edges.right;
    const float top = edges.top;
    // Depends on the title's height: a title 60 high puts the heads 130 below the panel's top.
    const float headY = top - (title->getContentSize().height / 2 + 100);
    Label* h0 = Label::create(texts.heads[0], kHeadFont, 35);
    h0->setAnchorPoint(Vec2(0.0f, 0.5f));
    h0->setPosition(left + 50, headY);
    addChild(h0);
    Label* h1 = Label::create(texts.heads[1], kHeadFont, 35);
    h1->setPosition(W / 2 + 30, headY);
    addChild(h1);
    Label* h2 = Label::create(texts.heads[2], kHeadFont, texts.lastHeadSize);
    h2->setAnchorPoint(Vec2(1.0f, 0.5f));
    h2->setPosition(right - 100, headY);
    addChild(h2);
}

// The scrolled list with the highlight and the Select button that move to the chosen row.
void PlayerPickerLayer::buildList(const PanelEdges& edges)
{
    const float W = Director::getInstance()->getWinSize().width;
    const float top = edges.top;
    list = ui::ScrollView::create();
    list->setDirection(ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    // The list must let touches through, or the picker's own listener would not get the taps that
    // choose a row.
    list->setSwallowTouches(false);
    list->setTouchEnabled(true);
    list->setContentSize(Size(edges.width, kListHeight));
    // The content is 748 high behind a window of 469, so the list can scroll by 279.
    list->setInnerContainerSize(Size(edges.width, kContentHeight));
    list->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Centre anchored, so adding half the height puts the window's upper edge 155 below the
    // panel's top.
    list->setPosition(W / 2, top - (155 + kListHeight / 2));
    list->jumpToTop();
    addChild(list);

    highlight = Sprite::createWithTexture(barTextures[ROW_SELECTED]);
    // A child of the list, so it scrolls with the rows. Its layer 1 lies above the bars at 0 and
    // below the texts and icons at 2; the Select button is on top at 3.
    list->addChild(highlight, 1);
    highlight->setVisible(false);

    selectButton = ImageButton::create("art/selection/player_selection_select_button.png",
                                       "art/selection/player_selection_select_button.png",
                                       [this](Ref* s) { onSelectPressed(s); });
    selectButton->setScale(1.5f);
    selectMenu = Menu::create(selectButton, nullptr);
    selectMenu->setPosition(0, 0);
    list->addChild(selectMenu, 3);
}

void PlayerPickerLayer::buildRows(const Texts& texts, float listW)
{
    for (int i = 0; i < kRows; ++i)
    {
        Sprite* bar = Sprite::createWithTexture(barTextures[ROW_ACTIVE]);
        const Size bs = bar->getContentSize();
        // The content's y runs upwards, so row 0 starts near the top and later rows go down by
        // 1.05 bar heights. For bars 60 high, row 0 is at 748 - 45 = 703, row 1 at 640 and row 10
        // at 73.
        bar->setPosition(listW / 2 - 30, kContentHeight - 0.75f * bs.height -
                                             static_cast<float>(i) * 1.05f * bs.height);
        list->addChild(bar, 0);
        rowBars[i] = bar;
        rowLooks[i] = ROW_ACTIVE;
        const float barLeft = bar->getPositionX() - bs.width / 2;
        const float barRight = bar->getPositionX() + bs.width / 2;
        const float y = bar->getPositionY();

        nameLabels[i] = Label::create(" ", texts.nameFont, 30);
        nameLabels[i]->setAnchorPoint(Vec2(0.0f, 0.5f));
        nameLabels[i]->setPosition(barLeft + 30, y);
        list->addChild(nameLabels[i], 2);
        secondLabels[i] = Label::create(" ", texts.nameFont, 30);
        secondLabels[i]->setAnchorPoint(Vec2(0.0f, 0.5f));
        secondLabels[i]->setPosition(bar->getPositionX() + 100, y);
        list->addChild(secondLabels[i], 2);

        Sprite* icon = Sprite::create(texts.icon);
        icon->setPosition(barRight - texts.iconInset, y);
        list->addChild(icon, 2);
        icons[i] = icon;
        Sprite* box = Sprite::create("art/selection/player_selection_skill_black_box.png");
        const Size boxS = box->getContentSize();
        // Placed by the sizes of both pictures: with an icon 40 wide, a box 100 wide and a shift
        // of 0.4, the box goes 80 to the left of the icon.
        box->setPosition(
            icon->getPositionX() - icon->getContentSize().width - texts.skillBoxShift * boxS.width,
            y);
        list->addChild(box, 2);
        skillBoxes[i] = box;
        Sprite* fill = Sprite::create("art/selection/player_selection_skill_blue_box.png");
        // The full size is noted before cutFill() crops the sprite, since cropping changes its
        // content size.
        fillFullWidth = fill->getContentSize().width;
        fillHeight = fill->getContentSize().height;
        // Anchored at its left edge, so a cropped fill shrinks from the right and keeps its start.
        fill->setAnchorPoint(Vec2(0.0f, 0.5f));
        fill->setPosition((boxS.width - fillFullWidth) / 2, boxS.height / 2);
        box->addChild(fill);
        skillFills[i] = fill;
        // The name stops short of the Select button, which stands 140 left of the bar's centre.
        nameMaxWidth = bar->getPositionX() - 140 - selectButton->getContentSize().width * 1.5f / 2 -
                       (barLeft + 30) - 10;
    }
}

// A rating of 50 fills the whole bar; higher values stay full and negative ones empty. A rating of
// 35 shows 0.7 of the width, so 84 of 120.
void PlayerPickerLayer::cutFill(int row, float rating)
{
    const float part = std::clamp(rating / 50.0f, 0.0f, 1.0f);
    skillFills[row]->setTextureRect(Rect(0, 0, fillFullWidth * part, fillHeight));
}

void PlayerPickerLayer::setRow(int row, const std::string& name, const std::string& second,
                               float rating, bool visible)
{
    if (row < 0 || row >= kRows)
        return;
    nameLabels[row]->setString(name.empty() ? " " : name);
    // Must follow setString(), because the fit depends on the new text.
    screenkit::fitLabelWidth(nameLabels[row], nameMaxWidth);
    secondLabels[row]->setString(second.empty() ? " " : second);
    cutFill(row, visible ? rating : 0);
    skillBoxes[row]->setVisible(visible);
    icons[row]->setVisible(visible);
    // A row without a player shows nothing, not even its bar, whatever look it is given.
    rowShown[row] = visible;
    rowBars[row]->setVisible(visible);
}

void PlayerPickerLayer::setRowLook(int row, RowLook look)
{
    if (row < 0 || row >= kRows)
        return;
    // The look is stored even for a row without a player, and the bar takes the texture but stays
    // hidden until setRow() shows it.
    rowLooks[row] = look;
    rowBars[row]->setTexture(barTextures[look]);
    rowBars[row]->setVisible(rowShown[row]);
}

// An index outside the list leaves the earlier choice as it is. The row's look is not changed
// here; the caller sets that through setRowLook().
void PlayerPickerLayer::placeHighlight(int row)
{
    if (row < 0 || row >= kRows)
        return;
    highlight->setPosition(rowBars[row]->getPosition());
    highlight->setVisible(true);
    // The same 140 is used in buildRows() for the names' greatest width. Changing one without the
    // other would let long names run under the button.
    selectButton->setPosition(rowBars[row]->getPositionX() - 140, rowBars[row]->getPositionY());
    selectButton->setVisible(true);
    selectedRow = row;
    scrollRowIntoView(row);
}

void PlayerPickerLayer::scrollRowIntoView(int row)
{
    const float viewH = list->getContentSize().height;
    const float innerH = list->getInnerContainerSize().height;
    const float half = rowBars[row]->getContentSize().height / 2;
    const float y = rowBars[row]->getPositionY();  // in the list's content
    // The container's y is 0 when scrolled to the bottom and 469 - 748 = -279 at the top. Adding
    // it to a row's y gives the row's place in the window.
    Vec2 at = list->getInnerContainerPosition();
    // Moves just far enough to show the whole row. From the top, a row at 73 with half height 30
    // has its lower edge at -279 + 73 - 30 = -236, so the container goes to 30 - 73 = -43.
    if (at.y + y - half < 0)
        at.y = half - y;
    else if (at.y + y + half > viewH)
        at.y = viewH - half - y;
    else
        return;
    // Keeps the content from being pulled past its ends. The inner min() holds the lower bound at
    // or below 0 when the content is shorter than the window, as std::clamp requires.
    at.y = std::clamp(at.y, std::min(0.0f, viewH - innerH), 0.0f);
    list->setInnerContainerPosition(at);
}

void PlayerPickerLayer::hideChoice()
{
    selectedRow = -1;
    highlight->setVisible(false);
    selectButton->setVisible(false);
}

int PlayerPickerLayer::rowAt(const Vec2& designPoint) const
{
    // Conversion through the inner container takes the present scroll offset into account, so the
    // point can be compared with the bars' own positions.
    const Vec2 p = list->getInnerContainer()->convertToNodeSpace(designPoint);
    int found = -1;
    // Rows without a player are skipped, so their places take no taps.
    for (int i = 0; i < kRows; ++i)
        if (rowShown[i] && rowBars[i]->getBoundingBox().containsPoint(p))
            found = i;
    return found;
}

Vec2 PlayerPickerLayer::rowCentreOnScreen(int row) const
{
    if (row < 0 || row >= kRows)
        return Vec2();
    return list->getInnerContainer()->convertToWorldSpace(rowBars[row]->getPosition());
}

void PlayerPickerLayer::tapAt(const Vec2& designPoint)
{
    int row = rowAt(designPoint);
    if (row >= 0)
        onRowTouched(row);
}

bool PlayerPickerLayer::onTouchBegan(Touch*, Event*)
{
    // The open picker takes every touch; a hidden one leaves them to the match.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

void PlayerPickerLayer::onTouchEnded(Touch* touch, Event*)
{
    // The row is chosen on release, by where the finger is then and not where it went down.
    tapAt(touch->getLocation());
}

void PlayerPickerLayer::registerTouch()
{
    touchListener = TouchListener::create();
    // Swallowing applies to touches that onTouchBegan() accepts; one it refuses goes on to other
    // listeners.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addListenerForNode(touchListener, this);
}

void PlayerPickerLayer::setTouchOn(bool on)
{
    // Without a registered listener this does nothing, and the setting is not remembered for a
    // later registerTouch().
    if (touchListener)
        touchListener->setEnabled(on);
}

bool PlayerPickerLayer::stepCountdown()
{
    // Runs only in multiplayer and while countdownActive is set; otherwise the clock stands still.
    if (!countdownActive || MainstateManager::getInstance()->getGamemode() != MULTIPLAYER)
        return false;
    const int before = static_cast<int>(countdownClock);
    countdownClock += kStep;
    const int after = static_cast<int>(countdownClock);
    PlayerPickerPort& port = playerPickerPort();
    // The label changes only when a whole second is passed, not on each step. Going from 3.992 to
    // 4.008 raises the whole part to 4 and shows 15 - 4 = 11.
    if (after > before)
        port.updateCountDownTimerLabel(
            MainstateManager::convertIntToString(static_cast<int>(kCountdownSeconds) - after));
    // The label is kept up to date from the start, but the timer is asked to appear only in the
    // last five seconds.
    if (countdownClock > kCountdownShownAfter)
    {
        const Size win = Director::getInstance()->getWinSize();
        port.displayCountDownTimer(Vec2(80, win.height / 2 - 20), true);
    }
    // Stays true on further calls, because neither the clock nor countdownActive is reset here;
    // the caller has to stop the countdown.
    return countdownClock > kCountdownSeconds;
}
