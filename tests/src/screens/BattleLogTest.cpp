// The words of each action record in the battle log, as the player reads them: who hit
// whom, the damage in its colour with one blank after it, the health left, what the
// defence took, a heal, a hurled die and a consumable.
#include "src/screens/BattleFixture.h"

#include "screens/BattleLog.h"

#include <gtest/gtest.h>

using namespace battlescreen;

// Drives a BattleLog directly, writing into a text field of its own, without opening the battle
// screen. The member `log` hides the log() that the other battle tests call to read the screen's
// text.
class BattleLogTest : public BattleScreenFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the monster and the stage used in the next lines come
        // from it.
        BattleScreenFixture::SetUp();
        battle = std::make_shared<ScriptedBattle>(Game::player, monster);
        field = std::make_shared<ScrollableTextField>(600, 200, 22);
        stage->addChild(field);
        log = std::make_unique<BattleLog>(field, battle);
    }

    std::shared_ptr<ScrollableTextField> field;
    std::unique_ptr<BattleLog> log;
};

TEST_F(BattleLogTest, EachRecordInTheWordsThePlayerReads)
{
    // The two healths differ so that a line quoting the wrong fighter's health fails. The records
    // are only written, not applied, so a 12 damage blow on the hero still shows 88 / 100.
    const std::string goblin = monster->specieName();
    const std::string damage = "<color='0xff7920'>";
    hero().health = 88;
    monster->health = 70;

    struct Case {
        const char* what;
        std::function<void()> write;
        std::string expected;
    };
    // Builds a melee record from the values that change its wording. The numeric parameter
    // `damage` hides the colour tag string of the same name inside the lambda.
    auto melee = [](bool heroHit, double damage, bool critical, double blocked, double healed) {
        MeleeActionResult record;
        record.targetIsHero = heroHit;
        record.damage = damage;
        record.isCritHit = critical;
        record.blockedDamage = blocked;
        record.heroHealed = healed;
        return record;
    };
    // The cases write to one log in turn. In the critical blow the heal line comes between the
    // damage and the health, so the damage line ends in a blank and (70 / 100) follows the heal.
    // For the rolls {2, 5} and {1, 4} the last values, 5 and 4, are expected.
    const Case cases[] = {
        {"a blow on the hero, partly blocked", [&] { log->meleeBlow(melee(true, 12, false, 5, 0)); },
            goblin + " hits Hero for " + damage + "12 damage</color> (88 / 100)\nThe defence took 5 of the blow.\n"},
        {"a critical blow on the monster that heals the hero", [&] { log->meleeBlow(melee(false, 30, true, 0, 3)); },
            "Hero lands a critical hit for " + damage + "30 damage</color> \nHero heals 3 health. (70 / 100)\n"},
        {"the monster's blow after a failed flight", [&] {
             // The record's target is left at its default, and the line must still have the
             // monster hitting the hero.
             EscapeActionResult record;
             record.monsterDamage = 7;
             log->failedFlightBlow(record);
         },
            goblin + " hits Hero for " + damage + "7 damage</color> (88 / 100)\n"},
        {"a die hurled at the monster", [&] {
             // Unlike a melee blow, a thrown die's damage is expected without the colour tag.
             RandomActionResult record;
             record.targetIsHero = false;
             record.damage = 4;
             log->thrownDie(record);
         },
            "Hero hurls a die at " + goblin + " for 4 damage (70 / 100)\n"},
        {"a consumable that does not heal", [&] {
             UseActionResult record;
             record.type = "IceDice";
             record.itemName = "Ice scroll";
             log->itemUsed(record);
         },
            "Hero uses Ice scroll.\n"},
        {"a healing consumable", [&] {
             // The amount shown is value1 as it stands, 20, even for the percent type; the health
             // beside it is read from the hero, still 88.
             UseActionResult record;
             record.type = "restoreHealthPercent";
             record.itemName = "Health potion";
             record.value1 = 20;
             log->itemUsed(record);
         },
            "Hero uses Health potion.\nHealth restored: 20 (88 / 100)\n"},
        {"the thorns", [&] { log->reflectedDamage(6); }, goblin + " takes 6 damage from the thorns.\n"},
        {"both sides' last rolls", [&] { log->rolls({2, 5}, {1, 4}, false); },
            Utils::subtituteLocalized("Sbatlle_hero_roll", 5) + Utils::subtituteLocalized("Sbatlle_enemy_roll", goblin, 4)
                + "\n"},
        {"a stunned monster rolls nothing", [&] { log->rolls({6}, {}, true); },
            Utils::subtituteLocalized("Sbatlle_hero_roll", 6) + "\n"},
    };
    for (const Case& c : cases) {
        // The field keeps the text of the earlier cases, so each case is compared with just what
        // it appended. This relies on the log growing at its end: if the text became shorter than
        // `before`, substr would throw.
        const std::string before = field->text();
        c.write();
        EXPECT_EQ(field->text().substr(before.size()), c.expected) << c.what;
    }
}
