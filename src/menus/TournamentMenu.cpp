/*
 * Runs the tournament hub as one layer whose views are nodes shown and hidden in turn: the hub
 * buttons, the standings, the exit confirmation and the notice that closes a cup. init builds them
 * all once from the state manager and the tournament manager, so the tables show the standings as
 * they were at that moment. Play, Fixtures, Restart and Yes leave the screen; they share the flag
 * leaving, and the first to set it shuts out the others and the back key. The back key runs the
 * same code as the on-screen buttons.
 */
#include "menus/TournamentMenu.h"

#include "competitions/TournamentManager.h"
#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Log.h"
#include "scoring/TableRow.h"

using namespace engine;

namespace {
const char* const kTitleFont = "fonts/tahomabd.ttf";
const char* const kFont = "fonts/ms_gothic.ttf";
const char* const kClick = "audio/button_sound.mp3";
// Every panel slide moves by the fixed step, whatever the frame time.
constexpr float kStep = 0.016f;

// Wraps a member function as the button's callback. The lambda keeps a plain pointer to the menu,
// so the button must not outlive it; the buttons made here sit in the menu's own node tree.
ImageButton* button(const std::string& normal, const std::string& glow, TournamentMenu* menu,
                    void (TournamentMenu::*handler)(Ref*))
{
    return ImageButton::create(normal, glow,
                               [menu, handler](Ref* sender) { (menu->*handler)(sender); });
}

MainstateManager* msm()
{
    return MainstateManager::getInstance();
}
}  // namespace

// Two-step construction: a screen whose init fails is deleted here and the caller gets null. A
// good one goes to the autorelease pool, so the caller must attach or retain it rather than delete
// it.
TournamentMenu* TournamentMenu::create()
{
    auto* screen = new TournamentMenu();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

TournamentMenu::~TournamentMenu()
{
    // The key callback captures this, so it must be gone before the object is. stop may already
    // have run when a handler left or in onExit, so it has to bear repeated calls.
    keys.stop();
}

// Editions of the same cup share a picture. A mode outside the list falls back to the world cup
// picture, so the caller gets a usable path for whatever number it passes.
std::string TournamentMenu::cupPictureForMode(int mode)
{
    switch (mode)
    {
        case TOURNAMENT_WC_T20:
        case TOURNAMENT_T20WORLDCUP_2016:
            return "art/wct20_cup.png";
        case TOURNMENT_IPL:
        case TOURNMENT_IPL2016:
            return "art/tournament_ipl_cup.png";
        case TOURNAMENT_WORLDCUP:
            return "art/tournament_world_cup.png";
        case TOURNAMENT_CHAMPIONSTROPHY:
            return "art/tournament_league.png";
        case TOURNAMENT_ASIACUP:
            return "art/tournament_asian_cup.png";
        default:
            return "art/tournament_world_cup.png";
    }
}

// A main group can hold places not yet filled by a qualifier, and these ids get short fixed texts.
// Qualifier tables pass false and send each id straight to the team name lookup.
std::string TournamentMenu::standingsTeamName(int teamId, bool groupTable)
{
    if (groupTable)
    {
        if (teamId == TEAM_QUALIFIER_A1)
            return "Q A1";
        if (teamId == TEAM_QUALIFIER_B1)
            return "Q B1";
        if (teamId == TEAM_TBD)
            return "TBD";
    }
    return MainstateManager::getTeamnameById(teamId).displayName;
}

// Null for a number outside the tables, which showCurrentTable relies on when there are none.
Node* TournamentMenu::getTableNode(int table) const
{
    return table >= 0 && table < static_cast<int>(tables.size())
               ? tables[static_cast<size_t>(table)]
               : nullptr;
}

// Gives 0 for a table that does not exist, so getTableRow needs just this one check to refuse both
// a bad table and a bad row.
int TournamentMenu::getTableRowCount(int table) const
{
    return table >= 0 && table < static_cast<int>(tableRows.size())
               ? static_cast<int>(tableRows[static_cast<size_t>(table)].size())
               : 0;
}

TableRow* TournamentMenu::getTableRow(int table, int row) const
{
    if (row < 0 || row >= getTableRowCount(table))
        return nullptr;
    return tableRows[static_cast<size_t>(table)][static_cast<size_t>(row)];
}

void TournamentMenu::click()
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
}

