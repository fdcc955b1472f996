// Armature nodes loaded through the data manager: content size from their own
// bounds, bones and collider contours in world space, playback driven by the
// director's frames (and held by pausing the node), kit recolouring of their
// sheets, corrupt and missing files, and removal of a file's data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {
namespace fs = std::filesystem;

// Sheet: 30x40 picture, "body.png" = left 20x40 (red), "head.png" = 10x10 at (20,0) (blue).
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>body.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{20,40}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{20,40}</string>
    </dict>
    <key>head.png</key>
    <dict>
      <key>frame</key><string>{{20,0},{10,10}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{10,10}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>fig.png</string>
    <key>size</key><string>{30,40}</string>
  </dict>
</dict>
</plist>
)";

// "fig": body centred at (0, 20), head 20 above it; the head bone is "Layer1" with a
// 10x10 contour. Movement 0 "bowl" fires "release" at frame 30 of 60; movement 1
// "idle" loops.
const char* kArmature = R"({
  "version": 1,
  "sheets": ["anim/fig.plist"],
  "armatures": [{
    "name": "fig",
    "bones": [
      {"name": "body", "x": 0, "y": 20, "displays": ["body.png"]},
      {"name": "Layer1", "parent": "body", "y": 20, "z": 1, "displays": ["head.png"],
       "collider": [[-5, -5], [5, -5], [5, 5], [-5, 5]]}
    ],
    "movements": [
      {"name": "bowl", "duration": 60, "frameRate": 60,
       "bones": {"Layer1": [{"frame": 0, "x": 0}, {"frame": 60, "x": 30}]},
       "events": [{"frame": 30, "name": "release", "bone": "Layer1"}]},
      {"name": "idle", "duration": 30, "frameRate": 60, "loop": true}
    ]
  }]
})";

// Keeps the corners of every quad drawn, in design points.
class RecordingRenderer : public engine::Renderer
{
public:
    struct Quad
    {
        engine::Vec2 bottomLeft;
        engine::Vec2 topRight;
        engine::Size size;
    };
    void beginFrame(engine::Rgba) override { quads.clear(); }
    void drawQuad(const engine::Texture2D*, const engine::Rect&,
                  const engine::AffineTransform& toWorld, const engine::Size& quadSize, engine::Rgb,
                  engine::uint8, bool, bool, bool) override
    {
        quads.push_back({toWorld.apply(engine::Vec2(0, 0)),
                         toWorld.apply(engine::Vec2(quadSize.width, quadSize.height)), quadSize});
    }
    void drawRect(const engine::AffineTransform&, const engine::Size&, engine::Rgba) override {}
    void endFrame() override {}
    std::vector<Quad> quads;
};

class ArmatureNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        director_ = engine::Director::getInstance();
        director_->reset();
        engine::ArmatureDataManager::getInstance()->removeAll();
        dir_ = fs::temp_directory_path() / ("armature-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "anim");
        writeSheet();
        std::ofstream(dir_ / "anim" / "fig.ExportJson") << kArmature;
        std::ofstream(dir_ / "anim" / "broken.ExportJson")
            << R"({"armatures": [{"name": "broken", "bones": [)";
        saved_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir_.string()});
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        director_->mainLoop(0.0f);
        engine::clearLog();
    }

    void TearDown() override
    {
        director_->reset();
        engine::ArmatureDataManager::getInstance()->removeAll();
        engine::SpriteFrameCache::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths(saved_);
        engine::setLogToStderr(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void writeSheet()
    {
        std::vector<unsigned char> px(30 * 40 * 4, 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 30; ++x)
            {
                unsigned char* p = &px[static_cast<std::size_t>((y * 30 + x) * 4)];
                if (x < 20)
                    p[0] = 255;
                else if (y < 10)
                    p[2] = 255;
                p[3] = 255;
            }
        ASSERT_TRUE(
            engine::Image::encodePng((dir_ / "anim" / "fig.png").string(), px.data(), 30, 40));
        std::ofstream(dir_ / "anim" / "fig.plist") << kPlist;
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) director_->mainLoop(1.0f / 60.0f);
    }

    engine::Director* director_ = nullptr;
    engine::Scene* scene_ = nullptr;
    fs::path dir_;
    std::vector<std::string> saved_;
};

