#include "src/model/WorldFixture.h"

#include "mechanics/ExpMechanics.h"
#include "model/items/Item.h"

// A beaten monster leaves one to four pieces of food and junk, by the first draw.

namespace {
class MonsterLoot : public WorldFixture {};
}

TEST_F(MonsterLoot, OneToFourItemsByTheFirstDraw)
{
    struct Case {
        double draw;
        std::size_t count;
    };
    for (const Case& c : {Case{0.0, 1}, Case{0.3, 2}, Case{0.6, 3}, Case{0.99, 4}}) {
        script({c.draw}, 5);
        const auto loot = mechanics::ExpMechanics::getItemsForMonster(50);
        EXPECT_EQ(loot.size(), c.count) << c.draw;
        for (const auto& item : loot)
            EXPECT_EQ(item->type(), "use") << item->fullName();
    }
}
