// The compositor draws what SDL's own blitters draw, up to blending rounding: the
// same scenes drawn by both (SdlBlitRenderer is the plain SDL reference) agree
// pixel by pixel within a few colour levels, except along the edges of scaled
// and turned pictures, which the two sample differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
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
    // The design area shown all at a w x h output, drawn off-screen by the
    // compositor for the director; false when there is no such output.
    bool openAt(int w, int h)
    {
        director_->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        director_->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
        if (!backend_.openOffscreen(w, h))
            return false;
        backend_.attachToDirector();
        return true;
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
    ASSERT_TRUE(openAt(c.width, c.height));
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
    ASSERT_TRUE(openAt(1280, 720));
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

// A row of draws of one picture: one moved, two taken out or two put in among
// them redraws where those are and were, not the rest of the row after them
// (each of which now meets, in order, a draw of the same picture elsewhere),
// and shows what drawing it whole shows.
TEST_F(DrawTest, ARowOfOnePictureRedrawsOnlyTheDrawsMovedAddedOrGone)
{
    ASSERT_TRUE(openAt(1280, 720));
    engine::SdlRenderer* renderer = backend_.getRenderer();
    struct Step
    {
        const char* name;
        std::function<void(std::vector<engine::Sprite*>&, engine::Scene*, engine::Texture2D*)>
            change;
    };
    const Step steps[] = {
        {"one moved",
         [](auto& row, auto*, auto*) { row[5]->setPositionX(row[5]->getPositionX() + 8); }},
        {"two taken out",
         [](auto& row, auto*, auto*) {
             row[4]->setVisible(false);
             row[5]->setVisible(false);
         }},
        {"two put in",
         [](auto&, engine::Scene* scene, engine::Texture2D* pic) {
             for (int k = 0; k < 2; ++k)
             {
                 auto* added = engine::Sprite::createWithTexture(pic);
                 added->setPosition(400.0f + 60.0f * static_cast<float>(k), 500.0f);
                 scene->addChild(added, 9);  // between the row's fifth and sixth
             }
         }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        engine::Scene* scene = engine::Scene::create();
        auto* bg = engine::LayerColor::create(engine::Rgba(20, 60, 30, 255));
        scene->addChild(bg, 0);
        engine::Texture2D* pic = drawscenes::makePicture(40, 40, 200, 120, 40);
        std::vector<engine::Sprite*> row;
        for (int i = 0; i < 12; ++i)
        {
            row.push_back(engine::Sprite::createWithTexture(pic));
            row.back()->setPosition(80.0f + 90.0f * static_cast<float>(i), 300.0f);
            scene->addChild(row.back(), 2 * i);
        }
        director_->runWithScene(scene);
        director_->mainLoop(1.0f / 60.0f);
        director_->mainLoop(1.0f / 60.0f);

        step.change(row, scene, pic);
        pic->release();
        director_->mainLoop(1.0f / 60.0f);
        // Two pictures' places, at 40x40 each (a moved one's two overlap).
        EXPECT_LE(renderer->getRedrawnPixels(), 2u * 40u * 40u);
        EXPECT_GT(renderer->getRedrawnPixels(), 0u);
        std::vector<unsigned char> kept, whole;
        ASSERT_TRUE(renderer->readPixels(kept));
        renderer->invalidate();
        director_->mainLoop(0.0f);
        ASSERT_TRUE(renderer->readPixels(whole));
        EXPECT_TRUE(kept == whole) << "differs from its whole redraw";
    }
}

// A draw asked for as the frame before takes that frame's command; one changed
// in any way it is asked for (mirrored, tinted, faded, another piece or
// picture, added) is worked out again, so the frame shows what drawing it whole
// shows, among many draws taken as they were.
TEST_F(DrawTest, ADrawChangedInAnyWayItIsAskedForIsDrawnAgain)
{
    ASSERT_TRUE(openAt(1280, 720));
    engine::SdlRenderer* renderer = backend_.getRenderer();
    engine::Scene* scene = engine::Scene::create();
    drawscenes::buildBusyScreen(scene, 300, 0);
    // Pictures of no symmetry, so mirroring and another piece show.
    const auto gradient = [](int w, int h, int flip) {
        std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = static_cast<unsigned char>(flip ? 255 - x * 4 : x * 4);
                p[1] = static_cast<unsigned char>(y * 5);
                p[2] = static_cast<unsigned char>(flip ? 60 : 200);
                p[3] = static_cast<unsigned char>(x < 4 && y < 4 ? 0 : 255);
            }
        auto* t = new engine::Texture2D();
        t->initWithData(px.data(), w, h);
        return t;
    };
    engine::Texture2D* first = gradient(60, 48, 0);
    engine::Texture2D* second = gradient(60, 48, 1);
    auto* sprite = engine::Sprite::createWithTexture(first);
    sprite->setPosition(401, 303);
    scene->addChild(sprite, 2);
    director_->runWithScene(scene);
    director_->mainLoop(1.0f / 60.0f);
    director_->mainLoop(1.0f / 60.0f);

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"mirrored across", [&] { sprite->setFlippedX(true); }},
        {"mirrored up and down", [&] { sprite->setFlippedY(true); }},
        {"tinted", [&] { sprite->setColor(engine::Rgb(255, 120, 40)); }},
        {"faded", [&] { sprite->setOpacity(140); }},
        {"added", [&] { sprite->setBlendAdditive(true); }},
        {"another piece", [&] { sprite->setTextureRect(engine::Rect(10, 6, 40, 30)); }},
        {"another picture", [&] { sprite->setTexture(second); }},
        {"as it was",
         [&] {
             sprite->setTexture(first);
             sprite->setFlippedX(false);
             sprite->setFlippedY(false);
             sprite->setColor(engine::Rgb(255, 255, 255));
             sprite->setOpacity(255);
             sprite->setBlendAdditive(false);
         }},
    };
    std::vector<unsigned char> before;
    ASSERT_TRUE(renderer->readPixels(before));
    for (const auto& [name, change] : changes)
    {
        change();
        director_->mainLoop(1.0f / 60.0f);
        EXPECT_LT(renderer->getRedrawnPixels(), 1280u * 720u / 10) << name;
        std::vector<unsigned char> kept;
        ASSERT_TRUE(renderer->readPixels(kept));
        EXPECT_NE(kept, before) << name << ": the change does not show";
        renderer->invalidate();
        director_->mainLoop(0.0f);
        std::vector<unsigned char> whole;
        ASSERT_TRUE(renderer->readPixels(whole));
        std::size_t differing = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) differing += kept[i] != whole[i];
        EXPECT_EQ(differing, 0u) << name << ": differs from its whole redraw";
        before = whole;
    }
    first->release();
    second->release();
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

