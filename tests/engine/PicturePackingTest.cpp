// How the SDL backend keeps converted pictures cheap: a mask of one coverage is
// drawn as a filled box with the pixels its mask would give, a copy freed over
// the budget keeps its packed pixels and comes back from them unchanged, a
// picture drawn only through its scaled copy keeps only the copy's pixels, and
// pictures prepared before their first frame are not converted when drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../../engine/backends/sdl/SdlBackend.h"
#include "../../engine/backends/sdl/SdlRenderer.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

namespace {
// RGBA pixels of a w x h picture, from fill(x, y, pixel).
template <typename F>
engine::Texture2D* makeTexture(int w, int h, F fill)
{
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fill(x, y, &px[(static_cast<std::size_t>(y) * w + x) * 4u]);
    auto* t = new engine::Texture2D();
    t->initWithData(px.data(), w, h);
    return t;
}

void setPixel(unsigned char* p, int r, int g, int b, int a)
{
    p[0] = static_cast<unsigned char>(r);
    p[1] = static_cast<unsigned char>(g);
    p[2] = static_cast<unsigned char>(b);
    p[3] = static_cast<unsigned char>(a);
}

// Opaque vertical stripes of three colours, 16 pixels wide: packs well.
engine::Texture2D* stripes(int w, int h, int shade = 0)
{
    return makeTexture(w, h, [shade](int x, int, unsigned char* p) {
        const int band = (x / 16) % 3;
        setPixel(p, band == 0 ? 200 : shade, band == 1 ? 180 : 40, band == 2 ? 220 : 90, 255);
    });
}

// Opaque, partly transparent and transparent bands, stripes and steps that
// change every few rows: runs of every kind, and rows that differ from the
// row above at places that are not key rows; all of it opaque when `opaque`.
engine::Texture2D* bands(int w, int h, bool opaque = false)
{
    return makeTexture(w, h, [h, opaque](int x, int y, unsigned char* p) {
        const int part = y * 4 / h;
        const int a = part == 0 || opaque ? 255
                      : part == 1         ? 128
                      : part == 2         ? (x < 300 ? 0 : 255)
                                          : (x % 50 < 25 ? 255 : 60);
        setPixel(p, (x / 16 % 3) * 80, (y / 7) * 5 % 256, (x + y) / 40 % 2 ? 200 : 30, a);
    });
}

class PicturePackingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        director_ = engine::Director::getInstance();
        director_->reset();
    }
    void TearDown() override
    {
        backend_.close();
        director_->reset();
    }
    engine::Scene* start(int w = 1280, int h = 720)
    {
        EXPECT_TRUE(backend_.openOffscreen(w, h));
        backend_.attachToDirector();
        engine::Scene* scene = engine::Scene::create();
        director_->runWithScene(scene);
        renderer_ = backend_.getRenderer();
        return scene;
    }
    engine::Sprite* add(engine::Scene* scene, engine::Texture2D* t, float x, float y)
    {
        auto* s = engine::Sprite::createWithTexture(t);
        s->setPosition(x, y);
        scene->addChild(s);
        t->release();
        return s;
    }
    void frame() { director_->mainLoop(1.0f / 60.0f); }
    std::vector<uint8_t> pixels()
    {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(renderer_->readPixels(rgba));
        return rgba;
    }

    engine::Director* director_ = nullptr;
    engine::SdlBackend backend_;
    engine::SdlRenderer* renderer_ = nullptr;
};
}  // namespace

