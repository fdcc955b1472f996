/*
 * Builds and switches two pictures of the ground: the map of the field view, with stumps, icons
 * and running batsmen, and the bowling view's backdrop with the breaking stumps. init creates
 * everything in a fixed order, then switchGroundView shows one and hides the other. Online there
 * are two sets of icons and runners, one for each player, and runnerIcon, keeperIcon, bowlerIcon
 * and the two runner pointers are aliases that changeInnings moves between them. The running
 * methods work on whichever pair is current and are stepped from outside through
 * updateBatsmanRunning.
 */
#include "fielding/Ground.h"

#include <cmath>

#include "core/MainstateManager.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "fielding/Feilder.h"
#include "fielding/FeilderManager.h"
#include "fielding/FieldingHost.h"
#include "fielding/FieldingTypes.h"
#include "play/KitRecolour.h"

namespace {
// Movement indexes within a running sheet, passed as PlayAnimtioan's second argument. Both
// players' sheets must keep this order, since the same calls drive whichever pair is current.
constexpr int kRunToKeeperEnd = 0;
constexpr int kRunToBowlerEnd = 1;
constexpr int kStandAtBowlerEnd = 2;
constexpr int kStandAtKeeperEnd = 3;
// The batsman at the keeper's end is drawn smaller than the one at the bowler's end, and
// cancelBatsmanRunning exchanges the two scales.
constexpr float kStrikerRunnerScale = 0.75f;
constexpr float kNonStrikerRunnerScale = 0.95f;
constexpr float kIconScale = 0.85f;
}  // namespace

Ground* Ground::create()
{
    return engine::createHelper(new (std::nothrow) Ground());
}

Ground::~Ground()
{
    engine::ArmatureDataManager* data = engine::ArmatureDataManager::getInstance();
    data->removeArmatureFileInfo("animation/wicket_animation.ExportJson");
    data->removeArmatureFileInfo("animation/batsman/batsman_running.ExportJson");
    data->removeArmatureFileInfo("animation/batsman_opponent/opponent_batsman_running.ExportJson");
    removeAllChildren();
    // Online the strikerEndRunner pair only points at two of the four owned runners, so deleting
    // it as well would free them twice.
    if (online)
    {
        delete userStrikerEndRunner;
        delete userNonStrikerEndRunner;
        delete opponentStrikerEndRunner;
        delete opponentNonStrikerEndRunner;
    }
    else
    {
        delete strikerEndRunner;
        delete nonStrikerEndRunner;
    }
    delete stumpsAnimation;
    strikerEndRunner = nonStrikerEndRunner = nullptr;
    userStrikerEndRunner = userNonStrikerEndRunner = nullptr;
    opponentStrikerEndRunner = opponentNonStrikerEndRunner = nullptr;
    stumpsAnimation = nullptr;
}

engine::Sprite* Ground::makeIcon(const std::string& file, engine::Node* parent,
                                 const engine::Vec2& position, int z, const KitColor& jersey,
                                 const KitColor& stripe)
{
    engine::Sprite* icon = engine::Sprite::create(file);
    // The recolouring is given the texture and not this sprite, so another sprite sharing the
    // texture would show the kit too. An icon without a texture is still placed, uncoloured.
    if (engine::Texture2D* texture = icon->getTexture())
        recolourToKit(texture, jersey, stripe, file);
    icon->setPosition(position);
    parent->addChild(icon, z);
    return icon;
}

CustomAnimation* Ground::makeRunner(const std::string& folder, const std::string& name,
                                    const engine::Vec2& position, int movement, float scale)
{
    auto* runner = new CustomAnimation(folder);
    runner->setPosition(position);
    // The sheet has to be added before PlayAnimtioan, which plays it as animation 0. The anchor
    // (0.5, 0) puts the bottom middle of the figure on its position.
    runner->AddtAnimFile(name, engine::Vec2(0.5f, 0.0f));
    fieldMap->addChild(runner, 3);
    runner->PlayAnimtioan(0, movement, false);
    runner->setScale(scale);
    return runner;
}

