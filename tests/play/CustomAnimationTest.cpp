// The animation wrapper: which armature shows after each call, frame events
// relayed to the owner, the bowler's release timing, and the even-odd test of
// the dormant hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestBase.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "play/CustomAnimation.h"

namespace {
class RecordingListener : public CollisionCallBacks
{
public:
    void OnCollided(bool) override { ++collisions; }
    void OnFrameEventCalled(engine::Bone*, const std::string& name, int origin,
                            int current) override
    {
        events.push_back(name);
        frames.push_back(current);
        (void)origin;
    }
    std::vector<std::string> events;
    std::vector<int> frames;
    int collisions = 0;
};
}  // namespace

class CustomAnimationTest : public GameTestBase
{
protected:
    CustomAnimationTest() : GameTestBase("play") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        anim = new CustomAnimation("animation/bowling");
        scene->addChild(anim);
    }
    void TearDown() override
    {
        scene->removeAllChildren();
        delete anim;
        GameTestBase::TearDown();
    }
    std::vector<bool> shown() const
    {
        std::vector<bool> v;
        for (engine::Armature* a : anim->armatures) v.push_back(a->isVisible());
        return v;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(0.016f);
    }

    engine::Scene* scene = nullptr;
    CustomAnimation* anim = nullptr;
};

TEST_F(CustomAnimationTest, ExactlyOneArmatureShowsWhileOwnersSwitchByPlaying)
{
    anim->AddtAnimFile("speed_bowling");
    anim->AddtAnimFile("legspin");
    anim->AddtAnimFile("off_spin");
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // The wrapper is as big as its figure, not as the window.
    EXPECT_GT(anim->getContentSize().height, 100.0f);
    EXPECT_LT(anim->getContentSize().height, 400.0f);
    EXPECT_LT(anim->getContentSize().width, 250.0f);

    anim->PlayAnimtioan(2, 0, false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(anim->getCurrentArmatureIndex(), 2);

    // A fourth file shows armature 0 again and leaves armature 2 visible.
    anim->AddtAnimFile("bowler_idle");
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(anim->getCurrentArmatureIndex(), 0);
    anim->PlayAnimtioan(3, 0, false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));

    // Out-of-range indexes change nothing.
    anim->PlayAnimtioan(4, 0, false);
    anim->PlayAnimtioan(-1, 0, false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(anim->getCurrentArmatureIndex(), 3);

    // A speed change shows that armature without making it current.
    anim->ChangeAnimationSpeed(1, 0, 0.5f);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(anim->getCurrentArmatureIndex(), 3);
    EXPECT_FLOAT_EQ(anim->getArmature(1)->getAnimation()->getSpeedScale(), 0.5f);
}

TEST_F(CustomAnimationTest, FrameEventsReachTheListenerAtTheReleaseTime)
{
    RecordingListener owner;
    anim->listener = makeFrameEventBinder(&owner);
    anim->AddtAnimFile("speed_bowling");
    anim->AddtAnimFile("legspin");
    anim->AddtAnimFile("off_spin");
    anim->AddtAnimFile("bowler_idle");
    anim->AddtAnimFile("bowling_appeal");
    struct Case
    {
        int armature;
        float release;
    };
    for (Case c : {Case{0, 1.2083334f}, Case{1, 1.625f}, Case{2, 1.625f}})
    {
        owner.events.clear();
        anim->PlayAnimtioan(c.armature, 0, false);
        int frame = 0;
        while (owner.events.empty() && frame < 400)
        {
            frames(1);
            ++frame;
        }
        ASSERT_EQ(owner.events.size(), 1u) << c.armature;
        // The event fires on the first frame whose playhead passes the release.
        EXPECT_NEAR(frame * 0.016f, c.release, 0.016f) << c.armature;
        frames(120);
        EXPECT_EQ(owner.events.size(), 1u) << "a run-up fires one event and does not loop";
    }
    // Idle and appeal carry no event.
    owner.events.clear();
    anim->PlayAnimtioan(3, 0, false);
    frames(200);
    anim->PlayAnimtioan(4, 0, false);
    frames(200);
    EXPECT_TRUE(owner.events.empty());

    // Without a listener an event is only logged; a binder without a
    // collision operation calls nothing.
    anim->listener->Execute(true);
    EXPECT_EQ(owner.collisions, 0);
    delete anim->listener;
    anim->listener = nullptr;
    anim->PlayAnimtioan(0, 0, false);
    frames(100);
    EXPECT_TRUE(owner.events.empty());
}

TEST(CustomAnimationHitTest, EvenOddContour)
{
    std::vector<engine::Vec2> square = {{100, 50}, {110, 50}, {110, 60}, {100, 60}};
    EXPECT_TRUE(CustomAnimation::containsPoint(square, engine::Vec2(105, 55)));
    EXPECT_FALSE(CustomAnimation::containsPoint(square, engine::Vec2(115, 55)));
    EXPECT_FALSE(CustomAnimation::containsPoint({}, engine::Vec2(0, 0)));
}
