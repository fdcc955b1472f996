// The online overlay's squad exchange: each side sends its eleven player by
// player, asks again for a player that did not come, and shows both squads
// sliding in once all have arrived.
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

// ---- the squad exchange ----------------------------------------------------------------------

void MultiplayerCanvasLayer::sendPlayerData()
{
    // Each call sends one player of the own eleven, at index ownPlayersSent, so the eleven goes
    // out over eleven calls.
    const int i = ownPlayersSent;
    if (i >= 0 && i < static_cast<int>(ownEleven.size()))
    {
        online::OnlineText t = online::playerDataMessage(i, ownEleven[static_cast<size_t>(i)]);
        manager()->sendMessage(t.type, t.payload);
    }
    // The count rises even when the own eleven holds no player at that index, so a short list
    // still ends the sending. The eleventh call brings it to 11, which clears sendingPlayerData
    // here and lets requestMissingPlayer begin.
    ownPlayersSent += 1;
    if (ownPlayersSent > 10)
        sendingPlayerData = false;
    // The address may still be empty on early calls, so each call looks again until there is one.
    // The flag then keeps the picture from being requested a second time.
    const std::string opponentAddress = manager()->getOpponentProfilePicUrl();
    if (!opponentAddress.empty() && opponentPictureNotRequested)
    {
        opponentPictureNotRequested = false;
        pictures.loadImage(opponentAddress, PROFILE_PIC_OPPONENT);
    }
    if (pictures.isPictureShown(PROFILE_PIC_OPPONENT) && !opponentFrame->isVisible())
    {
        // The position is the frame's centre, so half its size is taken off to fit it inside the
        // top right corner: with a right edge of 1000 and a width of 200, the centre stands at
        // 900.
        const Rect sq = boxOf(squadBackground);
        const Size f = opponentFrame->getContentSize();
        opponentFrame->setPosition(sq.getMaxX() - f.width / 2, sq.getMaxY() - f.height / 2);
        opponentFrame->setVisible(true);
        // Remembered so that onPlayerDataSent knows there is a frame to hide.
        opponentPictureFrameShown = true;
    }
    if (opponentNameLabel->getString().empty())
        opponentNameLabel->setString(manager()->getOpponentFacebookUserName());
}

// Rows fill in order of arrival, not by player index. If index 3 comes first, its name goes to row
// 0 on the right, beside the first player of the own eleven.
void MultiplayerCanvasLayer::recievedPlayerData(int index, std::string name)
{
    log("index = %d, name = %s", index, online::escapeForLog(name).c_str());
    // A ping can bring a player who was only late, so the same index may come twice. A second copy
    // must not take another row.
    if (index < 0 || index > 10 || playerReceived[index])
        return;
    if (lastFilledRow >= 10)
        return;
    playerReceived[index] = true;
    lastFilledRow += 1;
    nextRowDataReady = true;
    const int r = lastFilledRow;
    leftRowLabels[r]->setString(ownEleven[static_cast<size_t>(r)].name);
    rightRowLabels[r]->setString(name);
    // With no row on the move, this arrival has to start its own slide. Otherwise nextRowDataReady
    // is left set, and slideRows starts the next row when the current one lands.
    if (rowWaitingForData)
        startEffectOfSquadSummary();
}

bool MultiplayerCanvasLayer::isPlayerReceived(int index) const
{
    return index >= 0 && index <= 10 && playerReceived[index];
}

// Parks the left rows beyond the left edge and the right rows beyond the right edge, hidden and
// turned by kRowTurn, and works out where each pair will land.
void MultiplayerCanvasLayer::resetSquadSummary()
{
    const Size win = winSize();
    const Rect sq = boxOf(squadBackground);
    for (int i = 0; i < 11; ++i)
    {
        const Size rs = leftRows[i]->getContentSize();
        // Rows stand 1.05 heights apart, going down. With a top edge of 700 and rows 40 high, row
        // 0 lands at 570 and row 1 at 528. The left row's height sets both sides, which keeps a
        // pair level.
        const float targetY = sq.getMaxY() - 3.5f * rs.height + 10 - 1.05f * i * rs.height;
        leftRows[i]->setPosition(-rs.width / 2, win.height / 2);
        leftRows[i]->setVisible(false);
        leftRows[i]->setRotationX(kRowTurn);
        leftTargets[i] = Vec2(sq.getMinX() + rs.width / 2, targetY);
        rightRows[i]->setPosition(win.width + rs.width, win.height / 2);
        rightRows[i]->setVisible(false);
        rightRows[i]->setRotationX(kRowTurn);
        rightTargets[i] = Vec2(sq.getMaxX() - rs.width / 2, targetY);
    }
    startSquadSummary();
}

void MultiplayerCanvasLayer::startSquadSummary()
{
    // Minus one means no row is filled, so the first player to arrive takes row 0.
    lastFilledRow = -1;
    slidingRow = 0;
    turningRow = 0;
    rowSliding = rowTurning = allRowsIn = nextRowDataReady = false;
    // Set from the start, so that the first arrival sets the slide going by itself.
    rowWaitingForData = true;
    // 135 degrees in 0.25 s is 540 degrees per second, or 8.64 per step of 0.016 s.
    turnSpeed = kRowTurn / kSlideTime;
    // Row 0 shows once its player is in and it starts to slide.
}

