// The playing eleven: the opening rows, exchanges by taps in either order, the
// keeper check and its notice, the ratings by role, and the ways out.
#include "PrematchFixture.h"
#include "prematch/PlayerSelectionState.h"
#include "prematch/PrematchRules.h"

using engine::Vec2;

class PlayerSelectionTest : public PrematchTest
{
protected:
    PlayerSelectionState* openEleven()
    {
        // India's squad: keepers at 3 and 12, batters at 0 to 2, 4 and 11, an
        // all-rounder at 13.
        setUpCupMatch(TOURNAMENT_WORLDCUP, TEAM_INDIA);
        openScreen(STATE_PLAYER_SELECTION);
        PlayerSelectionState* p = screen<PlayerSelectionState>();
        EXPECT_NE(p, nullptr);
        return p;
    }
    static void exchange(PlayerSelectionState* p, int elevenSlot, int reserveSlot)
    {
        tap(p->rowPoint(elevenSlot));
        tap(p->rowPoint(reserveSlot));
    }
    static std::vector<int> stored()
    {
        int eleven[11];
        manager()->getSelectedPlayers(eleven);
        return std::vector<int>(eleven, eleven + 11);
    }
};

TEST_F(PlayerSelectionTest, OpensWithTheFirstElevenAndFourReserves)
{
    PlayerSelectionState* p = openEleven();
    // India's squad file: name, role, and the rating each row shows (batters, keepers
    // and all-rounders their batting average, bowlers their bowling average).
    struct Row
    {
        const char* name;
        const char* role;
        bool battingShown;
        const char* batting;
        const char* bowling;
    };
    const Row rows[15] = {
        {"Halek Fena", "BA", true, "47.60", "10.00"},
        {"Hasor Wynmore", "BA", true, "48.90", "11.80"},
        {"Kanar Molstone", "BA", true, "49.00", "12.50"},
        {"Fasel Quinik", "WK", true, "46.40", "11.50"},
        {"Jorin Velard", "BA", true, "47.50", "17.60"},
        {"Mitan Quinbury", "AR", true, "39.20", "36.10"},
        {"Briward Wynard", "AR", true, "35.60", "41.30"},
        {"Vemin Wynbury", "BO", false, "19.90", "48.60"},
        {"Tasel Haskwick", "BO", false, "17.90", "45.80"},
        {"Dorven Molane", "BO", false, "19.80", "50.00"},
        {"Zodeth Velmore", "BO", false, "18.40", "46.20"},
        {"Bririn Wynro", "BA", true, "39.70", "11.30"},
        {"Hasor Velley", "WK", true, "37.40", "10.90"},
        {"Sevin Velik", "AR", true, "35.30", "36.10"},
        {"Calnar Tala", "BO", false, "14.70", "42.20"},
    };
    ASSERT_EQ(p->getUsedSlots(), 15);
    for (int s = 0; s < 15; ++s)
    {
        SCOPED_TRACE(s);
        const Row& r = rows[s];
        EXPECT_EQ(p->getSlotPlayer(s), s);
        EXPECT_EQ(p->getNameLabel(s)->getString(), r.name);
        EXPECT_EQ(p->getRoleLabel(s)->getString(), r.role);
        EXPECT_FALSE(p->isWobbling(s));
        EXPECT_EQ(p->getBattingLabel(s)->isVisible(), r.battingShown);
        EXPECT_EQ(p->getBowlingLabel(s)->isVisible(), !r.battingShown);
        EXPECT_EQ(p->getBattingLabel(s)->getString(), r.batting);
        EXPECT_EQ(p->getBowlingLabel(s)->getString(), r.bowling);
        // Role 120 points left of the row's right edge, the rating 80 left of the role.
        const engine::Rect row = p->getRow(s)->getBoundingBox();
        engine::Label* role = p->getRoleLabel(s);
        const Vec2 roleAt = role->getParent()->convertToWorldSpace(role->getPosition());
        const Vec2 rowRight =
            p->getRow(s)->getParent()->convertToWorldSpace(Vec2(row.getMaxX(), row.getMidY()));
        EXPECT_NEAR(rowRight.x - roleAt.x, 120, 0.5);
        EXPECT_NEAR(role->getPositionX() - role->getContentSize().width / 2 -
                        p->getBattingLabel(s)->getPositionX(),
                    80, 0.5);
    }
    // Whatever the role's letters, the ratings of the eleven stand in one column.
    for (int s = 1; s < 11; ++s)
        EXPECT_NEAR(p->getBattingLabel(s)->getPositionX(), p->getBattingLabel(0)->getPositionX(),
                    0.01f)
            << s;
    EXPECT_FALSE(p->getHighlight()->isVisible());
    EXPECT_FALSE(p->getKeeperNotice()->isVisible());
    EXPECT_EQ(p->getCoinsText(), std::to_string(manager()->getUserEarnedCoins()));
}

