#pragma once
#include "base/persistent/FieldTable.h"

#include <string>

namespace model::characters {

// One row of "assets/monsterPrefixes.xml": the name prefix of the monsters whose level
// is at most maxLevel (and above the row before). Read by field name.
class MonsterPrefix : public persistent::Reflectable {
public:
    unsigned maxLevel = 0;
    std::string name; // localisation key

    static const persistent::FieldTable& fieldTable();
    const persistent::FieldTable& fields() const override { return fieldTable(); }
};

}
