#pragma once
#include <cstdint>
#include <set>
#include <string>

namespace art {

struct FontBakeOptions {
    std::string fontFile;
    std::string face;          // the name written into <info face>
    int size = 64;             // pixel size of the em
    int outline = 0;           // outline width in pixels; 0 = plain white glyphs
    std::uint32_t outlineColour = 0x1E140A;
    std::set<char32_t> characters;
};

// Bakes every character into one page and writes OUT_BASE.png and OUT_BASE.xml in
// the BMFont XML layout. Glyphs are white (the game tints them); the outline keeps
// its dark colour under any tint. Characters the face lacks are reported and skipped.
// Returns the number of characters baked.
int bakeFont(const FontBakeOptions& options, const std::string& outBase);

// Every character of a UTF-8 text.
std::set<char32_t> charactersOf(const std::string& utf8);

}