void MultiplayerCanvasLayer::startEffectOfSquadSummary()
{
    rowWaitingForData = false;
    if (slidingRow > 10)
        return;
    // The row after this one may follow at once when its player is already in.
    nextRowDataReady = lastFilledRow > slidingRow;
    // The flag is worked out afresh because recievedPlayerData has just set it for this very row.
    // Left as it was, it would start the next row before that row has a name.
    CricketAudio::getInstance()->playFX("audio/swipe_sound.mp3", false, false);
    rowSliding = true;
    const Vec2 p = leftRows[slidingRow]->getPosition();
    // Both axes get the same travel time, so the row moves in a straight line. A step covers 0.064
    // of the way, and the sixteenth passes the target.
    slideSpeedX = std::fabs(p.x - leftTargets[slidingRow].x) / kSlideTime;
    slideSpeedY = std::fabs(p.y - leftTargets[slidingRow].y) / kSlideTime;
    leftRows[slidingRow]->setVisible(true);
    rightRows[slidingRow]->setVisible(true);
}

void MultiplayerCanvasLayer::updateSquadSummary()
{
    // Sliding comes first, so a row that lands can begin its turn in the same frame.
    if (rowSliding)
        slideRows();
    if (rowTurning)
        turnRows();
    requestMissingPlayer();
}

void MultiplayerCanvasLayer::slideRows()
{
    const int r = slidingRow;
    Sprite* left = leftRows[r];
    Sprite* right = rightRows[r];
    const Vec2 lp = left->getPosition();
    const Vec2 rp = right->getPosition();
    const float dx = slideSpeedX * kStep, dy = slideSpeedY * kStep;
    // Rows whose target lies above the middle of the screen climb here; the next branch takes
    // those that have to come down. The left row alone is tested, and the right one mirrors its
    // steps.
    if (lp.y < leftTargets[r].y)
    {
        left->setPosition(lp.x + dx, lp.y + dy);
        right->setPosition(rp.x - dx, rp.y + dy);
        return;
    }
    if (lp.y > leftTargets[r].y && lp.x < leftTargets[r].x)
    {
        left->setPosition(lp.x + dx, lp.y - dy);
        right->setPosition(rp.x - dx, rp.y - dy);
        return;
    }
    // The last step overshoots, and the right row moves at speeds measured for the left one, so
    // both are set exactly on their targets.
    left->setPosition(leftTargets[r]);
    right->setPosition(rightTargets[r]);
    // Cleared before the next row may start, because startEffectOfSquadSummary sets it again. The
    // index moves on first for the same reason: that method reads slidingRow as the row to launch.
    rowSliding = false;
    slidingRow += 1;
    rowTurning = true;
    if (slidingRow > 10)
        allRowsIn = true;
    else if (nextRowDataReady)
        startEffectOfSquadSummary();
    else
        rowWaitingForData = true;
}

void MultiplayerCanvasLayer::turnRows()
{
    if (turningRow > 10)
    {
        rowTurning = false;
        return;
    }
    Sprite* left = leftRows[turningRow];
    Sprite* right = rightRows[turningRow];
    if (left->getRotationX() > 0)
    {
        // Stops at zero instead of turning past it: after fifteen steps 5.4 degrees are left, less
        // than a full step.
        const float turn = std::max(0.0f, left->getRotationX() - turnSpeed * kStep);
        left->setRotationX(turn);
        right->setRotationX(turn);
        return;
    }
    left->setRotationX(0);
    right->setRotationX(0);
    turningRow += 1;
    // The next arrived row turns too; the row still sliding starts its turn
    // once it is in.
    rowTurning = turningRow < slidingRow;
}

// Asks for one player at a time, the lowest index not yet received, and only once the own eleven
// has gone out. When nobody is missing, the same clock paces the test for moving on to the toss.
void MultiplayerCanvasLayer::requestMissingPlayer()
{
    if (gapRequestClock <= kGapRequestInterval || ownPlayersSent <= 10)
        return;
    gapRequestClock = 0;
    for (int i = 0; i <= 10; ++i)
    {
        if (!playerReceived[i])
        {
            online::OnlineText t = online::playerDataPingMessage(i);
            manager()->sendMessage(t.type, t.payload);
            return;
        }
    }
    // The toss waits until the last row has turned face up.
    if (allRowsIn && !rowTurning)
        onPlayerDataSent();
}

// Closes the exchange: the overlay goes idle, the toss selection opens and the squad panel,
// picture frames and names are hidden.
void MultiplayerCanvasLayer::onPlayerDataSent()
{
    log("onPlayerDataSent");
    currentState = MULTIPLAYER_IDLE;
    backdrop->setVisible(false);
    if (CanvasLayer* c = canvas())
        c->showTossSelection(true);
    squadPanel->setVisible(false);
    if (ownPictureFrameShown)
    {
        log("hiding prof pic");
        ownFrame->setVisible(false);
    }
    else
    {
        log("cannot hiding prof pic");
    }
    if (opponentPictureFrameShown)
    {
        log("hiding oppoennt prof pic");
        opponentFrame->setVisible(false);
    }
    else
    {
        log("cannot hide opponent prof pic");
    }
    userNameLabel->setVisible(false);
    opponentNameLabel->setVisible(false);
}

Label* MultiplayerCanvasLayer::getLeftRowLabel(int row) const
{
    // A row outside 0 to 10 gives null here and in the three getters below, so callers have to
    // test the result.
    return row >= 0 && row <= 10 ? leftRowLabels[row] : nullptr;
}

Label* MultiplayerCanvasLayer::getRightRowLabel(int row) const
{
    return row >= 0 && row <= 10 ? rightRowLabels[row] : nullptr;
}

Sprite* MultiplayerCanvasLayer::getLeftRow(int row) const
{
    return row >= 0 && row <= 10 ? leftRows[row] : nullptr;
}

Sprite* MultiplayerCanvasLayer::getRightRow(int row) const
{
    return row >= 0 && row <= 10 ? rightRows[row] : nullptr;
}
