#include "multiplayer/MultiplayerCanvasLayer.h"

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
#include "match/GameviewLayer.h"
#include "multiplayer/MultiplayerCodec.h"
#include "multiplayer/OnlineMatchEnd.h"
#include "multiplayer/OnlineOverlayKit.h"
#include "prematch/TossSelectionState.h"
#include "scoring/BatsmanSelectionState.h"
#include "scoring/BowlerSelectionState.h"
#include "scoring/EndOfTheOver.h"

using namespace engine;
using namespace online_overlay;

namespace {
constexpr float kSendInterval = 0.5f;
constexpr int kSearchSeconds = 60;
// A wait for the opponent's game that makes no progress for this long is the
// opponent leaving: this long of game time, and at least as long of wall time
// (peerWaitWallSeconds), since the network's delays are wall time however fast
// a headless program runs its frames.
constexpr float kPeerWaitSeconds = 30.0f;
double peerWaitWallSeconds = kPeerWaitSeconds;

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
constexpr int kNotWaiting = -1;
const char* const kRetryText = "Click Retry To Search For Opponent";
const char* const kNoCoinsText = "You Do Not Have Enough Coins";

}  // namespace

MultiplayerCanvasLayer* MultiplayerCanvasLayer::create()
{
    return createHelper(new (std::nothrow) MultiplayerCanvasLayer());
}

MultiplayerCanvasLayer* MultiplayerCanvasLayer::of(const CanvasLayer* canvas)
{
    // Only the installed online play makes the in-match overlay's online overlay.
    return canvas ? dynamic_cast<MultiplayerCanvasLayer*>(canvas->panels().multiplayerCanvasLayer)
                  : nullptr;
}

bool MultiplayerCanvasLayer::init()
{
    if (!Layer::init())
        return false;
    ownEleven = manager()->getSelectedPlayersData();
    // Eleven rows always travel; a short eleven is filled with placeholders.
    for (int i = static_cast<int>(ownEleven.size()); i < 11; ++i)
    {
        PLayerDetails p;
        p.name = "Player " + std::to_string(i + 1);
        p.battingAvg = p.bowlingAvg = 30;
        p.battingHand = p.bowlingHand = "R";
        p.bowlType = "M";
        ownEleven.push_back(p);
    }
    ownEleven.resize(11);

    buildBackdropAndFrames();
    buildMatchPanel();
    buildInningsPanel();
    buildSquadPanel();
    buildNotice();
    buildWaitingRoom();
    // The photo frames and the name labels are drawn above every panel.
    addChild(ownFrame, 20);
    addChild(opponentFrame, 20);
    addChild(userNameLabel, 20);
    addChild(opponentNameLabel, 20);
    pictures.setFrames(ownFrame, opponentFrame);

    currentState = MULTIPLAYER_IDLE;
    ownPlayersSent = 0;
    gapRequestClock = searchClock = sendClock = 0;
    notificationKind = MULTIPLAYER_NOTIFICATION_NONE;
    lastFilledRow = -1;
    keyListener.listenWhileShown(this, [this](EventKeyboard::KeyCode code, Event*) {
        if (isBackKey(code))
            onBackKey();
    });
    scheduleUpdate();
    return true;
}

void MultiplayerCanvasLayer::onExit()
{
    keyListener.stop();
    pictures.cancelPending();
    Layer::onExit();
}

CanvasLayer* MultiplayerCanvasLayer::canvas() const
{
    return dynamic_cast<CanvasLayer*>(getParent());
}

GameplayLayer* MultiplayerCanvasLayer::pitch() const
{
    CanvasLayer* c = canvas();
    auto* root = c ? dynamic_cast<GameviewLayer*>(c->getParent()) : nullptr;
    return root ? root->gameplayLayer : nullptr;
}

// ---- the waiting room ------------------------------------------------------------------------

