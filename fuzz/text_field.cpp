// Lays out arbitrary text (UTF-8 with colour tags) in a text field: broken UTF-8, broken
// or unbalanced tags and any box size must give a layout, never a crash or a hang.
// The first four bytes choose the options, the box and the size; the rest is the text.
#include "FuzzSupport.h"

#include "engine/display/BitmapFont.h"
#include "engine/display/TextField.h"

#include <cstdlib>
#include <string>

using namespace engine::display;

namespace {

// A font without a picture (layout needs none): Latin and digits, some Cyrillic, '?',
// a blank without ink and two kerning pairs.
void registerFontOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::string xml = "<font><info face='Fuzz' size='16'/><common lineHeight='20' base='16' scaleW='256' "
                      "scaleH='256' pages='1'/><chars>";
    auto add = [&](int id, int width, int advance) {
        xml += "<char id='" + std::to_string(id) + "' x='0' y='0' width='" + std::to_string(width) +
            "' height='" + std::to_string(width ? 16 : 0) + "' xoffset='1' yoffset='2' xadvance='" +
            std::to_string(advance) + "' page='0' chnl='15'/>";
    };
    add(' ', 0, 6);
    for (int c = 33; c < 127; ++c)
        add(c, 10, 12);
    for (int c = 0x410; c < 0x450; ++c)
        add(c, 12, 14);
    xml += "</chars><kernings><kerning first='65' second='86' amount='-2'/>"
           "<kerning first='84' second='111' amount='-1'/></kernings></font>";
    BitmapFont::registerFont(std::make_shared<BitmapFont>(nullptr, xml, "fuzz font"), "Fuzz");
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    registerFontOnce();
    if (size < 4)
        return 0;
    const uint8_t flags = data[0];
    const float width = static_cast<float>(data[1]) * 2;
    const float height = static_cast<float>(data[2]);
    const float fontSize = static_cast<float>(data[3] % 64);
    TextField field(width, height, fuzz::bytesOf(data + 4, size - 4), "Fuzz", fontSize, 0x123456);
    field.setAutoScale(flags & 1);
    field.setKerning(flags & 2);
    field.setHAlign(static_cast<HAlign>((flags >> 2) % 3));
    field.setVAlign(static_cast<VAlign>((flags >> 4) % 3));
    const auto& glyphs = field.glyphs();
    for (const auto& g : glyphs) {
        if (!g.ch)
            std::abort();
    }
    field.textBounds();
    field.numLines();
    field.effectiveFontSize();
    const std::string plain = field.plainText();
    if (plain.size() > size)
        std::abort();
    return 0;
}
