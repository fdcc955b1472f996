/*
 * Shows a table of friends' scores under a row of column titles. init builds the fixed parts, and
 * updateScores then adds a name and a score label per record, placed relative to the title row, so
 * it needs a finished init. The back button leads to the main menu and works once.
 */
#include "menus/FacebookLeaderboard.h"

#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "menus/ScreenHelpers.h"

using namespace engine;

namespace {
const char* const kFont = "fonts/tahomabd.ttf";
}

FacebookLeaderboard* FacebookLeaderboard::create()
{
    return engine::createHelper(new (std::nothrow) FacebookLeaderboard());
}

FacebookLeaderboard::~FacebookLeaderboard() = default;

bool FacebookLeaderboard::init()
{
    if (!Layer::init())
        return false;
    engine::log("FacebookLeaderboard creating..");
    const Size win = Director::getInstance()->getWinSize();

    auto* background = Sprite::create("temp/fb_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);

    auto* header = Sprite::create("temp/header.png");
    const Size hs = header->getContentSize();
    header->setPosition(win.width / 2, win.height - 0.65f * hs.height);
    addChild(header);
    auto* title = Label::create("LeaderBoard", kFont, 35);
    // The title is a child of the header, so its position counts from the header's own corner, not
    // the screen's.
    title->setPosition(hs.width / 2, 0.65f * hs.height);
    header->addChild(title);

    titleRow = Sprite::create("temp/row.png");
    titleRow->setPosition(win.width / 2, 0.8f * win.height);
    addChild(titleRow);
    const Size rs = titleRow->getContentSize();
    const char* texts[6] = {"Name", "TotalScore", "100's", "50's", "6's", "4's"};
    for (int i = 0; i < 6; ++i)
    {
        columnTitles[i] = Label::create(texts[i], kFont, 25);
        columnTitles[i]->setTextColor(Rgba(20, 30, 70, 255));
        columnTitles[i]->setAnchorPoint(Vec2(0, 0.5f));
        // Columns start 150 apart, at 40, 190 and so on up to 790; the width limit of 140 keeps 10
        // free before the next one.
        columnTitles[i]->setPosition(40 + 150.0f * i, rs.height / 2);
        menus::fitLabelWidth(columnTitles[i], 140);
        titleRow->addChild(columnTitles[i]);
    }

    backButton = screenkit::cornerBackButton([this](Ref* s) { onButton(s); });
    addChild(menus::menuOf({backButton}));

    engine::log("FacebookLeaderboard created..");
    return true;
}

// Line positions count from the first record in each call and earlier rows stay, so a screen takes
// one call. An empty list adds nothing.
void FacebookLeaderboard::updateScores(std::vector<FacebookScores> scores)
{
    const int n = static_cast<int>(scores.size());
    engine::log("FacebookLeaderboard 11111..%d", n);
    // Each row sits under the title row, its name under "Name" and its score
    // under "TotalScore", so a whole list fits on the screen.
    const Vec2 rowOrigin(titleRow->getPositionX() - titleRow->getContentSize().width / 2,
                         titleRow->getPositionY());
    // The column pitch less a gap of 10: a name starting at 40 ends by 180, before the score at
    // 190.
    const float nameWidth = 150.0f - 10.0f;
    for (int i = 0; i < n; ++i)
    {
        // The first record stands one pitch below the titles: with the title row at y 576, the
        // rows are at 516, 456, 396 and so on.
        const float y = rowOrigin.y - kRowPitch * static_cast<float>(i + 1);
        engine::log("FacebookLeaderboard 22222..%d", n);
        auto* name = Label::create(scores[i].name, kFont, 35);
        name->setAnchorPoint(Vec2(0, 0.5f));
        name->setPosition(rowOrigin.x + 40, y);
        menus::fitLabelWidth(name, nameWidth);
        engine::log("FacebookLeaderboard 333333333..%d", n);
        addChild(name, 10);
        engine::log("FacebookLeaderboard 44444..%d", n);
        auto* score =
            Label::create(MainstateManager::convertIntToString(scores[i].score), kFont, 35);
        score->setAnchorPoint(Vec2(0, 0.5f));
        engine::log("FacebookLeaderboard 5555..%d", n);
        // 190 is 40 + 150, the offset of the second column title. The labels are children of the
        // layer, so the title row's left edge has to be added.
        score->setPosition(rowOrigin.x + 190, y);
        menus::fitLabelWidth(score, nameWidth);
        engine::log("FacebookLeaderboard 66666..%d", n);
        addChild(score, 10);
        engine::log("FacebookLeaderboard 7777..%d", n);
        // Keeps plain pointers for the getters; the labels themselves are children of the layer.
        rows.emplace_back(name, score);
        engine::log("FacebookLeaderboard 88888..%d", n);
    }
}

void FacebookLeaderboard::onButton(Ref*)
{
    // The first press claims the exit; later ones stop here, before the click and the switch.
    if (!leaving.claim())
        return;
    screenkit::playButtonClick();
    // Back to the main menu: the screen has no other to return to.
    MainstateManager::getInstance()->switchState(STATE_MAIN_MENU, TRANSITION_SLIDE_FROM_LEFT, -1);
}
