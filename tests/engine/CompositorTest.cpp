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
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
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

class DrawTest : public ::testing::Test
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

class CompositorTest : public DrawTest, public ::testing::WithParamInterface<Case>
{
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

// Each frame redraws only where its draws differ from the last frame's and keeps
// the rest: what it shows is exactly what drawing the whole frame again shows,
// frame after frame, while pictures move, fade, change order, appear, go, scroll
// inside a clip, change their pixels, and an opaque cover comes and goes.
TEST_F(DrawTest, RedrawsOnlyWhatChangedAndShowsWhatAWholeRedrawShows)
{
    director_->setFrameSize(1280, 720);
    director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    ASSERT_TRUE(backend_.openOffscreen(1280, 720));
    backend_.attachToDirector();
    engine::SdlRenderer* renderer = backend_.getRenderer();
    engine::Scene* scene = engine::Scene::create();
    drawscenes::buildBusyScreen(scene, 120);

    engine::Texture2D* red = drawscenes::makePicture(100, 80, 220, 30, 30);
    engine::Texture2D* blue = drawscenes::makePicture(100, 80, 30, 30, 220);
    auto* front = engine::Sprite::createWithTexture(red);
    auto* back = engine::Sprite::createWithTexture(blue);
    front->setPosition(300, 300);
    back->setPosition(340, 320);
    scene->addChild(front, 10);
    scene->addChild(back, 9);
    auto* fading = engine::Sprite::createWithTexture(red);
    fading->setPosition(900, 200);
    scene->addChild(fading, 10);
    auto* leaving = engine::Sprite::createWithTexture(blue);
    leaving->setPosition(700, 500);
    scene->addChild(leaving, 10);
    red->release();
    blue->release();
    engine::Label* score = engine::Label::create("123/4", "fonts/tahomabd.ttf", 30.0f);
    score->setPosition(640, 650);
    scene->addChild(score, 12);
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setContentSize(engine::Size(300, 200));
    list->setInnerContainerSize(engine::Size(300, 600));
    list->setPosition(engine::Vec2(900, 400));
    for (int i = 0; i < 6; ++i)
    {
        engine::Label* row =
            engine::Label::create("Row " + std::to_string(i), "fonts/tahomabd.ttf", 28.0f);
        row->setPosition(150, 50.0f + 100.0f * static_cast<float>(i));
        list->addChild(row);
    }
    scene->addChild(list, 11);
    engine::LayerColor* cover = engine::LayerColor::create(engine::Rgba(10, 20, 30, 255));
    cover->setVisible(false);
    scene->addChild(cover, 100);
    director_->runWithScene(scene);
    director_->mainLoop(1.0f / 60.0f);

    const std::size_t whole = 1280u * 720u;
    std::size_t partial = 0;
    for (int f = 0; f < 14; ++f)
    {
        switch (f)
        {
            case 1:
                front->setLocalZOrder(8);
                break;  // now under `back`
            case 2:
                fading->setOpacity(120);
                break;
            case 3:
                leaving->removeFromParent();
                break;
            case 4:
                score->setString("127/4");
                break;
            case 5:
                list->setInnerContainerPosition(engine::Vec2(0, -130));
                break;
            case 6:
                cover->setVisible(true);
                break;
            case 9:
                cover->setVisible(false);
                break;
            case 10:
                fading->setVisible(false);
                break;
            default:
                break;
        }
        director_->mainLoop(1.0f / 60.0f);
        const std::size_t redrawn = renderer->getRedrawnPixels();
        std::vector<unsigned char> kept;
        ASSERT_TRUE(renderer->readPixels(kept));
        if (f == 7 || f == 8)
        {
            // Under a still opaque cover nothing shows a change.
            EXPECT_EQ(redrawn, 0u) << "frame " << f;
        }
        partial += redrawn < whole;

        renderer->invalidate();
        director_->mainLoop(0.0f);  // the same frame, drawn whole
        EXPECT_EQ(renderer->getRedrawnPixels(), whole);
        std::vector<unsigned char> redrawnWhole;
        ASSERT_TRUE(renderer->readPixels(redrawnWhole));
        ASSERT_EQ(kept.size(), redrawnWhole.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) differing += kept[i] != redrawnWhole[i];
        EXPECT_EQ(differing, 0u) << "frame " << f << " differs from its whole redraw";
    }
    EXPECT_GE(partial, 10u) << "frames should redraw only a part";

    // The same frame again redraws nothing.
    director_->mainLoop(0.0f);
    EXPECT_EQ(renderer->getRedrawnPixels(), 0u);
}

// A picture released after it was drawn, before its frame ends, draws nothing,
// and what it would have covered shows.
TEST_F(DrawTest, APictureReleasedBeforeItsFrameEndsLeavesWhatItCoveredShowing)
{
    director_->setFrameSize(1280, 720);
    director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    ASSERT_TRUE(backend_.openOffscreen(1280, 720));
    engine::SdlRenderer* renderer = backend_.getRenderer();
    // Opaque and of two colours, so it is kept as a picture, not as a fill.
    std::vector<unsigned char> px(1280u * 720u * 4u, 255);
    for (std::size_t i = 0; i < px.size(); i += 4) px[i + 1] = px[i + 2] = (i / 4) % 2 ? 0 : 255;
    auto* cover = new engine::Texture2D();
    cover->initWithData(px.data(), 1280, 720);

    renderer->beginFrame(engine::Rgba(0, 0, 0, 255));
    renderer->drawRect(engine::AffineTransform::translation(100, 100), engine::Size(50, 50),
                       engine::Rgba(0, 200, 0, 255));
    renderer->drawQuad(cover, engine::Rect(0, 0, 1280, 720), engine::AffineTransform::IDENTITY,
                       engine::Size(1280, 720), engine::Rgb(255, 255, 255), 255, false, false,
                       false);
    cover->release();
    renderer->endFrame();

    std::vector<unsigned char> shown;
    ASSERT_TRUE(renderer->readPixels(shown));
    const std::size_t at = (static_cast<std::size_t>(720 - 125) * 1280u + 125u) * 4u;
    EXPECT_EQ(shown[at], 0);
    EXPECT_EQ(shown[at + 1], 200) << "the rectangle under the released picture is not shown";
    EXPECT_EQ(shown[at + 2], 0);
}