// A dimming layer (black at one coverage) against the same layer with one
// corner pixel of another coverage, which keeps it a mask: every other pixel
// is the same, 1:1 and scaled, faded, tinted and added.
TEST_F(PicturePackingTest, AMaskOfOneCoverageDrawsAsTheMaskWould)
{
    struct Case
    {
        int outW, outH;
        engine::uint8 opacity;
        engine::Rgb tint;
        bool additive;
    } cases[] = {
        {1280, 720, 255, {255, 255, 255}, false}, {1920, 1080, 255, {255, 255, 255}, false},
        {1280, 720, 128, {255, 255, 255}, false}, {1920, 1080, 90, {200, 100, 40}, false},
        {1280, 720, 255, {255, 255, 255}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH << " opacity " << int(c.opacity)
                                        << " additive " << c.additive);
        director_->reset();
        engine::Scene* scene = start(c.outW, c.outH);
        add(scene, stripes(600, 400), 640, 360);
        auto dim = [](int odd) {
            return makeTexture(300, 200, [odd](int x, int y, unsigned char* p) {
                setPixel(p, 20, 30, 200, x == 0 && y == 0 ? odd : 170);
            });
        };
        engine::Texture2D* uniform = dim(170);
        engine::Texture2D* mask = dim(171);
        auto* layer = engine::Sprite::createWithTexture(uniform);
        layer->setPosition(640, 360);
        layer->setOpacity(c.opacity);
        layer->setColor(c.tint);
        layer->setBlendAdditive(c.additive);
        scene->addChild(layer);
        // Twice, drawn whole: scaled pictures are drawn from their scaled
        // copies from the second frame on.
        auto drawTwice = [&] {
            for (int i = 0; i < 2; ++i)
            {
                renderer_->invalidate();
                frame();
            }
        };
        drawTwice();
        const std::size_t uniformBytes = renderer_->getPictureBytes();
        const std::vector<uint8_t> a = pixels();
        layer->setTexture(mask);
        layer->setTextureRect(engine::Rect(0, 0, 300, 200));
        drawTwice();
        EXPECT_GT(renderer_->getPictureBytes(), uniformBytes + 300u * 200u / 2u)
            << "the mask keeps its coverage, the uniform layer none";
        const std::vector<uint8_t> b = pixels();
        ASSERT_EQ(a.size(), b.size());
        // The layer's top left corner in output pixels, and a few around it.
        const float k = static_cast<float>(c.outW) / 1280.0f;
        const int cx = static_cast<int>(k * (640 - 150)), cy = static_cast<int>(k * (360 - 100));
        int differ = 0;
        for (int y = 0; y < c.outH; ++y)
            for (int x = 0; x < c.outW; ++x)
            {
                if (std::abs(x - cx) <= 3 && std::abs(y - cy) <= 3)
                    continue;
                const std::size_t i = (static_cast<std::size_t>(y) * c.outW + x) * 4u;
                differ += std::equal(&a[i], &a[i] + 4, &b[i]) ? 0 : 1;
            }
        EXPECT_EQ(differ, 0);
        uniform->release();
        mask->release();
    }
}

// Over the budget the copy shown longest ago keeps only its packed pixels;
// shown again it is drawn straight from them, neither converted nor
// unpacked, exactly as before.
TEST_F(PicturePackingTest, ACopyFreedOverTheBudgetComesBackFromItsPackedPixels)
{
    engine::Scene* scene = start();
    constexpr std::size_t kOne = 300u * 200u * 4u;
    renderer_->setPictureBudget(kOne + kOne / 2u);
    engine::Sprite* a = add(scene, stripes(300, 200, 10), 400, 360);
    engine::Sprite* b = add(scene, stripes(300, 200, 120), 900, 360);
    b->setVisible(false);
    frame();
    const std::vector<uint8_t> first = pixels();
    a->setVisible(false);
    b->setVisible(true);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(renderer_->getConvertCount(), 2u);
    EXPECT_LT(renderer_->getPictureBytes(), kOne + kOne / 4u) << "a's pixels went, packed";
    EXPECT_EQ(renderer_->getUploadedTextureCount(), 2u);

    a->setVisible(true);
    b->setVisible(false);
    frame();
    EXPECT_EQ(renderer_->getConvertCount(), 2u);
    EXPECT_EQ(renderer_->getUnpackCount(), 0u);
    EXPECT_EQ(pixels(), first);
}

