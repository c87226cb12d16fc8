/*
 * Passes tile and battle news to a subclass's hooks while the goal is in progress, and turns a
 * goal into XML attributes and back through its class's field table.
 */
#include "model/BaseGoal.h"

#include "globals/SaveNumbers.h"
#include "globals/StrConsts.h"

#include <pugixml.hpp>

namespace model {

BaseGoal::BaseGoal() : status(globals::StrConsts::questStatusInProgress) {}

bool BaseGoal::isInProgress() const
{
    return status == globals::StrConsts::questStatusInProgress;
}

void BaseGoal::updateByEncounter(const battle::BattleModel& battle)
{
    if (isInProgress())
        onEncounter(battle);
}

void BaseGoal::updateByTile(const MapTileModel& tile)
{
    if (isInProgress())
        onTile(tile);
}

const persistent::FieldTable& BaseGoal::fieldTable()
{
    static const persistent::FieldTable table{
        {"status", &BaseGoal::status},
    };
    return table;
}

void BaseGoal::saveToXml(pugi::xml_node element) const
{
    element.append_attribute("status") = status.c_str();
    // fields() is virtual, so a subclass's own fields are written too. "status" is skipped because
    // it has already gone out first.
    for (const persistent::Field& field : fields().sorted())
        if (field.name() != "status" && field.kind() != persistent::FieldKind::Persistent)
            element.append_attribute(field.name().c_str()) = field.text(*this).c_str();
}

void BaseGoal::loadFromXml(pugi::xml_node element)
{
    globals::SaveNumbers::readFields(*this, element);
    // Must follow readFields, since it checks the status text that call has just stored.
    status = globals::SaveNumbers::status(status);
}

}
