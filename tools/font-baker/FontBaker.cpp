/*
 * Bakes a set of characters from a font file into one texture page and a BMFont XML that describes
 * it. bakeFont works in passes: FreeType renders each character into a Glyph in memory,
 * stb_rect_pack finds the smallest page size tried that holds them all, and the page is then
 * painted while the XML lines are collected. The rectangles carry the index of their glyph, which
 * links packing to painting. With an outline, fill and border are kept as separate coverage maps
 * until painting blends them into colour.
 */
#include "FontBaker.h"

#include "engine/core/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace art {

// Decodes the text one code point at a time; the decoder moves i forward, which is why the loop
// has no step of its own. Undecodable sequences and control characters below 0x20 are dropped, so
// line breaks and tabs never ask for a glyph.
std::set<char32_t> charactersOf(const std::string& s)
{
    std::set<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = engine::utf8::next(s, i);
        if (cp != engine::utf8::invalid && cp >= 0x20)
            out.insert(cp);
    }
    return out;
}

namespace {

// One rendered glyph: a coverage bitmap for the fill and one for the outline.
struct Glyph {
    char32_t code = 0;
    int width = 0, height = 0;   // of the bitmap
    int left = 0, top = 0;       // bearing of the bitmap from the pen on the baseline
    // Pen movement in whole pixels, with the outline width already added.
    int advance = 0;
    std::vector<std::uint8_t> fill, border; // width x height each (border may be empty)
};

// Coverage of one rendered shape, one byte per pixel with rows packed tightly. It stays at zero
// size when rendering fails.
struct Bitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<std::uint8_t> pixels;
};

// Takes over the glyph: the conversion destroys the outline passed in and puts a bitmap glyph in
// its place, which is freed at the end. A caller that still needs the outline must pass a copy.
Bitmap renderGlyph(FT_Glyph glyph)
{
    Bitmap out;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
        return out;
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& b = bitmapGlyph->bitmap;
    out.width = int(b.width);
    out.height = int(b.rows);
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.pixels.resize(std::size_t(out.width) * out.height);
    // Copied row by row because FreeType's rows may be padded, so pitch can differ from width.
    for (int y = 0; y < out.height; ++y)
        std::copy(b.buffer + y * b.pitch, b.buffer + y * b.pitch + out.width, out.pixels.begin() + std::size_t(y) * out.width);
    FT_Done_Glyph(glyph);
    return out;
}

}