// A picture packed away and shown again is drawn straight from its packed
// rows, and every frame shows what its pixels unpacked would: a small picture
// moving over it redraws a piece at a time (rows that are not key rows, edges
// inside runs), faded, tinted, added, and cut by a scrolling list's clip.
TEST_F(PicturePackingTest, APackedPictureDrawsAsItsPixelsWould)
{
    struct Case
    {
        const char* name;
        engine::uint8 opacity;
        engine::Rgb tint;
        bool additive;
        bool clipped;
        bool opaque;
    } cases[] = {
        {"plain", 255, {255, 255, 255}, false, false, false},
        {"faded", 170, {255, 255, 255}, false, false, false},
        {"tinted", 255, {200, 120, 60}, false, false, false},
        {"added", 200, {255, 255, 255}, true, false, false},
        {"clipped", 255, {255, 255, 255}, false, true, false},
        {"opaque", 255, {255, 255, 255}, false, false, true},
        {"opaque, clipped", 255, {255, 255, 255}, false, true, true},
        {"opaque, faded", 90, {255, 255, 255}, false, false, true},
        {"opaque, faded, clipped", 90, {255, 255, 255}, false, true, true},
    };
    constexpr std::size_t kOne = 600u * 400u * 4u;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each frame's pixels, with room for every picture or only for one.
        auto play = [&](std::size_t budget) {
            director_->reset();
            engine::Scene* scene = start();
            renderer_->setPictureBudget(budget);
            auto* pic = engine::Sprite::createWithTexture(bands(600, 400, c.opaque));
            pic->getTexture()->release();
            pic->setPosition(c.clipped ? 300.0f : 613.0f, c.clipped ? 250.0f : 351.0f);
            pic->setOpacity(c.opacity);
            pic->setColor(c.tint);
            pic->setBlendAdditive(c.additive);
            if (c.clipped)
            {
                auto* list = engine::ui::ScrollView::create();
                list->setContentSize(engine::Size(437, 229));
                list->setInnerContainerSize(engine::Size(437, 229));
                list->setPosition(engine::Vec2(401, 203));
                list->addChild(pic);
                scene->addChild(list);
            }
            else
            {
                scene->addChild(pic);
            }
            engine::Sprite* other = add(scene, stripes(620, 420, 90), 640, 360);
            other->setVisible(false);
            engine::Sprite* mover = add(scene, stripes(31, 29, 200), 0, 0);
            mover->setVisible(false);
            // Beside the first on the same rows: the picture's part of the
            // frame is cut into several rectangles in a band.
            engine::Sprite* beside = add(scene, stripes(40, 36, 120), 0, 0);
            beside->setVisible(false);
            frame();
            // Away for a few frames while another picture takes the room.
            pic->setVisible(false);
            other->setVisible(true);
            for (int i = 0; i < 3; ++i) frame();
            other->setVisible(false);
            pic->setVisible(true);
            mover->setVisible(true);
            beside->setVisible(true);
            std::vector<std::vector<uint8_t>> shown;
            for (int i = 0; i < 8; ++i)
            {
                mover->setPosition(350.0f + 61.0f * i, 170.0f + 47.0f * i);
                beside->setPosition(520.0f + 23.0f * i, 175.0f + 47.0f * i);
                // Every other frame drawn whole: the picture's whole part,
                // less both covers, in one pass down its rows.
                if (i % 2 == 1)
                    renderer_->invalidate();
                frame();
                shown.push_back(pixels());
            }
            return shown;
        };
        const std::vector<std::vector<uint8_t>> unpacked = play(4u * kOne);
        EXPECT_EQ(renderer_->getUnpackCount(), 0u);
        // Room for the other picture and this one packed, not whole.
        const std::vector<std::vector<uint8_t>> packed = play(620u * 420u * 4u + kOne / 4u);
        EXPECT_LT(renderer_->getPictureBytes(), 620u * 420u * 4u + kOne / 2u)
            << "drawn while packed";
        EXPECT_EQ(renderer_->getUnpackCount(), 0u);
        ASSERT_EQ(packed.size(), unpacked.size());
        for (std::size_t f = 0; f < packed.size(); ++f)
            EXPECT_TRUE(packed[f] == unpacked[f]) << "frame " << f;
    }
}

