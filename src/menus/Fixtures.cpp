/*
 * Builds the pages of the cup's matches once and afterwards only changes which one is visible.
 * init takes the schedule, winners and format from TournamentManager, then adds league pages,
 * knock-out pages and buttons. That order matters: rows are placed from the panel, and the stage
 * page numbers come from the running pageCount. pages and pageRows share one index, the one
 * currentPage counts in. The arrows go through turnPage, while the back button and back key both
 * end in leave.
 */
#include "menus/Fixtures.h"

#include <algorithm>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Log.h"
#include "menus/TournamentMenu.h"
#include "scoring/TableRow.h"

using namespace engine;

namespace {
const char* const kTitleFont = "fonts/tahomabd.ttf";
const char* const kClick = "audio/button_sound.mp3";
const char* const kRowPicture = "art/selection/fixtures_rows.png";
const char* const kWon = " won the match";

MainstateManager* msm()
{
    return MainstateManager::getInstance();
}
}  // namespace

Fixtures* Fixtures::create()
{
    auto* screen = new Fixtures();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

Fixtures::~Fixtures()
{
    keys.stop();
}

// Thirteen matches at six a page would leave one alone on a third page, so seven are used, giving
// 7 and 6. Fifteen leave three over and stay at 6, 6 and 3. The result is 6 or 7 even for no
// matches, so it can be divided by.
int Fixtures::rowsPerLeaguePage(int leagueMatches)
{
    const int rest = leagueMatches % 6;
    return rest == 0 || rest == 1 ? 7 : 6;
}

std::string Fixtures::teamCell(int teamId)
{
    return TournamentMenu::standingsTeamName(teamId, true);
}

// A page number out of range gives null, which showCurrentTable checks for.
Node* Fixtures::getPage(int page) const
{
    return page >= 0 && page < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(page)]
                                                              : nullptr;
}

std::vector<TableRow*> Fixtures::getPageRows(int page) const
{
    if (page < 0 || page >= static_cast<int>(pageRows.size()))
        return {};
    return pageRows[static_cast<size_t>(page)];
}

// Adds a hidden page and its empty row list together, so that both vectors keep the same index.
// pageCount is not touched here; the builders raise it themselves.
Node* Fixtures::addPage()
{
    Node* page = Node::create();
    page->setPosition(0, 0);
    page->setVisible(false);
    addChild(page);
    pages.push_back(page);
    pageRows.emplace_back();
    return page;
}

// Place 0 is the top row, three row heights below the panel's top edge: with rows 60 high, place 0
// is 180 down and place 2 is 300 down. Pages sit at (0, 0), so the panel's coordinates serve for
// the rows too.
TableRow* Fixtures::addRow(Node* page, int place)
{
    TableRow* row = TableRow::create();
    row->createRow(kRowPicture, 4, 20);
    const float h = row->getRowSize().height;
    const float top = panel->getPositionY() + panel->getContentSize().height / 2;
    row->setPosition(panel->getPositionX(), top - 3 * h - static_cast<float>(place) * h);
    page->addChild(row);
    // The page has to come from addPage; a row on any other node would be drawn but not listed by
    // getPageRows.
    for (size_t p = 0; p < pages.size(); ++p)
        if (pages[p] == page)
            pageRows[p].push_back(row);
    return row;
}

// Columns 0 and 2 hold the teams, 3 the result. Column 1 has an empty text, so it gets no height
// or colour. Both callers set the texts before styling the row.
void Fixtures::styleRow(TableRow* row)
{
    const float xs[4] = {50, 180, 350, 830};
    for (int c = 0; c < 4; ++c)
    {
        row->setColumnPositionX(c, xs[c]);
        row->setTextFontSize(c, 25);
        if (c != 1)
        {
            row->setColumnPositionY(c, 25);
            row->setTextColor(c, Rgb::WHITE);
        }
    }
    row->setTextAnchorPoint(3, Vec2(0.5f, 0.5f));
    // Long names never run into the next column.
    row->setColumnMaxWidth(0, xs[1] + 150 - xs[0] - 10);
    row->setColumnMaxWidth(2, 300);
    // The result is centred on its column, so its width is twice the distance to the row's right
    // edge, less 20: at least 10 stays free there.
    row->setColumnMaxWidth(3, 2 * (row->getRowSize().width - xs[3]) - 20);
}

