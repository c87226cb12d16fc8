// zw-fontbake FONT_FILE FACE SIZE OUTLINE OUT_BASE [TEXT_FILE...]
// Bakes printable ASCII, Latin-1 punctuation, the Russian alphabet and every
// character found in the given text files (the game's string tables).
#include "FontBaker.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// Gathers the characters to bake and hands them to bakeFont. They go into a set, so overlaps
// between the fixed ranges and the text files cost nothing. Exit codes: 0 for success, 1 for an
// error, 2 for too few arguments.
int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: zw-fontbake FONT_FILE FACE SIZE OUTLINE OUT_BASE [TEXT_FILE...]\n");
        return 2;
    }
    try {
        art::FontBakeOptions options;
        options.fontFile = argv[1];
        options.face = argv[2];
        // std::stoi throws on text that is not a number, which ends in the handler below with exit
        // code 1.
        options.size = std::stoi(argv[3]);
        options.outline = std::stoi(argv[4]);
        for (char32_t c = 0x20; c < 0x7F; ++c)
            options.characters.insert(c);
        // Starts at 0xA0 because 0x80 to 0x9F are control codes without a picture.
        for (char32_t c = 0xA0; c <= 0xFF; ++c)
            options.characters.insert(c);
        for (char32_t c = 0x410; c <= 0x44F; ++c)
            options.characters.insert(c);
        // The letters Ё and ё lie outside the Cyrillic range above; the rest are dashes, quotation
        // marks, the ellipsis, the numero sign and the bullet.
        for (char32_t c : {0x401, 0x451, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x201E, 0x2026, 0x2116, 0x2022})
            options.characters.insert(char32_t(c));
        for (int i = 6; i < argc; ++i) {
            // Binary mode passes the UTF-8 bytes to the decoder unchanged.
            std::ifstream in(argv[i], std::ios::binary);
            if (!in)
                throw std::runtime_error(std::string(argv[i]) + ": cannot read");
            std::stringstream text;
            text << in.rdbuf();
            for (char32_t c : art::charactersOf(text.str()))
                options.characters.insert(c);
        }
        int count = art::bakeFont(options, argv[5]);
        std::printf("zw-fontbake: %s: %d characters\n", argv[5], count);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zw-fontbake: %s\n", e.what());
        return 1;
    }
}
