/*
 * Places trimmed pictures on one page and describes the result as XML. packAtlas tries growing
 * page sizes through tryPack, copies the pixels, lets bleedEdges colour the transparent borders
 * and has cropToRegions cut the unused right and bottom. The rectangles from the successful try
 * serve both the copying and the crop. Each carries its input's index as id, which ties picture,
 * rectangle and region together. atlasXml should run on the finished atlas, since the crop changes
 * the page size it writes.
 */
#include "Packer.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace art {

static bool tryPack(const std::vector<PackInput>& inputs, int padding, int width, int height,
                    std::vector<stbrp_rect>& rects)
{
    // With at least as many nodes as the page is wide, stb_rect_pack does not have to round widths
    // up.
    std::vector<stbrp_node> nodes(std::size_t(width) * 2);
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), int(nodes.size()));
    // Clears the positions left by an earlier try on a smaller page.
    rects.assign(inputs.size(), {});
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        rects[i].id = int(i);
        // Padding is added at the right and bottom only. Neighbours end up at least that far
        // apart, while a picture may touch the page's left or top edge.
        rects[i].w = inputs[i].trim.width + padding;
        rects[i].h = inputs[i].trim.height + padding;
    }
    return stbrp_pack_rects(&context, rects.data(), int(rects.size())) == 1;
}

// One pass of colour bleeding over the page: every fully
// transparent pixel takes the mean colour of its visible neighbours.
static void bleedEdges(Image& page, int x0, int y0, int w, int h)
{
    // The area is widened by one pixel on each side and clamped to the page.
    const int xa = std::max(0, x0 - 1), ya = std::max(0, y0 - 1);
    const int xb = std::min(page.width, x0 + w + 1), yb = std::min(page.height, y0 + h + 1);
    std::vector<std::uint8_t> copy(page.rgba);
    for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x) {
            std::uint8_t* p = &page.rgba[(std::size_t(y) * page.width + x) * 4];
            if (p[3] != 0)
                continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= page.width || ny >= page.height)
                        continue;
                    const std::uint8_t* q = &copy[(std::size_t(ny) * page.width + nx) * 4];
                    // Filled pixels keep alpha 0, so they never count as visible here and the
                    // colour spreads by one pixel only.
                    if (q[3] == 0)
                        continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += q[c];
                    ++count;
                }
            // A pixel with no visible neighbour keeps its colour. Two neighbours with reds 200 and
            // 101 give 301 / 2 = 150.
            if (count)
                for (int c = 0; c < 3; ++c)
                    p[c] = std::uint8_t(sum[c] / count);
        }
}

// The page ends where its last region's padding ends: the packer's power-of-two page
// usually leaves a wide empty band at the bottom or the right, which would cost memory
// (and decoding time) in every texture made from it. Regions keep their places, and the
// page keeps every pixel next to a region, so nothing drawn from it changes.
static void cropToRegions(Image& page, const std::vector<stbrp_rect>& rects)
{
    // Starting from 1 keeps the page at least 1 x 1 when there are no rectangles.
    int right = 1, bottom = 1;
    for (const stbrp_rect& r : rects) {
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    right = std::min(right, page.width);
    bottom = std::min(bottom, page.height);
    if (right == page.width && bottom == page.height)
        return;
    // Rows lie end to end, so a narrower page moves the start of every row after the first and the
    // pixels must be copied row by row.
    std::vector<std::uint8_t> cropped(std::size_t(right) * bottom * 4);
    for (int y = 0; y < bottom; ++y) {
        const std::uint8_t* src = &page.rgba[std::size_t(y) * page.width * 4];
        std::copy(src, src + std::size_t(right) * 4, &cropped[std::size_t(y) * right * 4]);
    }
    page.rgba = std::move(cropped);
    page.width = right;
    page.height = bottom;
}

Atlas packAtlas(const std::vector<PackInput>& inputs, int padding)
{
    std::vector<stbrp_rect> rects;
    int width = 0, height = 0;
    // The sizes run 64 x 32, 64 x 64, 128 x 64 and so on, doubling the area each time, and the
    // first fit wins. One 60 x 40 picture with padding 2 needs 62 x 42: it fails on 64 x 32, fits
    // 64 x 64, and the page is later cropped to 62 x 42.
    for (int size = 64; size <= 4096 && !width; size *= 2) {
        for (auto [w, h] : {std::pair{size, size / 2}, std::pair{size, size}}) {
            if (h >= 32 && tryPack(inputs, padding, w, h, rects)) {
                width = w;
                height = h;
                break;
            }
        }
    }
    if (!width)
        throw std::runtime_error("the pictures do not fit into a 4096 x 4096 atlas");

    Atlas atlas;
    atlas.image.width = width;
    atlas.image.height = height;
    atlas.image.rgba.assign(std::size_t(width) * height * 4, 0);
    // Sized beforehand and filled by id, so regions follow the input order whatever order the
    // rectangles are in.
    atlas.regions.resize(inputs.size());
    for (const stbrp_rect& r : rects) {
        const PackInput& in = inputs[std::size_t(r.id)];
        Region& region = atlas.regions[std::size_t(r.id)];
        // A 100 x 100 picture whose visible part is 30 x 40 at (10, 20) gets width 30, height 40,
        // frameX 10, frameY 20 and a 100 x 100 frame.
        region = {in.name, r.x, r.y, in.trim.width, in.trim.height,
                  in.trim.x, in.trim.y, in.image.width, in.image.height};
        for (int y = 0; y < in.trim.height; ++y) {
            const std::uint8_t* src = &in.image.rgba[(std::size_t(in.trim.y + y) * in.image.width + in.trim.x) * 4];
            std::uint8_t* dst = &atlas.image.rgba[(std::size_t(r.y + y) * width + r.x) * 4];
            std::copy(src, src + std::size_t(in.trim.width) * 4, dst);
        }
    }
    // Bleeding waits until all pictures are copied, since it reads their edge pixels. The crop
    // keeps each rectangle's padding, and with it the colours just bled there.
    bleedEdges(atlas.image, 0, 0, width, height);
    cropToRegions(atlas.image, rects);
    return atlas;
}

// The quote is escaped as well because the results are written inside double-quoted attributes.
static std::string escapeXml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string atlasXml(const Atlas& atlas, const std::string& imageFile)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atlas image=\"" << escapeXml(imageFile)
        << "\" width=\"" << atlas.image.width << "\" height=\"" << atlas.image.height << "\">\n";
    for (const Region& r : atlas.regions)
        out << "  <region name=\"" << escapeXml(r.name) << "\" x=\"" << r.x << "\" y=\"" << r.y
            << "\" width=\"" << r.width << "\" height=\"" << r.height << "\" frameX=\"" << r.frameX
            << "\" frameY=\"" << r.frameY << "\" frameWidth=\"" << r.frameWidth << "\" frameHeight=\""
            << r.frameHeight << "\"/>\n";
    out << "</atlas>\n";
    return out.str();
}

}
