#include "multiplayer/MatchOnlineReceiver.h"

#include <algorithm>

#include "core/MainstateManager.h"
#include "core/PlayerStatistics.h"
#include "engine/Log.h"
#include "fielding/PitchRunner.h"
#include "match/BowlingViewLayer.h"
#include "match/CanvasLayer.h"
#include "match/GameplayLayer.h"
#include "match/GameviewLayer.h"
#include "multiplayer/BallOutcomeMessage.h"
#include "multiplayer/MultiplayerCanvasLayer.h"
#include "play/Batsman.h"
#include "play/Bowler.h"
#include "play/BowlingBall.h"
#include "prematch/TossSelectionState.h"
#include "scoring/BowlerSelectionState.h"

using namespace online;

namespace {
MainstateManager* manager()
{
    return MainstateManager::getInstance();
}

// What any bowler's delivery can be: the meters give speeds of 400 to 700 and
// turns within a radian, and the marker stands on the pitch, above the window
// centre (up to 200 points) and within 250 of the stumps' line. A peer's value
// far outside (a speed of 0 divides the flight's times by zero, a marker level
// with the release point gives endless ones) is brought to the nearest
// playable one, so the ball still reaches the keeper and the match goes on.
constexpr float kMinDeliverySpeed = 300.0f;
constexpr float kMaxDeliverySpeed = 1000.0f;
constexpr float kMaxDeliveryTurn = 1.0f;
constexpr float kMaxMarkerDx = 250.0f;
constexpr float kMarkerDyFarthest = -250.0f;  // offsets are the centre minus the marker
constexpr float kMarkerDyNearest = 0.0f;

DeliveryMessage playableDelivery(const DeliveryMessage& m)
{
    DeliveryMessage d = m;
    d.speed = std::clamp(m.speed, kMinDeliverySpeed, kMaxDeliverySpeed);
    d.spin = std::clamp(m.spin, -kMaxDeliveryTurn, kMaxDeliveryTurn);
    d.markerDx = std::clamp(m.markerDx, -kMaxMarkerDx, kMaxMarkerDx);
    d.markerDy = std::clamp(m.markerDy, kMarkerDyFarthest, kMarkerDyNearest);
    if (d.speed != m.speed || d.spin != m.spin || d.markerDx != m.markerDx ||
        d.markerDy != m.markerDy)
        engine::log("delivery %d out of play (%.2f, %.2f at %.2f, %.2f) brought into play",
                    m.ballIndex, m.speed, m.spin, m.markerDx, m.markerDy);
    return d;
}
}  // namespace

MatchOnline::MatchOnline(GameviewLayer& root)
    : receiver(root), dispatcher(receiver, [](const OnlineText& text) {
          manager()->sendMessage(text.type, text.payload);
      })
{
}

std::optional<OnlineSituation> MatchOnlineReceiver::situation() const
{
    CanvasLayer* canvas = root.canvasLayer;
    if (!canvas)
        return {};
    OnlineSituation s;
    s.overlayState = canvas->getCanvasState();
    s.userBats = manager()->getIsUserBatting();
    s.peerPlayerAwaited =
        s.overlayState == CANVAS_WAITING_FOR_PLAYER && !canvas->getIsNewPlayerSelected();
    s.shotAwaited = root.gameplayLayer && root.gameplayLayer->getIsMultiplayerDeliveryStarted() &&
                    !canvas->isOnlineShotTaken();
    s.inningsUnbooked = root.gameplayLayer && root.gameplayLayer->getTotalBallsBowled() == 0 &&
                        root.gameplayLayer->getTotalruns() == 0 &&
                        root.gameplayLayer->getTotalWickets() == 0;
    return s;
}

int MatchOnlineReceiver::linkMatch() const
{
    return manager()->getOnlineMatchNumber();
}

bool MatchOnlineReceiver::picksOfThisInnings() const
{
    return !root.canvasLayer || root.canvasLayer->getCanvasState() != CANVAS_TOSS_SYNC;
}

bool MatchOnlineReceiver::namesDismissedBatsman(int index) const
{
    const PlayerStatistics* stats = manager()->playerStatistics;
    if (!stats || index < 0 || index > kLastPlayerIndex)
        return false;
    const PlayerStats* batting = manager()->getIsUserBatting() ? stats->user : stats->ai;
    if (batting[index].battingStatus != BATSMAN_OUT)
        return false;
    engine::log("crease message names batsman %d, who is out: dropped", index);
    return true;
}

