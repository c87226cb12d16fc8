#pragma once
#include "engine/core/Subscription.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace model {
class DungeonModel;
class MapUpdateResult;
}
namespace model::battle {
class BattleModel;
}

namespace dev {

// Plays the model as a player would, with no screen: throws the die, answers the lair
// and dungeon questions, fights with the battle model, rests, heals, buys, sells,
// equips, takes and cancels quests, runs dungeons, and saves where the screens would.
// Every `reloadEvery` turns it starts a fresh registry over the same storage folder,
// as a restart of the game would, and compares the whole state before and after.
//
// The game's draws come from a seeded engine::Random; the player's own choices from a
// second generator of the same seed, so a run repeats exactly.
class WorldAutoplay {
public:
    struct Options {
        unsigned turns = 1000;
        uint64_t seed = 1;
        std::filesystem::path appDir;
        std::filesystem::path storageDir;
        unsigned reloadEvery = 100;
    };
    struct Tally {
        unsigned turns = 0, battles = 0, deaths = 0, reloads = 0, mismatches = 0, dungeons = 0, errors = 0;
    };

    explicit WorldAutoplay(Options options);
    ~WorldAutoplay();

    Tally run();
    // The whole state a restart must bring back: the save document and the road files.
    static std::string snapshot();
    // The player's figures for the summary line.
    static unsigned heroLevel();
    static unsigned gold();
    static unsigned position();
    // The first difference of a mismatch, for the report.
    const std::string& firstMismatch() const { return _firstMismatch; }

private:
    void _start();
    void _turn();
    void _walk();
    void _handle(const std::shared_ptr<model::MapUpdateResult>& result, int depth = 0);
    void _handlePending();
    void _fight(const std::shared_ptr<model::battle::BattleModel>& battle);
    bool _fightOnly(model::battle::BattleModel& battle);
    void _runDungeon(const std::shared_ptr<model::DungeonModel>& run);
    void _visitTown();
    void _useMapPotion();
    void _equipBest();
    void _sellSurplus();
    void _reload();
    void _advanceHour(double hours);
    bool _chance(double p);
    static void _save();

    Options _options;
    Tally _tally;
    std::mt19937_64 _choices;
    std::deque<std::function<void()>> _pending; // answers of the model's questions
    std::string _firstMismatch;
    engine::Subscription _onLair;
    engine::Subscription _onDungeon;
};

}