TEST_F(PlayerSelectionTest, AnExchangeWorksInEitherOrderAndTwiceRestores)
{
    PlayerSelectionState* p = openEleven();
    const auto squad = manager()->getUserteamData();

    // Row 2, then row 5 (the pick is replaced), then the second reserve.
    tap(p->rowPoint(2));
    EXPECT_EQ(p->getPickedElevenSlot(), 2);
    EXPECT_TRUE(p->getHighlight()->isVisible());
    EXPECT_TRUE(p->isWobbling(11));
    EXPECT_FALSE(p->isWobbling(2));
    tap(p->rowPoint(5));
    EXPECT_EQ(p->getPickedElevenSlot(), 5);
    tap(p->rowPoint(12));
    EXPECT_EQ(p->getSlotPlayer(5), 12);
    EXPECT_EQ(p->getSlotPlayer(12), 5);
    EXPECT_EQ(p->getSlotPlayer(2), 2);
    EXPECT_EQ(p->getNameLabel(5)->getString(), squad[12].name);
    EXPECT_EQ(p->getNameLabel(12)->getString(), squad[5].name);
    EXPECT_EQ(p->getRoleLabel(5)->getString(), squad[12].playerRole);
    EXPECT_EQ(p->getPickedElevenSlot(), -1);
    EXPECT_EQ(p->getPickedReserveSlot(), -1);
    EXPECT_FALSE(p->getHighlight()->isVisible());
    for (int s = 0; s < 15; ++s)
    {
        EXPECT_FALSE(p->isWobbling(s));
        EXPECT_EQ(p->getRow(s)->getRotation(), 0);
    }

    // Reserve first, then the row of the eleven: the same exchange back.
    tap(p->rowPoint(12));
    EXPECT_TRUE(p->isWobbling(0));
    tap(p->rowPoint(5));
    for (int s = 0; s < 15; ++s) EXPECT_EQ(p->getSlotPlayer(s), s);
    EXPECT_TRUE(logged("after swap value1 5=5 value2 12=12"));
}

TEST_F(PlayerSelectionTest, NextStoresTheElevenInSlotOrderAndLeavesOnce)
{
    PlayerSelectionState* p = openEleven();
    exchange(p, 4, 13);
    tapItem(p->getNextButton());
    EXPECT_EQ(stored(), (std::vector<int>{0, 1, 2, 3, 13, 5, 6, 7, 8, 9, 10}));
    const auto squad = manager()->getUserteamData();
    EXPECT_EQ(manager()->getSelectedPlayersData()[4].name, squad[13].name);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(p->getNextButton()->isEnabled());
    // Next again, Back, the back key: nothing more.
    p->onNextButton(nullptr);
    tapItem(p->getBackButton());
    backKey();
    EXPECT_EQ(switches(), std::vector<int>{STATE_TOSS_SELECTION});
    // Rows still react, but what Next stored stays.
    exchange(p, 0, 11);
    EXPECT_EQ(stored(), (std::vector<int>{0, 1, 2, 3, 13, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PlayerSelectionTest, WithoutAKeeperNextShowsTheNoticeUntilOneComesIn)
{
    PlayerSelectionState* p = openEleven();
    exchange(p, 3, 11);  // the keeper out, a batter in; the other keeper stays a reserve
    tapItem(p->getNextButton());
    EXPECT_TRUE(p->getKeeperNotice()->isVisible());
    EXPECT_EQ(p->getKeeperNotice()->getString(), "Select A Wicket Keeper");
    EXPECT_GT(p->getKeeperNotice()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(p->getNextButton()->isEnabled());
    EXPECT_TRUE(switches().empty());

    exchange(p, 0, 12);  // the reserve keeper joins the eleven
    EXPECT_FALSE(p->getKeeperNotice()->isVisible());
    tapItem(p->getNextButton());
    EXPECT_EQ(switches(), std::vector<int>{STATE_TOSS_SELECTION});
    EXPECT_EQ(stored()[0], 12);
    EXPECT_EQ(stored()[3], 11);
}

TEST_F(PlayerSelectionTest, OnlyRowsTheListShowsCanBePicked)
{
    PlayerSelectionState* p = openEleven();
    engine::ui::ScrollView* list = p->getList();
    // Row 10 lies below the list's window until the list is scrolled.
    const Vec2 hidden = p->rowPoint(10);
    ASSERT_FALSE(list->hitTest(hidden));
    tap(hidden);
    EXPECT_EQ(p->getPickedElevenSlot(), -1);

    // Dragged up by its rows, the list brings row 10 into view.
    const Vec2 from = p->rowPoint(4);
    drag(from, from + Vec2(0, 400));
    frames(30);
    ASSERT_TRUE(list->hitTest(p->rowPoint(10)));
    tap(p->rowPoint(10));
    EXPECT_EQ(p->getPickedElevenSlot(), 10);
}

TEST_F(PlayerSelectionTest, BackReturnsToTheHubOnce)
{
    PlayerSelectionState* p = openEleven();
    tapItem(p->getBackButton());
    tapItem(p->getNextButton());
    backKey();
    EXPECT_EQ(switches(), std::vector<int>{STATE_TOURNAMENT_MENU});
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(p->getBackButton()->isEnabled());
}

TEST_F(PlayerSelectionTest, TheBackKeyReturnsToTheHubWithoutASound)
{
    PlayerSelectionState* p = openEleven();
    backKey();
    backKey();
    EXPECT_EQ(switches(), std::vector<int>{STATE_TOURNAMENT_MENU});
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(p->getBackButton()->isEnabled());
}