bool TournamentMenu::init()
{
    if (!Layer::init())
        return false;
    engine::log("creating TournamentMenu...");
    leaving = false;
    currentTable = 0;
    confirmationShown = false;

    // The build order matters. The frame's measures place the hub and the standings, buildTables
    // hangs its rows from the header made in buildStandings, and buildResult changes the hub
    // buttons and the notice, so it has to follow both.
    const HubFrame frame = buildBackground();
    buildHub(frame);
    buildStandings(frame);
    buildHubButtons();
    buildExitConfirmation();
    buildNotice();
    buildTables();
    if (TournamentManager::getInstance()->getIsTournamentCompleted())
        buildResult();
    // Needs the table count from buildTables, since that decides whether the name and arrows
    // appear at all.
    showTableName();
    keys.listen([this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); });
    engine::log("created TournamentMenu...");
    return true;
}

// The background and the frame the hub and the standings stand in.
TournamentMenu::HubFrame TournamentMenu::buildBackground()
{
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;

    auto* background = Sprite::create("art/selection/main_menu_selection_bg.png");
    background->setPosition(W / 2, H / 2);
    addChild(background);
    auto* frame = Sprite::create("art/selection/flags_container_bg.png");
    frame->setPosition(W / 2, H / 2);
    frame->setScaleX(0.75f);
    addChild(frame);

    HubFrame measures;
    // This is the size before scaling. The frame is drawn at 0.75 of its width, so code that
    // places things by its left or right edge multiplies the width by 0.75, while the height is
    // used as it is. Change the scale and those factors together.
    measures.size = frame->getContentSize();
    measures.x = frame->getPositionX();
    measures.y = frame->getPositionY();
    return measures;
}

// The hub: the cup's picture in the frame's top right corner.
void TournamentMenu::buildHub(const HubFrame& frame)
{
    const Size fs = frame.size;
    hubNode = Node::create();
    addChild(hubNode);
    cupPicture = cupPictureForMode(msm()->getGamemode());
    auto* cup = Sprite::create(cupPicture);
    const Size cs = cup->getContentSize();
    // The centre lies 0.55 of the picture's width in from the frame's right edge, which leaves a
    // margin of a twentieth of its width.
    cup->setPosition(frame.x + fs.width * 0.5f * 0.75f - cs.width * 0.55f,
                     frame.y + fs.height * 0.5f - cs.height * 0.5f);
    hubNode->addChild(cup);
}

// The hub's buttons in a column: Play (Restart above it, hidden until the cup
// is over), Fixtures, Standings and Exit.
void TournamentMenu::buildHubButtons()
{
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    playButton = button("art/selection/tournament_menu_play_button_normal.png",
                        "art/selection/tournament_menu_play_button_glow.png", this,
                        &TournamentMenu::onPlayButton);
    const Size ps = playButton->getContentSize();
    playButton->setPosition(W / 2 - ps.width, H / 2 + 1.5f * ps.height);
    fixturesButton = button("art/selection/tournament_menu_fixtures_button_normal.png",
                            "art/selection/tournament_menu_fixtures_button_glow.png", this,
                            &TournamentMenu::onFixturesButton);
    const Size xs = fixturesButton->getContentSize();
    // Each button below Play is lowered by half the height of the one above plus 0.75 of its own,
    // leaving a gap of a quarter of its height. With both 80 high, the centres are 40 + 60 = 100
    // apart and the gap is 20.
    fixturesButton->setPosition(playButton->getPositionX(),
                                playButton->getPositionY() - ps.height / 2 - 0.75f * xs.height);
    restartButton =
        button("art/strips/simulate_overs_btn.png", "art/strips/simulate_overs_btn_glow.png", this,
               &TournamentMenu::onRestartButton);
    const Size rs = restartButton->getContentSize();
    restartButton->setPosition(playButton->getPositionX(), playButton->getPositionY() + rs.height);
    Label* restartLabel = Label::create("Restart Tournament ", kFont, 25);
    restartLabel->setPosition(rs.width / 2, rs.height / 2);
    restartButton->addChild(restartLabel);
    // Stays hidden and disabled until onOkButton closes the notice of a finished cup.
    restartButton->setVisible(false);
    restartButton->setEnabled(false);
    auto* standingsButton = button("art/selection/tournament_menu_standings_button_normal.png",
                                   "art/selection/tournament_menu_standings_button_glow.png", this,
                                   &TournamentMenu::onStandingsButton);
    const Size ss = standingsButton->getContentSize();
    standingsButton->setPosition(
        fixturesButton->getPositionX(),
        fixturesButton->getPositionY() - xs.height / 2 - 0.75f * ss.height);
    exitButton = button("art/selection/tournament_menu_exit_button_normal.png",
                        "art/selection/tournament_menu_exit_button_glow.png", this,
                        &TournamentMenu::onExitButton);
    const Size es = exitButton->getContentSize();
    exitButton->setPosition(standingsButton->getPositionX(),
                            standingsButton->getPositionY() - ss.height / 2 - 0.75f * es.height);
    hubMenu = Menu::create(exitButton, playButton, fixturesButton, standingsButton, restartButton,
                           nullptr);
    // At the origin, so that the buttons' positions are screen positions.
    hubMenu->setPosition(0, 0);
    addChild(hubMenu, 1);
}

