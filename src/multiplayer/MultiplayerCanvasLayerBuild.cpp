// The online overlay's builders, one per panel: the backdrop and frames,
// the match result, the innings break, the squads, the notice and the
// waiting room.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/CricketAudio.h"
#include "core/MainstateManager.h"
#include "core/PlayerStatistics.h"
#include "core/ScreenKit.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "multiplayer/MultiplayerCanvasLayer.h"
#include "multiplayer/MultiplayerCodec.h"
#include "multiplayer/OnlineMatchEnd.h"
#include "multiplayer/OnlineOverlayKit.h"
#include "prematch/TossSelectionState.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "scoring/EndOfTheOver.h"

using namespace engine;
using namespace online_overlay;

// ---- building --------------------------------------------------------------------------------

void MultiplayerCanvasLayer::buildBackdropAndFrames()
{
    const Size win = winSize();
    // Centred on the window and kept as a direct child of the layer, so its visible flag is
    // independent of every panel's: hiding a panel leaves the backdrop as it was.
    backdrop = Sprite::create("art/selection/main_menu_selection_bg.png");
    backdrop->setPosition(win.width / 2, win.height / 2);
    backdrop->setVisible(false);
    addChild(backdrop);

    // The frames and the two name labels are created and hidden here, but unlike the backdrop they
    // get no parent in this method. buildInningsPanel measures ownFrame to place its name plates,
    // so this method has to run before it; otherwise ownFrame is still null there.
    ownFrame = Sprite::create("art/selection/multiplayer_match_completed_photoframe.png");
    opponentFrame = Sprite::create("art/selection/multiplayer_match_completed_photoframe.png");
    ownFrame->setVisible(false);
    opponentFrame->setVisible(false);

    userNameLabel = label("User Name", 28);
    // The user's name is pinned by its left end and the opponent's by its right end, so a longer
    // name grows towards the middle from either side.
    userNameLabel->setAnchorPoint(Vec2(0, 0.5f));
    opponentNameLabel = label("Opponent Name", 28);
    opponentNameLabel->setAnchorPoint(Vec2(1, 0.5f));
    userNameLabel->setVisible(false);
    opponentNameLabel->setVisible(false);
}