namespace {
// A straightforward reference, independent of the compositor and of SDL: every
// output pixel's centre taken back through each draw's transform into its
// picture, the texel there (nearest) premultiplied, tinted and faded, and
// blended over what the draws before it left, in doubles. Pictures are known
// by the pixels the test gave them.
class ReferenceRenderer : public engine::Renderer
{
public:
    ReferenceRenderer(int w, int h) : w_(w), h_(h) {}
    void know(const engine::Texture2D* t, std::vector<unsigned char> rgba, int w, int h)
    {
        pictures_[t] = Pixels{std::move(rgba), w, h};
    }
    void beginFrame(engine::Rgba clear) override
    {
        drawCalls_ = 0;
        draws_.clear();
        clear_ = clear;
    }
    void drawQuad(const engine::Texture2D* texture, const engine::Rect& texRect,
                  const engine::AffineTransform& toWorld, const engine::Size& quadSize,
                  engine::Rgb tint, engine::uint8 opacity, bool flipX, bool flipY,
                  bool additive) override
    {
        ++drawCalls_;
        draws_.push_back(Draw{
            texture, texRect, toWorld, quadSize, tint, opacity, flipX, flipY, additive, {}, {}});
    }
    void drawRect(const engine::AffineTransform& toWorld, const engine::Size& size,
                  engine::Rgba color) override
    {
        ++drawCalls_;
        draws_.push_back(Draw{nullptr,
                              engine::Rect(),
                              toWorld,
                              size,
                              engine::Rgb(255, 255, 255),
                              255,
                              false,
                              false,
                              false,
                              color,
                              {}});
    }
    void endFrame() override
    {
        engine::Director* d = engine::Director::getInstance();
        const engine::Size frame = d->getFrameSize();
        const engine::AffineTransform toOut =
            engine::AffineTransform::scale(w_ / frame.width, h_ / frame.height)
                .concat(d->getDesignToFrameTransform());
        const engine::Size design = d->getDesignResolutionSize();
        const engine::Vec2 p0 = toOut.apply(engine::Vec2(0, 0));
        const engine::Vec2 p1 = toOut.apply(engine::Vec2(design.width, design.height));
        out_.assign(static_cast<std::size_t>(w_) * h_ * 3, 0.0);
        for (Draw& dr : draws_) dr.fromOut = toOut.concat(dr.toWorld).inverse();
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
            {
                double* px = &out_[(static_cast<std::size_t>(y) * w_ + x) * 3];
                const double cx = x + 0.5, cy = y + 0.5;
                if (cx < std::min(p0.x, p1.x) || cx > std::max(p0.x, p1.x) ||
                    cy < std::min(p0.y, p1.y) || cy > std::max(p0.y, p1.y))
                    continue;  // the black border
                px[0] = clear_.r;
                px[1] = clear_.g;
                px[2] = clear_.b;
                for (const Draw& dr : draws_) blend(dr, cx, cy, px);
            }
    }
    // The colour at output pixel (x, y) (rows from the top), 0-255.
    const double* at(int x, int y) const
    {
        return &out_[(static_cast<std::size_t>(y) * w_ + x) * 3];
    }

private:
    struct Pixels
    {
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
    };
    struct Draw
    {
        const engine::Texture2D* texture;
        engine::Rect texRect;
        engine::AffineTransform toWorld;
        engine::Size size;
        engine::Rgb tint;
        engine::uint8 opacity;
        bool flipX, flipY, additive;
        engine::Rgba color;
        engine::AffineTransform fromOut;  // output pixels back to node space
    };
    void blend(const Draw& dr, double cx, double cy, double* px) const
    {
        const engine::Vec2 n =
            dr.fromOut.apply(engine::Vec2(static_cast<float>(cx), static_cast<float>(cy)));
        if (n.x < 0 || n.y < 0 || n.x >= dr.size.width || n.y >= dr.size.height)
            return;
        double r, g, b, a;
        if (!dr.texture)
        {
            a = dr.color.a / 255.0;
            r = dr.color.r * a;
            g = dr.color.g * a;
            b = dr.color.b * a;
        }
        else
        {
            auto it = pictures_.find(dr.texture);
            if (it == pictures_.end())
                return;
            const Pixels& p = it->second;
            double fu = n.x / dr.size.width, fv = 1.0 - n.y / dr.size.height;
            if (dr.flipX)
                fu = 1.0 - fu;
            if (dr.flipY)
                fv = 1.0 - fv;
            const int u = std::clamp(
                static_cast<int>(dr.texRect.getMinX() + fu * dr.texRect.size.width), 0, p.w - 1);
            const int v = std::clamp(
                static_cast<int>(dr.texRect.getMinY() + fv * dr.texRect.size.height), 0, p.h - 1);
            const unsigned char* t = &p.rgba[(static_cast<std::size_t>(v) * p.w + u) * 4];
            a = t[3] / 255.0 * dr.opacity / 255.0;
            r = t[0] * dr.tint.r / 255.0 * a;
            g = t[1] * dr.tint.g / 255.0 * a;
            b = t[2] * dr.tint.b / 255.0 * a;
        }
        px[0] = std::min(255.0, r + px[0] * (dr.additive ? 1.0 : 1.0 - a));
        px[1] = std::min(255.0, g + px[1] * (dr.additive ? 1.0 : 1.0 - a));
        px[2] = std::min(255.0, b + px[2] * (dr.additive ? 1.0 : 1.0 - a));
    }

