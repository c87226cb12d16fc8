#pragma once
#include <pugixml.hpp>

namespace persistent {

// A field value of a settings file that writes and reads its own XML form.
// The storage hands it the element named after its field.
class IXmlPersistent {
public:
    virtual ~IXmlPersistent() = default;
    virtual void loadFromXml(const pugi::xml_node& element) = 0;
    virtual void saveToXml(pugi::xml_node element) const = 0;
};

}
