// The map's landscape pages follow one another in any order (a page often repeats its
// left neighbour, else draws any of the four): every page's right edge must meet every
// page's left edge, its hills, their colours and the sky left clear alike.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace arttest;

TEST(MapBackground, EveryPageJoinsEveryPageWithoutASeam)
{
    Picture pages[4];
    for (int n = 0; n < 4; ++n) {
        pages[n] = readPng(appDir() + "/assets/media/bg_tiles/map_bg_tile" + std::to_string(n + 1) + ".png");
        ASSERT_GT(pages[n].width, 0) << "build the media target first: page " << n + 1;
        ASSERT_EQ(pages[n].height, pages[0].height);
    }
    // A join may change as much from one column to the next as the columns beside it
    // inside each page do (a hill's slope crosses it), and a little more for smoothing.
    const int tolerance = 24;
    // Colours weighed by their cover: a nearly clear pixel's colour shows nothing.
    auto step = [](const std::uint8_t* p, const std::uint8_t* q) {
        int most = std::abs(int(p[3]) - int(q[3]));
        for (int c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(p[c]) * p[3] - int(q[c]) * q[3]) / 255);
        return most;
    };
    for (int left = 0; left < 4; ++left)
        for (int right = 0; right < 4; ++right) {
            const Picture& a = pages[left];
            const Picture& b = pages[right];
            int seamRows = 0, firstRow = -1;
            for (int y = 0; y < a.height; ++y) {
                const int across = step(a.at(a.width - 1, y), b.at(0, y));
                const int inside = std::max(step(a.at(a.width - 2, y), a.at(a.width - 1, y)), step(b.at(0, y), b.at(1, y)));
                if (across <= inside + tolerance)
                    continue;
                if (firstRow < 0)
                    firstRow = y;
                ++seamRows;
            }
            EXPECT_EQ(seamRows, 0) << "page " << left + 1 << " then page " << right + 1 << ": " << seamRows
                                   << " rows change across the join, the first at y " << firstRow;
        }
}
