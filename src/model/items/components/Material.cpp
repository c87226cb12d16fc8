/*
 * Sets a material's fields from its attributes and derives its texture name from name1.
 */
#include "model/items/components/Material.h"

namespace model::items::components {

std::string Material::textureName() const
{
    static const std::string prefix = "Smaterial_";
    // rfind with position 0 matches only at the start; a name1 without the prefix is returned
    // whole.
    return name1.rfind(prefix, 0) == 0 ? name1.substr(prefix.size()) : name1;
}

bool Material::setField(const std::string& name, const std::string& text)
{
    if (name == "name1")
        name1 = text;
    else if (name == "name2")
        name2 = text;
    else if (name == "value")
        value = toNumber(name, text);
    else
        return false;
    return true;
}

}
