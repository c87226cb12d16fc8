// The hero figure in its three looks on the test stage: which armature, which gear,
// the blink and nod cycles on the manual clock, the flight from battle, and a
// disposed figure that stays still.
#include "FiguresFixture.h"

#include "engine/display/Tween.h"
#include "objects/characters/HeroDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* kArmour = "torso.armor_container";
const char* kHelmet = "head.head_inner.helmet_container";
const char* kWeapon = "lev_palbci.lev_weapon_container";

}

class HeroDisplayTest : public FiguresFixture {
protected:
    std::shared_ptr<HeroDisplay> placeHero(const std::string& look)
    {
        Game::player->skinName = look;
        auto hero = std::make_shared<HeroDisplay>(0.5f);
        stage->addChild(hero);
        return hero;
    }
};

TEST_F(HeroDisplayTest, EachLookItsArmatureIdleAndGear)
{
    equip(item("Svessel_armor"));
    equip(item("Svessel_longSword"));
    struct Case {
        std::string look, armature, idle;
        float armatureScaleX;
        bool gear;
    };
    for (const Case& c : std::vector<Case>{
             {"", "hero", "STANDING2", 1, true},
             {"skeleton", "Characters/Skeleton/skeleton", "STANDING", -1, true},
             {"reaper", "Characters/Reaper/reaper", "STANDING", -0.8f, false},
         }) {
        auto hero = placeHero(c.look);
        ASSERT_TRUE(hero->armature()) << c.look;
        EXPECT_EQ(hero->armature()->armatureName(), c.armature);
        EXPECT_FLOAT_EQ(hero->armature()->scaleX(), c.armatureScaleX) << c.look;
        EXPECT_FLOAT_EQ(hero->scaleX(), 0.5f) << c.look;
        EXPECT_EQ(hero->currentMovement(), c.idle) << c.look;
        if (c.gear) {
            // The armour brings its helmet: both containers are filled.
            EXPECT_TRUE(hero->slotDisplay(kArmour)) << c.look;
            EXPECT_TRUE(hero->slotDisplay(kHelmet)) << c.look;
            EXPECT_TRUE(hero->slotDisplay(kWeapon)) << c.look;
            EXPECT_FALSE(hero->slotDisplay("shield")) << c.look;
        } else {
            // The reaper has none of the gear bones, and asking for gear must not try them.
            EXPECT_NO_THROW(hero->updateItems());
            EXPECT_FALSE(ItemTextureCache::instance()->hasEventListener(ItemTextureCache::EVENT));
        }
        hero->removeFromParent();
        hero->dispose();
    }
}

TEST_F(HeroDisplayTest, UnequippedGearLeavesItsSlotOnUpdate)
{
    auto armour = item("Svessel_armor");
    equip(armour);
    auto hero = placeHero("");
    ASSERT_TRUE(hero->slotDisplay(kHelmet));
    Game::player->inventory->unEquipItem(armour);
    hero->updateItems();
    EXPECT_FALSE(hero->slotDisplay(kArmour));
    EXPECT_FALSE(hero->slotDisplay(kHelmet));
}

TEST_F(HeroDisplayTest, MissingPictureRaisesNoImageButCostsOnlyItsSlot)
{
    auto sword = Game::itemComponentsManager->getItem("Svessel_longSword", "Smaterial_iron");
    equip(sword);
    equip(item("Svessel_armor"));
    // The figure reaches the stage with a sword the art cannot draw: the screen that
    // builds it goes on, and the armour shows.
    std::shared_ptr<HeroDisplay> hero;
    ASSERT_NO_THROW(hero = placeHero(""));
    EXPECT_FALSE(hero->slotDisplay(kWeapon));
    EXPECT_TRUE(hero->slotDisplay(kArmour));
    EXPECT_TRUE(hero->slotDisplay(kHelmet));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("HeroDisplay.updateItems::No image") != std::string::npos; }));
    try {
        hero->equipItem(sword);
        FAIL() << "a sword with no layers was shown";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "No image");
    }
}

