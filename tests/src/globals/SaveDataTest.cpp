/*
 * Checks the whole life of the encrypted save: the game state becomes an XML document, is
 * encrypted with a key taken from Game::id, written, and then read back into a new registry. The
 * fixture builds a rich state and imitates a restart, so most tests save, restart, load and
 * compare documents. Failing loads fall into two groups: a file that cannot be read is moved
 * aside, while a readable one with impossible values stays in place and is also copied. The last
 * tests run Game::startUp() itself to see how a start copes with damaged or unwritable files.
 */
#include "src/model/WorldFixture.h"

#include "common/GUID.h"
#include "globals/AppData.h"
#include "globals/StorageHealth.h"

#include "common/Crypting.h"
#include "model/Effect.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/UseItem.h"
#include "model/items/components/Postfix.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/MonumentalQuest.h"
#include "model/quests/SecondMonumentalQuest.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/challenges/StayAliveChallenge.h"
#include "model/challenges/UseItemChallenge.h"

#include <pugixml.hpp>

#include <chrono>

using globals::SaveData;

namespace {

class SaveGame : public WorldFixture {
protected:
    SaveData& saveData() { return *Game::saveData; }

    // A late state with something in every part of the document.
    void buildState()
    {
        // The values differ from those of a new game, so a field that is not restored shows up as
        // its new-game value after the load.
        model::Player& p = player();
        p.globalPosition = 1234;
        p.gold = 98765;
        p.experience = 321.5;
        p.challengesCompleted = 21;
        p.challengesFailed = 4;
        p.bossesEnabled = true;
        p.killedTrueReaper = true;
        p.skinName = "reaper";
        auto hero = p.hero();
        hero->level = 30;
        hero->maxHealth = 800;
        hero->strength = 75.5;
        hero->defense = 60;
        mainModel().setHour(17);
        mainModel().reaperAwaits = true;

        seed(11);
        const auto& manager = *Game::itemComponentsManager;
        std::vector<std::shared_ptr<model::items::Item>> items;
        // Six items with the flag alternating between true and false, so both variants of
        // generated item go through the save.
        for (int i = 0; i < 6; ++i) {
            auto item = manager.generateItemByLevel(30, i % 2 == 0);
            item->initTextures();
            p.inventory->addItem(item);
            items.push_back(item);
        }
        p.inventory->equipItem(items[0]);
        p.inventory->addItem(manager.getUseItem("Sitem_potion_health1"));
        // Two single apples end up in one stack, which the round trip expects to come back with a
        // count of 2.
        p.inventory->addItem(manager.getUseItem("Sitem_apple"));
        p.inventory->addItem(manager.getUseItem("Sitem_apple"));

        auto anyMonsters = std::make_shared<model::quests::KillAnyMonstersQuest>();
        anyMonsters->count = 8;
        anyMonsters->currentCount = 3;
        auto specific = std::make_shared<model::quests::KillSpecificMonster>();
        specific->count = 6;
        specific->currentCount = 1;
        specific->monsterSpecie = "beetle";
        p.activeQuests.push_back(anyMonsters);
        p.activeQuests.push_back(specific);
        p.activeQuests.push_back(std::make_shared<model::quests::SecondMonumentalQuest>());

        // Scripts the random source before the challenge is constructed, because the target is
        // drawn then; the round trip later expects the progress "2 / 6".
        script({0.6}); // a target of 6
        auto stayAlive = std::make_shared<model::challenges::StayAliveChallenge>();
        stayAlive->currentCount = 2;
        auto escape = std::make_shared<model::challenges::EscapeChallenge>();
        escape->currentCount = 1;
        p.activeChallenges = {stayAlive, std::make_shared<model::challenges::UseItemChallenge>(), escape};

        p.effects.push_back(std::make_shared<model::Effect>("HpUp", 16, 3));
        p.effects.push_back(std::make_shared<model::Effect>("IceDice", 4, 0));
        // Set after maxHealth has become 800, so that 700 lies within the maximum.
        hero->health = 700;
    }

    // A new registry over the same folders that reads the save as a start would.
    void restart()
    {
        // The id is the encryption key, so it is carried across the reset and put back before
        // anything is read; under a different id the load would refuse the file.
        const std::string id = Game::id;
        resetRegistry();
        Game::id = id;
        Game::itemComponentsManager->load();
        Game::mainModel = std::make_shared<model::MainModel>();
        // After init() the save object still refuses to write. A test has to call load() or
        // create() before save() has any effect.
        Game::saveData->init(Game::player);
    }