bool Ground::init()
{
    if (!engine::Node::init())
        return false;
    runDirection = 1;
    currentView = BOWLING_VIEW;
    MainstateManager* state = MainstateManager::getInstance();
    // Read once and kept: the build steps, changeInnings and the destructor all choose their set
    // of objects by it.
    online = state->getGamemode() == MULTIPLAYER;

    // Who wears which kit: the fielding side's keeper and bowler, the batting
    // side's runners; online each player's own.
    const bool userBats = state->getIsUserBatting();
    const TeamName userTeam = MainstateManager::getTeamnameById(state->getSelectedPlayerTeam());
    const TeamName opponent = MainstateManager::getTeamnameById(state->getSelectedOpponentTeam());
    // When the user bats, the opponent's kit goes to keeper and bowler and the user's to the
    // runners; otherwise the reverse. Offline uses these two, online the four player colours
    // filled in below.
    Kits kits;
    kits.fielding = userBats ? opponent : userTeam;
    kits.batting = userBats ? userTeam : opponent;

    // The map and backdrop come first because icons, stumps and runners are added to them.
    // fitScrollLimits comes last: it scales icons and sets mapSize, which the umpire and wicket
    // position methods need.
    buildFieldMap();
    buildBowlingViewBackdrop();
    kits.userJersey = MainstateManager::getMultiplayerUserJerseyColor();
    kits.userStripe = MainstateManager::getMultiplayerUserStripeColor();
    kits.opponentJersey = MainstateManager::getMultiplayerOpponentJerseyColor();
    kits.opponentStripe = MainstateManager::getMultiplayerOpponentStripeColor();
    buildIcons(kits);
    buildStumpsAnimation();
    buildRunners(kits);
    engine::log("created Ground..");
    fitScrollLimits();
    return true;
}

// The field view's map with the pitch, both sets of stumps and the umpire.
void Ground::buildFieldMap()
{
    fieldMap = engine::Sprite::create("ingame/ground_square.png");
    addChild(fieldMap);
    fieldMap->setScale(1.0f);
    engine::log("pos = %f, %f", fieldMap->getPosition().x, fieldMap->getPosition().y);
    const engine::Size map = fieldMap->getContentSize();
    // The pitch is centred 100 above the map's middle. The same base is worked out again in
    // buildIcons, buildRunners and setFieldUmpirePos, so a change has to be made in all four. On a
    // map 1000 high it is 600, with the stumps at 720 and 530.
    const float yp = map.height / 2.0f + 100.0f;

    pitch = engine::Sprite::create("ingame/pitch_fv.png");
    pitch->setPosition(engine::Vec2(map.width / 2.0f, yp));
    fieldMap->addChild(pitch, 1);
    pitchPosition = pitch->getPosition();
    keeperEndStumps = engine::Sprite::create("ingame/wickets_fv.png");
    keeperEndStumps->setPosition(engine::Vec2(map.width / 2.0f, yp + 120.0f));
    fieldMap->addChild(keeperEndStumps, 2);
    umpireIcon = engine::Sprite::create("ingame/umpire_side_fv.png");
    umpireIcon->setPosition(engine::Vec2(map.width / 2.0f + 90.0f, yp - 50.0f));
    fieldMap->addChild(umpireIcon, 1);
    bowlerEndStumps = engine::Sprite::create("ingame/wickets_fv.png");
    bowlerEndStumps->setPosition(engine::Vec2(map.width / 2.0f, yp - 70.0f));
    fieldMap->addChild(bowlerEndStumps, 2);
}

// The bowling view's backdrop: the ground picture and its mirror.
void Ground::buildBowlingViewBackdrop()
{
    bowlingViewNode = engine::Node::create();
    addChild(bowlingViewNode);
    auto* left = engine::Sprite::create("ingame/ground.png");
    const float backdropWidth = left->getContentSize().width;
    // Centred half a width to each side, the picture and its mirror meet at x = 0 with matching
    // edges.
    left->setPosition(engine::Vec2(-backdropWidth / 2.0f, 0.0f));
    bowlingViewNode->addChild(left, 0);
    auto* right = engine::Sprite::create("ingame/ground.png");
    right->setFlippedX(true);
    right->setPosition(engine::Vec2(backdropWidth / 2.0f, 0.0f));
    bowlingViewNode->addChild(right, 0);
}