void MatchOnlineReceiver::onNewBatsman(const NewBatsmanMessage& m)
{
    Batsman* batsman = root.bowlingViewLayer ? root.bowlingViewLayer->batsman : nullptr;
    if (!batsman)
        return unbound(MESSAGE_NEW_BATSMAN);
    if (namesDismissedBatsman(m.index))
        return;
    // An opener announced in place of a player a late crease put there: that
    // player has not batted.
    const int replaced =
        m.slot == 0 || m.slot == 1 ? batsman->getCurrentBatsmanDetails(m.slot).playerId : -1;
    PlayerStatistics* stats = manager()->playerStatistics;
    if (stats && replaced >= 0 && replaced != m.index && root.canvasLayer &&
        root.canvasLayer->getCanvasState() != CANVAS_WAITING_FOR_PLAYER)
        stats->updateBatsmanStatus(replaced, BATSMAN_DID_NOT_BAT);
    batsman->selecteNewMultiplayerBatsman(m.slot, m.index, m.strike);
    afterNewBatsman();
}

void MatchOnlineReceiver::onBothBatsmen(const BothBatsmenMessage& m)
{
    Batsman* batsman = root.bowlingViewLayer ? root.bowlingViewLayer->batsman : nullptr;
    if (!batsman)
        return unbound(MESSAGE_BOTH_BATSMEN);
    if (namesDismissedBatsman(m.slot0Index) || namesDismissedBatsman(m.slot1Index))
        return;
    batsman->selecteNewMultiplayerBatsman(0, m.slot0Index, m.strike);
    batsman->selecteNewMultiplayerBatsman(1, m.slot1Index, m.strike);
    afterNewBatsman();
}

void MatchOnlineReceiver::afterNewBatsman()
{
    Batsman* batsman = root.bowlingViewLayer->batsman;
    int first = batsman->getCurrentBatsmanDetails(0).playerId;
    int second = batsman->getCurrentBatsmanDetails(1).playerId;
    if (first == -1 || second == -1)
        return;
    if (root.canvasLayer)
        root.canvasLayer->setNewPlayerSelected(true);
    if (PlayerStatistics* stats = manager()->playerStatistics)
    {
        stats->updateBatsmanStatus(first, 1);
        stats->updateBatsmanStatus(second, 1);
    }
}

void MatchOnlineReceiver::onNewBowler(int index)
{
    Bowler* bowler = root.bowlingViewLayer ? root.bowlingViewLayer->bowler : nullptr;
    if (!bowler)
        return unbound(MESSAGE_NEW_BOWLER);
    CanvasLayer* canvas = root.canvasLayer;
    // No bowler bowls two overs running: in the over after his, a bowler
    // message naming the last over's bowler is a late or reordered answer
    // sent before the peer's pick, never the pick. (At an innings start the
    // last bowler came from the other squad, so no index is refused then.)
    const int lastBowler = bowler->getCurrentBowlerId();
    if (canvas && canvas->getRefusedBowler() >= 0 && index == canvas->getRefusedBowler())
    {
        engine::log("new bowler %d is the last over's bowler: dropped", index);
        return;
    }
    // Outside the wait for the next over's bowler, a message naming this
    // over's bowler is a late copy of his pick: taken at the over's end it
    // would stand for the next over's pick and skip the wait for it.
    if (canvas && canvas->getCanvasState() != CANVAS_WAITING_FOR_PLAYER && index == lastBowler)
    {
        engine::log("new bowler %d is this over's bowler: dropped", index);
        return;
    }
    bowler->setMultiplayerOpponentBowler(index);
    if (canvas)
    {
        // A change in play is the peer's pick for the next over, come early.
        if (index != lastBowler && canvas->getCanvasState() != CANVAS_WAITING_FOR_PLAYER)
            canvas->setNextOverBowlerTaken(true);
        canvas->setNewPlayerSelected(true);
    }
}

void MatchOnlineReceiver::onBatsmanStep(float step)
{
    Batsman* batsman = root.bowlingViewLayer ? root.bowlingViewLayer->batsman : nullptr;
    if (!batsman)
        return unbound(MESSAGE_BATSMAN_STEP);
    batsman->moveBatsman(step, 0.1f);
}

void MatchOnlineReceiver::onPlayerData(const PlayerDataMessage& m)
{
    manager()->onRecievedPlayerData(m.index, m.name, m.batting, m.bowling, m.battingHand,
                                    m.bowlingArm, m.bowlerType);
    if (MultiplayerCanvasLayer* overlay = onlineOverlay())
        overlay->recievedPlayerData(m.index, m.name);
}

