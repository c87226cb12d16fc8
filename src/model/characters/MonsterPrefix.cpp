/*
 * Ties the names "maxLevel" and "name" to the fields of a prefix row.
 */
#include "model/characters/MonsterPrefix.h"

namespace model::characters {

const persistent::FieldTable& MonsterPrefix::fieldTable()
{
    static const persistent::FieldTable table{
        {"maxLevel", &MonsterPrefix::maxLevel},
        {"name", &MonsterPrefix::name},
    };
    return table;
}

}