void MultiplayerCanvasLayer::enableWaitingRoom(bool setState)
{
    waitingRoomOpened = true;
    waitingLabel->setString(kWaitingText);
    squadPanel->setVisible(true);
    resetSquadSummary();
    loadingIcon->setVisible(true);
    waitingLabel->setVisible(true);
    exitButton->setVisible(true);
    retryButton->setVisible(false);
    versusBackground->setVisible(false);
    backdrop->setVisible(true);
    manager()->showBannerAds(0);
    const std::string ownAddress = manager()->getUserProfilePicUrl();
    if (!ownAddress.empty())
        pictures.loadImage(ownAddress, PROFILE_PIC_OWN);
    if (setState)
        currentState = MULTIPLAYER_WAITING_ROOM;
    std::fill(std::begin(playerReceived), std::end(playerReceived), false);
    searchClock = 0;
    countdownLabel->setString(std::to_string(kSearchSeconds));
    countdownLabel->setVisible(true);
}

void MultiplayerCanvasLayer::update(float)
{
    if (sendingPlayerData && sendClock > kSendInterval)
    {
        sendPlayerData();
        sendClock = 0;
    }
    if (currentState == MULTIPLAYER_WAITING_ROOM)
        updateWaitingRoom();
    else if (currentState == MULTIPLAYER_SQUAD_SUMMARY)
        updateSquadSummary();
    // The toss of a match's first innings comes before the pitch view's main
    // loop starts; the overlay's toss state (and its pings) is stepped here then.
    GameplayLayer* view = pitch();
    if (CanvasLayer* c = canvas(); c && view && !view->isScheduledUpdate())
        c->updateTossSync();
    watchPeer();
    gapRequestClock += kStep;
    sendClock += kStep;
}

void MultiplayerCanvasLayer::setPeerWaitWallSeconds(double seconds)
{
    peerWaitWallSeconds = seconds;
}

int MultiplayerCanvasLayer::peerWait() const
{
    // What this side waits for from the opponent's game, as a value that
    // changes whenever the wait makes progress; kNotWaiting when it waits for
    // nothing of the peer's (its own user, its own animation, the result).
    if (quitting || matchPanel->isVisible())
        return kNotWaiting;
    if (currentState == MULTIPLAYER_SQUAD_SUMMARY)
    {
        // Each new opponent player is progress; a repeat is not.
        const int received = static_cast<int>(
            std::count(std::begin(playerReceived), std::end(playerReceived), true));
        return received < 11 ? 100 + received : kNotWaiting;
    }
    const CanvasLayer* c = canvas();
    if (currentState != MULTIPLAYER_IDLE || !c)
        return kNotWaiting;
    const bool userBats = manager()->getIsUserBatting();
    const int state = c->getCanvasState();
    switch (state)
    {
        case CANVAS_WAITING_FOR_PLAYER:
            // The notice shows while the opponent's pick is awaited.
            return getIsNotificationVisible() ? 200 + notificationKind : kNotWaiting;
        case CANVAS_TOSS_SYNC:
            // Each step of the toss (called, chosen) is progress.
            return 300 + (c->panels().tossSelection
                              ? static_cast<int>(c->panels().tossSelection->getCurrentState())
                              : 0);
        case CANVAS_WAITING_FOR_DELIVERY:
            return userBats ? 400 : kNotWaiting;
        case CANVAS_WAITING_FOR_SHOT:
        case CANVAS_WAITING_FOR_OUTCOME:
            return userBats ? kNotWaiting : 500 + state;
        default:
            // The rematch request waits for the other player, not his game:
            // the match is settled and quitting costs nothing.
            return kNotWaiting;
    }
}

void MultiplayerCanvasLayer::watchPeer()
{
    const int wait = peerWait();
    // In play, any message of the peer's game is progress: a game that waits
    // for this side pings it. In the squad exchange only a new player is.
    const bool heard = peerMessageHeard && currentState != MULTIPLAYER_SQUAD_SUMMARY;
    peerMessageHeard = false;
    if (wait == kNotWaiting || wait != peerWaitKey || heard)
    {
        peerWaitKey = wait;
        peerWaitClock = 0;
        peerWaitSince = wallSeconds();
        return;
    }
    peerWaitClock += kStep;
    if (peerWaitClock < kPeerWaitSeconds || wallSeconds() - peerWaitSince < peerWaitWallSeconds)
        return;
    // The peer's link may still be up (heartbeats) while its game is gone or
    // stuck: the match ends as the opponent leaving, its stake comes back
    // once, and the link lets that peer go.
    log("online: nothing from the opponent's game for %.0f s (waiting for %d); the opponent "
        "has left",
        static_cast<double>(kPeerWaitSeconds), wait);
    peerWaitKey = kNotWaiting;
    peerWaitClock = 0;
    onOpponentDisconnected();
    manager()->quitMultiplayer();
}

void MultiplayerCanvasLayer::updateWaitingRoom()
{
    // While the retry button waits nothing counts: the search was already left.
    if (!retryButton->isVisible())
    {
        loadingIndicator->setRotation(loadingIndicator->getRotation() + 5);
        const int before = static_cast<int>(searchClock);
        searchClock += kStep;
        const int after = static_cast<int>(searchClock);
        countdownLabel->setVisible(true);
        if (after > before)
            countdownLabel->setString(std::to_string(kSearchSeconds - after));
        if (after >= kSearchSeconds)
        {
            manager()->quitMultiplayer();
            showSearchTimedOut(kRetryText);
            searchClock = 0;
        }
    }
    if (pictures.isPictureShown(PROFILE_PIC_OWN) && !ownFrame->isVisible())
    {
        log("showing prof pic");
        const Rect sq = boxOf(squadBackground);
        const Size f = ownFrame->getContentSize();
        ownFrame->setPosition(sq.getMinX() + f.width / 2, sq.getMaxY() - f.height / 2);
        ownFrame->setVisible(true);
        ownPictureFrameShown = true;
    }
}

void MultiplayerCanvasLayer::showSearchTimedOut(const char* text)
{
    loadingIcon->setVisible(false);
    countdownLabel->setVisible(false);
    retryButton->setVisible(true);
    // The exit stays: the player can always go back to the main menu.
    exitButton->setVisible(true);
    waitingLabel->setString(text);
    waitingLabel->setVisible(true);
}

void MultiplayerCanvasLayer::onRetryButton(Ref*)
{
    if (quitting)
        return;
    screenkit::playButtonClick();
    if (!stake.canAfford(manager()->getMultiplayerMatchCost()))
    {
        log("online search refused: %d coins do not cover the stake of %d",
            manager()->getUserEarnedCoins(), manager()->getMultiplayerMatchCost());
        waitingLabel->setString(kNoCoinsText);
        return;
    }
    requestNewMatch();
    retryButton->setVisible(false);
    countdownLabel->setVisible(true);
}

void MultiplayerCanvasLayer::requestNewMatch()
{
    backdrop->setVisible(true);
    matchPanel->setVisible(false);
    stake.startNextMatch();
    manager()->registerMultiplayer();
    if (CanvasLayer* c = canvas())
        c->requestForMultiplayerWaiting();
    else
        enableWaitingRoom(true);
    ownFrame->setVisible(false);
    opponentFrame->setVisible(false);
    manager()->setOpponentFacebookUserName("");
    manager()->setOpponentProfilePicUrl("");
    userNameLabel->setVisible(false);
    opponentNameLabel->setVisible(false);
    if (CanvasLayer* c = canvas())
    {
        if (c->panels().batsmanSelection)
            c->panels().batsmanSelection->reloadBatsmanSelection();
        if (c->panels().bowlerSelection)
            c->panels().bowlerSelection->reloadBowlerSelection();
    }
    manager()->resetMainstateManager();
    manager()->setUserSelectedOvers(5);
}

