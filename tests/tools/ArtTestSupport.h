#pragma once
// Readers the asset pipeline's tests share: atlas and font descriptions, PNG pages,
// WAV samples and the files the build wrote into the application folder.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace arttest {

std::string appDir();                 // the build's application folder
std::string toolPath(const std::string& name); // a pipeline program of this build
std::string readFile(const std::string& path);

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};
Picture readPng(const std::string& path); // empty picture when unreadable

struct AtlasRegion {
    std::string name;
    int x, y, width, height, frameX, frameY, frameWidth, frameHeight;
};
struct AtlasFile {
    std::string image;
    int width = 0, height = 0;
    std::vector<AtlasRegion> regions;
};
AtlasFile readAtlas(const std::string& xmlPath);

struct PcmSound {
    int rate = 0, channels = 0, bits = 0;
    std::vector<std::int16_t> samples;
};
PcmSound parseWav(const std::string& bytes); // rate 0 when not a PCM WAV

std::set<char32_t> charactersOf(const std::string& utf8);

}
