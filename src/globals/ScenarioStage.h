#pragma once

namespace globals {

// The names of the tutorial's 28 stages, in their order. The names are what the
// tracker's `stageName` holds and what the developer tools print; the screens, the
// overlay and the model's tutorial rules name a stage only through these.
struct ScenarioStage {
    static constexpr const char* map1 = "map1";
    static constexpr const char* map2 = "map2";
    static constexpr const char* map3 = "map3";
    static constexpr const char* map4 = "map4";
    static constexpr const char* map5 = "map5";
    static constexpr const char* map6 = "map6";
    static constexpr const char* map7 = "map7";
    static constexpr const char* map8 = "map8";
    static constexpr const char* quests1 = "quests1";
    static constexpr const char* map9 = "map9";
    static constexpr const char* inventory1 = "inventory1";
    static constexpr const char* inventory2 = "inventory2";
    static constexpr const char* inventory3 = "inventory3";
    static constexpr const char* inventory4 = "inventory4";
    static constexpr const char* inventory5 = "inventory5";
    static constexpr const char* map10 = "map10";
    static constexpr const char* map11 = "map11";
    static constexpr const char* battle1 = "battle1";
    static constexpr const char* battle2 = "battle2";
    static constexpr const char* battle3 = "battle3";
    static constexpr const char* battle4 = "battle4";
    static constexpr const char* battle5 = "battle5";
    static constexpr const char* battle6 = "battle6";
    static constexpr const char* map12 = "map12";
    static constexpr const char* map13 = "map13";
    static constexpr const char* map14 = "map14";
    static constexpr const char* map15 = "map15";
    static constexpr const char* town1 = "town1";
};

}
