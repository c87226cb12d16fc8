// The scene kinds "town", "shop" and "inventory": the screen itself, switched to by the
// screen manager as in the game, over a generated player of the given level:
//   zarkwell-dev scene shop --level 5 --seed 3 [--locale ru-RU] --frames 90 --screenshot out.png
// `scene shop --play` then buys three things and sells two by tapping the real rows,
// tabs and popups through the touch layer, and prints what it paid and got.
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/core/Random.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/TextField.h"
#include "mechanics/ExpMechanics.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/popup/GamePopupYesNo.h"
#include "objects/popup/PopupAmount.h"
#include "objects/shop/ItemPlace.h"
#include "objects/shop/ItemsContainer.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"
#include "screens/TownScreen.h"
#include "screens/InventoryScreen.h"
#include "objects/town/TownSpeech.h"
#include "common/Helper.h"
#include "screens/ShopScreen.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using engine::display::SceneProbe;
using model::items::Item;

// The first object of that name inside `root`, depth first.
std::shared_ptr<engine::display::DisplayObject> findIn(const engine::display::DisplayObjectContainer& root,
    const std::string& name)
{
    // A child is tested before its own children, but its whole subtree comes before the next
    // sibling, so a deep match in an early branch beats a shallow one in a later branch. The root
    // itself is not tested.
    for (std::size_t i = 0; i < root.numChildren(); ++i) {
        auto child = root.getChildAt(i);
        if (child->name() == name)
            return child;
        if (auto container = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(child))
            if (auto found = findIn(*container, name))
                return found;
    }
    return nullptr;
}

// A hero of the level with a few things of every kind, some of them worn, and gold.
void makePlayer(unsigned level)
{
    auto& player = *Game::player;
    auto& items = *Game::itemComponentsManager;
    // One level-up fewer than the level asked for: level 3 runs this twice, level 1 not at all.
    for (unsigned l = 1; l < level; ++l)
        mechanics::ExpMechanics::levelUp(player);
    auto& inventory = *player.inventory;
    // The second argument is true for i = 0 and i = 3, two of the six tries. A try that yields no
    // item is skipped.
    for (int i = 0; i < 6; ++i)
        if (auto item = items.generateItemByLevel(level, i % 3 == 0))
            inventory.addItem(item);
    // Takes the first four use items at most, in counts of 1, 2, 3 and 1, so that stacks of
    // different sizes are on show.
    for (std::size_t i = 0; i < items.useItems.size() && i < 4; ++i)
        for (unsigned n = 0; n <= i % 3; ++n)
            inventory.addItem(items.useItems[i]);
    for (const auto* list : {&inventory.weaponItems, &inventory.armorItems, &inventory.shieldItems})
        if (!list->empty())
            inventory.equipItem(list->front()->item());
    player.hero()->resetHealth();
    // The stock is emptied first, so the shop holds what createShopItems makes for this level and
    // nothing from the start-up.
    Game::mainModel->shopItems.clear();
    Game::mainModel->createShopItems(level);
    // Enough to buy the dearest piece of the stock twice over.
    double dearest = 0;
    for (const auto& item : Game::mainModel->shopItems)
        dearest = std::max(dearest, item->buyValue());
    // With a dearest piece of 1000 the player gets 2500 gold. The cap of 4.0e9 stays below the
    // largest 32-bit unsigned value, since converting a larger double would be undefined.
    player.gold = unsigned(std::min(2 * dearest + 500, 4.0e9));
}

// The order matters: the shell creates the registry that everything after it uses, the seeded
// random is in place before items are generated so that one seed gives one player, and the item
// components are loaded before makePlayer draws on them. The screen name also names the scratch
// storage folder.
bool startScreen(dev::SceneContext& scene, const std::string& screen)
{
    const std::string storage = "zarkwell-dev-" + screen;
    startShellScene(scene, storage, scene.args.get("--locale", "en-US"));
    GameStage::installHooks();
    engine::Random::install(std::make_unique<engine::SeededRandom>(scene.args.getInt("--seed", 7)));
    Game::itemComponentsManager->load();
    // Clamped before the cast: a level of -1 would turn into a huge unsigned number and makePlayer
    // would level up billions of times.
    makePlayer(unsigned(std::max(1LL, scene.args.getInt("--level", 3))));
    const std::string skin = scene.args.get("--skin", "");
    Game::player->skinName = skin;
    // The switch happens once the assets are ready, so the screen need not be there when
    // startScreen returns; the scripted visit waits for it.
    Assets::init([screen] { GameStage::screenManager->activateScreen(screen); });
    return true;
}

