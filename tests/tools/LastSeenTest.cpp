// The scripted player tells a new screen, battle or dungeon run from the one it saw
// last, even when the new one is made at the freed one's address.
#include "LastSeen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An object owned as a freed one's successor would be: at the very same address, under
// an owner of its own.
std::shared_ptr<int> madeAt(int& place)
{
    return std::shared_ptr<int>(&place, [](int*) {});
}

TEST(LastSeen, anObjectMadeWhereTheFreedOneStoodIsNew)
{
    dev::LastSeen seen;
    int place = 0;
    auto first = madeAt(place);
    EXPECT_TRUE(seen.isNew(first));
    first.reset();
    auto second = madeAt(place);
    EXPECT_TRUE(seen.isNew(second));
    EXPECT_FALSE(seen.isNew(second));
}

TEST(LastSeen, theSameObjectIsNewOnlyAgainAfterForget)
{
    dev::LastSeen seen;
    auto shop = std::make_shared<int>(1);
    auto other = std::make_shared<int>(2);
    EXPECT_TRUE(seen.isNew(shop));
    EXPECT_FALSE(seen.isNew(shop));
    EXPECT_TRUE(seen.isNew(other));
    EXPECT_TRUE(seen.isNew(shop));
    seen.forget();
    EXPECT_TRUE(seen.isNew(shop));
    EXPECT_FALSE(seen.isNew(shop));
}

}