// Lays out the result panel from the box of its background, not from the window, so the contents
// follow the artwork's size. The panel node itself is never moved here, which is why positions
// taken from that box can be used for its children unchanged. The scores and overs are
// placeholders that fix the layout until real figures are set.
void MultiplayerCanvasLayer::buildMatchPanel()
{
    const Size win = winSize();
    matchPanel = Node::create();
    matchPanel->setVisible(false);
    addChild(matchPanel);
    matchBackground = Sprite::create("art/selection/multiplayer_matchcompleted_bg.png");
    matchBackground->setPosition(win.width / 2, win.height / 2);
    matchPanel->addChild(matchBackground);
    const Rect bg = boxOf(matchBackground);
    const Vec2 c(bg.getMidX(), bg.getMidY());

    auto* title = label("MATCH COMPLETED", 50);
    title->setPosition(c.x, bg.getMaxY() - 50);
    matchPanel->addChild(title);

    ownScoreLabel = label(" 60/5 ", 35);
    ownScoreLabel->setAnchorPoint(Vec2(0, 0.5f));
    // With a background 600 high this is 0.15 * 600 - 50 = 40 above the middle; with one under
    // about 333 high the offset turns negative and the line drops below the middle.
    ownScoreLabel->setPosition(bg.getMinX() + 40, c.y + bg.size.height * 0.15f - 50);
    ownOversLabel = label(" Overs 5.0 ", 30);
    ownOversLabel->setAnchorPoint(Vec2(0, 0.5f));
    // The gap is measured from the score label's height with its placeholder text, once. Changing
    // the text or font size later does not move the overs line.
    ownOversLabel->setPosition(
        ownScoreLabel->getPositionX(),
        ownScoreLabel->getPositionY() - ownScoreLabel->getContentSize().height / 2 - 80);
    opponentScoreLabel = label(" 58/5 ", 35);
    // Right-anchored, so the opponent's figures end 40 inside the right edge whatever their
    // length, mirroring the user's, which start 40 inside the left one.
    opponentScoreLabel->setAnchorPoint(Vec2(1, 0.5f));
    opponentScoreLabel->setPosition(bg.getMaxX() - 40, ownScoreLabel->getPositionY());
    opponentOversLabel = label(" Overs 4.3 ", 30);
    opponentOversLabel->setAnchorPoint(Vec2(1, 0.5f));
    opponentOversLabel->setPosition(bg.getMaxX() - 40, ownOversLabel->getPositionY());
    for (Label* l : {ownScoreLabel, ownOversLabel, opponentScoreLabel, opponentOversLabel})
        matchPanel->addChild(l);

    resultLabels[0] = label("Congratulations!!!!! ", 30);
    // A quarter of the background's height below its middle, halfway between the middle and the
    // bottom edge. The second line hangs from this one, so moving the first moves both.
    resultLabels[0]->setPosition(c.x, c.y - bg.size.height / 4);
    resultLabels[1] = label(" You Won The Match ", 25);
    resultLabels[1]->setPosition(
        c.x, resultLabels[0]->getPositionY() - resultLabels[0]->getContentSize().height / 2 - 100);
    matchPanel->addChild(resultLabels[0]);
    matchPanel->addChild(resultLabels[1]);

    // The button callbacks capture the raw this pointer, so they must not run once the layer is
    // gone. The buttons sit in a menu under matchPanel, which is itself a child of the layer.
    quitButton =
        button("art/selection/multiplayer_quitbutton_normal.png",
               "art/selection/multiplayer_quitbutton_glow.png", [this](Ref* s) { onQuit(s); });
    const Size qb = quitButton->getContentSize();
    // For a button 80 high the centre is 60 above the background's bottom, leaving a gap of 20, a
    // quarter of its height, underneath. Sideways the gap is a fixed 20.
    quitButton->setPosition(bg.getMinX() + qb.width / 2 + 20, bg.getMinY() + qb.height * 0.75f);
    rematchButton = button("art/selection/multiplayer_newmatchbutton_normal.png",
                           "art/selection/multiplayer_newmatchbutton_glow.png",
                           [this](Ref* s) { onRematch(s); });
    const Size rb = rematchButton->getContentSize();
    rematchButton->setPosition(bg.getMaxX() - rb.width / 2 - 20, bg.getMinY() + rb.height * 0.75f);
    newMatchButton = button("art/selection/multiplayer_newmatchbutton_normal.png",
                            "art/selection/multiplayer_newmatchbutton_glow.png",
                            [this](Ref* s) { onNewMatch(s); });
    // Both buttons share one spot and the same artwork, so only one of them may be visible at a
    // time. The panel starts with the rematch button; swapping them means changing both visible
    // flags.
    newMatchButton->setPosition(rematchButton->getPosition());
    newMatchButton->setVisible(false);
    matchPanel->addChild(screenkit::menuOf({quitButton, rematchButton, newMatchButton}));
}

