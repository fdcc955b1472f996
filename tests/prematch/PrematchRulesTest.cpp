// The pre-match rules on their own: the cups' team lists, which row a release
// picks, the toss, the keeper check, the ratings a row shows and where each
// game mode goes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "competitions/TournamentManager.h"
#include "prematch/PrematchRules.h"

using namespace prematch;

// Oman and Kenya are passed in as qualifier and participant, and neither appears in the result: a
// quick match ignores both lists. The order matters as much as the names, because later code
// speaks of teams by row, for example row 1 for England and row 2 for Afghanistan.
TEST(PrematchRules, QuickMatchOffersTheEightTeamsInRowOrder)
{
    const std::vector<int> teams = teamSelectionList(QUICK_PLAY, {TEAM_OMAN}, {TEAM_KENYA});
    EXPECT_EQ(teams,
              (std::vector<int>{TEAM_INDIA, TEAM_ENGLAND, TEAM_AFGHANISTAN, TEAM_IRELAND,
                                TEAM_SRILANKA, TEAM_WESTINDIES, TEAM_ZIMBABWE, TEAM_PAKISTAN}));
}

TEST(PrematchRules, ACupListsQualifiersFirstAndNoPlaceholders)
{
    // The schedule is built before the two lists are read, so that both belong to this cup.
    TournamentManager* cup = TournamentManager::getInstance();
    cup->createT20WorldCup2016Schedule();
    const auto qualifiers = cup->getQualifierParticipants();
    const auto participants = cup->getParticipants();
    const std::vector<int> teams =
        teamSelectionList(TOURNAMENT_T20WORLDCUP_2016, qualifiers, participants);
    // This check is fatal because the loop below indexes teams by the qualifiers' places and would
    // read past the end of a list that came out too short.
    ASSERT_EQ(teams.size(), 16u);
    for (size_t i = 0; i < qualifiers.size(); ++i) EXPECT_EQ(teams[i], qualifiers[i]);
    for (int id : teams)
    {
        EXPECT_NE(id, TEAM_QUALIFIER_A1);
        EXPECT_NE(id, TEAM_QUALIFIER_B1);
        EXPECT_NE(id, TEAM_TBD);
    }
    // Placeholders are dropped wherever they stand; real teams keep their order.
    EXPECT_EQ(teamSelectionList(TOURNAMENT_ASIACUP, {},
                                {TEAM_INDIA, TEAM_TBD, TEAM_QUALIFIER_A1, TEAM_PAKISTAN}),
              (std::vector<int>{TEAM_INDIA, TEAM_PAKISTAN}));
}

