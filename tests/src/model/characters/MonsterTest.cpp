/*
 * Loads monster species from XML files, scales them to a level and checks their stats, names, gear
 * and random selection. Most tests use the species found in the application folder; the others
 * write a small "tester" species there and load it. load() reads and validates a file, and
 * setLevel() then turns its weights into stats. The name prefixes are held in a static table
 * shared by all monsters, so each test starts by emptying it.
 */
#include "src/model/RoadFixture.h"

#include "globals/UserSettings.h"
#include "engine/io/Xml.h"
#include "mechanics/EncounterMechanics.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"

#include <set>

using model::characters::Monster;

namespace {

// Builds a species with a single <stats> block. Attributes go straight after the armature
// attribute, so they must begin with a space.
std::string speciesText(const std::string& stats, const std::string& attributes = "")
{
    return "<monster specie=\"tester\" type=\"beast\" armature=\"tester\"" + attributes + "><stats>" + stats
        + "</stats></monster>";
}

// Five valid rows. Tests append further rows for the same stats, so a fault in a later duplicate
// must be noticed although the first row is good.
const std::string allStats = "<stat name=\"health\" weight=\"1\"/><stat name=\"mana\" weight=\"0\"/>"
                             "<stat name=\"strength\" weight=\"1\"/><stat name=\"defense\" weight=\"1\"/>"
                             "<stat name=\"diceMelee\" value=\"3\"/>";

}

class MonsterTest : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        // The table is static and would otherwise carry over from an earlier test, hiding a
        // changed or removed prefix file.
        Monster::monsterPrefixes.clear();
    }
    void writeSpecies(const std::string& file, const std::string& text)
    {
        writeApp("assets/monsters/" + file + ".xml", text);
    }
};

TEST_F(MonsterTest, ThePoolIsSplitByTheWeights)
{
    writeSpecies("tester", speciesText(allStats, " minLevel=\"2\""));
    Monster monster;
    monster.load("tester");
    EXPECT_EQ(monster.maxHealth, 0u) << "no stats before a level is set";
    EXPECT_EQ(monster.minLevel, 2u);
    EXPECT_FALSE(monster.isBoss);
    // Level 1 is below this species' minLevel of 2, which setLevel() does not enforce.
    monster.setLevel(1);
    // Health, strength and defense have equal weights and get equal shares: 3 strength, 3 defense
    // and 36 health, which is 3 * 12. Mana has weight 0 and gets nothing.
    EXPECT_EQ(monster.maxHealth, 36u);
    EXPECT_EQ(monster.maxMana, 0u);
    EXPECT_EQ(monster.strength, 3);
    EXPECT_EQ(monster.defense, 3);
    EXPECT_EQ(monster.health, 36u);
    EXPECT_EQ(monster.diceMelee, 3u);
    ASSERT_EQ(monster.actions().size(), 1u);
    EXPECT_TRUE(monster.meleeAction());
}

TEST_F(MonsterTest, SpeciesAreBalancedAgainstAReferenceHero)
{
    struct Case {
        const char* file;
        unsigned level, maxHealth;
        double strength, defense;
    };
    // beetle: weights 2, 0, 1, 2.
    for (const Case& c : {Case{"beetle", 1, 18, 2, 4}, Case{"beetle", 3, 123, 5, 11}}) {
        auto monster = Monster::createMonsterByLevel(c.file, c.level);
        EXPECT_EQ(monster->level, c.level);
        EXPECT_EQ(monster->maxHealth, c.maxHealth) << c.file << " " << c.level;
        EXPECT_EQ(monster->health, monster->actualMaxHealth());
        EXPECT_EQ(monster->strength, c.strength);
        EXPECT_EQ(monster->defense, c.defense);
    }
}