    // Decrypts with the current Game::id, so the id must be the one the file was saved under.
    std::string documentOnDisk() { return common::Crypting::decrypt(readStorage(SaveData::fileName)); }

    // The damaged saves kept aside, oldest first, and the newest one's bytes.
    std::vector<std::filesystem::path> damagedSaves() { return engine::io::damagedCopies(storageDir / SaveData::fileName); }
    bool hasDamagedSave() { return !damagedSaves().empty(); }
    std::string newestDamagedSave()
    {
        auto copies = damagedSaves();
        // The placeholder avoids calling back() on an empty list and gives a readable mismatch
        // when no copy was kept.
        return copies.empty() ? std::string("(none)") : engine::io::readFile(copies.back());
    }
};

}

TEST_F(SaveGame, NewGameDocumentHasTheSpecifiedShape)
{
    // A fixed id gives the test a known key; the document itself is compared only after
    // decryption.
    Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    saveData().save();
    pugi::xml_document document;
    // load_string() copies the text, so the temporary string may go. The nodes below are only
    // handles into document, which has to outlive them.
    ASSERT_TRUE(document.load_string(documentOnDisk().c_str()));
    pugi::xml_node root = document.first_child();
    EXPECT_STREQ(root.name(), "savedata");

    std::vector<std::string> sections;
    for (pugi::xml_node child : root.children())
        sections.push_back(child.name());
    EXPECT_EQ(sections, (std::vector<std::string>{"values", "items", "useItems", "quests", "challenges", "effects"}));

    std::vector<std::string> names;
    std::map<std::string, std::string> values;
    for (pugi::xml_node value : root.child("values").children("value")) {
        names.push_back(value.attribute("name").value());
        values[names.back()] = value.attribute("value").value();
    }
    // The vector compares the order of the names as well as their presence, so moving or adding a
    // value in the document fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"globalPosition", "heroHealth", "heroMaxHealth", "heroStrength",
                         "heroDefense", "gold", "level", "exp", "challengesCompleted", "challengesFailed", "hour",
                         "bossesEnabled", "reaperAwaits", "killedTrueReaper", "skinName"}));
    EXPECT_EQ(values["globalPosition"], "2");
    EXPECT_EQ(values["gold"], "30");
    EXPECT_EQ(values["heroHealth"], "62");
    EXPECT_EQ(values["hour"], "1");
    EXPECT_EQ(values["bossesEnabled"], "false");
    EXPECT_EQ(values["skinName"], "");

    pugi::xml_node sword = root.child("items").child("item");
    EXPECT_STREQ(sword.attribute("vessel").value(), "Svessel_longSword");
    EXPECT_STREQ(sword.attribute("material").value(), "Smaterial_rusty_iron");
    // A missing pugixml attribute converts to false, so this checks that isEquipped is left out
    // for an unequipped item, not that it holds "false".
    EXPECT_FALSE(sword.attribute("isEquipped"));
    // An empty node handle also converts to false: there is exactly one item, and further down
    // exactly one quest.
    EXPECT_FALSE(sword.next_sibling("item"));
    pugi::xml_node potion = root.child("useItems").child("useItem");
    EXPECT_STREQ(potion.attribute("name").value(), "Sitem_potion_health1");
    EXPECT_STREQ(potion.attribute("count").value(), "1");
    pugi::xml_node quest = root.child("quests").child("quest");
    EXPECT_STREQ(quest.attribute("type").value(), "model.quests::MonumentalQuest");
    EXPECT_STREQ(quest.first_attribute().name(), "type");
    EXPECT_STREQ(quest.attribute("status").value(), "inProgress");
    EXPECT_FALSE(quest.next_sibling("quest"));
}

