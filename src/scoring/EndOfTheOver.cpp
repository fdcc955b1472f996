/*
 * Builds a fixed panel once and refills its labels each time an over ends. init lays out the
 * pictures with placeholder texts and keeps pointers to the labels that change; enableEndoftheOver
 * reads the match through scoreCardPort, writes those labels, pauses play and shows the panel. A
 * tap goes to onTapToContinue, which hands control back through the same port and hides the panel.
 * Visibility is the only record of whether the panel is open, and nothing in this class lifts the
 * pause it sets.
 */
#include "scoring/EndOfTheOver.h"

#include "core/MainstateManager.h"
#include "core/ScreenKit.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "scoring/ScoringPort.h"
#include "scoring/ScoringRules.h"

using namespace engine;

namespace {
const char* const kFont = "fonts/tahomabd.ttf";
// The least room between a name and the figures beside it.
constexpr float kNameGap = 20.0f;

// The anchor decides which way the text grows: with the left anchor it starts at x, with the right
// anchor it ends at x, so longer figures spread towards the name beside them. Positions are in the
// parent's own coordinates.
Label* panelLabel(const std::string& text, Node* parent, Vec2 anchor, float x, float y)
{
    Label* label = Label::create(text, kFont, 35);
    label->setAnchorPoint(anchor);
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

Sprite* picture(const char* path, Node* parent, float x, float y)
{
    Sprite* s = Sprite::create(path);
    s->setPosition(x, y);
    parent->addChild(s);
    return s;
}

std::string itos(int v)
{
    return MainstateManager::convertIntToString(v);
}

// Gives the team now batting, so its answer changes with the innings and must not be kept across
// them.
int battingTeam()
{
    MainstateManager* m = MainstateManager::getInstance();
    return m->getIsUserBatting() ? m->getSelectedPlayerTeam() : m->getSelectedOpponentTeam();
}
}  // namespace

EndOfTheOver* EndOfTheOver::create()
{
    auto* panel = new EndOfTheOver();
    if (panel->init())
    {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool EndOfTheOver::init()
{
    if (!Layer::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    const Vec2 left(0.0f, 0.5f), right(1.0f, 0.5f), middle(0.5f, 0.5f);

    // Everything drawn on the panel hangs under this node at order 1, above the menu at order 0,
    // so the tap button's picture stays behind the panel.
    container = Node::create();
    container->setPosition(0, 0);
    addChild(container, 1);

    picture("art/selection/flags_container_bg.png", container, centre.x, centre.y);
    Sprite* frame = picture("ingame/autoplay/transparent.png", container, centre.x, centre.y);
    // The frame's size places the header and the footer, so replacing that picture moves both.
    const Size fr = frame->getContentSize();
    Sprite* header = Sprite::create("ingame/autoplay/header.png");
    // Lines the header's top edge up with the frame's: with a frame 600 high and a header 80 high
    // its centre lies 300 - 40 = 260 above the middle.
    header->setPosition(centre.x, centre.y + fr.height / 2 - header->getContentSize().height / 2);
    container->addChild(header);
    panelLabel("End Of The Over", header, middle, header->getContentSize().width / 2,
               header->getContentSize().height / 2);

    Sprite* board = picture("ingame/autoplay/score_board_bg.png", container, centre.x, centre.y);
    Sprite* leftBox = Sprite::create("ingame/autoplay/overs_box.png");
    const Size box = leftBox->getContentSize();
    // The two boxes sit 0.57 of a box width to either side of the board's centre. For a box 400
    // wide that is 228 each way, which leaves 28 from the centre to each inner edge, a gap of 56.
    leftBox->setPosition(board->getPositionX() - box.width * 0.57f,
                         board->getPositionY() + box.height * 0.45f);
    container->addChild(leftBox);
    sideLabel = panelLabel(MainstateManager::getTeamnameById(battingTeam()).shortCode, leftBox,
                           left, 25, box.height * 0.75f);
    scoreLabel = panelLabel(" ", leftBox, right, box.width - 25, box.height * 0.75f);
    panelLabel("Overs", leftBox, left, 25, box.height * 0.25f);
    oversLabel = panelLabel(" ", leftBox, right, box.width - 25, box.height * 0.25f);

    Sprite* rightBox = Sprite::create("ingame/autoplay/overs_box.png");
    // Shares the left box's height and measurements, so the two rows of both boxes line up.
    rightBox->setPosition(board->getPositionX() + box.width * 0.57f, leftBox->getPositionY());
    container->addChild(rightBox);
    name0 = panelLabel("Batsman", rightBox, left, 25, box.height * 0.75f);
    runs0 = panelLabel("0", rightBox, right, box.width - 25, box.height * 0.75f);
    name1 = panelLabel("Batsman", rightBox, left, 25, box.height * 0.25f);
    runs1 = panelLabel("0", rightBox, right, box.width - 25, box.height * 0.25f);

    Sprite* textBox = Sprite::create("ingame/autoplay/text_box.png");
    const Size tb = textBox->getContentSize();
    // Measured from the left box's bottom edge: 0.78 of the text box's height down to its centre
    // leaves 0.28 of that height free between the two.
    textBox->setPosition(board->getPositionX(),
                         leftBox->getPositionY() - box.height / 2 - tb.height * 0.78f);
    container->addChild(textBox);
    panelLabel("Last Over :", textBox, middle, 125, tb.height * 0.8f - 10);
    bowlerLabel = panelLabel("Bowler", textBox, left, tb.width * 0.35f - 25, tb.height / 2 - 15);
    overFigures = panelLabel("5/0", textBox, right, tb.width * 0.75f + 25, tb.height / 2 - 15);

    Sprite* footer = Sprite::create("ingame/autoplay/autoplay_footer.png");
    // The footer's lower edge comes to rest 5 above the lower edge of the frame.
    footer->setPosition(centre.x,
                        centre.y - fr.height / 2 + footer->getContentSize().height / 2 + 5);
    container->addChild(footer);
    targetLine = panelLabel(" ", footer, middle, footer->getContentSize().width / 2,
                            footer->getContentSize().height / 2);
    // Kept because enableEndoftheOver shows or hides the bar together with its text.
    targetBar = footer;

    Sprite* tap = picture("ingame/autoplay/tap_to_continue.png", container, win.width / 2, 50);
    panelLabel("Tap To Continue", tap, middle, tap->getContentSize().width / 2,
               tap->getContentSize().height / 2);

    tapButton = ImageButton::create("art/selection/main_menu_selection_bg.png",
                                    "art/selection/main_menu_selection_bg.png",
                                    [this](Ref* s) { onTapToContinue(s); });
    tapButton->setPosition(centre);
    Menu* menu = Menu::create(tapButton, nullptr);
    menu->setPosition(0, 0);
    addChild(menu, 0);
    return true;
}

// Fills every changing label before the panel becomes visible. It must run again for each over,
// since nothing here follows the score while the panel is open.
void EndOfTheOver::enableEndoftheOver()
{
    ScoreCardPort& port = scoreCardPort();
    MainstateManager* m = MainstateManager::getInstance();
    // Online both innings share the panel, so the side is read at every opening.
    sideLabel->setString(MainstateManager::getTeamnameById(battingTeam()).shortCode);
    // Read once and used twice, for the score and for the runs still needed, so both lines agree.
    const int runs = port.getTotalruns();
    scoreLabel->setString(itos(runs) + "/" + itos(port.getTotalWickets()));
    const int balls = port.getTotalBallsBowled();
    oversLabel->setString(scoring::oversText(balls));

    const int strike = port.getCurrentStrike();
    Label* names[2] = {name0, name1};
    Label* runsLabels[2] = {runs0, runs1};
    for (int slot = 0; slot < 2; ++slot)
    {
        std::string name = port.getCurrentBatsmanName(slot);
        // The star is added before the label is fitted, so it counts towards the name's width. An
        // empty name on strike shows as a lone star, one off strike as a space.
        if (slot == strike)
            name += "*";
        names[slot]->setString(name.empty() ? " " : name);
        runsLabels[slot]->setString(itos(port.getCurrentBatsmanRuns(slot)));
        // Fitted only after the runs are written: the figures end at a fixed point, so their
        // length decides where the room for the name stops. The bowler's name below follows the
        // same order.
        screenkit::fitLabelBefore(names[slot], runsLabels[slot], kNameGap);
    }
    overFigures->setString(itos(port.getCurrentOverRuns()) + "/" + itos(port.getCurrentOverWkts()));
    const std::string bowler = port.getBowlerName();
    bowlerLabel->setString(bowler.empty() ? " " : bowler);
    screenkit::fitLabelBefore(bowlerLabel, overFigures, kNameGap);

    // Index 1 is the second innings, the only one with a target; innings 0 then holds the total
    // being chased.
    if (m->getCurrentInningsIndex() == 1)
    {
        const int need = scoring::runsNeeded(m->getInningStats(0).runs, runs);
        targetLine->setString(scoring::endOfOverTargetText(
            need, scoring::ballsLeft(m->getUserSelectedOvers(), balls)));
        // Once nothing more is needed the line is hidden, although its text has been set.
        targetLine->setVisible(need > 0);
    }
    else
    {
        targetLine->setVisible(false);
    }
    // The footer bar carries only the target line: without it no empty bar shows.
    targetBar->setVisible(targetLine->isVisible());
    port.setPauseGameplayUpdate(true);
    enablePause();
    setVisible(true);
}

void EndOfTheOver::hideEndofTheOver()
{
    setVisible(false);
}

bool EndOfTheOver::isEndOftheOverActive() const
{
    return isVisible();
}

// Online a tap does nothing, so there the panel has to be closed by a call to hideEndofTheOver.
void EndOfTheOver::onTapToContinue(Ref*)
{
    if (MainstateManager::getInstance()->getGamemode() == MULTIPLAYER)
        return;
    // A tap that arrives while the panel is closed must not hand control back a second time.
    if (!isVisible())
        return;
    // The hand-over runs before the panel is hidden, so isEndOftheOverActive still answers true
    // during that call.
    scoreCardPort().onBackFromEndoftheOver();
    hideEndofTheOver();
}

// Despite its name it takes the pause button away: it passes false to the port.
void EndOfTheOver::enablePause()
{
    scoreCardPort().enablePauseBtn(false);
}