// The exit confirmation, off screen to the right until it slides in.
void TournamentMenu::buildExitConfirmation()
{
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    confirmationNode = Node::create();
    confirmationNode->setVisible(false);
    addChild(confirmationNode, 2);
    slideDistance = 2 * H;
    slideTime = 0.2f;
    // In a window 720 high the distance is 1440 and the speed 1440 / 0.2 = 7200 a second, so
    // update moves the panel 7200 * 0.016 = 115.2 at a time.
    slideSpeed = slideDistance / slideTime;
    slideDirection = 1;
    exitPanel = Sprite::create("art/unlock_container.png");
    exitPanel->setPosition(slideDistance, H / 2);
    confirmationNode->addChild(exitPanel);
    const Size ep = exitPanel->getContentSize();
    Label* question = Label::create("Are You Sure Want To Exit ?", kFont, 45);
    // A child of the panel, so it slides along with it, unlike the two buttons below.
    question->setPosition(ep.width / 2, ep.height / 2 + question->getContentSize().height);
    exitPanel->addChild(question);
    // Yes and No stand under the question on the panel where it comes to rest.
    const float restX = W - ep.width / 2;
    yesButton =
        button("art/btn_yes.png", "art/btn_yes_glow.png", this, &TournamentMenu::onYesButton);
    yesButton->setScale(0.5f);
    const Size ys = yesButton->getContentSize();
    yesButton->setPosition(restX - 0.6f * ys.width, H / 2 - ys.height / 2);
    noButton = button("art/btn_no.png", "art/btn_no_glow.png", this, &TournamentMenu::onNoButton);
    noButton->setScale(0.5f);
    noButton->setPosition(restX + 0.6f * noButton->getContentSize().width,
                          yesButton->getPositionY());
    confirmationMenu = Menu::create(yesButton, noButton, nullptr);
    confirmationMenu->setPosition(0, 0);
    // The buttons belong to confirmationNode and do not move with the panel, so they stay hidden
    // until update has brought it to rest.
    confirmationMenu->setVisible(false);
    confirmationNode->addChild(confirmationMenu);
}

// The end of the cup: Play is dimmed and the notice names the winner, with
// congratulations when it is the user's side.
void TournamentMenu::buildResult()
{
    TournamentManager* tm = TournamentManager::getInstance();
    // The opacity only dims the button; disabling it is what stops presses. Nothing enables Play
    // again on this screen, so a finished cup goes on through Restart.
    playButton->setOpacity(155);
    playButton->setEnabled(false);
    restartButton->setVisible(false);
    restartButton->setEnabled(false);
    noticeNode->setVisible(true);
    // Hides the hub and the standings, so the notice stands alone when the screen opens.
    showNotification();
    const Size bg = noticeBackground->getContentSize();
    const TournamentTeamIds winner = tm->getTournamentWinner();
    if (winner == tm->getSelectedUserTeam())
    {
        winnerLabel = Label::create("congratulations !!!!!", kTitleFont, 65);
        winnerLabel->setPosition(bg.width / 2, bg.height / 2 + 50);
        noticeBackground->addChild(winnerLabel);
        // Moves the text into the lower part of the panel to make room for the larger line above:
        // on a panel 600 high it goes to 300 * 0.5 - 30 = 120, with the congratulations at 350.
        noticeLabel->setPosition(bg.width / 2, bg.height / 2 * 0.5f - 30);
        noticeLabel->setString("You Won The Tournament");
    }
    else
    {
        // Here noticeLabel keeps the text and place from buildNotice, which tell the user that the
        // side is out; the winner's name goes below it.
        const TeamName team = MainstateManager::getTeamnameById(winner);
        winnerLabel = Label::create("Winner : " + team.displayName, kTitleFont, 65);
        winnerLabel->setPosition(bg.width / 2 - 20, bg.height / 2 - 180);
        noticeBackground->addChild(winnerLabel);
        auto* flag = Sprite::create("art/flags/" + team.fileName + ".png");
        flag->setScale(1.5f);
        // Placed from the label's measured width, so the flag clears a long team name as well as a
        // short one.
        flag->setPosition(
            winnerLabel->getPositionX() + winnerLabel->getContentSize().width / 2 + 100,
            winnerLabel->getPositionY());
        noticeBackground->addChild(flag);
    }
}