void MultiplayerCanvasLayer::multiplayerConnected()
{
    if (currentState != MULTIPLAYER_WAITING_ROOM || quitting)
    {
        log("online connection ignored: the waiting room is not open (state %d)", currentState);
        return;
    }
    retryButton->setVisible(false);
    // The stake is taken here, once per match; a balance that no longer
    // covers it ends the search instead of going below 0.
    if (!stake.takeStake(manager()->getMultiplayerMatchCost()))
    {
        manager()->quitMultiplayer();
        showSearchTimedOut(kNoCoinsText);
        retryButton->setVisible(false);
        return;
    }
    ownPlayersSent = 0;
    sendingPlayerData = true;
    opponentPictureNotRequested = true;
    opponentPictureFrameShown = false;
    // A new opponent: the last one's picture is not his.
    pictures.clearPicture(PROFILE_PIC_OPPONENT);
    manager()->clearMultiplayerTeamData();
    const std::string pictureId = manager()->getUserProfilePicId();
    if (!pictureId.empty())
    {
        online::OnlineText t = online::profileMessage(pictureId, manager()->getFacebookUserName());
        manager()->sendMessage(t.type, t.payload);
    }
    sendClock = 0;
    userAskedRematch = opponentAskedRematch = false;
    currentState = MULTIPLAYER_SQUAD_SUMMARY;

    const Rect sq = boxOf(squadBackground);
    userNameLabel->setString(manager()->getFacebookUserName());
    opponentNameLabel->setString(manager()->getOpponentFacebookUserName());
    userNameLabel->setPosition(sq.getMinX() + 60, sq.getMaxY() - 100);
    opponentNameLabel->setPosition(sq.getMaxX() - 60, sq.getMaxY() - 100);
    userNameLabel->setVisible(true);
    opponentNameLabel->setVisible(true);

    loadingIcon->setVisible(false);
    exitButton->setVisible(false);
    waitingLabel->setVisible(false);
    versusBackground->setVisible(true);
    hideNotification();
}

// ---- waiting notices -------------------------------------------------------------------------

void MultiplayerCanvasLayer::showNotification(int kind)
{
    notificationKind = kind;
    const Size ns = notificationNode->getContentSize();
    switch (kind)
    {
        case MULTIPLAYER_NOTIFICATION_NEW_BOWLER:
            notificationLabel->setString("WAITING FOR NEW BOWLER");
            notificationLabel->setPosition(ns.width / 2, ns.height / 2);
            break;
        case MULTIPLAYER_NOTIFICATION_NEW_BATSMAN:
            notificationLabel->setString("WAITING FOR NEW BATSMAN");
            notificationLabel->setPosition(ns.width / 2, ns.height / 2);
            break;
        case MULTIPLAYER_NOTIFICATION_OPPONENT_PLAYER:
            notificationLabel->setString("Waiting For Opponent Player");
            notificationLabel->setPosition(ns.width / 2, ns.height / 2 + 50);
            break;
        default:
            notificationLabel->setString("");
            break;
    }
    notificationNode->setVisible(true);
}

void MultiplayerCanvasLayer::hideNotification()
{
    notificationKind = MULTIPLAYER_NOTIFICATION_NONE;
    notificationNode->setVisible(false);
}

bool MultiplayerCanvasLayer::getIsNotificationVisible() const
{
    return notificationNode->isVisible();
}

// ---- the innings break -----------------------------------------------------------------------

void MultiplayerCanvasLayer::showInningsCompleted(bool show)
{
    log("showInningsCompleted");
    MainstateManager* m = manager();
    inningsPanel->setVisible(show);
    if (show)
    {
        // Nothing of the play or of the search shows through the break.
        hideNotification();
        matchPanel->setVisible(false);
        squadPanel->setVisible(false);
    }
    userNameLabel->setString(m->getFacebookUserName());
    opponentNameLabel->setString(m->getOpponentFacebookUserName());
    const Rect left = boxOf(leftNamePlate);
    const Rect right = boxOf(rightNamePlate);
    userNameLabel->setPosition(left.getMinX() + 20, left.getMidY());
    opponentNameLabel->setPosition(right.getMaxX() - 20, right.getMidY());
    // The names fit their plates here only; the other panels draw them whole.
    screenkit::fitLabelWidth(userNameLabel, show ? left.size.width - 40 : 1e6f);
    screenkit::fitLabelWidth(opponentNameLabel, show ? right.size.width - 40 : 1e6f);
    userNameLabel->setVisible(show);
    opponentNameLabel->setVisible(show);
    const Rect bg = boxOf(inningsBackground);
    const Size f = ownFrame->getContentSize();
    const float frameY = bg.getMaxY() - 0.55f * f.height;
    if (ownPictureFrameShown)
    {
        ownFrame->setPosition(bg.getMinX() + 0.85f * f.width, frameY);
        ownFrame->setVisible(show);
    }
    if (opponentPictureFrameShown || pictures.isPictureShown(PROFILE_PIC_OPPONENT))
    {
        opponentFrame->setPosition(bg.getMaxX() - 0.85f * f.width, frameY);
        opponentFrame->setVisible(show);
    }
    updateInningStats();
}

