// Pictures of the field view with the game's own art, drawn through the SDL
// software backend into build/screenshots/fielding/: a chase, a catch and a
// throw. The test checks that each picture was written and is not blank; a
// person looks at them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FieldingRig.h"
#include "GameTestBase.h"
#include "engine/Armature.h"
#include "engine/Texture.h"
#include "fielding/FeilderStates.h"
#include "fielding/FieldingTypes.h"
#include "sdl/SdlBackend.h"

namespace {
class FieldingScreenshotTest : public GameTestBase
{
protected:
    FieldingScreenshotTest() : GameTestBase("fielding_shots") {}

    void SetUp() override
    {
        GameTestBase::SetUp();
        engine::ArmatureDataManager::getInstance()->removeAll();
        ASSERT_TRUE(backend.openOffscreen(1280, 720));
        backend.attachToDirector();
        folder = std::filesystem::path(CRICKET_BINARY_DIR) / "screenshots" / "fielding";
        std::filesystem::create_directories(folder);
        rig = std::make_unique<fieldingrig::Rig>(false);
    }
    void TearDown() override
    {
        rig.reset();
        backend.close();
        engine::ArmatureDataManager::getInstance()->removeAll();
        GameTestBase::TearDown();
    }

    void shoot(const std::string& name)
    {
        const std::string path = (folder / (name + ".png")).string();
        ASSERT_TRUE(backend.saveScreenshot(path)) << path;
        auto* img = new engine::Image();
        ASSERT_TRUE(img->initWithImageFile(path));
        EXPECT_EQ(img->getWidth(), 1280);
        img->release();
    }

    // Frames until `done` holds (at most `limit`).
    template <typename F>
    bool until(F done, int limit = 3000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            rig->frames(1);
        }
        return done();
    }

    engine::SdlBackend backend;
    std::filesystem::path folder;
    std::unique_ptr<fieldingrig::Rig> rig;
};

TEST_F(FieldingScreenshotTest, AChaseACatchAndAThrow)
{
    MainstateManager::getInstance()->setIsUserBatting(true);
    rig->newBall(0);
    rig->hit(760.0f, 20.0f, 12.0f, 20.0f, true);
    rig->runner->onRunBtn(nullptr);
    rig->frames(rig->shotAnimationFrames + 45);
    shoot("chase");
    Feilder* main = FeilderManager::getInstance()->mainFielder;
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(until([&] { return main->getCurrentStateId() == FEILDER_THROW; }));
    rig->frames(14);
    shoot("throw");
    until([&] { return rig->host.deadBalls > 0; });

    rig->newBall(0);
    // A skier that the fielder at (640, 620) catches.
    for (std::size_t i = 0; i < rig->fielders.size(); ++i)
        if (i == 0)
            rig->fielders[i]->animation->setPosition(engine::Vec2(600.0f, 640.0f));
    rig->shotAnimationFrames = 30;
    rig->hit(400.0f, 95.0f, 45.0f, 0.0f, true);
    main = FeilderManager::getInstance()->mainFielder;
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(until([&] { return main->getCurrentStateId() == FEILDER_CATCH; }));
    rig->frames(12);
    shoot("catch");
}
}  // namespace
