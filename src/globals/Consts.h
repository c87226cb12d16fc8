#pragma once

// Numbers that several parts of the game share.
struct Consts {
    // The logical stage in points.
    static constexpr double stageWidth = 480;
    static constexpr double stageHeight = 320;
    // Width of one road shield on the map strip.
    static constexpr double shieldWidth = 120;
    // Road tiles between two checkpoints.
    static constexpr unsigned checkPointDistance = 10;
    // Health points worth one point of strength or defence.
    static constexpr double meleeDamageModifier = 12;
};