    int w_, h_;
    engine::Rgba clear_;
    std::vector<Draw> draws_;
    std::map<const engine::Texture2D*, Pixels> pictures_;
    std::vector<double> out_;
};

// A picture of blocks of colour (`blocks` across and down), with `alpha`.
std::vector<unsigned char> blockPixels(int w, int h, int blocks, unsigned char alpha, int seed)
{
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int k = (x * blocks / w) + (y * blocks / h) * blocks + seed;
            unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(40 + (k * 71) % 200);
            p[1] = static_cast<unsigned char>(40 + (k * 37) % 200);
            p[2] = static_cast<unsigned char>(40 + (k * 113) % 200);
            p[3] = alpha;
        }
    return px;
}
}  // namespace

// The compositor against the per-pixel reference, at 1280x720 (pictures 1:1) and
// at 1920x1080 (every picture scaled by 1.5: drawn through its transform in the
// first frame, from its scaled copy after), a frame after a cover moved (only
// the changed part redrawn) included: opaque, see-through, tinted, faded,
// scaled, mirrored and turned pictures, a translucent fill, and a see-through
// picture partly under an opaque one, which must still show where it is not
// covered. Pixels where the reference changes within three pixels (the edges of
// pictures and of their blocks, which the two sample differently) are left out.
TEST_F(DrawTest, DrawsWhatAPerPixelReferenceDraws)
{
    for (const auto& size : {std::pair<int, int>{1280, 720}, std::pair<int, int>{1920, 1080}})
    {
        const int w = size.first, h = size.second;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        director_->reset();
        ASSERT_TRUE(openAt(w, h));
        ReferenceRenderer reference(w, h);
        engine::Scene* scene = engine::Scene::create();
        auto add = [&](int pw, int ph, unsigned char alpha, int seed, float x, float y, int z) {
            std::vector<unsigned char> px = blockPixels(pw, ph, 4, alpha, seed);
            auto* t = new engine::Texture2D();
            t->initWithData(px.data(), pw, ph);
            reference.know(t, px, pw, ph);
            auto* s = engine::Sprite::createWithTexture(t);
            t->release();
            s->setPosition(x, y);
            scene->addChild(s, z);
            return s;
        };
        add(400, 300, 255, 0, 300, 300, 0);                          // opaque
        add(200, 200, 128, 3, 420, 420, 1);                          // see-through
        engine::Sprite* cover = add(150, 150, 255, 5, 500, 500, 2);  // over a part of it
        add(100, 100, 255, 7, 760, 200, 1)->setColor(engine::Rgb(255, 128, 0));  // tinted
        engine::Sprite* faded = add(120, 80, 255, 9, 950, 420, 1);
        faded->setOpacity(100);
        faded->setScale(1.7f);
        engine::Sprite* turned = add(80, 40, 255, 11, 1050, 200, 1);
        turned->setRotation(30.0f);
        turned->setScale(1.4f);
        engine::Sprite* mirrored = add(160, 60, 255, 13, 640, 600, 1);
        mirrored->setFlippedX(true);
        mirrored->setScale(1.3f);
        engine::LayerColor* fill = engine::LayerColor::create(engine::Rgba(250, 250, 50, 90));
        fill->setContentSize(engine::Size(220, 120));
        fill->setPosition(60, 60);
        scene->addChild(fill, 3);
        director_->runWithScene(scene);

        for (int f = 0; f < 4; ++f)
        {
            SCOPED_TRACE("frame " + std::to_string(f));
            if (f == 3)
                cover->setPosition(470, 520);  // still over a part of `under`
            director_->mainLoop(1.0f / 60.0f);
            std::vector<unsigned char> ours;
            ASSERT_TRUE(backend_.getRenderer()->readPixels(ours));
            director_->setRenderer(&reference);
            director_->mainLoop(0.0f);
            backend_.attachToDirector();
            EXPECT_EQ(reference.getDrawCalls(), backend_.getRenderer()->getDrawCalls());

            std::size_t compared = 0, differing = 0, underShown = 0;
            int worst = 0;
            // Steady: the same within three pixels each way (a picture scaled by
            // 2.5 blends its neighbouring texels over that much).
            for (int y = 3; y < h - 3; ++y)
                for (int x = 3; x < w - 3; ++x)
                {
                    const double* r = reference.at(x, y);
                    bool steady = true;
                    for (int dy = -3; dy <= 3 && steady; ++dy)
                        for (int dx = -3; dx <= 3 && steady; ++dx)
                        {
                            const double* q = reference.at(x + dx, y + dy);
                            steady = std::abs(q[0] - r[0]) < 1 && std::abs(q[1] - r[1]) < 1 &&
                                     std::abs(q[2] - r[2]) < 1;
                        }
                    if (!steady)
                        continue;
                    ++compared;
                    const unsigned char* o = &ours[(static_cast<std::size_t>(y) * w + x) * 4];
                    int d = 0;
                    for (int c = 0; c < 3; ++c)
                        d = std::max(d, static_cast<int>(std::abs(o[c] - std::lround(r[c]))));
                    worst = std::max(worst, d);
                    differing += d > 2;
                }
            // The see-through picture shows beside its cover: design (330..520,
            // 330..420) is under it and not under the cover.
            const float k = static_cast<float>(w) / 1280.0f;
            for (int y = static_cast<int>((720 - 410) * k); y < static_cast<int>((720 - 340) * k);
                 ++y)
                for (int x = static_cast<int>(340 * k); x < static_cast<int>(400 * k); ++x)
                {
                    const unsigned char* o = &ours[(static_cast<std::size_t>(y) * w + x) * 4];
                    const double* r = reference.at(x, y);
                    underShown += std::abs(o[0] - r[0]) <= 2 && std::abs(o[1] - r[1]) <= 2 &&
                                  std::abs(o[2] - r[2]) <= 2;
                }
            EXPECT_GT(compared, static_cast<std::size_t>(w) * h * 3 / 4);
            EXPECT_EQ(differing, 0u) << "worst difference " << worst;
            EXPECT_GT(underShown, 0u) << "the picture partly under an opaque one is not drawn";
        }
        director_->setRenderer(nullptr);
        backend_.close();
    }
}

