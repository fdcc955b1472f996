// Movement playback: frame events fire once per crossing, in order, again on every
// loop and at any speed scale; movements by name and index; bad indexes ignored.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Log.h"

namespace {
// "swing": 10 frames at 60 fps, events at 0, 4 and 10; "walk": 20 frames, looping by
// default; "once": not looping, one event.
const char* kFile = R"({
  "armatures": [{
    "name": "fig",
    "bones": [{"name": "body"}, {"name": "Layer1", "parent": "body", "x": 1}],
    "movements": [
      {"name": "swing", "duration": 10, "frameRate": 60,
       "bones": {"Layer1": [{"frame": 0, "rotation": 0}, {"frame": 10, "rotation": 100}]},
       "events": [{"frame": 0, "name": "start"}, {"frame": 4, "name": "mid", "bone": "Layer1"},
                  {"frame": 10, "name": "end"}]},
      {"name": "walk", "duration": 20, "frameRate": 60, "loop": true,
       "events": [{"frame": 5, "name": "step"}]},
      {"name": "once", "duration": 6, "frameRate": 30, "events": [{"frame": 3, "name": "hit"}]}
    ]
  }]
})";

struct Fired
{
    std::string name;
    int origin;
    int current;
};

class ArmatureAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<std::shared_ptr<const engine::ArmatureData>> arms;
        std::vector<std::string> sheets;
        std::string error;
        ASSERT_TRUE(engine::parseArmatureJson(kFile, arms, sheets, error)) << error;
        data_ = arms[0];
        anim_ = std::make_unique<engine::ArmatureAnimation>(nullptr, data_);
        anim_->setFrameEventCallFunc(
            [this](engine::Bone*, const std::string& evt, int origin, int current) {
                fired_.push_back({evt, origin, current});
            });
        anim_->setMovementEventCallFunc(
            [this](engine::Armature*, engine::MovementEventType type, const std::string& id) {
                movementEvents_.push_back(std::to_string(static_cast<int>(type)) + ":" + id);
            });
        engine::clearLog();
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Fired& f : fired_) out.push_back(f.name);
        return out;
    }

    void step(int frames, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i) anim_->update(dt);
    }

    std::shared_ptr<const engine::ArmatureData> data_;
    std::unique_ptr<engine::ArmatureAnimation> anim_;
    std::vector<Fired> fired_;
    std::vector<std::string> movementEvents_;
};

TEST_F(ArmatureAnimationTest, EventsFireOncePerCrossingOnEveryLoopAtAnySpeed)
{
    // Speed scale, engine frames: each run advances 25 or 26 animation frames, i.e.
    // two full passes of "swing" and half of a third.
    struct Case
    {
        float speed;
        int frames;
    };
    for (const Case c : {Case{0.5f, 50}, Case{1.0f, 25}, Case{2.0f, 13}})
    {
        fired_.clear();
        anim_->setSpeedScale(c.speed);
        anim_->play("swing", -1, 1);
        step(c.frames);
        const std::vector<std::string> expected = {"start", "mid", "end",   "start",
                                                   "mid",   "end", "start", "mid"};
        EXPECT_EQ(names(), expected) << "speed " << c.speed;
        for (const Fired& f : fired_)
        {
            EXPECT_LE(f.origin, f.current) << f.name;
            // The current frame is the one reached by the update that crossed the event.
            EXPECT_LE(f.current - f.origin, static_cast<int>(std::ceil(c.speed)))
                << f.name << " at speed " << c.speed;
        }
        EXPECT_TRUE(anim_->isPlaying());
    }
}

TEST_F(ArmatureAnimationTest, ALongFrameCrossesEveryPassInOrder)
{
    anim_->play("swing", -1, 1);
    anim_->update(35.0f / 60.0f);  // 35 animation frames in one engine frame
    const std::vector<std::string> expected = {"start", "mid", "end", "start", "mid", "end",
                                               "start", "mid", "end", "start", "mid"};
    EXPECT_EQ(names(), expected);
    EXPECT_NEAR(anim_->getCurrentFrame(), 5.0f, 1e-3f);
}