TEST_F(ArmatureNodeTest, ContentSizeIsItsOwnBoundsAndContoursFollowTheNode)
{
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/fig.ExportJson");
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("head.png"));
    engine::Armature* arm = engine::Armature::create("fig");
    ASSERT_NE(arm, nullptr);
    // Body spans x -10..10, y 0..40; the head y 35..45.
    EXPECT_FLOAT_EQ(arm->getContentSize().width, 20.0f);
    EXPECT_FLOAT_EQ(arm->getContentSize().height, 45.0f);
    EXPECT_EQ(arm->getAnimation()->getMovementCount(), 2);

    arm->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    arm->setPosition(100, 50);
    scene_->addChild(arm);

    engine::Bone* bone = arm->getBone("Layer1");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(arm->getBone("nope"), nullptr);
    EXPECT_EQ(arm->getBone("body")->getColliderDetector(), nullptr);
    ASSERT_NE(bone->getColliderDetector(), nullptr);
    // The head's centre: the node's bottom centre (100, 50) plus 40 up.
    const std::vector<engine::Vec2> world = bone->getWorldContour();
    ASSERT_EQ(world.size(), 4u);
    EXPECT_NEAR(world[0].x, 95.0f, 1e-3f);
    EXPECT_NEAR(world[0].y, 85.0f, 1e-3f);
    EXPECT_NEAR(world[2].x, 105.0f, 1e-3f);
    EXPECT_NEAR(world[2].y, 95.0f, 1e-3f);
    // In the parent's space (here the scene's, which is the world's).
    const auto& body = bone->getColliderDetector()->getColliderBodyList();
    ASSERT_EQ(body.size(), 1u);
    EXPECT_NEAR(body[0]->getCalculatedVertexList()[0].x, 95.0f, 1e-3f);

    // Mirrored, the contour mirrors about the node's position.
    arm->setScaleX(-1.0f);
    EXPECT_NEAR(bone->getWorldContour()[0].x, 105.0f, 1e-3f);
    arm->setScaleX(1.0f);

    // Posed by the movement: halfway through "bowl" the head has moved 15 right.
    arm->getAnimation()->play("bowl");
    frames(30);
    EXPECT_NEAR(bone->getWorldContour()[0].x, 110.0f, 0.6f);
}

TEST_F(ArmatureNodeTest, DrawsEachBonePictureAtItsPoseInZOrder)
{
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/fig.ExportJson");
    engine::Armature* arm = engine::Armature::create("fig");
    arm->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    arm->setPosition(100, 50);
    scene_->addChild(arm);
    RecordingRenderer rec;
    director_->setRenderer(&rec);
    director_->mainLoop(0.0f);
    director_->setRenderer(nullptr);

    ASSERT_EQ(rec.quads.size(), 2u);
    // Body first (z 0): 20x40 standing on the node's position.
    EXPECT_FLOAT_EQ(rec.quads[0].size.width, 20.0f);
    EXPECT_NEAR(rec.quads[0].bottomLeft.x, 90.0f, 1e-3f);
    EXPECT_NEAR(rec.quads[0].bottomLeft.y, 50.0f, 1e-3f);
    EXPECT_NEAR(rec.quads[0].topRight.x, 110.0f, 1e-3f);
    EXPECT_NEAR(rec.quads[0].topRight.y, 90.0f, 1e-3f);
    // Then the head (z 1), centred 40 above.
    EXPECT_NEAR(rec.quads[1].bottomLeft.x, 95.0f, 1e-3f);
    EXPECT_NEAR(rec.quads[1].bottomLeft.y, 85.0f, 1e-3f);

    // A hidden armature draws nothing.
    arm->setVisible(false);
    director_->setRenderer(&rec);
    director_->mainLoop(0.0f);
    director_->setRenderer(nullptr);
    EXPECT_TRUE(rec.quads.empty());
}