void TournamentMenu::onExit()
{
    // Ends key handling before the base class takes the layer off the stage.
    keys.stop();
    Layer::onExit();
}

// The standings: the header with its column titles, the table name with its
// arrows, and the back button; the tables follow in buildTables.
void TournamentMenu::buildStandings(const HubFrame& frame)
{
    const float fx = frame.x, fy = frame.y;
    const Size fs = frame.size;
    standingsNode = Node::create();
    standingsNode->setVisible(false);
    addChild(standingsNode, 1);
    standingsHeader = Sprite::create("art/tournament_menu/tournament_menu_standings_header.png");
    const Size hs = standingsHeader->getContentSize();
    // The column titles, the table name and every row take their position from this header, so
    // moving it moves the whole table.
    standingsHeader->setPosition(fx, fy + fs.height / 2 - 2 * hs.height);
    standingsNode->addChild(standingsHeader);
    const float hx = standingsHeader->getPositionX(), hy = standingsHeader->getPositionY();
    const char* titles[4] = {"M", "W", "L", "P"};
    const float gaps[4] = {0, 110, 100, 110};
    float x = hx - 75;
    for (int i = 0; i < 4; ++i)
    {
        // The gaps are added up as the loop goes, giving hx - 75, hx + 35, hx + 135 and hx + 245.
        // They equal the spacing of the number columns in buildTables, so change both together.
        x += gaps[i];
        Label* t = Label::create(titles[i], kTitleFont, 20);
        t->setPosition(x, hy);
        standingsNode->addChild(t);
    }
    // This starting text also fixes the places of the arrows, which are set once from its width
    // and do not move when showTableName changes the number.
    tableName = Label::create("Group - 1", kTitleFont, 35);
    tableName->setPosition(
        hx, fy + fs.height / 2 + hs.height / 2 + tableName->getContentSize().height / 4);
    standingsNode->addChild(tableName);
    stageLabel = Label::create(" ", kTitleFont, 20);
    stageLabel->setPosition(tableName->getPositionX(), tableName->getPositionY() - 20);
    // Visibility is settled here once; showTableName later changes the text whether or not the
    // label is visible.
    stageLabel->setVisible(msm()->getGamemode() == TOURNAMENT_T20WORLDCUP_2016);
    standingsNode->addChild(stageLabel);

    auto* back =
        button("art/selection/back_button_normal.png", "art/selection/back_button_glow.png", this,
               &TournamentMenu::onStandingsBackButton);
    back->setScale(1.3f);
    const Size bs = back->getContentSize();
    // The factor 1.3 repeats the button's scale. Its left edge lines up with the frame's and its
    // top sits 0.15 of its scaled height below the frame.
    back->setPosition(fx - fs.width / 2 * 0.75f + bs.width / 2 * 1.3f,
                      fy - fs.height / 2 - 0.65f * bs.height * 1.3f);
    // The table arrows stand beside the table name, in the standings view
    // where they choose the table shown.
    leftArrow =
        button("art/tournament_menu_left_arrow.png", "art/tournament_menu_left_arrow_glow.png",
               this, &TournamentMenu::onLeftArrowButton);
    const float lw = leftArrow->getContentSize().width;
    leftArrow->setPosition(tableName->getPositionX() - tableName->getContentSize().width / 2 - lw,
                           tableName->getPositionY());
    rightArrow =
        button("art/tournament_menu_left_arrow.png", "art/tournament_menu_left_arrow_glow.png",
               this, &TournamentMenu::onRightArrowButton);
    // The left arrow's picture, mirrored.
    rightArrow->setScaleX(-1);
    rightArrow->setPosition(tableName->getPositionX() + tableName->getContentSize().width / 2 + lw,
                            tableName->getPositionY());
    auto* backMenu = Menu::create(back, leftArrow, rightArrow, nullptr);
    backMenu->setPosition(0, 0);
    standingsNode->addChild(backMenu);
}

