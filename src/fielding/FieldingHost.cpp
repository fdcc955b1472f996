/*
 * Keeps the ports the field view asks and answers for a missing one with fixed defaults. Each
 * accessor hands its pointer from installed to answer, which gives back the port or the one shared
 * default object, so callers get a reference and need no null test. setFieldingHosts replaces the
 * whole set, and currentFieldGeometry reads the ground through the same path.
 */
#include "fielding/FieldingHost.h"

#include "core/PortAnswer.h"
#include "engine/Director.h"
#include "fielding/FieldingGeometry.h"
#include "fielding/Ground.h"

namespace {
FieldingHosts installed;
// One flag serves all five ports, so a missing runner port stays quiet after a missing ground port
// has been logged.
bool missingLogged = false;

// The plain answers the field view gets with no match around it.
class DefaultFieldingHost final : public FielderHost,
                                  public FieldBallHost,
                                  public RunnerHost,
                                  public FieldSettingHost,
                                  public GroundHost
{
public:
    void handleEvent(const BallOutcome&) override {}
    void setCatchTakenCommentary() override {}
    bool getIsNoBall() override { return false; }
    bool getIsFreeHit() override { return false; }
    void setIsLastBallOut(bool, int) override {}
    void setViewpointCenter(const engine::Vec2&) override {}
    void enableCameraNavigation(bool) override {}
    engine::Sprite* getThrowBall() override { return nullptr; }
    engine::Sprite* getThrowBallShadow() override { return nullptr; }
    PitchRunner* getPitchRunner() override { return nullptr; }
    // One override answers for the four ports that declare getGround, so callers on each of them
    // must handle null.
    Ground* getGround() override { return nullptr; }
    void setSixCommentary(float) override {}
    void setSixDistance(float) override {}
    void setCatchCommentary(float) override {}
    void setFieldingCommentary() override {}
    void setFourCommentary(int) override {}
    int getCurrentBatsmanShot() override { return kDefaultBatsmanShot; }
    float getGuessFactor() override { return 0.0f; }
    bool checkIsTutorialActive() override { return false; }
    bool isBowlerPickerVisible() override { return false; }
    void setPauseGameplayUpdate(bool) override {}
    bool getIsPauseGameplayUpdate() override { return false; }
    void updateFielderPositions() override {}
    bool getIsRightHandBatsman() override { return true; }
    // Above zero, so the mini-map still slides away with no bowler to ask.
    float getPerfectBowlerThrowTime() override { return kDefaultBowlerThrowTime; }
    bool getIsSpinSelected() override { return false; }
    void enableBowlingWicketSide(bool) override {}
    void showBowlingViewActors(bool) override {}
};

DefaultFieldingHost& defaults()
{
    static DefaultFieldingHost host;
    return host;
}

// The installed port, else the defaults.
template <class Port>
Port& answer(Port* port)
{
    return answerOrDefaults<Port>(
        port, defaults(), missingLogged,
        "FieldingHost: no host installed; the field view gets the defaults");
}
}  // namespace

FielderHost& fielderHost()
{
    return answer<FielderHost>(installed.fielders);
}

FieldBallHost& fieldBallHost()
{
    return answer<FieldBallHost>(installed.fieldBall);
}

RunnerHost& runnerHost()
{
    return answer<RunnerHost>(installed.runner);
}

FieldSettingHost& fieldSettingHost()
{
    return answer<FieldSettingHost>(installed.fieldSetting);
}

GroundHost& groundHost()
{
    return answer<GroundHost>(installed.ground);
}

void setFieldingHosts(const FieldingHosts& hosts)
{
    // The pointers are copied and replaced as a set: a field left null drops the port installed
    // before. The objects must outlive their stay here.
    installed = hosts;
    if (hosts.fielders || hosts.fieldBall || hosts.runner || hosts.fieldSetting || hosts.ground)
        missingLogged = false;
}

const FieldingHosts& installedFieldingHosts()
{
    // This refers to the live set, so code that wants to restore it later must take a copy.
    return installed;
}

fieldrules::FieldGeometry currentFieldGeometry()
{
    fieldrules::FieldGeometry g;
    g.window = engine::Director::getInstance()->getWinSize();
    // Without a ground the two offsets keep the values FieldGeometry starts with.
    if (Ground* ground = fielderHost().getGround())
    {
        g.wicketOffset = ground->getFieldviewWicketPosition();
        g.bowlerOffset = ground->getFieldviewBowlerPosition();
    }
    return g;
}
