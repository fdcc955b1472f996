/*
 * Fills one summary screen from the match records held by MainstateManager, in a fixed order.
 * init() places the panel, works out who batted first, builds the fixed lines, then calls
 * update(), which ranks the players and lets matchSummaryUpdate() add the performer rows and the
 * result. matchOver and userBattedFirst, both set in readSides(), steer everything after it: which
 * innings are shown, which side counts as the user's, and what Next does. At the break Next swaps
 * the batting side and returns to play; after the second innings it books the match, resets the
 * records and moves on.
 */
#include "scoring/MatchSummaryState.h"

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/ScreenKit.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scoring/MatchBooking.h"

using namespace engine;

namespace {
const char* const kFont = "fonts/tahomabd.ttf";
const char* const kClick = "audio/button_sound.mp3";
const char* const kTwoHundreds = "ach592d1a8659574";
const char* const kTwoFifties = "ach592d1a6880b55";
const char* const kBigRunsWin = "ach592d18ae24b26";
const char* const kTenWicketWin = "ach592d18f959681";
const char* const kWins = "ach592d16d9d16f8";
const char* const kQuickPlayWin = "ach592d174f3ef81";
constexpr float kFlagScale = 0.65f;

std::string itos(int v)
{
    return MainstateManager::convertIntToString(v);
}

// Takes the list by value, so the resize leaves the caller's list alone. A list of 9 gains two
// default entries and a list of 15 loses its last four, so slots 0 to 10 can be indexed for either
// side.
std::vector<PLayerDetails> eleven(std::vector<PLayerDetails> players)
{
    players.resize(11);
    return players;
}
}  // namespace