void TournamentMenu::buildTables()
{
    TournamentManager* tm = TournamentManager::getInstance();
    const auto qualifierTeams = tm->getQualifierGroupTeams();
    const auto qualifierRanks = tm->getQualifierRankings();
    const auto groupTeams = tm->getTournamentGroupTeams();
    const auto groupRanks = tm->getTournamentRankings();
    const int q = static_cast<int>(qualifierTeams.size());
    const int g = static_cast<int>(groupTeams.size());
    // Qualifier tables come first, then the main groups. With 2 qualifier groups and 4 main ones,
    // tables 0 and 1 are qualifiers and table 3 is main group 1. showTableName depends on this
    // order for its stage text.
    tableCount = q + g;
    const float hx = standingsHeader->getPositionX(), hy = standingsHeader->getPositionY();
    const float hh = standingsHeader->getContentSize().height;
    const float columnX[5] = {30, 230, 340, 440, 550};
    for (int t = 0; t < tableCount; ++t)
    {
        const bool qualifier = t < q;
        const int group = qualifier ? t : t - q;
        const auto& teams = qualifier ? qualifierTeams : groupTeams;
        const auto& ranks = qualifier ? qualifierRanks : groupRanks;
        const TournamentStandings* lines =
            qualifier ? tm->getQualifierStandings() : tm->getTournamentStandings();
        int offset = 0;
        for (int k = 0; k < group; ++k)
            offset += static_cast<int>(teams[static_cast<size_t>(k)].size());
        Node* node = Node::create();
        node->setVisible(false);
        standingsNode->addChild(node);
        tables.push_back(node);
        // Kept in step with tables: one row list for each node, under the same index.
        tableRows.emplace_back();
        const auto& members = teams[static_cast<size_t>(group)];
        const int n = static_cast<int>(members.size());
        for (int j = 0; j < n; ++j)
        {
            // The ranking lists the group's teams best first; an entry outside
            // the group falls back to the table order.
            int k = j;
            if (group < static_cast<int>(ranks.size()) &&
                j < static_cast<int>(ranks[static_cast<size_t>(group)].size()))
            {
                const int r = ranks[static_cast<size_t>(group)][static_cast<size_t>(j)];
                if (r >= 0 && r < n)
                    k = r;
            }
            TableRow* row = TableRow::create();
            row->createRow("art/tournament_menu/tournament_menu_standings_row.png", 5, 20);
            const float rh = row->getRowSize().height;
            // Rows hang below the header, 52 apart, so row 3 is 156 lower than row 0. j is the
            // rank, so the best team is on top.
            row->setPosition(hx, hy - hh / 2 - rh - 32 - 52.0f * static_cast<float>(j));
            for (int c = 0; c < 5; ++c) row->setColumnPositionX(c, columnX[c]);
            // The name column may use 230 - 30 - 10 = 190, which keeps a long team name off the
            // played column.
            row->setColumnMaxWidth(0, columnX[1] - columnX[0] - 10);
            row->setStringAt(0, standingsTeamName(members[static_cast<size_t>(k)], !qualifier));
            const int line = offset + k;
            // A line outside the array leaves the row with its name and no numbers.
            if (line >= 0 && line < TournamentRMS::kMaxTeams)
            {
                const TournamentStandings& s = lines[line];
                row->setStringAt(1, MainstateManager::convertIntToString(s.played));
                row->setStringAt(2, MainstateManager::convertIntToString(s.won));
                row->setStringAt(3, MainstateManager::convertIntToString(s.lost));
                row->setStringAt(4, MainstateManager::convertIntToString(s.points));
            }
            node->addChild(row);
            tableRows.back().push_back(row);
        }
    }
    // Must agree with currentTable, which init sets to 0, so that the first arrow press hides the
    // right table.
    currentTableNode = tables.empty() ? nullptr : tables[0];
    if (currentTableNode)
        currentTableNode->setVisible(true);
}

