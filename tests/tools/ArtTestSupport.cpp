/*
 * Turns the files a build produced into plain structs that tests can assert on: atlas XML into
 * regions, PNG into RGBA bytes, WAV bytes into samples, UTF-8 text into code points. The readers
 * share no state, so they can be called in any order. Input that cannot be read gives an empty or
 * zeroed result, so callers check a size, a rate or a region list before relying on the rest. The
 * stb_image implementation is compiled here, which may happen in just one source file of a
 * program.
 */
#include "ArtTestSupport.h"

#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace arttest {

std::string appDir()
{
    return ZW_APP_DIR;
}

std::string toolPath(const std::string& name)
{
    return std::string(ZW_APP_DIR) + "/../tools/" + name;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

Picture readPng(const std::string& path)
{
    Picture picture;
    int channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file stores, which is the
    // pixel stride Picture::at counts on.
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data)
        return {};
    picture.rgba.assign(data, data + std::size_t(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

AtlasFile readAtlas(const std::string& xmlPath)
{
    AtlasFile atlas;
    pugi::xml_document doc;
    if (!doc.load_file(xmlPath.c_str()))
        return atlas;
    auto root = doc.child("atlas");
    atlas.image = root.attribute("image").as_string();
    atlas.width = root.attribute("width").as_int();
    atlas.height = root.attribute("height").as_int();
    for (auto r : root.children("region"))
        atlas.regions.push_back({r.attribute("name").as_string(), r.attribute("x").as_int(), r.attribute("y").as_int(),
                                 r.attribute("width").as_int(), r.attribute("height").as_int(),
                                 r.attribute("frameX").as_int(), r.attribute("frameY").as_int(),
                                 r.attribute("frameWidth").as_int(), r.attribute("frameHeight").as_int()});
    return atlas;
}

PcmSound parseWav(const std::string& b)
{
    PcmSound sound;
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
    };
    auto u16 = [&](std::size_t at) { return unsigned(std::uint8_t(b[at])) | unsigned(std::uint8_t(b[at + 1])) << 8; };
    // 44 bytes is the least a PCM file needs: 12 for the RIFF header, 24 for the format chunk and
    // 8 for the data chunk's header.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return sound;
    std::size_t at = 12;
    PcmSound header;
    // Samples are taken only once a PCM format chunk has filled the header with a rate and 16
    // bits; otherwise the walk runs out and the zeroed sound is returned.
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = u32(at + 4);
        if (id == "fmt " && u16(at + 8) == 1) {
            header.channels = int(u16(at + 10));
            header.rate = int(u32(at + 12));
            header.bits = int(u16(at + 22));
        } else if (id == "data" && header.rate && header.bits == 16 && at + 8 + size <= b.size()) {
            header.samples.resize(size / 2);
            // Dividing and multiplying by 2 drops an odd last byte: a size of 5 gives 2 samples
            // and copies 4 bytes.
            std::memcpy(header.samples.data(), b.data() + at + 8, size / 2 * 2);
            return header;
        }
        // RIFF pads odd chunks to an even length, so a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return sound;
}

std::set<char32_t> charactersOf(const std::string& s)
{
    std::set<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow. For 0xD0 0x96 one follows: 0xD0
        // & 0x1F is 0x10, shifted by 6 it is 0x400, and the 0x16 of the second byte makes U+0416.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += std::size_t(extra) + 1;
        out.insert(cp);
    }
    return out;
}

}
