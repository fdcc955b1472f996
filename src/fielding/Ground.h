#pragma once
// The backdrop of the match's pitch view, with two faces: the bowling view
// (the ground seen from behind the bowler, the non-striker and the stumps) and
// the top-down field view (the whole ground with the pitch, both sets of
// stumps, the umpire, keeper and bowler icons and the two running batsmen).
// It also answers where the stumps stand and how far the field view may pan.
#include <string>

#include "core/Teams.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "fielding/FieldingTypes.h"
#include "play/CustomAnimation.h"

namespace engine {
class Sprite;
}

class Ground : public engine::Node, public CollisionCallBacks
{
public:
    static Ground* create();
    ~Ground() override;
    bool init() override;

    // 0 the bowling view, 1 the field view; any other value is ignored.
    void switchGroundView(int view);
    int getCurrentGroundView() const { return currentView; }
    void showBowlingViewItems(bool show);
    void setFieldUmpirePos(bool rightSide);
    void changeWicketSide(int side);
    // The bowling view's line of the stumps, above the window centre.
    float getWicketPosition() const;
    void playWicketAnimation();
    void resetGround();
    void enableWicketCollision(bool on);
    // The keeper-end and bowler-end stumps above the window centre in the field view.
    float getFieldviewWicketPosition() const;
    float getFieldviewBowlerPosition() const;
    engine::Size getGroundSize() const { return mapSize; }
    float getGroundScale() const;
    // (minimum, maximum) of the pitch view's offset while the camera follows the ball.
    engine::Vec2 getGroundHorizantalLimits() const { return horizontalLimits; }
    engine::Vec2 getGroundVerticalLimits() const { return verticalLimits; }
    void zoomIn(bool in);

    void playRunningAnimation();
    void stopRunningAnimation();
    void updateBatsmanRunning();
    void cancelBatsmanRunning();
    void resetRunners();
    void changeDirection();
    void pauseGround(bool pause);
    void changeInnings();

    void OnCollided(bool) override {}  // empty on purpose: the ground's figures start no hit test
    void OnFrameEventCalled(engine::Bone*, const std::string&, int, int) override;

    // For the screens and tests: the field-view items.
    engine::Sprite* getFieldMap() const { return fieldMap; }
    engine::Node* getBowlingViewNode() const { return bowlingViewNode; }
    engine::Sprite* getUmpireIcon() const { return umpireIcon; }
    engine::Sprite* getBowlerIcon() const { return bowlerIcon; }
    engine::Sprite* getKeeperIcon() const { return keeperIcon; }
    engine::Sprite* getRunnerIcon() const { return runnerIcon; }
    CustomAnimation* getStrikerEndRunner() const { return strikerEndRunner; }
    CustomAnimation* getNonStrikerEndRunner() const { return nonStrikerEndRunner; }
    CustomAnimation* getStumps() const { return stumpsAnimation; }
    int getRunDirection() const { return runDirection; }
    float getRunSpeed() const { return runSpeed; }

private:
    // The kits the figures wear: the fielding and batting sides', and online
    // each player's own.
    struct Kits
    {
        TeamName fielding;
        TeamName batting;
        KitColor userJersey, userStripe, opponentJersey, opponentStripe;
    };
    void buildFieldMap();
    void buildBowlingViewBackdrop();
    void buildIcons(const Kits& kits);
    void buildStumpsAnimation();
    void buildRunners(const Kits& kits);
    void fitScrollLimits();
    engine::Sprite* makeIcon(const std::string& file, engine::Node* parent,
                             const engine::Vec2& position, int z, const KitColor& jersey,
                             const KitColor& stripe);
    CustomAnimation* makeRunner(const std::string& folder, const std::string& name,
                                const engine::Vec2& position, int movement, float scale);

    engine::Vec2 pitchPosition;
    float runSpeed = 0.0f;
    int runDirection = 1;
    int currentView = BOWLING_VIEW;
    engine::Vec2 strikerEndRunStart;
    engine::Vec2 nonStrikerEndRunStart;
    engine::Vec2 horizontalLimits;
    engine::Vec2 verticalLimits;
    engine::Size mapSize;
    engine::Node* bowlingViewNode = nullptr;
    CustomAnimation* stumpsAnimation = nullptr;
    engine::Sprite* keeperEndStumps = nullptr;
    engine::Sprite* fieldMap = nullptr;
    engine::Sprite* runnerIcon = nullptr;
    engine::Sprite* userRunnerIcon = nullptr;
    engine::Sprite* opponentRunnerIcon = nullptr;
    engine::Sprite* bowlerEndStumps = nullptr;
    engine::Sprite* umpireIcon = nullptr;
    engine::Sprite* pitch = nullptr;
    engine::Sprite* bowlerIcon = nullptr;
    engine::Sprite* userBowlerIcon = nullptr;
    engine::Sprite* opponentBowlerIcon = nullptr;
    engine::Sprite* keeperIcon = nullptr;
    engine::Sprite* userKeeperIcon = nullptr;
    engine::Sprite* opponentKeeperIcon = nullptr;
    CustomAnimation* strikerEndRunner = nullptr;
    CustomAnimation* nonStrikerEndRunner = nullptr;
    CustomAnimation* userStrikerEndRunner = nullptr;
    CustomAnimation* userNonStrikerEndRunner = nullptr;
    CustomAnimation* opponentStrikerEndRunner = nullptr;
    CustomAnimation* opponentNonStrikerEndRunner = nullptr;
    bool online = false;
};