// A match outside the winners list leaves the result column untouched.
void Fixtures::setResult(TableRow* row, int match)
{
    if (match >= 0 && match < static_cast<int>(matchWinners.size()))
        row->setStringAt(3,
                         MainstateManager::getTeamnameById(matchWinners[static_cast<size_t>(match)])
                                 .displayName +
                             kWon);
}

bool Fixtures::init()
{
    if (!Layer::init())
        return false;
    leaving = false;
    engine::log("creating Fixtures...");
    currentPage = 0;
    semiFinalPage = 0;
    finalPage = 0;
    quarterFinalPage = 0;

    buildPanel();

    TournamentManager* tm = TournamentManager::getInstance();
    schedule = tm->getTournamentSchedule();
    matchWinners = tm->getTournamentMatchWinners();
    format = tm->getTournmentType();
    // Qualifiers count as league matches here. The cap at the schedule's size keeps
    // buildLeaguePages from reading past its end.
    leagueMatchCount = std::min(tm->getTotalLeagueMatches() + tm->getTotalQualifierMatches(),
                                static_cast<int>(schedule.size()));

    buildLeaguePages();
    buildKnockoutPages();
    // A cup without a single match still has a page to show.
    if (pages.empty())
    {
        addPage();
        pageCount = 1;
    }
    currentPageNode = pages[0];
    hideAllTables();
    showCurrentTable();

    buildButtons();

    // The callback holds a bare pointer to this screen, so listening must end before the screen
    // does: leave, onExit and the destructor each stop it.
    keys.listen([this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    msm()->showBannerAds(0);
    engine::log("created Fixtures...");
    return true;
}

// The background, the fixtures panel and the page title over it.
void Fixtures::buildPanel()
{
    const Size win = Director::getInstance()->getWinSize();
    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    panel = Sprite::create("art/selection/fixtures_bg.png");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    const Size ps = panel->getContentSize();
    title = Label::create("League Matches", kTitleFont, 30);
    title->setPosition(panel->getPositionX(), panel->getPositionY() + ps.height / 2 - 35);
    addChild(title, 1);
}

// The league matches (the qualifiers first), a page of rows at a time.
void Fixtures::buildLeaguePages()
{
    const int perPage = rowsPerLeaguePage(leagueMatchCount);
    // Rounds up: 13 matches at 7 a page give 1 + 1 = 2 pages, and no matches give none.
    pageCount = leagueMatchCount / perPage + (leagueMatchCount % perPage ? 1 : 0);
    for (int p = 0; p < pageCount; ++p) addPage();
    for (int m = 0; m < leagueMatchCount; ++m)
    {
        // Match 8 at 7 a page lands on page 1, place 1, the second row.
        TableRow* row = addRow(pages[static_cast<size_t>(m / perPage)], m % perPage);
        const auto& match = schedule[static_cast<size_t>(m)];
        row->setStringAt(0, teamCell(match.first));
        row->setStringAt(1, "");
        row->setStringAt(2, teamCell(match.second));
        setResult(row, m);
        styleRow(row);
    }
}

// The knock-out stages, a page each, and the final.
void Fixtures::buildKnockoutPages()
{
    // The knock-out matches follow the league ones in the schedule, so this is the index of the
    // first.
    const int n = leagueMatchCount;
    // Adds the page but leaves pageCount alone. Each case has to raise it before
    // finalWinnerNodeRow adds the final and counts that page itself, or the stage numbers below
    // would be off.
    auto knockoutPage = [this](int first, int count) {
        Node* page = addPage();
        for (int k = 0; k < count; ++k)
        {
            TableRow* row = addRow(page, k);
            fillTournamentScheduleRow(row, first + k);
        }
    };
    switch (format)
    {
        case KNOCKOUT_FINAL_ONLY:
            finalWinnerNodeRow();
            finalPage = pageCount - 1;
            // One past the last page, a number currentPage never reaches, so turnPage does not
            // title any page "Semi Final".
            semiFinalPage = pageCount;
            break;
        case KNOCKOUT_SEMI_FINALS:
            knockoutPage(n, 2);
            pageCount += 1;
            finalWinnerNodeRow();
            // With two league pages, the semi-finals become page 2 and the final page 3, and
            // pageCount ends at 4.
            finalPage = pageCount - 1;
            semiFinalPage = pageCount - 2;
            break;
        case KNOCKOUT_PLAY_OFFS:
            // The three play-off matches share one page, which is recorded as the semi-final page
            // and so gets that title.
            knockoutPage(n, 3);
            pageCount += 1;
            finalWinnerNodeRow();
            finalPage = pageCount - 1;
            semiFinalPage = pageCount - 2;
            break;
        case KNOCKOUT_QUARTER_FINALS:
            // With 24 league matches, the quarter-finals are matches 24 to 27 and the semi-finals
            // 28 and 29.
            knockoutPage(n, 4);
            knockoutPage(n + 4, 2);
            pageCount += 2;
            finalWinnerNodeRow();
            finalPage = pageCount - 1;
            semiFinalPage = pageCount - 2;
            quarterFinalPage = pageCount - 3;
            break;
    }
}

// The arrows either side of the title and the back button under the panel.
void Fixtures::buildButtons()
{
    const Size ps = panel->getContentSize();
    leftArrow = ImageButton::create("art/selection/manage_team_arrowbutton_left.png",
                                    "art/selection/manage_team_arrowbutton_left.png",
                                    [this](Ref* s) { onLeftArrowButton(s); });
    rightArrow = ImageButton::create("art/selection/manage_team_arrowbutton_right.png",
                                     "art/selection/manage_team_arrowbutton_right.png",
                                     [this](Ref* s) { onRightArrowButton(s); });
    // The arrows stand 150 points either side of the title, or clear of its
    // longest text where that is wider.
    const float offset = std::max(
        150.0f, title->getContentSize().width / 2 + leftArrow->getContentSize().width / 2 + 12);
    // The title still reads "League Matches" when the offset is measured. If it were 300 wide and
    // an arrow 40, the offset would be 150 + 20 + 12 = 182 instead of 150.
    leftArrow->setPosition(title->getPositionX() - offset, title->getPositionY());
    rightArrow->setPosition(title->getPositionX() + offset, title->getPositionY());
    auto* back = ImageButton::create("art/selection/back_button_normal.png",
                                     "art/selection/back_button_glow.png",
                                     [this](Ref* s) { onBackButton(s); });
    back->setScale(1.3f);
    const Size bs = back->getContentSize();
    // The content size leaves out the scale, hence the factor 1.3. The button's left edge lines up
    // with the panel's.
    back->setPosition(panel->getPositionX() - ps.width / 2 + bs.width * 1.3f / 2,
                      panel->getPositionY() - ps.height / 2 - 0.65f * bs.height * 1.3f);
    auto* menu = Menu::create(leftArrow, rightArrow, back, nullptr);
    menu->setPosition(0, 0);
    addChild(menu, 2);
}

void Fixtures::onExit()
{
    keys.stop();
    Layer::onExit();
}

// Both sides start as "TBD" and are replaced only where the team is known. An index outside the
// schedule, such as -1 for the final of an empty one, keeps both placeholders.
void Fixtures::fillTournamentScheduleRow(TableRow* row, int match)
{
    row->setStringAt(0, "TBD");
    row->setStringAt(2, "TBD");
    if (match >= 0 && match < static_cast<int>(schedule.size()))
    {
        const auto& m = schedule[static_cast<size_t>(match)];
        if (m.first != TEAM_TBD)
            row->setStringAt(0, teamCell(m.first));
        row->setStringAt(1, "");
        if (m.second != TEAM_TBD)
            row->setStringAt(2, teamCell(m.second));
        setResult(row, match);
    }
    styleRow(row);
}

// Each call adds a page and raises pageCount, so it belongs to building only and has to come after
// the other knock-out pages. The final is taken to be the last match of the schedule.
void Fixtures::finalWinnerNodeRow()
{
    const TournamentTeamIds winner = TournamentManager::getInstance()->getTournamentWinner();
    Node* page = addPage();
    TableRow* row = addRow(page, 0);
    fillTournamentScheduleRow(row, static_cast<int>(schedule.size()) - 1);
    if (winner != TEAM_TBD)
    {
        const Size win = Director::getInstance()->getWinSize();
        auto* cup = Sprite::create(TournamentMenu::cupPictureForMode(msm()->getGamemode()));
        cup->setScale(0.5f);
        cup->setPosition(win.width / 2 + cup->getContentSize().width / 2 + 150,
                         win.height / 2 - 80);
        page->addChild(cup);
        winnerFlag = Sprite::create("art/flags/" +
                                    MainstateManager::getTeamnameById(winner).fileName + ".png");
        winnerFlag->setScale(0.6f);
        // The flag is drawn at 0.6 of its size, so its width here and its height below are
        // multiplied by the same factor.
        winnerFlag->setPosition(win.width / 2 + 0.75f * winnerFlag->getContentSize().width * 0.6f,
                                cup->getPositionY());
        page->addChild(winnerFlag);
        Label* label = Label::create("Winner", kTitleFont, 22);
        label->setPosition(
            winnerFlag->getPositionX(),
            winnerFlag->getPositionY() + winnerFlag->getContentSize().height * 0.6f / 2 + 30);
        page->addChild(label);
    }
    pageCount += 1;
}

void Fixtures::hideAllTables()
{
    for (int p = 0; p < pageCount && p < static_cast<int>(pages.size()); ++p)
        pages[static_cast<size_t>(p)]->setVisible(false);
}

void Fixtures::hidePreviousTable()
{
    if (currentPageNode)
        currentPageNode->setVisible(false);
}

// currentPageNode still points at the old page when it is hidden, and only then moves to the new
// one.
void Fixtures::showCurrentTable()
{
    hidePreviousTable();
    currentPageNode = getPage(currentPage);
    if (currentPageNode)
        currentPageNode->setVisible(true);
}

// Wraps at both ends: with four pages, a step on from page 3 gives 0 and a step back from page 0
// gives 3.
void Fixtures::turnPage(int step)
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
    currentPage += step;
    if (currentPage > pageCount - 1)
        currentPage = 0;
    if (currentPage < 0)
        currentPage = pageCount - 1;
    // quarterFinalPage stays 0 in formats without that stage, so the format is checked too;
    // otherwise the first league page would be titled "Quarter Final".
    if (currentPage == semiFinalPage)
        title->setString("Semi Final");
    else if (currentPage == finalPage)
        title->setString("Final");
    else if (currentPage == quarterFinalPage && format == KNOCKOUT_QUARTER_FINALS)
        title->setString("Quarter Final");
    else
        title->setString("League Matches");
    hidePreviousTable();
    showCurrentTable();
}

void Fixtures::onLeftArrowButton(Ref*)
{
    turnPage(-1);
}

void Fixtures::onRightArrowButton(Ref*)
{
    turnPage(1);
}

// Shared by the button and the back key. The flag is set before anything else happens, so a second
// press during the slide does nothing. The banner that init showed is taken down here.
void Fixtures::leave()
{
    if (leaving)
        return;
    leaving = true;
    CricketAudio::getInstance()->playFX(kClick, false, false);
    msm()->switchState(STATE_TOURNAMENT_MENU, TRANSITION_SLIDE_FROM_LEFT, -1);
    keys.stop();
    msm()->hideBannerAds();
}

void Fixtures::onBackButton(Ref*)
{
    leave();
}

void Fixtures::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    // The back key goes through the same guard as the button.
    if (engine::isBackKey(code) && engine::screenTakesKeys(this))
        leave();
}
