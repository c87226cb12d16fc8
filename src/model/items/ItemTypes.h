/*
 * Names the item types and equip slots as shared text constants; code compares these exact
 * spellings, and the slot constant Body reads "torso" while the consumables' type reads "use".
 */
#pragma once
#include <string>

namespace model::items {

// Item types and the wearer's equip slots.
struct ItemTypes {
    static inline const std::string Weapon = "weapon";
    static inline const std::string Shield = "shield";
    static inline const std::string Armor = "armor";
    static inline const std::string Use = "use";
    static inline const std::string All = "all";

    static inline const std::string RightHand = "rightHand";
    static inline const std::string LeftHand = "leftHand";
    static inline const std::string Body = "torso";
    static inline const std::string Head = "head";
};

}