// --- the shop's scripted visit ---

struct ShopPlay {
    // Plays the visit step by step, driving the app's frames itself between taps. Create it after
    // startScreen, because it needs the stage and the managers.
    dev::SceneContext& scene;
    SceneProbe probe;
    // Problems are counted and the visit goes on; the total appears in the summary line.
    int errors = 0;
    // Follows the prices the rows show, not the gold that really moved, so that the two can be
    // compared at the end.
    double expectedGold = 0;

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.app.frame(1000.0 / 30);
    }
    // Tests the condition before each frame and once more after the last, so success on the final
    // frame still counts. The default limit of 300 frames is ten seconds of scene time.
    bool waitFor(const std::function<bool()>& done, int limit = 300)
    {
        for (int i = 0; i < limit && !done(); ++i)
            frames(1);
        return done();
    }
    // Null while another kind of screen is active. pickTab and trade use the result unchecked, so
    // call them after waitFor has seen the shop.
    std::shared_ptr<ShopScreen> shop() const
    {
        return std::dynamic_pointer_cast<ShopScreen>(GameStage::screenManager->activeScreen());
    }
    void tap(const std::shared_ptr<engine::display::DisplayObject>& object)
    {
        // Goes through the touch position at the object's centre, as a finger would, then gives
        // the tap three frames to take effect.
        probe.tapAt(probe.centreOf(*object));
        frames(3);
    }
    void tapNamed(const std::string& name) { tap(probe.find(name)); }
    // The price the row shows, as the player reads it.
    static double shownPrice(const objects::shop::ItemPlace& row)
    {
        // Keeps the digits alone, so "1,250" reads as 1250 and a text without digits as 0. A
        // decimal point would be lost too: "2.5" would read as 25.
        std::string digits;
        for (char c : row.priceText()->text())
            if (c >= '0' && c <= '9')
                digits.push_back(c);
        return digits.empty() ? 0 : std::stod(digits);
    }
    void answerYesNo(bool yes)
    {
        frames(3);
        auto popups = GameStage::popupManager;
        // Looks for the small popup, then the large one, and takes the first that is on a stage:
        // one that exists but is not shown has no question to answer.
        for (bool large : {false, true})
            if (auto popup = popups->yesNoPopup(large); popup && popup->stage()) {
                if (auto button = findIn(*popup, yes ? GamePopupYesNo::BUTTON_YES : GamePopupYesNo::BUTTON_NO))
                    tap(button);
                else
                    ++errors;
                return;
            }
        ++errors;
        std::fprintf(stderr, "play: no question was asked\n");
    }
    void confirmAmount()
    {
        frames(3);
        auto popup = GameStage::popupManager->amountPopup();
        // No popup here is not an error: the trade may have gone through without asking for an
        // amount.
        if (!popup || !popup->stage())
            return;
        if (auto button = findIn(*popup, PopupAmount::BUTTON_YES))
            tap(button);
        else
            ++errors;
    }
    void pickTab(const std::string& name) { tap(shop()->tab(name)); }

    // Taps the first row's button; answers the questions; returns the unit price.
    bool trade(const std::string& type, bool buy, bool viaQuestion)
    {
        auto list = shop()->list(type, buy);
        if (!list || list->itemPlaces().empty()) {
            std::fprintf(stderr, "play: nothing to %s among %s\n", buy ? "buy" : "sell", type.c_str());
            ++errors;
            return false;
        }
        // Price and gold are read before the tap, since the trade may change the row and does
        // change the gold.
        auto row = list->itemPlaces().front();
        const double price = shownPrice(*row);
        const unsigned before = Game::player->gold;
        tap(row->actionButton());
        // Buying a wearable piece asks twice, to buy and then to wear it; selling asks once. Use
        // items go through the amount popup instead.
        if (viaQuestion) {
            answerYesNo(true);
            if (buy)
                answerYesNo(false);  // keep what is worn
        } else {
            confirmAmount();
        }
        frames(5);
        // Computed in double, because an unsigned difference would wrap if the gold moved the
        // wrong way.
        const double moved = buy ? double(before) - Game::player->gold : double(Game::player->gold) - before;
        // The amount popup starts at one of the kind.
        if (moved != price) {
            std::fprintf(stderr, "play: %s %s moved %.0f gold, the row showed %.0f\n", buy ? "buying" : "selling",
                type.c_str(), moved, price);
            ++errors;
        }
        // Booked at the shown price even after a mismatch, so a wrong payment also shows in the
        // final sum.
        expectedGold += buy ? -price : price;
        return true;
    }
};