TEST_F(SaveGame, StateRoundTripsWhole)
{
    Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    buildState();
    // Taken before saving, as the reference for the document built from the loaded state.
    const std::string before = saveData().buildDocument();
    saveData().save();
    restart();
    saveData().load();
    EXPECT_EQ(saveData().buildDocument(), before);

    // The same fields read directly, where a whole-document comparison could hide a
    // field that neither writes nor reads.
    model::Player& p = player();
    auto hero = p.hero();
    EXPECT_EQ(p.globalPosition, 1234u);
    EXPECT_EQ(p.gold, 98765u);
    EXPECT_DOUBLE_EQ(p.experience, 321.5);
    EXPECT_EQ(hero->level, 30u);
    EXPECT_EQ(hero->maxHealth, 800u);
    EXPECT_EQ(hero->health, 700u); // above the new game's maximum: applied after the stats
    EXPECT_DOUBLE_EQ(hero->strength, 75.5);
    EXPECT_TRUE(p.bossesEnabled && p.killedTrueReaper && mainModel().reaperAwaits);
    EXPECT_EQ(p.skinName, "reaper");
    EXPECT_EQ(mainModel().hour(), 17);
    EXPECT_EQ(p.inventory->equippedItems().size(), 1u);
    // Texture names must be there again after a load, though no test code calls initTextures() on
    // the loaded item.
    EXPECT_FALSE(p.inventory->equippedItems().front()->item()->textureNames.empty());
    EXPECT_EQ(p.inventory->findStack("Sitem_apple")->count(), 2u);
    ASSERT_EQ(p.activeQuests.size(), 4u); // the new game's MonumentalQuest first
    // Index 2, because the new game's quest is at 0 and the two kill quests were added after it in
    // the order any, specific.
    auto specific = std::dynamic_pointer_cast<model::quests::KillSpecificMonster>(p.activeQuests[2]);
    ASSERT_TRUE(specific);
    EXPECT_EQ(specific->monsterSpecie, "beetle");
    EXPECT_EQ(specific->currentCount, 1u);
    ASSERT_EQ(p.activeChallenges.size(), 3u);
    // The 2 is the saved currentCount and the 6 the saved target; the restarted registry did not
    // draw it from the script again.
    EXPECT_EQ(p.activeChallenges[0]->progress(), "2 / 6");
    ASSERT_EQ(p.effects.size(), 2u);
    EXPECT_EQ(p.effects[0]->effectType, "HpUp");
    EXPECT_EQ(p.effects[0]->magnitude1, 16);
    EXPECT_EQ(p.effects[0]->duration, 3);
}

TEST_F(SaveGame, EveryHourOfTheDayComesBackAsSaved)
{
    for (double hour : {1.0, 12.0, 23.0, 23.6, 24.0}) {
        mainModel().setHour(hour);
        // The reference is what hour() returns, not the raw argument, so any rounding or wrapping
        // done by setHour() does not count as a save error.
        const double held = mainModel().hour();
        saveData().save();
        restart();
        saveData().load();
        EXPECT_EQ(mainModel().hour(), held) << "saved at " << hour;
    }
}

TEST_F(SaveGame, TwoSavesDifferButBothReadBack)
{
    Game::id = "0123456789abcdef"; // a 16-byte device id keys AES-128 directly
    buildState();
    const std::string before = saveData().buildDocument();
    saveData().save();
    const std::string first = readStorage(SaveData::fileName);
    saveData().save();
    const std::string second = readStorage(SaveData::fileName);
    // Encrypting the same document twice must not give the same bytes, while the length stays
    // equal because the text does.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.size(), second.size());
    // The size minus 16 is still a multiple of 16, which is the AES block size: the file consists
    // of whole blocks.
    EXPECT_EQ((first.size() - 16) % 16, 0u);

    // Each file is put back in turn, so the older one has to decrypt without anything remembered
    // from the save that wrote it.
    for (const std::string& file : {first, second}) {
        writeStorage(SaveData::fileName, file);
        restart();
        saveData().load();
        EXPECT_EQ(saveData().buildDocument(), before);
    }
}

TEST_F(SaveGame, UnreadableFilesAreMovedAsideAndReported)
{
    struct Case { std::string name; std::string bytes; };
    Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    saveData().save();
    const std::string goodFile = readStorage(SaveData::fileName);
    // The cases fail at successive stages: the wrong key and the torn file in decryption, the next
    // two only after it, in the XML or its root element. Cutting 5 bytes leaves an incomplete AES
    // block, and the empty file has no block at all.
    const std::vector<Case> cases{
        {"another key", common::Crypting::encrypt(saveData().buildDocument(), "FFFFFFFF-4E5F-6071-8293-A4B5C6D7E8F9")},
        {"no savedata", common::Crypting::encrypt("<save><values/></save>")},
        {"broken xml", common::Crypting::encrypt("<savedata><values>")},
        {"torn file", goodFile.substr(0, goodFile.size() - 5)},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        writeStorage(SaveData::fileName, c.bytes);
        restart();
        EXPECT_THROW(saveData().load(), std::exception) << c.name;
        // The file must be gone from its place and its exact bytes must be in the newest copy, so
        // nothing is lost when a new game saves later.
        EXPECT_FALSE(inStorage(SaveData::fileName)) << c.name;
        ASSERT_TRUE(hasDamagedSave()) << c.name;
        EXPECT_EQ(newestDamagedSave(), c.bytes) << c.name;
        bool logged = false;
        for (const std::string& line : lines)
            logged = logged || messageOf(line).find("error load save::error=") != std::string::npos;
        EXPECT_TRUE(logged) << c.name;
    }
}

