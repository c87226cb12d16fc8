#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The game's colours, named by what they are used for. Every screen takes its text
// colours from here, so one shade of gold is one shade of gold everywhere.
struct Palette {
    // The stage behind every screen, seen in the letterbox bars too.
    static constexpr uint32_t background = 0x231C17;
    // Dark brown ink of the texts printed on parchment (popups, quest rows, tile labels).
    static constexpr uint32_t parchmentInk = 0x312612;
    // Gold of the plain texts on wood and stone: stat lines, item names, tickers, speech.
    static constexpr uint32_t goldText = 0xE4D27A;
    // Cream of the outlined labels drawn over pictures: counts, names, HUD values, sheets.
    static constexpr uint32_t creamText = 0xFFFFBD;
    // A value that is better than the one it is compared with, and a bonus.
    static constexpr uint32_t better = 0x01CC33;
    // A value that is worse than the one it is compared with.
    static constexpr uint32_t worse = 0xFF3300;
    // The lines about magic: a magic item's line in lists, the shop's magic note, rewards.
    static constexpr uint32_t magic = 0x43C1D7;
    // The brighter blue of a magic item's name in its info popup.
    static constexpr uint32_t magicName = 0x33CCFF;
    // Artifacts' names and lines.
    static constexpr uint32_t artifact = 0xE0A3FF;
    // Prices in the shop.
    static constexpr uint32_t price = 0xFAF0C3;

    // The colour as a text field's colour tag writes it: "0xRRGGBB".
    static std::string tagValue(uint32_t colour)
    {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%06X", static_cast<unsigned>(colour & 0xFFFFFF));
        return hex;
    }
};
