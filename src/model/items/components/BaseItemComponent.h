#pragma once
#include <string>

namespace pugi {
class xml_node;
}

namespace model::items::components {

// A row of one of the item data files (a material, vessel, prefix or postfix). Rows
// are read once at start-up by ItemComponentsManager and never change afterwards;
// items refer to them (postfixes excepted: every item rolls its own copy).
class BaseItemComponent {
public:
    virtual ~BaseItemComponent() = default;

    // Copies every attribute onto the field of the same name: texts as they are,
    // numbers parsed, a bool present reads true. Unknown attributes are ignored;
    // a number that does not parse is an engine::Error naming the attribute.
    virtual void loadFromXml(const pugi::xml_node& element);
    // Appends this part's element to `parent`; only postfixes are saved, the others
    // throw "NotImplemented".
    virtual void saveToXml(pugi::xml_node parent) const;

protected:
    // One attribute; false when the name is no field of the part.
    virtual bool setField(const std::string& name, const std::string& value) = 0;

    static double toNumber(const std::string& name, const std::string& value);
};

}
