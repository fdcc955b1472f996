// The compositor draws what SDL's own blitters draw, up to blending rounding: the
// same scenes drawn by both (SdlBlitRenderer is the plain SDL reference) agree
// pixel by pixel within a few colour levels, except along the edges of scaled
// and turned pictures, which the two sample differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "DrawScenes.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "sdl/SdlBackend.h"
#include "sdl/SdlBlitRenderer.h"
#include "sdl/SdlRenderer.h"

namespace {
struct Case
{
    const char* name;
    bool pitchView;  // else the busy screen
    int width, height;
    // Least shares of pixels whose channels all lie within 2 and within 16 levels.
    double within2, within16;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name << " at " << c.width << "x" << c.height;
}

struct Agreement
{
    double within2 = 0, within16 = 0;
    int worst = 0;
};

Agreement compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    Agreement r;
    std::size_t n2 = 0, n16 = 0;
    const std::size_t pixels = a.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i)
    {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[i * 4 + c] - b[i * 4 + c]));
        n2 += d <= 2;
        n16 += d <= 16;
        r.worst = std::max(r.worst, d);
    }
    r.within2 = static_cast<double>(n2) / static_cast<double>(pixels);
    r.within16 = static_cast<double>(n16) / static_cast<double>(pixels);
    return r;
}

class CompositorTest : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        director_ = engine::Director::getInstance();
        director_->reset();
        engine::FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
    }
    void TearDown() override
    {
        director_->setRenderer(nullptr);
        backend_.close();
        engine::ArmatureDataManager::getInstance()->removeAll();
        director_->reset();
    }
    engine::Director* director_ = nullptr;
    engine::SdlBackend backend_;
};
}  // namespace

TEST_P(CompositorTest, DrawsWhatSdlsBlittersDraw)
{
    const Case& c = GetParam();
    director_->setFrameSize(static_cast<float>(c.width), static_cast<float>(c.height));
    director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    ASSERT_TRUE(backend_.openOffscreen(c.width, c.height));
    backend_.attachToDirector();
    engine::Scene* scene = engine::Scene::create();
    if (c.pitchView)
        ASSERT_NE(drawscenes::buildPitchView(scene), nullptr) << "the built assets lack the art";
    else
        drawscenes::buildBusyScreen(scene);
    director_->runWithScene(scene);
    for (int i = 0; i < 10; ++i) director_->mainLoop(1.0f / 60.0f);
    std::vector<unsigned char> ours;
    ASSERT_TRUE(backend_.getRenderer()->readPixels(ours));

    // The same frame again (no time passes) through SDL's blitters.
    engine::SdlBlitRenderer blits(c.width, c.height);
    ASSERT_TRUE(blits.isOpen());
    director_->setRenderer(&blits);
    director_->mainLoop(0.0f);
    std::vector<unsigned char> theirs;
    ASSERT_TRUE(blits.readPixels(theirs));
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_EQ(blits.getDrawCalls(), backend_.getRenderer()->getDrawCalls());

    const Agreement a = compare(ours, theirs);
    EXPECT_GE(a.within2, c.within2) << c.name << ": worst difference " << a.worst;
    EXPECT_GE(a.within16, c.within16) << c.name << ": worst difference " << a.worst;
}

// At 1280x720 nearly everything is drawn 1:1; at 1920x1080 every picture is scaled
// by 1.5 and the two filters part at every edge.
INSTANTIATE_TEST_SUITE_P(Scenes, CompositorTest,
                         ::testing::Values(Case{"busy screen", false, 1280, 720, 0.999, 0.9995},
                                           Case{"pitch view", true, 1280, 720, 0.98, 0.985},
                                           Case{"pitch view scaled", true, 1920, 1080, 0.95, 0.97}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });
