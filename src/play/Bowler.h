#pragma once
// The bowler of the bowling view: the fielding side's current bowler, drawn in
// the bowling side's kit. It turns the player's data into his style (pace,
// leg-spin or off-spin run-up), arm, run-up start over or around the wicket,
// run-up speed and the ball's release point; the release frame event of his
// run-up moves the ball cycle to the release.
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "play/CustomAnimation.h"

enum BowlerType {
    OFF_SPIN = 0,
    LEG_SPIN = 1,
    PACE = 3,
};

class Bowler : public engine::Node, public CollisionCallBacks
{
public:
    static Bowler* create();
    ~Bowler() override;
    bool init() override;

    void OnCollided(bool hit) override;
    void OnFrameEventCalled(engine::Bone* bone, const std::string& eventName, int originFrameIndex,
                            int currentFrameIndex) override;

    void loadBowlerAnimations(int index);
    void setSelectedBowler(int id);
    void setMultiplayerOpponentBowler(int id);
    void bowlerTypeForGuard();
    void updateBowlerSide(bool over);
    void setBowlerStartPosition(float x, float y);
    void playAnimation();
    void playLbwAnimation();
    void resetBowler();
    void pauseAnimation(bool pause);
    bool loadBowler();
    void multiplayerStarted();
    void changeInnings() { multiplayerStarted(); }
    void showBowlerInfo(bool show);
    void loadFramePositions();

    std::string getBowlerName() const { return bowlerName; }
    float getBowlerAvg() const { return bowlerSkill; }
    int getCurrentBowlerId() const { return currentBowlerId; }
    float getPerfectBowlerThrowTime() const { return bowlerReleaseTime[bowlingAnimationIndex]; }
    float getBowlerVelocity() const { return runUpSpeed; }
    bool getIsOverTheWicketBowling() const { return isOverTheWicket; }
    int getBowlerType() const { return bowlerType; }
    int getBowlingAnimationIndex() const { return bowlingAnimationIndex; }
    bool getIsRightArm() const { return isRightArm; }
    engine::Vec2 getRunUpStart() const { return runUpStart; }
    CustomAnimation* getCurrentAnimation() const { return currentAnimation; }
    const std::vector<PLayerDetails>& getBowlingSquad() const { return bowlingSquad; }
    std::string getTypeText() const { return typeLabel ? typeLabel->getString() : ""; }
    // Releases taken by this bowler since the last run-up started (tests).
    int getReleaseCount() const { return releaseCount; }

    // The animation index and type for a bowling-type code; false for an unknown code.
    static bool styleForCode(const std::string& code, int& animationIndex, int& type);

private:
    void applyPlayer(int id);

    bool isOverTheWicket = false;
    bool isRightArm = true;
    int bowlingAnimationIndex = 0;
    int currentBowlerId = -1;
    float runUpSpeed = 2.0f;
    float bowlerSkill = 10.0f;
    std::string bowlerName;
    int bowlerType = PACE;
    engine::Vec2 runUpStart;
    engine::Vec2 bowlerReleaseOffset[5];
    float bowlerReleaseTime[5] = {};
    std::vector<PLayerDetails> bowlingSquad;
    CustomAnimation* currentAnimation = nullptr;
    CustomAnimation* userAnimation = nullptr;
    CustomAnimation* opponentAnimation = nullptr;
    CricketCallBack<CollisionCallBacks>* userListener = nullptr;
    CricketCallBack<CollisionCallBacks>* opponentListener = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* skillLabel = nullptr;
    engine::Label* typeLabel = nullptr;
    engine::Sprite* infoPanel = nullptr;
    bool online = false;
    bool releaseTaken = false;
    int releaseCount = 0;
};