TEST_F(MonsterTest, EverySpeciesScalesAtEveryLevel)
{
    // Humanoids are created with a weapon, so the item tables must be loaded before the first of
    // them.
    Game::itemComponentsManager->load();
    for (const auto& file : Monster::speciesFiles()) {
        // Level 0 is included because the lower limits, 12 health and 1 strength, matter most for
        // the weakest monsters.
        for (unsigned level = 0; level <= 30; ++level) {
            auto monster = Monster::createMonsterByLevel(file, level);
            EXPECT_GE(monster->actualMaxHealth(), 12u) << file << " " << level;
            EXPECT_GE(monster->strength, 1) << file << " " << level;
            EXPECT_GE(monster->diceMelee, 2u) << file;
            EXPECT_TRUE(monster->isAlive());
            if (monster->type == "humanoid") {
                ASSERT_FALSE(monster->items.empty()) << file;
                EXPECT_EQ(monster->items.front()->type(), "weapon");
            } else {
                EXPECT_TRUE(monster->items.empty());
            }
        }
    }
}

TEST_F(MonsterTest, EveryLevelHasAtLeastTwoSpeciesToDraw)
{
    // Passing true leaves out the three bosses named below, hence 10 of 13.
    auto monsters = Monster::getMonsters(true);
    EXPECT_EQ(monsters.size(), 10u);
    EXPECT_EQ(Monster::getMonsters().size(), 13u);
    // The requirement starts at level 0, so at least two ordinary species need a minLevel of 0.
    for (unsigned level = 0; level <= 40; ++level) {
        int count = 0;
        for (const auto& m : monsters)
            count += m->minLevel <= level ? 1 : 0;
        EXPECT_GE(count, 2) << "level " << level;
    }
    std::set<std::string> bosses;
    for (const auto& m : Monster::getMonsters())
        if (m->isBoss)
            bosses.insert(m->specie);
    EXPECT_EQ(bosses, (std::set<std::string>{"erick", "reaper", "wraith"}));
}

TEST_F(MonsterTest, ARandomDrawIsANonBossAllowedAtTheLevel)
{
    Game::itemComponentsManager->load();
    std::set<std::string> seen;
    // Sixty seeds are enough for each allowed species to turn up. The exact set at the end
    // therefore checks both sides: nothing forbidden is drawn and nothing allowed is left out.
    for (uint64_t s = 1; s <= 60; ++s) {
        seed(s);
        auto monster = Monster::generateMonsterByLevel(2);
        ASSERT_TRUE(monster);
        EXPECT_FALSE(monster->isBoss);
        EXPECT_LE(monster->minLevel, 2u);
        EXPECT_EQ(monster->level, 2u);
        seen.insert(monster->specie);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"beetle", "carnivorousPlant", "dragonFly", "fungus", "goblin"}));
}

TEST_F(MonsterTest, NoSpeciesQualifiesGivesNoMonster)
{
    // The list of names is taken once before the loop, so deleting the files does not disturb it.
    // Afterwards "tester" is the only species.
    for (const auto& file : Monster::speciesFiles())
        std::filesystem::remove(appDir / "assets/monsters" / (file + ".xml"));
    writeSpecies("tester", speciesText(allStats, " minLevel=\"5\""));
    // One level short of minLevel 5 gives a null pointer, not an exception; level 5 itself already
    // qualifies.
    EXPECT_FALSE(Monster::generateMonsterByLevel(4));
    EXPECT_TRUE(Monster::generateMonsterByLevel(5));
    EXPECT_EQ(Monster::createMonsterByLevel("tester", 1)->level, 1u) << "a named file ignores minLevel";
}

TEST_F(MonsterTest, SpeciesAreTakenInTheSortedOrderOfTheirFiles)
{
    auto files = Monster::speciesFiles();
    // A directory listing has no guaranteed order. Sorting lets the same random draw pick the same
    // species on every system.
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    EXPECT_EQ(files.size(), 13u);
    EXPECT_EQ(files.front(), "beetle");
}

