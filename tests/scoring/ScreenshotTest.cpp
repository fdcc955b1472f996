// Pictures of every score screen at 1280x720 with a full eleven of long names,
// drawn through the SDL software backend into build/screenshots/scoring/. Each
// screen's texts must be whole on the screen, inside the picture they are written
// on, off the frames of the panels they stand on, and clear of each other (long
// names are shrunk to their place), and the
// totals read as the innings stands; a person looks at the pictures as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "PanelFrames.h"
#include "ScoringFixture.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "scoring/EndOfTheOver.h"
#include "scoring/MatchSummaryState.h"
#include "scoring/ScoreBar.h"
#include "scoring/ScoreCard.h"
#include "sdl/SdlBackend.h"

namespace {
class ScoringScreenshotTest : public ScoringPictureTest
{
protected:
    // A whole match's figures: the user batted first and lost all ten, the
    // computer chased with four down.
    void fillMatch()
    {
        PlayerStats* u = userStats();
        PlayerStats* a = aiStats();
        const int outTypes[] = {7, 6, 21, 9, 7, 7, 6, 21, 7, 6};
        for (int i = 0; i < 11; ++i)
        {
            u[i].battingStatus = i < 10 ? 0 : 1;
            u[i].runs = i == 0 ? 104 : (i * 13) % 47;
            u[i].ballsFaced = u[i].runs + 3;
            u[i].outType = i < 10 ? outTypes[i] : 0;
            u[i].bowledBy = 5 + i % 6;
            u[i].caughtBy = (i * 3) % 11;
            a[i].battingStatus = i < 4 ? 0 : (i < 6 ? 1 : 2);
            a[i].runs = i < 6 ? 20 + i * 9 : 0;
            a[i].ballsFaced = i < 6 ? 15 + i * 4 : 0;
            a[i].outType = i < 4 ? outTypes[i] : 0;
            a[i].bowledBy = 6 + i % 5;
            a[i].caughtBy = i;
        }
        for (int i = 5; i < 11; ++i)
        {
            a[i].ballsBowled = i == 10 ? 17 : 18;
            a[i].runsGiven = 14 + i * 3;
            a[i].wicketsTaken = i % 3;
        }
        for (int i = 6; i < 11; ++i)
        {
            u[i].ballsBowled = i == 7 ? 16 : 24;
            u[i].runsGiven = 20 + i * 2;
            u[i].wicketsTaken = i % 2;
        }
    }

