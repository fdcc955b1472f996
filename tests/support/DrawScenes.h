#pragma once
// Scenes that exercise drawing, shared by the drawing benchmarks and the test that
// checks the compositor against SDL's own blitters:
//  - a busy screen: a full-screen background, 299 pictures of the sizes screens
//    use (rounded corners, a fifth of them faded, a few turned), 40 labels and 20
//    (or any number of) moving pictures;
//  - the pitch view during a delivery with the game's own art: the backdrop in
//    two halves (one mirrored), the bowler in his run-up, the batsman, the
//    keeper, the umpire, the stumps and the pitch marker, the score bar and a few
//    controls.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace drawscenes {
// A w x h picture of one colour with a white edge and rounded transparent corners.
inline engine::Texture2D* makePicture(int w, int h, unsigned char r, unsigned char g,
                                      unsigned char b)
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
            const int cx = x < 6 ? 6 - x : (x >= w - 6 ? x - (w - 7) : 0);
            const int cy = y < 6 ? 6 - y : (y >= h - 6 ? y - (h - 7) : 0);
            p[3] = cx * cx + cy * cy > 36 ? 0 : 255;
        }
    auto* t = new engine::Texture2D();
    t->initWithData(px.data(), w, h);
    return t;
}

// The busy screen with `count` pictures (the first is the background), `moving`
// of them moving to and fro, spread evenly through the others (or through the
// first `movingAmong` of them: the pictures of a smaller busy screen, which stand
// in the same places, so two screens redraw the same boxes).
inline void buildBusyScreen(engine::Scene* scene, int count = 300, int moving = 20,
                            int movingAmong = 0)
{
    engine::Texture2D* bg = makePicture(1280, 720, 20, 90, 40);
    auto* bgSprite = engine::Sprite::createWithTexture(bg);
    bgSprite->setPosition(640, 360);
    scene->addChild(bgSprite, -1);
    bg->release();
    engine::Texture2D* pictures[3] = {makePicture(64, 64, 200, 40, 40),
                                      makePicture(120, 48, 40, 120, 200),
                                      makePicture(32, 32, 230, 200, 40)};
    std::vector<engine::Sprite*> sprites;
    for (int i = 1; i < count; ++i)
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
    const std::size_t among =
        movingAmong > 0 ? std::min(sprites.size(), static_cast<std::size_t>(movingAmong - 1))
                        : sprites.size();
    const std::size_t step =
        moving > 0 ? std::max<std::size_t>(1, among / static_cast<std::size_t>(moving)) : 1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(0, moving)) && i * step < among;
         ++i)
    {
        auto* move = engine::MoveBy::create(1.0f, engine::Vec2(40, 0));
        sprites[i * step]->runAction(
            engine::RepeatForever::create(engine::Sequence::create(move, move->reverse())));
    }
}

inline engine::Armature* figure(engine::Node* parent, const std::string& file, int movement,
                                float x, float y, float scale)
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

// The pitch view; returns the bowler (null when the built assets lack the backdrop).
inline engine::Armature* buildPitchView(engine::Scene* scene)
{
    engine::Node* ground = engine::Node::create();
    ground->setPosition(640, 360);
    scene->addChild(ground, -10);
    for (int side = 0; side < 2; ++side)
    {
        auto* half = engine::Sprite::create("ingame/ground.png");
        if (!half)
            return nullptr;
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
    return bowler;
}
}  // namespace drawscenes