void MultiplayerCanvasLayer::updateInningStats()
{
    MainstateManager* m = manager();
    const bool userBatting = m->getIsUserBatting();
    battingSquad = userBatting ? m->getUserteamData() : m->getAiteamData();
    bowlingSquad = userBatting ? m->getAiteamData() : m->getUserteamData();
    placeInningsRows(userBatting);
    fillInningsRows(userBatting);
    showFirstInningsTotals();
}

void MultiplayerCanvasLayer::placeInningsRows(bool userBatting)
{
    // The score strip stands under the batting side's plate, the target on
    // the other side at that height.
    const Rect bg = boxOf(inningsBackground);
    const Rect plate = boxOf(leftNamePlate);
    const Size rs = scoreStrip->getContentSize();
    const float stripY = plate.getMinY() - 10 - rs.height / 2;
    // The columns stand inside the background's border.
    const float leftX = bg.getMinX() + kInningsPanelInset + rs.width / 2;
    const float rightX = bg.getMaxX() - kInningsPanelInset - rs.width / 2;
    scoreStrip->setPosition(userBatting ? leftX : rightX, stripY);
    targetStrip->setPosition(userBatting ? rightX : leftX, stripY);
    for (int q = 0; q < 4; ++q)
    {
        const float y = stripY - 1.05f * rs.height * static_cast<float>(q + 1);
        inningsRows[0][q]->setPosition(leftX, y);
        inningsRows[1][q]->setPosition(rightX, y);
    }
}

void MultiplayerCanvasLayer::fillInningsRows(bool userBatting)
{
    MainstateManager* m = manager();
    PlayerStats user[11];
    PlayerStats ai[11];
    if (m->playerStatistics)
    {
        m->playerStatistics->getUserTeamStats(user);
        m->playerStatistics->getAiTeamStats(ai);
    }
    const PlayerStats* batting = userBatting ? user : ai;
    const PlayerStats* bowling = userBatting ? ai : user;
    // Best batsmen by runs, best bowlers (those who bowled) by wickets; a
    // stable sort keeps the batting order among equals.
    std::vector<PlayerStats> batsmen(batting, batting + 11);
    std::stable_sort(batsmen.begin(), batsmen.end(),
                     [](const PlayerStats& a, const PlayerStats& b) { return a.runs > b.runs; });
    std::vector<PlayerStats> bowlers;
    for (int i = 0; i < 11; ++i)
        if (bowling[i].ballsBowled > 0)
            bowlers.push_back(bowling[i]);
    std::stable_sort(
        bowlers.begin(), bowlers.end(),
        [](const PlayerStats& a, const PlayerStats& b) { return a.wicketsTaken > b.wicketsTaken; });

    auto nameOf = [](const std::vector<PLayerDetails>& squad, int index) -> std::string {
        if (index < 0 || index >= static_cast<int>(squad.size()))
            return "Player " + std::to_string(index + 1);
        return squad[static_cast<size_t>(index)].name;
    };
    // A long name is drawn smaller rather than over its figures.
    const float rowWidth = scoreStrip->getContentSize().width;
    auto setRow = [this, rowWidth](int column, int q, const std::string& name,
                                   const std::string& figures) {
        Label* figuresLabel = inningsRowFigures[column][q];
        figuresLabel->setString(figures);
        inningsRowNames[column][q]->setString(name);
        screenkit::fitLabelWidth(inningsRowNames[column][q],
                                 rowWidth - 50 - figuresLabel->getContentSize().width);
    };
    // The user's side is always the left column.
    const int battingColumn = userBatting ? 0 : 1;
    const int bowlingColumn = 1 - battingColumn;
    for (int q = 0; q < 4; ++q)
    {
        // A row without figures is left empty, so no earlier match shows through.
        std::string name = " ", figures = " ";
        const PlayerStats& b = batsmen[static_cast<size_t>(q)];
        if (b.runs > 0)
        {
            name = nameOf(battingSquad, b.playerIndex);
            figures = std::to_string(b.runs) + " ( " + std::to_string(b.ballsFaced) + " )";
        }
        setRow(battingColumn, q, name, figures);
        name = figures = " ";
        if (q < static_cast<int>(bowlers.size()))
        {
            const PlayerStats& w = bowlers[static_cast<size_t>(q)];
            name = nameOf(bowlingSquad, w.playerIndex);
            figures = std::to_string(w.wicketsTaken) + " / " + std::to_string(w.ballsBowled);
        }
        setRow(bowlingColumn, q, name, figures);
    }
}

