/*
 * Checks the implicit conversions between float colours and byte colours in both directions, then
 * the arithmetic and interpolation of the two types. Float channels may go beyond 1 and are
 * clamped only on the way to bytes, where ties round to the even neighbour.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "engine/math/Color32.h"

namespace {

using namespace QuorvEngine;

TEST(Color, ToColor32ClampsScalesAndRoundsHalfToEven) {
    struct Case {
        float channel;
        uint8_t expected;
    };
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128},           // 127.5: the even neighbour is above
        {2.5f / 255.0f, 2},    // 2.5: the even neighbour is below
        {4.5f / 255.0f, 4},
        {0.1f, 26},            // 25.5
        {0.3f, 76},            // also exactly 76.5 once rounded to float
        {100.4f / 255.0f, 100},
        {-0.5f, 0},
        {3.0f, 255},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        // The same input goes into the four channels, so a channel handled differently from the
        // rest fails the comparison.
        const Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
        EXPECT_EQ(converted, Color32(c.expected, c.expected, c.expected, c.expected))
            << c.channel << " gave " << MathTest::Str(converted);
    }
    // The half-way cases above really are exact halves in float arithmetic.
    EXPECT_EQ(0.5f * 255.0f, 127.5f);
    // If a product drifted off the half, its row above would no longer exercise a tie.
    EXPECT_EQ((2.5f / 255.0f) * 255.0f, 2.5f);
    EXPECT_EQ((4.5f / 255.0f) * 255.0f, 4.5f);
    EXPECT_EQ(0.1f * 255.0f, 25.5f);
    EXPECT_EQ(0.3f * 255.0f, 76.5f);

    const Color32 mixed = Color(1.0f, 0.0f, 0.5f, 0.25f);
    EXPECT_EQ(mixed, Color32(255, 0, 128, 64));
}

TEST(Color, Color32ToColorDividesBy255) {
    const Color c = Color32(255, 0, 128, 51);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 128.0f / 255.0f);
    EXPECT_EQ(c.a, 0.2f);
    // Every byte survives the round trip.
    for (int v = 0; v <= 255; ++v) {
        const uint8_t b = static_cast<uint8_t>(v);
        // Dividing by 255 and multiplying back can miss the integer by a tiny amount, so this
        // relies on rounding, not truncation.
        const Color32 back = Color(Color32(b, b, b, b));
        ASSERT_EQ(back.r, b);
    }
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::white, 2.0f), Color(2, 2, 2, 2));
    EXPECT_EQ(Color::red * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color::grey, Color::gray);
    // Byte interpolation truncates: 127.5 becomes 127, where converting a float colour of 0.5
    // gives 128. Unclamped results still saturate, so 400 is stored as 255.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(200, 0, 0, 0), 2.0f), Color32(255, 0, 0, 0));
}

}  // namespace