void TournamentMenu::buildNotice()
{
    const Size win = Director::getInstance()->getWinSize();
    noticeNode = Node::create();
    noticeNode->setVisible(false);
    // The highest order among the screen's parts, so the notice is drawn over the hub, the
    // standings and the confirmation.
    addChild(noticeNode, 3);
    noticeBackground = Sprite::create("art/black_bg.png");
    noticeBackground->setPosition(win.width / 2, win.height / 2);
    noticeBackground->setScale(0.5f);
    noticeNode->addChild(noticeBackground, 10);
    const Size bg = noticeBackground->getContentSize();
    const float s = noticeBackground->getScale();
    // With s at 0.5 the label is scaled by 1.5 inside a panel scaled by 0.5, so 0.75 on screen.
    // Its wrapping box, half the panel's width, therefore covers three quarters of it.
    noticeLabel = Label::create("You are out of tournament", kFont, 60,
                                Size(bg.width * 0.5f, bg.height * 0.5f - 100),
                                TextHAlignment::CENTER, TextVAlignment::CENTER);
    noticeLabel->setPosition(bg.width / 2, 0.65f * bg.height);
    noticeLabel->setScale(s + 1);
    noticeBackground->addChild(noticeLabel);
    auto* ok = button("art/selection/ok_button_glow.png", "art/selection/ok_button_glow.png", this,
                      &TournamentMenu::onOkButton);
    ok->setScale(s + 1.5f);
    // The button is not a child of the panel, so the panel's scale is applied by hand. For a panel
    // 600 high and a button 60 high at scale 2, the centre is 150 + 78 = 228 below the panel's
    // centre, a gap of 18.
    ok->setPosition(noticeBackground->getPositionX(),
                    noticeBackground->getPositionY() - bg.height / 2 * s -
                        0.65f * ok->getContentSize().height * ok->getScale());
    auto* okMenu = Menu::create(ok, nullptr);
    okMenu->setPosition(0, 0);
    noticeNode->addChild(okMenu, 11);
}

// Moves the exit panel one step and runs only while a slide is under way. Both slides go left: the
// panel enters from the right and departs past the left edge. slideDirection therefore chooses the
// end point, not the sign of the movement.
void TournamentMenu::update(float)
{
    const Size win = Director::getInstance()->getWinSize();
    const float step = slideSpeed * kStep;
    float x = exitPanel->getPositionX() - step;
    if (slideDirection == 1)
    {
        // Right-aligned: in a window 1280 wide, a panel 800 wide rests at 880.
        const float rest = win.width - exitPanel->getContentSize().width / 2;
        if (x < rest)
        {
            // The last step usually overshoots, so the panel is set exactly on its resting place
            // before the buttons appear.
            x = rest;
            unscheduleUpdate();
            confirmationMenu->setVisible(true);
        }
    }
    else if (x < -2 * win.width)
    {
        // Put back on the right, ready to enter again, with the direction reset to match.
        x = 2 * win.width;
        slideDirection = 1;
        unscheduleUpdate();
        // The node stays visible throughout the slide out and is hidden only now that the panel is
        // off screen.
        confirmationNode->setVisible(false);
    }
    exitPanel->setPositionX(x);
    engine::log("Confirmation PosX = %f", x);
}

// Shared by the Exit button and the back key. It starts the slide and takes the hub away; Yes and
// No follow when update finishes.
void TournamentMenu::openExitConfirmation()
{
    scheduleUpdate();
    click();
    confirmationNode->setVisible(true);
    // Disabled as well as hidden, so the hub's buttons cannot be pressed while the question is
    // open.
    hubMenu->setEnabled(false);
    hubMenu->setVisible(false);
    hubNode->setVisible(false);
    msm()->showBannerAds(0);
    // Tells onKeyReleased that the next back key means No.
    confirmationShown = true;
}

