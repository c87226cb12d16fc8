// The monster figure: built at once from its species' armature, the appearing and the
// attack followed to the idle loop, and a humanoid's gear with its helmet on a draw.
#include "FiguresFixture.h"

#include "objects/characters/MonsterDisplay.h"

#include <gtest/gtest.h>

using model::characters::Monster;

class MonsterDisplayTest : public FiguresFixture {
protected:
    std::shared_ptr<Monster> monster(const std::string& armature, const std::string& type)
    {
        auto made = std::make_shared<Monster>();
        made->armature = armature;
        made->type = type;
        return made;
    }

    std::shared_ptr<MonsterDisplay> place(std::shared_ptr<Monster> of)
    {
        auto figure = std::make_shared<MonsterDisplay>(std::move(of));
        stage->addChild(figure);
        return figure;
    }
};

TEST_F(MonsterDisplayTest, BuiltAtOnceAtHalfScaleStandingOnStage)
{
    auto figure = std::make_shared<MonsterDisplay>(monster("beetle", "insect"));
    ASSERT_TRUE(figure->armature()) << "built before it reaches the stage";
    EXPECT_EQ(figure->armatureName(), "beetle");
    EXPECT_FLOAT_EQ(figure->scaleX(), 0.5f);
    stage->addChild(figure);
    EXPECT_EQ(figure->currentMovement(), "STANDING");
}

TEST_F(MonsterDisplayTest, AppearingAndAttackReturnToIdle)
{
    auto figure = place(monster("beetle", "insect"));
    figure->playAppear();
    EXPECT_EQ(figure->currentMovement(), "APPEARING");
    frames(20);
    EXPECT_EQ(figure->currentMovement(), "STANDING");
    EXPECT_FALSE(figure->isFollowingMovements());

    // Followed again after a new appearing: the attack goes on into its strike.
    figure->playAppear();
    figure->play("ATTACK_NORMAL");
    frames(16);
    EXPECT_EQ(figure->currentMovement(), "STAKEHIT1");
    frames(10);
    EXPECT_EQ(figure->currentMovement(), "STANDING");
    EXPECT_FALSE(figure->isFollowingMovements());

    // No longer followed: an attack stays where it ends.
    figure->play("ATTACK_NORMAL");
    frames(20);
    EXPECT_EQ(figure->currentMovement(), "ATTACK_NORMAL");
}

TEST_F(MonsterDisplayTest, HumanoidHelmetOnlyOnADrawAboveOneHalf)
{
    struct Case {
        double draw;
        bool helmet;
    };
    for (const Case& c : std::vector<Case>{{0.3, false}, {0.5, false}, {0.51, true}, {0.9, true}}) {
        auto goblin = monster("goblin", "humanoid");
        goblin->items = {item("Svessel_armor", "Smaterial_rusty_iron"), item("Svessel_club", "Smaterial_rusty_iron")};
        auto figure = place(goblin);
        script({c.draw, 0.9});
        figure->updateItems();
        EXPECT_TRUE(figure->slotDisplay("torso.armor_container")) << c.draw;
        EXPECT_EQ(figure->slotDisplay("head.head_inner.helmet_container") != nullptr, c.helmet) << c.draw;
        EXPECT_TRUE(figure->slotDisplay("lev_palbci.lev_weapon_container")) << c.draw;
        figure->removeFromParent();
        figure->dispose();
    }
}

TEST_F(MonsterDisplayTest, OnlyHumanoidsWearGear)
{
    // The beetle has no gear bones: dressing it would raise a missing bone.
    auto beetle = monster("beetle", "insect");
    beetle->items = {item("Svessel_armor")};
    auto figure = place(beetle);
    EXPECT_NO_THROW(figure->updateItems());
}

TEST_F(MonsterDisplayTest, UnknownArmatureIsLoggedAndPlaysNothing)
{
    auto figure = place(monster("noSuchSpecies", "insect"));
    EXPECT_FALSE(figure->armature());
    bool done = false;
    figure->play("LOSE", [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_NO_THROW(figure->playAppear());
}