TEST_F(ArmatureNodeTest, FramesDriveThePlayheadAndPausingTheNodeHoldsIt)
{
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/fig.ExportJson");
    engine::Armature* arm = engine::Armature::create("fig");
    scene_->addChild(arm);
    std::vector<std::string> events;
    engine::Bone* eventBone = nullptr;
    arm->getAnimation()->setFrameEventCallFunc(
        [&](engine::Bone* b, const std::string& evt, int origin, int) {
            events.push_back(evt + "@" + std::to_string(origin));
            eventBone = b;
        });
    arm->getAnimation()->playWithIndex(0);
    frames(20);
    arm->pause();
    frames(100);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(arm->getAnimation()->getCurrentFrame(), 20.0f, 0.01f);
    arm->resume();
    frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"release@30"}));
    EXPECT_EQ(eventBone, arm->getBone("Layer1"));
    frames(40);
    EXPECT_TRUE(arm->getAnimation()->isComplete());
    EXPECT_EQ(events.size(), 1u);

    // An event handler may take the armature out of the scene (and so release it).
    arm->retain();
    arm->getAnimation()->setFrameEventCallFunc(
        [&](engine::Bone*, const std::string&, int, int) { arm->removeFromParent(); });
    arm->getAnimation()->play("bowl");
    frames(40);
    EXPECT_EQ(arm->getParent(), nullptr);
    arm->release();
}

TEST_F(ArmatureNodeTest, SheetsAreRecolouredWhileTheSwitchIsOn)
{
    auto* cache = engine::SpriteFrameCache::getInstance();
    std::vector<int> seen;
    engine::SpriteFrameCache::setColorChangeRoutine(
        [&](unsigned char* px, int count, int j1, int, int, int, int, int) {
            seen.push_back(j1);
            for (int i = 0; i < count; ++i)
                std::swap(px[i * 4], px[i * 4 + 1]);  // red becomes green
        });
    cache->SetJerseyandStiprColor(160, 0, 240, 100, 240, 60);
    cache->SetColorChangeValue(true);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/fig.ExportJson");
    cache->SetColorChangeValue(false);

    // Recoloured with the kit it was loaded in when its pixels are first wanted
    // (nothing is decoded before that).
    EXPECT_TRUE(seen.empty());
    engine::SpriteFrame* body = cache->getSpriteFrameByName("body.png");
    ASSERT_NE(body, nullptr);
    const auto& px = body->getTexture()->getPixels();
    EXPECT_EQ(seen, std::vector<int>{160});
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);
    engine::SpriteFrameCache::setColorChangeRoutine(nullptr);
}

TEST_F(ArmatureNodeTest, CorruptAndMissingFilesGiveEmptyArmaturesAndALogLine)
{
    auto* mgr = engine::ArmatureDataManager::getInstance();
    mgr->addArmatureFileInfo("anim/broken.ExportJson");
    mgr->addArmatureFileInfo("anim/not_there.ExportJson");
    EXPECT_TRUE(engine::logContains("armature: cannot load anim/broken.ExportJson (not JSON"));
    EXPECT_TRUE(
        engine::logContains("armature: cannot load anim/not_there.ExportJson (missing file)"));
    EXPECT_FALSE(mgr->isFileLoaded("anim/broken.ExportJson"));

    engine::Armature* arm = engine::Armature::create("broken");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(engine::logContains("armature: no data for broken"));
    EXPECT_EQ(arm->getAnimation()->getMovementCount(), 0);
    EXPECT_EQ(arm->getContentSize().width, 0.0f);
    EXPECT_EQ(arm->getBone("Layer1"), nullptr);
    arm->getAnimation()->playWithIndex(0);
    arm->getAnimation()->play("bowl");
    scene_->addChild(arm);
    frames(3);
    EXPECT_FALSE(arm->getAnimation()->isPlaying());
}

TEST_F(ArmatureNodeTest, RemovingAFileForgetsItsDataButLiveArmaturesPlayOn)
{
    auto* mgr = engine::ArmatureDataManager::getInstance();
    mgr->addArmatureFileInfo("anim/fig.ExportJson");
    engine::Armature* arm = engine::Armature::create("fig");
    scene_->addChild(arm);
    arm->getAnimation()->play("idle");

    mgr->removeArmatureFileInfo("anim/fig.ExportJson");
    EXPECT_FALSE(mgr->isFileLoaded("anim/fig.ExportJson"));
    EXPECT_EQ(mgr->getArmatureData("fig"), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("body.png"), nullptr);
    frames(45);
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "idle");
    EXPECT_NEAR(arm->getAnimation()->getCurrentFrame(), 15.0f, 0.05f);
    // Removing twice, or a file never loaded, does nothing.
    mgr->removeArmatureFileInfo("anim/fig.ExportJson");
    mgr->removeArmatureFileInfo("anim/other.ExportJson");
}
// A chain of four bones, each turned and scaled: every picture is drawn where its
// bone's chain of poses puts it, the rest pose and then a movement that bends the
// second bone (so every bone below it moves).
TEST_F(ArmatureNodeTest, DrawnBonesFollowTheirWholeChainOfPoses)
{
    std::ofstream(dir_ / "anim" / "chain.ExportJson") << R"({
  "sheets": ["anim/fig.plist"],
  "armatures": [{
    "name": "chain",
    "bones": [
      {"name": "b0", "x": 5, "y": 10, "rotation": 15, "scaleX": 0.8, "displays": ["body.png"]},
      {"name": "b1", "parent": "b0", "y": 30, "rotation": -40, "scaleY": 1.5,
       "displays": ["head.png"]},
      {"name": "b2", "parent": "b1", "x": 7, "y": 12, "rotation": 70, "scaleX": -1,
       "displays": ["head.png"]},
      {"name": "b3", "parent": "b2", "x": -3, "y": 9, "rotation": 25, "scaleX": 1.2,
       "scaleY": 0.7, "displays": ["body.png"]}
    ],
    "movements": [{"name": "bend", "duration": 10,
      "bones": {"b1": [{"frame": 0, "y": 30, "rotation": 80, "scaleY": 1.5}]}}]
  }]
})";
    auto* mgr = engine::ArmatureDataManager::getInstance();
    mgr->addArmatureFileInfo("anim/chain.ExportJson");
    engine::Armature* arm = engine::Armature::create("chain");
    ASSERT_EQ(arm->getBones().size(), 4u);
    arm->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    arm->setPosition(200, 100);
    scene_->addChild(arm);

    // Skeleton space to world of bone `i`, in doubles from the poses alone.
    auto expected = [&](std::size_t i, double px, double py) {
        const auto& poses = arm->getAnimation()->getPoses();
        const auto& bones = arm->getArmatureData().bones;
        double x = px, y = py;
        for (int b = static_cast<int>(i); b >= 0;
             b = bones[static_cast<std::size_t>(b)].parentIndex)
        {
            const engine::BonePose& p = poses[static_cast<std::size_t>(b)];
            const double r = p.rotation * 3.14159265358979323846 / 180.0;
            const double sx = x * p.scaleX, sy = y * p.scaleY;
            x = std::cos(r) * sx + std::sin(r) * sy + p.x;
            y = -std::sin(r) * sx + std::cos(r) * sy + p.y;
        }
        return engine::Vec2(static_cast<float>(x + 200 + arm->getOffsetPoints().x),
                            static_cast<float>(y + 100 + arm->getOffsetPoints().y));
    };
    auto checkDrawn = [&] {
        RecordingRenderer rec;
        director_->setRenderer(&rec);
        director_->mainLoop(0.0f);
        director_->setRenderer(nullptr);
        ASSERT_EQ(rec.quads.size(), 4u);  // all at z 0: declaration order
        for (std::size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE("bone " + std::to_string(i));
            const engine::Size sz = rec.quads[i].size;
            const engine::Vec2 bl = expected(i, -sz.width / 2, -sz.height / 2);
            const engine::Vec2 tr = expected(i, sz.width / 2, sz.height / 2);
            EXPECT_NEAR(rec.quads[i].bottomLeft.x, bl.x, 1e-3f);
            EXPECT_NEAR(rec.quads[i].bottomLeft.y, bl.y, 1e-3f);
            EXPECT_NEAR(rec.quads[i].topRight.x, tr.x, 1e-3f);
            EXPECT_NEAR(rec.quads[i].topRight.y, tr.y, 1e-3f);
        }
    };
    checkDrawn();
    arm->getAnimation()->play("bend");
    frames(2);
    ASSERT_FLOAT_EQ(arm->getAnimation()->getPoses()[1].rotation, 80.0f);
    checkDrawn();
    // The contour of a bone asked between frames uses the same poses.
    const engine::Vec2 head = arm->getBones()[2]->getWorldTransform().apply(engine::Vec2(0, 0));
    const engine::Vec2 want = expected(2, 0, 0);
    EXPECT_NEAR(head.x, want.x, 1e-3f);
    EXPECT_NEAR(head.y, want.y, 1e-3f);
}