// Shared by No and the back key. The hub returns at once, while update goes on sliding the panel
// out behind the scenes of the handlers.
void TournamentMenu::closeExitConfirmation()
{
    slideDirection = -1;
    scheduleUpdate();
    // Yes and No do not slide, so they are removed before the panel starts to move.
    confirmationMenu->setVisible(false);
    afterEffectofConfirmation();
    confirmationShown = false;
}

void TournamentMenu::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    // Ignores other keys, keys meant for a screen that does not take them now, and anything after
    // an exit has begun.
    if (!engine::isBackKey(code) || !engine::screenTakesKeys(this) || leaving)
        return;
    // Back closes whatever is open, one view at a time, and asks about leaving only from the bare
    // hub.
    if (confirmationShown)
    {
        closeExitConfirmation();
        msm()->hideBannerAds();
    }
    else if (standingsNode->isVisible())
    {
        onStandingsBackButton(nullptr);
    }
    else if (noticeNode->isVisible())
    {
        // Closing the notice leaves the way to restart the finished cup open.
        onOkButton(nullptr);
    }
    else
    {
        openExitConfirmation();
    }
}

// Resumes the stored match if there is one; otherwise it prepares a new one and opens the player
// selection.
void TournamentMenu::onPlayButton(Ref*)
{
    if (leaving)
        return;
    // Set before any work, so a second press or a back key during the state change finds the
    // screen already leaving.
    leaving = true;
    playButton->setEnabled(false);
    click();
    MainstateManager* m = msm();
    TournamentManager* tm = TournamentManager::getInstance();
    m->checkRmsAvailable();
    if (m->isMatchRmsAvailable())
    {
        m->loadCurrentMatchRms();
        // Set after the load, so the teams and overs of the tournament manager are the last ones
        // written.
        m->setSelectedPlayerTeam(tm->getSelectedUserTeam());
        m->setSelectedOpponentTeam(tm->getSelectedOpponentTeam());
        m->setUserSelectedOvers(tm->getTournamentOvers());
        m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
    }
    else
    {
        m->setSelectedPlayerTeam(tm->getSelectedUserTeam());
        m->setSelectedOpponentTeam(tm->getSelectedOpponentTeam());
        m->setUserSelectedOvers(tm->getTournamentOvers());
        // Only a new match fetches the players here; the resumed one goes straight into the game.
        m->fetchPlayerDetails(tm->getSelectedUserTeam(), tm->getSelectedOpponentTeam());
        m->switchState(STATE_PLAYER_SELECTION, TRANSITION_SLIDE_FROM_RIGHT, -1);
    }
    keys.stop();
}

void TournamentMenu::onFixturesButton(Ref*)
{
    if (leaving)
        return;
    leaving = true;
    fixturesButton->setEnabled(false);
    click();
    msm()->switchState(STATE_FIXTURES, TRANSITION_SLIDE_FROM_RIGHT, -1);
    keys.stop();
}

// Swaps views within the layer, so leaving is not touched and the table chosen last is still the
// one shown.
void TournamentMenu::onStandingsButton(Ref*)
{
    hubMenu->setVisible(false);
    hubNode->setVisible(false);
    standingsNode->setVisible(true);
}

// Also called with a null sender by the back key, so the sender must stay unused.
void TournamentMenu::onStandingsBackButton(Ref*)
{
    hubMenu->setVisible(true);
    hubNode->setVisible(true);
    standingsNode->setVisible(false);
}

// Throws away the current match and cup, builds a new schedule for the same kind of cup and goes
// to the team selection.
void TournamentMenu::onRestartButton(Ref*)
{
    if (leaving)
        return;
    leaving = true;
    restartButton->setEnabled(false);
    MainstateManager* m = msm();
    m->resetMainstateManager();
    m->resetCurrentMatchRms();
    TournamentManager* tm = TournamentManager::getInstance();
    // The game mode is the index, so the order must follow the mode constants. Entry 0 is null and
    // must never be called; the range test on mode guards the call.
    void (TournamentManager::*creators[8])() = {nullptr,
                                                &TournamentManager::createT20Schedule,
                                                &TournamentManager::createIPL2015Schedule,
                                                &TournamentManager::createWorldCup2015Schedule,
                                                &TournamentManager::createChampionsTrophySchedule,
                                                &TournamentManager::createAsiaCupSchedule,
                                                &TournamentManager::createT20WorldCup2016Schedule,
                                                &TournamentManager::createIPL2016Schedule};
    const int mode = m->getGamemode();
    if (mode >= TOURNAMENT_WC_T20 && mode <= TOURNMENT_IPL2016)
    {
        // The old cup is cleared before the creator runs, so the new schedule is built on a reset
        // manager.
        tm->resetTournament();
        tm->saveTournamentRms(false);
        (tm->*creators[mode])();
        m->switchState(STATE_TEAM_SELECTION, TRANSITION_SLIDE_FROM_RIGHT, -1);
    }
    else
    {
        // A mode that is no tournament has no schedule to create, so the player goes back to the
        // main menu and the tournament is left as it was.
        m->switchState(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_LEFT, -1);
    }
    keys.stop();
}

