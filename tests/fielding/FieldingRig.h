/*
 * Puts the real ground, ball, fielders and run strip into a scene and drives them through the
 * director's main loop. The constructor registers the recording host, builds the nodes and
 * schedules matchStep, so stepping a frame also steps the match. A test calls newBall, sets what
 * it needs on the host, calls hit, then frames or playOut, and reads the outcome from the host.
 * The fielder manager, the director, the search paths and the registered hosts are shared by the
 * whole process, so one rig lives at a time and its destructor puts them back.
 */
#pragma once
// The field view on its own: a scene with the ground, the field ball, nine
// fielders built as the pitch view builds them, the run strip and the two
// thrown-ball pictures, stepped frame by frame as the match steps them
// (fielding first, then the ball, then the run strip; the armatures by the
// director). A recording host stands in for the rest of the match.
//
// With `fixtureArmatures` the rig writes small armatures of its own (no
// pictures, the event frames of the game's files) ahead of the built assets,
// so the rules are tested whatever the art looks like.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "fielding/Feilder.h"
#include "fielding/FeilderManager.h"
#include "fielding/FieldBall.h"
#include "fielding/FieldRules.h"
#include "fielding/FieldingHost.h"
#include "fielding/Ground.h"
#include "fielding/PitchRunner.h"
#include "play/CustomAnimation.h"

namespace fieldingrig {

// One movement of a fixture armature. Each event is a (frame, name) pair, with the frame counted
// at the armature's own 30 per second, not in the rig's 60 steps per second.
struct MovementDef
{
    int frames;
    bool loop;
    std::vector<std::pair<int, std::string>> events;
};

// One armature named like its file, one bone, `count` copies of the movement.
inline std::string armatureJson(const std::string& name, const std::vector<MovementDef>& moves)
{
    std::ostringstream out;
    // Names are pasted into the JSON unescaped, so they must not contain quotes or backslashes.
    out << R"({"version": 1, "armatures": [{"name": ")" << name
        << R"(", "bones": [{"name": "body", "y": 10}], "movements": [)";
    for (std::size_t i = 0; i < moves.size(); ++i)
    {
        const MovementDef& m = moves[i];
        // Movements are named m0, m1 and so on, and their order in the vector gives the index the
        // game plays them by. A 15-frame movement lasts half a second.
        out << (i ? "," : "") << R"({"name": "m)" << i << R"(", "duration": )" << m.frames
            << R"(, "frameRate": 30, "loop": )" << (m.loop ? "true" : "false")
            << R"(, "events": [)";
        for (std::size_t e = 0; e < m.events.size(); ++e)
            out << (e ? "," : "") << R"({"frame": )" << m.events[e].first << R"(, "name": ")"
                << m.events[e].second << R"("})";
        out << "]}";
    }
    out << "]}]}";
    return out.str();
}

// Eight identical copies, so indexes 0 to 7 all find a movement with the same length and event
// frames.
inline std::vector<MovementDef> facings(MovementDef m)
{
    return std::vector<MovementDef>(8, m);
}

// Writes the fielders', runners' and stumps' armatures under `root`.
inline void writeFixtureArmatures(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    const auto put = [&](const std::string& path, const std::string& name,
                         const std::vector<MovementDef>& moves) {
        // The path below the root equals the asset's own path, so a search that looks in the root
        // first finds this file instead of the built one.
        const fs::path file = root / path;
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before an armature is loaded from it. It would not create the folder itself,
        // hence the line above.
        std::ofstream(file) << armatureJson(name, moves);
    };
    // The game's frames at 30 per second.
    put("animation/Fielder/fielder_run.ExportJson", "fielder_run", facings({16, true, {}}));
    put("animation/Fielder/fielder_pick.ExportJson", "fielder_pick",
        facings({15, false, {{13, "done"}}}));
    put("animation/Fielder/fielder_throw.ExportJson", "fielder_throw",
        facings({15, false, {{8, "thr"}}}));
    // Two events in one movement: the catch is taken at frame 6 and the celebration follows at
    // frame 24, 0.6 seconds later.
    put("animation/Fielder/fielder_caught.ExportJson", "fielder_caught",
        facings({30, false, {{6, "taken"}, {24, "celeb"}}}));
    put("animation/Fielder/fielder_idle.ExportJson", "fielder_idle", facings({30, true, {}}));
    // The order matters: the screen tests expect runners at rest to play index 2 or 3, the two
    // longer loops.
    const std::vector<MovementDef> four = {
        {16, true, {}}, {16, true, {}}, {30, true, {}}, {30, true, {}}};
    put("animation/batsman/batsman_running.ExportJson", "batsman_running", four);
    put("animation/pitch_runner.ExportJson", "pitch_runner", four);
    put("animation/wicket_animation.ExportJson", "wicket_animation",
        {{30, false, {}}, {1, false, {}}});
}

