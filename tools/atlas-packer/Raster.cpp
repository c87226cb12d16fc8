/*
 * Turns SVG text into straight-alpha pixels, finds their visible bounds and writes pictures as
 * PNG. rasteriseSvg lets librsvg draw onto a cairo surface and converts the result into an Image,
 * the form trimTransparent and writePng take. Failures are thrown as std::runtime_error, and the
 * library objects are released by hand before each throw.
 */
#include "Raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace art {

Image rasteriseSvg(const std::string& svgText, const std::string& where)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()),
                                                   svgText.size(), &error);
    if (!handle) {
        std::string message = error ? error->message : "unreadable SVG";
        if (error)
            g_error_free(error);
        throw std::runtime_error(where + ": " + message);
    }
    gdouble w = 0, h = 0;
    // Sizes that cannot be turned into pixels, or that are below one pixel, are refused here,
    // before a surface is made from them.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1) {
        g_object_unref(handle);
        throw std::runtime_error(where + ": the SVG needs a width and a height in pixels");
    }
    Image image;
    // A fractional size is rounded, 99.6 to 100, and the viewport below uses the rounded size so
    // that the drawing fits the surface.
    image.width = int(std::lround(w));
    image.height = int(std::lround(h));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(image.width), double(image.height)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::string message = error ? error->message : "render failed";
        if (error)
            g_error_free(error);
        cairo_surface_destroy(surface);
        throw std::runtime_error(where + ": " + message);
    }
    // Cairo requires a flush before the surface memory is read directly, as drawing may still be
    // pending.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        // Cairo sets the distance between rows in bytes, so rows are found by stride and not by
        // width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            // Cairo keeps premultiplied ARGB in native byte order; textures want straight alpha.
            std::uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Alpha 0 would divide by zero, and at 255 both forms are equal. Adding a / 2 rounds
            // to nearest: a stored red of 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            std::uint8_t* out = &image.rgba[(std::size_t(y) * image.width + x) * 4];
            // A channel stored larger than its alpha would come out above 255 and wrap in the
            // cast, so it is capped.
            out[0] = std::uint8_t(r > 255 ? 255 : r);
            out[1] = std::uint8_t(g > 255 ? 255 : g);
            out[2] = std::uint8_t(b > 255 ? 255 : b);
            out[3] = std::uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

Trim trimTransparent(const Image& image)
{
    // The limits start inside out, so the first visible pixel sets all four. maxX stays at -1 only
    // when nothing is visible.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.alpha(x, y) != 0) {
                if (x < minX) minX = x;
                if (x > maxX) maxX = x;
                if (y < minY) minY = y;
                if (y > maxY) maxY = y;
            }
    if (maxX < 0)
        return {0, 0, 1, 1};
    // Both limits are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void writePng(const std::string& path, const Image& image)
{
    // These two settings are globals of stb_image_write, so they also hold for later PNG writes in
    // the same program.
    stbi_write_png_compression_level = 6;
    // Rows stored unfiltered: the file is no larger, and undoing the per-row filters
    // (mostly Paeth when the writer chooses) took most of the game's decoding time.
    stbi_write_force_png_filter = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
        throw std::runtime_error(path + ": cannot write PNG");
}

}
