/*
 * Turns an atlas back into one picture for checking by eye. The XML is scanned as plain text with
 * regular expressions, not parsed: the atlas element gives the image file, and the self-closing
 * region elements give names and rectangles. All regions are collected before cairo loads the
 * image, because their number sets the height of the page. One drawing context then paints the
 * cells row by row, and the finished page is written as PNG.
 */
#include "Sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

struct SheetRegion {
    std::string name;
    int x, y, w, h;
};

// Returns the text between the quotes after key, or an empty string when the element lacks it. The
// word boundary in front keeps a short key such as x from matching the end of a longer word. The
// key goes into the pattern as it is, so it must hold no regex characters.
std::string attribute(const std::string& element, const std::string& key)
{
    std::regex re("\\b" + key + "=\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(element, m, re) ? m[1].str() : std::string();
}

}

void drawSheet(const std::string& atlasXmlPath, const std::string& outPng)
{
    std::ifstream in(atlasXmlPath);
    if (!in)
        throw std::runtime_error(atlasXmlPath + ": cannot read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string xml = buffer.str();

    std::smatch m;
    if (!std::regex_search(xml, m, std::regex("<atlas[^>]*>")))
        throw std::runtime_error(atlasXmlPath + ": no <atlas> element");
    // The image name is taken relative to the folder of the XML, not to the working directory.
    auto imagePath = std::filesystem::path(atlasXmlPath).parent_path() / attribute(m[0].str(), "image");
    std::vector<SheetRegion> regions;
    std::regex regionRe("<region[^>]*/>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), regionRe); it != std::sregex_iterator(); ++it) {
        const std::string e = it->str();
        // A missing or non-numeric coordinate makes std::stoi throw, so a malformed region stops
        // the whole sheet.
        regions.push_back({attribute(e, "name"), std::stoi(attribute(e, "x")), std::stoi(attribute(e, "y")),
                           std::stoi(attribute(e, "width")), std::stoi(attribute(e, "height"))});
    }

    cairo_surface_t* atlas = cairo_image_surface_create_from_png(imagePath.c_str());
    // Cairo reports a failed load through the status of the returned surface, not through a null
    // pointer.
    if (cairo_surface_status(atlas) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(imagePath.string() + ": cannot read PNG");

    // Cells of one size; large pictures are scaled down into them.
    const int cell = 200, label = 28, columns = 8;
    // Rounds up to whole rows: 9 regions give (9 + 7) / 8 = 2. No regions give 0, which is raised
    // to 1 below so that the page has a height.
    const int rows = int(regions.size() + columns - 1) / columns;
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cell,
                                                       std::max(1, rows) * (cell + label));
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0x23 / 255.0, 0x1C / 255.0, 0x17 / 255.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const SheetRegion& r = regions[i];
        const double cx = double(i % columns) * cell, cy = double(i / columns) * (cell + label);
        cairo_set_source_rgb(cr, 0.2, 0.17, 0.14);
        cairo_rectangle(cr, cx + 4, cy + 4, cell - 8, cell - 8);
        cairo_fill(cr);
        // Fits the picture into 188 x 188 and never enlarges it. A 376 x 94 region gets min(1,
        // 0.5, 2) = 0.5 and is drawn 188 x 47, centred in the cell.
        const double scale = std::min(1.0, std::min((cell - 12.0) / r.w, (cell - 12.0) / r.h));
        cairo_save(cr);
        cairo_translate(cr, cx + (cell - r.w * scale) / 2, cy + (cell - r.h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, r.w, r.h);
        cairo_clip(cr);
        // Shifting the atlas by the region's corner puts that corner at the origin; the clip set
        // above hides the neighbouring regions. The restore below drops clip, scale and shift
        // before the label is drawn.
        cairo_set_source_surface(cr, atlas, -r.x, -r.y);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.95, 0.9, 0.7);
        // Long names keep their end, which tells the pictures of a folder apart.
        std::string text = r.name;
        cairo_text_extents_t ext;
        // Cuts one more byte off the front on each turn and measures again, dots included, until
        // the label is at most 194 wide.
        for (std::size_t keep = r.name.size(); keep > 4; --keep) {
            text = (keep < r.name.size() ? "..." : "") + r.name.substr(r.name.size() - keep);
            cairo_text_extents(cr, text.c_str(), &ext);
            if (ext.width <= cell - 6)
                break;
        }
        cairo_move_to(cr, cx + (cell - ext.width) / 2, cy + cell + 14);
        cairo_show_text(cr, text.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(page, outPng.c_str());
    cairo_surface_destroy(page);
    cairo_surface_destroy(atlas);
}

}
