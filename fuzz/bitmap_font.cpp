// Reads arbitrary bytes as a bitmap font description, without a picture and over a
// 64 x 64 one, then lays a text out in what it accepted: a malformed description must
// end in an engine::Error, never a crash.
#include "FuzzPicture.h"
#include "FuzzSupport.h"

#include "engine/display/BitmapFont.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <exception>

using namespace engine::display;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::bytesOf(data, size);
    try {
        BitmapFont bare(nullptr, text, "fuzz.xml");
    } catch (const std::exception&) {
    }
    try {
        auto font = std::make_shared<BitmapFont>(fuzz::picture(), text, "fuzz.xml");
        BitmapFont::registerFont(font, "Fuzz");
        TextField field(120, 40, "Ab <color='0xFF0000'>cd</color>\nЖ? 12 Wrap this line", "Fuzz", 12);
        field.setAutoScale(true);
        field.glyphs();
        field.textBounds();
        BitmapFont::unregisterFont("Fuzz");
    } catch (const std::exception&) {
        BitmapFont::unregisterFont("Fuzz");
    }
    return 0;
}
