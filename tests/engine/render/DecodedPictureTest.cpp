// Pictures decoded straight into the device's format hold the very pixels that
// SDL_image's reading and SDL's conversion give, whatever kind of PNG they come from.
#include "engine/render/DecodedPicture.h"
#include "fixtures/display/FixtureArt.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using engine::render::DecodedPicture;

namespace {

// What the plain way makes of the file: IMG_Load, then a conversion to ARGB8888.
std::vector<uint32_t> throughSdlImage(const std::string& path, int& w, int& h)
{
    // An unreadable file gives an empty vector, which expectSamePixels reports as a failure.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    w = argb->w;
    h = argb->h;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
    // Copied row by row because the surface's pitch may be wider than w * 4 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * w, static_cast<uint8_t*>(argb->pixels) + y * argb->pitch,
            static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(argb);
    return pixels;
}

// A PNG of the given colour type and depth, its samples made from the position.
void writeKind(const std::string& path, int colourType, int depth, bool transparentKey, bool interlaced = false)
{
    const int w = 7, h = 5;
    FILE* out = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, w, h, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // Entry 1 is (16, 246, 5) and entry 15 is (240, 120, 75), so the values fit a byte and no
        // two entries are alike.
        for (int i = 0; i < 16; ++i)
            palette.push_back({static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    // For a palette these are the alphas of entries 0 to 3, and the remaining twelve stay opaque.
    // Other colour types pass a count of 0 and use the key instead.
    std::vector<png_byte> alphas = {0, 128, 255, 40};
    png_color_16 key{};
    key.index = 3;
    key.gray = 3;
    key.red = key.green = key.blue = 3;
    if (transparentKey)
        png_set_tRNS(png, info, alphas.data(), colourType == PNG_COLOR_TYPE_PALETTE ? 4 : 0, &key);
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGBA ? 4 : colourType == PNG_COLOR_TYPE_RGB ? 3
        : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
    const int bytesPerSample = depth == 16 ? 2 : 1;
    // For rgba16 this is 7 * 4 * 2 = 56 bytes.
    std::vector<png_byte> row(static_cast<std::size_t>(w * channels * bytesPerSample));
    // libpng returns 7 for Adam7 and expects the full picture once per pass, choosing itself which
    // pixels belong to it. The rows depend only on the position, so each pass supplies the same
    // data.
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < h; ++y) {
            // Palette samples are indices and must stay below the 16 entries; the others wrap
            // within a byte.
            for (int i = 0; i < w * channels * bytesPerSample; ++i)
                row[i] = static_cast<png_byte>(colourType == PNG_COLOR_TYPE_PALETTE ? (i + y) % 16 : (i * 37 + y * 11) % 256);
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// Compares one file decoded both ways. A failed ASSERT leaves only this function, so the calling
// test goes on to its next file. The sizes are checked before the pixels because the loop indexes
// both buffers with one counter.
void expectSamePixels(const std::string& path)
{
    int w = 0, h = 0;
    const auto expected = throughSdlImage(path, w, h);
    ASSERT_FALSE(expected.empty()) << path;
    DecodedPicture picture = DecodedPicture::fromFile(path);
    ASSERT_TRUE(picture.ok()) << picture.error;
    ASSERT_EQ(picture.width, w) << path;
    ASSERT_EQ(picture.height, h) << path;
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(picture.pixels[i], expected[i]) << path << " pixel " << i;
}

}

TEST(DecodedPicture, EveryKindOfPngGivesThePlainPixels)
{
    const std::string dir = fixtures::freshDir("decoded-picture");
    struct Case {
        const char* name;
        int colourType, depth;
        bool key;
    };
    for (const Case& c : {Case{"rgba8", PNG_COLOR_TYPE_RGBA, 8, false}, Case{"rgba16", PNG_COLOR_TYPE_RGBA, 16, false},
             Case{"rgb8", PNG_COLOR_TYPE_RGB, 8, false}, Case{"rgb8-key", PNG_COLOR_TYPE_RGB, 8, true},
             Case{"palette", PNG_COLOR_TYPE_PALETTE, 8, false}, Case{"palette-alpha", PNG_COLOR_TYPE_PALETTE, 8, true},
             Case{"grey", PNG_COLOR_TYPE_GRAY, 8, false}, Case{"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false}}) {
        const std::string path = dir + "/" + c.name + ".png";
        writeKind(path, c.colourType, c.depth, c.key);
        SCOPED_TRACE(c.name);
        expectSamePixels(path);
    }
    // Interlaced, decoded into a buffer that held another picture: every pixel is set.
    DecodedPicture::clearShelf();
    // White and of the same 7 by 5 size, so the recycled buffer fits the next picture and a pixel
    // that the interlaced decoding missed would stay white.
    fixtures::writePng(dir + "/white.png", 7, 5, [](int, int) { return 0xFFFFFFFFu; });
    DecodedPicture::fromFile(dir + "/white.png").recycle();
    writeKind(dir + "/interlaced.png", PNG_COLOR_TYPE_RGBA, 8, false, true);
    expectSamePixels(dir + "/interlaced.png");
}

TEST(DecodedPicture, TheShippedPicturesGiveThePlainPixels)
{
    const std::filesystem::path media = std::filesystem::path(ZW_APP_DIR) / "assets/media";
    ASSERT_TRUE(std::filesystem::is_directory(media)) << media;
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(media))
        if (entry.path().extension() == ".png") {
            expectSamePixels(entry.path().string());
            ++checked;
        }
    // Guards against passing with an almost empty folder, where hardly a picture would be
    // compared.
    EXPECT_GT(checked, 10);
}

TEST(DecodedPicture, BrokenFilesAreNamedAndBuffersAreReused)
{
    const std::string dir = fixtures::freshDir("decoded-broken");
    // The length is given because the text holds zero bytes: 8 of signature, 4 of chunk length
    // (13) and 4 of chunk name make 16. The file ends before the header's data.
    fixtures::writeText(dir + "/cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    for (const std::string name : {"cut.png", "absent.png"}) {
        DecodedPicture picture = DecodedPicture::fromFile(dir + "/" + name);
        EXPECT_FALSE(picture.ok());
        EXPECT_NE(picture.error.find(name), std::string::npos) << picture.error;
    }
    // Compressed bytes changed in the middle: the chunk's check refuses the picture.
    fixtures::writePng(dir + "/damaged.png", 64, 64, [](int x, int y) { return 0xFF000000u | (x * 3 << 8) | y; });
    {
        std::fstream file(dir + "/damaged.png", std::ios::in | std::ios::out | std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto idat = std::string(bytes.begin(), bytes.end()).find("IDAT");
        ASSERT_NE(idat, std::string::npos);
        // Skips the 4 letters of the chunk name and lands 20 bytes inside the compressed data.
        const std::size_t at = idat + 4 + 20;
        ASSERT_LT(at, bytes.size());
        file.seekp(static_cast<std::streamoff>(at));
        // XOR with a non-zero value is certain to change the byte, so the stored CRC no longer
        // matches.
        file.put(static_cast<char>(bytes[at] ^ 0x5A));
    }
    DecodedPicture damaged = DecodedPicture::fromFile(dir + "/damaged.png");
    EXPECT_FALSE(damaged.ok());
    EXPECT_NE(damaged.error.find("damaged.png"), std::string::npos) << damaged.error;

    DecodedPicture::clearShelf();
    fixtures::writePng(dir + "/a.png", 64, 64, [](int x, int y) { return 0xFF000000u | (x << 8) | y; });
    DecodedPicture first = DecodedPicture::fromFile(dir + "/a.png");
    // Kept only to compare addresses; once first is recycled, the memory must not be read through
    // this pointer.
    const uint32_t* memory = first.pixels.data();
    first.recycle();
    // 16384 bytes, the one buffer: the shelf was cleared above, so nothing else is counted.
    EXPECT_EQ(DecodedPicture::shelvedBytes(), 64u * 64u * 4u);
    DecodedPicture second = DecodedPicture::fromFile(dir + "/a.png");
    EXPECT_EQ(second.pixels.data(), memory) << "the buffer was not reused";
    EXPECT_EQ(DecodedPicture::shelvedBytes(), 0u);
    // Index 65 is x = 1, y = 1 in rows of 64, which gives 0xFF000000 | 1 << 8 | 1.
    EXPECT_EQ(second.pixels[65], 0xFF000101u);
}