// At an output larger than the design a scaled picture is drawn from its
// scaled copy. Made while its loading prepares it (whole with room for it,
// packed band by band without, from the picture's packed rows when the
// picture itself has no room), or on its second draw with no room for it
// whole (packed), the copy shows the same pixels as the whole copy made on its
// second draw, drawn whole and under a picture moving over it, upright and
// flipped.
TEST_F(PicturePackingTest, AScaledCopyShowsTheSamePixelsHoweverItIsMade)
{
    constexpr std::size_t kCopy = 600u * 450u * 4u;
    constexpr std::size_t kOwn = 400u * 300u * 4u;
    enum class Made { SecondDraw, Prepared };
    bool flipped = false;
    auto play = [&](std::size_t budget, Made made, std::size_t* preparedBytes) {
        director_->reset();
        engine::Scene* scene = start(1920, 1080);
        renderer_->setPictureBudget(budget);
        engine::Sprite* pic = add(scene, bands(400, 300), 641, 357);
        pic->setFlippedY(flipped);
        engine::Sprite* mover = add(scene, stripes(23, 37, 200), 0, 0);
        if (made == Made::Prepared)
        {
            pic->setVisible(false);
            frame();
            director_->prepareToDraw(scene);
            *preparedBytes = renderer_->getPictureBytes();
            pic->setVisible(true);
        }
        std::vector<std::vector<uint8_t>> shown;
        for (int i = 0; i < 6; ++i)
        {
            mover->setPosition(450.0f + 53.0f * i, 220.0f + 41.0f * i);
            // Drawn whole at first, then only where the moving picture was.
            if (i < 2)
                renderer_->invalidate();
            frame();
            shown.push_back(pixels());
        }
        return shown;
    };
    const auto whole = play(8u * kCopy, Made::SecondDraw, nullptr);
    const auto packedOnSecondDraw = play(kCopy / 2u, Made::SecondDraw, nullptr);
    EXPECT_LT(renderer_->getPictureBytes(), kCopy / 2u) << "the copy kept packed";
    std::size_t prepared = 0;
    const auto preparedWhole = play(8u * kCopy, Made::Prepared, &prepared);
    EXPECT_GE(prepared, kCopy) << "the copy made at the loading";
    std::size_t preparedPackedBytes = 0;
    const auto preparedPacked = play(kCopy / 2u, Made::Prepared, &preparedPackedBytes);
    EXPECT_LT(preparedPackedBytes, kCopy / 2u + 400u * 300u * 4u) << "the copy made packed";
    EXPECT_LE(renderer_->getPictureBytes(), preparedPackedBytes) << "and no other made since";
    std::size_t packedAwayBytes = 0;
    const auto preparedPackedAway = play(kOwn / 2u, Made::Prepared, &packedAwayBytes);
    EXPECT_LT(packedAwayBytes, kOwn / 2u) << "the picture and its copy kept packed";
    EXPECT_EQ(renderer_->getUnpackCount(), 0u) << "the picture never unpacked";
    for (std::size_t f = 0; f < whole.size(); ++f)
    {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        // The first frame of a picture not prepared is drawn through its
        // transform, not from a copy: by a level or two apart.
        EXPECT_TRUE(preparedWhole[f] == preparedPacked[f]);
        EXPECT_TRUE(preparedPackedAway[f] == preparedPacked[f]);
        if (f > 0)
        {
            EXPECT_TRUE(packedOnSecondDraw[f] == whole[f]);
            EXPECT_TRUE(preparedWhole[f] == whole[f]);
        }
    }
    flipped = true;
    const auto flippedWhole = play(8u * kCopy, Made::Prepared, &prepared);
    const auto flippedPackedAway = play(kOwn / 2u, Made::Prepared, &packedAwayBytes);
    EXPECT_EQ(renderer_->getUnpackCount(), 0u) << "flipped, the picture never unpacked";
    for (std::size_t f = 0; f < whole.size(); ++f)
    {
        SCOPED_TRACE(testing::Message() << "flipped, frame " << f);
        EXPECT_TRUE(flippedPackedAway[f] == flippedWhole[f]);
        EXPECT_FALSE(flippedWhole[f] == preparedWhole[f]);
    }
}