TEST(PrematchRules, AReleasePicksTheRowUnderItOrNone)
{
    struct Case
    {
        float y;
        int rows;
        int row;
    };
    // y is measured upwards from the bottom of the list and a row is 82 high, so 8 rows reach 656
    // and 16 rows reach 1312. The row is the distance from the top divided by 82: 655.9 lies 0.1
    // down and gives row 0, 574.1 lies 81.9 down and is still row 0, 573.9 lies 82.1 down and
    // gives row 1. A y of exactly 0 already counts as below the last row.
    const Case cases[] = {
        {655.9f, 8, 0},
        {574.1f, 8, 0},
        {573.9f, 8, 1},
        {0.1f, 8, 7},
        {1311.0f, 16, 0},
        {1.0f, 16, 15},
        // Pulled past the ends of the list: above the first row or below the last.
        {656.1f, 8, -1},
        {900.0f, 8, -1},
        {0.0f, 8, -1},
        {-40.0f, 8, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(teamRowAt(c.y, c.rows), c.row) << c.y;

    // A touch is a tap while it moves less than 20 in either direction: 19.9 up or down passes,
    // exactly 20 does not.
    EXPECT_TRUE(isTap(300, 319.9f));
    EXPECT_TRUE(isTap(300, 280.1f));
    EXPECT_FALSE(isTap(300, 320));
    EXPECT_FALSE(isTap(300, 250));
}

TEST(PrematchRules, TheCoinDecidesWhoWins)
{
    // Draw 0 falls heads and draw 1 tails. The second argument is the user's call, true for heads,
    // and the user wins when call and coin agree, so a call of tails wins on draw 1.
    EXPECT_TRUE(decideToss(0, true).fellHeads);
    EXPECT_TRUE(decideToss(0, true).userWon);
    EXPECT_FALSE(decideToss(0, false).userWon);
    EXPECT_FALSE(decideToss(1, true).fellHeads);
    EXPECT_FALSE(decideToss(1, true).userWon);
    EXPECT_TRUE(decideToss(1, false).userWon);
    // The computer bowls on draws 5 to 10 and bats on 0 to 4.
    EXPECT_FALSE(computerChoosesToBowl(4));
    EXPECT_TRUE(computerChoosesToBowl(5));
    EXPECT_TRUE(computerChoosesToBowl(10));
}

TEST(PrematchRules, TheCoinIsFairOverManySeeds)
{
    // Each seed gives only its first draw, so a coin that leans to one side right after seeding
    // shows up here. With 4000 fair tosses the standard deviation of the share is about 0.008,
    // which leaves the 0.03 tolerance nearly four times as wide.
    const int seeds = 4000;
    int heads = 0;
    for (int seed = 1; seed <= seeds; ++seed)
    {
        std::srand(static_cast<unsigned>(seed));
        if (decideToss(drawCoin(), true).fellHeads)
            ++heads;
    }
    const double share = static_cast<double>(heads) / seeds;
    EXPECT_NEAR(share, 0.5, 0.03);
    // One unseeded run of many tosses too.
    std::srand(12345);
    heads = 0;
    // The comparison adds 1 for a draw of the lowest value and 0 otherwise.
    for (int i = 0; i < seeds; ++i) heads += drawCoin() == kCoinDrawLowest;
    EXPECT_NEAR(static_cast<double>(heads) / seeds, 0.5, 0.03);
}

namespace {
// Sets just the name, role and bowling type; other fields keep their defaults. A type of "NA"
// means the player has no bowling style.
PLayerDetails player(const char* role, const char* type = "NA")
{
    PLayerDetails p;
    p.name = role;
    p.playerRole = role;
    p.bowlType = type;
    return p;
}
}  // namespace

TEST(PrematchRules, OnlyAKeeperAmongTheElevenCounts)
{
    // The eleven holds indices into this squad of 15, so a keeper counts only when one of the
    // eleven indices points at him.
    std::vector<PLayerDetails> squad(15, player("BA"));
    auto eleven = firstEleven();
    EXPECT_FALSE(elevenHasKeeper(squad, eleven.data()));
    squad[12] = player("WK");  // a reserve
    EXPECT_FALSE(elevenHasKeeper(squad, eleven.data()));
    eleven[4] = 12;
    EXPECT_TRUE(elevenHasKeeper(squad, eleven.data()));
    // Indices outside the squad are nobody, not a crash.
    eleven[4] = 40;
    // Overwriting place 4 has also taken the keeper at 12 out again, so the answer is false once
    // 40 and -1 are skipped.
    eleven[5] = -1;
    EXPECT_FALSE(elevenHasKeeper(squad, eleven.data()));
}

TEST(PrematchRules, ARowShowsTheRatingThatFitsTheRole)
{
    struct Case
    {
        PLayerDetails p;
        ShownRating onBuild;
        // The rating after a refresh of a row that was showing bowling. It can differ from the
        // first build: a BO without a bowling type starts with no rating and then shows batting.
        ShownRating onRefreshFromBowling;
    };
    const Case cases[] = {
        {player("BA"), ShownRating::BATTING, ShownRating::BATTING},
        {player("AR", "M"), ShownRating::BATTING, ShownRating::BATTING},
        {player("WK"), ShownRating::BATTING, ShownRating::BATTING},
        {player("BO", "OB"), ShownRating::BOWLING, ShownRating::BOWLING},
        {player("BO", "NA"), ShownRating::NONE, ShownRating::BATTING},
        {player("XX", "M"), ShownRating::NONE, ShownRating::BOWLING},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ratingShownOnBuild(c.p), c.onBuild) << c.p.playerRole;
        EXPECT_EQ(ratingShownOnRefresh(c.p, ShownRating::BOWLING), c.onRefreshFromBowling)
            << c.p.playerRole;
    }
    // The order counts: the squad sheet puts the first picture at the row's right end and the
    // second further in.
    EXPECT_EQ(rolePictures("AR"), (std::vector<std::string>{"art/batting.png", "art/bowling.png"}));
    EXPECT_EQ(rolePictures("BO"), (std::vector<std::string>{"art/bowling.png"}));
    EXPECT_EQ(rolePictures("BA"), (std::vector<std::string>{"art/batting.png"}));
    EXPECT_EQ(rolePictures("WK"), (std::vector<std::string>{"art/wicket_keeper.png"}));
    EXPECT_TRUE(rolePictures("").empty());
}

TEST(PrematchRules, EachModeHasItsWayOn)
{
    struct Case
    {
        int mode;
        int elevenBack, resume, restart, resumeBack;
        bool banner;
    };
    // Quick play and the cups share the restart and resume-back states but differ in the other
    // two; the series have their own in all four columns. Only quick play goes back without a
    // banner.
    const Case cases[] = {
        {QUICK_PLAY, 4, 9, 29, 28, false},
        {TOURNAMENT_WC_T20, 14, 14, 29, 28, true},
        {TOURNAMENT_WORLDCUP, 14, 14, 29, 28, true},
        {TOURNAMENT_T20WORLDCUP_2016, 14, 14, 29, 28, true},
        {TOURNMENT_IPL2016, 14, 14, 29, 28, true},
        {SERIES_INDIA_SOUTHAFRICA, 15, 15, 13, 12, true},
        {SERIES_AFGHANISTAN_ZIMBABWE, 15, 15, 13, 12, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(playingElevenBackState(c.mode), c.elevenBack) << c.mode;
        EXPECT_EQ(resumeNextState(c.mode), c.resume) << c.mode;
        EXPECT_EQ(restartNextState(c.mode), c.restart) << c.mode;
        EXPECT_EQ(resumeBackState(c.mode), c.resumeBack) << c.mode;
        EXPECT_EQ(resumeBackShowsBanner(c.mode), c.banner) << c.mode;
    }
    // The name carries no extension; the file on disk is ipl_mumbai.bin.
    EXPECT_EQ(ownTeamRecordName(TEAM_MUMBAI), "ipl_mumbai");
}
