/*
 * Builds a footer strip of labels for a cricket match and rewrites them from the scoring port on
 * request. init lays the labels out, using sample texts to reserve room, and updateScorebar then
 * fills in the current figures. Two counters choose which item the information line and the second
 * line show, and both step on with each refresh, so the number of calls sets the rhythm. The
 * second line may only be as wide as the information line leaves free, so the information line is
 * updated first. In the chase a separate banner at mid-screen is refreshed as well.
 */
#include "scoring/ScoreBar.h"

#include <algorithm>

#include "core/MainstateManager.h"
#include "core/ScreenKit.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "scoring/ScoringPort.h"
#include "scoring/ScoringRules.h"

using namespace engine;

namespace {
const char* const kFont = "fonts/ms_gothic.ttf";
const char* const kBannerFont = "fonts/tahomabd.ttf";
// Where the footer picture's dark middle (under the white overs and second
// line) ends and its pale right end (under the black information line) starts.
constexpr float kDarkMiddleEnd = 987.0f;

// Anchors the label at its left middle, so x is where the text begins and longer text grows to the
// right. The layout sums in init depend on this.
Label* footerLabel(const std::string& text, float size, Rgb color, Node* parent, float x, float y)
{
    Label* label = Label::create(text, kFont, size);
    label->setColor(color);
    label->setAnchorPoint(Vec2(0.0f, 0.5f));
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

std::string itos(int v)
{
    return MainstateManager::convertIntToString(v);
}
std::string ftos(float v)
{
    return MainstateManager::convertFloatToString(v);
}
}  // namespace

ScoreBar* ScoreBar::create()
{
    // Construction takes two steps because init can fail: then the bar is deleted here and the
    // caller gets null. On success autorelease spares the caller from deleting it.
    auto* bar = new ScoreBar();
    if (bar->init())
    {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

bool ScoreBar::init()
{
    if (!Node::init())
        return false;
    engine::log("creating ScoreBar");
    slideFlag = false;
    lastNeedShown = 0;
    infoIndex = 0;
    secondIndex = 0;
    runs = 0;
    wickets = 0;

    const Size win = Director::getInstance()->getWinSize();
    MainstateManager* m = MainstateManager::getInstance();

    footer = Sprite::create("art/selection/score_bar_footer.png");
    const Size f = footer->getContentSize();
    footer->setPosition(win.width / 2, win.height * 0.5f - f.height * 5.8f);
    addChild(footer);
    const float midY = f.height / 2;

    // Picks the team now batting. Its short code sets the width of sideLabel, from which the
    // score's position follows.
    int team = m->getIsUserBatting() ? m->getSelectedPlayerTeam() : m->getSelectedOpponentTeam();
    sideLabel = footerLabel(MainstateManager::getTeamnameById(team).shortCode, 30, Rgb::BLACK,
                            footer, 50, midY);
    // "350/10" is a sample as wide as a long score. Its width fixes where the overs start, and
    // updateScorebar replaces the text.
    scoreLabel = footerLabel("350/10", 30, Rgb::BLACK, footer,
                             50 + sideLabel->getContentSize().width + 10, midY);
    // The overs stand clear of the widest score the label shows.
    const float oversX =
        std::max(170.0f, scoreLabel->getPositionX() + scoreLabel->getContentSize().width + 20.0f);
    oversLabel = footerLabel("49.5", 30, Rgb::WHITE, footer, oversX, midY);
    // Never added to the strip: it measures the overs text with its caption, as updateScorebar
    // writes it, because oversLabel itself starts with the shorter "49.5".
    Label* probe = Label::create("Overs 49.5", kFont, 30);
    freeHitLabel = footerLabel("Free Hit", 22, Rgb::WHITE, footer,
                               oversX + probe->getContentSize().width + 20, midY);
    freeHitLabel->setVisible(false);
    infoLabel = footerLabel(" ", 30, Rgb::BLACK, footer, f.width - 260, midY);
    // The second line starts clear of the free-hit marker, which shows between balls.
    const float freeHitEnd = freeHitLabel->getPositionX() + freeHitLabel->getContentSize().width;
    // The position further right wins: on a footer 1000 wide the first is 380, so a marker ending
    // at 400 moves the line to 420.
    secondLabel = footerLabel("", 30, Rgb::WHITE, footer,
                              std::max(f.width * 0.35f + 30, freeHitEnd + 20), midY);
    engine::log("created ScoreBar");

    targetLabel = Label::create(" ", kBannerFont, 50, Size(300, 500), TextHAlignment::CENTER,
                                TextVAlignment::CENTER);
    targetLabel->setPosition(win.width / 2, win.height / 2 + 50);
    targetLabel->setOpacity(190);
    targetLabel->setRotation3D(-30, 0, 0);
    targetLabel->setVisible(false);
    addChild(targetLabel);
    return true;
}

void ScoreBar::updateInfoLine(ScoreBarPort& port, bool chase, int balls, int firstRuns, int need,
                              int left)
{
    // The counter wraps before use, at 4 in the chase and at 2 otherwise, which keeps the target
    // and the required rate out of the first innings.
    if (infoIndex > (chase ? 4 : 2))
        infoIndex = 0;
    switch (infoIndex)
    {
        case 0:
            // Before the first ball there is no speed to show, so the line is empty for this turn.
            infoLabel->setString(balls < 1 ? ""
                                           : "Speed :" + ftos(port.getLastballSpeed()) + "Kmph");
            break;
        case 1:
            infoLabel->setString(balls < 1 ? "RR : 0.0"
                                           : "RR : " + ftos(scoring::runRate(runs, balls)));
            break;
        case 2:
            infoLabel->setString("Extras : " + itos(port.getTotalExtras()));
            break;
        case 3:
            // One run more than the first innings made: 250 gives a target of 251.
            infoLabel->setString("Target :" + itos(firstRuns + 1));
            break;
        case 4:
            infoLabel->setString("Req.RR :" + ftos(scoring::requiredRate(need, left)));
            break;
        default:
            break;
    }
    ++infoIndex;
    // The information line keeps its place unless its text would run off the bar.
    const float footerW = footer->getContentSize().width;
    // Text wider than 248 moves the label left: at a width of 300 it starts at footerW - 312,
    // which leaves 12 units free at the right end.
    infoLabel->setPositionX(
        std::min(footerW - 260, footerW - 12 - infoLabel->getContentSize().width));
}

void ScoreBar::updateScorebar()
{
    ScoreBarPort& port = scoreBarPort();
    MainstateManager* m = MainstateManager::getInstance();

    // Stored in the members first, because updateInfoLine works out the run rate from runs.
    runs = port.getTotalruns();
    wickets = port.getTotalWickets();
    scoreLabel->setString(itos(runs) + "/" + itos(wickets));

    const int balls = port.getTotalBallsBowled();
    oversLabel->setString("Overs " + scoring::oversText(balls));
    const int left = scoring::ballsLeft(m->getUserSelectedOvers(), balls);

    std::string names[2];
    int batRuns[2];
    const int strike = port.getCurrentStrike();
    for (int s = 0; s < 2; ++s)
    {
        names[s] = port.getCurrentBatsmanName(s);
        batRuns[s] = port.getCurrentBatsmanRuns(s);
    }
    // Copied before the "* " is added, so the bowler's line names the striker without the marker.
    // A strike value other than 1 counts as batsman 0.
    const std::string striker = names[strike == 1 ? 1 : 0];
    names[strike == 1 ? 1 : 0] += "* ";

    freeHitLabel->setVisible(port.getIsFreeHit());

    const bool chase = m->getCurrentInningsIndex() > 0;
    const int firstRuns = m->getInningStats(0).runs;
    const int need = scoring::runsNeeded(firstRuns, runs);
    // Has to run before the second line is fitted below, which reads the position this call gives
    // infoLabel.
    updateInfoLine(port, chase, balls, firstRuns, need, left);

    if (secondIndex > 2)
        secondIndex = 0;
    switch (secondIndex)
    {
        case 0:
            secondLabel->setString(names[0] + " " + itos(batRuns[0]) + "   " + names[1] + " " +
                                   itos(batRuns[1]));
            break;
        case 1: {
            std::vector<std::string> over = port.getBallByBallStatus();
            // An over with more than nine entries would make a very long line, so the extras take
            // its place.
            if (over.size() > 9)
            {
                secondLabel->setString("Extras: " + itos(port.getTotalExtras()));
            }
            else
            {
                std::string text = "This Over: ";
                for (const std::string& ball : over) text += "  " + ball;
                secondLabel->setString(text);
            }
            break;
        }
        case 2:
            secondLabel->setString(port.getBowlerName() + "    to    " + striker);
            break;
        default:
            break;
    }
    ++secondIndex;
    // The white second line stays on the footer's dark middle, clear of the
    // information line and of the pale end under it.
    screenkit::fitLabelWidth(secondLabel,
                             std::min(infoLabel->getPositionX() - 20, kDarkMiddleEnd - 10) -
                                 secondLabel->getPositionX());

    if (chase)
    {
        targetLabel->setString(scoring::chaseBannerText(need, left));
        targetLabel->setVisible(scoring::chaseBannerVisible(need, left, lastNeedShown));
        // Saved after the visibility check, which has to receive the need of the previous refresh.
        lastNeedShown = need;
    }
}

void ScoreBar::showTarget(bool show)
{
    // Holds only until the next refresh in the chase, which decides the visibility again.
    targetLabel->setVisible(show);
}

void ScoreBar::enableScoreBar(bool enable)
{
    setVisible(enable);
}

// Takes the name of the side now batting, so the state manager must have switched sides before
// this is called.
void ScoreBar::changeInnings_scorebar()
{
    MainstateManager* m = MainstateManager::getInstance();
    const bool userBats = m->getIsUserBatting();
    const std::string name = userBats ? m->getFacebookUserName() : m->getOpponentFacebookUserName();
    sideLabel->setString(scoring::sideLabelText(name, userBats));
}

void ScoreBar::showScoreBar(bool show)
{
    // The flag is the inverse of the argument: asking to show the bar clears it.
    slideFlag = !show;
}

void ScoreBar::resetScoreBar()
{
    slideFlag = false;
}

void ScoreBar::moveScoreBar()
{
    // The bar does not slide: the flag is read and nothing moves.
    (void)slideFlag;
}
