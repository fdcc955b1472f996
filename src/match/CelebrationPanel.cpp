/*
 * Builds the milestone celebration once as a hidden node tree under the overlay, then only toggles
 * its visibility and restarts its particles. The build must come first, because the other methods
 * use the nodes it stores without checking them. Texts and pictures are set separately, so the two
 * lines keep their last strings until they are replaced.
 */
#include "match/CelebrationPanel.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"

using namespace engine;

void CelebrationPanel::build(Node& overlay)
{
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    root = Node::create();
    root->setPosition(0, 0);
    overlay.addChild(root);
    root->setVisible(false);

    auto* background = Sprite::create("ingame/celebration/celebration_bg.png");
    background->setPosition(W / 2, H / 2);
    root->addChild(background);
    milestones[0] = Sprite::create("ingame/celebration/celebration_half_century.png");
    milestones[1] = Sprite::create("ingame/celebration/celebration_century.png");
    for (Sprite* picture : milestones)
    {
        picture->setPosition(W / 2, H / 2 - 100);
        picture->setVisible(false);
        root->addChild(picture);
    }
    auto* info = Sprite::create("ingame/celebration/player_info.png");
    const Size is = info->getContentSize();
    info->setPosition(W / 2, 0.55f * is.height);
    root->addChild(info);
    // Fractions of the info picture's height, not the screen's, since the labels are its children:
    // the name sits at 0.75, the rate below it at 0.45.
    const float ys[2] = {0.75f, 0.45f};
    for (int i = 0; i < 2; ++i)
    {
        lines[i] = Label::create(" ", "fonts/tahomabd.ttf", 55);
        lines[i]->setAnchorPoint(Vec2(0.5f, 0.5f));
        lines[i]->setPosition(0.5f * is.width, ys[i] * is.height);
        info->addChild(lines[i]);
    }
    // One burst from each side, falling towards the middle.
    const Vec2 positions[2] = {Vec2(0.25f * W, 300), Vec2(0.75f * W, 300)};
    const Vec2 gravities[2] = {Vec2(10, -300), Vec2(-10, -300)};
    for (int i = 0; i < 2; ++i)
    {
        auto* fire = ParticleSystemQuad::createWithTotalParticles(150);
        fire->setPosition(positions[i]);
        fire->setStartColor(RgbaF(1, 1, 0, 1));
        fire->setEndColorVar(RgbaF(1, 0, 0, 1));
        fire->setSpeed(400);
        fire->setGravity(gravities[i]);
        fire->setDuration(0.5f);
        // At 200 particles a second for 0.5 seconds a burst emits about 100, which stays under the
        // 150 allocated.
        fire->setEmissionRate(200);
        fire->setAngle(90);
        fire->setAngleVar(40);
        fire->setLife(1.0f);
        fire->setStartSize(12);
        fire->setEndSize(4);
        if (i == 1)
            fire->setTexture("fx.png");
        // Keeps the burst from playing during the build; showing the panel restarts it.
        fire->stopSystem();
        root->addChild(fire, 10);
        fireworks[i] = fire;
    }
}

void CelebrationPanel::setLines(const std::string& name, const std::string& rate)
{
    lines[0]->setString(name);
    lines[1]->setString(rate);
}

void CelebrationPanel::show(int milestone)
{
    // Clears the picture of an earlier milestone, so the two never overlap.
    hide();
    root->setVisible(true);
    // The mask keeps the index inside the two pictures: 0 gives the half century, 1 the century,
    // and 2 would wrap to the half century.
    milestones[milestone & 1]->setVisible(true);
    active = true;
    for (ParticleSystemQuad* fire : fireworks) fire->resetSystem();
}

void CelebrationPanel::hide()
{
    milestones[0]->setVisible(false);
    milestones[1]->setVisible(false);
    root->setVisible(false);
    active = false;
}
