/*
 * Keeps the bowler's node on the pitch: chooses the player and the bowling style from a squad
 * copy, lays out the run-up and the ball's release point, and plays the bowling, idle and appeal
 * movements. The style index ties these together, since it picks the armature, the release offset
 * and the release time. Selecting a bowler applies his record, settles his arm, then places him,
 * because the placement depends on both. playAnimation then arms a single release, and the
 * animation's frame event spends it by moving the match to the release state. Online there are two
 * animation wrappers, and currentAnimation points at the one in use.
 */
#include "play/Bowler.h"

#include "core/MainstateManager.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "play/BowlingBall.h"
#include "play/BowlingMatch.h"
#include "play/GameplayStates.h"
#include "play/KitRecolour.h"
#include "play/MessageIds.h"

namespace {
// The position in this list is the movement number used everywhere here: 0 to 2 are the deliveries
// chosen by styleForCode, 3 is the idle stance and 4 the appeal.
const char* const kBowlerFiles[5] = {"speed_bowling", "legspin", "off_spin", "bowler_idle",
                                     "bowling_appeal"};
}  // namespace

Bowler* Bowler::create()
{
    return engine::createHelper(new (std::nothrow) Bowler());
}

// Starts with pace style 0, a right arm and no bowler (id -1). The opponent's wrapper is built
// only online and starts hidden, so offline its pointer has to be tested before use.
bool Bowler::init()
{
    if (!engine::Node::init())
        return false;
    MainstateManager* manager = MainstateManager::getInstance();
    online = manager->getGamemode() == MULTIPLAYER;
    isRightArm = true;
    bowlingAnimationIndex = 0;
    runUpSpeed = 2.0f;
    currentBowlerId = -1;
    bowlerSkill = 10.0f;
    bowlerType = PACE;
    // The side that is not batting bowls, so a batting user faces the computer team's players.
    bowlingSquad =
        manager->getIsUserBatting() ? manager->getAiteamData() : manager->getSelectedPlayersData();
    loadFramePositions();

    userAnimation = new CustomAnimation("animation/bowling");
    userListener = makeFrameEventBinder(this);
    userAnimation->listener = userListener;
    userAnimation->setFrameEvent(this, 0);
    addChild(userAnimation);
    if (online)
    {
        opponentAnimation = new CustomAnimation("animation/bowling_opponent");
        opponentListener = makeFrameEventBinder(this);
        opponentAnimation->listener = opponentListener;
        opponentAnimation->setFrameEvent(this, 0);
        addChild(opponentAnimation);
        opponentAnimation->setVisible(false);
    }
    currentAnimation = userAnimation;

    infoPanel = engine::Sprite::create("ingame/ingame_bowler_info_bg.png");
    infoPanel->setPosition(currentAnimation->getPosition() + engine::Vec2(-140, 180));
    infoPanel->setVisible(false);
    addChild(infoPanel);
    engine::Size panel = infoPanel->getContentSize();
    nameLabel = engine::Label::create("Name", "fonts/ms_gothic.ttf", 18);
    nameLabel->setPosition(engine::Vec2(panel.width / 2, panel.height - 20));
    infoPanel->addChild(nameLabel);
    skillLabel = engine::Label::create("Skill :", "fonts/ms_gothic.ttf", 18);
    skillLabel->setPosition(engine::Vec2(panel.width / 2, 50));
    skillLabel->setColor(engine::Rgb(0, 0, 0));
    infoPanel->addChild(skillLabel);
    typeLabel = engine::Label::create("", "fonts/ms_gothic.ttf", 18);
    typeLabel->setPosition(engine::Vec2(panel.width / 2, 25));
    infoPanel->addChild(typeLabel);
    return true;
}

// The wrappers were made with new, so they are detached from the node first and deleted by hand
// after that. Their binders go last because each wrapper holds a pointer to its binder. Offline
// the opponent pointers are null and deleting them does nothing.
Bowler::~Bowler()
{
    auto* data = engine::ArmatureDataManager::getInstance();
    for (const char* name : kBowlerFiles)
    {
        data->removeArmatureFileInfo(std::string("animation/bowling/") + name + ".ExportJson");
        data->removeArmatureFileInfo(std::string("animation/bowling_opponent/opponent_") + name +
                                     ".ExportJson");
    }
    removeAllChildren();
    delete userAnimation;
    delete opponentAnimation;
    // The binders are ours: the wrappers never free them.
    delete userListener;
    delete opponentListener;
}

// Release point and release time of the three delivery movements, by style index. The x offsets
// suit the left-arm drawing; updateBowlerSide flips their sign for a right arm.
void Bowler::loadFramePositions()
{
    bowlerReleaseOffset[0] = engine::Vec2(-81.25f, 300.0f);
    bowlerReleaseOffset[1] = engine::Vec2(18.75f, 281.25f);
    bowlerReleaseOffset[2] = engine::Vec2(-6.25f, 243.75f);
    bowlerReleaseTime[0] = 1.2083334f;
    bowlerReleaseTime[1] = 1.625f;
    bowlerReleaseTime[2] = 1.625f;
}

void Bowler::OnCollided(bool)
{
    engine::log("Bowler collision..");
}

// The ball is not launched here: the event only requests the release state from the match. Any
// event name except the umpire's counts as the release.
void Bowler::OnFrameEventCalled(engine::Bone*, const std::string& eventName, int, int)
{
    if (eventName == "umpire_decision")
        return;
    // Only a run-up releases the ball, and only once: a stray event of the idle
    // or appeal movement, or a second one in a run-up, must not restart a flight.
    BowlerMatch& match = bowlerMatch();
    if (match.currentGameplayState() != GAMEPLAY_RUN_UP || releaseTaken)
    {
        engine::log("bowler event %s ignored", eventName.c_str());
        return;
    }
    releaseTaken = true;
    ++releaseCount;
    match.setNextState(GAMEPLAY_RELEASE);
}

// Loads one movement per call. Call it with 0 to 4 in ascending order, because the armature just
// added is fetched by the same index that names its file; another order would scale and later play
// the wrong one.
void Bowler::loadBowlerAnimations(int index)
{
    if (index < 0 || index > 4)
        return;
    MainstateManager* manager = MainstateManager::getInstance();
    TeamName team = MainstateManager::getTeamnameById(manager->getIsUserBatting()
                                                          ? manager->getSelectedOpponentTeam()
                                                          : manager->getSelectedPlayerTeam());
    // The kit colours are set before each sheet is added, and set again before the opponent's
    // sheet, so that the two sides do not share one kit.
    if (online)
        useKitForNextSheets(MainstateManager::getMultiplayerUserJerseyColor(),
                            MainstateManager::getMultiplayerUserStripeColor());
    else
        useKitForNextSheets(team.jerseyColor, team.stripeColor);
    userAnimation->AddtAnimFile(kBowlerFiles[index]);
    if (engine::Armature* armature = userAnimation->getArmature(index))
        armature->setScale(1.25f);
    if (online)
    {
        useKitForNextSheets(MainstateManager::getMultiplayerOpponentJerseyColor(),
                            MainstateManager::getMultiplayerOpponentStripeColor());
        opponentAnimation->AddtAnimFile(std::string("opponent_") + kBowlerFiles[index]);
        if (engine::Armature* armature = opponentAnimation->getArmature(index))
            armature->setScale(1.25f);
    }
}

// Maps a player's style code to a movement and a bowler type. An unknown code returns false and
// leaves both outputs as they were, so applyPlayer then keeps the previous bowler's style.
bool Bowler::styleForCode(const std::string& code, int& animationIndex, int& type)
{
    if (code == "MED" || code == "F" || code == "M" || code == "MF" || code == "FM")
    {
        animationIndex = 0;
        type = PACE;
        return true;
    }
    if (code == "LS" || code == "LB" || code == "O")
    {
        animationIndex = 1;
        type = LEG_SPIN;
        return true;
    }
    if (code == "OS" || code == "OB" || code == "LBG")
    {
        animationIndex = 2;
        type = OFF_SPIN;
        return true;
    }
    return false;
}

// Indexes the squad without a range check; both callers test the id first.
void Bowler::applyPlayer(int id)
{
    const PLayerDetails& player = bowlingSquad[static_cast<std::size_t>(id)];
    currentBowlerId = id;
    bowlerSkill = player.bowlingAvg;
    bowlerName = player.name;
    styleForCode(player.bowlType, bowlingAnimationIndex, bowlerType);
}

// Local choice of a bowler: it also announces the id to the other side as message number, colon,
// id. An id outside the squad changes nothing and sends nothing.
void Bowler::setSelectedBowler(int id)
{
    MainstateManager* manager = MainstateManager::getInstance();
    if (id < 0 || id >= static_cast<int>(bowlingSquad.size()))
    {
        engine::log("setSelectedBowler: no player %d in the bowling side", id);
        return;
    }
    manager->sendMessage(MainstateManager::convertIntToString(MESSAGE_NEW_BOWLER) + ":" +
                         MainstateManager::convertIntToString(id));
    applyPlayer(id);
    nameLabel->setString(bowlerName);
    skillLabel->setString("Skill: " + MainstateManager::convertFloatToString(bowlerSkill));
    // Must come before updateBowlerSide, which reads the arm settled here.
    bowlerTypeForGuard();
    updateBowlerSide(isRightArm);
    BowlerMatch& match = bowlerMatch();
    match.updateBowlingFactors(bowlerSkill, bowlerType);
    // Stored in the match record, from which loadBowler later restores the bowler.
    manager->currentMatchRms.currentBowlerId = currentBowlerId;
    match.updateScorebar();
}

// Counterpart of setSelectedBowler for a bowler picked by the peer; it sends no message of its
// own. The arm is worked out here because the guard text, which also sets it, is refreshed only at
// the end.
void Bowler::setMultiplayerOpponentBowler(int id)
{
    if (id < 0 || id >= static_cast<int>(bowlingSquad.size()))
    {
        engine::log("setMultiplayerOpponentBowler: bad bowler %d dropped", id);
        return;
    }
    applyPlayer(id);
    const PLayerDetails& player = bowlingSquad[static_cast<std::size_t>(id)];
    isRightArm = player.bowlingHand != "L";
    if (engine::Armature* armature = currentAnimation->getArmature(bowlingAnimationIndex))
        armature->setScaleX(isRightArm ? -1.25f : 1.25f);
    updateBowlerSide(isRightArm);
    BowlerMatch& match = bowlerMatch();
    match.updateBowlingFactors(bowlerSkill, bowlerType);
    MainstateManager::getInstance()->currentMatchRms.currentBowlerId = currentBowlerId;
    engine::log("setMultiplayerOpponentBowler");
    match.updateScorebar();
    engine::log("setMultiplayerOpponentBowler1111");
    nameLabel->setString(bowlerName);
    skillLabel->setString("Skill: " + MainstateManager::convertFloatToString(bowlerSkill));
    bowlerTypeForGuard();
}

// Settles the arm, mirrors the current armature to match and writes the style line, for example
// "Left Arm Fast" for hand "L" and code "F". Any hand other than "L" counts as right. A code
// missing from the table keeps the default text.
void Bowler::bowlerTypeForGuard()
{
    if (currentBowlerId < 0 || currentBowlerId >= static_cast<int>(bowlingSquad.size()))
        return;
    const PLayerDetails& player = bowlingSquad[static_cast<std::size_t>(currentBowlerId)];
    std::string arm;
    isRightArm = player.bowlingHand != "L";
    arm = isRightArm ? "Right Arm" : "Left Arm";
    // The art is drawn as a left-arm bowler; a right-arm one is its mirror.
    if (engine::Armature* armature = currentAnimation->getArmature(bowlingAnimationIndex))
        armature->setScaleX(isRightArm ? -1.25f : 1.25f);
    static const char* const kTypes[][2] = {
        {"OB", "Off break"}, {"LB", "Leg break"}, {"LBG", "Leg break Googly"},
        {"OS", "Off Spin"},  {"LS", "Off Spin"},  {"MF", "Medium Fast"},
        {"F", "Fast"},       {"FM", "Fast"},      {"M", "Medium"},
        {"O", "Orthodox"}};
    std::string type = "off break";
    for (const auto& entry : kTypes)
        if (player.bowlType == entry[0])
        {
            type = entry[1];
            break;
        }
    typeLabel->setString(arm + " " + type);
}

