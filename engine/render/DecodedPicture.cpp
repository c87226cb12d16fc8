#include "engine/render/DecodedPicture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

namespace engine::render {

namespace {

// The shelf keeps a couple of buffers of ordinary pictures; those of the big atlas
// pages go back to the system at once, since while they waited on the shelf they
// would add to the peak of memory at start-up, pixels beside textures.
constexpr std::size_t shelfLimit = 2;
constexpr std::size_t shelvedPixelsLimit = 1u << 18;  // 1 MiB

std::mutex& shelfMutex()
{
    static std::mutex m;
    return m;
}

std::vector<PixelBuffer>& shelf()
{
    static std::vector<PixelBuffer> buffers;
    return buffers;
}

PixelBuffer takeBuffer(std::size_t pixels)
{
    std::lock_guard lock(shelfMutex());
    auto& buffers = shelf();
    // The smallest buffer that holds the picture, so big ones stay for big pictures.
    auto best = buffers.end();
    for (auto it = buffers.begin(); it != buffers.end(); ++it)
        if (it->capacity() >= pixels && (best == buffers.end() || it->capacity() < best->capacity()))
            best = it;
    if (best == buffers.end())
        return {};
    PixelBuffer buffer = std::move(*best);
    buffers.erase(best);
    return buffer;
}

struct ByteReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<ByteReader*>(png_get_io_ptr(png));
    if (reader->offset + length > reader->size)
        png_error(png, "the file ends early");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

void onError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message ? message : "unreadable";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool isPng(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

DecodedPicture throughSdlImage(const std::vector<unsigned char>& bytes, const std::string& name)
{
    DecodedPicture picture;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (!argb) {
        picture.error = "cannot read the picture " + name;
        return picture;
    }
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w),
            static_cast<const unsigned char*>(argb->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch),
            static_cast<std::size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return picture;
}

}

namespace {

bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Read at the file's size in one go: growing the buffer as it fills would hold
    // up to twice the file on every worker at once, beside the pixels.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
            bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    } else {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return true;
}

}

DecodedPicture DecodedPicture::fromFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes)) {
        DecodedPicture picture;
        picture.error = "cannot read the picture " + path;
        return picture;
    }
    if (!isPng(bytes))
        return throughSdlImage(bytes, path);
    return fromPngBytes(bytes, path);
}

namespace {

// Everything the libpng reading changes lives here, reached through a pointer, so a
// jump back from an error finds it as it was left.
struct PngRead {
    ByteReader reader;
    PixelBuffer pixels;
    // Memory given to decode into, of this size, instead of `pixels`.
    uint32_t* target = nullptr;
    png_uint_32 targetWidth = 0, targetHeight = 0;
    std::size_t targetPitch = 0;
    std::vector<png_bytep> rows;
    std::string error;
    png_uint_32 width = 0, height = 0;
};

bool readPng(png_structp png, png_infop info, PngRead* read)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &read->reader, readBytes);
    // The chunks' CRC already guards the compressed bytes; zlib's own checksum of the
    // inflated ones would only say the same again, and it costs a good share of the decoding.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    read->width = png_get_image_width(png, info);
    read->height = png_get_image_height(png, info);
    if (read->width == 0 || read->height == 0 || read->width > 16384 || read->height > 16384)
        png_error(png, "the picture is too large");
    // What SDL_image and SDL's conversion would make of it, in one pass: 8 bits a
    // channel, grey and palettes expanded, transparency as alpha, opaque where none,
    // bytes in memory B, G, R, A (ARGB8888 on a little-endian machine).
    const int colourType = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(read->width) * 4)
        png_error(png, "unexpected row size");
    read->rows.resize(read->height);
    if (read->target) {
        if (read->width != read->targetWidth || read->height != read->targetHeight)
            png_error(png, "the picture changed size");
        for (png_uint_32 y = 0; y < read->height; ++y)
            read->rows[y] = reinterpret_cast<png_bytep>(read->target) + static_cast<std::size_t>(y) * read->targetPitch;
    } else {
        const std::size_t count = static_cast<std::size_t>(read->width) * read->height;
        read->pixels = takeBuffer(count);
        read->pixels.resize(count);
        for (png_uint_32 y = 0; y < read->height; ++y)
            read->rows[y] = reinterpret_cast<png_bytep>(read->pixels.data() + static_cast<std::size_t>(y) * read->width);
    }
    png_read_image(png, read->rows.data());
    png_read_end(png, nullptr);
    return true;
}

}

DecodedPicture DecodedPicture::fromPngBytes(const std::vector<unsigned char>& bytes, const std::string& name)
{
    DecodedPicture picture;
    auto read = std::make_unique<PngRead>();
    read->reader = {bytes.data(), bytes.size()};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read->error, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        picture.error = "cannot read the picture " + name + ": out of memory";
        return picture;
    }
    const bool ok = readPng(png, info, read.get());
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        picture.error = "cannot read the picture " + name + ": " + read->error;
        DecodedPicture{0, 0, std::move(read->pixels), {}}.recycle();
        return picture;
    }
    picture.width = static_cast<int>(read->width);
    picture.height = static_cast<int>(read->height);
    picture.pixels = std::move(read->pixels);
    return picture;
}

std::string DecodedPicture::decodeInto(const std::string& path, uint32_t* pixels, int width, int height, int pitchBytes)
{
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes))
        return "cannot read the picture " + path;
    if (!isPng(bytes)) {
        DecodedPicture picture = throughSdlImage(bytes, path);
        if (!picture.ok())
            return picture.error;
        if (picture.width != width || picture.height != height)
            return "cannot read the picture " + path + ": the picture changed size";
        for (int y = 0; y < height; ++y)
            std::memcpy(reinterpret_cast<unsigned char*>(pixels) + static_cast<std::size_t>(y) * pitchBytes,
                picture.pixels.data() + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width) * 4);
        return {};
    }
    auto read = std::make_unique<PngRead>();
    read->reader = {bytes.data(), bytes.size()};
    read->target = pixels;
    read->targetWidth = static_cast<png_uint_32>(width);
    read->targetHeight = static_cast<png_uint_32>(height);
    read->targetPitch = static_cast<std::size_t>(pitchBytes);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read->error, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "cannot read the picture " + path + ": out of memory";
    }
    const bool ok = readPng(png, info, read.get());
    png_destroy_read_struct(&png, &info, nullptr);
    return ok ? std::string() : "cannot read the picture " + path + ": " + read->error;
}

void DecodedPicture::recycle()
{
    if (pixels.capacity() == 0)
        return;
    if (pixels.capacity() > shelvedPixelsLimit) {
        pixels = {};
        return;
    }
    std::lock_guard lock(shelfMutex());
    auto& buffers = shelf();
    buffers.push_back(std::move(pixels));
    pixels = {};
    if (buffers.size() > shelfLimit) {
        // Let the smallest go.
        auto smallest = std::min_element(buffers.begin(), buffers.end(),
            [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
        buffers.erase(smallest);
    }
}

std::size_t DecodedPicture::shelvedBytes()
{
    std::lock_guard lock(shelfMutex());
    std::size_t bytes = 0;
    for (const auto& b : shelf())
        bytes += b.capacity() * 4;
    return bytes;
}

void DecodedPicture::clearShelf()
{
    std::lock_guard lock(shelfMutex());
    shelf().clear();
}

}
