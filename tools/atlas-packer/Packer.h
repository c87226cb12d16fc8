#pragma once
#include "Raster.h"

#include <string>
#include <vector>

namespace art {

// One picture to pack: the whole rasterised picture and its opaque part.
struct PackInput {
    std::string name;
    Image image;
    Trim trim;
};

// Where a picture landed: x, y, width, height in the atlas (the trimmed part), and
// frameX, frameY, frameWidth, frameHeight as the atlas XML describes them.
struct Region {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
};

struct Atlas {
    Image image;
    std::vector<Region> regions; // in input order
};

// Packs the trimmed pictures with stb_rect_pack into the smallest power-of-two page
// (up to 4096 square) that holds them all, `padding` pixels apart, and then cuts the
// page off where the last picture's padding ends. Transparent pixels next to a picture
// take its edge colours, so filtering draws no dark fringe.
Atlas packAtlas(const std::vector<PackInput>& inputs, int padding = 2);

// The atlas XML shared with the game: <atlas image=...><region .../></atlas>.
std::string atlasXml(const Atlas& atlas, const std::string& imageFile);

}
