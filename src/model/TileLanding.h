#pragma once
#include <memory>

namespace model {

class MainModel;
class MapTileModel;
class MapUpdateResult;

// What one real step does on the tile the hero lands on: the reaper's coming, the news
// for quests and challenges, then the tile's kind, through a table from kind to
// handler. Made by the main model for one step; it fills the step's result and may
// start the lair or dungeon prompt, which answers later through the main model's events.
class TileLanding {
public:
    TileLanding(MainModel& model, MapUpdateResult& result, std::shared_ptr<MapTileModel> tile);

    // False when the step ends without a result (the tutorial's steps).
    bool resolve();

private:
    void _resolveKind();
    // One handler per tile kind (the table is in _resolveKind). Each answers whether
    // the tile is settled; an unsettled one, like a tile of no listed kind, may still
    // bring a monster by chance, or else saves.
    using Handler = bool (TileLanding::*)();
    bool _landOnChest();
    bool _landOnWell();
    bool _landOnDungeon();
    bool _landOnLair();
    bool _landOnTeleport();
    bool _landOnMerchant();
    bool _landOnRandom();
    bool _landOnDayNight();
    bool _landOnScroll();
    bool _landOnGuard();
    bool _landOnChallenge();
    bool _landOnBoss();
    // The random tile's outcome, drawn among those that fit the hero's health.
    void _resolveRandom();
    // A town, chest, well, buff or debuff tile saves; any other may bring a monster by
    // its danger, and saves when none comes.
    void _meetOrSave();

    // The prompts ask their yes/no question and answer through the main model's events.
    void _startLair();
    void _startDungeon();

    MainModel& _model;
    MapUpdateResult& _result;
    std::shared_ptr<MapTileModel> _tile;
};

}