// --tabs A,B taps those tabs of the shop or the inventory once it is open, in order
// (the shop's "BUTTON_SELL,use" shows the stacks of potions the player may sell).
template <class Screen>
bool pickTabs(dev::SceneContext& scene)
{
    std::string tabs = scene.args.get("--tabs", "");
    if (tabs.empty())
        return true;
    ShopPlay play{scene, SceneProbe(scene.app.stage())};
    auto screen = [] { return std::dynamic_pointer_cast<Screen>(GameStage::screenManager->activeScreen()); };
    if (!play.waitFor([&] { return screen() && !GameStage::screenManager->isSwitching() && !Game::isLocked(); })) {
        std::fprintf(stderr, "tabs: the screen did not open\n");
        return false;
    }
    play.frames(10);
    for (std::size_t start = 0; start <= tabs.size();) {
        const std::size_t comma = std::min(tabs.find(',', start), tabs.size());
        const std::string name = tabs.substr(start, comma - start);
        auto tab = screen()->tab(name);
        if (!tab) {
            std::fprintf(stderr, "tabs: no tab %s\n", name.c_str());
            return false;
        }
        play.tap(tab);
        start = comma + 1;
    }
    return true;
}

bool buildShopScene(dev::SceneContext& scene)
{
    if (!startScreen(scene, "ShopScreen") || !pickTabs<ShopScreen>(scene))
        return false;
    if (!scene.args.has("--play"))
        return true;
    ShopPlay play{scene, SceneProbe(scene.app.stage())};
    if (!play.waitFor([&] {
            return play.shop() && !GameStage::screenManager->isSwitching() && !Game::isLocked();
        })) {
        std::fprintf(stderr, "play: the shop did not open\n");
        return false;
    }
    play.frames(10);
    const unsigned before = Game::player->gold;
    play.expectedGold = before;
    int bought = 0, sold = 0;
    play.pickTab("use");
    bought += play.trade("use", true, false);
    play.pickTab("weapon");
    bought += play.trade("weapon", true, true);
    play.pickTab("use");
    bought += play.trade("use", true, false);
    play.pickTab(ShopScreen::BUTTON_SELL);
    sold += play.trade("use", false, false);
    play.pickTab("weapon");
    sold += play.trade("weapon", false, true);
    const unsigned after = Game::player->gold;
    if (double(after) != play.expectedGold) {
        std::fprintf(stderr, "play: %u gold left, the prices shown make %.0f\n", after, play.expectedGold);
        ++play.errors;
    }
    std::printf("bought=%d sold=%d gold_before=%u gold_after=%u errors=%d\n", bought, sold, before, after,
        play.errors);
    return true;
}

// With --speak the hero and the stranger start an exchange once the figures have risen:
// the hero's bubble stands from 2.3 s to 4.4 s, the stranger's from 4.9 s to 8 s.
bool buildTownScene(dev::SceneContext& scene)
{
    if (!startScreen(scene, "TownScreen"))
        return false;
    if (scene.args.has("--speak"))
        Helper::delay(2000, [] {
            if (auto town = std::dynamic_pointer_cast<TownScreen>(GameStage::screenManager->activeScreen()))
                if (town->speech() && !town->speech()->isSpeaking())
                    town->speech()->speakRandom({});
        });
    return true;
}

const dev::SceneKindRegistration town({"town",
    "the town over a generated player: [--level N] [--seed S] [--locale ru-RU] [--skin skeleton|reaper] [--speak] "
    "(give --frames 90 or more)",
    buildTownScene});
const dev::SceneKindRegistration shop({"shop",
    "the shop over a generated player: [--level N] [--seed S] [--locale ru-RU] [--tabs BUTTON_SELL,use] [--play] "
    "(give --frames 90 or more)",
    buildShopScene});
const dev::SceneKindRegistration inventory({"inventory",
    "the inventory over a generated player: [--level N] [--seed S] [--locale ru-RU] [--tabs use] (give --frames 90 or more)",
    [](dev::SceneContext& scene) { return startScreen(scene, "InventoryScreen") && pickTabs<InventoryScreen>(scene); }});

}
