#pragma once
// The wicket-keeper behind the stumps: crouches when the run-up starts, slides
// sideways to where the delivery will reach him, plays his take a quarter of a
// second before it arrives, and stands again at the next ball. The delivery
// plans the slide; the keeper decides nothing himself.
#include "engine/Node.h"

class CustomAnimation;

enum KeeperAnimationIds {
    KEEPER_CROUCH = 0,
    KEEPER_TAKE = 1,
    KEEPER_STANCE = 2,
};

class Keeper : public engine::Node
{
public:
    static Keeper* create();
    ~Keeper() override;
    bool init() override;

    void playKeeperAnimation(int id);
    void moveKeeper(float x, float time);
    void enableKeeper(bool enable);
    void updateKeeper();
    void moveKeeper();
    float getKeeperCatchTime() const { return catchTime; }
    engine::Size getKeeperSize() const;
    engine::Vec2 getKeeperAnimationPosition() const;
    void resetKeeper();
    void pauseAnimation(bool pause);
    void changeInnings_keeper();

    CustomAnimation* getCurrentAnimation() const { return currentAnimation; }
    bool getIsMoving() const { return isMoving; }
    float getMoveSpeed() const { return moveSpeed; }

private:
    CustomAnimation* currentAnimation = nullptr;
    CustomAnimation* userAnimation = nullptr;
    CustomAnimation* opponentAnimation = nullptr;
    bool isMoving = false;
    float moveClock = 0.0f;
    float moveTime = 0.0f;
    float moveSpeed = 0.0f;
    float catchTime = 0.25f;
    engine::Vec2 keeperStartPosition;
    bool online = false;
};
