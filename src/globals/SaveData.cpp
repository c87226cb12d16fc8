#include "globals/SaveData.h"

#include "Game.h"
#include "common/Crypting.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Xml.h"
#include "globals/SaveNumbers.h"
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

// The hero's level read back: anything past this is a damaged file, not a game.
constexpr uint32_t maxLevel = 1000;

void addValue(pugi::xml_node values, const char* name, const std::string& value)
{
    pugi::xml_node node = values.append_child("value");
    node.append_attribute("name") = name;
    node.append_attribute("value") = value.c_str();
}

bool isKnownEffect(const std::string& type)
{
    using model::EffectTypes;
    for (const std::string* known : {&EffectTypes::IceDice, &EffectTypes::StoneDice, &EffectTypes::AcidDice,
             &EffectTypes::FlameDice, &EffectTypes::Stun})
        if (type == *known)
            return true;
    return EffectTypes::isStatEffect(type);
}

std::string flagText(bool value)
{
    return value ? "true" : "false";
}

}

void SaveData::init(const std::shared_ptr<model::Player>& player)
{
    _player = player;
    _path = engine::io::Folders::instance().inStorage(fileName);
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
    auto hero = player.hero();
    const model::MainModel* mainModel = Game::mainModel.get();

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("savedata");

    pugi::xml_node values = root.append_child("values");
    addValue(values, "globalPosition", SaveNumbers::text(player.globalPosition));
    addValue(values, "heroHealth", SaveNumbers::text(hero->health));
    addValue(values, "heroMaxHealth", SaveNumbers::text(hero->maxHealth));
    addValue(values, "heroStrength", SaveNumbers::text(hero->strength));
    addValue(values, "heroDefense", SaveNumbers::text(hero->defense));
    addValue(values, "gold", SaveNumbers::text(player.gold));
    addValue(values, "level", SaveNumbers::text(hero->level));
    addValue(values, "exp", SaveNumbers::text(player.experience));
    addValue(values, "challengesCompleted", SaveNumbers::text(player.challengesCompleted));
    addValue(values, "challengesFailed", SaveNumbers::text(player.challengesFailed));
    addValue(values, "hour", SaveNumbers::text(mainModel ? mainModel->hour() : 1));
    addValue(values, "bossesEnabled", flagText(player.bossesEnabled));
    addValue(values, "reaperAwaits", flagText(mainModel && mainModel->reaperAwaits));
    addValue(values, "killedTrueReaper", flagText(player.killedTrueReaper));
    addValue(values, "skinName", player.skinName);

    pugi::xml_node items = root.append_child("items");
    pugi::xml_node useItems = root.append_child("useItems");
    for (const auto& entry : player.inventory->allItems) {
        if (auto useItem = entry->useItem()) {
            pugi::xml_node node = useItems.append_child("useItem");
            node.append_attribute("name") = useItem->name().c_str();
            node.append_attribute("count") = SaveNumbers::text(entry->count()).c_str();
            continue;
        }
        pugi::xml_node node = items.append_child("item");
        entry->item()->saveToXml(node);
        if (entry->isEquipped())
            node.append_attribute("isEquipped") = "true";
    }

    pugi::xml_node quests = root.append_child("quests");
    for (const auto& quest : player.activeQuests) {
        pugi::xml_node node = quests.append_child("quest");
        node.append_attribute("type") = quest->qualifiedName().c_str();
        quest->saveToXml(node);
    }

    pugi::xml_node challenges = root.append_child("challenges");
    for (const auto& challenge : player.activeChallenges) {
        pugi::xml_node node = challenges.append_child("challenge");
        node.append_attribute("type") = challenge->qualifiedName().c_str();
        challenge->saveToXml(node);
    }

    pugi::xml_node effects = root.append_child("effects");
    for (const auto& effect : player.effects) {
        pugi::xml_node node = effects.append_child("effect");
        node.append_attribute("duration") = SaveNumbers::text(effect->duration).c_str();
        node.append_attribute("effectType") = effect->effectType.c_str();
        node.append_attribute("magnitude1") = SaveNumbers::text(effect->magnitude1).c_str();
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
        engine::io::writeFileAtomic(_path, common::Crypting::encrypt(buildDocument()));
    } catch (const std::exception& error) {
        StorageHealth::noteWriteFailure("SaveData.save", error);
    }
}

// --- reading ---

