#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
class xml_node;
}
namespace model {
class Player;
}

namespace globals {

// The save game "save/save.xml" in the storage folder: the player's whole state (its
// fields, the hero's base stats, the inventory, quests, challenges, effects and two
// fields of the main model) as one XML document, enciphered by Crypting. It is read
// once at start-up and written after almost every change of state.
//
// Nothing is written before a successful load or create, so a blank player never
// replaces a good save. An unreadable file is moved aside to
// "save/save.xml.<time>.bad" rather than destroyed; the last few such files are kept.
class SaveData {
public:
    static inline const std::string fileName = "save/save.xml";
    // The game writes a few tens of kilobytes; a larger file is damaged, not a game.
    static constexpr std::uintmax_t maxFileBytes = 16u << 20;
    // How many damaged saves are kept aside, newest first.
    static constexpr std::size_t keptDamagedSaves = 5;

    // Keeps the player and the file's place in the storage folder.
    void init(const std::shared_ptr<model::Player>& player);

    // Reads the file into the player; with no file, the new-game state. An unreadable
    // file is moved aside, logged, and its error passed on; so is an error in rebuilding
    // the state (the file then stays).
    void load();
    // Writes the whole state atomically. A write error is logged, not thrown, and the
    // player is told once that progress cannot be saved.
    void save();
    // The new-game state; writes nothing.
    void create();
    bool exists() const;
    void deleteSave();

    // The document and its reading, apart from the file (tools, tests, the fuzzer).
    std::string buildDocument() const;
    void readDocument(const std::string& text);

    // Largest stack read back for one consumable: a bigger count in a file is an error.
    static constexpr uint32_t maxStackCount = 1000000;

private:
    model::Player& _thePlayer() const;
    // The deciphered text as a document; a text without "savedata" is "incorrect xml".
    static std::unique_ptr<pugi::xml_document> _parse(const std::string& text);
    void _rebuild(const pugi::xml_document& document);
    void _readItems(const pugi::xml_node& root);
    void _readUseItems(const pugi::xml_node& root);
    void _readQuests(const pugi::xml_node& root);
    void _readChallenges(const pugi::xml_node& root);
    void _readEffects(const pugi::xml_node& root);
    void _readValues(const pugi::xml_node& root);
    void _moveAside();
    void _copyAside(const std::string& bytes);

    std::shared_ptr<model::Player> _player;
    std::filesystem::path _path;
    bool _isReady = false; // a load or create has succeeded
};

}
