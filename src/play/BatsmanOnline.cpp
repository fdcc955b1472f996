// The batsman's side of online play: his shot and its verdict sent to the
// peer, the peer's shot taken in, and the crease cleared when online play starts.
#include <cmath>

#include "core/MainstateManager.h"
#include "engine/Log.h"
#include "play/Batsman.h"
#include "play/BattingMatch.h"
#include "play/MessageIds.h"

void Batsman::multiplayerStarted()
{
    engine::log("Batsman multiplayerStarted");
    battingPlayers = MainstateManager::getInstance()->getIsUserBatting()
                         ? MainstateManager::getInstance()->getSelectedPlayersData()
                         : MainstateManager::getInstance()->getAiteamData();
    // A new innings: the last side's batsmen leave the crease, so the openers
    // take both slots and a crease answer is not sent (nor a peer's new
    // batsman taken as completing the pair) with last innings' players in it.
    creaseState.clear();
}

std::string Batsman::shotMessageText(const ShotMessage& m)
{
    auto i = [](int v) { return MainstateManager::convertIntToString(v); };
    auto f = [](float v) { return MainstateManager::convertFloatToString(v); };
    return i(m.shot) + "," + i(m.canHit) + "," + i(m.canAnimate) + "," + f(m.velocity) + "," +
           f(m.direction) + "," + f(m.elevation) + "," + i(m.pad) + "," + i(m.appeal) + "," +
           i(m.lbw) + "," + i(m.wide);
}

void Batsman::setBattingShotMessage(int canHit, int canAnimate, int pad, int appeal, int lbw,
                                    int wide)
{
    lastShotMessage.shot = currentShot;
    lastShotMessage.canHit = canHit;
    lastShotMessage.canAnimate = canAnimate;
    lastShotMessage.velocity = shotVelocity;
    lastShotMessage.direction = shotDirection;
    lastShotMessage.elevation = shotElevation;
    lastShotMessage.pad = pad;
    lastShotMessage.appeal = appeal;
    lastShotMessage.lbw = lbw;
    lastShotMessage.wide = wide;
    MainstateManager::getInstance()->sendMessage(MESSAGE_SHOT, shotMessageText(lastShotMessage));
}

std::optional<Batsman::ShotMessage> Batsman::requestBatsmanShot() const
{
    // A bowling side plays no shot of its own: after an innings it batted, a
    // ping can only be the peer's ball still waiting for that innings' last
    // shot (the shot lost, the pings crossing the break).
    const ShotMessage& last =
        MainstateManager::getInstance()->getIsUserBatting() ? lastShotMessage : lastInningsShot;
    if (last.canAnimate == -999)
        return std::nullopt;
    return last;
}

void Batsman::recieveMultiplayerUserShot(float velocity, float direction, float elevation)
{
    if (!std::isfinite(velocity) || !std::isfinite(direction) || !std::isfinite(elevation))
    {
        engine::log("Batsman: peer's shot %f,%f,%f dropped", velocity, direction, elevation);
        return;
    }
    shotVelocity = velocity;
    shotDirection = direction;
    shotElevation = elevation;
}

void Batsman::setCurrentBatsmanShot(int shot, int canHit, int)
{
    if (!isValidShotId(shot))
    {
        engine::log("Batsman: peer's shot id %d dropped", shot);
        return;
    }
    currentShot = shot;
    batsmanDelivery().setCanHitShot(canHit != 0);
    batsmanDelivery().setCanPlayAnimation(true);
}
