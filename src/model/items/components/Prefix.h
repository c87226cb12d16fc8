#pragma once
#include "model/items/components/BaseItemComponent.h"

namespace model::items::components {

// A quality word that raises one stat of an item by a percentage ("keen": +50 %
// strength). valueHigh is both the raise and the gate in item generation.
class Prefix : public BaseItemComponent {
public:
    std::string namePrefix;   // localisation key and identity ("Sprefix_keen")
    std::string vesselType;   // the vessel type it fits; empty fits every type
    std::string modifierType; // stat key it raises
    double valueHigh = 0;     // the raise in percent
    double valueLow = 0;      // read, unused by the rules
    double chance = 0;        // read, unused by the rules

protected:
    bool setField(const std::string& name, const std::string& value) override;
};

}