TEST_F(HeroDisplayTest, BlinksAndNodsInTurnAfterDrawnPauses)
{
    // The pauses are drawn from 1000 to 5000 ms: 0 is the shortest, 1 the longest. The
    // first blink and the first nod draw at once, in that order.
    script({0, 1, 1});
    auto hero = placeHero("");
    auto eyes = hero->getBone(HeroDisplay::EyesBone)->childArmature();
    auto head = hero->getBone(HeroDisplay::HeadBone)->childArmature();
    ASSERT_TRUE(eyes && head);
    EXPECT_EQ(eyes->animation().currentMovement(), "BLINK") << "the eyes' first movement";
    EXPECT_EQ(head->animation().currentMovement(), "NOD1");
    // A nod is stretched to one second.
    frames(15);
    EXPECT_FALSE(head->animation().isCompleted());
    frames(16);
    EXPECT_TRUE(head->animation().isCompleted());
    // The next blink came after the shortest pause.
    EXPECT_FALSE(eyes->animation().isCompleted());
    // The next nod, the other one, after the longest.
    advance(5000 - 1033 - 20);
    EXPECT_EQ(hero->lastNod(), "NOD1");
    advance(40);
    EXPECT_EQ(hero->lastNod(), "NOD2");
    EXPECT_EQ(head->animation().currentMovement(), "NOD2");
}

TEST_F(HeroDisplayTest, CyclesEndWhenTheLookChanges)
{
    script({0, 0});
    auto hero = placeHero("");
    const auto timers = engine::Clock::instance().runningTimers();
    Game::player->skinName = "skeleton";
    advance(6000);
    EXPECT_EQ(hero->lastNod(), "NOD1");
    EXPECT_LT(engine::Clock::instance().runningTimers(), timers);
}

TEST_F(HeroDisplayTest, DisposedHeroNeitherBlinksNodsNorReequips)
{
    equip(item("Svessel_armor"));
    script({0, 0});
    auto hero = placeHero("");
    auto eyes = hero->getBone(HeroDisplay::EyesBone)->childArmature();
    frames(10);
    ASSERT_TRUE(eyes->animation().isCompleted()) << "the first blink is over";
    const auto before = hero->slotDisplay(kArmour);
    ItemTextureCache::instance()->raise();
    EXPECT_NE(hero->slotDisplay(kArmour), before) << "a live hero takes the recomposed pictures";

    const auto timersBefore = engine::Clock::instance().runningTimers();
    hero->removeFromParent();
    hero->dispose();
    // The blink and the nod timers stop; the armature's delayed release starts.
    EXPECT_EQ(engine::Clock::instance().runningTimers(), timersBefore - 1);
    EXPECT_FALSE(ItemTextureCache::instance()->hasEventListener(ItemTextureCache::EVENT));
    EXPECT_NO_THROW(ItemTextureCache::instance()->raise());
    advance(10000);
    EXPECT_EQ(hero->lastNod(), "NOD1");
    EXPECT_TRUE(eyes->animation().isCompleted()) << "no blink started after the disposal";
}

TEST_F(HeroDisplayTest, RunAwayLeaves462ToTheLeftInOneSecondThenCallsBack)
{
    auto hero = placeHero("");
    hero->setPosition(300, 200);
    int calls = 0;
    hero->runAway([&] { ++calls; });
    EXPECT_FLOAT_EQ(hero->scaleX(), -0.5f) << "turned round";
    EXPECT_EQ(hero->currentMovement(), "RUN");
    advance(500);
    EXPECT_NEAR(hero->x(), 300 - 231, 3) << "an even speed";
    EXPECT_EQ(calls, 0);
    advance(520);
    EXPECT_FLOAT_EQ(hero->x(), 300 - 462);
    EXPECT_FLOAT_EQ(hero->y(), 200);
    EXPECT_EQ(calls, 1);
    advance(1000);
    EXPECT_EQ(calls, 1);
}

TEST_F(HeroDisplayTest, RoadMovementsAndTaps)
{
    auto hero = placeHero("");
    hero->setWalking();
    EXPECT_EQ(hero->currentMovement(), "GO");
    hero->setRunning();
    EXPECT_EQ(hero->currentMovement(), "RUN");
    hero->setIdle();
    EXPECT_EQ(hero->currentMovement(), "STANDING2");
    EXPECT_TRUE(hero->isHitTestAsWhole);
    int taps = 0;
    hero->onTouched(hero);
    hero->onTouch = [&] { ++taps; };
    hero->onTouched(hero);
    EXPECT_EQ(taps, 1);
}