// The runner, keeper and bowler icons of the field view in their kits.
void Ground::buildIcons(const Kits& kits)
{
    const engine::Size map = fieldMap->getContentSize();
    const float yp = map.height / 2.0f + 100.0f;
    const engine::Vec2 runnerIconAt(150.0f, -100.0f);
    const engine::Vec2 keeperAt(map.width / 2.0f - 10.0f, yp + 150.0f);
    const engine::Vec2 bowlerAt(map.width / 2.0f - 25.0f, yp - 30.0f);
    if (online)
    {
        userRunnerIcon = makeIcon("ingame/runner_multiplayer_user.png", bowlingViewNode,
                                  runnerIconAt, 0, kits.userJersey, kits.userStripe);
        opponentRunnerIcon = makeIcon("ingame/runner_multiplayer_opponent.png", bowlingViewNode,
                                      runnerIconAt, 0, kits.opponentJersey, kits.opponentStripe);
        userKeeperIcon = makeIcon("ingame/wicket_keeper_multiplayer_user.png", fieldMap, keeperAt,
                                  1, kits.userJersey, kits.userStripe);
        opponentKeeperIcon = makeIcon("ingame/wicket_keeper_multiplayer_opponent.png", fieldMap,
                                      keeperAt, 1, kits.opponentJersey, kits.opponentStripe);
        userBowlerIcon = makeIcon("ingame/bowler_multiplayer_user.png", fieldMap, bowlerAt, 1,
                                  kits.userJersey, kits.userStripe);
        opponentBowlerIcon = makeIcon("ingame/bowler_multiplayer_opponent.png", fieldMap, bowlerAt,
                                      1, kits.opponentJersey, kits.opponentStripe);
        // All six start hidden, as both players' icons share the same places; changeInnings shows
        // the three that belong to the current innings.
        for (engine::Sprite* s : {userRunnerIcon, opponentRunnerIcon, userKeeperIcon,
                                  opponentKeeperIcon, userBowlerIcon, opponentBowlerIcon})
            s->setVisible(false);
        for (engine::Sprite* s : {userRunnerIcon, opponentRunnerIcon}) s->setScale(1.3f);
        runnerIcon = userRunnerIcon;
        keeperIcon = userKeeperIcon;
        bowlerIcon = userBowlerIcon;
    }
    else
    {
        keeperIcon = makeIcon("ingame/wicket_keeper.png", fieldMap, keeperAt, 1,
                              kits.fielding.jerseyColor, kits.fielding.stripeColor);
        runnerIcon = makeIcon("ingame/runner.png", bowlingViewNode, runnerIconAt, 0,
                              kits.batting.jerseyColor, kits.batting.stripeColor);
        runnerIcon->setScale(1.5f, 1.3f);
        bowlerIcon = makeIcon("ingame/bowler.png", fieldMap, bowlerAt, 1, kits.fielding.jerseyColor,
                              kits.fielding.stripeColor);
    }
}

// The stumps' breaking animation of the bowling view.
void Ground::buildStumpsAnimation()
{
    stumpsAnimation = new CustomAnimation("animation");
    // Turned off before the sheet is added, so the stumps do not take a kit's colours.
    engine::SpriteFrameCache::getInstance()->SetColorChangeValue(false);
    stumpsAnimation->setPosition(engine::Vec2(0.0f, 205.0f));
    stumpsAnimation->AddtAnimFile("wicket_animation", engine::Vec2(0.5f, 0.0f));
    bowlingViewNode->addChild(stumpsAnimation, 10);
}

// The two running batsmen (online: each player's pair) and their speed.
void Ground::buildRunners(const Kits& kits)
{
    const engine::Size map = fieldMap->getContentSize();
    const float yp = map.height / 2.0f + 100.0f;
    strikerEndRunStart = engine::Vec2(map.width / 2.0f + 40.0f, yp + 80.0f);
    nonStrikerEndRunStart = engine::Vec2(map.width / 2.0f + 60.0f, yp - 75.0f);
    if (online)
    {
        // The kit applies to sheets loaded afterwards, so it is chosen before each pair is made.
        useKitForNextSheets(kits.userJersey, kits.userStripe);
        userStrikerEndRunner =
            makeRunner("animation/batsman", "batsman_running", strikerEndRunStart,
                       kStandAtKeeperEnd, kStrikerRunnerScale);
        userNonStrikerEndRunner =
            makeRunner("animation/batsman", "batsman_running", nonStrikerEndRunStart,
                       kStandAtBowlerEnd, kNonStrikerRunnerScale);
        useKitForNextSheets(kits.opponentJersey, kits.opponentStripe);
        opponentStrikerEndRunner =
            makeRunner("animation/batsman_opponent", "opponent_batsman_running", strikerEndRunStart,
                       kStandAtKeeperEnd, kStrikerRunnerScale);
        opponentNonStrikerEndRunner =
            makeRunner("animation/batsman_opponent", "opponent_batsman_running",
                       nonStrikerEndRunStart, kStandAtBowlerEnd, kNonStrikerRunnerScale);
        opponentStrikerEndRunner->setVisible(false);
        opponentNonStrikerEndRunner->setVisible(false);
        strikerEndRunner = userStrikerEndRunner;
        nonStrikerEndRunner = userNonStrikerEndRunner;
    }
    else
    {
        useKitForNextSheets(kits.batting.jerseyColor, kits.batting.stripeColor);
        strikerEndRunner = makeRunner("animation/batsman", "batsman_running", strikerEndRunStart,
                                      kStandAtKeeperEnd, kStrikerRunnerScale);
        nonStrikerEndRunner =
            makeRunner("animation/batsman", "batsman_running", nonStrikerEndRunStart,
                       kStandAtBowlerEnd, kNonStrikerRunnerScale);
    }
    // Half the distance per second, so one run takes two seconds: the starts lie 80 above and 75
    // below yp, 155 apart, which gives 77.5 units per second.
    runSpeed =
        std::fabs(strikerEndRunner->getPosition().y - nonStrikerEndRunner->getPosition().y) / 2.0f;
}