// Until init() succeeds the object belongs to this function and is deleted directly on failure.
// After autorelease() the caller must add it to a parent or retain it to keep it alive.
MatchSummaryState* MatchSummaryState::create()
{
    auto* screen = new MatchSummaryState();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// The anchor decides what x means: with (0, 0.5) the text starts at x and grows right, with (1,
// 0.5) it ends at x and grows left. No pointer to the label is kept in a member, so rows are added
// by each call and not replaced.
Label* MatchSummaryState::rowLabel(const std::string& text, Vec2 anchor, float x, float y,
                                   float maxWidth)
{
    Label* label = Label::create(text, kFont, 25);
    label->setAnchorPoint(anchor);
    label->setPosition(x, y);
    screenkit::fitLabelWidth(label, maxWidth);
    addChild(label, 2);
    return label;
}

bool MatchSummaryState::init()
{
    if (!Layer::init())
        return false;
    isBusy = false;
    matchOver = false;
    CricketAudio::getInstance()->PlayMusic("audio/main_menu_bgm.mp3", true);
    engine::log("creating MatchSummary");

    // The order matters: buildPanel() yields the edges the builders place by, readSides() sets the
    // names and matchOver that buildTeamLines() reads, and the flags and resultLabel must exist
    // before update(), since rowY() and matchSummaryUpdate() use them.
    const PanelEdges e = buildPanel();
    readSides();
    buildTeamLines(e);
    buildResultAndNext(e);

    update();
    engine::log("created MatchSummary");
    return true;
}

// The backdrop and the scaled panel the summary stands on.
MatchSummaryState::PanelEdges MatchSummaryState::buildPanel()
{
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;

    auto* backdrop = Sprite::create("art/selection/main_menu_selection_bg.png");
    backdrop->setPosition(W / 2, H / 2);
    addChild(backdrop);
    panel = Sprite::create("art/selection/match_summary_bg.png");
    panel->setPosition(W / 2, H / 2);
    panel->setScale(scale);
    addChild(panel);
    const float s = scale;
    const Size ps = panel->getContentSize();
    PanelEdges e;
    e.px = panel->getPositionX();
    e.py = panel->getPositionY();
    // The content size is unscaled, so half of it is multiplied by the scale. A panel 1000 wide
    // centred at 640 with scale 0.85 runs from 215 to 1065.
    e.left = e.px - ps.width / 2 * s;
    e.right = e.px + ps.width / 2 * s;
    e.top = e.py + ps.height / 2 * s;
    e.bottom = e.py - ps.height / 2 * s;
    return e;
}

void MatchSummaryState::readSides()
{
    MainstateManager* m = MainstateManager::getInstance();
    // The sides: the first side batted in the first innings.
    matchOver = m->getCurrentInningsIndex() == 1;
    // The batting flag still describes the innings just finished, because only onNextBtn() flips
    // it. At the break a batting user therefore batted first; after the second innings a batting
    // user batted second, hence the negation.
    const bool userJustBatted = m->getIsUserBatting();
    userBattedFirst = matchOver ? !userJustBatted : userJustBatted;
    PlayerStats user[11], ai[11];
    m->playerStatistics->getUserTeamStats(user);
    m->playerStatistics->getAiTeamStats(ai);
    const std::vector<PLayerDetails> userPlayers = eleven(m->getSelectedPlayersData());
    const std::vector<PLayerDetails> aiPlayers = eleven(m->getAiteamData());
    // Statistics and player lists share one slot order: the show functions use the same slot for a
    // player's figures and name. Both must be swapped by the same userBattedFirst test, or names
    // would stand beside another side's figures.
    for (int i = 0; i < 11; ++i)
    {
        firstStats[i] = userBattedFirst ? user[i] : ai[i];
        secondStats[i] = userBattedFirst ? ai[i] : user[i];
    }
    firstPlayers = userBattedFirst ? userPlayers : aiPlayers;
    secondPlayers = userBattedFirst ? aiPlayers : userPlayers;
    const TeamName firstTeam = MainstateManager::getTeamnameById(
        userBattedFirst ? m->getSelectedPlayerTeam() : m->getSelectedOpponentTeam());
    const TeamName secondTeam = MainstateManager::getTeamnameById(
        userBattedFirst ? m->getSelectedOpponentTeam() : m->getSelectedPlayerTeam());
    firstFlag = "art/flags/" + firstTeam.fileName + ".png";
    firstName = firstTeam.displayName;
    secondFlag = "art/flags/" + secondTeam.fileName + ".png";
    secondName = secondTeam.displayName;
}

void MatchSummaryState::buildTeamLines(const PanelEdges& e)
{
    MainstateManager* m = MainstateManager::getInstance();
    const float px = e.px;
    const float py = e.py;
    const float left = e.left;
    const float right = e.right;
    const float top = e.top;
    const float s = scale;
    // The two team lines.
    const InningStats innings[2] = {m->getInningStats(0), m->getInningStats(1)};
    for (int side = 0; side < 2; ++side)
    {
        Sprite* flag = Sprite::create(side == 0 ? firstFlag : secondFlag);
        flag->setScale(kFlagScale);
        const Size fl = flag->getContentSize();
        // Puts the flag's left edge on the panel's left edge. A flag 200 wide is drawn 130 wide at
        // scale 0.65, so its centre goes 65 to the right.
        flag->setPosition(left + fl.width / 2 * kFlagScale,
                          side == 0 ? top - 120 * s : py - 50 * s);
        addChild(flag, 1);
        // Kept because rowY() measures the performer rows from this flag.
        flags[side] = flag;
        const float y = flag->getPositionY();
        Label* name = Label::create(side == 0 ? firstName : secondName, kFont, 30);
        name->setAnchorPoint(Vec2(0.0f, 0.5f));
        name->setPosition(
            flag->getPositionX() + fl.width / 2 * kFlagScale + (side == 0 ? 10 * s : 0), y);
        addChild(name, 1);
        Label* overs = Label::create("Overs", kFont, 30);
        overs->setPosition(px + 100 * s, y);
        addChild(overs, 1);
        // At the break the second side has not batted, so its overs and score are a blank instead
        // of zeros.
        const bool shown = side == 0 || matchOver;
        const InningStats& in = innings[side];
        Label* oversValue = Label::create(shown ? scoring::oversText(in.balls) : " ", kFont, 30);
        // Spaced by the measured width of the word: at a width of 80 and scale 0.85 the value goes
        // 120 - 17 = 103 to the right of it.
        oversValue->setPosition(
            overs->getPositionX() + overs->getContentSize().width * 1.5f - 20 * s, y);
        addChild(oversValue, 1);
        Label* score =
            Label::create(shown ? itos(in.runs) + " / " + itos(in.wickets) : " ", kFont, 32);
        // Anchored at its right edge, so a longer score grows leftwards and stays inside the
        // panel.
        score->setAnchorPoint(Vec2(1.0f, 0.5f));
        score->setPosition(right - 30 * s, y);
        addChild(score, 1);
    }
}

// The result line inside the frame's foot and the Next button below it.
void MatchSummaryState::buildResultAndNext(const PanelEdges& e)
{
    const float px = e.px;
    const float right = e.right;
    const float bottom = e.bottom;
    const float s = scale;
    resultLabel = Label::create("", kFont, 27);
    resultLabel->setPosition(px, bottom + 25 * s);
    addChild(resultLabel, 2);

    nextItem = ImageButton::create("art/selection/player_selection_next_button_normal.png",
                                   "art/selection/player_selection_next_button_glow.png",
                                   [this](Ref* sender) { onNextBtn(sender); });
    const Size ns = nextItem->getContentSize();
    nextItem->setPosition(right - ns.width / 2, bottom - ns.height * 0.65f);
    nextMenu = Menu::create(nextItem, nullptr);
    // With the menu at the origin, the button's position counts directly in this layer's
    // coordinates.
    nextMenu->setPosition(0, 0);
    addChild(nextMenu, 11);
}

// Ranks before showing, because the show functions look up slots in these lists. In both pairs
// index 0 is the side that batted first, also for bowling, which showBowler() has to cross over.
void MatchSummaryState::update()
{
    battingRank[0] = scoring::rankBatsmen(firstStats);
    battingRank[1] = scoring::rankBatsmen(secondStats);
    bowlingRank[0] = scoring::rankBowlers(firstStats);
    bowlingRank[1] = scoring::rankBowlers(secondStats);
    matchSummaryUpdate();
}

// Rows hang below the flag's scaled lower edge. With the flag at y 500, 200 high and scale 0.85,
// row 0 is at 500 - 65 - 34 = 401 and the next ones at 345.75 and 290.5.
float MatchSummaryState::rowY(int block, int r) const
{
    const Sprite* flag = flags[block];
    return flag->getPositionY() - flag->getContentSize().height / 2 * kFlagScale - 40 * scale -
           static_cast<float>(r) * 65 * scale;
}

void MatchSummaryState::showBatsman(int block, int rank, float y)
{
    // Block 0 lists the first side's batsmen, block 1 the second side's.
    const PlayerStats* stats = block == 0 ? firstStats : secondStats;
    const std::vector<PLayerDetails>& players = block == 0 ? firstPlayers : secondPlayers;
    const int slot = battingRank[block][static_cast<size_t>(rank)];
    const PlayerStats& p = stats[slot];
    // True when this block shows the user's batting: block 0 if the user batted first, block 1 if
    // not.
    const bool userSide = (block == 0) == userBattedFirst;
    // Nothing is counted at the break, so the milestone checks in matchSummaryUpdate() cannot pass
    // before the match is over.
    if (matchOver && userSide && p.runs > 0)
        scoring::countMilestone(p.runs, milestones);
    if (p.runs <= 0)
        return;
    const float px = panel->getPositionX();
    const float left = px - panel->getContentSize().width / 2 * scale;
    const std::string& name = players[static_cast<size_t>(slot)].name;
    // The name may fill the space up to 80 before the right edge of the runs column. With px 640,
    // left 215 and scale 0.85 that is 640 - 42.5 - 80 - 245 = 272.5.
    rowLabel(name, Vec2(0.0f, 0.5f), left + 30, y, px - 50 * scale - 80 - (left + 30));
    rowLabel(itos(p.runs), Vec2(1.0f, 0.5f), px - 50 * scale, y, 0);
    battingLines[block].push_back(name + "|" + itos(p.runs));
}

void MatchSummaryState::showBowler(int block, int rank, float y)
{
    // Block 0 lists the second side's bowlers (first innings), block 1 the first side's.
    const PlayerStats* stats = block == 0 ? secondStats : firstStats;
    const std::vector<PLayerDetails>& players = block == 0 ? secondPlayers : firstPlayers;
    // The bowlers of an innings are the side that did not bat in it, so block 0 reads ranking 1
    // and block 1 reads ranking 0.
    const int slot = bowlingRank[block == 0 ? 1 : 0][static_cast<size_t>(rank)];
    const PlayerStats& p = stats[slot];
    // One ball bowled is enough for a row, even without a wicket; only a player with neither is
    // left out.
    if (p.wicketsTaken <= 0 && p.ballsBowled <= 0)
        return;
    const float px = panel->getPositionX();
    const float right = px + panel->getContentSize().width / 2 * scale;
    const std::string& name = players[static_cast<size_t>(slot)].name;
    const std::string figures = " " + itos(p.wicketsTaken) + " / " + itos(p.runsGiven);
    // Keeps 130 free for the figures. With right 1065, px 640 and scale 0.85 the name gets 905 -
    // 682.5 = 222.5.
    rowLabel(name, Vec2(0.0f, 0.5f), px + 50 * scale, y, right - 30 - 130 - (px + 50 * scale));
    rowLabel(figures, Vec2(1.0f, 0.5f), right - 30, y, 0);
    bowlingLines[block].push_back(name + "|" + figures);
}

void MatchSummaryState::matchSummaryUpdate()
{
    // showBatsman() only adds to these counts, so they start from zero here.
    milestones = scoring::Milestones();
    for (int r = 0; r < 3; ++r)
    {
        showBowler(0, r, rowY(0, r));
        showBatsman(0, r, rowY(0, r));
        if (matchOver)
        {
            showBatsman(1, r, rowY(1, r));
            showBowler(1, r, rowY(1, r));
        }
    }
    MainstateManager* m = MainstateManager::getInstance();
    // Only the user's own batsmen count towards his milestones.
    if (milestones.hundreds >= 2)
        m->onUnlockAchievement(kTwoHundreds);
    if (milestones.fifties >= 2)
        m->onUnlockAchievement(kTwoFifties);

    const InningStats first = m->getInningStats(0);
    const InningStats second = m->getInningStats(1);
    // The break ends here: no result is worked out, and neither the won marker nor the bonus coins
    // are touched.
    if (!matchOver)
    {
        resultLabel->setString(scoring::inningsBreakText(secondName, first.runs));
        return;
    }
    result = scoring::matchResult(first.runs, second.runs, second.wickets, firstName, secondName,
                                  userBattedFirst);
    resultLabel->setString(result.text);
    if (result.bigRunsWinByUser)
        m->onUnlockAchievement(kBigRunsWin);
    if (result.tenWicketWinByUser)
        m->onUnlockAchievement(kTenWicketWin);

    // The match-won marker counts a tie as well (in memory: it reaches the
    // file with the next save of the profile).
    if ((result.userWon || result.tied) && m->userStats.matchWonMarker != 1)
        m->userStats.matchWonMarker = 4;
    // A tie is no win: nothing of the user's wins moves, and no bonus is kept.
    if (result.userWon)
    {
        m->onIncrementAchievement(kWins, 1);
        if (m->getGamemode() == QUICK_PLAY)
            m->onUnlockAchievement(kQuickPlayWin);
    }
    else
    {
        // Reached after a defeat as well as a tie.
        m->setCurrentBonusCoins(0);
    }
}

void MatchSummaryState::onNextBtn(Ref*)
{
    // Lets one press through per screen. A second press during the change of screen would advance
    // the innings and swap the batting side again.
    if (isBusy)
        return;
    isBusy = true;
    CricketAudio::getInstance()->playFX(kClick, false, false);
    MainstateManager* m = MainstateManager::getInstance();
    if (!matchOver)
    {
        // Both changes come before the switch, so the next innings starts with the new index and
        // sides. readSides() relies on the same pair when the summary appears again.
        m->incrementInningIndex();
        m->setIsUserBatting(!m->getIsUserBatting());
        m->switchState(STATE_INGAME, TRANSITION_NONE, -1);
        return;
    }
    CricketAudio::getInstance()->playFX(kClick, false, false);
    onMatchCompleted();
    nextItem->setEnabled(false);
}

void MatchSummaryState::onMatchCompleted()
{
    MainstateManager* m = MainstateManager::getInstance();
    // Read before the resets below, so the next screen does not depend on what they do to the game
    // mode.
    const scoring::NextStep step = scoring::nextStepForMode(m->getGamemode());
    // The result was booked when the match ended; a summary reached some other
    // way books it now.
    scoring::bookFinishedMatch();
    // The resets must follow the booking, which needs the finished match.
    m->resetMainstateManager();
    m->resetCurrentMatchRms();
    // A negative nextState means no change of screen is requested.
    if (step.nextState >= 0)
        m->switchState(step.nextState, TRANSITION_NONE, -1);
    m->showInterstitialAds(1);
}