// Stands in for the pitch view, the overlay and the batsman.
class RecordingHost : public FielderHost,
                      public FieldBallHost,
                      public RunnerHost,
                      public FieldSettingHost,
                      public GroundHost
{
public:
    void handleEvent(const BallOutcome& ball) override
    {
        // A count and not a flag, so a test can tell one dead ball from two. playOut stops as soon
        // as it leaves zero.
        ++deadBalls;
        ended = ball;
        calls.push_back("handleEvent");
        // The overlay shows the outcome card, which stops the fielders.
        FeilderManager::getInstance()->DisbaleFeildSystem();
    }
    // The cast drops the fraction, so 87.9 is recorded as "six:87".
    void setSixCommentary(float d) override { calls.push_back("six:" + std::to_string((int)d)); }
    void setSixDistance(float d) override { sixDistance = d; }
    void setCatchCommentary(float t) override { catchHangTime = t; }
    void setCatchTakenCommentary() override { calls.push_back("catchTaken"); }
    void setFieldingCommentary() override { calls.push_back("fielding"); }
    void setFourCommentary(int n) override { fourLandings = n; }
    PitchRunner* getPitchRunner() override { return runner; }
    bool getIsNoBall() override { return noBall; }
    bool getIsFreeHit() override { return freeHit; }
    // Types 6 and 7 also reach the run strip as a boundary of 0, whatever isOut says. The strip is
    // null until the rig has built it.
    void setIsLastBallOut(bool isOut, int type) override
    {
        out = isOut;
        outType = type;
        if (runner && (type == 6 || type == 7))
            runner->setBoundary(0);
    }
    void setViewpointCenter(const engine::Vec2& p) override
    {
        // Recorded before the guards, so a test sees the requested centre even while the camera is
        // off.
        camera = p;
        // As the pitch view's camera: follow within the ground's limits.
        if (!cameraOn || !pitchView || !ground)
            return;
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        // The shift that brings p to the middle of the window, raised by 100. In a 1280 by 720
        // window, p = (700, 500) gives (-60, -40), so the point is drawn at (640, 460).
        const engine::Vec2 offset(win.width / 2.0f - p.x, win.height / 2.0f - p.y + 100.0f);
        // In both limit vectors x holds the lowest allowed offset and y the highest.
        const engine::Vec2 h = ground->getGroundHorizantalLimits();
        const engine::Vec2 v = ground->getGroundVerticalLimits();
        // The offset is not clamped. If either axis is out of range the view stays where it was on
        // both, so a ball past the side limit also stops the vertical follow.
        if (offset.x >= h.x && offset.x <= h.y && offset.y >= v.x && offset.y <= v.y)
            pitchView->setPosition(offset);
    }
    void enableCameraNavigation(bool on) override { cameraOn = on; }
    Ground* getGround() override { return ground; }
    engine::Sprite* getThrowBall() override { return throwBall; }
    engine::Sprite* getThrowBallShadow() override { return throwShadow; }
    int getCurrentBatsmanShot() override { return shot; }
    float getGuessFactor() override { return guessFactor; }
    bool getIsRightHandBatsman() override { return rightHanded; }
    void updateFielderPositions() override { ++fielderPlacements; }
    void enableBowlingWicketSide(bool on) override { wicketSideEnabled = on; }
    void setPauseGameplayUpdate(bool pause) override { paused = pause; }
    bool getIsPauseGameplayUpdate() override { return paused; }
    bool checkIsTutorialActive() override { return false; }
    bool isBowlerPickerVisible() override { return false; }
    float getPerfectBowlerThrowTime() override { return kDefaultBowlerThrowTime; }
    bool getIsSpinSelected() override { return false; }
    void showBowlingViewActors(bool) override {}

    int deadBalls = 0;
    BallOutcome ended;  // the outcome the last dead ball handed on
    bool out = false;
    int outType = 0;
    bool noBall = false;
    bool freeHit = false;
    // Values 4 and 12 keep the batsmen from running in hit and keep matchStep from switching to
    // the field view.
    int shot = 0;
    float guessFactor = 0.3f;
    bool rightHanded = true;
    int fielderPlacements = 0;
    bool wicketSideEnabled = true;
    bool paused = false;
    // A value of -1 here and in the next two fields means that the call has not come yet.
    float sixDistance = -1.0f;
    float catchHangTime = -1.0f;
    int fourLandings = -1;
    engine::Vec2 camera;
    std::vector<std::string> calls;
    // The host owns none of the nodes it points to. The rig fills these in while it builds, so
    // they are null during the first part of its constructor.
    Ground* ground = nullptr;
    engine::Node* pitchView = nullptr;
    bool cameraOn = false;
    PitchRunner* runner = nullptr;
    engine::Sprite* throwBall = nullptr;
    engine::Sprite* throwShadow = nullptr;
};

