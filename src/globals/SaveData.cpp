/*
 * Turns the player's state into one encrypted XML document and back. save builds the text and
 * replaces the file; load reads, decrypts and parses it, then rebuilds the player section by
 * section. init must come first, and _isReady holds save back until create or a complete rebuild
 * has given a whole state. A file that cannot be read or parsed is moved aside, one whose contents
 * do not fit the game is copied aside, and in both cases the error goes on to the caller.
 */
#include "globals/SaveData.h"

#include "Game.h"
#include "common/Crypting.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Xml.h"
#include "globals/SaveNumbers.h"
#include "globals/SaveValues.h"
#include "globals/StorageHealth.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/challenges/BaseChallenge.h"
#include "model/challenges/ChallengeFactory.h"
#include "model/characters/Hero.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "model/quests/BaseQuest.h"
#include "model/quests/MonumentalQuest.h"
#include "model/quests/QuestFactory.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

namespace globals {

namespace {

void addValue(pugi::xml_node values, const char* name, const std::string& value)
{
    pugi::xml_node node = values.append_child("value");
    node.append_attribute("name") = name;
    node.append_attribute("value") = value.c_str();
}

// Quests and challenges are saved alike: their qualified class name as `type`, then the
// goal's own attributes; reading makes the class by that name and copies the rest.
template <class List>
void writeGoals(pugi::xml_node parent, const char* element, const List& goals)
{
    for (const auto& goal : goals) {
        pugi::xml_node node = parent.append_child(element);
        node.append_attribute("type") = goal->qualifiedName().c_str();
        goal->saveToXml(node);
    }
}

// The factory gets the saved class name, and the new goal then takes its own attributes from the
// same node. Goals are added to the list, so the caller must have emptied it.
template <class Factory, class List>
void readGoals(const pugi::xml_node& parent, const char* element, List& goals)
{
    for (pugi::xml_node node : parent.children(element)) {
        auto goal = Factory::create(node.attribute("type").value());
        goal->loadFromXml(node);
        goals.push_back(goal);
    }
}

// Accepts the five types named here and whatever isStatEffect recognises, so an effect type from
// the file that the game does not know is refused on loading.
bool isKnownEffect(const std::string& type)
{
    using model::EffectTypes;
    for (const std::string* known : {&EffectTypes::IceDice, &EffectTypes::StoneDice, &EffectTypes::AcidDice,
             &EffectTypes::FlameDice, &EffectTypes::Stun})
        if (type == *known)
            return true;
    return EffectTypes::isStatEffect(type);
}

}

void SaveData::init(const std::shared_ptr<model::Player>& player)
{
    _player = player;
    _path = engine::io::Folders::instance().inStorage(fileName);
    // Until a game is created or loaded, save does nothing, so calling it early cannot overwrite
    // the existing file with an unfinished state.
    _isReady = false;
}

model::Player& SaveData::_thePlayer() const
{
    if (!_player)
        throw engine::Error("SaveData: init was not called");
    return *_player;
}

// --- writing ---

std::string SaveData::buildDocument() const
{
    model::Player& player = _thePlayer();
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("savedata");

    pugi::xml_node values = root.append_child("values");
    // Game::mainModel may be null, so it is passed as a pointer. Health is the slot that
    // _readValues fills while loading; writing leaves it empty.
    const SaveValues::State state{player, Game::mainModel.get(), std::nullopt};
    for (const SaveValues::Value& value : SaveValues::table())
        addValue(values, value.name, value.write(state));

    pugi::xml_node items = root.append_child("items");
    pugi::xml_node useItems = root.append_child("useItems");
    for (const auto& entry : player.inventory->allItems) {
        // An inventory entry is either a consumable, saved as name and count, or an item that
        // saves its own attributes. Consumables go to a section of their own because they are read
        // back by name.
        if (auto useItem = entry->useItem()) {
            pugi::xml_node node = useItems.append_child("useItem");
            node.append_attribute("name") = useItem->name().c_str();
            node.append_attribute("count") = persistent::numberText(entry->count()).c_str();
            continue;
        }
        pugi::xml_node node = items.append_child("item");
        entry->item()->saveToXml(node);
        // Written for worn items alone; _readItems takes a missing attribute as not worn.
        if (entry->isEquipped())
            node.append_attribute("isEquipped") = "true";
    }

    writeGoals(root.append_child("quests"), "quest", player.activeQuests);
    writeGoals(root.append_child("challenges"), "challenge", player.activeChallenges);

    pugi::xml_node effects = root.append_child("effects");
    for (const auto& effect : player.effects) {
        pugi::xml_node node = effects.append_child("effect");
        Helper::saveToXml(*effect, node);
    }

    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

void SaveData::save()
{
    if (!_isReady)
        return;
    try {
        // Building and encrypting stand inside the try as well, so an error there is noted like a
        // failed write and does not reach the caller.
        engine::io::writeFileAtomic(_path, common::Crypting::encrypt(buildDocument()));
    } catch (const std::exception& error) {
        StorageHealth::noteWriteFailure("SaveData.save", error);
    }
}

// --- reading ---

void SaveData::load()
{
    // Called for its check alone: without init it throws before the file is touched.
    _thePlayer();
    if (!engine::io::fileExists(_path)) {
        std::error_code ec;
        // symlink_status does not follow a link, so a dangling one counts as present although
        // fileExists says no. When nothing at all has the name, a new game is made.
        if (!std::filesystem::exists(std::filesystem::symlink_status(_path, ec))) {
            create();
            return;
        }
        // A folder (or a dangling link) in the file's place: as unreadable as a broken
        // file, and in the way of every save after it.
        const engine::Error error(std::string(fileName) + " is not a file");
        _moveAside();
        Helper::statLog("error load save", "error=" + std::string(error.what()));
        throw error;
    }
    std::unique_ptr<pugi::xml_document> document;
    // Declared outside the try because the second stage still needs the bytes as they were on disk
    // for its copy.
    std::string bytes;
    try {
        bytes = engine::io::readFile(_path, maxFileBytes);
        document = _parse(common::Crypting::decrypt(bytes));
    } catch (const std::exception& error) {
        _moveAside();
        Helper::statLog("error load save", "error=" + std::string(error.what()));
        throw;
    }
    try {
        _rebuild(*document);
    } catch (const std::exception&) {
        // The file stays where it is, but the new game that follows deletes it: a copy
        // keeps the player's bytes for whoever can mend the data they no longer match.
        _copyAside(bytes);
        throw;
    }
}

// Rebuilds the player from plain, unencrypted XML. No file is read or set aside, and errors go to
// the caller.
void SaveData::readDocument(const std::string& text)
{
    _rebuild(*_parse(text));
}

std::unique_ptr<pugi::xml_document> SaveData::_parse(const std::string& text)
{
    // Text without the word is refused before parsing. The word could stand anywhere in it, so the
    // parsed document is asked for the element as well.
    if (text.find("savedata") == std::string::npos)
        throw engine::Error("incorrect xml");
    auto document = engine::io::parseXml(text, fileName);
    if (!document->child("savedata"))
        throw engine::Error("incorrect xml");
    return document;
}

void SaveData::_rebuild(const pugi::xml_document& document)
{
    pugi::xml_node root = document.child("savedata");
    model::Player& player = _thePlayer();
    // Stays false if a section throws, so save cannot write the half-built player over the file.
    _isReady = false;
    // The readers below add to these lists, so what the player had before must go first.
    player.inventory->create();
    player.activeQuests.clear();
    player.activeChallenges.clear();
    player.effects.clear();

    _readItems(root);
    _readUseItems(root);
    _readQuests(root);
    _readChallenges(root);
    _readEffects(root);
    // Values come last because the health limit depends on the items and effects read above.
    _readValues(root);
    _isReady = true;
}

void SaveData::_readItems(const pugi::xml_node& root)
{
    model::InventoryModel& inventory = *_thePlayer().inventory;
    for (pugi::xml_node node : root.child("items").children("item")) {
        auto item = model::items::Item::createFromXml(node);
        // The item joins the inventory first and is then equipped from there.
        inventory.addItem(item);
        if (std::string(node.attribute("isEquipped").value()) == "true")
            inventory.equipItem(item);
    }
}

void SaveData::_readUseItems(const pugi::xml_node& root)
{
    model::InventoryModel& inventory = *_thePlayer().inventory;
    for (pugi::xml_node node : root.child("useItems").children("useItem")) {
        const std::string name = node.attribute("name").value();
        // The second argument names the value, apparently for the error message, so it carries the
        // consumable's name.
        const uint32_t count = SaveNumbers::unsignedValue(node.attribute("count").value(), "count of " + name);
        // An empty stack is skipped before its name is looked up, so an unknown name with count 0
        // does no harm.
        if (count == 0)
            continue;
        if (count > maxStackCount)
            throw engine::Error("Too many " + name + " in save: " + std::to_string(count));
        auto useItem = Game::itemComponentsManager->getUseItem(name);
        if (!useItem)
            throw engine::Error("Unknown consumable in save: " + name);
        // One stack of the whole count: no loop over copies, however large the number.
        inventory.addItem(useItem);
        // addItem puts the consumable in, then the stack found by name gets the saved number. A
        // count of 40 is set in one step and replaces what the stack held.
        inventory.findStack(name)->setCount(count);
    }
}

void SaveData::_readQuests(const pugi::xml_node& root)
{
    readGoals<model::quests::QuestFactory>(root.child("quests"), "quest", _thePlayer().activeQuests);
}

void SaveData::_readChallenges(const pugi::xml_node& root)
{
    readGoals<model::challenges::ChallengeFactory>(root.child("challenges"), "challenge",
        _thePlayer().activeChallenges);
}

void SaveData::_readEffects(const pugi::xml_node& root)
{
    model::Player& player = _thePlayer();
    for (pugi::xml_node node : root.child("effects").children("effect")) {
        auto effect = std::make_shared<model::Effect>();
        // The fields are filled first because the type to be checked is one of them.
        SaveNumbers::readFields(*effect, node);
        if (!isKnownEffect(effect->effectType))
            throw engine::Error("Unknown effect in save: " + effect->effectType);
        player.effects.push_back(effect);
    }
}

void SaveData::_readValues(const pugi::xml_node& root)
{
    model::Player& player = _thePlayer();
    SaveValues::State state{player, Game::mainModel.get(), std::nullopt};
    // A name missing from the table is passed over without an error, and a value missing from the
    // file leaves the player's present one in place.
    for (pugi::xml_node node : root.child("values").children("value"))
        if (const SaveValues::Value* value = SaveValues::find(node.attribute("name").value()))
            value->read(state, node.attribute("value").value());
    // The loaded maximum, items and effects are all in place now, so the saved health
    // is not cut down to the new game's maximum.
    if (state.health)
        player.hero()->health = std::min(*state.health, player.hero()->actualMaxHealth());
}

void SaveData::_copyAside(const std::string& bytes)
{
    try {
        // Errors are caught here and logged so that load can rethrow the one that spoiled the
        // loading. _moveAside does the same.
        engine::io::keepDamagedCopy(_path, bytes, keptDamagedSaves);
    } catch (const std::exception& error) {
        Helper::logError("SaveData.load", "cannot copy the save aside: " + std::string(error.what()), true);
    }
}

void SaveData::_moveAside()
{
    try {
        engine::io::moveDamagedAside(_path, keptDamagedSaves);
    } catch (const std::exception& error) {
        Helper::logError("SaveData.load", "cannot move the save aside: " + std::string(error.what()), true);
    }
}

// --- new game and the file ---

void SaveData::create()
{
    // Sets up a new game in memory and writes nothing; the file appears with the next save. The
    // inventory is made anew before the starting items go in.
    model::Player& player = _thePlayer();
    player.bossesEnabled = false;
    player.globalPosition = 2;
    player.inventory->create();
    player.create();
    player.effects.clear();
    const auto& items = *Game::itemComponentsManager;
    player.inventory->addItem(items.getItem("Svessel_longSword", "Smaterial_rusty_iron"));
    // getUseItem can give null, and the game then starts without the potion.
    if (auto potion = items.getUseItem("Sitem_potion_health1"))
        player.inventory->addItem(potion);
    player.killedTrueReaper = false;
    // The main model may not exist yet, and its part of the reset is then left out.
    if (Game::mainModel) {
        Game::mainModel->reaperAwaits = false;
        Game::mainModel->setHour(1);
    }
    player.skinName = "";
    _isReady = true;
}

bool SaveData::exists() const
{
    // The path is empty before init, and the answer is then no.
    return !_path.empty() && engine::io::fileExists(_path);
}

void SaveData::deleteSave()
{
    if (!_path.empty())
        engine::io::removeFile(_path);
}

}