// The parse of a file is kept: loading it again with the same text reuses the
// data, while a file whose text changed (or broke) is read anew.
TEST_F(ArmatureNodeTest, LoadingAFileAgainParsesItOnlyWhenItsTextChanged)
{
    auto* mgr = engine::ArmatureDataManager::getInstance();
    mgr->addArmatureFileInfo("anim/fig.ExportJson");
    const auto first = mgr->getArmatureData("fig");
    ASSERT_NE(first, nullptr);
    mgr->removeArmatureFileInfo("anim/fig.ExportJson");
    mgr->addArmatureFileInfo("anim/fig.ExportJson");
    EXPECT_EQ(mgr->getArmatureData("fig"), first);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("body.png"), nullptr);

    std::string renamed = kArmature;
    renamed.replace(renamed.find("\"name\": \"fig\""), 13, "\"name\": \"fig2\"");
    std::ofstream(dir_ / "anim" / "fig.ExportJson", std::ios::trunc) << renamed;
    mgr->addArmatureFileInfo("anim/fig.ExportJson");
    EXPECT_EQ(mgr->getArmatureData("fig"), nullptr);
    EXPECT_NE(mgr->getArmatureData("fig2"), nullptr);

    std::ofstream(dir_ / "anim" / "fig.ExportJson", std::ios::trunc) << "{\"armatures\": [";
    engine::clearLog();
    mgr->addArmatureFileInfo("anim/fig.ExportJson");
    EXPECT_TRUE(engine::logContains("armature: cannot load anim/fig.ExportJson"));
    std::ofstream(dir_ / "anim" / "fig.ExportJson", std::ios::trunc) << kArmature;
    mgr->addArmatureFileInfo("anim/fig.ExportJson");
    ASSERT_NE(mgr->getArmatureData("fig"), nullptr);
    EXPECT_NE(mgr->getArmatureData("fig"), first);
}

// Overwrites `file` with bytes of the same size that are no JSON or plist, keeping
// its time of change: a cache that still reads the file would see the damage.
void damageKeepingStamp(const fs::path& file)
{
    const auto when = fs::last_write_time(file);
    const auto size = fs::file_size(file);
    std::ofstream(file, std::ios::trunc | std::ios::binary) << std::string(size, '#');
    fs::last_write_time(file, when);
}

// A scene change forgets the frames and the textures; the next scene adds the same
// figure file and its sheet again from what was read before, and its kit texture
// from the pixels recoloured before, without opening either file again.
TEST_F(ArmatureNodeTest, FiguresAndSheetsOfTheNextSceneComeFromWhatWasReadBefore)
{
    auto* mgr = engine::ArmatureDataManager::getInstance();
    auto* frames = engine::SpriteFrameCache::getInstance();
    int recolours = 0;
    engine::SpriteFrameCache::setColorChangeRoutine(
        [&](unsigned char* px, int count, int, int, int, int, int, int) {
            ++recolours;
            for (int i = 0; i < count; ++i) std::swap(px[i * 4], px[i * 4 + 1]);
        });
    frames->SetJerseyandStiprColor(160, 0, 240, 100, 240, 60);
    frames->SetColorChangeValue(true);
    mgr->addArmatureFileInfo("anim/fig.ExportJson");
    const auto first = mgr->getArmatureData("fig");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(recolours, 0);  // until its pixels are wanted
    frames->getSpriteFrameByName("body.png")->getTexture()->getPixels();
    EXPECT_EQ(recolours, 1);

    // The next scene, with the files unchanged on disk (as far as their stamps tell).
    mgr->removeArmatureFileInfo("anim/fig.ExportJson");
    frames->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    damageKeepingStamp(dir_ / "anim" / "fig.ExportJson");
    damageKeepingStamp(dir_ / "anim" / "fig.plist");
    engine::clearLog();
    mgr->addArmatureFileInfo("anim/fig.ExportJson");
    EXPECT_EQ(mgr->getArmatureData("fig"), first);
    engine::SpriteFrame* body = frames->getSpriteFrameByName("body.png");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getRect(), engine::Rect(0, 0, 20, 40));
    EXPECT_EQ(recolours, 1);                             // the kept pixels
    EXPECT_EQ(body->getTexture()->getPixels()[1], 255);  // recoloured: red became green
    EXPECT_TRUE(engine::logLines().empty());

    // Another kit is recoloured afresh; a sheet that really changed is read again.
    frames->removeSpriteFrames();
    frames->SetJerseyandStiprColor(10, 20, 30, 40, 50, 60);
    std::ofstream(dir_ / "anim" / "fig.plist", std::ios::trunc) << kPlist << "\n";
    frames->addSpriteFramesWithFile("anim/fig.plist", "anim/fig.png");
    frames->getSpriteFrameByName("body.png")->getTexture()->getPixels();
    EXPECT_EQ(recolours, 2);
    EXPECT_NE(frames->getSpriteFrameByName("head.png"), nullptr);
    frames->SetColorChangeValue(false);
    engine::SpriteFrameCache::setColorChangeRoutine(nullptr);
}
}  // namespace

