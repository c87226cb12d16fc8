/*
 * Ties the saved names of an effect to its members in one shared table.
 */
#include "model/Effect.h"

namespace model {

const persistent::FieldTable& Effect::fieldTable()
{
    static const persistent::FieldTable table{
        {"duration", &Effect::duration},
        {"effectType", &Effect::effectType},
        {"magnitude1", &Effect::magnitude1},
    };
    return table;
}

}
