// The code-configured particle emitter: emits for its duration, particles fall
// under gravity and die, resetSystem starts it again, pausing the node holds it,
// and the same seed repeats a run exactly.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Particles.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace {
class ParticleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        director_ = engine::Director::getInstance();
        director_->reset();
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        director_->mainLoop(0.0f);
    }
    void TearDown() override { director_->reset(); }

    // The overlay's firework, as the match celebrates a fifty.
    engine::ParticleSystemQuad* firework(float gravityX)
    {
        auto* p = engine::ParticleSystemQuad::create();
        p->setStartColor(engine::RgbaF(1, 1, 0, 1));
        p->setEndColorVar(engine::RgbaF(1, 0, 0, 1));
        p->setSpeed(400);
        p->setGravity(engine::Vec2(gravityX, -300));
        p->setDuration(0.5f);
        p->setEmissionRate(200);
        p->setPosition(320, 300);
        scene_->addChild(p, 10);
        return p;
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) director_->mainLoop(1.0f / 60.0f);
    }

    engine::Director* director_ = nullptr;
    engine::Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, EmitsForItsDurationThenRunsOut)
{
    engine::ParticleSystemQuad* p = firework(10);
    frames(15);  // a quarter of a second: about 50 particles
    EXPECT_TRUE(p->isActive());
    EXPECT_NEAR(p->getParticleCount(), 50, 2);
    frames(20);  // past 0.5 s: no more emission
    EXPECT_FALSE(p->isActive());
    const int afterEmission = p->getParticleCount();
    EXPECT_NEAR(afterEmission, 100, 25);  // the first ones may already have died
    frames(120);                          // every life (1 s ± 0.25) is over
    EXPECT_EQ(p->getParticleCount(), 0);

    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    frames(6);
    EXPECT_GT(p->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAndColoursStayInRange)
{
    engine::ParticleSystemQuad* p = firework(-10);
    p->setSpeed(0);
    p->setSpeedVar(0);
    frames(30);
    ASSERT_GT(p->getParticleCount(), 0);
    for (const auto& part : p->getParticles())
    {
        EXPECT_LT(part.pos.y, 0.0f);
        EXPECT_LE(part.pos.x, 0.0f);
        EXPECT_GE(part.end.r, 0.0f);
        EXPECT_LE(part.end.r, 1.0f);
        EXPECT_FLOAT_EQ(part.start.b, 0.0f);  // yellow start, no variance
    }
}

TEST_F(ParticleSystemTest, PausingTheNodeHoldsItAndTheSameSeedRepeats)
{
    engine::ParticleSystemQuad* a = firework(10);
    engine::ParticleSystemQuad* b = firework(10);
    a->setRandomSeed(7);
    b->setRandomSeed(7);
    frames(10);
    a->pause();
    const int held = a->getParticleCount();
    const float y = a->getParticles().front().pos.y;
    frames(10);
    EXPECT_EQ(a->getParticleCount(), held);
    EXPECT_FLOAT_EQ(a->getParticles().front().pos.y, y);
    a->resume();

    b->pause();
    frames(10);
    b->resume();
    frames(10);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (int i = 0; i < a->getParticleCount(); ++i)
        EXPECT_FLOAT_EQ(a->getParticles()[i].pos.x, b->getParticles()[i].pos.x);
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerLiveParticleAndCanRemoveItself)
{
    engine::ParticleSystemQuad* p = firework(10);
    p->setAutoRemoveOnFinish(true);
    frames(10);
    auto* headless = static_cast<engine::HeadlessRenderer*>(director_->getRenderer());
    EXPECT_EQ(headless->getQuadCount(), static_cast<std::size_t>(p->getParticleCount()));
    frames(150);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}
}  // namespace
