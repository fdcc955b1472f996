// One frame of a busy screen (300 sprites, 40 labels, 20 running actions) updated,
// visited and drawn by the SDL software renderer into a 1280x720 off-screen
// surface. Target: a median of at most 4 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../engine/backends/sdl/SdlBackend.h"
#include "../engine/backends/sdl/SdlRenderer.h"
#include "engine/Actions.h"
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
        auto* l = engine::Label::createWithTTF(
            "Score " + std::to_string(i * 7) + "/" + std::to_string(i % 10),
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
}  // namespace
