#pragma once
#include "model/items/components/BaseItemComponent.h"

#include <memory>

namespace model::items::components {

// A magic property of an item that fires in battle by chance. The rows of the data
// file are templates: every item gets its own clone with its own rolled chance and
// value. Artifacts with a battle power carry a fixed one without name or vessel type.
class Postfix : public BaseItemComponent {
public:
    // The three battle powers.
    static inline const std::string ChanceStun = "chanceStun";
    static inline const std::string ChanceHeal = "chanceHeal";
    static inline const std::string ChanceAbsorb = "chanceAbsorb";

    std::string name;       // localisation key and identity ("Spostfix_stun")
    std::string vesselType; // vessel type it fits
    std::string type;       // "chanceStun", "chanceHeal" or "chanceAbsorb"
    double chanceLow = 0, chanceHigh = 0; // bounds of the chance, percent
    double valueLow = 0, valueHigh = 0;   // bounds of the value
    double chance = 0;      // rolled chance, percent
    double value = 0;       // rolled value: stun rounds, heal percent; 1 for absorb

    // Rolls value, then chance: each a whole number between its bounds, both included.
    void init();
    std::shared_ptr<Postfix> clone() const;

    // The localised bonus line ("10% chance to stun for 2 rounds").
    std::string mainParam() const;
    // How much the property raises the item's gold value, in percent.
    double goldValuePercent() const;

    // Appends <postfix chance value name/>; a nameless (artifact) postfix writes "null".
    void saveToXml(pugi::xml_node parent) const override;

protected:
    bool setField(const std::string& name, const std::string& value) override;
};

}
