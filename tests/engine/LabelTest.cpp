/*
 * Measures real rendered text: label sizes, wrapping, alignment and the fallback for a font that
 * is missing. Sizes are compared as ratios or within tolerances, because exact glyph widths depend
 * on the font, and alignment is judged from the drawn pixels in the label's texture. The shared
 * fixture puts the asset folder on the search path and empties the log, which the font lookups and
 * the log count need.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"

using namespace engine;

using LabelTest = EngineTest;

TEST_F(LabelTest, ContentSizeIsKnownRightAfterCreation)
{
    Label* shortText = Label::create("YOU", "fonts/tahomabd.ttf", 30);
    Label* longText = Label::create("You Earned 25 Coins", "fonts/tahomabd.ttf", 30);
    Label* bigger = Label::create("YOU", "fonts/tahomabd.ttf", 60);
    ASSERT_TRUE(shortText && longText && bigger);
    EXPECT_GT(shortText->getContentSize().width, 0.0f);
    // 19 characters against 3, so more than three times the width leaves ample room for narrow
    // letters.
    EXPECT_GT(longText->getContentSize().width, shortText->getContentSize().width * 3);
    // Twice the font size gives about twice the width; the 4 units allow for rounding of glyphs
    // and of the whole width.
    EXPECT_NEAR(bigger->getContentSize().width, shortText->getContentSize().width * 2, 4.0f);
    // One line: the height is the font's line height, close to its size.
    EXPECT_FLOAT_EQ(shortText->getContentSize().height, std::ceil(shortText->getLineHeight()));
    EXPECT_GT(shortText->getLineHeight(), 30.0f);
    EXPECT_LT(shortText->getLineHeight(), 45.0f);
    EXPECT_EQ(shortText->getTexture()->getPixelsWide(),
              static_cast<int>(shortText->getContentSize().width));
    EXPECT_EQ(shortText->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // setString re-measures at once; empty text has no width.
    float w = shortText->getContentSize().width;
    shortText->setString("YOU YOU");
    // Two words and a space must be wider than two words alone.
    EXPECT_GT(shortText->getContentSize().width, w * 2);
    EXPECT_EQ(shortText->getString(), "YOU YOU");
    shortText->setString("");
    EXPECT_EQ(shortText->getContentSize().width, 0.0f);

    // A font size change re-measures as well (also on TrueType labels).
    Label* row = Label::create("Kohli", "fonts/ms_gothic.ttf", 20);
    float before = row->getContentSize().width;
    row->setSystemFontSize(40);
    EXPECT_NEAR(row->getContentSize().width, before * 2, 4.0f);
}

TEST_F(LabelTest, BoxesWrapAndAlign)
{
    const std::string text = "Please Check Your Internet Connection And Try Again";
    Label* boxed = Label::create(text, "fonts/ms_gothic.ttf", 30, Size(400, 300),
                                 TextHAlignment::CENTER, TextVAlignment::CENTER);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getContentSize(), Size(400, 300));
    EXPECT_GT(boxed->getStringNumLines(), 1);
    Label* free = Label::create(text, "fonts/ms_gothic.ttf", 30);
    EXPECT_EQ(free->getStringNumLines(), 1);
    // Shows that the text really is too wide for the 400 box, so the extra lines above come from
    // wrapping.
    EXPECT_GT(free->getContentSize().width, 400.0f);

    // Centred both ways: the ink sits in the middle of the box.
    auto inkBounds = [](const Texture2D* t, int& minX, int& maxX, int& minY, int& maxY) {
        // The bounds start inside out, so the first inked pixel sets all four; a blank texture
        // leaves both maxima at -1. Pixels are four bytes with alpha last: in a 400-wide texture,
        // x 2 and y 1 is read at (400 + 2) * 4 + 3 = 1611. Row 0 is the top.
        minX = t->getPixelsWide(), maxX = -1, minY = t->getPixelsHigh(), maxY = -1;
        for (int y = 0; y < t->getPixelsHigh(); ++y)
            for (int x = 0; x < t->getPixelsWide(); ++x)
                if (t->getPixels()[(static_cast<std::size_t>(y) * t->getPixelsWide() + x) * 4 + 3] >
                    0)
                {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
    };
    int x0, x1, y0, y1;
    inkBounds(boxed->getTexture(), x0, x1, y0, y1);
    EXPECT_NEAR((x0 + x1) / 2.0, 200.0, 15.0);
    EXPECT_NEAR((y0 + y1) / 2.0, 150.0, 15.0);

    // Left and top: the ink starts at the top left.
    Label* topLeft = Label::create("WAITING", "fonts/ms_gothic.ttf", 30, Size(300, 500),
                                   TextHAlignment::LEFT, TextVAlignment::TOP);
    inkBounds(topLeft->getTexture(), x0, x1, y0, y1);
    EXPECT_LT(x0, 10);
    EXPECT_LT(y0, 15);
    topLeft->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    // The texture is fetched again, because a new alignment moves the ink.
    inkBounds(topLeft->getTexture(), x0, x1, y0, y1);
    EXPECT_GT(x1, 285);
    EXPECT_GT(y1, 480);
}

TEST_F(LabelTest, MissingFontFallsBackWithOneLine)
{
    Label* a = Label::create("Speed :", "fonts/no_such_font.ttf", 20);
    Label* b = Label::create("Kmph", "fonts/no_such_font.ttf", 20);
    ASSERT_TRUE(a && b);
    EXPECT_GT(a->getContentSize().width, 0.0f);
    EXPECT_EQ(a->getResolvedFontPath(), Label::kFallbackFontPath);
    EXPECT_EQ(b->getResolvedFontPath(), Label::kFallbackFontPath);
    // Two labels ask for the same missing font, but it is logged once.
    EXPECT_EQ(countLog("fonts/no_such_font.ttf"), 1);

    // Text colour and node colour are separate.
    a->setTextColor(Rgba::BLACK);
    a->setColor(Rgb::RED);
    EXPECT_EQ(a->getTextColor(), Rgba::BLACK);
    EXPECT_EQ(a->getColor(), Rgb::RED);
}