// How far the field view scrolls, and the icons' size on the map.
void Ground::fitScrollLimits()
{
    const engine::Size map = fieldMap->getContentSize();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float s = fieldMap->getScale();
    // Each vector holds a lowest and a highest scroll offset, not an x and a y. A map 2000 wide at
    // scale 1 in a window 800 wide gives -600 and 600, where the window's edge meets the map's.
    horizontalLimits = engine::Vec2(win.width / 2.0f - map.width * s / 2.0f,
                                    map.width * s / 2.0f - win.width / 2.0f);
    verticalLimits = engine::Vec2(win.height / 2.0f - map.height * s / 2.0f,
                                  map.height * s / 2.0f - win.height / 2.0f);
    mapSize = map;
    if (!online)
    {
        keeperIcon->setScale(kIconScale);
        bowlerIcon->setScale(kIconScale);
    }
    else
    {
        userKeeperIcon->setScale(kIconScale);
        userBowlerIcon->setScale(kIconScale);
    }
}

void Ground::switchGroundView(int view)
{
    if (view != BOWLING_VIEW && view != FIELD_VIEW)
    {
        engine::log("Ground: unknown view %d ignored", view);
        return;
    }
    currentView = view;
    const bool bowling = view == BOWLING_VIEW;
    bowlingViewNode->setVisible(bowling);
    fieldMap->setVisible(!bowling);
    showBowlingViewItems(bowling);
}

// The fielders belong to the field view, so they get the opposite of show. Empty slots and
// fielders without an animation are passed over.
void Ground::showBowlingViewItems(bool show)
{
    groundHost().showBowlingViewActors(show);
    for (Feilder* f : FeilderManager::getInstance()->fielders)
        if (f && f->animation)
            f->animation->setVisible(!show);
}

void Ground::setFieldUmpirePos(bool rightSide)
{
    const float yp = mapSize.height / 2.0f + 100.0f;
    const float side = rightSide ? 1.0f : -1.0f;
    umpireIcon->setPosition(engine::Vec2(mapSize.width / 2.0f + side * 90.0f, yp - 50.0f));
    umpireIcon->setScaleX(side);
    // fabs drops the old sign and keeps the size: an icon at -0.85 sent to the right becomes 0.85,
    // where a plain product would flip it again on every call for the left.
    if (bowlerIcon)
        bowlerIcon->setScaleX(side * std::fabs(bowlerIcon->getScaleX()));
}

// Zero counts as the right side. Only the current runnerIcon is moved; the other player's keeps
// its side until it is current and this is called again.
void Ground::changeWicketSide(int side)
{
    const float s = side < 0 ? -1.0f : 1.0f;
    runnerIcon->setPositionX(s * 200.0f);
    runnerIcon->setScaleX(s * 1.3f);
}

float Ground::getWicketPosition() const
{
    // The stumps stand at 205, so this is 185, measured in bowlingViewNode and not on the map.
    return stumpsAnimation->getPosition().y - 20.0f;
}

void Ground::playWicketAnimation()
{
    stumpsAnimation->PlayAnimtioan(0, 0, false);
}

void Ground::resetGround()
{
    stumpsAnimation->PlayAnimtioan(0, 1, false);
}

// Passing false leaves the stumps as they are; resetGround is what puts them back.
void Ground::enableWicketCollision(bool on)
{
    if (on)
        stumpsAnimation->PlayAnimtioan(0, 0, false);
}

// Measured from the map's middle and scaled, so it holds for a map of any height: 100 + 120 gives
// 220 at scale 1 and 242 at 1.1. currentFieldGeometry hands it on as wicketOffset.
float Ground::getFieldviewWicketPosition() const
{
    return (keeperEndStumps->getPosition().y - mapSize.height / 2.0f) * fieldMap->getScale();
}

// By the same reckoning 100 - 70 gives 30 at scale 1. Both values change with zoomIn, so a stored
// copy goes stale after it.
float Ground::getFieldviewBowlerPosition() const
{
    return (bowlerEndStumps->getPosition().y - mapSize.height / 2.0f) * fieldMap->getScale();
}

