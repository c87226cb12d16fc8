// The status lines and health bars above the fight follow every blow: the side that was
// hit reads its new health and its bar's share, the other side stays as it was.
#include "src/screens/BattleFixture.h"

#include "objects/battle/Healthbar.h"

#include <gtest/gtest.h>

using namespace battlescreen;

namespace {

class BattleStatusTest : public BattleScreenFixture {};

TEST_F(BattleStatusTest, AfterEachBlowTheHitSideReadsItsNewHealth)
{
    struct Case {
        bool heroHit;
        double damage;
    };
    for (const Case& c : {Case{false, 30}, Case{true, 25}}) {
        SCOPED_TRACE(c.heroHit ? "hero hit" : "monster hit");
        hero().health = 100;
        monster->health = 100;
        auto& b = open();
        b.steps.push_back(hit(c.heroHit, c.damage));
        tapButton(BattleScreen::BUTTON_ATTACK);
        ASSERT_TRUE(runUntil([&] { return screen->isEnabled(); }));
        const unsigned heroHealth = c.heroHit ? 100 - unsigned(c.damage) : 100;
        const unsigned monsterHealth = c.heroHit ? 100 : 100 - unsigned(c.damage);
        EXPECT_EQ(screen->statusText(true)->text(),
            Utils::subtituteLocalized("Sbattle_hero_health", std::to_string(heroHealth), "100"));
        EXPECT_EQ(screen->statusText(false)->text(), Utils::subtituteLocalized("{0} ({1}/{2})", monster->specieName(),
            std::to_string(monsterHealth), "100"));
        EXPECT_NEAR(screen->healthbar(true)->healthRatio(), heroHealth / 100.0, 1e-9);
        EXPECT_NEAR(screen->healthbar(false)->healthRatio(), monsterHealth / 100.0, 1e-9);
    }
}

}