// Builds the innings-break panel with placeholder texts. The two strips and the eight player rows
// are created without a position, because their column depends on which side batted;
// placeInningsRows has to place them before the panel is shown.
void MultiplayerCanvasLayer::buildInningsPanel()
{
    const Size win = winSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    inningsPanel = Node::create();
    inningsPanel->setVisible(false);
    addChild(inningsPanel);
    // The panel carries its own copy of the backdrop image, added first so that it lies behind the
    // rest, and needs no change to the layer's shared backdrop.
    auto* panelBackdrop = Sprite::create("art/selection/main_menu_selection_bg.png");
    panelBackdrop->setPosition(centre);
    inningsPanel->addChild(panelBackdrop);
    inningsBackground = Sprite::create("art/selection_bg.png");
    inningsBackground->setPosition(centre);
    inningsPanel->addChild(inningsBackground);
    const Rect bg = boxOf(inningsBackground);

    // The header stands just above the background, clear of its frame (the
    // name plates and photo frames fill the background's top), its title on it.
    auto* header = Sprite::create("art/selection_bg_header.png");
    header->setFlippedY(true);
    const Size hs = header->getContentSize();
    // Half the header's height plus 2 puts its lower edge 2 above the background's top edge.
    header->setPosition(bg.getMidX(), bg.getMaxY() + hs.height / 2 + 2);
    inningsPanel->addChild(header);
    auto* title = label("Innings Completed ", 35);
    title->setPosition(header->getPosition());
    inningsPanel->addChild(title);

    // The name plates stand beside the photo frames' places in the top corners.
    const float frameSide = ownFrame->getContentSize().width;
    // The plates' centre line lies 0.55 of a frame height below the background's top, so a frame
    // 100 high gives 55.
    const float plateY = bg.getMaxY() - 0.55f * ownFrame->getContentSize().height;
    leftNamePlate = Sprite::create("art/multi_innings_completed_pfofile_name_bg.png");
    rightNamePlate = Sprite::create("art/multi_innings_completed_pfofile_name_bg.png");
    rightNamePlate->setFlippedX(true);
    const Size ps = leftNamePlate->getContentSize();
    // Each plate's outer edge stands 1.4 frame widths in from the background's side, leaving the
    // corner to the photo frame. With a frame 100 wide that edge is 140 in.
    leftNamePlate->setPosition(bg.getMinX() + 1.4f * frameSide + ps.width / 2, plateY);
    rightNamePlate->setPosition(bg.getMaxX() - 1.4f * frameSide - ps.width / 2, plateY);
    inningsPanel->addChild(leftNamePlate);
    inningsPanel->addChild(rightNamePlate);

    scoreStrip = Sprite::create("art/multi_innings_complete_row.png");
    targetStrip = Sprite::create("art/multi_innings_complete_row.png");
    // Both strips and all the rows use the same image, so this one size serves for every label
    // position below. Giving one of them different artwork would need its own measurement.
    const Size rs = scoreStrip->getContentSize();
    inningsScoreLabel = label("120 / 11", 30);
    inningsScoreLabel->setAnchorPoint(Vec2(0, 0.5f));
    // Label positions are in the strip's own coordinates, measured from its lower left corner, so
    // the texts travel with the strip wherever it is placed.
    inningsScoreLabel->setPosition(30, rs.height / 2);
    inningsOversLabel = label("Overs 20.0 ", 30);
    inningsOversLabel->setAnchorPoint(Vec2(1, 0.5f));
    inningsOversLabel->setPosition(rs.width - 30, rs.height / 2);
    scoreStrip->addChild(inningsScoreLabel);
    scoreStrip->addChild(inningsOversLabel);
    targetLabel = label("Need 121 Runs in 20 Overs ", 30);
    targetLabel->setAnchorPoint(Vec2(0, 0.5f));
    targetLabel->setPosition(15, rs.height / 2);
    targetStrip->addChild(targetLabel);
    inningsPanel->addChild(scoreStrip);
    inningsPanel->addChild(targetStrip);

    for (int side = 0; side < 2; ++side)
    {
        for (int q = 0; q < 4; ++q)
        {
            // The name is pinned at the left and the figures at the right of the row, growing
            // towards each other; nothing here shortens a long name that would reach the figures.
            Sprite* row = Sprite::create("art/multi_innings_complete_row.png");
            Label* name = label(" ", 25);
            name->setAnchorPoint(Vec2(0, 0.5f));
            name->setPosition(20, rs.height / 2);
            Label* figures = label(" ", 25);
            figures->setAnchorPoint(Vec2(1, 0.5f));
            figures->setPosition(rs.width - 10, rs.height / 2);
            row->addChild(name);
            row->addChild(figures);
            inningsPanel->addChild(row);
            // The three arrays share the same side and row indices, so a row's sprite and its two
            // labels must be stored together under the same pair.
            inningsRows[side][q] = row;
            inningsRowNames[side][q] = name;
            inningsRowFigures[side][q] = figures;
        }
    }
}

