#pragma once
#include <memory>
#include <string>
#include <vector>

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

namespace model::challenges {

// A goal handed out by a challenge tile and held in `activeChallenges`: it succeeds
// (items and gold) or fails by its own rules. Saved by its qualified class name
// (ChallengeFactory) and its public fields.
//
// Once an entry has left "inProgress" it ignores further news, so a challenge that
// finished on a flight cannot later turn from success to failure.
class BaseChallenge {
public:
    virtual ~BaseChallenge() = default;

    std::string status; // "inProgress" when made
    std::vector<std::shared_ptr<items::Item>> rewardItems; // paid on success

    // News; ignored unless the challenge is in progress.
    void updateByEncounter(const battle::BattleModel& battle);
    void updateByTile(const MapTileModel& tile);
    // Any other news: no challenge reacts to it.
    virtual void update() {}

    virtual void fail();
    virtual void succeed();

    // The entry's attributes after `type`: "status", then the subclass's fields.
    virtual void saveToXml(pugi::xml_node element) const;
    // Copies every attribute that names a public field; a value out of range is an
    // engine::Error.
    void loadFromXml(pugi::xml_node element);

    virtual std::string name() const = 0;
    virtual std::string description() const = 0;
    virtual std::string progress() const = 0;

    // The class name without its package ("EscapeChallenge").
    virtual std::string questType() const = 0;
    // "model.challenges::" and the class name.
    std::string qualifiedName() const;
    // Gold of the hero's level's monster x 1.2, rounded; computed on every read.
    unsigned rewardGold() const;
    bool isInProgress() const;

    // The challenge a challenge tile hands out: a uniform pick among the five classes
    // of which the player holds no entry. The tile gives nothing at four, so there is
    // always a candidate; with none left this is an engine::Error.
    static std::shared_ptr<BaseChallenge> generateRandom();

protected:
    BaseChallenge();
    virtual void onEncounter(const battle::BattleModel& battle) {}
    virtual void onTile(const MapTileModel& tile) {}
    virtual bool setField(const std::string& name, const std::string& value);
};

}