int bakeFont(const FontBakeOptions& options, const std::string& outBase)
{
    FT_Library library;
    if (FT_Init_FreeType(&library))
        throw std::runtime_error("FreeType did not start");
    FT_Face face;
    if (FT_New_Face(library, options.fontFile.c_str(), 0, &face))
        throw std::runtime_error(options.fontFile + ": cannot open the font");
    // A width of 0 tells FreeType to use the same size as the height.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(options.size));
    FT_Stroker stroker = nullptr;
    // The stroker exists only for a positive outline, and the glyph loop uses the pointer itself
    // to choose between the two ways of rendering.
    if (options.outline > 0) {
        FT_Stroker_New(library, &stroker);
        // The radius is in 26.6 fixed point, 64 units to the pixel: an outline of 3 becomes 192.
        FT_Stroker_Set(stroker, FT_Fixed(options.outline * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }

    std::vector<Glyph> glyphs;
    std::vector<std::string> missing;
    for (char32_t code : options.characters) {
        FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 means that the face has no glyph for the code. Such codes are gathered for a
        // single warning after the loop; a space is never listed.
        if (index == 0 && code != ' ') {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", unsigned(code));
            missing.push_back(name);
            continue;
        }
        // Embedded bitmaps are refused because the stroker needs a vector outline.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP))
            continue;
        Glyph g;
        g.code = code;
        // The advance is in 64ths of a pixel, and adding 32 rounds it to the nearest: 1000 is 15.6
        // pixels, and 1032 >> 6 = 16. The outline is added once although it widens the glyph on
        // both sides, so the borders of neighbours may overlap.
        g.advance = int((face->glyph->advance.x + 32) >> 6) + (options.outline > 0 ? options.outline : 0);
        FT_Glyph source;
        FT_Get_Glyph(face->glyph, &source);
        FT_Glyph fillGlyph;
        // renderGlyph consumes what it is given, so it gets a copy and the source stays usable for
        // the stroke below.
        FT_Glyph_Copy(source, &fillGlyph);
        Bitmap fill = renderGlyph(fillGlyph);
        if (stroker) {
            FT_Glyph strokeGlyph;
            FT_Glyph_Copy(source, &strokeGlyph);
            // The arguments 0 and 1 ask for the outside border and for the old glyph to be freed.
            // Rendered, that border covers the letter's body as well, not just a ring around it.
            FT_Glyph_StrokeBorder(&strokeGlyph, stroker, 0, 1);
            Bitmap border = renderGlyph(strokeGlyph);
            // The outline is the larger picture; the fill sits inside it at its bearing.
            g.width = border.width;
            g.height = border.height;
            g.left = border.left;
            g.top = border.top;
            g.border = border.pixels;
            g.fill.assign(border.pixels.size(), 0);
            for (int y = 0; y < fill.height; ++y)
                for (int x = 0; x < fill.width; ++x) {
                    // Moves a fill pixel into border coordinates. Left counts rightwards from the
                    // pen and top counts upwards from the baseline, hence the opposite order of
                    // the subtractions. With lefts of 2 and -1 and tops of 40 and 43, the fill
                    // lands 3 right and 3 down.
                    int bx = x + fill.left - border.left, by = border.top - fill.top + y;
                    // The two bitmaps are rounded to whole pixels separately, so fill pixels that
                    // would land outside the border bitmap are dropped.
                    if (bx >= 0 && by >= 0 && bx < g.width && by < g.height)
                        g.fill[std::size_t(by) * g.width + bx] = fill.pixels[std::size_t(y) * fill.width + x];
                }
        } else {
            g.width = fill.width;
            g.height = fill.height;
            g.left = fill.left;
            g.top = fill.top;
            g.fill = fill.pixels;
        }
        FT_Done_Glyph(source);
        glyphs.push_back(std::move(g));
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing)
            list += " " + m;
        std::fprintf(stderr, "zw-fontbake: %s lacks%s\n", options.fontFile.c_str(), list.c_str());
    }

    // Two empty pixels to the right of and below each glyph, so that texture filtering does not
    // pick up a neighbour.
    const int padding = 2;
    std::vector<stbrp_rect> rects(glyphs.size());
    int pageW = 0, pageH = 0;
    // Tries 256 x 128, 256 x 256, 512 x 256 and so on up to 4096 x 4096. The break leaves only the
    // inner loop; the test of pageW ends the outer one.
    for (int size = 256; size <= 4096 && !pageW; size *= 2) {
        for (auto [w, h] : {std::pair{size, size / 2}, std::pair{size, size}}) {
            // stb_rect_pack needs at least as many nodes as the page is wide to place rectangles
            // to the exact pixel.
            std::vector<stbrp_node> nodes(std::size_t(w) * 2);
            stbrp_context context;
            stbrp_init_target(&context, w, h, nodes.data(), int(nodes.size()));
            // Filled anew for every size, since a failed try has already written positions into
            // the rectangles.
            for (std::size_t i = 0; i < glyphs.size(); ++i)
                rects[i] = {int(i), glyphs[i].width + padding, glyphs[i].height + padding, 0, 0, 0};
            if (stbrp_pack_rects(&context, rects.data(), int(rects.size()))) {
                pageW = w;
                pageH = h;
                break;
            }
        }
    }
    if (!pageW)
        throw std::runtime_error("the glyphs do not fit into a 4096 x 4096 page");
    // The page ends where the last glyph's padding ends, not at the power of two: the
    // empty band would cost memory in every texture made from it.
    int usedW = 1, usedH = 1;
    for (const stbrp_rect& r : rects) {
        usedW = std::max(usedW, r.x + r.w);
        usedH = std::max(usedH, r.y + r.h);
    }
    pageW = std::min(pageW, usedW);
    pageH = std::min(pageH, usedH);

    const int ascender = int((face->size->metrics.ascender + 32) >> 6);
    // The outline adds height above and below the line, so it counts twice here but only once in
    // base, the distance from the top of the line down to the baseline.
    const int lineHeight = int((face->size->metrics.height + 32) >> 6) + options.outline * 2;
    const int base = ascender + options.outline;
    // Splits 0xRRGGBB: 0x1E140A gives 30, 20 and 10.
    const unsigned outR = (options.outlineColour >> 16) & 255, outG = (options.outlineColour >> 8) & 255,
                   outB = options.outlineColour & 255;

    std::vector<std::uint8_t> page(std::size_t(pageW) * pageH * 4, 0);
    std::ostringstream chars;
    for (const stbrp_rect& r : rects) {
        const Glyph& g = glyphs[std::size_t(r.id)];
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const std::size_t i = std::size_t(y) * g.width + x;
                const unsigned f = g.fill[i], b = g.border.empty() ? 0 : g.border[i];
                // The larger of the two coverages is the opacity; taking the maximum avoids
                // doubling where fill and border overlap.
                const unsigned a = std::max(f, b);
                std::uint8_t* p = &page[(std::size_t(r.y + y) * pageW + r.x + x) * 4];
                // White where the fill covers, the outline colour where only the border does.
                const unsigned t = a ? f * 255 / a : 255;
                // With f = 128, b = 255 and red 30, t is 128 and red becomes (255 * 128 + 30 *
                // 127) / 255 = 142. Without a border a equals f, so t is 255 and the pixel is pure
                // white with the coverage in alpha.
                p[0] = std::uint8_t((255 * t + outR * (255 - t)) / 255);
                p[1] = std::uint8_t((255 * t + outG * (255 - t)) / 255);
                p[2] = std::uint8_t((255 * t + outB * (255 - t)) / 255);
                p[3] = std::uint8_t(a);
            }
        // The padding is left out of the written width and height. yoffset runs down from the top
        // of the line: a base of 62 and a top of 43 give 19.
        chars << "    <char id=\"" << unsigned(g.code) << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\""
              << g.width << "\" height=\"" << g.height << "\" xoffset=\"" << g.left << "\" yoffset=\""
              << (base - g.top) << "\" xadvance=\"" << g.advance << "\" page=\"0\" chnl=\"15\"/>\n";
    }

    // Colour of fully transparent pixels: white, so filtering the edge of a white glyph stays white.
    for (std::size_t i = 0; i < page.size(); i += 4)
        if (page[i + 3] == 0 && options.outline == 0)
            page[i] = page[i + 1] = page[i + 2] = 255;

    std::filesystem::create_directories(std::filesystem::path(outBase).parent_path());
    const std::string pngName = std::filesystem::path(outBase).filename().string() + ".png";
    // Rows stored unfiltered: decoded at start-up in well under half the time.
    stbi_write_force_png_filter = 0;
    if (!stbi_write_png((outBase + ".png").c_str(), pageW, pageH, 4, page.data(), pageW * 4))
        throw std::runtime_error(outBase + ".png: cannot write");
    // Opened only after the PNG was written, so a failed image does not replace an existing XML.
    std::ofstream xml(outBase + ".xml");
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n  <info face=\"" << options.face << "\" size=\""
        << options.size << "\" bold=\"0\" italic=\"0\" outline=\"" << options.outline << "\"/>\n"
        << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << base << "\" scaleW=\"" << pageW
        << "\" scaleH=\"" << pageH << "\" pages=\"1\"/>\n  <pages>\n    <page id=\"0\" file=\"" << pngName
        << "\"/>\n  </pages>\n  <chars count=\"" << glyphs.size() << "\">\n" << chars.str() << "  </chars>\n</font>\n";

    // The stroker and the face belong to the library, so they are released before it.
    if (stroker)
        FT_Stroker_Done(stroker);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return int(glyphs.size());
}

}