void MatchOnlineReceiver::onRematchRequest()
{
    if (MultiplayerCanvasLayer* overlay = onlineOverlay())
        overlay->onRecievedRematchRequest();
    else
        unbound(MESSAGE_REMATCH);
}

bool MatchOnlineReceiver::answersRematchPing() const
{
    MultiplayerCanvasLayer* overlay = onlineOverlay();
    return overlay && overlay->answersRematchPing();
}

MultiplayerCanvasLayer* MatchOnlineReceiver::onlineOverlay() const
{
    return root.canvasLayer ? MultiplayerCanvasLayer::of(root.canvasLayer) : nullptr;
}

void MatchOnlineReceiver::onRun(int value)
{
    PitchRunner* runner = root.canvasLayer ? root.canvasLayer->panels().pitchRunner : nullptr;
    if (!runner)
        return unbound(MESSAGE_RUN);
    runner->runMultiplayerOpponent(value);
}

void MatchOnlineReceiver::onProfile(const ProfileMessage& m)
{
    if (root.canvasLayer)
        root.canvasLayer->setDebugInfo("opponent = " + m.pictureId);
    manager()->requestProfilePicture(1, m.pictureId);
    manager()->setOpponentFacebookUserName(m.userName);
}

void MatchOnlineReceiver::onDelivery(const DeliveryMessage& received, bool newBall)
{
    GameplayLayer* pitch = root.gameplayLayer;
    BowlingViewLayer* actors = root.bowlingViewLayer;
    if (!pitch || !actors)
        return unbound(MESSAGE_DELIVERY);
    // Only a newer ball index is bowled. A copy (an answer to a ping, or a late
    // one) changes nothing: its stumps flag, read back after the ball hit the
    // stumps, would arm them again and bowl the batsman twice.
    if (!newBall)
    {
        if (received.ballIndex > pitch->getCurrentBallIndex())
            engine::log("delivery %d is not the next ball (%d awaited): dropped",
                        received.ballIndex, pitch->getCurrentBallIndex() + 1);
        else
            engine::log("delivery %d received again, ignored", received.ballIndex);
        return;
    }
    const DeliveryMessage m = playableDelivery(received);
    pitch->onMultiplayerPitchPointerRecieved(m.markerDx, m.markerDy);
    if (!pitch->onMultiplayerBowlingParametersRecieved(m.speed, m.spin, m.fieldingSet,
                                                       m.overTheWicket, m.ballIndex))
        return;
    if (actors->bowlingBall)
        actors->bowlingBall->onMultiplayerCanHitWicket(m.hitsStumps);
    if (root.canvasLayer)
        root.canvasLayer->setCavasState(CANVAS_IDLE);
    if (actors->batsman)
        actors->batsman->resetLastballParameters();
}

void MatchOnlineReceiver::onShot(const ShotMessage& m)
{
    CanvasLayer* canvas = root.canvasLayer;
    BowlingViewLayer* actors = root.bowlingViewLayer;
    if (!canvas || !actors || !actors->batsman)
        return unbound(MESSAGE_SHOT);
    engine::log("msg at =%d", canvas->getCanvasState());
    // Taken once per delivery: the acceptance table drops every later copy.
    canvas->takeOnlineShot();
    actors->batsman->setCurrentBatsmanShot(m.shotId, m.canHit ? 1 : 0, m.playAnimation ? 1 : 0);
    actors->batsman->recieveMultiplayerUserShot(m.speed, m.direction, m.elevation);
    if (actors->bowlingBall)
        actors->bowlingBall->setMultiplayerParametersRecieved(m.pad, m.lbwAppeal, m.lbw, m.wide);
    canvas->setCavasState(CANVAS_IDLE);
}

std::optional<DeliveryMessage> MatchOnlineReceiver::currentDelivery() const
{
    if (!root.gameplayLayer || manager()->getIsUserBatting())
        return {};
    return root.gameplayLayer->currentDeliveryMessage();
}

std::optional<ShotMessage> MatchOnlineReceiver::lastShot() const
{
    Batsman* batsman = root.bowlingViewLayer ? root.bowlingViewLayer->batsman : nullptr;
    if (!batsman)
        return {};
    const auto stored = batsman->requestBatsmanShot();
    if (!stored)
        return {};
    const auto& last = *stored;
    ShotMessage s;
    s.shotId = last.shot;
    s.canHit = last.canHit != 0;
    s.playAnimation = last.canAnimate != 0;
    s.speed = last.velocity;
    s.direction = last.direction;
    s.elevation = last.elevation;
    s.pad = last.pad != 0;
    s.lbwAppeal = last.appeal != 0;
    s.lbw = last.lbw != 0;
    s.wide = last.wide != 0;
    return s;
}

