/*
 * Shows a cricket scorecard over the match: a batting and a bowling table for the innings in
 * progress and, in the second innings, the same pair for the first. init builds the containers,
 * rows and buttons once, and later calls rewrite texts, move rows and switch visibility. Opening
 * goes through updateScorecard, which pauses play, reloads the statistics and picks a table; the
 * arrow handlers then page between tables. Tables 0 and 1 belong to the current innings and 2 and
 * 3 to the first, so table / 2 selects the row array. tableIndex and shownContainer carry the
 * current choice from one method to the next.
 */
#include "scoring/ScoreCard.h"

#include <algorithm>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "play/GameplayStates.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/ScoringPort.h"
#include "scoring/ScoringRules.h"

using namespace engine;

const std::string fowDetails[2] = {"FoW", "Score"};

namespace {
const char* const kTitleFont = "fonts/tahomabd.ttf";
const char* const kRowPicture = "art/selection/score_card_row.png";
const char* const kGreyedRowPicture = "art/selection/score_card_disabled_row.png";
const char* const kFooterPicture = "art/selection/score_card_footer.png";
const char* const kClick = "audio/button_sound.mp3";

// Column positions from the row picture's left edge, per table.
const float kColumnX[4][5] = {
    {40, 372.8f, 580.8f, 820.8f, 880},
    {40, 408, 580.8f, 748.8f, 884.8f},
    {40, 428.8f, 580.8f, 820.8f, 884.8f},
    {40, 408, 580.8f, 748.8f, 884.8f},
};

std::string itos(int v)
{
    return MainstateManager::convertIntToString(v);
}

void click()
{
    CricketAudio::getInstance()->playFX(kClick, false, false);
}

// A side's eleven, always eleven entries (a short list is padded with blanks).
std::vector<PLayerDetails> eleven(std::vector<PLayerDetails> players)
{
    // resize also cuts a longer list, so indexes 0 to 10 are valid whatever length the manager
    // returns.
    players.resize(11);
    return players;
}

Label* titleLabel(const std::string& text, float size, Node* parent)
{
    Label* label = Label::create(text, kTitleFont, size);
    parent->addChild(label);
    return label;
}
}  // namespace

