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
#include "play/Batsman.h"
#include "play/Bowler.h"

using namespace online;

namespace {
MainstateManager* manager()
{
    return MainstateManager::getInstance();
}
}  // namespace

MatchOnline::MatchOnline(GameviewLayer& root)
    : receiver(root), dispatcher(receiver, [](const OnlineText& text) {
          manager()->sendMessage(text.type, text.payload);
      })
{
}

void MatchOnlineReceiver::onNewBatsman(const NewBatsmanMessage& m)
{
    Batsman* batsman = root.bowlingViewLayer ? root.bowlingViewLayer->batsman : nullptr;
    if (!batsman)
        return unbound(MESSAGE_NEW_BATSMAN);
    batsman->selecteNewMultiplayerBatsman(m.slot, m.index, m.strike);
    afterNewBatsman();
}

void MatchOnlineReceiver::onBothBatsmen(const BothBatsmenMessage& m)
{
    Batsman* batsman = root.bowlingViewLayer ? root.bowlingViewLayer->batsman : nullptr;
    if (!batsman)
        return unbound(MESSAGE_BOTH_BATSMEN);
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
    bowler->setMultiplayerOpponentBowler(index);
    if (root.canvasLayer)
        root.canvasLayer->setNewPlayerSelected(true);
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
}

void MatchOnlineReceiver::onRun(int value)
{
    PitchRunner* runner = root.canvasLayer ? root.canvasLayer->getPitchRunner() : nullptr;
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

void MatchOnlineReceiver::onBallOutcome(const OutcomeMessage& m)
{
    if (!root.canvasLayer)
        return unbound(MESSAGE_BALL_OUTCOME);
    // Only the batting side decides a ball; an outcome sent to it is dropped.
    if (manager()->getIsUserBatting())
    {
        engine::log("ball outcome received while batting, ignored");
        return;
    }
    root.canvasLayer->setLastBallEvent(m.eventId, m.runs, m.out ? 1 : 0, m.wide ? 1 : 0,
                                       m.inningsRuns, m.balls, m.wickets);
}

std::optional<OutcomeMessage> MatchOnlineReceiver::lastBallEvent() const
{
    if (!root.canvasLayer || !manager()->getIsUserBatting())
        return {};
    return root.canvasLayer->lastBallEventMessage();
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
    if (!batsman)
        return false;
    slot0 = batsman->getCurrentBatsmanDetails(0).playerId;
    slot1 = batsman->getCurrentBatsmanDetails(1).playerId;
    strike = batsman->getCurrentStrike();
    return true;
}

int MatchOnlineReceiver::currentBowlerIndex() const
{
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
