// The battle screen's widgets with the shipped art: what stands where once the dice
// have landed.
#include "MenuFixture.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/core/Random.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"
#include "objects/battle/Cubes.h"
#include "objects/battle/EffectsDisplay.h"
#include "screens/BattleScreen.h"

#include <sstream>

using engine::display::DisplayObject;
using engine::display::Rectangle;

namespace {

// An empty screen that SetUp registers as "MapScreen", so the test has a screen to stand on before
// the battle without building the real map.
class StandInMap : public BaseScreen {};

// Gives opposite corners rather than position and size, so the numbers in a failure can be
// compared edge by edge.
std::string describe(const Rectangle& r)
{
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ") - (" << r.right() << ", " << r.bottom() << ")";
    return out.str();
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a
// spanning x 0 to 10 and b spanning 10 to 20, b.x < a.right() is 10 < 10 and the answer is false.
bool overlap(const Rectangle& a, const Rectangle& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}

class BattleLayoutTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        loadFirstAssets();
        GameStage::screenManager->registerScreen(
            "MapScreen", [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<StandInMap>()); });
        Assets::preInitFactory = std::make_shared<engine::anim::Factory>();
        Assets::preInitFactory->parseDataSet((appDir / Assets::dataSetPath("loading")).string(), "loading");
    }
};

// With every kind of effect on the hero (two rows of icons and the stuns) and all five
// pairs of dice landed, no die stands on an icon.
TEST_F(BattleLayoutTest, LandedDiceAndTheEffectIconsKeepClearOfEachOther)
{
    using model::EffectTypes;
    GameStage::screenManager->activateScreen<MapScreen>();
    runUntil([] { return !GameStage::screenManager->isSwitching(); });
    // Installed before the model is built, so what is drawn from engine::Random from here on
    // repeats from run to run.
    engine::Random::install(std::make_unique<engine::SeededRandom>(5));
    auto model = std::make_shared<model::battle::BattleModel>(
        Game::player, model::characters::Monster::createMonsterByLevel("beetle", 3));
    // Twelve entries, Stun twice, which is the count the icon check below relies on. They go into
    // the model before the battle is activated, so the screen opens with them.
    for (const auto& kind : {EffectTypes::AcidDice, EffectTypes::FlameDice, EffectTypes::StoneDice, EffectTypes::IceDice,
             EffectTypes::HpUp, EffectTypes::HpDown, EffectTypes::StrengthUp, EffectTypes::StrengthDown,
             EffectTypes::DefenseUp, EffectTypes::DefenseDown, EffectTypes::Stun, EffectTypes::Stun})
        model->heroEffects.push_back(std::make_shared<model::Effect>(kind, 2, 3));
    GameStage::screenManager->activateBattle(model);
    runUntil([] { return !GameStage::screenManager->isSwitching(); });
    advance(2000);
    auto battle = std::dynamic_pointer_cast<BattleScreen>(GameStage::screenManager->activeScreen());
    ASSERT_TRUE(battle && battle->cubes());

    bool rolled = false;
    // The callback marks the end of the whole roll, which comes later than the last landing. The
    // check on `rolled` after 3700 ms (5 * 700 + 200) proves the dice are looked at while they
    // still lie where they landed.
    battle->cubes()->roll({6, 5, 4, 3, 2}, {1, 2, 3, 4, 5}, [&] { rolled = true; });
    // Every pair has landed; the loser's dice go only half a second after the last.
    advance(5 * 700 + 200);
    ASSERT_FALSE(rolled);

    std::shared_ptr<EffectsDisplay> container;
    for (std::size_t i = 0; i < battle->numChildren() && !container; ++i)
        container = std::dynamic_pointer_cast<EffectsDisplay>(battle->getChildAt(i));
    ASSERT_TRUE(container);
    std::vector<Rectangle> icons;
    // Icons and dice are both measured in the battle screen's coordinates; bounds taken in
    // different spaces could not be compared.
    for (std::size_t i = 0; i < container->numChildren(); ++i)
        icons.push_back(container->getChildAt(i)->getBounds(battle.get()));
    ASSERT_EQ(icons.size(), 12u) << "one icon per effect";

    // Starting j at i + 1 tests each pair once and never an icon against itself: 66 pairs for 12
    // icons.
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_FALSE(overlap(icons[i], icons[j])) << "icons " << i << " and " << j;

    int landed = 0;
    for (const auto* side : {&battle->cubes()->heroCubes(), &battle->cubes()->enemyCubes()})
        for (const auto& cube : *side) {
            // A hidden or empty die could pass the overlap checks without proving anything, so
            // visibility and a non-empty area are checked first, and the count of 10 (two sides of
            // five) shows that no die was left out.
            ASSERT_TRUE(cube->visible()) << cube->name() << " has not landed";
            ++landed;
            const Rectangle die = cube->getBounds(battle.get());
            EXPECT_FALSE(die.isEmpty()) << cube->name();
            for (std::size_t i = 0; i < icons.size(); ++i)
                EXPECT_FALSE(overlap(die, icons[i]))
                    << cube->name() << " at " << describe(die) << " and icon " << i << " at " << describe(icons[i]);
        }
    EXPECT_EQ(landed, 10);
}