namespace {
std::string renamedFigure(const std::string& name)
{
    std::string text = kArmature;
    text.replace(text.find("\"name\": \"fig\""), 13, "\"name\": \"" + name + "\"");
    return text;
}
}  // namespace

// Preparing reads the files named (a folder's, or one file) and nothing else:
// each file's parse is served for its own path only, and a file that changed
// after it was prepared is read again when it is loaded.
TEST_F(ArmatureNodeTest, PreparedFilesAreTheNamedOnesEachServedForItsOwnPath)
{
    auto* mgr = engine::ArmatureDataManager::getInstance();
    fs::create_directories(dir_ / "more");
    fs::create_directories(dir_ / "left");
    std::ofstream(dir_ / "more" / "fig.ExportJson") << renamedFigure("other");
    std::ofstream(dir_ / "left" / "left.ExportJson") << renamedFigure("left");
    mgr->prepareArmatureFolders({"anim/fig.ExportJson", "more"});
    // From here on the files' bytes are damaged (their stamps kept): what loads
    // now comes from what was read when preparing.
    for (const fs::path& file : {dir_ / "anim" / "fig.ExportJson", dir_ / "more" / "fig.ExportJson",
                                 dir_ / "left" / "left.ExportJson"})
        damageKeepingStamp(file);

    mgr->addArmatureFileInfo("anim/fig.ExportJson");
    EXPECT_NE(mgr->getArmatureData("fig"), nullptr);
    EXPECT_EQ(mgr->getArmatureData("other"), nullptr);
    mgr->addArmatureFileInfo("more/fig.ExportJson");
    EXPECT_NE(mgr->getArmatureData("other"), nullptr);
    EXPECT_EQ(mgr->getSheetsOfFile("more/fig.ExportJson"),
              std::vector<std::string>{"anim/fig.plist"});
    EXPECT_TRUE(engine::logLines().empty());

    // A folder not named was not read: its damage shows when it is loaded.
    mgr->addArmatureFileInfo("left/left.ExportJson");
    EXPECT_EQ(mgr->getArmatureData("left"), nullptr);
    EXPECT_TRUE(engine::logContains("armature: cannot load left/left.ExportJson (not JSON"));

    // Changed after preparing: the new text is parsed when the file is loaded.
    std::ofstream(dir_ / "more" / "fig.ExportJson", std::ios::trunc) << kArmature;
    mgr->prepareArmatureFolders({"more"});
    std::ofstream(dir_ / "more" / "fig.ExportJson", std::ios::trunc) << renamedFigure("later");
    mgr->addArmatureFileInfo("more/fig.ExportJson");
    EXPECT_NE(mgr->getArmatureData("later"), nullptr);
    EXPECT_EQ(mgr->getArmatureData("other"), nullptr);
    EXPECT_NE(mgr->getArmatureData("fig"), nullptr);  // still anim/fig.ExportJson's
}
