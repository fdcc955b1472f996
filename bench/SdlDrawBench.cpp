// One frame of a busy screen (300 sprites, 40 labels, 20 running actions) updated,
// visited and drawn by the SDL software renderer into a 1280x720 off-screen
// surface. Target: a median of at most 4 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../engine/backends/sdl/SdlBackend.h"
#include "../engine/backends/sdl/SdlRenderer.h"
#include "engine/Actions.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {
engine::Texture2D* makePicture(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            p[0] = edge ? 255 : r;
            p[1] = edge ? 255 : g;
            p[2] = edge ? 255 : b;
            // Rounded corners, so blending is exercised as in the game's pictures.
            const int cx = x < 6 ? 6 - x : (x >= w - 6 ? x - (w - 7) : 0);
            const int cy = y < 6 ? 6 - y : (y >= h - 6 ? y - (h - 7) : 0);
            p[3] = cx * cx + cy * cy > 36 ? 0 : 255;
        }
    auto* t = new engine::Texture2D();
    t->initWithData(px.data(), w, h);
    return t;
}

void BM_SdlSoftwareFrame(benchmark::State& state)
{
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::FileUtils::getInstance()->addSearchPath(CRICKET_ASSETS);
    engine::SdlBackend backend;
    if (!backend.openOffscreen(1280, 720))
    {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    backend.attachToDirector();

    engine::Scene* scene = engine::Scene::create();
    // A full-screen background, then pictures of the sizes screens use.
    engine::Texture2D* bg = makePicture(1280, 720, 20, 90, 40);
    auto* bgSprite = engine::Sprite::createWithTexture(bg);
    bgSprite->setPosition(640, 360);
    scene->addChild(bgSprite, -1);
    bg->release();
    engine::Texture2D* pictures[3] = {makePicture(64, 64, 200, 40, 40),
                                      makePicture(120, 48, 40, 120, 200),
                                      makePicture(32, 32, 230, 200, 40)};
    std::vector<engine::Sprite*> sprites;
    for (int i = 1; i < 300; ++i)
    {
        auto* s = engine::Sprite::createWithTexture(pictures[i % 3]);
        s->setPosition(static_cast<float>((i * 97) % 1240 + 20),
                       static_cast<float>((i * 53) % 680 + 20));
        // A few turned pictures, as a screen has (the spin needle, a dial, a spinner).
        if (i % 100 == 0)
            s->setRotation(static_cast<float>(i % 360) + 15.0f);
        if (i % 5 == 0)
            s->setOpacity(180);
        scene->addChild(s, i % 4);
        sprites.push_back(s);
    }
    for (engine::Texture2D* t : pictures) t->release();
    for (int i = 0; i < 40; ++i)
    {
        auto* l =
            engine::Label::create("Score " + std::to_string(i * 7) + "/" + std::to_string(i % 10),
                                  i % 2 ? "fonts/tahomabd.ttf" : "fonts/ms_gothic.ttf", 24.0f);
        l->setPosition(static_cast<float>((i * 131) % 1200 + 40),
                       static_cast<float>((i * 71) % 660 + 30));
        scene->addChild(l, 5);
    }
    for (int i = 0; i < 20; ++i)
    {
        auto* move = engine::MoveBy::create(1.0f, engine::Vec2(40, 0));
        sprites[static_cast<std::size_t>(i * 13)]->runAction(
            engine::RepeatForever::create(engine::Sequence::create(move, move->reverse())));
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);  // scene change and first uploads

    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    state.counters["draw_calls"] = static_cast<double>(backend.getRenderer()->getDrawCalls());

    backend.close();
    director->reset();
}
BENCHMARK(BM_SdlSoftwareFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

engine::Armature* figure(engine::Node* parent, const std::string& file, int movement, float x,
                         float y, float scale)
{
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    std::string name = file.substr(file.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    engine::Armature* a = engine::Armature::create(name);
    a->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    a->setPosition(x, y);
    a->setScale(scale);
    a->getAnimation()->playWithIndex(movement);
    parent->addChild(a);
    return a;
}

// One drawn frame of the pitch view during a delivery, with the game's own art: the
// backdrop in two halves, the bowler in his run-up, the batsman, the keeper, the
// umpire, the stumps and the pitch marker, the score bar and a few controls. The
// design area is 1280x720, drawn to an output of the benchmark's size (1280x720
// draws 1:1; 1920x1080 goes through the scaled path). Targets: a median of at most
// 3 ms at 1280x720 and 6 ms at 1920x1080.
void BM_SdlMatchFrame(benchmark::State& state)
{
    const int outW = static_cast<int>(state.range(0)), outH = static_cast<int>(state.range(1));
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::FileUtils::getInstance()->addSearchPath(CRICKET_ASSETS);
    engine::SdlBackend backend;
    if (!backend.openOffscreen(outW, outH))
    {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    backend.attachToDirector();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);

    engine::Scene* scene = engine::Scene::create();
    engine::Node* ground = engine::Node::create();
    ground->setPosition(640, 360);
    scene->addChild(ground, -10);
    for (int side = 0; side < 2; ++side)
    {
        auto* half = engine::Sprite::create("ingame/ground.png");
        if (!half)
        {
            state.SkipWithError("the built assets have no ingame/ground.png");
            return;
        }
        const float w = half->getContentSize().width;
        half->setPosition(side == 0 ? -w / 2 : w / 2, 0);
        half->setFlippedX(side == 1);
        ground->addChild(half);
    }
    figure(ground, "animation/wicket_animation.ExportJson", 1, 0, 205, 1.0f);
    figure(scene, "animation/keeper/wicket_keeper.ExportJson", 0, 615, 660, 1.0f);
    figure(scene, "animation/batsman/idle_batsman.ExportJson", 0, 640, 540, 1.0f);
    figure(scene, "animation/pitch_pointer/PitchPointerAnimation.ExportJson", 0, 660, 300, 1.0f);
    engine::Armature* bowler =
        figure(scene, "animation/bowling/speed_bowling.ExportJson", 0, 540, 80, 1.25f);
    bowler->setScaleX(-1.25f);
    figure(scene, "animation/umpire_animation/umpire_animation.ExportJson", 3, 640, 35, 1.25f);
    // The score bar, the pause button and the bowling controls.
    engine::Texture2D* bar = makePicture(1280, 60, 20, 30, 60);
    auto* barSprite = engine::Sprite::createWithTexture(bar);
    barSprite->setPosition(640, 30);
    scene->addChild(barSprite, 20);
    bar->release();
    engine::Texture2D* button = makePicture(90, 90, 200, 60, 40);
    for (int i = 0; i < 6; ++i)
    {
        auto* b = engine::Sprite::createWithTexture(button);
        b->setPosition(80.0f + 220.0f * static_cast<float>(i), 650);
        scene->addChild(b, 20);
    }
    button->release();
    for (int i = 0; i < 8; ++i)
    {
        auto* l = engine::Label::create("IND 123/4  (15.2)", "fonts/tahomabd.ttf", 22.0f);
        l->setPosition(120.0f + 150.0f * static_cast<float>(i), 30);
        scene->addChild(l, 21);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);

    for (auto _ : state)
    {
        director->mainLoop(1.0f / 60.0f);
        // Keep the run-up going, as a delivery does.
        if (bowler->getAnimation()->isComplete())
            bowler->getAnimation()->playWithIndex(0);
    }
    state.counters["draw_calls"] = static_cast<double>(backend.getRenderer()->getDrawCalls());
    backend.close();
    engine::ArmatureDataManager::getInstance()->removeAll();
    director->reset();
}
BENCHMARK(BM_SdlMatchFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace
