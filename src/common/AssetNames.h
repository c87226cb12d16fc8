#pragma once
#include <string>
#include <vector>

// The names of assets that the code asks for, kept in small tables beside the code
// that uses them, so `zarkwell-dev assets check` can list what the built assets lack.
// A table is registered from the .cpp of the class that uses the names:
//
//     static const AssetNames::Registration names("BattleScreen", {
//         {AssetKind::Texture, "battle/mid_layer"},
//         {AssetKind::Movement, "ATTACK_NORMAL", "hero"},
//         {AssetKind::FrameLabel, "STAKEHIT1", "hero", "ATTACK_NORMAL"},
//     });
//
// Keep it in a file the program links anyway (the class's own .cpp), or the linker
// may leave an unused table out.
enum class AssetKind { Texture, Atlas, DataSet, Armature, Movement, FrameLabel, BonePath, Font, Sound, TextKey };

struct AssetName {
    AssetKind kind;
    std::string name;
    // Movement, bone path: the armature; frame label: the armature, then the movement.
    std::string armature = {};
    std::string movement = {};
};

class AssetNames {
public:
    struct Table {
        std::string owner;  // the class or area that uses the names
        std::vector<AssetName> names;
    };

    struct Registration {
        Registration(std::string owner, std::vector<AssetName> names);
    };

    static const std::vector<Table>& tables();
    static void add(Table table);
    static const char* kindName(AssetKind kind);
};
