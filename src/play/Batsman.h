#pragma once
// The batting figure of the bowling view: the batsman on strike drawn with one
// armature per shot (recoloured in the batting side's kit), the two batsmen at
// the crease and the strike, the shot being played with its ball speed,
// direction and elevation, the contact judgement of the user's and the
// computer's shots, and the sideways moves. The rules it applies live in
// play/BattingRules.h; what it asks of the match goes through its ports (play/BattingMatch.h).
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "core/Records.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "play/BattingRules.h"
#include "play/BattingTypes.h"
#include "play/CustomAnimation.h"

class Batsman : public engine::Node, public CollisionCallBacks
{
public:
    static Batsman* create();
    Batsman();
    ~Batsman() override;
    bool init() override;

    // Never called: the batsman installs no listener on its armatures.
    void OnCollided(bool) override {}
    void OnFrameEventCalled(engine::Bone* bone, const std::string& eventName, int originFrame,
                            int currentFrame) override;

    // ---- loading ---------------------------------------------------------------------
    // One loading step: adds shot `id` (0..14, in this order) to the armature sets.
    void loadBatsmanShot(int id);
    void loadPerfectFrames() { contact.load(); }

    // ---- the figure ------------------------------------------------------------------
    void updateBatsman();
    void moveBatsman(float distance, float duration);
    void moveBatsman();
    void setEnableLoftTutorial() { loftHintPending = true; }
    engine::Vec2 getBatsmanAnimationPosition() const;
    void setRighthandBatsman(bool right);
    bool getIsRightHandBatsman() const { return isRightHanded; }
    void playAnimation();
    void playBattingShot();
    void onAnimationCompleted();
    void pauseAnimation(bool pause);
    void showBatsmanInfo(bool show);
    void resetBatsman();
    void enableBatsmanCollision();

    int getCurrentBatsmanShot() const { return currentShot; }
    float getShotVelocity() const { return shotVelocity; }
    float getShotDirection() const { return shotDirection; }
    float getShotElivation() const { return shotElevation; }
    float getPerfectFrameTime() const { return perfectFrameTime; }
    float getBatsmanMaxTiming() const { return batsmanMaxTiming; }
    float getPerfectShotTime(int) const { return batting::kPerfectFrameTime; }
    float getPerfectShotPosition(int shot) const { return contact.contactX(shot); }

    // ---- the user's shot and the contact judgement ----------------------------------------
    void playUserShot(float angle, int kind, bool played);
    bool getCanHitShot();
    bool checkForWide(engine::Vec2 point);
    bool checkForWideBall(engine::Vec2 point);
    bool checkForPlayerCollision(engine::Vec2 point);
    void checkForBodyCollision(engine::Vec2 point);
    void updateUserPlayedShots();
    void setUserShotFromTutorial(int shot);
    void setShotParameters(float velocity, float direction, float elevation);

    // ---- the computer's batting -------------------------------------------------------------
    void decideAiShot();
    void decideAiShotFactors();
    float getGuessFactor() const;
    void moveAiBatsman();
    void changeAiFieldSetting();

    // ---- crease, strike, runs, dismissals ----------------------------------------------------
    void updateNewBatsman(int playerIndex);
    void selecteNewMultiplayerBatsman(int slot, int playerIndex, int strikeSlot);
    void incrementRuns(int runs);
    void changeStrike();
    void setBatsmanOut();
    BatsmanAtts getBatsmanOnStrike() const;
    BatsmanAtts getCurrentBatsmanDetails(int slot) const;
    int getCurrentStrike() const { return strike; }
    bool loadBatsman();
    void resetBatsmanRms();
    void changeInnings(bool clear);
    void multiplayerStarted();
    void resetVelocities(int slot) { creaseState.speeds.reset(slot); }
    const batting::SectorSpeeds& getSectorSpeeds() const { return creaseState.speeds; }
    void setBattingShotMessage(int canHit, int canAnimate, int pad, int appeal, int lbw, int wide);
    void resetLastballParameters() { lastShotMessage.canAnimate = -999; }
    // A shot message went out since the delivery was taken.
    bool hasSentShotForThisBall() const { return lastShotMessage.canAnimate != -999; }
    void recieveMultiplayerUserShot(float velocity, float direction, float elevation);
    void setCurrentBatsmanShot(int shot, int canHit, int canAnimate);