void MultiplayerCanvasLayer::showFirstInningsTotals()
{
    MainstateManager* m = manager();
    // The first innings' totals: live on the pitch view until the next
    // innings starts, then the stored figures.
    InningStats innings = m->getInningStats(0);
    GameplayLayer* view = pitch();
    if (view && m->getCurrentInningsIndex() == 0)
    {
        innings.runs = view->getTotalruns();
        innings.wickets = view->getTotalWickets();
        innings.balls = view->getTotalBallsBowled();
    }
    inningsScoreLabel->setString(std::to_string(innings.runs) + "/" +
                                 std::to_string(innings.wickets));
    inningsOversLabel->setString("Overs " + std::to_string(innings.balls / 6) + "." +
                                 std::to_string(innings.balls % 6));
    targetLabel->setString("Need " + std::to_string(innings.runs + 1) + " run(s) to win ");
    screenkit::fitLabelWidth(targetLabel, targetStrip->getContentSize().width - 30);
}

Label* MultiplayerCanvasLayer::getInningsRowName(int column, int row) const
{
    return column >= 0 && column < 2 && row >= 0 && row < 4 ? inningsRowNames[column][row]
                                                            : nullptr;
}

Label* MultiplayerCanvasLayer::getInningsRowFigures(int column, int row) const
{
    return column >= 0 && column < 2 && row >= 0 && row < 4 ? inningsRowFigures[column][row]
                                                            : nullptr;
}

// ---- the end of a match ----------------------------------------------------------------------