ScoreCard* ScoreCard::create()
{
    auto* card = new ScoreCard();
    if (card->init())
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

// Keeps the players' order, so an index into a side's players finds the same player's name here.
std::vector<std::string> ScoreCard::names(const std::vector<PLayerDetails>& players) const
{
    std::vector<std::string> out;
    for (const PLayerDetails& p : players) out.push_back(p.name);
    return out;
}

Node* ScoreCard::getTableContainer(int table) const
{
    // An index out of range gives null, which callers have to check as showCurrentTable does.
    return table >= 0 && table < kTables ? containers[table] : nullptr;
}

TableRow* ScoreCard::getBattingRow(int table, int row) const
{
    // The even tables hold the batting rows: table 0 maps to row array 0 and table 2 to array 1.
    // Other arguments give null.
    if ((table != 0 && table != 2) || row < 0 || row > 10)
        return nullptr;
    return battingRows[table / 2][row];
}

TableRow* ScoreCard::getBowlingRow(int table, int row) const
{
    // The odd tables are the bowling ones; integer division turns 1 into 0 and 3 into 1.
    if ((table != 1 && table != 3) || row < 0 || row > 10)
        return nullptr;
    return bowlingRows[table / 2][row];
}

TableRow* ScoreCard::getFowRow(int table, int which) const
{
    // Here which is 0 for the row of wicket numbers and 1 for the row of scores.
    if ((table != 1 && table != 3) || which < 0 || which > 1)
        return nullptr;
    return fowRows[table / 2][which];
}

// Creates a row centred across the screen and adds it to the container. Batting and bowling rows
// are first made at y 0, since their height is known only once the row exists.
TableRow* ScoreCard::makeRow(Node* container, int columns, float y)
{
    const Size win = Director::getInstance()->getWinSize();
    TableRow* row = TableRow::create();
    row->createRow(kRowPicture, columns, rowFontSize);
    row->setPosition(win.width / 2, y);
    container->addChild(row);
    return row;
}

bool ScoreCard::init()
{
    if (!Layer::init())
        return false;
    engine::log("Creating ScoreCard");
    MainstateManager* m = MainstateManager::getInstance();
    rowFontSize = 27;
    tableIndex = 0;
    cardType = SCORECARD_BATTING;
    // This flag and the next are read once and decide what gets built: tables 2 and 3 and the
    // toggle arrows are made only if the second innings is already on.
    userBatting = m->getIsUserBatting();
    secondInnings = m->getCurrentInningsIndex() == 1;
    // Kept for tables 2 and 3, whose totals come from here rather than from the running match.
    firstInnings = m->getInningStats(0);
    // Row i stands for player i until updateEntireScorecard loads a real order.
    for (int i = 0; i < 11; ++i) battingOrder[i] = i;
    // A negative entry stands for a wicket that has not fallen; fillFallOfWickets skips it.
    for (int& f : fallOfWickets) f = -1;

    TextureCache* textures = Director::getInstance()->getTextureCache();
    // Both pictures are fetched here for fillBattingRow, which picks between them by the batsman's
    // status.
    normalRowTexture = textures->addImage(kRowPicture);
    greyedRowTexture = textures->addImage(kGreyedRowPicture);

    // The order of these steps matters. The arrows need the header and the name widths, the tables
    // need their containers, titleBarBottom and the players, the extras bar hangs under a finished
    // row, and the menu collects buttons made before it.
    const CardEdges edges = buildHeader();
    buildArrows(edges);
    buildTableContainers(edges.headerBottom);
    loadTeams();
    buildTables(edges.headerBottom);
    buildButtons(edges);
    buildExtrasBar();
    buildMenu();
    engine::log("Created ScoreCard");
    return true;
}

// The backdrop, the hidden frame that places the card, and the header with both sides' flags and
// names.
ScoreCard::CardEdges ScoreCard::buildHeader()
{
    MainstateManager* m = MainstateManager::getInstance();
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;

    // The sides: team 1 bats in the innings in progress.
    const int mode = m->getGamemode();
    // In these two modes the header shows short codes instead of display names.
    const bool franchise = mode == TOURNMENT_IPL || mode == TOURNMENT_IPL2016;
    const TeamName userTeam = MainstateManager::getTeamnameById(m->getSelectedPlayerTeam());
    const TeamName aiTeam = MainstateManager::getTeamnameById(m->getSelectedOpponentTeam());
    const TeamName& team1 = userBatting ? userTeam : aiTeam;
    const TeamName& team2 = userBatting ? aiTeam : userTeam;
    auto shownName = [franchise](const TeamName& t) {
        return franchise ? t.shortCode : t.displayName;
    };

    auto* backdrop = Sprite::create("art/selection/main_menu_selection_bg.png");
    backdrop->setPosition(W / 2, H / 2);
    addChild(backdrop);

    auto* frame = Sprite::create("art/selection/scorecard_container.png");
    frame->setPosition(W / 2, H / 2);
    // Stays hidden; its size alone gives the edges that place the header and the buttons.
    frame->setVisible(false);
    addChild(frame);
    const Size fs = frame->getContentSize();
    const float frameTop = H / 2 + fs.height / 2;
    const float frameLeft = W / 2 - fs.width / 2;
    const float frameRight = W / 2 + fs.width / 2;

    header = Sprite::create("art/selection/scorecard_header.png");
    const Size hs = header->getContentSize();
    // The header's bottom edge rests on the frame's top, so headerBottom below equals frameTop.
    header->setPosition(W / 2, frameTop + hs.height / 2);
    addChild(header);
    const float headerBottom = header->getPositionY() - hs.height / 2;
    const float headerLeft = header->getPositionX() - hs.width / 2;

    // Both sides' flags and names are placed on the same spot, so only one pair may be visible at
    // a time. showCurrentTableContent switches between them.
    auto addTeam = [&](const TeamName& team, Sprite*& flag, Label*& name, bool visible) {
        flag = Sprite::create("art/flags/" + team.fileName + ".png");
        flag->setPosition(hs.width - 100, hs.height * 0.55f);
        flag->setVisible(visible);
        header->addChild(flag);
        name = titleLabel(shownName(team), 30, header);
        name->setAnchorPoint(Vec2(0.0f, 0.5f));
        name->setPosition(96, hs.height * 0.62f);
        name->setVisible(visible);
    };
    addTeam(team1, flag1, teamName1, true);
    addTeam(team2, flag2, teamName2, false);

    CardEdges edges;
    edges.frameLeft = frameLeft;
    edges.frameRight = frameRight;
    edges.headerLeft = headerLeft;
    edges.headerBottom = headerBottom;
    return edges;
}

void ScoreCard::buildArrows(const CardEdges& edges)
{
    const float headerLeft = edges.headerLeft;
    // The arrows flank the team name: the right one stands clear of the longer name.
    auto makeArrow = [this](void (ScoreCard::*handler)(Ref*)) {
        // The handler is a member function pointer called on this card, so one maker serves three
        // different callbacks with the same picture.
        return ImageButton::create("ingame/score_card_left.png", "ingame/score_card_left_glow.png",
                                   [this, handler](Ref* sender) { (this->*handler)(sender); });
    };
    leftArrow = makeArrow(&ScoreCard::onLeftArrowBtn);
    rightArrow = makeArrow(&ScoreCard::onRightArrowBtn);
    const float arrowW = leftArrow->getContentSize().width;
    const float arrowY = header->getPositionY() + 5;
    // The longer name counts because the arrows stay put when the header switches sides. With
    // headerLeft 100 and a longer name of 250, nameRight is 446 and the right arrow's near edge
    // lies at 456, beyond its minimum of 400.
    const float nameRight =
        headerLeft + 96 +
        std::max(teamName1->getContentSize().width, teamName2->getContentSize().width);
    const float leftX = headerLeft + 96 - arrowW / 2 - 10;
    const float rightX = std::max(headerLeft + 300, nameRight + 10) + arrowW / 2;
    leftArrow->setPosition(leftX, arrowY);
    rightArrow->setPosition(rightX, arrowY);
    // One picture serves both directions: the negative x scale mirrors it.
    rightArrow->setScaleX(-1);
    // This pair takes the same places as the left and right arrows, and updateScorecard shows one
    // pair at a time. Both toggle arrows share a handler, because switching between two tables
    // gives the same result in either direction.
    if (secondInnings)
    {
        toggleArrow[0] = makeArrow(&ScoreCard::onArrowBtn);
        toggleArrow[1] = makeArrow(&ScoreCard::onArrowBtn);
        toggleArrow[0]->setPosition(leftX, arrowY);
        toggleArrow[1]->setPosition(rightX, arrowY);
        toggleArrow[1]->setScaleX(-1);
    }
}

// One container per table; the bowling tables carry a title bar over their columns.
void ScoreCard::buildTableContainers(float headerBottom)
{
    const float W = Director::getInstance()->getWinSize().width;

    for (int t = 0; t < kTables; ++t)
    {
        if (t >= 2 && !secondInnings)
            break;
        containers[t] = Node::create();
        containers[t]->setVisible(t == 0);
        addChild(containers[t]);
    }
    shownContainer = containers[0];

    // The bowling cards' title bar, in table 1's container (and a copy in table 3's).
    auto makeTitleBar = [&](Node* container, int table) {
        auto* bar = Sprite::create(kFooterPicture);
        bar->setScaleY(0.75f);
        // Multiplied by the same factor as the vertical scale, so the bar's top edge meets the
        // header's bottom.
        const float barH = bar->getContentSize().height * 0.75f;
        bar->setPosition(W / 2, headerBottom - barH / 2);
        container->addChild(bar);
        const float y = bar->getPositionY();
        Label* overs = titleLabel("OVERS", 25, container);
        Label* runs = titleLabel("RUNS", 25, container);
        Label* wkts = titleLabel("WKTS", 25, container);
        Label* econ = titleLabel("ECON", 25, container);
        // Each title stands over its column's figures.
        const float rowLeft = W / 2 - bar->getContentSize().width / 2;
        // Column 0 holds the names and has no title, hence c + 1 below: OVERS in table 1 stands at
        // 408 + 30 = 438 from the row's left edge.
        Label* titles[4] = {overs, runs, wkts, econ};
        for (int c = 0; c < 4; ++c)
            titles[c]->setPosition(rowLeft + kColumnX[table][c + 1] + 30, y);
        // buildTables starts the bowling rows at this height. Both bars have the same size and y
        // position, so the second call stores the same value.
        titleBarBottom = y - barH / 2;
        return bar;
    };
    makeTitleBar(containers[1], 1);
    if (secondInnings)
        bowlingTitleBar = makeTitleBar(containers[3], 3);
}

void ScoreCard::loadTeams()
{
    MainstateManager* m = MainstateManager::getInstance();
    // battingPlayers is the side at the bat now and otherPlayers the side in the field. The
    // statistics below are loaded in the same pairing, so that one index serves a player and his
    // figures.
    battingPlayers = eleven(userBatting ? m->getSelectedPlayersData() : m->getAiteamData());
    otherPlayers = eleven(userBatting ? m->getAiteamData() : m->getSelectedPlayersData());
    if (userBatting)
    {
        m->playerStatistics->getUserTeamStats(battingStats);
        m->playerStatistics->getAiTeamStats(otherStats);
    }
    else
    {
        m->playerStatistics->getAiTeamStats(battingStats);
        m->playerStatistics->getUserTeamStats(otherStats);
    }
    engine::log("ScoreCard => got teamdata");
}

void ScoreCard::buildTables(float headerBottom)
{
    buildBattingTable(0, headerBottom);
    buildBowlingTable(1, titleBarBottom);
    // The first innings is complete, so its two tables are filled once here; updateEntireScorecard
    // refreshes only tables 0 and 1.
    if (secondInnings)
    {
        buildBattingTable(2, headerBottom);
        buildBowlingTable(3, titleBarBottom);
        for (int i = 0; i < 11; ++i) fillBattingRow(2, i);
        fillBowlingTable(3);
        fillFallOfWickets(3, firstInnings.fallOfWickets);
    }
    // The current batting table starts with names only. The figures arrive with the first
    // updateEntireScorecard.
    for (int i = 0; i < 11; ++i)
    {
        battingRows[0][i]->setStringAt(0, battingPlayers[static_cast<size_t>(i)].name);
        for (int c = 1; c < 5; ++c) battingRows[0][i]->setStringAt(c, " ");
    }
}

void ScoreCard::buildButtons(const CardEdges& edges)
{
    const float frameLeft = edges.frameLeft, frameRight = edges.frameRight;
    // Next and Back sit on the frame's edges below the tables.
    nextItem = ImageButton::create("art/selection/player_selection_next_button_normal.png",
                                   "art/selection/player_selection_next_button_glow.png",
                                   [this](Ref* s) { onNextBtn(s); });
    nextItem->setScale(1.3f);
    const Size ns = nextItem->getContentSize();
    // Half the scaled width keeps the button's right edge on the frame: a width of 200 puts its
    // centre 130 inside.
    nextItem->setPosition(frameRight - ns.width * 1.3f / 2, ns.height * 0.65f * 1.3f);
    backItem =
        ImageButton::create("art/selection/back_button_normal.png",
                            "art/selection/back_button_glow.png", [this](Ref* s) { onBackBtn(s); });
    backItem->setScale(1.3f);
    const Size bs = backItem->getContentSize();
    // The height comes from Next, so both buttons stand on one line.
    backItem->setPosition(frameLeft + bs.width * 1.3f / 2, ns.height * 0.65f * 1.3f);
}

void ScoreCard::buildExtrasBar()
{
    // The extras bar: extras, overs and the total (which stands without a caption).
    extrasBar = Sprite::create(kFooterPicture);
    addChild(extrasBar);
    const Size eb = extrasBar->getContentSize();
    const float by = eb.height / 2;
    extrasCaption = titleLabel("Extras", 35, extrasBar);
    const float ew = extrasCaption->getContentSize().width;
    extrasCaption->setPosition(eb.width / 2 - 2.5f * ew, by);
    oversCaption = titleLabel("Overs", 35, extrasBar);
    const float ow = oversCaption->getContentSize().width;
    oversCaption->setPosition(eb.width / 2 + ow / 2, by);
    totalCaption = titleLabel("Total", 22, extrasBar);
    const float tw = totalCaption->getContentSize().width;
    totalCaption->setPosition(eb.width * 0.75f - 0.1f * tw, by);
    // Hidden, yet its position and width still determine totalX, where the total begins.
    totalCaption->setVisible(false);
    auto valueLabel = [&](float size, float x) {
        Label* l = titleLabel(" ", size, extrasBar);
        l->setAnchorPoint(Vec2(0.0f, 0.5f));
        l->setPosition(x, by);
        return l;
    };
    // Kept in a member because showCurrentTable shifts a long total to the left and needs the
    // normal place to return to for a shorter one.
    totalX = totalCaption->getPositionX() + tw / 2 + 62;
    totalValue = valueLabel(40, totalX);
    oversValue = valueLabel(33, oversCaption->getPositionX() + ow / 2 + 32);
    extrasValue = valueLabel(33, extrasCaption->getPositionX() + ew / 2 + 32);
    // Needs the batting rows to exist, since the bar is placed below the last of them.
    setFooterPosition();
}

void ScoreCard::buildMenu()
{
    // The argument list ends at nullptr. The toggle arrows are added separately because they exist
    // only in the second innings.
    menu = Menu::create(nextItem, backItem, leftArrow, rightArrow, nullptr);
    if (secondInnings)
    {
        menu->addChild(toggleArrow[0]);
        menu->addChild(toggleArrow[1]);
    }
    menu->setPosition(0, 0);
    addChild(menu, 5);
}

void ScoreCard::buildBattingTable(int table, float top)
{
    Node* container = containers[table];
    // Table 2 sits 15 units higher than table 0.
    const float extra = table == 2 ? 15.0f : 0.0f;
    for (int i = 0; i < 11; ++i)
    {
        TableRow* row = makeRow(container, 5, 0);
        const float h = row->getRowSize().height;
        // Row centres go down by one height each: with top 600 and h 40, the rows of table 0 lie
        // at 580, 540 and so on.
        row->setPositionY(top + extra - h / 2 - static_cast<float>(i) * h);
        for (int c = 0; c < 5; ++c)
        {
            row->setColumnPositionX(c, kColumnX[table][c]);
            // Text may reach to 8 units before the next column, or before the row's right end for
            // the last one. A name in table 0 gets 372.8 - 40 - 8 = 324.8.
            const float nextX = c < 4 ? kColumnX[table][c + 1] : row->getRowSize().width;
            row->setColumnMaxWidth(c, nextX - kColumnX[table][c] - 8);
        }
        battingRows[table / 2][i] = row;
    }
}

void ScoreCard::buildBowlingTable(int table, float top)
{
    Node* container = containers[table];
    // Eleven rows on both cards: every player of the side may have bowled.
    float h = 0;
    for (int i = 0; i < 11; ++i)
    {
        TableRow* row = makeRow(container, 5, 0);
        h = row->getRowSize().height;
        row->setPositionY(top - h / 2 - static_cast<float>(i) * h);
        for (int c = 0; c < 5; ++c)
        {
            row->setColumnPositionX(c, kColumnX[table][c]);
            const float nextX = c < 4 ? kColumnX[table][c + 1] : row->getRowSize().width;
            row->setColumnMaxWidth(c, nextX - kColumnX[table][c] - 8);
        }
        bowlingRows[table / 2][i] = row;
    }
    // The fall of wickets below the last bowling row.
    const float lastBottom = bowlingRows[table / 2][10]->getPositionY() - h / 2;
    for (int k = 0; k < 2; ++k)
    {
        // With lastBottom 120 and h 40 the two rows are centred at 100 and 60. fillBowlingTable
        // moves them once it knows how many bowlers are listed.
        TableRow* row = makeRow(container, 11, lastBottom - h / 2 - static_cast<float>(k) * h);
        row->setStringAt(0, fowDetails[k]);
        for (int c = 0; c < 11; ++c)
        {
            // The caption stands at 10 and the ten wickets at 90, 170 and on to 810. Wicket
            // columns stay hidden until fillFallOfWickets has a value for them.
            row->setColumnPositionX(c, 10.0f + 80.0f * static_cast<float>(c));
            if (c > 0)
                row->showColumn(c, false);
        }
        // The caption ends a clear gap before the first wicket's column.
        row->setColumnMaxWidth(0, 62);
        fowRows[table / 2][k] = row;
    }
}

void ScoreCard::fillBattingRow(int table, int i)
{
    TableRow* row = battingRows[table / 2][i];
    // Table 0 lists the batting side in batting order; table 2 the side that
    // batted first, in the order the record kept for the user's side.
    const PlayerStats* stats = table == 0 ? battingStats : otherStats;
    const std::vector<PLayerDetails>& players = table == 0 ? battingPlayers : otherPlayers;
    const std::vector<PLayerDetails>& fielders = table == 0 ? otherPlayers : battingPlayers;
    // p is the player's index and i the row on the card; they differ when a batting order applies.
    int p = i;
    if (table == 0)
    {
        p = battingOrder[i];
    }
    else if (!userBatting)
    {
        // The user is not batting now, so table 2 lists the user's own side, the one this order
        // belongs to. An invalid order leaves the players in list order.
        const int* order = MainstateManager::getInstance()->currentMatchRms.battingOrder;
        if (scoring::isValidBattingOrder(order))
            p = order[i];
    }
    // Keeps the index inside the eleven-entry lists used below.
    if (p < 0 || p > 10)
        p = i;
    const PlayerStats& s = stats[p];
    row->setStringAt(0, players[static_cast<size_t>(p)].name);
    const scoring::DismissalText d =
        scoring::dismissalText(s, names(fielders), table == 0 ? "Not Out" : " Not Out");
    // With nothing written for this batsman, the row gets its name and its other columns keep what
    // they already hold.
    if (!d.written)
        return;
    if (!d.catcherColumn.empty())
        row->setStringAt(1, d.catcherColumn);
    if (!d.bowlerColumn.empty())
        row->setStringAt(2, d.bowlerColumn);
    row->setStringAt(3, itos(s.runs));
    row->setStringAt(4, "( " + itos(s.ballsFaced) + " )");
    // A batsman who is out gets the greyed picture and any other the normal one. Rows of table 2
    // keep the picture they were made with.
    if (table == 0)
        row->setRowTexture(s.battingStatus == BATSMAN_OUT ? greyedRowTexture : normalRowTexture);
}

void ScoreCard::fillBowlingTable(int table)
{
    // Bowlers come from the fielding side: the other side on the card of the
    // innings in progress, the batting side on the first-innings card.
    const PlayerStats* stats = table == 1 ? otherStats : battingStats;
    const std::vector<PLayerDetails>& players = table == 1 ? otherPlayers : battingPlayers;
    TableRow** rows = bowlingRows[table / 2];
    if (table == 1)
        for (int i = 0; i < 11; ++i) rows[i]->setVisible(false);
    // k counts the rows in use. Players who have not bowled are passed over, so players 2, 7 and 9
    // fill rows 0, 1 and 2. k never exceeds i, which keeps it within the eleven rows.
    int k = 0;
    for (int i = 0; i < 11; ++i)
    {
        const PlayerStats& s = stats[i];
        const int b = s.ballsBowled;
        if (b <= 0)
            continue;
        if (table == 1)
            engine::log("bowlingRowId = %d", k);
        TableRow* row = rows[k];
        row->setStringAt(0, players[static_cast<size_t>(i)].name);
        row->setStringAt(1, " " + scoring::oversText(b));
        row->setStringAt(2, " " + itos(s.runsGiven));
        row->setStringAt(3, itos(s.wicketsTaken));
        const float econ = scoring::economy(s.runsGiven, b);
        // On table 1 the cast drops the fraction, so 7.5 shows as 7; table 3 passes the full value
        // to the converter.
        row->setStringAt(4, table == 1 ? itos(static_cast<int>(econ))
                                       : MainstateManager::convertFloatToString(econ));
        row->setVisible(true);
        ++k;
    }
    // Rows left over on the card of the innings in progress stay hidden; on the
    // first-innings card they show empty backgrounds.
    for (int r = k; r < 11; ++r)
        for (int c = 0; c < 5; ++c) rows[r]->setStringAt(c, " ");
    // The fall of wickets follows the last bowling row shown.
    const TableRow* last = rows[table == 1 ? std::max(0, k - 1) : 10];
    // On table 1, three bowlers make row 2 the last, and the two fall-of-wickets rows take the
    // places of rows 3 and 4. With no bowler yet, row 0 counts as the last although it is hidden.
    const float h = last->getRowSize().height;
    for (int w = 0; w < 2; ++w)
        fowRows[table / 2][w]->setPositionY(last->getPositionY() - h / 2 - h / 2 -
                                            static_cast<float>(w) * h);
    // The extras bar hangs under the fall of wickets, which may just have moved. A table that is
    // not the current one leaves the bar alone.
    if (table == tableIndex)
        setFooterPosition();
}

void ScoreCard::fillFallOfWickets(int table, const int* fow)
{
    for (int w = 0; w < 10; ++w)
    {
        // Scores of 12 and 45 followed by negative entries show columns 1 and 2, with the numbers
        // 1 and 2 in the first row and 12 and 45 in the second.
        if (fow[w] < 0)
            continue;
        for (int k = 0; k < 2; ++k)
        {
            TableRow* row = fowRows[table / 2][k];
            row->setStringAt(w + 1, itos(k == 0 ? w + 1 : fow[w]));
            row->showColumn(w + 1, true);
        }
    }
}

// Opens the card. openedFrom decides which button is shown and what Next later reports to the
// match, while type picks the first table and the pair of arrows.
void ScoreCard::updateScorecard(int openedFrom, int type)
{
    ScoreCardPort& port = scoreCardPort();
    port.setPauseState(PAUSE_SCORECARD);
    cardType = type;
    engine::log("cricket ScoreCard=> updateScorecard");
    port.enablePauseBtn(false);
    port.showFieldSettings(false);
    from = openedFrom;
    // The range test relies on the order of these constants. For a value that fits neither branch,
    // both buttons stay as they were.
    if (from >= SCORECARD_FROM_END_OF_OVER && from <= SCORECARD_FROM_INNINGS_OVER)
    {
        nextItem->setVisible(true);
        backItem->setVisible(false);
    }
    else if (from == SCORECARD_FROM_DETAILS)
    {
        nextItem->setVisible(false);
        backItem->setVisible(true);
    }
    setVisible(true);
    port.setPauseGameplayUpdate(true);
    // The data comes first, because the footer placed below follows rows that this call may move.
    updateEntireScorecard();

    // The two single types double as table indexes, so their values must match tables 0 and 1.
    // Other types start at table 0 and page through the tables with the left and right arrows.
    const bool single = type == SCORECARD_BATTING || type == SCORECARD_BOWLING;
    tableIndex = single ? type : 0;
    leftArrow->setVisible(!single);
    rightArrow->setVisible(!single);
    if (secondInnings)
    {
        toggleArrow[0]->setVisible(single);
        toggleArrow[1]->setVisible(single);
    }
    // Hiding has to come before showing: hidePreviousTable acts on shownContainer, which
    // showCurrentTable then overwrites. If the table is unchanged, it is hidden and shown again.
    showCurrentTableContent();
    hidePreviousTable();
    showCurrentTable();
    engine::log("cricket ScoreCard=> updateScorecard end");
}

void ScoreCard::updateEntireScorecard()
{
    engine::log("cricket ScoreCard=> updateEntireScorecard");
    MainstateManager* m = MainstateManager::getInstance();
    if (m->getIsUserBatting())
    {
        m->playerStatistics->getUserTeamStats(battingStats);
        m->playerStatistics->getAiTeamStats(otherStats);
    }
    else
    {
        m->playerStatistics->getAiTeamStats(battingStats);
        m->playerStatistics->getUserTeamStats(otherStats);
    }
    // The picker's order wins when there is a picker. Otherwise the saved order applies, but only
    // while the user bats, as it describes the user's side.
    if (batsmanPicker)
    {
        batsmanPicker->getBattingOrder(battingOrder);
    }
    else
    {
        const int* order = m->currentMatchRms.battingOrder;
        const bool useRecord = m->getIsUserBatting() && scoring::isValidBattingOrder(order);
        for (int i = 0; i < 11; ++i) battingOrder[i] = useRecord ? order[i] : i;
    }
    // Checks the result of either source; an invalid order falls back to list order.
    if (!scoring::isValidBattingOrder(battingOrder))
        for (int i = 0; i < 11; ++i) battingOrder[i] = i;
    scoreCardPort().getFowAt(fallOfWickets);
    for (int i = 0; i < 11; ++i)
    {
        fillBattingRow(0, i);
    }
    fillBowlingTable(1);
    fillFallOfWickets(1, fallOfWickets);
    engine::log("cricket ScoreCard=> updateEntireScorecard end");
}

void ScoreCard::showCurrentTableContent()
{
    // Tables 1 and 2 belong to the side now in the field: its bowling in this innings and its
    // batting in the first. Tables 0 and 3 belong to the side at the bat.
    bool team2Shown = secondInnings ? (tableIndex == 1 || tableIndex == 2) : tableIndex == 1;
    flag1->setVisible(!team2Shown);
    teamName1->setVisible(!team2Shown);
    flag2->setVisible(team2Shown);
    teamName2->setVisible(team2Shown);
    setFooterPosition();
}

// Gives the lowest row of the current table, which on a bowling table is the second
// fall-of-wickets row. Without a second innings, indexes 2 and 3 fall back to the rows of tables 0
// and 1.
TableRow* ScoreCard::footerReferenceRow() const
{
    switch (tableIndex)
    {
        case 1:
            return fowRows[0][1];
        case 2:
            return secondInnings ? battingRows[1][10] : battingRows[0][10];
        case 3:
            return secondInnings ? fowRows[1][1] : fowRows[0][1];
        default:
            return battingRows[0][10];
    }
}

void ScoreCard::setFooterPosition()
{
    TableRow* row = footerReferenceRow();
    if (!row || !extrasBar)
        return;
    const float rowH = row->getRowSize().height;
    const float barH = extrasBar->getContentSize().height;
    // Half of each height makes the bar's top touch the row's bottom.
    extrasBar->setPosition(row->getPositionX(), row->getPositionY() - rowH / 2 - barH / 2);
}

void ScoreCard::hidePreviousTable()
{
    if (shownContainer)
        shownContainer->setVisible(false);
}

void ScoreCard::showCurrentTable()
{
    Node* container = getTableContainer(tableIndex);
    // If the table has no container, shownContainer goes on pointing to the one shown last.
    if (container)
    {
        container->setVisible(true);
        shownContainer = container;
    }
    int runs, wickets, balls, extras;
    // The current innings reads live totals from the port, the first innings the record taken in
    // init.
    if (tableIndex <= 1)
    {
        ScoreCardPort& port = scoreCardPort();
        runs = port.getTotalruns();
        wickets = port.getTotalWickets();
        balls = port.getTotalBallsBowled();
        extras = port.getTotalExtras();
    }
    else
    {
        runs = firstInnings.runs;
        wickets = firstInnings.wickets;
        balls = firstInnings.balls;
        extras = firstInnings.extras;
    }
    totalValue->setString(itos(runs) + " - " + itos(wickets));
    // A long total stays on the bar.
    const float barW = extrasBar->getContentSize().width;
    // On a bar 1000 wide, a text of 200 may start at 785 at most; totalX applies while it is
    // smaller.
    totalValue->setPositionX(std::min(totalX, barW - 15 - totalValue->getContentSize().width));
    oversValue->setString(scoring::oversText(balls));
    extrasValue->setString(itos(extras));
}

void ScoreCard::hideAllTables()
{
    // Empty slots are skipped. shownContainer keeps its value, so the next showCurrentTable still
    // decides what appears.
    for (Node* c : containers)
        if (c)
            c->setVisible(false);
}

void ScoreCard::onNextBtn(Ref*)
{
    click();
    ScoreCardPort& port = scoreCardPort();
    // The match is told before the card hides, with from as the reason the card was open.
    port.updateFromScorecard(true, from);
    setVisible(false);
    // The innings is finished, so the card's menu is switched off.
    if (from == SCORECARD_FROM_INNINGS_OVER)
        menu->setEnabled(false);
    // Two cases leave the field settings hidden and the pause button as it is: an over ended while
    // the user fields, or a wicket fell while the user bats. Otherwise both come back, after
    // updateScorecard switched them off.
    const bool hideFieldSettings = (!userBatting && from == SCORECARD_FROM_END_OF_OVER) ||
                                   (userBatting && from == SCORECARD_FROM_WICKET);
    if (hideFieldSettings)
    {
        port.showFieldSettings(false);
    }
    else
    {
        port.showFieldSettings(true);
        port.enablePauseBtn(true);
    }
}

void ScoreCard::onBackBtn(Ref*)
{
    hideScoreCard();
}

void ScoreCard::hideScoreCard()
{
    // Acts only on a card opened from the details, the case in which Back is shown, so a call at
    // another time has no effect.
    if (from != SCORECARD_FROM_DETAILS)
        return;
    click();
    scoreCardPort().updateFromScorecard(false, SCORECARD_FROM_DETAILS);
    setVisible(false);
    scoreCardPort().showFieldSettings(true);
}

void ScoreCard::onLeftArrowBtn(Ref*)
{
    click();
    // Stepping left from 0 wraps to the last table, which is 3 in the second innings and 1 in the
    // first.
    --tableIndex;
    if (tableIndex < 0)
        tableIndex = secondInnings ? 3 : 1;
    showCurrentTableContent();
    hidePreviousTable();
    showCurrentTable();
}

void ScoreCard::onRightArrowBtn(Ref*)
{
    click();
    ++tableIndex;
    // The limit follows the innings, since tables 2 and 3 are not built in the first.
    if (tableIndex > (secondInnings ? 3 : 1))
        tableIndex = 0;
    showCurrentTableContent();
    hidePreviousTable();
    showCurrentTable();
}

void ScoreCard::onArrowBtn(Ref*)
{
    // Stays with one kind of table and swaps the innings: batting goes between 0 and 2, bowling
    // between 1 and 3. With another card type the index is unchanged.
    if (cardType == SCORECARD_BATTING)
        tableIndex = tableIndex == 0 ? 2 : 0;
    else if (cardType == SCORECARD_BOWLING)
        tableIndex = tableIndex == 1 ? 3 : 1;
    // Without a second innings 2 becomes 0 and 3 becomes 1, so the index stays on a table that was
    // built.
    if (!secondInnings && tableIndex > 1)
        tableIndex -= 2;
    showCurrentTableContent();
    hidePreviousTable();
    showCurrentTable();
}
