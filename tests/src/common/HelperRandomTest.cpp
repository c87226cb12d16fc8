/*
 * Tests the random helpers by replacing the engine's random source: a scripted one makes single
 * results exact, a seeded one makes a long run of dice repeatable. The helpers take their draws
 * from whichever source was installed last.
 */
#include "common/Helper.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Draws are handed out in the order given, so a test must list them in the order of its calls.
void script(std::deque<double> values)
{
    engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::move(values)));
}

}

TEST(HelperRandom, BoundsKeepTheirFraction)
{
    struct Case { double draw, low, high, expected; };
    // The result is low + draw * (high - low + 1): a draw of 0.5 with bounds 1 and 6 gives 1 + 0.5
    // * 6 = 4. It can therefore exceed high, as 6.9999994 does.
    for (const Case& c : {Case{0, 1, 6, 1}, Case{0.5, 1, 6, 4}, Case{0.9999999, 1, 6, 6.9999994},
             Case{0.25, 0, 1, 0.5}, Case{0.99, 0, 1, 1.98}}) {
        script({c.draw});
        EXPECT_NEAR(Helper::randomBounds(c.low, c.high), c.expected, 1e-9) << "draw " << c.draw;
    }
    script({0.75});
    EXPECT_DOUBLE_EQ(Helper::randomBounds(), 1.5);  // no arguments: a real in [0, 2)
}

TEST(HelperRandom, WholeDiceAreEvenAndNeverSeven)
{
    engine::Random::install(std::make_unique<engine::SeededRandom>(7));
    std::vector<int> counts(8, 0);
    for (int i = 0; i < 60000; ++i) {
        // The cast cuts a real in [1, 7) to a whole 1 to 6, which gives the six faces equal
        // shares.
        const unsigned roll = static_cast<unsigned>(Helper::randomBounds(1, 6));
        ASSERT_GE(roll, 1u);
        ASSERT_LE(roll, 6u);
        ++counts[roll];
    }
    for (int face = 1; face <= 6; ++face)
        EXPECT_NEAR(counts[face], 10000, 500) << "face " << face;
}

TEST(HelperRandom, FromArray)
{
    // The one-element array uses up the 0.99 as well; otherwise the next pick would not be 'a'.
    script({0.99, 0.0, 0.5, 0.9999999999999999});
    EXPECT_EQ(Helper::randomFromArray(std::vector<int>{42}), 42);
    const std::vector<char> three{'a', 'b', 'c'};
    EXPECT_EQ(Helper::randomFromArray(three), 'a');
    EXPECT_EQ(Helper::randomFromArray(three), 'b');
    EXPECT_EQ(Helper::randomFromArray(three), 'c');  // the index is capped at the last
    // An empty array gives an empty optional, not an error.
    EXPECT_FALSE(Helper::randomFromArray(std::vector<int>{}).has_value());
}