void MultiplayerCanvasLayer::showMatchCompleted(int type)
{
    endButtonHandled = false;
    rematchStarted = false;
    // The match's toss is over: a toss ping of the opponent's rematch, which
    // may start here a moment later, must not be answered with this one's
    // result or choice.
    if (CanvasLayer* c = canvas(); c && c->panels().tossSelection)
        c->panels().tossSelection->setCurrentState(TOSS_SELECTING);
    MainstateManager* m = manager();
    GameplayLayer* view = pitch();
    const OnlineMatchFigures figures = gatherOnlineMatchFigures(
        m->getIsUserBatting(), m->getCurrentInningsIndex(), m->getInningStats(0),
        view ? view->getTotalruns() : 0, view ? view->getTotalBallsBowled() : 0,
        view ? view->getTotalWickets() : 0);
    const MatchEndDecision d =
        decideMatchEnd(type, figures, matchPanel->isVisible(), m->getUserSelectedOvers());
    if (d.submitScore)
        m->submitFacebookScore(d.score);
    settleMatchEnd(stake, d);
    if (d.buttonsChanged)
    {
        rematchButton->setVisible(d.showRematch);
        newMatchButton->setVisible(d.showNewMatch);
    }
    log("match completed: %s / %s", d.firstText.c_str(), d.secondText.c_str());
    resultLabels[0]->setString(d.firstText);
    resultLabels[1]->setString(d.secondText);
    auto overs = [](int balls) {
        return "Overs " + std::to_string(balls / 6) + "." + std::to_string(balls % 6);
    };
    ownScoreLabel->setString(std::to_string(figures.ownRuns) + "/" +
                             std::to_string(figures.ownWickets));
    ownOversLabel->setString(overs(figures.ownBalls));
    opponentScoreLabel->setString(std::to_string(figures.opponentRuns) + "/" +
                                  std::to_string(figures.opponentWickets));
    opponentOversLabel->setString(overs(figures.opponentBalls));

    backdrop->setVisible(true);
    // A match ended during the innings break shows its result, not the break.
    inningsPanel->setVisible(false);
    matchPanel->setVisible(true);
    const Rect bg = boxOf(matchBackground);
    userNameLabel->setString(m->getFacebookUserName());
    opponentNameLabel->setString(m->getOpponentFacebookUserName());
    const float nameY = bg.getMidY() + 0.3f * bg.size.height - 35;
    userNameLabel->setPosition(bg.getMinX() + 40, nameY);
    opponentNameLabel->setPosition(bg.getMaxX() - 40, nameY);
    userNameLabel->setVisible(true);
    opponentNameLabel->setVisible(true);
    const Size f = ownFrame->getContentSize();
    if (ownPictureFrameShown)
    {
        ownFrame->setPosition(bg.getMinX() + f.width / 2, bg.getMaxY() - 0.55f * f.height);
        ownFrame->setVisible(true);
    }
    if (opponentPictureFrameShown || pictures.isPictureShown(PROFILE_PIC_OPPONENT))
    {
        opponentFrame->setPosition(bg.getMaxX() - f.width / 2, bg.getMaxY() - 0.55f * f.height);
        opponentFrame->setVisible(true);
    }
    currentState = MULTIPLAYER_IDLE;
    sendingPlayerData = false;
    squadPanel->setVisible(false);
    hideNotification();
    // The waiting room's pieces are not part of this panel.
    loadingIcon->setVisible(false);
    waitingLabel->setVisible(false);
    retryButton->setVisible(false);
    exitButton->setVisible(false);
}

void MultiplayerCanvasLayer::onOpponentDisconnected()
{
    if (quitting)
        return;
    CanvasLayer* c = canvas();
    if (c)
        c->setCavasState(CANVAS_IDLE);
    // In the waiting room no opponent was there yet: the search goes on.
    if (currentState == MULTIPLAYER_WAITING_ROOM)
    {
        log("opponent left before the match began");
        return;
    }
    // A ball this side already holds is finished first: when it was the
    // match's last, the result is settled by the runs, and the leaving below
    // only changes the panel's texts (the stake is settled once).
    if (c && c->finishHeldBall())
        c->setCavasState(CANVAS_IDLE);
    showMatchCompleted(MATCH_COMPLETE_OPPONENT_DISCONNECTED);
    if (GameplayLayer* view = pitch())
        view->setPauseGameplayUpdate(true);
    if (c && c->panels().endOfTheOver)
        c->panels().endOfTheOver->hideEndofTheOver();
}

void MultiplayerCanvasLayer::onLeftFromMultiplayer()
{
    if (quitting)
        return;
    if (currentState == MULTIPLAYER_WAITING_ROOM)
    {
        manager()->quitMultiplayer();
        showSearchTimedOut(kRetryText);
        return;
    }
    if (!waitingRoomOpened)
        return;
    manager()->quitMultiplayer();
    CanvasLayer* c = canvas();
    if (c)
        c->setCavasState(CANVAS_IDLE);
    showMatchCompleted(MATCH_COMPLETE_OWN_SIDE_DISCONNECTED);
    if (GameplayLayer* view = pitch())
        view->setPauseGameplayUpdate(true);
    if (c && c->panels().endOfTheOver)
        c->panels().endOfTheOver->hideEndofTheOver();
}