float Ground::getGroundScale() const
{
    return fieldMap->getScale();
}

void Ground::zoomIn(bool in)
{
    fieldMap->setScale(fieldMap->getScale() + (in ? 0.1f : -0.1f));
}

void Ground::playRunningAnimation()
{
    strikerEndRunner->PlayAnimtioan(0, kRunToBowlerEnd, false);
    nonStrikerEndRunner->PlayAnimtioan(0, kRunToKeeperEnd, false);
}

void Ground::stopRunningAnimation()
{
    strikerEndRunner->PlayAnimtioan(0, kStandAtKeeperEnd, false);
    nonStrikerEndRunner->PlayAnimtioan(0, kStandAtBowlerEnd, false);
}

void Ground::updateBatsmanRunning()
{
    // Each call counts as 0.016 s: 77.5 * 0.016 is 1.24 units, so a run of 155 takes 125 calls.
    // Nothing stops the runners at the far end here, so the caller has to end the run.
    const float dy = static_cast<float>(runDirection) * runSpeed * 0.016f;
    strikerEndRunner->setPositionY(strikerEndRunner->getPositionY() - dy);
    nonStrikerEndRunner->setPositionY(nonStrikerEndRunner->getPositionY() + dy);
}

// Turns both batsmen round in mid-run from where they are. It flips runDirection but sets the
// movements and scales outright, so it expects one call between resets.
void Ground::cancelBatsmanRunning()
{
    runDirection = -runDirection;
    strikerEndRunner->PlayAnimtioan(0, kRunToKeeperEnd, false);
    nonStrikerEndRunner->PlayAnimtioan(0, kRunToBowlerEnd, false);
    strikerEndRunner->setScale(kNonStrikerRunnerScale);
    nonStrikerEndRunner->setScale(kStrikerRunnerScale);
}

void Ground::resetRunners()
{
    runDirection = 1;
    strikerEndRunner->PlayAnimtioan(0, kStandAtKeeperEnd, false);
    nonStrikerEndRunner->PlayAnimtioan(0, kStandAtBowlerEnd, false);
    strikerEndRunner->setPosition(strikerEndRunStart);
    nonStrikerEndRunner->setPosition(nonStrikerEndRunStart);
    strikerEndRunner->setScale(kStrikerRunnerScale);
    nonStrikerEndRunner->setScale(kNonStrikerRunnerScale);
}

// Unlike resetRunners this keeps movements and scales, so the batsmen can go on running from their
// starts.
void Ground::changeDirection()
{
    runDirection = 1;
    strikerEndRunner->setPosition(strikerEndRunStart);
    nonStrikerEndRunner->setPosition(nonStrikerEndRunStart);
}

// Freezes the animation only; the figures still move if updateBatsmanRunning is called. Online the
// pair that is not current is left alone.
void Ground::pauseGround(bool pause)
{
    for (CustomAnimation* runner : {strikerEndRunner, nonStrikerEndRunner})
    {
        if (!runner)
            continue;
        if (engine::Armature* a = runner->getArmature(0))
        {
            if (pause)
                a->pause();
            else
                a->resume();
        }
    }
}

// getIsUserBatting must already give the new innings when this is called. Offline there is one set
// in fixed kits, so nothing is exchanged.
void Ground::changeInnings()
{
    if (!online)
        return;
    // Hidden before the pointers move, since afterwards they would no longer reach the old set.
    for (engine::Node* n : std::initializer_list<engine::Node*>{
             runnerIcon, strikerEndRunner, nonStrikerEndRunner, keeperIcon, bowlerIcon})
        if (n)
            n->setVisible(false);
    if (MainstateManager::getInstance()->getIsUserBatting())
    {
        runnerIcon = userRunnerIcon;
        strikerEndRunner = userStrikerEndRunner;
        nonStrikerEndRunner = userNonStrikerEndRunner;
        keeperIcon = opponentKeeperIcon;
        bowlerIcon = opponentBowlerIcon;
    }
    else
    {
        runnerIcon = opponentRunnerIcon;
        strikerEndRunner = opponentStrikerEndRunner;
        nonStrikerEndRunner = opponentNonStrikerEndRunner;
        keeperIcon = userKeeperIcon;
        bowlerIcon = userBowlerIcon;
    }
    for (engine::Node* n : std::initializer_list<engine::Node*>{
             runnerIcon, strikerEndRunner, nonStrikerEndRunner, keeperIcon, bowlerIcon})
        if (n)
            n->setVisible(true);
}

void Ground::OnFrameEventCalled(engine::Bone*, const std::string&, int, int)
{
    engine::log("Event..");
}