void SaveData::load()
{
    _thePlayer();
    if (!engine::io::fileExists(_path)) {
        create();
        return;
    }
    std::unique_ptr<pugi::xml_document> document;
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

void SaveData::readDocument(const std::string& text)
{
    _rebuild(*_parse(text));
}

std::unique_ptr<pugi::xml_document> SaveData::_parse(const std::string& text)
{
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
    _isReady = false;
    player.inventory->create();
    player.activeQuests.clear();
    player.activeChallenges.clear();
    player.effects.clear();

    _readItems(root);
    _readUseItems(root);
    _readQuests(root);
    _readChallenges(root);
    _readEffects(root);
    _readValues(root);
    _isReady = true;
}

void SaveData::_readItems(const pugi::xml_node& root)
{
    model::InventoryModel& inventory = *_thePlayer().inventory;
    for (pugi::xml_node node : root.child("items").children("item")) {
        auto item = model::items::Item::createFromXml(node);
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
        const uint32_t count = SaveNumbers::unsignedValue(node.attribute("count").value(), "count of " + name);
        if (count == 0)
            continue;
        if (count > maxStackCount)
            throw engine::Error("Too many " + name + " in save: " + std::to_string(count));
        auto useItem = Game::itemComponentsManager->getUseItem(name);
        if (!useItem)
            throw engine::Error("Unknown consumable in save: " + name);
        // One stack of the whole count: no loop over copies, however large the number.
        inventory.addItem(useItem);
        inventory.findStack(name)->setCount(count);
    }
}

void SaveData::_readQuests(const pugi::xml_node& root)
{
    model::Player& player = _thePlayer();
    for (pugi::xml_node node : root.child("quests").children("quest")) {
        auto quest = model::quests::QuestFactory::create(node.attribute("type").value());
        quest->loadFromXml(node);
        player.activeQuests.push_back(quest);
    }
}

void SaveData::_readChallenges(const pugi::xml_node& root)
{
    model::Player& player = _thePlayer();
    for (pugi::xml_node node : root.child("challenges").children("challenge")) {
        auto challenge = model::challenges::ChallengeFactory::create(node.attribute("type").value());
        challenge->loadFromXml(node);
        player.activeChallenges.push_back(challenge);
    }
}

void SaveData::_readEffects(const pugi::xml_node& root)
{
    model::Player& player = _thePlayer();
    for (pugi::xml_node node : root.child("effects").children("effect")) {
        auto effect = std::make_shared<model::Effect>();
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string name = attribute.name();
            if (name == "duration")
                effect->duration = SaveNumbers::realValue(attribute.value(), name);
            else if (name == "magnitude1")
                effect->magnitude1 = SaveNumbers::realValue(attribute.value(), name);
            else if (name == "effectType")
                effect->effectType = attribute.value();
        }
        if (!isKnownEffect(effect->effectType))
            throw engine::Error("Unknown effect in save: " + effect->effectType);
        player.effects.push_back(effect);
    }
}

void SaveData::_readValues(const pugi::xml_node& root)
{
    model::Player& player = _thePlayer();
    auto hero = player.hero();
    std::optional<uint32_t> health;
    for (pugi::xml_node node : root.child("values").children("value")) {
        const std::string name = node.attribute("name").value();
        const std::string text = node.attribute("value").value();
        if (name == "globalPosition")
            player.globalPosition = SaveNumbers::unsignedValue(text, name);
        else if (name == "heroHealth")
            health = SaveNumbers::unsignedValue(text, name); // applied after the stats
        else if (name == "heroMaxHealth")
            hero->maxHealth = SaveNumbers::unsignedValue(text, name);
        else if (name == "heroStrength")
            hero->strength = SaveNumbers::realValue(text, name);
        else if (name == "heroDefense")
            hero->defense = SaveNumbers::realValue(text, name);
        else if (name == "gold")
            player.gold = SaveNumbers::unsignedValue(text, name);
        else if (name == "level") {
            const uint32_t level = SaveNumbers::unsignedValue(text, name);
            if (level < 1 || level > maxLevel)
                throw engine::Error("Level out of range in save: " + text);
            hero->level = level;
        } else if (name == "exp") {
            const double exp = SaveNumbers::realValue(text, name);
            if (exp < 0)
                throw engine::Error("Negative experience in save: " + text);
            player.experience = exp;
        } else if (name == "challengesCompleted")
            player.challengesCompleted = SaveNumbers::unsignedValue(text, name);
        else if (name == "challengesFailed")
            player.challengesFailed = SaveNumbers::unsignedValue(text, name);
        else if (name == "hour") {
            if (Game::mainModel)
                Game::mainModel->setHour(SaveNumbers::realValue(text, name));
        } else if (name == "bossesEnabled")
            player.bossesEnabled = SaveNumbers::flag(text);
        else if (name == "reaperAwaits") {
            if (Game::mainModel)
                Game::mainModel->reaperAwaits = SaveNumbers::flag(text);
        } else if (name == "killedTrueReaper")
            player.killedTrueReaper = SaveNumbers::flag(text);
        else if (name == "skinName") {
            if (text != "" && text != "skeleton" && text != "reaper")
                throw engine::Error("Unknown look in save: " + text);
            player.skinName = text;
        }
    }
    // The loaded maximum, items and effects are all in place now, so the saved health
    // is not cut down to the new game's maximum.
    if (health)
        player.hero()->health = std::min(*health, player.hero()->actualMaxHealth());
}

void SaveData::_copyAside(const std::string& bytes)
{
    try {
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
    model::Player& player = _thePlayer();
    player.bossesEnabled = false;
    player.globalPosition = 2;
    player.inventory->create();
    player.create();
    player.effects.clear();
    const auto& items = *Game::itemComponentsManager;
    player.inventory->addItem(items.getItem("Svessel_longSword", "Smaterial_rusty_iron"));
    if (auto potion = items.getUseItem("Sitem_potion_health1"))
        player.inventory->addItem(potion);
    player.killedTrueReaper = false;
    if (Game::mainModel) {
        Game::mainModel->reaperAwaits = false;
        Game::mainModel->setHour(1);
    }
    player.skinName = "";
    _isReady = true;
}

bool SaveData::exists() const
{
    return !_path.empty() && engine::io::fileExists(_path);
}

void SaveData::deleteSave()
{
    if (!_path.empty())
        engine::io::removeFile(_path);
}

}