TEST_F(MonsterTest, ADamagedSpeciesFileIsRejectedByName)
{
    // The error must contain both the species name and the mention, so that a reader can find the
    // file and the fault in it.
    struct Case {
        const char* what;
        std::string text;
        const char* mention;
    };
    // Complete except for the defense row. The "no die" case cuts it off before its diceMelee row
    // and adds defense back, leaving the die as the only thing missing.
    const std::string noDefense = "<stat name=\"health\" weight=\"1\"/><stat name=\"mana\" weight=\"0\"/>"
                                  "<stat name=\"strength\" weight=\"1\"/><stat name=\"diceMelee\" value=\"3\"/>";
    // Each weight is valid by itself, but a sum of 0 gives nothing to divide the pool by.
    const std::string zeros = "<stat name=\"health\" weight=\"0\"/><stat name=\"mana\" weight=\"0\"/>"
                              "<stat name=\"strength\" weight=\"0\"/><stat name=\"defense\" weight=\"0\"/>"
                              "<stat name=\"diceMelee\" value=\"3\"/>";
    for (const Case& c : {
             Case{"a weight missing", speciesText(noDefense), "defense"},
             Case{"weights adding up to 0", speciesText(zeros), "0"},
             Case{"a weight that is no number", speciesText(allStats + "<stat name=\"mana\" weight=\"lots\"/>"), "lots"},
             Case{"a negative weight", speciesText(allStats + "<stat name=\"health\" weight=\"-2\"/>"), "health"},
             Case{"no die", speciesText(noDefense.substr(0, noDefense.find("<stat name=\"diceMelee\""))
                      + "<stat name=\"defense\" weight=\"1\"/>"), "diceMelee"},
             Case{"a minimum level that is no number", speciesText(allStats, " minLevel=\"one\""), "minLevel"},
             // Beyond what a level count holds: the conversion itself would be undefined.
             Case{"a minimum level beyond any level", speciesText(allStats, " minLevel=\"1e20\""), "minLevel"},
             Case{"a die beyond any count of faces",
                 speciesText(allStats + "<stat name=\"diceMelee\" value=\"1e300\"/>"), "diceMelee"},
             Case{"broken XML", "<monster specie=", "tester"},
         }) {
        // Each case overwrites the same file, so no damage remains from the case before.
        writeSpecies("tester", c.text);
        Monster monster;
        try {
            monster.load("tester");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::exception& error) {
            std::string message = error.what();
            EXPECT_NE(message.find("tester"), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.mention), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST_F(MonsterTest, ADamagedSpeciesFileReportsEveryBadRowAtOnce)
{
    // allStats supplies rows 1 to 5, so the appended rows are 6, 7 and 8 in the messages. The bad
    // minLevel is an attribute of the root and has no row number.
    writeSpecies("tester", speciesText(allStats + "<stat name=\"health\" weight=\"-2\"/><hat/>"
                                                  "<stat name=\"diceMelee\" value=\"0\"/>",
                               " minLevel=\"one\""));
    try {
        Monster().load("tester");
        FAIL() << "accepted";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        // rfind with position 0 matches only at the start, so the message must open with the file
        // path.
        EXPECT_EQ(message.rfind("assets/monsters/tester.xml: ", 0), 0u) << message;
        for (const char* fault : {"minLevel \"one\"", "row 6 <stat>: health weight is below 0",
                 "row 7 <hat>: expected <stat>", "row 8 <stat>: diceMelee has no faces"})
            EXPECT_NE(message.find(fault), std::string::npos) << fault << " missing from: " << message;
    }
}

TEST_F(MonsterTest, SpeciesNamesAreKeysNeverPaths)
{
    // A species name must be a bare file name: parent folders, absolute paths, subfolders and an
    // added extension are all refused.
    for (const char* name : {"../monsterPrefixes", "/etc/passwd", "", "goblin.xml", "a/b"})
        EXPECT_THROW(Monster::createMonsterByLevel(name, 1), std::exception) << name;
}

TEST_F(MonsterTest, PrefixesFollowTheLevelBands)
{
    Monster monster; // loads the table
    struct Case {
        unsigned level;
        const char* prefix;
    };
    // Each band is tested at its first and last level: 0 to 2, 3 to 4, 5 to 6, 7 to 8, and from 9
    // upwards without an end.
    for (const Case& c : {Case{0, "Smprefix_pitiful"}, Case{1, "Smprefix_pitiful"}, Case{2, "Smprefix_pitiful"},
             Case{3, "Smprefix_clumsy"}, Case{4, "Smprefix_clumsy"}, Case{5, "Smprefix_weak"}, Case{6, "Smprefix_weak"},
             Case{7, "Smprefix_average"}, Case{8, "Smprefix_average"}, Case{9, "Smprefix_mature"},
             Case{10, "Smprefix_mature"}, Case{11, "Smprefix_mature"}, Case{40, "Smprefix_mature"}})
        EXPECT_EQ(Monster::prefixFor(c.level), c.prefix) << "level " << c.level;
}

TEST_F(MonsterTest, NamesInBothLanguages)
{
    struct Case {
        const char* locale;
        const char* specie;
        unsigned level;
        bool boss;
        const char* name;
    };
    // Level 12 falls into the open top band, whose prefix reads "Fierce" in English. Bosses at
    // levels 9 and 12 show their name without a prefix.
    for (const Case& c : {Case{"en-US", "skeleton", 3, false, "Clumsy skeleton"},
             Case{"en-US", "stoneGolem", 12, false, "Fierce stone golem"},
             Case{"en-US", "reaper", 12, true, "Reaper"},
             Case{"ru-RU", "skeleton", 3, false, "Неуклюжий скелет"},
             Case{"ru-RU", "carnivorousPlant", 1, false, "Жалкий цветок-людоед"},
             Case{"ru-RU", "stoneGolem", 9, false, "Матёрый каменный голем"},
             Case{"ru-RU", "erick", 9, true, "Эрик Каратель"}}) {
        Game::userSettings->locale = c.locale;
        // No species file is loaded; specieName() works from the three fields set here and the
        // current locale.
        Monster monster;
        monster.specie = c.specie;
        monster.level = c.level;
        monster.isBoss = c.boss;
        EXPECT_EQ(monster.specieName(), c.name);
    }
}

TEST_F(MonsterTest, AMissingPrefixFileIsAnError)
{
    // SetUp() emptied the table, so the constructor has to read the file and cannot do without it.
    std::filesystem::remove(appDir / "assets/monsterPrefixes.xml");
    EXPECT_THROW(Monster(), std::exception);
}

TEST_F(MonsterTest, TheStartUpCheckNamesEveryDamagedFile)
{
    EXPECT_NO_THROW(Monster::checkSpeciesFiles());
    // The two damaged files sort before and after the others, so the check has to go on past its
    // first failure to name both.
    writeSpecies("aaa", speciesText("<stat name=\"health\" weight=\"1\"/>"));
    writeSpecies("zzz", "<monster");
    try {
        Monster::checkSpeciesFiles();
        FAIL();
    } catch (const std::exception& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("aaa.xml"), std::string::npos) << message;
        EXPECT_NE(message.find("zzz.xml"), std::string::npos) << message;
        // An intact species must not appear in the report.
        EXPECT_EQ(message.find("goblin"), std::string::npos) << message;
    }
}

TEST_F(MonsterTest, EverySpeciesAndPrefixHasANameInBothLanguages)
{
    Monster::checkSpeciesFiles();
    std::vector<std::string> keys = {"Sscenario_end"};
    // Creating the monsters also fills the prefix table, so this loop has to come before the one
    // over monsterPrefixes.
    for (const auto& monster : Monster::getMonsters())
        keys.push_back(monster->specie);
    for (const auto& prefix : Monster::monsterPrefixes)
        keys.push_back(prefix.name);
    for (const char* folder : {"en_US", "ru_RU"}) {
        auto texts = engine::io::readXmlFile(appDir / "assets/strings" / folder / "names.xml");
        std::set<std::string> ids;
        for (pugi::xml_node row : texts->child("strings").children("string"))
            if (*row.attribute("value").value())
                ids.insert(row.attribute("id").value());
        for (const auto& key : keys)
            EXPECT_TRUE(ids.count(key)) << folder << " " << key;
    }
}
