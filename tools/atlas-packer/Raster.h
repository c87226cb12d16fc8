#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace art {

// A straight-alpha RGBA picture, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
};

// The opaque part of a picture: where it sits inside the whole picture.
struct Trim {
    int x = 0, y = 0, width = 0, height = 0;
};

// Draws SVG text at its own design size (its width and height attributes) with
// librsvg and cairo, and returns it un-premultiplied. Throws naming `where`.
Image rasteriseSvg(const std::string& svgText, const std::string& where);

// The smallest rectangle holding every pixel with alpha above zero; an empty
// picture keeps a 1 x 1 corner so that every region has a size.
Trim trimTransparent(const Image& image);

// Writes a picture as PNG; throws on failure.
void writePng(const std::string& path, const Image& image);

}