void MultiplayerCanvasLayer::onRematch(Ref*)
{
    // The rematch is played in the same scene once both players ask.
    if (endButtonHandled || quitting)
        return;
    if (!canAskRematch(manager()->getUserEarnedCoins()))
    {
        resultLabels[0]->setString(kNotEnoughCoinsText);
        return;
    }
    endButtonHandled = true;
    if (ownPictureFrameShown)
    {
        ownFrame->setVisible(false);
        userNameLabel->setVisible(false);
    }
    if (pictures.isPictureShown(PROFILE_PIC_OPPONENT))
    {
        opponentFrame->setVisible(false);
        opponentNameLabel->setVisible(false);
    }
    userAskedRematch = true;
    const online::OnlineText t = online::rematchMessage();
    manager()->sendMessage(t.type, t.payload);
    if (opponentAskedRematch)
    {
        startRematch();
        return;
    }
    resultLabels[0]->setString("Rematch Request Has Been Sent");
    if (CanvasLayer* c = canvas())
    {
        // Message 18 goes out every second until the opponent asks too.
        c->setCavasState(CANVAS_REMATCH);
        c->resetUpdateCounter();
    }
}

void MultiplayerCanvasLayer::onRecievedRematchRequest()
{
    // A request counts at a result only: one that comes during play is a late
    // copy of the request that started it, and would start the next rematch
    // without the opponent.
    if (!matchPanel->isVisible())
    {
        log("rematch request: no result is shown, ignored");
        return;
    }
    opponentAskedRematch = true;
    if (userAskedRematch)
        startRematch();
    else
        resultLabels[0]->setString("Your Opponent Challenged.");
}

void MultiplayerCanvasLayer::startRematch()
{
    // Both asked: the rematch takes its own stake and starts with the toss;
    // the squads are not exchanged again.
    if (!takeRematchStake(stake))
    {
        resultLabels[0]->setString(kNotEnoughCoinsText);
        endButtonHandled = false;
        return;
    }
    MainstateManager* m = manager();
    m->setMultiplayerMatchCost(OnlineStake::kRematchStake);
    inningsPanel->setVisible(false);
    matchPanel->setVisible(false);
    backdrop->setVisible(false);
    // The other device calls the toss this time; the players named from now
    // on are the rematch's, and copies from this match are told apart.
    m->setIsServer(!m->getIsServer());
    m->startNextOnlineMatch();
    userAskedRematch = opponentAskedRematch = false;
    rematchStarted = true;
    CanvasLayer* c = canvas();
    if (c && c->panels().batsmanSelection)
        c->panels().batsmanSelection->reloadBatsmanSelection();
    if (c && c->panels().bowlerSelection)
        c->panels().bowlerSelection->reloadBowlerSelection();
    m->resetMainstateManager();
    m->setUserSelectedOvers(5);
    if (c)
        c->showTossSelection(true);
}

void MultiplayerCanvasLayer::requestedForRematch()
{
    if (answersRematchPing())
    {
        online::OnlineText t = online::rematchMessage();
        manager()->sendMessage(t.type, t.payload);
    }
}

void MultiplayerCanvasLayer::onNewMatch(Ref*)
{
    if (endButtonHandled || quitting)
        return;
    if (!stake.canAfford(OnlineStake::kNewMatchStake))
    {
        resultLabels[0]->setString(kNoCoinsText);
        return;
    }
    endButtonHandled = true;
    manager()->setMultiplayerMatchCost(OnlineStake::kNewMatchStake);
    requestNewMatch();
    userAskedRematch = opponentAskedRematch = rematchStarted = false;
}

void MultiplayerCanvasLayer::onBackKey()
{
    // Every online screen of the overlay leads back to the main menu; during
    // play the back key belongs to the match.
    CanvasLayer* c = canvas();
    const bool tossShown = c && c->getCanvasState() == CANVAS_TOSS_SYNC;
    if (currentState != MULTIPLAYER_IDLE || matchPanel->isVisible() || tossShown)
        onQuit(nullptr);
}

void MultiplayerCanvasLayer::onQuit(Ref*)
{
    if (quitting)
        return;
    quitting = true;
    sendingPlayerData = false;
    pictures.cancelPending();
    MainstateManager* m = manager();
    m->setOpponentFacebookUserName("");
    m->setOpponentProfilePicUrl("");
    m->resetMainstateManager();
    m->setUserSelectedOvers(5);
    m->quitMultiplayer();
    CricketAudio::getInstance()->PlayMusic("audio/main_menu_bgm.mp3", true);
    m->switchState(STATE_MAIN_MENU, TRANSITION_NONE, -1);
}