// At an output larger than the design a picture is drawn from its scaled copy;
// short of room for the copy whole, the copy is kept packed and drawn from its
// packed rows, and a draw at a new size is made from the picture's pixels.
TEST_F(PicturePackingTest, APictureDrawnScaledShortOfRoomKeepsItsCopyPacked)
{
    engine::Scene* scene = start(1920, 1080);
    constexpr std::size_t kOwn = 400u * 300u * 4u;
    constexpr std::size_t kCopy = 600u * 450u * 4u;
    renderer_->setPictureBudget(kCopy + kOwn / 2u);
    engine::Sprite* s = add(scene, stripes(400, 300), 640, 360);
    for (int i = 0; i < 2; ++i) frame();
    renderer_->invalidate();
    frame();
    const std::vector<uint8_t> drawn = pixels();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_LT(renderer_->getPictureBytes(), kCopy + kOwn / 4u);
    EXPECT_EQ(renderer_->getUnpackCount(), 0u);
    renderer_->invalidate();
    frame();
    EXPECT_EQ(pixels(), drawn) << "the copy draws as before";

    s->setScale(0.5f);
    frame();
    EXPECT_EQ(renderer_->getUnpackCount(), 0u);
    EXPECT_EQ(renderer_->getConvertCount(), 1u);
    const std::vector<uint8_t> half = pixels();
    const std::size_t centre = (540u * 1920u + 960u) * 4u;
    EXPECT_EQ(half[centre + 3], 255);
    EXPECT_NE(half, drawn);
}

// A picture drawn scaled from its copy hides what is under the copy's opaque
// middle, and only that: a picture moving under it shows where the copy is
// partly transparent, is hidden under its opaque rows, and leaves nothing
// behind when it moves out.
TEST_F(PicturePackingTest, AScaledCopyCoversOnlyUnderItsOpaqueMiddle)
{
    engine::Scene* scene = start(1920, 1080);
    engine::Sprite* under = add(scene, stripes(23, 37, 200), 100, 100);
    // Its top quarter opaque, 432 to 507 high in design points.
    add(scene, bands(400, 300), 641, 357);
    for (int i = 0; i < 3; ++i) frame();
    // Drawn whole from the copy (its first frame was drawn through its
    // transform, a level apart at places).
    under->setVisible(false);
    renderer_->invalidate();
    frame();
    const std::vector<uint8_t> without = pixels();
    under->setVisible(true);
    under->setPosition(641, 470);
    frame();
    EXPECT_TRUE(pixels() == without) << "hidden under the opaque rows";
    under->setPosition(600, 432);
    frame();
    EXPECT_FALSE(pixels() == without) << "showing through where the copy is partly transparent";
    under->setPosition(100, 100);
    frame();
    under->setVisible(false);
    frame();
    EXPECT_TRUE(pixels() == without) << "nothing left behind";
}

// A frame of a sheet packed away, drawn scaled at a new size every frame (a
// flipping board): only that frame's rows are unpacked for it, never the
// sheet whole, with the pixels the sheet kept whole draws.
TEST_F(PicturePackingTest, AFrameOfASheetPackedAwayDrawsScaledWithoutTheSheetUnpacked)
{
    constexpr std::size_t kSheet = 600u * 400u * 4u;
    constexpr std::size_t kOther = 620u * 420u * 4u;
    auto play = [&](std::size_t budget) {
        director_->reset();
        engine::Scene* scene = start(1920, 1080);
        renderer_->setPictureBudget(budget);
        engine::Texture2D* sheet = bands(600, 400);
        auto* board = engine::Sprite::createWithTexture(sheet, engine::Rect(90, 70, 230, 110));
        sheet->release();
        board->setPosition(600.0f, 380.0f);
        scene->addChild(board);
        engine::Sprite* other = add(scene, stripes(620, 420, 90), 640, 360);
        other->setVisible(false);
        frame();
        // Away while another picture takes the room.
        board->setVisible(false);
        other->setVisible(true);
        for (int i = 0; i < 3; ++i) frame();
        other->setVisible(false);
        board->setVisible(true);
        std::vector<std::vector<uint8_t>> shown;
        for (int i = 0; i < 6; ++i)
        {
            board->setScale(1.0f, 1.0f - 0.15f * static_cast<float>(i));
            frame();
            shown.push_back(pixels());
        }
        return shown;
    };
    const auto whole = play(8u * kSheet);
    const auto packed = play(kOther + kSheet / 4u);
    EXPECT_LT(renderer_->getPictureBytes(), kOther + kSheet / 2u) << "the sheet kept packed";
    EXPECT_EQ(renderer_->getUnpackCount(), 0u) << "the sheet never unpacked whole";
    ASSERT_EQ(packed.size(), whole.size());
    for (std::size_t f = 0; f < packed.size(); ++f)
        EXPECT_TRUE(packed[f] == whole[f]) << "frame " << f;
}

