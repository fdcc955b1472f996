/*
 * Lays out the eight reward boxes and pays out the daily bonus. init builds the panel and notes
 * the date; the collect button then runs getDailyRewards, which asks daily::decideClaim for the
 * step and passes a granted one to collectReward. The stored streak and claim day live in
 * MainstateManager's userStats, and the members here are working copies read again at each claim.
 */
#include "menus/DailyRewardsMenu.h"

#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "menus/DailyRewardRules.h"
#include "menus/ScreenHelpers.h"

using namespace engine;

namespace {
const char* const kFont = "fonts/ms_gothic.ttf";
}

DailyRewardsMenu* DailyRewardsMenu::create()
{
    return engine::createHelper(new (std::nothrow) DailyRewardsMenu());
}

DailyRewardsMenu::~DailyRewardsMenu() = default;

bool DailyRewardsMenu::init()
{
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    container = Sprite::create("art/daily_bonus_container.png");
    container->setPosition(win.width / 2, win.height / 2);
    addChild(container);
    const Size cs = container->getContentSize();
    const float left = container->getPositionX() - cs.width / 2;
    const float top = container->getPositionY() + cs.height / 2;
    const float bottom = container->getPositionY() - cs.height / 2;

    // dayBoxes has eight slots, so a larger kSteps needs a larger array as well.
    for (int i = 0; i < daily::kSteps; ++i)
    {
        dayBoxes[i] = Sprite::create("art/daily_bonus_bg.png");
        const Size b = dayBoxes[i]->getContentSize();
        if (i < 4)
        {
            dayBoxes[i]->setPosition(left + b.width + 10 + i * 1.15f * b.width,
                                     top - 0.9f * b.height);
        }
        else
        {
            // The lower row takes its place from box 0, which therefore has to be positioned
            // first. With boxes 100 high, it sits 50 + 55 = 105 lower, leaving a gap of 5.
            const Vec2 first = dayBoxes[0]->getPosition();
            dayBoxes[i]->setPosition(first.x + (i - 4) * 1.15f * b.width,
                                     first.y - b.height / 2 - 0.55f * b.height);
        }
        addChild(dayBoxes[i]);
        const Vec2 p = dayBoxes[i]->getPosition();

        auto* day = Label::create("Day " + MainstateManager::convertIntToString(i + 1), kFont, 23);
        day->setTextColor(Rgba(0, 0, 0, 255));
        day->setPosition(p.x, p.y + b.height / 2 - 25);
        addChild(day, 3);
        auto* coins = Label::create(
            MainstateManager::convertIntToString(daily::kBonusCoins[i]) + " Coins", kFont, 20);
        coins->setTextColor(Rgba(0, 0, 0, 255));
        coins->setPosition(p.x, p.y - b.height / 2 + 35);
        addChild(coins, 3);
    }

    // Depth 2 puts the marker over the boxes (0) and under their texts (3). It starts on box 0;
    // checkRewardDayStatus moves it.
    currentDayMarker = Sprite::create("art/daily_bonus_current_day.png");
    currentDayMarker->setPosition(dayBoxes[0]->getPosition());
    addChild(currentDayMarker, 2);

    collectButton =
        menus::imageButton("art/daily_bonus_collect_normal.png", "art/daily_bonus_collect_glow.png",
                           [this](Ref* s) { onCollectRewardButton(s); });
    collectButton->setPosition(container->getPositionX(),
                               bottom + 0.65f * collectButton->getContentSize().height);
    addChild(menus::menuOf({collectButton}), 3);

    // The same date both judges the claim and is stored with it.
    today = daily::localToday();
    return true;
}

void DailyRewardsMenu::onCollectRewardButton(Ref*)
{
    getDailyRewards();
    // The panel closes even when no reward was due.
    setVisible(false);
}

// With day 20000 and streak 3 stored, a claim on 20001 grants step index 3 (500 coins), one on
// 20002 starts again at index 0 (50 coins), and one on 20000 grants nothing and writes nothing.
void DailyRewardsMenu::getDailyRewards()
{
    const UserStats& stats = MainstateManager::getInstance()->userStats;
    lastClaimDay = stats.dailyRewardDay;
    streak = stats.dailyRewardStreak;
    const daily::Claim claim = daily::decideClaim(lastClaimDay, streak, today);
    if (claim.granted)
        collectReward(claim.stepIndex);
}

// Does not look at the date: whoever calls it has already decided that the step is due.
void DailyRewardsMenu::collectReward(int stepIndex)
{
    if (stepIndex < 0 || stepIndex >= daily::kSteps)
    {
        engine::log("DailyRewardsMenu: no step %d", stepIndex);
        return;
    }
    MainstateManager* state = MainstateManager::getInstance();
    // The claim first, then the coins: incrementCoins writes the user stats
    // once with both, so a stop never leaves the coins without the claim day
    // (a second reward the same day) nor the claim without its coins.
    state->userStats.dailyRewardStreak = stepIndex + 1;
    state->userStats.dailyRewardDay = today;
    state->userStats.dailyRewardTaken = true;
    state->incrementCoins(daily::kBonusCoins[stepIndex]);
}

// A stored streak of 3 marks box 3, the fourth, and 8 wraps to box 0. A negative streak leaves the
// marker where it is.
void DailyRewardsMenu::checkRewardDayStatus()
{
    const int stored = MainstateManager::getInstance()->userStats.dailyRewardStreak;
    if (stored < 0)
        return;
    currentDayMarker->setPosition(dayBoxes[daily::markerBox(stored)]->getPosition());
}
