// The end-of-over panel keeps the places its layout gives at the design size
// of 1280x720, whatever its art: the title bar on the frame's top edge, the
// footer 5 points above its bottom edge, the two boxes beside the board's
// centre, the last over's box under them, and each text at its offset in its
// box. The art may change its pictures' sizes; these places follow them.
#include <gtest/gtest.h>

#include "PanelFrames.h"
#include "ScoringFixture.h"
#include "scoring/EndOfTheOver.h"

namespace {
class PanelPositionsTest : public ScoringTest
{
};

void expectAt(const engine::Node* n, float x, float y, const char* what)
{
    ASSERT_NE(n, nullptr) << what;
    EXPECT_NEAR(n->getPositionX(), x, 0.01f) << what;
    EXPECT_NEAR(n->getPositionY(), y, 0.01f) << what;
}
}  // namespace

TEST_F(PanelPositionsTest, TheEndOfTheOverPanelKeepsItsPlacesAtTheDesignSize)
{
    director()->setFrameSize(1280, 720);
    director()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    port.bowler = longNames("Gurbazkhel")[8];
    EndOfTheOver* panel = EndOfTheOver::create();
    panel->enableEndoftheOver();
    using panelframes::pictureNamed;
    const engine::Sprite* frame = pictureNamed(panel, "ingame/autoplay/transparent.png");
    const engine::Sprite* header = pictureNamed(panel, "ingame/autoplay/header.png");
    const engine::Sprite* footer = pictureNamed(panel, "ingame/autoplay/autoplay_footer.png");
    const engine::Sprite* board = pictureNamed(panel, "ingame/autoplay/score_board_bg.png");
    const engine::Sprite* textBox = pictureNamed(panel, "ingame/autoplay/text_box.png");
    const engine::Sprite* tap = pictureNamed(panel, "ingame/autoplay/tap_to_continue.png");
    ASSERT_TRUE(frame && header && footer && board && textBox && tap);
    const engine::Size fr = frame->getContentSize();
    expectAt(frame, 640, 360, "frame");
    expectAt(board, 640, 360, "board");
    expectAt(header, 640, 360 + fr.height / 2 - header->getContentSize().height / 2, "title bar");
    expectAt(footer, 640, 360 - fr.height / 2 + footer->getContentSize().height / 2 + 5, "footer");
    expectAt(tap, 640, 50, "tap picture");

    const engine::Node* leftBox = panel->getScoreLabel()->getParent();
    const engine::Node* rightBox = panel->getNameLabel(0)->getParent();
    const engine::Size box = leftBox->getContentSize();
    expectAt(leftBox, 640 - box.width * 0.57f, 360 + box.height * 0.45f, "left box");
    expectAt(rightBox, 640 + box.width * 0.57f, leftBox->getPositionY(), "right box");
    const engine::Size tb = textBox->getContentSize();
    expectAt(textBox, 640, leftBox->getPositionY() - box.height / 2 - tb.height * 0.78f,
             "last over's box");

    const struct
    {
        const engine::Node* label;
        float x, y;
        const char* what;
    } texts[] = {
        {panel->getSideLabel(), 25, box.height * 0.75f, "side code"},
        {panel->getScoreLabel(), box.width - 25, box.height * 0.75f, "score"},
        {panel->getOversLabel(), box.width - 25, box.height * 0.25f, "overs"},
        {panel->getNameLabel(0), 25, box.height * 0.75f, "slot 0 name"},
        {panel->getRunsLabel(0), box.width - 25, box.height * 0.75f, "slot 0 runs"},
        {panel->getNameLabel(1), 25, box.height * 0.25f, "slot 1 name"},
        {panel->getRunsLabel(1), box.width - 25, box.height * 0.25f, "slot 1 runs"},
        {panel->getBowlerLabel(), tb.width * 0.35f - 25, tb.height / 2 - 15, "bowler"},
        {panel->getOverFiguresLabel(), tb.width * 0.75f + 25, tb.height / 2 - 15, "figures"},
    };
    for (const auto& t : texts) expectAt(t.label, t.x, t.y, t.what);
    // A long bowler's name is drawn smaller in its place, never moved.
    EXPECT_LT(panel->getBowlerLabel()->getScale(), 1.0f);
}