// Left and right arm are mirror images. Over the wicket a right-armer starts 105 left of centre,
// round it 75 right (105 - 30); a left-armer has the opposite signs. Callers here pass isRightArm,
// which puts either arm left of centre with side 1.
void Bowler::updateBowlerSide(bool over)
{
    engine::Size win = engine::Director::getInstance()->getVisibleSize();
    float x;
    int side;
    float panelDx;
    if (isRightArm)
    {
        x = over ? win.width * 0.5f - 105 : win.width * 0.5f + 105 - 30;
        side = over ? 1 : -1;
        panelDx = over ? -140 : 140;
    }
    else
    {
        x = over ? win.width * 0.5f + 105 : win.width * 0.5f - 105 + 30;
        side = over ? -1 : 1;
        panelDx = over ? 140 : -140;
    }
    infoPanel->setPosition(currentAnimation->getPosition() + engine::Vec2(panelDx, 180));
    float b = isRightArm ? -1.0f : 1.0f;
    float y = (bowlerType == 0 || bowlerType == 1 || bowlerType == 2) ? win.height * 0.5f - 340
                                                                      : win.height * 0.5f - 420;
    setBowlerStartPosition(x, y);
    // Speed that covers the run-up exactly by the release moment. A start 340 below centre leaves
    // 130 to the release line at 210 below: 130 / 1.2083334 is about 107.6 for style 0, and 130 /
    // 1.625 is 80 for the spin styles.
    runUpSpeed = (win.height * 0.5f - 210 - y) / bowlerReleaseTime[bowlingAnimationIndex];
    BowlerMatch& match = bowlerMatch();
    // Relies on the start position set just above. A right-armer of style 0 over the wicket
    // releases at centre - 105 + 81.25, so 23.75 left of centre.
    if (BowlingBall* ball = match.bowlingBall())
        ball->setInitialPosition(getPosition().x + b * bowlerReleaseOffset[bowlingAnimationIndex].x,
                                 win.height * 0.5f - 210,
                                 bowlerReleaseOffset[bowlingAnimationIndex].y);
    match.changeWicketSide(side);
    isOverTheWicket = over;
}

void Bowler::setBowlerStartPosition(float x, float y)
{
    runUpStart = engine::Vec2(x, y);
    setPosition(runUpStart);
}

// Clears the release latch for the new run-up; without this the frame event of every later
// delivery would be ignored.
void Bowler::playAnimation()
{
    releaseTaken = false;
    releaseCount = 0;
    currentAnimation->PlayAnimtioan(bowlingAnimationIndex, 0, false);
}

void Bowler::playLbwAnimation()
{
    currentAnimation->PlayAnimtioan(4, 0, false);
}

// Returns to the idle stance at the start point last set by updateBowlerSide, ready for another
// run-up.
void Bowler::resetBowler()
{
    currentAnimation->PlayAnimtioan(3, 0, false);
    setPosition(runUpStart);
}

void Bowler::pauseAnimation(bool pause)
{
    if (pause)
        currentAnimation->pauseCurrentAnimation();
    else
        currentAnimation->resumeCurrentAnimation();
}

// Restores the bowler of a stored match. An id outside 0 to 10 means none was chosen, and the
// false result tells the caller so. A valid one goes through the full selection, so labels, field
// side and ball position are rebuilt too.
bool Bowler::loadBowler()
{
    int stored = MainstateManager::getInstance()->currentMatchRms.currentBowlerId;
    if (stored < 0 || stored > 10)
    {
        currentBowlerId = -1;
        return false;
    }
    currentBowlerId = stored;
    setSelectedBowler(stored);
    return true;
}

// Takes the squad afresh, since the copy made in init may predate the final teams, and switches to
// the wrapper of the bowling side. The old wrapper is hidden before the switch and the new one
// shown after it, so that two bowlers are not drawn together.
void Bowler::multiplayerStarted()
{
    engine::log("bowler multiplayerStarted");
    isOverTheWicket = isRightArm;
    currentAnimation->setVisible(false);
    bowlingSquad.clear();
    MainstateManager* manager = MainstateManager::getInstance();
    if (manager->getIsUserBatting())
    {
        bowlingSquad = manager->getAiteamData();
        if (opponentAnimation)
            currentAnimation = opponentAnimation;
    }
    else
    {
        bowlingSquad = manager->getSelectedPlayersData();
        currentAnimation = userAnimation;
    }
    currentAnimation->setVisible(true);
}

void Bowler::showBowlerInfo(bool show)
{
    // The panel is switched per the flag and then hidden: it never shows.
    infoPanel->setVisible(show);
    infoPanel->setVisible(false);
}