namespace {
// Channel times k / 255, rounded to nearest as the compositor's blender rounds.
int times255(int c, int k)
{
    const int t = c * k + 128;
    return (t + (t >> 8)) >> 8;
}
}  // namespace

// Pictures drawn 1:1 (by their runs: opaque ones copied, partly transparent ones
// blended, faded ones blended throughout) give exactly the integer blend: each
// channel premultiplied, times the opacity, plus the frame's times (255 - alpha),
// every product rounded to nearest. Every alpha from 0 to 255 occurs, in runs of
// every length, widths that are no multiple of four, a large picture among them;
// panels (opaque but for a soft edge and transparent corners, one drawn from a
// piece of its sheet) hide what is under their opaque middle, and only there.
// Drawn whole, and while a panel moves across the others and only a part of the
// frame is drawn again.
TEST_F(DrawTest, DrawsPicturesOneToOneWithTheExactBlend)
{
    const int W = 1280, H = 720;
    ASSERT_TRUE(openAt(W, H));
    engine::Scene* scene = engine::Scene::create();

    enum class Kind { Opaque, Mixed, Panel };
    struct Placed
    {
        std::vector<unsigned char> rgba;
        int tw;             // the texture's width
        int rx, ry, w, h;   // the piece drawn
        int x, y, opacity;  // its top left corner in output pixels (rows from the top)
        engine::Sprite* sprite;
    };
    std::vector<Placed> placed;
    auto add = [&](int tw, int th, int x, int y, int opacity, int seed, Kind kind, int rx = 0,
                   int ry = 0, int w = 0, int h = 0) {
        w = w ? w : tw;
        h = h ? h : th;
        Placed p{std::vector<unsigned char>(static_cast<std::size_t>(tw) * th * 4),
                 tw,
                 rx,
                 ry,
                 w,
                 h,
                 x,
                 y,
                 opacity,
                 nullptr};
        for (int v = 0; v < th; ++v)
            for (int u = 0; u < tw; ++u)
            {
                unsigned char* px = &p.rgba[(static_cast<std::size_t>(v) * tw + u) * 4];
                px[0] = static_cast<unsigned char>((u * 7 + v * 3 + seed) % 256);
                px[1] = static_cast<unsigned char>((u * 5 + v * 11 + seed * 3) % 256);
                px[2] = static_cast<unsigned char>((u * 13 + v + seed * 7) % 256);
                // Runs of every kind: opaque, none, and every partial alpha.
                const int k = (u / (1 + (v + seed) % 9) + v * 5 + seed) % 12;
                const int edge = std::min(std::min(u, tw - 1 - u), std::min(v, th - 1 - v));
                const bool corner = std::min(u, tw - 1 - u) < 5 && std::min(v, th - 1 - v) < 5;
                px[3] = kind == Kind::Opaque ? 255
                        : kind == Kind::Panel
                            ? static_cast<unsigned char>(corner     ? 0
                                                         : edge < 3 ? 60 + edge * 60
                                                                    : 255)
                            : static_cast<unsigned char>(k < 4   ? 255
                                                         : k < 6 ? 0
                                                                 : (u * 29 + v * 17) % 256);
            }
        auto* t = new engine::Texture2D();
        t->initWithData(p.rgba.data(), tw, th);
        p.sprite = engine::Sprite::createWithTexture(
            t, engine::Rect(static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(w),
                            static_cast<float>(h)));
        t->release();
        p.sprite->setAnchorPoint(engine::Vec2(0, 0));
        p.sprite->setPosition(static_cast<float>(x), static_cast<float>(H - y - h));
        p.sprite->setOpacity(static_cast<engine::uint8>(opacity));
        scene->addChild(p.sprite, static_cast<int>(placed.size()));
        placed.push_back(std::move(p));
    };
    add(W, H, 0, 0, 255, 1, Kind::Opaque);  // the backdrop
    int x = 20;
    for (int w = 1; w <= 13; ++w, x += w + 6)
    {
        add(w, 9 + w, x, 30, 255, w, Kind::Mixed);
        add(w, 9 + w, x, 60, 150, w + 20, Kind::Mixed);
    }
    add(67, 23, 300, 30, 255, 3, Kind::Mixed);
    add(67, 23, 330, 40, 77, 4, Kind::Mixed);
    add(200, 150, 400, 100, 255, 5, Kind::Mixed);  // large: its clear left to its see-through runs
    add(90, 60, 520, 180, 255, 8, Kind::Panel);    // over a part of it
    add(120, 100, 560, 150, 255, 9, Kind::Panel, 10, 8, 110, 90);  // a piece of a sheet
    add(45, 31, 420, 120, 200, 7, Kind::Mixed);
    add(80, 64, 380, 90, 255, 6, Kind::Panel);  // moves across the others
    director_->runWithScene(scene);

    auto expected = [&]() {
        std::vector<int> out(static_cast<std::size_t>(W) * H * 3, 0);
        for (const Placed& p : placed)
            for (int v = 0; v < p.h; ++v)
                for (int u = 0; u < p.w; ++u)
                {
                    const int ox = p.x + u, oy = p.y + v;
                    if (ox < 0 || oy < 0 || ox >= W || oy >= H)
                        continue;
                    const unsigned char* s =
                        &p.rgba[(static_cast<std::size_t>(p.ry + v) * p.tw + p.rx + u) * 4];
                    const int a = times255(s[3], p.opacity);
                    int* d = &out[(static_cast<std::size_t>(oy) * W + ox) * 3];
                    for (int c = 0; c < 3; ++c)
                        d[c] = times255(times255(s[c], s[3]), p.opacity) + times255(d[c], 255 - a);
                }
        return out;
    };
    auto check = [&](const char* what) {
        std::vector<unsigned char> shown;
        ASSERT_TRUE(backend_.getRenderer()->readPixels(shown));
        const std::vector<int> want = expected();
        std::size_t differing = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < H; ++y)
            for (int xx = 0; xx < W; ++xx)
                for (int c = 0; c < 3; ++c)
                    if (shown[(static_cast<std::size_t>(y) * W + xx) * 4 + c] !=
                            want[(static_cast<std::size_t>(y) * W + xx) * 3 + c] &&
                        differing++ == 0)
                    {
                        firstX = xx;
                        firstY = y;
                    }
        EXPECT_EQ(differing, 0u) << what << ": first at " << firstX << "," << firstY;
    };
    director_->mainLoop(1.0f / 60.0f);
    check("drawn whole");
    Placed& moving = placed.back();
    for (int step = 1; step <= 4; ++step)
    {
        moving.x += 41;
        moving.y += 23;
        moving.sprite->setPosition(static_cast<float>(moving.x),
                                   static_cast<float>(H - moving.y - moving.h));
        director_->mainLoop(1.0f / 60.0f);
        EXPECT_LT(backend_.getRenderer()->getRedrawnPixels(), static_cast<std::size_t>(W) * H / 4);
        check("redrawn in part");
    }
}