// These documents decrypt and parse, but hold values the game cannot accept. Unlike an unreadable
// file, the save stays where it was, and a copy is kept as well.
TEST_F(SaveGame, StateErrorsKeepTheFile)
{
    Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    const std::string good = saveData().buildDocument();
    // Replaces the first match only. If the text to replace is no longer in the document, find()
    // returns npos and replace() throws, so a changed format cannot leave a case testing the
    // unaltered document.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The cases name classes, items or looks the game does not know, or numbers out of range.
    // 4000000000 would still fit an unsigned 32-bit integer, so parsing the number alone would not
    // stop it.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"unknown quest class", replaced("model.quests::MonumentalQuest", "model.quests::GodModeQuest")},
        {"unknown consumable", replaced("Sitem_potion_health1", "Sitem_potion_of_everything")},
        {"huge stack", replaced("count=\"1\"", "count=\"4000000000\"")},
        {"negative gold", replaced("name=\"gold\" value=\"30\"", "name=\"gold\" value=\"-30\"")},
        {"level zero", replaced("name=\"level\" value=\"1\"", "name=\"level\" value=\"0\"")},
        {"unknown look", replaced("name=\"skinName\" value=\"\"", "name=\"skinName\" value=\"../../x\"")},
        {"unknown vessel", replaced("Svessel_longSword", "Svessel_nothing")},
    };
    for (const auto& [name, text] : cases) {
        writeStorage(SaveData::fileName, common::Crypting::encrypt(text));
        restart();
        // The time limit catches a load that would work through a huge stack piece by piece before
        // refusing it.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(saveData().load(), std::exception) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << name;
        EXPECT_TRUE(inStorage(SaveData::fileName)) << name;
        // The new game deletes the file, so a copy is kept aside.
        EXPECT_EQ(newestDamagedSave(), readStorage(SaveData::fileName)) << name;
    }

    // A consumable the data lack is no error with a count of 0; a big stack loads at once.
    writeStorage(SaveData::fileName,
        common::Crypting::encrypt(replaced("<useItem name=\"Sitem_potion_health1\" count=\"1\"/>",
            "<useItem name=\"Sitem_gone\" count=\"0\"/><useItem name=\"Sitem_apple\" count=\"1000000\"/>")));
    restart();
    saveData().load();
    EXPECT_EQ(player().inventory->findStack("Sitem_apple")->count(), 1000000u);
    EXPECT_FALSE(player().inventory->findStack("Sitem_gone"));
}

TEST_F(SaveGame, NothingIsWrittenBeforeALoadOrCreate)
{
    Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    restart();
    // The freshly started registry holds only default values, so writing them now would replace a
    // real save with an empty state. That is why save() does nothing until load() or create() has
    // run.
    saveData().save();
    EXPECT_FALSE(saveWritten());
    saveData().load(); // no file: the new-game state, and saving works from now on
    EXPECT_EQ(player().globalPosition, 2u);
    saveData().save();
    EXPECT_TRUE(saveWritten());
}