// Builds both elevens as pairs of rows, left and right, above the two backgrounds. Rows are added
// after the backgrounds so that they are drawn over them.
void MultiplayerCanvasLayer::buildSquadPanel()
{
    const Size win = winSize();
    squadPanel = Node::create();
    squadPanel->setVisible(false);
    addChild(squadPanel);
    squadBackground = Sprite::create("art/selection/multi_squad_bg.png");
    squadBackground->setPosition(win.width / 2, win.height / 2);
    squadPanel->addChild(squadBackground);
    versusBackground = Sprite::create("art/selection/multi_vs_bg.png");
    versusBackground->setPosition(win.width / 2, win.height / 2);
    // Has a visible flag of its own besides the panel's, so the versus picture needs both switched
    // on to appear.
    versusBackground->setVisible(false);
    squadPanel->addChild(versusBackground);
    for (int i = 0; i < 11; ++i)
    {
        leftRows[i] = Sprite::create("art/selection/multi_left_row.png");
        rightRows[i] = Sprite::create("art/selection/multi_right_row.png");
        leftRowLabels[i] = label("Player " + std::to_string(i), 25);
        rightRowLabels[i] = label("Opponent   " + std::to_string(i), 25);
        // The left row's size also centres the right row's label, which relies on the two images
        // being equally large.
        const Size rs = leftRows[i]->getContentSize();
        leftRowLabels[i]->setPosition(rs.width / 2, rs.height / 2);
        rightRowLabels[i]->setPosition(rs.width / 2, rs.height / 2);
        leftRows[i]->addChild(leftRowLabels[i]);
        rightRows[i]->addChild(rightRowLabels[i]);
        squadPanel->addChild(leftRows[i]);
        squadPanel->addChild(rightRows[i]);
    }
    // Called last because the loop leaves the rows without a position and the reset may only touch
    // them once all eleven pairs exist.
    resetSquadSummary();
}

// The text is a child of the notice's box, so showing, hiding or moving the box takes the label
// with it.
void MultiplayerCanvasLayer::buildNotice()
{
    const Size win = winSize();
    notificationNode = Sprite::create("art/buttons_container.png");
    notificationNode->setPosition(win.width / 2, win.height / 2);
    notificationNode->setVisible(false);
    addChild(notificationNode);
    notificationLabel = label("Hai", 35);
    const Size ns = notificationNode->getContentSize();
    notificationLabel->setPosition(ns.width / 2, ns.height / 2);
    notificationNode->addChild(notificationLabel);
}

// Builds the search display in separate pieces: the indicator and the countdown belong to
// loadingIcon and share its visibility, while the waiting text and the two buttons have flags of
// their own. Hiding the icon therefore leaves those three unchanged.
void MultiplayerCanvasLayer::buildWaitingRoom()
{
    const Size win = winSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    loadingIcon = Sprite::create("art/selection/loading_icon_bg.png");
    loadingIcon->setPosition(centre);
    loadingIcon->setVisible(false);
    addChild(loadingIcon);
    const Size is = loadingIcon->getContentSize();
    loadingIndicator = Sprite::create("art/selection/loading_icon_indicator.png");
    loadingIndicator->setPosition(is.width / 2, is.height / 2);
    loadingIcon->addChild(loadingIndicator);
    // The starting text matches the 60-second search. The number is a sibling of the indicator,
    // added after it, so it is drawn on top and does not turn if the indicator is rotated.
    countdownLabel = label("60", 50);
    countdownLabel->setPosition(is.width / 2, is.height / 2);
    loadingIcon->addChild(countdownLabel);

    waitingLabel = label(kWaitingText, 50);
    waitingLabel->setPosition(centre.x, centre.y + 150);
    waitingLabel->setVisible(false);
    addChild(waitingLabel);

    retryButton = button("art/selection/retry_normal.png", "art/selection/retry_glow.png",
                         [this](Ref* s) { onRetryButton(s); });
    // The retry button takes the same centre as the loading icon, so the two are meant to be shown
    // in turn, not together.
    retryButton->setPosition(centre);
    retryButton->setVisible(false);
    exitButton =
        button("art/selection/tournament_menu_exit_button_normal.png",
               "art/selection/tournament_menu_exit_button_glow.png", [this](Ref* s) { onQuit(s); });
    exitButton->setPosition(centre.x, centre.y - 200);
    exitButton->setVisible(false);
    addChild(screenkit::menuOf({retryButton, exitButton}));
}