void MatchOnlineReceiver::onBallOutcome(const OutcomeMessage& m)
{
    if (!root.canvasLayer)
        return unbound(MESSAGE_BALL_OUTCOME);
    GameplayLayer* pitch = root.gameplayLayer;
    const bool ended = m.eventId != BALL_EVENT_NOT_RECEIVED && m.eventId != BALL_EVENT_USED;
    if (pitch && ended &&
        isOutcomeOfABookedBall(
            m, {pitch->getTotalruns(), pitch->getTotalBallsBowled(), pitch->getTotalWickets()}))
    {
        engine::log("ball outcome of a ball already booked (%d/%d after %d balls), ignored",
                    m.inningsRuns, m.wickets, m.balls);
        return;
    }
    root.canvasLayer->setLastBallEvent(m.eventId, m.runs, m.out ? 1 : 0, m.wide ? 1 : 0,
                                       m.inningsRuns, m.balls, m.wickets);
}

std::optional<OutcomeMessage> MatchOnlineReceiver::lastBallEvent() const
{
    if (!root.canvasLayer)
        return {};
    if (const auto b = root.canvasLayer->requestLastBallEvent())
        return outcomeOfBall(b->ball, {b->runs, b->balls, b->wickets});
    return {};
}

void MatchOnlineReceiver::onToss(const std::string& payload)
{
    TossSelectionState* toss =
        root.canvasLayer ? root.canvasLayer->panels().tossSelection : nullptr;
    if (!toss)
        return unbound(MESSAGE_TOSS);
    toss->onMessageRecieved(payload);
}

int MatchOnlineReceiver::tossStatus() const
{
    TossSelectionState* toss =
        root.canvasLayer ? root.canvasLayer->panels().tossSelection : nullptr;
    return toss ? static_cast<int>(toss->getCurrentState()) : 0;
}

bool MatchOnlineReceiver::wonToss() const
{
    TossSelectionState* toss =
        root.canvasLayer ? root.canvasLayer->panels().tossSelection : nullptr;
    return toss && toss->getIsUserWonTheToss();
}

bool MatchOnlineReceiver::isServer() const
{
    return manager()->getIsServer();
}

bool MatchOnlineReceiver::userBats() const
{
    return manager()->getIsUserBatting();
}

bool MatchOnlineReceiver::creaseIndices(int& slot0, int& slot1, int& strike) const
{
    Batsman* batsman = root.bowlingViewLayer ? root.bowlingViewLayer->batsman : nullptr;
    if (!batsman || !picksOfThisInnings())
        return false;
    slot0 = batsman->getCurrentBatsmanDetails(0).playerId;
    slot1 = batsman->getCurrentBatsmanDetails(1).playerId;
    strike = batsman->getCurrentStrike();
    return true;
}

int MatchOnlineReceiver::currentBowlerIndex() const
{
    // At an over's end the next bowler is still to be picked: the bowler of
    // the over just ended is no answer to the batting side's ping, which would
    // take him as the new one (and a lost pick would never be repaired).
    if (!picksOfThisInnings())
        return -1;
    if (CanvasLayer* canvas = root.canvasLayer)
        if (canvas->getCanvasState() == CANVAS_END_OF_OVER ||
            (canvas->panels().bowlerSelection && canvas->panels().bowlerSelection->isVisible()))
            return -1;
    Bowler* bowler = root.bowlingViewLayer ? root.bowlingViewLayer->bowler : nullptr;
    return bowler ? bowler->getCurrentBowlerId() : -1;
}

int MatchOnlineReceiver::currentBallIndex() const
{
    return root.gameplayLayer ? root.gameplayLayer->getCurrentBallIndex() : 0;
}

std::optional<PLayerDetails> MatchOnlineReceiver::ownPlayer(int index) const
{
    std::vector<PLayerDetails> eleven = manager()->getSelectedPlayersData();
    if (index < 0 || index >= static_cast<int>(eleven.size()))
        return {};
    return eleven[static_cast<std::size_t>(index)];
}

int MatchOnlineReceiver::matchOvers() const
{
    return std::clamp(manager()->getUserSelectedOvers(), 1, kMaxOnlineOvers);
}