TEST_F(ArmatureAnimationTest, ANonLoopingMovementCompletesOnce)
{
    anim_->play("once");
    EXPECT_FALSE(anim_->isComplete());
    step(200, 1.0f / 60.0f);  // "once" is 6 frames at 30 fps: 0.2 s
    ASSERT_EQ(fired_.size(), 1u);
    EXPECT_EQ(fired_[0].name, "hit");
    EXPECT_EQ(fired_[0].origin, 3);
    EXPECT_TRUE(anim_->isComplete());
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_EQ(movementEvents_, (std::vector<std::string>{"0:once", "1:once"}));

    // Playing it again (also the current one) restarts it from the beginning.
    anim_->play("once");
    EXPECT_FLOAT_EQ(anim_->getCurrentFrame(), 0.0f);
    step(12);
    EXPECT_EQ(fired_.size(), 2u);
}

TEST_F(ArmatureAnimationTest, LoopingFromTheDataReportsEachLoop)
{
    anim_->play("walk");  // loops by its own data
    step(46);             // 2 passes and 6 frames
    EXPECT_EQ(names(), (std::vector<std::string>{"step", "step", "step"}));
    EXPECT_EQ(movementEvents_, (std::vector<std::string>{"0:walk", "2:walk", "2:walk"}));
    EXPECT_EQ(anim_->getCurrentMovementID(), "walk");
}

TEST_F(ArmatureAnimationTest, PauseSpeedZeroAndStopHoldThePlayhead)
{
    anim_->playWithIndex(0, -1, 1);
    step(3);
    const float at = anim_->getCurrentFrame();
    anim_->pause();
    step(30);
    EXPECT_FLOAT_EQ(anim_->getCurrentFrame(), at);
    anim_->resume();
    anim_->setSpeedScale(0.0f);
    step(30);
    EXPECT_FLOAT_EQ(anim_->getCurrentFrame(), at);
    anim_->setSpeedScale(1.0f);
    anim_->stop();
    step(30);
    EXPECT_FLOAT_EQ(anim_->getCurrentFrame(), at);
    EXPECT_EQ(names(), (std::vector<std::string>{"start"}));

    anim_->gotoAndPause(8);
    EXPECT_EQ(anim_->getCurrentFrameIndex(), 8);
    EXPECT_TRUE(anim_->isPaused());
}

TEST_F(ArmatureAnimationTest, MovementsByIndexAndNameAndBadOnesIgnored)
{
    EXPECT_EQ(anim_->getMovementCount(), 3);
    anim_->playWithIndex(2);
    EXPECT_EQ(anim_->getCurrentMovementID(), "once");
    anim_->play("walk");
    EXPECT_EQ(anim_->getCurrentMovementIndex(), 1);

    step(2);
    const float at = anim_->getCurrentFrame();
    anim_->playWithIndex(3);
    anim_->playWithIndex(-1);
    anim_->play("no_such_move");
    EXPECT_EQ(anim_->getCurrentMovementID(), "walk");
    EXPECT_FLOAT_EQ(anim_->getCurrentFrame(), at);
    EXPECT_TRUE(engine::logContains("movement index 3 out of range (3 movements)"));
    EXPECT_TRUE(engine::logContains("no movement named no_such_move"));
}

TEST_F(ArmatureAnimationTest, KeyframesInterpolateAndBlendEasesIn)
{
    anim_->play("swing");
    step(5);
    EXPECT_NEAR(anim_->getPoses()[1].rotation, 50.0f, 0.01f);
    EXPECT_NEAR(anim_->getPoses()[1].x, 1.0f, 1e-6f);  // rest value where the keyframe names none

    // Switching to "walk" (no keyframes: the rest pose) over 4 blend frames.
    anim_->play("walk", 4, -1);
    EXPECT_NEAR(anim_->getPoses()[1].rotation, 50.0f, 0.01f);
    step(2);
    EXPECT_NEAR(anim_->getPoses()[1].rotation, 25.0f, 0.01f);
    step(2);
    EXPECT_NEAR(anim_->getPoses()[1].rotation, 0.0f, 0.01f);
}

TEST_F(ArmatureAnimationTest, ACallbackMaySwitchTheMovement)
{
    anim_->setFrameEventCallFunc(
        [this](engine::Bone*, const std::string& evt, int origin, int current) {
            fired_.push_back({evt, origin, current});
            if (evt == "start")
                anim_->play("walk");
        });
    anim_->play("swing");
    anim_->update(10.0f / 60.0f);  // would cross mid and end of "swing"
    EXPECT_EQ(names(), (std::vector<std::string>{"start"}));
    EXPECT_EQ(anim_->getCurrentMovementID(), "walk");
    step(6);
    EXPECT_EQ(names(), (std::vector<std::string>{"start", "step"}));
}
}  // namespace
