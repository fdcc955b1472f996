#pragma once
// The delivered ball of the bowling view: a ground position with a simulated
// height, drawn as the ball raised above its shadow. It flies the delivery
// (DeliveryFlight), and at the precomputed times starts the batsman's shot
// animation, hands the ball to the batsman, knocks the stumps over or lets the
// keeper take it. After the pad it rolls back down the pitch until it stops.
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "play/DeliveryFlight.h"

class Batsman;
class BattingControls;
class DeliveryMatch;

class BowlingBall : public engine::Node
{
public:
    static BowlingBall* create();
    bool init() override;

    void setInitialPosition(float x, float y, float height);
    bool ballThrown(float speed, float turn);
    void enableUpdate(bool enable);
    void updateBall();
    void enableUpdateAfterShot(float speed, float elevationDegrees);
    void updateAfterShot();
    void resetBowlingBall();

    void setCanHitShot(bool b)
    {
        canHitShot = b;
        checkWidePending = !b;
    }
    void setCanPlayAnimation(bool b) { canPlayAnimation = b; }
    void setPadCollision(bool b) { padCollision = b; }
    void setIsLbwBowl(bool b) { isLbwBowl = b; }
    void setCanAppealLbw(bool b) { canAppealLbw = b; }
    void setLateShot();
    void onMultiplayerCanHitWicket(bool b) { flight.canHitWicket = b; }
    void setMultiplayerParametersRecieved(int pad, int appeal, int lbw, int wide);

    bool getIsTossBall() const { return flight.isTossBall; }
    bool getCanHitWicket() const { return flight.canHitWicket; }
    float getLastballSpeed() const { return flight.lastballSpeed; }
    float getTimeToReachBatsman() const { return flight.timeToReachBatsman; }
    bool getIsAnimationPlayed() const { return flight.isAnimationPlayed; }
    float getBallHeight() const { return flight.ballHeight; }
    engine::Vec2 getPerfectBallPosition() const { return flight.perfectBallPosition; }
    float calculateTimeToReachPoint(engine::Vec2 point) const
    {
        return flight.timeToReachPoint(point);
    }
    engine::Rect getBallBoundingBox() const;
    void setBallNodePosition(engine::Vec2 point);
    void setBallNodePosition(float x, float y) { setBallNodePosition(engine::Vec2(x, y)); }
    void startBowling(float, float) { flight.segmentOrigin = flight.startPosition; }

    bool getIsUpdateEnabled() const { return updateEnabled; }
    bool getIsBallInPlay() const { return isBallInPlay; }
    bool getIsAfterShot() const { return flight.afterShotUpdate; }
    const DeliveryFlight& getFlight() const { return flight; }
    engine::Sprite* getBallSprite() const { return ballSprite; }

private:
    // The moments of a delivery's flight that updateBall reaches.
    void reachBatsman(DeliveryMatch& match, Batsman* batsman, BattingControls* controls,
                      bool online);
    void passBatWithNoShot(Batsman* batsman, BattingControls* controls, bool online);
    void hitWicket(DeliveryMatch& match, BattingControls* controls);
    bool updateEnabled = false;
    bool peerShotReceived = false;
    bool waitingForPeerShot = false;
    bool checkWidePending = false;
    bool canHitShot = false;
    bool canPlayAnimation = false;
    bool isBallInPlay = true;
    bool arrivalPending = false;
    bool padCollision = false;
    bool isLbwBowl = false;
    bool canAppealLbw = false;
    float ballScale = 0.9f;
    DeliveryFlight flight;
    engine::Sprite* ballSprite = nullptr;
    engine::Sprite* shadowSprite = nullptr;
};
