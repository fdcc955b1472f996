#pragma once
// The daily bonus panel: eight boxes for the eight steps of the streak, a mark
// on the step that is due and one collect button. A plain node, meant to be
// added to a screen; nothing in the game opens it yet.
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class DailyRewardsMenu : public engine::Node
{
public:
    static DailyRewardsMenu* create();
    ~DailyRewardsMenu() override;
    bool init() override;

    void onCollectRewardButton(engine::Ref* sender);
    void getDailyRewards();
    void collectReward(int stepIndex);
    void checkRewardDayStatus();

    // Today's date (days since 1 January 1970), read when the panel is built;
    // tests set it.
    void setToday(int date) { today = date; }
    int getToday() const { return today; }

    // ---- for tests and screenshots -----------------------------------------------
    engine::Sprite* getContainer() const { return container; }
    engine::Sprite* getDayBox(int i) const { return dayBoxes[i]; }
    engine::Sprite* getMarker() const { return currentDayMarker; }
    engine::MenuButton* getCollectButton() const { return collectButton; }

private:
    engine::Sprite* container = nullptr;
    int lastClaimDay = 0;
    int today = 0;
    int streak = 0;
    engine::Sprite* dayBoxes[8] = {};
    engine::Sprite* currentDayMarker = nullptr;
    engine::MenuButton* collectButton = nullptr;
};
