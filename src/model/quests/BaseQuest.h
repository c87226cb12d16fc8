#pragma once
#include <memory>
#include <optional>
#include <string>

namespace pugi {
class xml_node;
}
namespace model::battle {
class BattleModel;
}
namespace model {
class MapTileModel;
}
namespace model::items {
class Item;
}

namespace model::quests {

// A goal the player holds in `activeQuests`: told about every tile landed on and every
// battle that ends, it reaches "success" and pays its reward. Entries are saved by
// their qualified class name (QuestFactory) and their public fields.
//
// Once an entry has left "inProgress" it ignores further news: an entry that finished
// on a flight stays in the list until the next step, and must not pay twice.
class BaseQuest {
public:
    virtual ~BaseQuest() = default;

    std::string status; // "inProgress" when made
    std::shared_ptr<items::Item> rewardItem; // paid on success; none before

    // News; ignored unless the quest is in progress.
    void updateByEncounter(const battle::BattleModel& battle);
    void updateByTile(const MapTileModel& tile);

    virtual std::shared_ptr<items::Item> getRewardItem();
    virtual void fail();
    virtual void succeed();

    // The entry's attributes after `type`: "status" and the subclass's own fields.
    virtual void saveToXml(pugi::xml_node element) const;
    // Copies every attribute that names a public field onto it; others are ignored.
    // A value out of range is an engine::Error.
    void loadFromXml(pugi::xml_node element);

    // Localised texts for the journal and the popups.
    virtual std::string name() const;
    virtual std::string description() const;
    virtual std::string progress() const;
    virtual bool isCancellable() const { return false; }

    // The class name without its package ("KillAnyMonstersQuest").
    virtual std::string questType() const = 0;
    // "model.quests::" and the class name: the `type` of the saved entry.
    std::string qualifiedName() const;
    // Gold of the hero's level's monster x 0.21, rounded; computed on every read until
    // the quest succeeds, and from then on the gold that was paid (a level gained
    // later must not change what the popup says was paid).
    unsigned rewardGold() const;

    bool isInProgress() const;

protected:
    BaseQuest();
    virtual void onEncounter(const battle::BattleModel& battle) {}
    virtual void onTile(const MapTileModel& tile) {}
    // One attribute of loadFromXml; false when the name is no field of the class.
    virtual bool setField(const std::string& name, const std::string& value);

private:
    std::optional<unsigned> _paidGold;
};

}