// Pictures prepared while hidden (as a loading screen prepares the match's)
// are converted then, not in the frame that first shows them; one beyond the
// budget keeps only its packed pixels and is drawn from them. Without a
// drawing context nothing is prepared.
TEST_F(PicturePackingTest, PreparedPicturesAreNotConvertedWhenFirstShown)
{
    engine::Scene* scene = start();
    constexpr std::size_t kOne = 300u * 200u * 4u;
    renderer_->setPictureBudget(2u * kOne + kOne / 2u);
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < 3; ++i)
    {
        sprites.push_back(add(scene, stripes(300, 200, 40 * i), 200.0f + 320.0f * i, 360));
        sprites.back()->setVisible(false);
    }
    frame();
    ASSERT_EQ(renderer_->getConvertCount(), 0u);

    engine::Renderer* drawing = director_->getRenderer();
    director_->setRenderer(nullptr);
    director_->prepareToDraw(scene);
    EXPECT_EQ(renderer_->getConvertCount(), 0u) << "no drawing context";
    director_->setRenderer(drawing);
    director_->prepareToDraw(scene);
    EXPECT_EQ(renderer_->getConvertCount(), 3u);
    EXPECT_LT(renderer_->getPictureBytes(), 2u * kOne + kOne / 4u) << "the third only packed";

    for (engine::Sprite* s : sprites) s->setVisible(true);
    frame();
    EXPECT_EQ(renderer_->getConvertCount(), 3u);
    EXPECT_EQ(renderer_->getUnpackCount(), 0u);
    const std::vector<uint8_t> px = pixels();
    // The third picture's first stripe, at its left edge.
    const std::size_t at = (360u * 1280u + (840u - 150u + 4u)) * 4u;
    EXPECT_EQ(px[at], 200);
    EXPECT_EQ(px[at + 1], 40);
    EXPECT_EQ(px[at + 2], 90);
}

// Small prepared pictures that never pack (a coverage mask, pixels of noise)
// stay through another scene shown over theirs and through a budget pass: shown
// again they are not converted from their texture a second time.
TEST_F(PicturePackingTest, SmallPreparedPicturesThatDoNotPackStayThroughAnotherScene)
{
    engine::Scene* scene = start();
    scene->retain();
    uint32_t seed = 7;
    engine::Texture2D* noise = makeTexture(60, 60, [&seed](int, int, unsigned char* p) {
        seed = seed * 1103515245u + 12345u;
        setPixel(p, (seed >> 8) & 255, (seed >> 16) & 255, (seed >> 24) & 255, 255);
    });
    engine::Texture2D* mask = makeTexture(60, 60, [](int x, int y, unsigned char* p) {
        setPixel(p, 255, 255, 255, (x * 7 + y * 13) % 256);
    });
    engine::Sprite* sprites[] = {add(scene, noise, 300, 360), add(scene, mask, 600, 360),
                                 add(scene, stripes(300, 200), 900, 360)};
    for (engine::Sprite* s : sprites) s->setVisible(false);
    frame();
    director_->prepareToDraw(scene);
    ASSERT_EQ(renderer_->getConvertCount(), 3u);

    // Another scene, and a budget that has room for none of them.
    engine::Scene* other = engine::Scene::create();
    auto* big = engine::Sprite::createWithTexture(stripes(400, 400, 90));
    big->getTexture()->release();
    big->setPosition(640, 360);
    other->addChild(big);
    director_->replaceScene(other);
    frame();
    frame();
    renderer_->setPictureBudget(1024u);
    frame();

    director_->replaceScene(scene);
    scene->release();
    for (engine::Sprite* s : sprites) s->setVisible(true);
    frame();
    frame();
    EXPECT_EQ(renderer_->getConvertCount(), 4u) << "only the other scene's picture converted";
}