    static engine::Rect worldBox(const engine::Node* n)
    {
        const engine::Size s = n->getContentSize();
        const engine::Vec2 a = n->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = n->convertToWorldSpace(engine::Vec2(s.width, s.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                            std::fabs(b.y - a.y));
    }

    // Every text that shows is whole on the screen and inside the picture it is
    // written on (its nearest drawn ancestor: the row, the box, the panel), so a
    // long name shrunk to its place passes and one running over its neighbour's
    // place does not.
    void expectTextsFit(engine::Node* layer, const std::string& name)
    {
        const engine::Size win = director()->getWinSize();
        const engine::Rect window(-1, -1, win.width + 2, win.height + 2);
        std::vector<std::pair<std::string, engine::Rect>> texts;
        // A list clips its rows: a row scrolled away is not on the screen.
        std::function<void(engine::Node*, const engine::Sprite*, bool)> walk =
            [&](engine::Node* n, const engine::Sprite* under, bool inList) {
                if (!n->isVisible())
                    return;
                inList = inList || dynamic_cast<engine::ui::ScrollView*>(n) != nullptr;
                if (auto* label = dynamic_cast<engine::Label*>(n))
                {
                    const engine::Rect box = worldBox(label);
                    const std::string& text = label->getString();
                    if (text.find_first_not_of(' ') != std::string::npos && box.size.width > 0)
                    {
                        auto inside = [](const engine::Rect& outer, const engine::Rect& r) {
                            return r.getMinX() >= outer.getMinX() - 1 &&
                                   r.getMaxX() <= outer.getMaxX() + 1 &&
                                   r.getMinY() >= outer.getMinY() - 1 &&
                                   r.getMaxY() <= outer.getMaxY() + 1;
                        };
                        texts.push_back({text, box});
                        EXPECT_TRUE(inList || inside(window, box))
                            << name << ": \"" << label->getString() << "\" leaves the screen";
                        if (under)
                        {
                            EXPECT_TRUE(inside(worldBox(under), box))
                                << name << ": \"" << label->getString()
                                << "\" runs out of its picture";
                        }
                    }
                }
                auto* sprite = dynamic_cast<engine::Sprite*>(n);
                for (engine::Node* c : n->getChildren()) walk(c, sprite ? sprite : under, inList);
            };
        walk(layer, nullptr, false);
        // No two texts are written over each other.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
            {
                const engine::Rect& a = texts[i].second;
                const engine::Rect& b = texts[j].second;
                const bool overlap = a.getMinX() < b.getMaxX() - 1 &&
                                     b.getMinX() < a.getMaxX() - 1 &&
                                     a.getMinY() < b.getMaxY() - 1 && b.getMinY() < a.getMaxY() - 1;
                EXPECT_FALSE(overlap) << name << ": \"" << texts[i].first << "\" and \""
                                      << texts[j].first << "\" overlap";
            }
    }

    // `checked`: the part of the picture whose texts are checked (the whole layer
    // unless given; a panel drawn over the score bar hides the bar's texts).
    void shoot(engine::Node* layer, const std::string& name, engine::Node* checked = nullptr)
    {
        if (!layer->getParent())
            show(layer);
        frames(2);
        expectTextsFit(checked ? checked : layer, name);
        for (const std::string& line : panelframes::crossings(checked ? checked : layer))
            ADD_FAILURE() << name << ": " << line;
        const std::string path = (folder / (name + ".png")).string();
        ASSERT_TRUE(backend_.saveScreenshot(path)) << path;
        auto* img = new engine::Image();
        ASSERT_TRUE(img->initWithImageFile(path));
        EXPECT_EQ(img->getWidth(), static_cast<int>(director()->getFrameSize().width));
        EXPECT_EQ(img->getHeight(), static_cast<int>(director()->getFrameSize().height));
        img->release();
    }
};
}  // namespace

TEST_F(ScoringScreenshotTest, EveryScoreScreenWithLongNames)
{
    fillMatch();
    manager()->setIsUserBatting(true);
    port.runs = 212;
    port.wickets = 10;
    port.balls = 113;
    port.extras = 11;
    for (int w = 0; w < 10; ++w) port.fow[w] = 20 * w + 15;
    const std::vector<std::string> names = longNames("Wickramasinghe");
    port.batsman[0] = names[9];
    port.batsman[1] = names[10];
    port.batsmanRuns[0] = 27;
    port.batsmanRuns[1] = 108;
    port.bowler = longNames("Gurbazkhel")[8];
    port.overRuns = 11;
    port.overWickets = 1;
    port.speed = 138.4f;
    port.overBalls = {"1", "4", "wd", "W", "6", "Nb", "2"};

    ScoreCard* card = ScoreCard::create();
    card->updateScorecard(SCORECARD_FROM_INNINGS_OVER, SCORECARD_ALL);
    shoot(card, "scorecard_batting");
    // 212 for 10 from 113 balls: 18 overs and 5 balls.
    EXPECT_EQ(card->getTotalLabel()->getString(), "212 - 10");
    EXPECT_EQ(card->getOversLabel()->getString(), "18.5");
    EXPECT_EQ(card->getExtrasLabel()->getString(), "11");
    card->onRightArrowBtn(nullptr);
    shoot(card, "scorecard_bowling");

    EndOfTheOver* over = EndOfTheOver::create();
    over->enableEndoftheOver();
    shoot(over, "end_of_over");
    EXPECT_EQ(over->getScoreLabel()->getString(), "212/10");
    EXPECT_EQ(over->getOversLabel()->getString(), "18.5");
    EXPECT_EQ(over->getOverFiguresLabel()->getString(), "11/1");

    auto* pitch = engine::Layer::create();
    ScoreBar* bar = ScoreBar::create();
    pitch->addChild(bar);
    bar->updateScorebar();
    shoot(pitch, "score_bar_names");
    EXPECT_EQ(bar->getScoreLabel()->getString(), "212/10");
    EXPECT_EQ(bar->getOversLabel()->getString(), "Overs 18.5");
    bar->updateScorebar();
    shoot(pitch, "score_bar");

    // The pickers in the middle of the innings.
    for (int i = 0; i < 11; ++i) userStats()[i].battingStatus = i < 3 ? 0 : (i < 5 ? 1 : 2);
    BatsmanSelectionState* batsmen = BatsmanSelectionState::create();
    batsmen->enableBatsmanSelection();
    shoot(batsmen, "batsman_picker");

    manager()->setIsUserBatting(false);
    BowlerSelectionState* bowlers = BowlerSelectionState::create();
    bowlers->enableBowlerSelection();
    shoot(bowlers, "bowler_picker");
}

TEST_F(ScoringScreenshotTest, SecondInningsScorecardAndTheSummaries)
{
    fillMatch();
    InningStats& first = manager()->currentMatchRms.inningStats[0];
    first = InningStats();
    first.runs = 212;
    first.wickets = 10;
    first.balls = 113;
    first.extras = 11;
    for (int w = 0; w < 10; ++w) first.fallOfWickets[w] = 20 * w + 15;
    InningStats& second = manager()->currentMatchRms.inningStats[1];
    second = InningStats();
    second.runs = 213;
    second.wickets = 4;
    second.balls = 108;
    for (int w = 0; w < 10; ++w) second.fallOfWickets[w] = w < 4 ? 40 * w + 30 : -1;
    PlayerStats keepUser[11], keepAi[11];
    for (int i = 0; i < 11; ++i)
    {
        keepUser[i] = userStats()[i];
        keepAi[i] = aiStats()[i];
    }
    manager()->currentMatchRms.selectedPlayerTeam = TEAM_INDIA;
    manager()->currentMatchRms.selectedOpponentTeam = TEAM_PAKISTAN;
    manager()->currentMatchRms.userSelectedOvers = 20;
    manager()->loadCurrentMatchRms();
    for (int i = 0; i < 11; ++i)
    {
        userStats()[i] = keepUser[i];
        aiStats()[i] = keepAi[i];
    }
    manager()->setIsUserBatting(true);
    MatchSummaryState* brk = MatchSummaryState::create();
    shoot(brk, "summary_break");

    manager()->incrementInningIndex();
    manager()->setIsUserBatting(false);
    port.runs = 213;
    port.wickets = 4;
    port.balls = 108;
    ScoreCard* card = ScoreCard::create();
    card->updateScorecard(SCORECARD_FROM_INNINGS_OVER, SCORECARD_ALL);
    card->onRightArrowBtn(nullptr);
    card->onRightArrowBtn(nullptr);
    shoot(card, "scorecard_first_innings_batting");
    card->onRightArrowBtn(nullptr);
    shoot(card, "scorecard_first_innings_bowling");

    // The chase on the score bar: close enough for the banner.
    port.runs = 205;
    port.balls = 116;
    auto* pitch = engine::Layer::create();
    ScoreBar* bar = ScoreBar::create();
    pitch->addChild(bar);
    bar->updateScorebar();
    shoot(pitch, "score_bar_chase");

    MatchSummaryState* end = MatchSummaryState::create();
    shoot(end, "summary_end");
    EXPECT_FALSE(end->getUserWon());
}

// The same screens on an 800x480 device, where the design area is 1280x768.
TEST_F(ScoringScreenshotTest, TallerDesignAreaOfAnEightHundredByFourEightyDevice)
{
    backend_.close();
    director()->setFrameSize(800, 480);
    director()->setDesignResolutionSize(1280, 768, engine::ResolutionPolicy::SHOW_ALL);
    ASSERT_TRUE(backend_.openOffscreen(800, 480));
    backend_.attachToDirector();
    fillMatch();
    manager()->setIsUserBatting(true);
    port.runs = 150;
    port.wickets = 6;
    port.balls = 100;
    port.batsman[0] = longNames("Wickramasinghe")[6];
    port.batsman[1] = longNames("Wickramasinghe")[10];
    port.bowler = longNames("Gurbazkhel")[8];

    ScoreCard* card = ScoreCard::create();
    card->updateScorecard(SCORECARD_FROM_WICKET, SCORECARD_ALL);
    shoot(card, "small_scorecard");
    EXPECT_EQ(card->getTotalLabel()->getString(), "150 - 6");
    EXPECT_EQ(card->getOversLabel()->getString(), "16.4");
    auto* pitch = engine::Layer::create();
    ScoreBar* bar = ScoreBar::create();
    pitch->addChild(bar);
    bar->updateScorebar();
    EndOfTheOver* over = EndOfTheOver::create();
    pitch->addChild(over);
    over->enableEndoftheOver();
    shoot(pitch, "small_end_of_over", over);
    BatsmanSelectionState* batsmen = BatsmanSelectionState::create();
    batsmen->enableBatsmanSelection();
    shoot(batsmen, "small_batsman_picker");
    MatchSummaryState* summary = MatchSummaryState::create();
    shoot(summary, "small_summary");
}

// Every score-bar label shows its whole current text at each frame size: the ink
// drawn on the screen spans what the label's own picture spans, after the text
// grew from its creation text ("AFG 10/0", "Req.RR :17.00", "Speed :157.64Kmph").
TEST_F(ScoringScreenshotTest, EveryScoreBarLabelIsDrawnAsWideAsItsTextAtEachFrameSize)
{
    struct FrameSize
    {
        int w, h;
    };
    for (const FrameSize size : {FrameSize{1280, 720}, FrameSize{2400, 1080}, FrameSize{1024, 768}})
    {
        backend_.close();
        director()->setFrameSize(static_cast<float>(size.w), static_cast<float>(size.h));
        director()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
        ASSERT_TRUE(backend_.openOffscreen(size.w, size.h));
        backend_.attachToDirector();
        manager()->setIsUserBatting(true);
        manager()->currentMatchRms.inningStats[0].runs = 250;
        manager()->setUserSelectedOvers(20);
        manager()->incrementInningIndex();  // the chase: five information items
        port.runs = 9;
        port.balls = 7;
        port.batsman[0] = "Opener One";
        port.batsman[1] = "Opener Two";
        port.bowler = "Quick Bowler";
        port.speed = 157.64f;
        auto* pitch = engine::Layer::create();
        ScoreBar* bar = ScoreBar::create();
        pitch->addChild(bar);
        show(pitch);
        bar->updateScorebar();
        frames(3);
        port.runs = 178;  // the score grows past its first width
        port.wickets = 7;
        const float scale = std::min(size.w / 1280.0f, size.h / 720.0f);
        const float offX = (size.w - 1280 * scale) / 2, offY = (size.h - 720 * scale) / 2;
        for (int refresh = 0; refresh < 5; ++refresh)
        {
            bar->updateScorebar();
            frames(3);  // steady: drawn from the renderer's tinted copies
            std::vector<unsigned char> rgba;
            int w = 0, h = 0;
            ASSERT_TRUE(backend_.readPixels(rgba, w, h));
            for (engine::Label* label :
                 {bar->getSideLabel(), bar->getScoreLabel(), bar->getOversLabel(),
                  bar->getInfoLabel(), bar->getSecondLabel()})
            {
                const engine::Texture2D* t = label->getTexture();
                if (!t)
                    continue;
                // Ink columns of the label's own picture, in frame pixels.
                const std::vector<unsigned char>& px = t->getPixels();
                int first = -1, last = -1;
                for (int x = 0; x < t->getPixelsWide(); ++x)
                    for (int y = 0; y < t->getPixelsHigh(); ++y)
                        if (px[static_cast<std::size_t>((y * t->getPixelsWide() + x) * 4 + 3)] >
                            200)
                        {
                            first = first < 0 ? x : first;
                            last = x;
                            break;
                        }
                ASSERT_GE(first, 0) << label->getString();
                const engine::Rect box = worldBox(label);
                // The label's picture is rendered at the output's scale: its
                // pixels to points, then to frame pixels.
                const float texScale =
                    static_cast<float>(t->getPixelsWide()) / label->getContentSize().width;
                const float k = box.size.width / label->getContentSize().width / texScale * scale;
                const int wantLeft = static_cast<int>(offX + box.origin.x * scale + first * k);
                const int wantRight = static_cast<int>(offX + box.origin.x * scale + last * k);
                // Ink drawn on the screen inside the label's rows: the text's colour
                // (black or white) against the bar's blue.
                const int top =
                    static_cast<int>(size.h - offY - (box.origin.y + box.size.height) * scale);
                const int bottom = static_cast<int>(size.h - offY - box.origin.y * scale);
                const engine::Rgb ink = label->getColor();
                int drawnLeft = -1, drawnRight = -1;
                const int boxLeft = static_cast<int>(offX + box.origin.x * scale);
                const int boxRight =
                    static_cast<int>(offX + (box.origin.x + box.size.width) * scale);
                for (int x = std::max(0, boxLeft); x <= std::min(w - 1, boxRight); ++x)
                    for (int y = std::max(0, top); y < std::min(h, bottom); ++y)
                    {
                        const unsigned char* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
                        if (std::abs(p[0] - ink.r) + std::abs(p[1] - ink.g) +
                                std::abs(p[2] - ink.b) <
                            90)
                        {
                            drawnLeft = drawnLeft < 0 ? x : drawnLeft;
                            drawnRight = x;
                            break;
                        }
                    }
                EXPECT_NEAR(drawnLeft, wantLeft, 3)
                    << label->getString() << " at " << size.w << "x" << size.h;
                EXPECT_NEAR(drawnRight, wantRight, 3)
                    << label->getString() << " at " << size.w << "x" << size.h;
            }
        }
        pitch->removeFromParent();
    }
}

// The longest over the score bar lists (nine entries, all extras and
// wickets) and the longest names stand clear of the information line beside
// them: the second line is drawn smaller, never into "Extras".
TEST_F(ScoringScreenshotTest, TheSecondLineEndsClearOfTheInformationLine)
{
    manager()->setIsUserBatting(true);
    port.balls = 40;
    port.extras = 17;
    port.speed = 157.64f;
    port.batsman[0] = longNames("Wickramasinghe")[2];
    port.batsman[1] = longNames("Wickramasinghe")[4];
    port.bowler = longNames("Gurbazkhel")[2];
    port.overBalls = {"Nb", "wd", "Nb", "wd", "W", "Nb", "wd", "Nb", "W"};
    auto* pitch = engine::Layer::create();
    ScoreBar* bar = ScoreBar::create();
    pitch->addChild(bar);
    show(pitch);
    for (int refresh = 0; refresh < 15; ++refresh)
    {
        bar->updateScorebar();
        const engine::Rect second = worldBox(bar->getSecondLabel());
        const engine::Rect info = worldBox(bar->getInfoLabel());
        if (bar->getSecondLabel()->getString().empty())
            continue;
        EXPECT_LE(second.getMaxX(), info.getMinX() - 10)
            << "\"" << bar->getSecondLabel()->getString() << "\" runs into \""
            << bar->getInfoLabel()->getString() << "\"";
    }
    shoot(pitch, "score_bar_long_over");
}