// Owns the Feilder objects, while the figures and other nodes hang in the scene. The scheduled
// step captures this, so a rig must stay at one address for its whole life.
class Rig
{
public:
    // The director must be reset and the search paths set by the caller.
    explicit Rig(bool fixtureArmatures)
    {
        namespace fs = std::filesystem;
        if (fixtureArmatures)
        {
            // The process id keeps test programs running side by side apart, and the object's
            // address does the same for rigs inside one process.
            fixtureDir = fs::temp_directory_path() /
                         ("fielding-rig-" + std::to_string(::getpid()) + "-" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(this)));
            writeFixtureArmatures(fixtureDir);
            auto paths = engine::FileUtils::getInstance()->getSearchPaths();
            // Goes to the front so the fixtures win over the built assets. This has to happen
            // before the fielders and the run strip are created, since they load their armatures
            // then.
            paths.insert(paths.begin(), fixtureDir.string());
            engine::FileUtils::getInstance()->setSearchPaths(paths);
        }
        // Registered before the ground, ball and strip exist, so a call they make while being
        // created already reaches the recorder.
        setFieldingHosts(fieldingHostsOf(host));
        scene = engine::Scene::create();
        pitchView = engine::Layer::create();
        scene->addChild(pitchView);
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        ground = Ground::create();
        ground->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
        pitchView->addChild(ground, -10);
        host.ground = ground;
        host.pitchView = pitchView;
        ball = FieldBall::create();
        ball->setInitialPosition(win.width / 2.0f, win.height / 2.0f, 0.0f);
        ball->enableUpdate(false);
        pitchView->addChild(ball, 5);
        buildFielders();
        host.throwBall = engine::Sprite::create("ingame/ball.png");
        host.throwShadow = engine::Sprite::create("ingame/ball_shadow.png");
        for (engine::Sprite* s : {host.throwShadow, host.throwBall})
        {
            s->setScale(0.8f);
            s->setVisible(false);
            pitchView->addChild(s, 6);
        }
        runner = PitchRunner::create();
        runner->setVisible(false);
        // The strip hangs on the scene and not on the pitch view, so the camera's shift leaves it
        // in place.
        scene->addChild(runner, 10);
        host.runner = runner;
        // Scheduled after the nodes are built, because matchStep uses the ball and the runner
        // without checking them for null.
        pitchView->schedule([this](float) { matchStep(); }, "fielding-rig-step");
        engine::Director::getInstance()->runWithScene(scene);
        // One frame gets the scene running before the fielders are placed. No ball has been hit
        // yet, so matchStep updates just the fielders and the strip.
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        placeFielders(0);
        // Switching the view also shows or hides the fielders' figures, so it comes after they are
        // built and placed.
        ground->switchGroundView(0);
    }

    ~Rig()
    {
        // The director goes first, since its scene still holds the figures and the scheduled step
        // that points back to this rig.
        engine::Director::getInstance()->reset();
        for (Feilder* f : fielders) delete f;
        // The manager's list holds the pointers just deleted. It is emptied before ClenaUp so that
        // call finds none of them.
        FeilderManager::getInstance()->fielders.clear();
        FeilderManager::getInstance()->ClenaUp();
        // The hosts are replaced with empty ones because the recording host is destroyed together
        // with the rig.
        setFieldingHosts(FieldingHosts());
        if (!fixtureDir.empty())
        {
            // The error_code overload reports a failure without throwing, which a destructor must
            // not do.
            std::error_code ec;
            std::filesystem::remove_all(fixtureDir, ec);
            auto paths = engine::FileUtils::getInstance()->getSearchPaths();
            // The entry is removed only while it is still in front. If a test has replaced the
            // search paths since, they stay as they are.
            if (!paths.empty() && paths.front() == fixtureDir.string())
                paths.erase(paths.begin());
            engine::FileUtils::getInstance()->setSearchPaths(paths);
        }
    }

    // As the pitch view's loading step builds them.
    void buildFielders()
    {
        FeilderManager* manager = FeilderManager::getInstance();
        // Drops what an earlier user left in the manager. Below, the same pointers go into both
        // lists, and the rig's list is the one that deletes them.
        manager->fielders.clear();
        for (int i = 0; i < 9; ++i)
        {
            auto* f = new Feilder();
            auto* figure = new CustomAnimation("animation/Fielder");
            for (const char* file :
                 {"fielder_run", "fielder_pick", "fielder_throw", "fielder_caught", "fielder_idle"})
                figure->AddtAnimFile(file, engine::Vec2(0.5f, 0.0f));
            // Hides indexes 1 to 4, which leaves the first file added, the run, showing. The check
            // skips an armature that could not be loaded.
            for (int a = 1; a <= 4; ++a)
                if (engine::Armature* arm = figure->getArmature(a))
                    arm->setVisible(false);
            figure->setScale(0.75f);
            auto* shadow = engine::Sprite::create("ingame/fielder_shadow.png");
            shadow->setPosition(engine::Vec2(0.0f, 8.0f));
            figure->addChild(shadow, -1);
            pitchView->addChild(figure, 4);
            f->animation = figure;
            f->setcolliosnCallback();
            f->setTargetFeilder(figure);
            manager->fielders.push_back(f);
            fielders.push_back(f);
        }
    }

    // As the pitch view's updateFielderPositions: points 2..10 of a set.
    void placeFielders(int set)
    {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        // The placement table's points are given on a 400 by 400 map, the same size the
        // field-setting panel reports.
        const engine::Size map(400.0f, 400.0f);
        for (int i = 0; i < 9; ++i)
        {
            const engine::Vec2 p = fieldrules::PlacementTable::toFieldView(
                fieldrules::PlacementTable::point(set, i + 2), map, win);
            fielders[i]->animation->setPosition(p);
            fielders[i]->ChangeFeilderState(0);
        }
    }

    // A new ball: fielders home and idle, ball and runners reset, bowling view.
    void newBall(int set)
    {
        FeilderManager::getInstance()->resetFeildSystem();
        // Usually the overlay's part in handleEvent has already stopped the fielders. This covers
        // a ball that was left before it was dead.
        if (FeilderManager::getInstance()->getIsActive())
            FeilderManager::getInstance()->DisbaleFeildSystem();
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        ball->enableUpdate(false);
        ball->setInitialPosition(win.width / 2.0f, win.height / 2.0f, 0.0f);
        runner->reset();
        runner->showBatsmanRunning(false);
        ground->switchGroundView(0);
        host.cameraOn = false;
        pitchView->setPosition(engine::Vec2());
        placeFielders(set);
        // Just the records of the last ball are cleared. Settings such as shot, noBall and
        // rightHanded keep their values, as do sixDistance, catchHangTime and fourLandings.
        host.deadBalls = 0;
        host.out = false;
        host.outType = 0;
        host.calls.clear();
        // With -1 matchStep leaves the ball and the camera alone until hit is called.
        framesSinceShot = -1;
    }

    // The hit: as GameplayLayer::playShot with the ball at the bat.
    void hit(float speed, float direction, float elevation, float height, bool userBats)
    {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        // 185 above the centre is the striker's wicket, so in a 720-high window the shot starts at
        // y = 545. The position is set first because playShot starts from it.
        ball->setInitialPosition(win.width / 2.0f, win.height / 2.0f + 185.0f, height);
        ball->playShot(speed, direction, elevation);
        // True for directions strictly between 90 and 270 degrees: 95 gives true, while 20 and
        // exactly 90 give false.
        ground->setFieldUmpirePos(90.0f < direction && direction < 270.0f);
        if (host.shot != 4 && host.shot != 12)
        {
            runner->showBatsmanRunning(true);
            // userBats decides only whether the computer starts a run. The strip's buttons follow
            // MainstateManager, so the caller sets the batting side there as well.
            if (!userBats)
                runner->startAiRunning();
        }
        framesSinceShot = 0;
    }

    // What the pitch view does every frame of a struck ball.
    void matchStep()
    {
        // The fielders move before the ball, so they act on the position the previous frame left
        // it in.
        FeilderManager::getInstance()->UpdateFeildSystem();
        if (framesSinceShot >= 0)
        {
            // The first step after hit counts as 1, so with the default of 40 the view changes on
            // the 40th frame, two thirds of a second in. The test for equality below makes that
            // happen once per ball.
            ++framesSinceShot;
            // The batsman's shot animation ends: the field view takes over.
            if (framesSinceShot == shotAnimationFrames && host.shot != 4 && host.shot != 12)
            {
                host.enableCameraNavigation(true);
                ground->switchGroundView(1);
                ball->updateWithFieldView();
            }
            ball->updateBall();
            // Once the ball stops updating, the camera stays at the last place it followed to.
            if (ball->getIsUpdate())
                host.setViewpointCenter(ball->getPosition());
        }
        // Runs before a hit too, so the strip is kept up to date between balls.
        runner->update();
    }

    void frames(int n)
    {
        // A fixed step of a sixtieth of a second makes the results independent of the machine's
        // speed; 60 calls are one second of play.
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    // Frames until the ball is dead or `limit` frames have passed; the frames used.
    int playOut(int limit)
    {
        // Returns 0 if the ball is already dead. A result equal to limit can mean either ending,
        // so the caller checks deadBalls to tell them apart.
        int n = 0;
        while (host.deadBalls == 0 && n < limit)
        {
            frames(1);
            ++n;
        }
        return n;
    }

    RecordingHost host;
    engine::Scene* scene = nullptr;
    engine::Layer* pitchView = nullptr;
    Ground* ground = nullptr;
    FieldBall* ball = nullptr;
    PitchRunner* runner = nullptr;
    std::vector<Feilder*> fielders;
    int framesSinceShot = -1;
    int shotAnimationFrames = 40;
    // Empty when the rig uses the built assets, and then the destructor leaves files and search
    // paths alone.
    std::filesystem::path fixtureDir;
};

}  // namespace fieldingrig