    // ---- read by tests and the tutorial -------------------------------------------------------
    CustomAnimation* getCurrentArmature() const { return currentArmature; }
    CustomAnimation* getOwnArmature() const { return ownArmature; }
    CustomAnimation* getOpponentArmature() const { return opponentArmature; }
    engine::Sprite* getInfoPanel() const { return infoPanel; }
    const int* getRecentShots() const { return recentShots; }
    bool getForcedPadHit() const { return forcedPadHit; }
    int getLbwAppeal() const { return lbwAppeal; }
    int getLbwOut() const { return lbwOut; }
    float getNextMilestone(int slot) const;
    const std::vector<PLayerDetails>& getBattingPlayers() const { return battingPlayers; }

    // The ten fields of the last shot message sent to the peer.
    struct ShotMessage
    {
        int shot = SHOT_DEFENCE;
        int canHit = 0;
        int canAnimate = 0;
        float velocity = 100.0f;
        float direction = 270.0f;
        float elevation = 0.0f;
        int pad = 0;
        int appeal = 0;
        int lbw = 0;
        int wide = 0;
    };
    // The shot to send again when the peer's shot ping asks for it: the
    // running ball's while this side bats, the last innings' last shot after
    // it batted that innings; none while no shot is stored.
    std::optional<ShotMessage> requestBatsmanShot() const;

private:
    float centreLine() const;
    float handSign() const { return isRightHanded ? 1.0f : -1.0f; }
    engine::Vec2 screenPosition() const;
    int storedStrength(int shot) const;

    // What a user's swipe tells the peer: whether it may hit and animate, its
    // pad contact and its wide.
    struct SwipeFlags
    {
        int canHit = 1;
        int canAnimate = 1;
        int pad = 0;
        int wide = 0;
    };
    // The steps of playUserShot: the shot the swipe chooses (returned), then
    // either the shot the delivery's animation already started or the
    // swipe's judgement against the predicted point.
    int chooseSwipeShot(float angle, int kind);
    void playAnimatedShot(const engine::Vec2& predicted, float arrival, SwipeFlags& flags);
    void judgeUserSwipe(const engine::Vec2& predicted, float arrival, bool played,
                        SwipeFlags& flags);
    void showStriker();
    static std::string shotMessageText(const ShotMessage& m);
    const PLayerDetails* battingPlayer(int index) const;

    short lastSector = 0;
    short lastShotKind = SWIPE_NONE;
    bool loftHintPending = false;
    bool isRightHanded = false;
    bool forcedPadHit = false;
    int lbwAppeal = 0;
    int lbwOut = 0;
    batting::ContactTables contact;
    bool moveStarted = false;
    bool moveStepping = false;
    // The crease: its slots, the strike and the milestones.
    batting::Crease creaseState;
    int& strike = creaseState.strike;
    float moveSpeed = 0.0f;
    float moveClock = 0.0f;
    float moveDuration = 0.0f;
    float shotStartTime = 0.0f;
    float batsmanMaxTiming = batting::kDefaultMaxTiming;
    int currentShot = 0;
    engine::Vec2 basePosition = engine::Vec2(0.0f, 180.0f);
    int recentShots[3] = {SHOT_DEFENCE, SHOT_DEFENCE, SHOT_DEFENCE};
    std::vector<PLayerDetails> battingPlayers;
    PlayerStats battingStats[11];
    CustomAnimation* currentArmature = nullptr;
    CustomAnimation* opponentArmature = nullptr;
    CustomAnimation* ownArmature = nullptr;
    float shotVelocity = 100.0f;
    float shotDirection = 0.0f;
    float shotElevation = 45.0f;
    float perfectFrameTime = batting::kPerfectFrameTime;
    engine::Sprite* infoPanel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* skillLabel = nullptr;
    // The shot sent for the running ball; canAnimate reads -999 while none is.
    ShotMessage lastShotMessage;
    // The shot of the last innings' last ball, kept by the side that batted it
    // for a peer still asking for it after the change of innings; canAnimate
    // reads -999 when this side bowled that innings.
    ShotMessage lastInningsShot = [] {
        ShotMessage none;
        none.canAnimate = -999;
        return none;
    }();
    bool online = false;
};
