#pragma once
#include "base/persistent/FieldTable.h"

#include <string>

namespace pugi {
class xml_node;
}
namespace model::battle {
class BattleModel;
}

namespace model {

class MapTileModel;

// What quests and challenges have in common: a status, the news of tiles and battles,
// and their saved form. A goal is saved as "status" and then the rest of its field
// table; reading is strict, so a damaged or edited entry is refused rather than
// loading a wrapped or endless count.
//
// Once a goal has left "inProgress" it ignores further news: an entry that finished
// on a flight stays in its list until the next step, and must neither pay twice nor
// turn from success to failure.
class BaseGoal : public persistent::Reflectable {
public:
    std::string status; // "inProgress" when made

    // News; ignored unless the goal is in progress.
    void updateByEncounter(const battle::BattleModel& battle);
    void updateByTile(const MapTileModel& tile);

    virtual void fail() = 0;
    virtual void succeed() = 0;

    // The entry's attributes after `type`: "status", then the class's other fields in
    // name order.
    virtual void saveToXml(pugi::xml_node element) const;
    // Copies every attribute that names a field; others are ignored. A value out of
    // its field's range, or a status other than the three, is an engine::Error.
    void loadFromXml(pugi::xml_node element);

    bool isInProgress() const;

    // A subclass with saved fields of its own builds on this table.
    static const persistent::FieldTable& fieldTable();
    const persistent::FieldTable& fields() const override { return fieldTable(); }

protected:
    BaseGoal();
    virtual void onEncounter(const battle::BattleModel& battle) {}
    virtual void onTile(const MapTileModel& tile) {}
};

}