TEST_F(SaveGame, AWriteErrorIsLoggedAndTheGameGoesOn)
{
    Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    // A plain file named "save" occupies the path of the folder, so the save cannot be written
    // under it.
    writeStorage("save", "a file where the folder should be");
    restart();
    // create() is needed first; without it save() would do nothing and the write error would never
    // occur.
    saveData().create();
    EXPECT_NO_THROW(saveData().save());
    bool logged = false;
    // rfind() with position 0 matches only at the start of the message, so this is a prefix test.
    for (const std::string& line : lines)
        logged = logged || messageOf(line).rfind("SaveData.save::", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(SaveGame, DeleteAndExists)
{
    Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    EXPECT_FALSE(saveData().exists());
    saveData().save();
    EXPECT_TRUE(saveData().exists());
    saveData().deleteSave();
    EXPECT_FALSE(saveData().exists());
}

TEST_F(SaveGame, StartUpWithAnUnreadableSaveBeginsANewGameWithTheTutorial)
{
    // 48 bytes are exactly three AES blocks, so the length is plausible and the file has to be
    // refused for its content.
    writeStorage(SaveData::fileName, std::string(48, '\x5a'));
    resetRegistry();
    Game::startUp();
    // startUp() handles the failed load itself: it logs the error, begins a new game and switches
    // the tutorial on.
    EXPECT_TRUE(Game::scenario->isEnabled);
    EXPECT_EQ(player().globalPosition, 2u);
    EXPECT_EQ(player().gold, 30u);
    EXPECT_FALSE(inStorage(SaveData::fileName));
    EXPECT_EQ(newestDamagedSave(), std::string(48, '\x5a'));
    bool loggedCtor = false;
    for (const std::string& line : lines)
        loggedCtor = loggedCtor || messageOf(line).rfind("Game.ctor::", 0) == 0;
    EXPECT_TRUE(loggedCtor);

    // The next start finds no save: the new-game state, without the tutorial.
    resetRegistry();
    Game::startUp();
    EXPECT_FALSE(Game::scenario->isEnabled);
    EXPECT_EQ(player().globalPosition, 2u);
}

TEST_F(SaveGame, AnArtifactComesBackWithItsFixedPostfix)
{
    auto dagger = Game::itemComponentsManager->getItem("Svessel_art_dagger1", "Smaterial_iron");
    ASSERT_TRUE(dagger->isArtifact());
    ASSERT_TRUE(dagger->postfix);
    player().inventory->addItem(dagger);
    const std::string before = saveData().buildDocument();
    // The fixed postfix of an artifact is saved under the name "null", so the load has to get it
    // from the item data and not from the document.
    EXPECT_NE(before.find("name=\"null\""), std::string::npos);
    saveData().save();
    restart();
    saveData().load();
    EXPECT_EQ(saveData().buildDocument(), before);
    // The loaded item is a new object, so it is looked up by being an artifact; the original
    // pointer still belongs to the state before the restart.
    std::shared_ptr<model::items::Item> loaded;
    for (const auto& entry : player().inventory->allItems)
        if (entry->item()->isArtifact())
            loaded = entry->item();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->postfix);
    // Equal documents would not reveal a lost postfix, since the name is "null" either way; its
    // type and chance are therefore compared directly.
    EXPECT_EQ(loaded->postfix->type, dagger->postfix->type);
    EXPECT_EQ(loaded->postfix->chance, dagger->postfix->chance);
}

// A save written by an earlier build, kept in the fixtures: the file format must keep
// reading it whole, and writing it again must give the same document.
TEST_F(SaveGame, ASaveOfAnEarlierBuildKeepsLoading)
{
    // The id must match the one the fixture was encrypted under, or the file cannot be decrypted.
    Game::id = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
    const std::filesystem::path folder = std::filesystem::path(ZW_FIXTURES_DIR) / "save";
    writeStorage(SaveData::fileName, engine::io::readFile(folder / "lateGame.save.xml"));
    restart();
    saveData().load();
    // The expected document is kept as plain XML next to the encrypted file, so a difference in
    // reading or in writing shows up here.
    EXPECT_EQ(saveData().buildDocument(), engine::io::readFile(folder / "lateGame.document.xml"));

    model::Player& p = player();
    EXPECT_EQ(p.globalPosition, 1234u);
    EXPECT_EQ(p.hero()->level, 30u);
    EXPECT_EQ(p.hero()->health, 700u);
    ASSERT_EQ(p.inventory->equippedItems().size(), 1u);
    // The texture names depend on the item's parts, so they also show that the vessel and material
    // were resolved to the same data as before.
    EXPECT_EQ(p.inventory->equippedItems().front()->item()->textureNames,
        (std::vector<std::string>{"items/swords/swords_blade3_adamantite", "items/swords/swords_handle2"}));
    EXPECT_EQ(p.activeQuests.size(), 4u);
    EXPECT_EQ(p.activeChallenges.size(), 3u);
    EXPECT_EQ(p.effects.size(), 2u);
}

TEST_F(SaveGame, ACutAppDataStillContinuesTheSameGame)
{
    resetRegistry();
    {
        Game::startUp();
        // Values no new game has, so finding them after the second start proves that the save was
        // loaded.
        player().gold = 777;
        player().globalPosition = 40;
        saveData().save();
    }
    const std::string guid = Game::appData->guid;
    ASSERT_TRUE(saveData().exists());
    const std::string appData = readStorage("appData.xml");
    // Keeps only the first 42 characters, which leaves the XML incomplete.
    writeStorage("appData.xml", appData.substr(0, 42));

    resetRegistry();
    Game::startUp();
    // Everything below hangs on this: the guid serves as the id and so as the key. A newly made
    // guid could not decrypt the save, which would then be moved aside and replaced by a new game.
    EXPECT_EQ(Game::id, guid);
    EXPECT_EQ(player().gold, 777u);
    EXPECT_EQ(player().globalPosition, 40u);
    EXPECT_FALSE(Game::scenario->isEnabled);
    EXPECT_FALSE(hasDamagedSave());
    // The start also has to write appData.xml again, with exactly the content it had before the
    // cut.
    EXPECT_EQ(readStorage("appData.xml"), appData);
}

TEST_F(SaveGame, EachDamagedSaveIsKeptUnderItsOwnNameAndOnlyTheLastFew)
{
    for (int i = 0; i < 7; ++i) {
        // Each round has its own letter and length, from 48 bytes of 'a' up to 144 bytes of 'g',
        // so a copy can be matched to the round it came from.
        const std::string bytes(48 + 16 * i, static_cast<char>('a' + i));
        writeStorage(SaveData::fileName, bytes);
        restart();
        EXPECT_THROW(saveData().load(), std::exception);
        // Checked in each round: the newest copy must hold this round's bytes, even when copies
        // follow one another quickly.
        EXPECT_EQ(newestDamagedSave(), bytes) << i;
    }
    const auto kept = damagedSaves();
    ASSERT_EQ(kept.size(), SaveData::keptDamagedSaves);
    for (std::size_t n = 0; n < kept.size(); ++n)
        EXPECT_EQ(engine::io::readFile(kept[n]), std::string(48 + 16 * (n + 2), static_cast<char>('a' + n + 2)));
}

TEST_F(SaveGame, AGiantSaveIsRefusedUnreadAndMovedAside)
{
    // A sparse file: large on paper, nothing on the disk.
    const auto path = storageDir / SaveData::fileName;
    // resize_file() needs an existing file, so a single byte is written first.
    writeStorage(SaveData::fileName, "x");
    std::filesystem::resize_file(path, SaveData::maxFileBytes + 1);
    restart();
    try {
        saveData().load();
        FAIL();
    } catch (const std::exception& e) {
        // The message has to speak of the size limit; an error from decryption would mean the file
        // had been read after all.
        EXPECT_NE(std::string(e.what()).find("more than"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(inStorage(SaveData::fileName));
    ASSERT_TRUE(hasDamagedSave());
    EXPECT_EQ(std::filesystem::file_size(damagedSaves().back()), SaveData::maxFileBytes + 1);
}

TEST_F(SaveGame, AStorageFolderThatTakesNoWritesStillStartsTheWholeModel)
{
    // A folder where "appData.xml" should be, a file where "save/" should be: nothing
    // of the state can be written.
    writeStorage("save", "a file where the folder should be");
    // The inner folder keeps the appData.xml folder from being empty, so a plain remove cannot
    // clear it out of the way.
    std::filesystem::create_directories(storageDir / "appData.xml" / "inside");
    resetRegistry();
    Game::startUp();
    // The guid cannot be stored, yet it must be valid and serve as the id for this run.
    EXPECT_TRUE(GUID::isWellFormed(Game::appData->guid));
    EXPECT_EQ(Game::id, Game::appData->guid);
    ASSERT_TRUE(Game::mapModel);
    ASSERT_TRUE(Game::mainModel);
    EXPECT_TRUE(Game::itemComponentsManager->getItem("Svessel_longSword", "Smaterial_rusty_iron"));
    EXPECT_EQ(player().gold, 30u);  // the new-game state
    EXPECT_EQ(player().globalPosition, 2u);
    EXPECT_TRUE(StorageHealth::hasFailed());
    // No line may start with "Game.ctor_outer::": the write failures must be dealt with inside the
    // start and not end it early, which would leave parts of the model unset.
    for (const std::string& line : lines)
        EXPECT_EQ(messageOf(line).rfind("Game.ctor_outer::", 0), std::string::npos) << line;
    // Playing on: saves fail quietly, the road grows in memory.
    EXPECT_NO_THROW(saveData().save());
    // Tile 150 lies beyond a first batch of 100 tiles, so the road has to grow again although none
    // of it could be saved.
    EXPECT_TRUE(Game::mapModel->getTile(150));
}