void TournamentMenu::onExitButton(Ref*)
{
    openExitConfirmation();
}

// The one way from the question to the main menu; the back key counts as No.
void TournamentMenu::onYesButton(Ref*)
{
    if (leaving)
        return;
    leaving = true;
    click();
    msm()->switchState(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_LEFT, -1);
    keys.stop();
}

void TournamentMenu::onNoButton(Ref*)
{
    closeExitConfirmation();
}

// Brings back the hub and undoes what openExitConfirmation did to it, including the banner. The
// panel itself is left to update.
void TournamentMenu::afterEffectofConfirmation()
{
    click();
    hubMenu->setEnabled(true);
    hubMenu->setVisible(true);
    hubNode->setVisible(true);
    msm()->hideBannerAds();
}

// Closes the notice and offers Restart, the only place that does. After a finished cup Play stays
// disabled, so the hub then leads on through Restart.
void TournamentMenu::onOkButton(Ref*)
{
    hubMenu->setVisible(true);
    hubNode->setVisible(true);
    noticeNode->setVisible(false);
    standingsNode->setVisible(false);
    restartButton->setVisible(true);
    restartButton->setEnabled(true);
}

// Leaves the notice as the only visible view; its texts are set by buildNotice and buildResult.
void TournamentMenu::showNotification()
{
    hubMenu->setVisible(false);
    hubNode->setVisible(false);
    noticeNode->setVisible(true);
    standingsNode->setVisible(false);
}

void TournamentMenu::onLeftArrowButton(Ref*)
{
    click();
    // With no tables the wrap below would give -1, so the press ends after its sound.
    if (tableCount <= 0)
        return;
    // Wraps around: with 4 tables, left from table 0 leads to table 3.
    if (--currentTable < 0)
        currentTable = tableCount - 1;
    showTableName();
    hidePreviousTable();
    showCurrentTable();
}

void TournamentMenu::onRightArrowButton(Ref*)
{
    click();
    if (tableCount <= 0)
        return;
    // Wraps the other way: with 4 tables, right from table 3 leads to table 0.
    if (++currentTable > tableCount - 1)
        currentTable = 0;
    showTableName();
    // Has to come before currentTableNode is replaced, since that pointer is the only record of
    // which table is on show.
    hidePreviousTable();
    showCurrentTable();
}

void TournamentMenu::showTableName()
{
    // A single table needs neither a name nor arrows, so all three are hidden.
    const bool several = tableCount >= 2;
    tableName->setVisible(several);
    leftArrow->setVisible(several);
    rightArrow->setVisible(several);
    if (several)
        tableName->setString("Group - " + MainstateManager::convertIntToString(currentTable + 1));
    // Tables 0 and 1 read as qualifiers and later ones as the next stage, which fits a cup with
    // two qualifier groups placed first by buildTables.
    stageLabel->setString(currentTable > 1 ? "Super-10" : "Qualifier");
}

void TournamentMenu::hidePreviousTable()
{
    if (currentTableNode)
        currentTableNode->setVisible(false);
}

// Moves currentTableNode on to the table at currentTable. It hides the old one itself, so calling
// it alone never leaves two tables on top of each other.
void TournamentMenu::showCurrentTable()
{
    hidePreviousTable();
    currentTableNode = getTableNode(currentTable);
    if (currentTableNode)
        currentTableNode->setVisible(true);
}

// Leaves currentTable and currentTableNode as they are, so showCurrentTable can bring the same
// table back.
void TournamentMenu::hideAllTables()
{
    for (Node* t : tables) t->setVisible(false);
}
