// Reads arbitrary bytes as an atlas description, without a picture and over a 64 x 64
// one: a malformed description must end in an engine::Error, never a crash, and every
// region it accepts must lie inside the picture.
#include "FuzzPicture.h"
#include "FuzzSupport.h"

#include "engine/display/Texture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>

using namespace engine::display;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::bytesOf(data, size);
    try {
        TextureAtlas::imageNameOf(text, "fuzz.xml");
    } catch (const std::exception&) {
    }
    try {
        TextureAtlas bare(nullptr, text, "fuzz.xml");
        bare.names();
    } catch (const std::exception&) {
    }
    try {
        TextureAtlas atlas(fuzz::picture(), text, "fuzz.xml");
        for (const std::string& name : atlas.names()) {
            auto region = atlas.getTexture(name);
            const Rectangle& r = region->region();
            if (!(r.x >= 0 && r.y >= 0 && r.x + r.width <= 64 && r.y + r.height <= 64))
                std::abort();  // accepted a region outside the picture
        }
    } catch (const std::exception&) {
    }
    return 0;
}
