#pragma once
#include "model/items/components/BaseItemComponent.h"

namespace model::items::components {

// What an item is made of: gives the item its stat points and the "{material}" part
// of its texture names.
class Material : public BaseItemComponent {
public:
    std::string name1; // key of the weapon and shield form; the material's identity
    std::string name2; // key of the armour form ("Smaterial_1" ...)
    double value = 0;  // stat points

    // name1 without its leading "Smaterial_": "rusty_iron", "iron" ...
    std::string textureName() const;

protected:
    bool setField(const std::string& name, const std::string& value) override;
};

}
