// Every screen and popup built so far, in English and in Russian, with the longest texts
// it can show (the longest item names and descriptions, the largest sums): no laid-out
// text runs outside its field's box or over another text, and nothing is squeezed below
// 60% of its font size to fit.
#include "MenuFixture.h"

#include "support/TextFit.h"

#include <deque>
#include <sstream>

#include "common/Helper.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/SceneProbe.h"
#include "globals/StartScenarioModel.h"
#include "globals/UserSettings.h"
#include "globals/Utils.h"
#include "mechanics/ExpMechanics.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ItemTypeTabs.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "objects/help/HelpPage.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"
#include "objects/popup/PopupAmount.h"
#include "objects/ItemInfoPopup.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/shop/ItemPlace.h"
#include "objects/shop/ItemsContainer.h"
#include "screens/CreditsScreen.h"
#include "screens/HelpScreen.h"
#include "screens/InventoryScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/ShopScreen.h"
#include "screens/TownScreen.h"
#include "globals/MapTileLeveData.h"
#include "model/MapTileModel.h"
#include "objects/map/CellInfoPopup.h"
#include "objects/map/CellInfoSpecialPopup.h"
#include "objects/map/Interface.h"
#include "screens/MapScreen.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"
#include "objects/battle_inventory/BattleInventoryPopup.h"
#include "screens/BattleScreen.h"
#include "objects/ScrollableTextField.h"
#include "model/battle/BattleResult.h"
#include "objects/quests/ChallengeCompletePopup.h"
#include "objects/quests/ChallengePopup.h"
#include "objects/quests/QuestCompletedPopup.h"
#include "objects/victory/DeathPopup.h"
#include "objects/victory/VictoryPopup.h"
#include "base/BaseScreen.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/challenges/NoTownBattleChallenge.h"
#include "model/challenges/NoUseItemsBattleChallenge.h"
#include "model/challenges/StayAliveChallenge.h"
#include "model/challenges/UseItemChallenge.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/MonumentalQuest.h"
#include "model/quests/SecondMonumentalQuest.h"
#include "model/quests/ThirdMonumentalQuest.h"
#include "objects/inventory/InventoryButton.h"
#include "screens/QuestGiverScreen.h"
#include "screens/QuestsScreen.h"
#include "screens/TeleportScreen.h"
#include "objects/town/TownSpeech.h"

#include <SDL.h>
#include <pugixml.hpp>

#include <algorithm>
#include <regex>

using engine::display::DisplayObject;
using engine::display::TextField;
using model::items::Item;
using objects::battle_inventory::BattleInventoryPopup;

namespace {

// Tests loop over these and set the locale before building a screen, so that its texts are looked
// up in the right language.
const char* const kLocales[] = {"en-US", "ru-RU"};

// The largest sums the game can write: gold is an unsigned 32-bit number.
const std::string kLargestGold = Helper::formatNumber(4294967295.0);

// Where the quest screens go back to: a stand-in with the map's class name.
class StandInMap : public BaseScreen {};
// Registered under the town's name in the battle test, so that a battle which leads to town lands
// on an empty screen.
class StandInTown : public BaseScreen {};

// The first object of that name inside `root`, depth first.
std::shared_ptr<DisplayObject> findIn(const std::shared_ptr<DisplayObject>& root, const std::string& name)
{
    // The cast gives null for an object without children, which ends the loop at once and returns
    // null. The root's own name is not compared, only those below it.
    auto container = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(root);
    for (std::size_t i = 0; container && i < container->numChildren(); ++i) {
        auto child = container->getChildAt(i);
        if (child->name() == name)
            return child;
        // A child's whole subtree is searched before its next sibling, so with duplicate names the
        // one found depends on the order of the children.
        if (auto found = findIn(child, name))
            return found;
    }
    return nullptr;
}

// Counts characters of UTF-8 text by skipping continuation bytes, those of the form 10xxxxxx. The
// Cyrillic word "Щит" has six bytes but counts as 3. Comparing byte lengths would make Russian
// names look twice as long as English ones.
std::size_t shownLength(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// Shared helpers for the menu, shop, town, quest and battle checks. A typical test sets a locale,
// shows a screen, drives it into each state that brings up other texts, and hands the root to
// expectFits after each step.
class TextFitTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        loadFirstAssets();
    }

    // Changes the setting alone. The tests show their screens again after it, since they compare
    // freshly built texts.
    void setLocale(const std::string& locale) { Game::userSettings->locale = locale; }

    // The rows of a list keep their words inside the gold line of their frame (the stack
    // count has a place of its own), and all their bonus lines at one size.
    void expectRowsFramed(const std::shared_ptr<DisplayObject>& list, const std::string& frame, const std::string& what)
    {
        ASSERT_TRUE(list) << what;
        // The stack count is named as an exception because it stands outside the area kept for the
        // words. All other texts of a row are measured against the frame picture, drawn in by the
        // four margins.
        const auto over = textfit::outsideFrames(list, frame, {9, 9, 11, 11}, {"count"});
        EXPECT_TRUE(over.empty()) << what << " [" << Game::userSettings->locale << "]" << textfit::joined(over);
        // Rows are compared with each other, not just with their own box: a single bonus line
        // shrunk to fit would pass the box check but look uneven in the list.
        const auto mixed = textfit::mixedSizes(list, [](const TextField& f) { return f.name() == "bonus"; });
        EXPECT_TRUE(mixed.empty()) << what << " [" << Game::userSettings->locale << "]" << textfit::joined(mixed);
    }

    // A plank button's word keeps clear of its two rivets, which stand 22 units in from
    // its left end and 28 from its right (radius 6 with their rim): the word's cream
    // letters, with their outline, stay 4 units away from either.
    void expectWordBetweenRivets(const std::string& texture)
    {
        // The word is part of the picture, so no text field can be measured. The button is drawn
        // alone at the stage's top left corner, the pixels are read back, and the letters are
        // found by their colour.
        auto picture = Assets::createImage(texture);
        ASSERT_TRUE(picture) << texture;
        const int width = int(picture->width()), height = int(picture->height());
        auto holder = std::make_shared<engine::display::Sprite>();
        holder->addChild(picture);
        // Added last, so it is drawn over whatever the stage already shows.
        stage->addChild(holder);
        renderer->beginFrame(0x000000);
        stage->renderStage(*renderer, engine::render::Matrix{});
        // Taken off before the assertions below, since a fatal one returns early and would leave
        // the button lying over the following screens.
        stage->removeChild(holder);
        std::vector<uint32_t> argb(std::size_t(width) * std::size_t(height));
        SDL_Rect area{0, 0, width, height};
        // The row pitch is width * 4 because each ARGB8888 pixel takes four bytes. SDL returns 0
        // on success.
        ASSERT_EQ(SDL_RenderReadPixels(renderer->sdl(), &area, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4), 0);
        // Starts as an empty range, with left beyond right. If no pixel matches it stays so, and
        // the ordering assertion after the loop reports a missing word instead of passing it.
        int left = width, right = -1;
        // Only the middle half of the height is scanned, and 8 columns are left out at either
        // side. For a button 40 high these are rows 10 to 29.
        for (int y = height / 4; y < height * 3 / 4; ++y)
            for (int x = 8; x < width - 8; ++x) {
                const uint32_t p = argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // Red and green must be almost full while blue is held to a middle band: (255,
                // 255, 190) counts as a letter, pure white does not because its blue is above 205.
                if (r >= 248 && g >= 248 && b >= 170 && b <= 205) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        ASSERT_LE(left, right) << texture << ": no word drawn";
        // On the left the limit is 22 + 7 + 4 = 33, so with the outline of 2.5 the first letter
        // pixel may be at 36 but not at 35. For a button 200 wide the right limit is 200 - 28 - 7
        // - 4 = 161, so the last letter pixel may be at 158 at most.
        constexpr float rivetReach = 6 + 1, outline = 2.5f, clearance = 4;
        EXPECT_GE(left - outline, 22 + rivetReach + clearance) << texture << ": the word runs into the left rivet";
        EXPECT_LE(right + outline, width - 28 - rivetReach - clearance) << texture << ": the word runs into the right rivet";
    }

    // The stat panel's labels share one size, and so do its values.
    void expectPanelEven(const std::shared_ptr<DisplayObject>& screen, const std::string& what)
    {
        auto panel = findIn(screen, "panel");
        ASSERT_TRUE(panel) << what;
        for (const char* kind : {"label_", "value_"}) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. Labels and values are compared in separate passes, as the two groups may
            // differ in size from one another.
            const auto mixed = textfit::mixedSizes(panel, [kind](const TextField& f) { return f.name().rfind(kind, 0) == 0; });
            EXPECT_TRUE(mixed.empty()) << what << " panel " << kind << " [" << Game::userSettings->locale << "]"
                                       << textfit::joined(mixed);
        }
    }

    // The faults of everything under `root`, with the name of what was looked at.
    void expectFits(const std::shared_ptr<DisplayObject>& root, const std::string& what)
    {
        ASSERT_TRUE(root) << what;
        // A root that lays out no text has no faults either. This check keeps an empty or wrongly
        // opened screen from passing.
        EXPECT_FALSE(textfit::shownTexts(root).empty()) << what << ": no text laid out";
        const auto faults = textfit::faults(root);
        EXPECT_TRUE(faults.empty()) << what << " [" << Game::userSettings->locale << "]" << textfit::joined(faults);
    }

    // Takes the registered name from the screen's type. A class shown under another screen's name
    // needs the overload below.
    template <class Screen>
    std::shared_ptr<Screen> show()
    {
        return show<Screen>(std::string(screenNameOf<Screen>()));
    }
    // Declaring show here hides the base fixture's overloads, hence the qualified call. The
    // separate name lets StandInMap be shown as "MapScreen".
    template <class Screen>
    std::shared_ptr<Screen> show(const std::string& name)
    {
        return MenuFixture::show<Screen>(name, 1500);
    }

    // Taps the middle of the object as it lies on the stage, so the object has to be attached
    // there. The short wait afterwards gives the reaction some frames before the caller looks
    // again.
    template <class Object>
    void tap(const std::shared_ptr<Object>& object)
    {
        ASSERT_TRUE(object);
        engine::display::SceneProbe probe(stage);
        probe.tapAt(probe.centreOf(*object));
        advance(200);
    }

    // Items of every kind and level, generated from a fixed seed; the few with the
    // longest names in the current language come first.
    std::vector<std::shared_ptr<Item>> longestItems(std::size_t count, const std::string& type = "")
    {
        // The items are made once per test and kept, at most 7 * 60 + 40 = 460 of them. Making
        // them installs a seeded random source that stays in place afterwards, so a test that
        // needs a seed of its own must install it after the first call.
        if (_candidates.empty()) {
            engine::Random::install(std::make_unique<engine::SeededRandom>(20));
            for (unsigned level : {1u, 3u, 6u, 10u, 15u, 22u, 30u})
                for (int i = 0; i < 60; ++i)
                    if (auto item = Game::itemComponentsManager->generateItemByLevel(level, i % 2 == 0))
                        _candidates.push_back(item);
            for (int i = 0; i < 40; ++i)
                if (auto artifact = Game::itemComponentsManager->generateArtifact())
                    _candidates.push_back(artifact);
        }
        // Filtering and sorting are repeated on each call, because the full names, and with them
        // the order, depend on the locale in force. An empty type lets every item through.
        std::vector<std::shared_ptr<Item>> out;
        for (const auto& item : _candidates)
            if (type.empty() || item->type() == type)
                out.push_back(item);
        // A stable sort leaves names of equal length in the order they were generated, so the same
        // items are picked on each run.
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return shownLength(a->fullName()) > shownLength(b->fullName());
        });
        // The result may be shorter than asked when few items match. Callers that take the front
        // rely on at least one being there.
        if (out.size() > count)
            out.resize(count);
        return out;
    }

    // The longest of a measure among all candidates (a description, a magic line).
    template <class Measure>
    std::shared_ptr<Item> longestBy(Measure measure)
    {
        // Called only to fill the candidates; its result is dropped.
        longestItems(1);
        // The comparison is strict, so the first of several equally long texts is kept. Null comes
        // back only if there are no candidates at all.
        std::shared_ptr<Item> best;
        for (const auto& item : _candidates)
            if (!best || shownLength(measure(*item)) > shownLength(measure(*best)))
                best = item;
        return best;
    }

    // A hero of a high level with the longest-named things of every kind, and all the
    // gold the game can count.
    void makeRichPlayer()
    {
        // Prepares the global player and shop that the town, shop, inventory and battle screens
        // read, so it has to run before any of them is shown. The long names are picked in the
        // locale in force at the call.
        auto& player = *Game::player;
        // Levels go up one at a time through the game's own mechanics, so that a hero starting at
        // level 1 gets 29 level-ups with whatever each of them changes.
        for (unsigned l = player.hero()->level; l < 30; ++l)
            mechanics::ExpMechanics::levelUp(player);
        auto& inventory = *player.inventory;
        for (const char* type : {"weapon", "shield", "armor"})
            for (const auto& item : longestItems(6, type))
                inventory.addItem(item);
        // Each usable thing is added twelve times, so that its count reaches two digits.
        for (const auto& use : Game::itemComponentsManager->useItems)
            for (int n = 0; n < 12; ++n)
                inventory.addItem(use);
        // One thing of each kind is equipped so that the panel values and comparisons have
        // something to show. An empty list is passed over, as front() on it would be undefined.
        for (const auto* list : {&inventory.weaponItems, &inventory.armorItems, &inventory.shieldItems})
            if (!list->empty())
                inventory.equipItem(list->front()->item());
        // Done after the level-ups and the equipping, so that health is set from the hero's final
        // state.
        player.hero()->resetHealth();
        // The top of the unsigned 32-bit range, 2^32 - 1. Adding a single coin to it would wrap
        // round to 0.
        player.gold = 4294967295u;
        // A reference, so that the model's own stock is replaced and not a copy of it.
        auto& shop = Game::mainModel->shopItems;
        shop.clear();
        for (const char* type : {"weapon", "shield", "armor"})
            for (const auto& item : longestItems(4, type))
                shop.push_back(item);
        for (const auto& use : Game::itemComponentsManager->useItems)
            shop.push_back(use);
    }

    // A text as the model would fill it: sums at their largest, names at their longest.
    std::string filled(const std::string& key)
    {
        // Looked up on each call, since the longest item name can differ between the two
        // languages.
        const std::string longestName = longestItems(1).front()->fullName();
        std::string longestSpecies;
        // Species are compared by their localized names, not by their keys, because it is the
        // shown name that has to fit.
        for (const auto& species : Utils::getMonsterSpecies()) {
            const std::string name = Utils::getLocalizedString(species);
            if (shownLength(name) > shownLength(longestSpecies))
                longestSpecies = name;
        }
        static const std::set<std::string> namesAnItem{"Smodel_item", "Smodel_scroll", "Sshop_question_buy",
            "Sshop_question_equip", "Sshop_question_sell", "Smodel_merchant_bought"};
        // These texts take a name where the others take a number; a sum put there would test a
        // shorter and unreal sentence.
        if (namesAnItem.count(key))
            return Utils::subtituteLocalized(key, longestName);
        // The count comes before the species here, and the arguments must follow the order of the
        // placeholders in the text.
        if (key == "Squest_description_killSpecificMonsters")
            return Utils::subtituteLocalized(key, 99, longestSpecies);
        if (key == "Squest_name_killSpecificMonsters")
            return Utils::subtituteLocalized(key, longestSpecies);
        // Any other text gets the largest sum for both of its possible places.
        return Utils::subtituteLocalized(key, kLargestGold, kLargestGold);
    }

    // The keys of the current texts file whose id matches.
    std::vector<std::string> keys(const std::regex& pattern)
    {
        // Reads the ids straight from the game's texts file, so new messages join the check
        // without being listed here. If the file cannot be loaded the document is empty and so is
        // the result, which is why the caller checks the number of keys.
        pugi::xml_document doc;
        doc.load_file((appDir / Utils::textsFilePath(Game::userSettings->locale)).c_str());
        std::vector<std::string> out;
        // The whole id must match and not just a part of it, so a pattern meant as a prefix has to
        // end in \w*.
        for (pugi::xml_node s : doc.document_element().children("string"))
            if (std::regex_match(std::string(s.attribute("id").value()), pattern))
                out.push_back(s.attribute("id").value());
        return out;
    }

    // Filled by the first call of longestItems. The test framework builds a new fixture for each
    // test, so nothing is carried from one test to the next.
    std::vector<std::shared_ptr<Item>> _candidates;
};

}

// The check itself sees each kind of fault: without this, a missing font would make
// every screen pass with nothing laid out.
TEST_F(TextFitTest, NamesEachKindOfFault)
{
    using engine::display::TextField;
    auto root = std::make_shared<engine::display::Sprite>();
    stage->addChild(root);
    // With auto scaling off, a text that is too long overflows its box; with it on, the text is
    // shrunk instead. The cases below use this to bring about one kind of fault at a time.
    auto field = [&](float x, float y, float w, float h, const std::string& text, bool autoScale) {
        auto f = std::make_shared<TextField>(w, h, text, Assets::FontRumpelName, 24, 0xFFFFFF);
        f->setAutoScale(autoScale);
        f->setPosition(x, y);
        root->addChild(f);
        return f;
    };
    // Stays on the stage to the end: first as the faultless case, last as the text that another
    // one is laid over.
    auto fits = field(0, 0, 200, 40, "Gold", false);
    EXPECT_TRUE(textfit::faults(root).empty()) << textfit::joined(textfit::faults(root));

    // A single word has no place to break, so in a box 40 wide it can only run over the edge.
    auto wide = field(0, 100, 40, 40, "Unbreakableword", false);
    auto faults = textfit::faults(root);
    ASSERT_EQ(faults.size(), 1u) << textfit::joined(faults);
    EXPECT_NE(faults[0].find("runs outside its box"), std::string::npos) << faults[0];
    // Removed so that the next case again expects exactly one fault.
    wide->removeFromParent();

    // The line would need less than 60% of its size of 24, that is under 14.4, to fit into 60 by
    // 30.
    auto squeezed = field(0, 100, 60, 30, "A much longer line of text", true);
    faults = textfit::faults(root);
    ASSERT_EQ(faults.size(), 1u) << textfit::joined(faults);
    EXPECT_NE(faults[0].find("shrunk"), std::string::npos) << faults[0];
    squeezed->removeFromParent();

    // Its box has ample room for the word, so the only fault left is the overlap with "Gold",
    // whose box starts ten units to the left and five above.
    field(10, 5, 200, 40, "Silver", false);
    faults = textfit::faults(root);
    ASSERT_EQ(faults.size(), 1u) << textfit::joined(faults);
    EXPECT_NE(faults[0].find("runs over"), std::string::npos) << faults[0];
    (void)fits;
}

TEST_F(TextFitTest, TitleMenuHelpAndCredits)
{
    makeSave();  // so the continue set is the one shown
    for (const char* locale : kLocales) {
        setLocale(locale);
        expectFits(show<MainMenuScreen>(), "title menu");
        expectFits(show<CreditsScreen>(), "credits");
        auto help = show<HelpScreen>();
        ASSERT_TRUE(help);
        // The pages are shown one at a time. With several visible at once, the texts of one would
        // be reported as running over those of another.
        for (unsigned page = 0; page < HelpScreen::pageCount; ++page) {
            for (unsigned i = 0; i < HelpScreen::pageCount; ++i)
                help->pages()[i]->setVisible(i == page);
            expectFits(help, "help page " + std::to_string(page + 1));
        }
        // Paging on, the body texts keep one size, and so do the link lines.
        for (unsigned i = 0; i < HelpScreen::pageCount; ++i)
            help->pages()[i]->setVisible(true);
        // All pages were made visible again just above, so that sizes are compared across pages
        // and not only within one. Body and link texts are two groups and may differ from each
        // other.
        for (const char* kind : {HelpPage::BODY_NAME, HelpPage::LINK_NAME}) {
            const auto mixed = textfit::mixedSizes(help, [kind](const TextField& f) { return f.name() == kind; });
            EXPECT_TRUE(mixed.empty()) << "help pages' " << kind << " [" << Game::userSettings->locale << "]"
                                       << textfit::joined(mixed);
        }
    }
}

TEST_F(TextFitTest, SettingsAndGenericPopups)
{
    for (const char* locale : kLocales) {
        setLocale(locale);
        show<MainMenuScreen>();
        // The popup has one form for the title menu and another for play, so both are opened in
        // each language.
        for (bool fromMain : {true, false}) {
            GameStage::popupManager->showSettingsPopup(fromMain);
            advance(500);
            // The popup was added last, so it is the topmost child of the stage.
            auto settings = stage->getChildAt(stage->numChildren() - 1);
            expectFits(settings, fromMain ? "settings" : "settings in play");
            // The words of these buttons are painted into localized pictures, where expectFits
            // cannot see them; the pixels are checked instead. They are looked at only for the
            // form shown during play.
            if (!fromMain)
                for (const char* button : {"continue", "totitle", "exitgame"})
                    expectWordBetweenRivets(std::string("pause/button_") + button + Game::localePostfix());
            GameStage::popupManager->closeSettingsPopup(settings);
            advance(500);
        }

        // Everything the model and the screens say in a message or ask in a question.
        const std::regex said(R"(S(msg|model|message|town|scenario_end|shop_question|shop_magic|item_\w+_message|)"
                              R"(dungeon_confirm|battle_escape|batlle_item_use|questGiver|teleport_not_enough|teleport_confirm)\w*)");
        const auto saidKeys = keys(said);
        // Without a lower limit, a texts file that failed to load or a pattern that no longer
        // matches would let the loop below pass without a single message.
        EXPECT_GT(saidKeys.size(), 50u);
        for (const auto& key : saidKeys) {
            const std::string text = filled(key);
            // Each message is closed by its own button before the next is opened, so that the
            // popup measured is the one just filled.
            GameStage::popupManager->showPopup(text);
            expectFits(GameStage::popupManager->messagePopup(), "message " + key);
            tap(GameStage::popupManager->messagePopup()->okButton());
            // The empty size leaves the choice of box to the popup manager; the other asks for the
            // small one outright.
            for (const char* size : {"", GamePopupYesNo::SMALL}) {
                // The first character of the empty size is the terminating zero, so this skip
                // applies to the small box alone.
                if (*size && PopupManager::isLargeQuestion(text, ""))
                    continue;  // only short questions are put in the small box by hand
                GameStage::popupManager->showPopupYesNo(text, [](bool) {}, size);
                // The large and the small box are separate popups. Asking isLargeQuestion with the
                // same text and size finds the one that this question was put in.
                auto popup = GameStage::popupManager->yesNoPopup(PopupManager::isLargeQuestion(text, size));
                expectFits(popup, "question " + key);
                tap(popup->noButton());
            }
        }
        // The junk list at its longest: four things with the longest names.
        std::string junk = Utils::getLocalizedString("Smodel_junk");
        for (const auto& item : longestItems(4))
            junk += item->fullName() + " \u00D799\n";
        GameStage::popupManager->showPopup(junk);
        expectFits(GameStage::popupManager->messagePopup(), "junk list");
        tap(GameStage::popupManager->messagePopup()->okButton());

        // 999999 times 4294 is 4293995706, just below the 32-bit limit of 4294967295, so the total
        // is about as wide as it can be without overflowing.
        GameStage::popupManager->showAmount(999999, 4294.0);
        auto amount = GameStage::popupManager->amountPopup();
        ASSERT_TRUE(amount);
        amount->setAmount(999999);
        expectFits(amount, "amount");
        tap(engine::display::SceneProbe(stage).find(PopupAmount::BUTTON_CLOSE));
    }
}

TEST_F(TextFitTest, ItemCardWithTheLongestTexts)
{
    for (const char* locale : kLocales) {
        setLocale(locale);
        show<MainMenuScreen>();
        // Built inside the locale loop, since the longest name, description and bonus line may
        // belong to different items in each language.
        const std::vector<std::pair<std::string, std::shared_ptr<Item>>> items{
            {"longest name", longestItems(1).front()},
            {"longest description", longestBy([](const Item& i) { return i.fullDescription(); })},
            {"longest magic line", longestBy([](const Item& i) { return i.magicBonus(); })},
            {"longest bonus line", longestBy([](const Item& i) { return i.commonBonus(); })},
        };
        for (const auto& [what, item] : items) {
            // The count of 99 makes the card show a two-digit stack, and the card is closed before
            // the next item is opened.
            GameStage::popupManager->showItemInfo(item, 99);
            advance(300);
            expectFits(GameStage::popupManager->itemInfoPopup(), "item card, " + what + ": " + item->fullName());
            tap(engine::display::SceneProbe(stage).find(ItemInfoPopup::BUTTON_CLOSE));
        }
        for (const auto& use : Game::itemComponentsManager->useItems) {
            GameStage::popupManager->showItemInfo(use, 99);
            advance(300);
            expectFits(GameStage::popupManager->itemInfoPopup(), "item card " + use->fullName());
            tap(engine::display::SceneProbe(stage).find(ItemInfoPopup::BUTTON_CLOSE));
        }
    }
}

TEST_F(TextFitTest, TownShopAndInventoryOfARichHero)
{
    makeRichPlayer();
    for (const char* locale : kLocales) {
        setLocale(locale);
        // The town's words are its speech bubbles: every phrase, for every look of the hero.
        for (const char* skin : {"", "skeleton", "reaper"}) {
            // Set before the town is built, because the hero's phrases are read from the screen
            // made for that look.
            Game::player->skinName = skin;
            auto town = show<TownScreen>();
            ASSERT_TRUE(town && town->speech());
            // Checks the faults directly instead of through expectFits, which would fail a town
            // that has no speech on show at that moment.
            EXPECT_TRUE(textfit::faults(town).empty()) << "town" << textfit::joined(textfit::faults(town));
            // The flag tells whether the hero speaks the phrase. phraseField needs it to build the
            // field as the bubble would have it.
            std::vector<std::pair<std::string, bool>> phrases;
            for (const auto& p : town->speech()->heroPhrases())
                phrases.emplace_back(p, true);
            for (const auto* list : {&town->speech()->hoodedManPhrases(), &town->speech()->greetings()})
                for (const auto& p : *list)
                    phrases.emplace_back(p, false);
            EXPECT_GE(phrases.size(), 11u) << skin;
            for (const auto& [phrase, hero] : phrases) {
                // The field is made directly, without waiting for the bubble to come up in the
                // town. It stands alone in its own holder, so no other phrase can overlap it.
                auto field = TownSpeech::phraseField(phrase, hero);
                auto bubble = std::make_shared<engine::display::Sprite>();
                bubble->addChild(field);
                stage->addChild(bubble);
                expectFits(bubble, std::string("speech of the ") + (hero ? "hero" : "stranger"));
                bubble->removeFromParent();
            }
        }
        // The shop and the inventory below are measured with the hero's ordinary look.
        Game::player->skinName = "";

        auto shop = show<ShopScreen>();
        ASSERT_TRUE(shop);
        for (const char* mode : {ShopScreen::BUTTON_BUY, ShopScreen::BUTTON_SELL}) {
            tap(shop->tab(mode));
            for (const auto& type : objects::ItemTypeTabs::types()) {
                tap(shop->tab(type));
                // Fetched after both taps, since the mode and the kind of item together decide
                // which list is visible.
                auto list = shop->visibleList();
                // An empty list is allowed and still checked for its fit. A null one skips the
                // selection but is then reported by expectRowsFramed.
                if (list && !list->itemPlaces().empty())
                    tap(list->itemPlaces().front());  // a selection fills the panel's comparison
                expectFits(shop, std::string("shop, ") + mode + " " + type);
                expectRowsFramed(list, "shop/item_place_bg", std::string("shop, ") + mode + " " + type);
                expectPanelEven(shop, "shop");
            }
        }

        auto inventory = show<InventoryScreen>();
        ASSERT_TRUE(inventory);
        for (const auto& type : objects::ItemTypeTabs::types()) {
            tap(inventory->tab(type));
            expectFits(inventory, "inventory, " + type);
            // The inventory keeps a list for each kind under a name built from the type, so it is
            // looked up in the screen by that name.
            expectRowsFramed(findIn(inventory, "list_" + type), "inventory/item_place_bg", "inventory, " + type);
            expectPanelEven(inventory, "inventory");
        }
    }
}

TEST_F(TextFitTest, TutorialOverlayAtEveryStage)
{
    // Captured by reference and never reset once the ratio has reached 1, so a later progress call
    // cannot undo it. The queue is worked through while runUntil runs the frames.
    bool loaded = false;
    Assets::enqueueFile("startScenario.png", "startScenario");
    Assets::enqueueFile("startScenario.xml", "startScenarioXml");
    Assets::_assets->loadQueue([&](double ratio) { loaded = loaded || ratio >= 1; });
    runUntil([&] { return loaded; });
    ASSERT_TRUE(loaded);
    for (const char* locale : kLocales) {
        setLocale(locale);
        auto& scenario = *Game::scenario;
        // Started again for each language, so the stages are walked from the first one both times.
        scenario.start();
        std::size_t withText = 0;
        for (std::size_t stageNumber = 1; stageNumber <= globals::StartScenarioModel::stages().size(); ++stageNumber) {
            auto overlay = std::make_shared<ScenarioOverlay>();
            stage->addChild(overlay);
            // Gives the overlay time to bring up its texts; they are looked for only afterwards.
            advance(2000);
            // A stage without words is passed over, as expectFits would fail it. The count
            // afterwards makes sure that this does not excuse most of the tutorial.
            if (!textfit::shownTexts(overlay).empty()) {
                expectFits(overlay, "tutorial stage " + scenario.stageName);
                ++withText;
            }
            overlay->removeFromParent(true);
            // No step is taken after the last stage: a scenario of n stages is advanced n - 1
            // times.
            if (stageNumber < globals::StartScenarioModel::stages().size())
                scenario.advance();
        }
        EXPECT_GE(withText, 20u) << "stages whose texts were looked at";
        // Ends the scenario so that the next language can start it anew and no tutorial state is
        // left at the end of the test.
        scenario.abort();
    }
}

TEST_F(TextFitTest, QuestJournalQuestBoardAndTeleport)
{
    GameStage::screenManager->registerScreen(
        "MapScreen", [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<StandInMap>()); });
    // Every kind of quest and challenge, with the longest species and the largest counts.
    std::string longestSpecies;
    // Measured in Russian whatever the locale, and used for both languages, so the quests have to
    // be made only once.
    for (const auto& species : Utils::getMonsterSpecies())
        if (species != "reaper" && species != "wraith" && species != "erick" &&
            shownLength(Utils::getLocalizedString(species, "ru-RU")) > shownLength(Utils::getLocalizedString(longestSpecies, "ru-RU")))
            longestSpecies = species;
    // Makes a new quest at each call, because the journal and the board each need objects of their
    // own. At 98 of 99 both numbers have two digits and the quest is still one short of its goal.
    auto hunt = [&] {
        auto quest = std::make_shared<model::quests::KillSpecificMonster>();
        quest->monsterSpecie = longestSpecies;
        quest->count = 99;
        quest->currentCount = 98;
        return quest;
    };
    auto& player = *Game::player;
    // Whatever the new game put there is dropped, so that the row counts asserted below are
    // exactly those of the quests added here.
    player.activeQuests.clear();
    player.activeQuests.push_back(hunt());
    auto any = std::make_shared<model::quests::KillAnyMonstersQuest>();
    any->count = 99;
    player.activeQuests.push_back(any);
    player.activeQuests.push_back(std::make_shared<model::quests::SecondMonumentalQuest>());
    player.activeQuests.push_back(std::make_shared<model::quests::ThirdMonumentalQuest>());
    player.activeChallenges.clear();
    // A generic lambda keeps the concrete challenge type, so one helper can set the count on all
    // four and the result still converts to the list's base pointer.
    auto counted = [](auto challenge) {
        challenge->count = 99;
        return challenge;
    };
    player.activeChallenges.push_back(counted(std::make_shared<model::challenges::StayAliveChallenge>()));
    player.activeChallenges.push_back(counted(std::make_shared<model::challenges::NoTownBattleChallenge>()));
    player.activeChallenges.push_back(counted(std::make_shared<model::challenges::NoUseItemsBattleChallenge>()));
    player.activeChallenges.push_back(counted(std::make_shared<model::challenges::EscapeChallenge>()));
    Game::mainModel->avaibleQuests = {hunt(), hunt(), hunt()};

    for (const char* locale : kLocales) {
        setLocale(locale);
        auto journal = show<QuestsScreen>();
        ASSERT_TRUE(journal);
        // Makes sure that every quest got a row; a row left out would have no texts to find fault
        // with.
        EXPECT_EQ(journal->questRows().size(), 4u);
        EXPECT_EQ(journal->challengeRows().size(), 4u);
        expectFits(journal, "quest journal");
        // The toggle turns the same screen to its other list, so the texts must be measured a
        // second time.
        tap(journal->challengesToggle());
        ASSERT_TRUE(journal->challengesMode());
        expectFits(journal, "challenges");
        auto board = show<QuestGiverScreen>();
        ASSERT_TRUE(board);
        EXPECT_EQ(board->rows().size(), 3u);
        expectFits(board, "quest board");
        expectFits(show<TeleportScreen>(), "teleport");
    }
}

TEST_F(TextFitTest, BattleEndSheetsAndQuestPopups)
{
    std::string longestSpecies;
    for (const auto& species : Utils::getMonsterSpecies())
        if (shownLength(Utils::getLocalizedString(species, "ru-RU")) > shownLength(Utils::getLocalizedString(longestSpecies, "ru-RU")))
            longestSpecies = species;
    auto popups = GameStage::popupManager;
    // Looks for the button inside the given popup and not on the whole stage, where another popup
    // could have one of the same name.
    auto close = [&](const std::shared_ptr<DisplayObject>& popup, const char* button) {
        tap(findIn(popup, button));
        advance(300);
    };
    for (const char* locale : kLocales) {
        setLocale(locale);
        show<MainMenuScreen>();

        // Filled by hand with sums and counts longer than a single fight would bring, so no battle
        // has to be played to get the sheet.
        auto won = std::make_shared<model::battle::BattleResult>();
        won->expEarned = 9999999;
        won->expToLevelUp = 99999999;
        won->goldEarned = 99999999;
        won->levelUps = 12;
        won->items = longestItems(5);
        popups->showVictoryPopup(won);
        advance(500);
        expectFits(popups->victoryPopup(), "victory sheet");
        close(popups->victoryPopup(), VictoryPopup::BUTTON_OK);

        popups->showDeath(1288490188);  // three tenths of all the gold there is
        advance(500);
        expectFits(popups->deathPopup(), "death sheet");
        close(popups->deathPopup(), DeathPopup::BUTTON_OK);

        // The status is set directly to the finished state, and the reward is the item with the
        // longest name in the current language.
        auto quest = std::make_shared<model::quests::KillSpecificMonster>();
        quest->monsterSpecie = longestSpecies;
        quest->count = 99;
        quest->status = "success";
        quest->rewardItem = longestItems(1).front();
        popups->showQuestCompletedPopup(quest);
        advance(500);
        expectFits(popups->questCompletedPopup(), "quest completed");
        close(popups->questCompletedPopup(), QuestCompletedPopup::BUTTON_OK);

        // The sheet has different words for a challenge won and one lost, so both are laid out.
        for (const char* status : {"success", "failure"}) {
            auto challenge = std::make_shared<model::challenges::StayAliveChallenge>();
            challenge->count = 99;
            challenge->status = status;
            challenge->rewardItems = longestItems(3);
            popups->showChallengeCompleted(challenge);
            advance(500);
            expectFits(popups->challengeCompletePopup(), std::string("challenge ") + status);
            close(popups->challengeCompletePopup(), ChallengeCompletePopup::BUTTON_OK);
        }
        // The base type is spelled out because a plain braced list of pointers to different
        // classes has no common type to deduce. Declaring the loop variable the same way lets one
        // body serve all five.
        for (std::shared_ptr<model::challenges::BaseChallenge> offered :
            std::initializer_list<std::shared_ptr<model::challenges::BaseChallenge>>{
                std::make_shared<model::challenges::StayAliveChallenge>(),
                std::make_shared<model::challenges::NoTownBattleChallenge>(),
                std::make_shared<model::challenges::NoUseItemsBattleChallenge>(),
                std::make_shared<model::challenges::EscapeChallenge>(),
                std::make_shared<model::challenges::UseItemChallenge>()}) {
            offered->status = "inProgress";
            popups->showChallengePopup(offered);
            advance(500);
            expectFits(popups->challengePopup, "new challenge " + offered->name());
            // Each offer is closed by accepting it, so that the next one is measured without
            // another popup behind it.
            close(popups->challengePopup, ChallengePopup::BUTTON_YES);
        }
    }
}

TEST_F(TextFitTest, BattleScreenLogAndBattleInventoryOfARichHero)
{
    GameStage::screenManager->registerScreen(
        "MapScreen", [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<StandInMap>()); });
    GameStage::screenManager->registerScreen(
        "TownScreen", [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<StandInTown>()); });
    // The factory has to exist before the data set can be parsed into it. Both are made once,
    // ahead of the first battle.
    Assets::preInitFactory = std::make_shared<engine::anim::Factory>();
    Assets::preInitFactory->parseDataSet((appDir / Assets::dataSetPath("loading")).string(), "loading");
    makeRichPlayer();
    for (const char* locale : kLocales) {
        setLocale(locale);
        // The monster whose shown name is the longest, at the hero's level.
        std::shared_ptr<model::characters::Monster> monster;
        for (const auto& file : Utils::getMonsterSpecies()) {
            if (file == "reaper" || file == "wraith" || file == "eric")
                continue;
            // Level 30 is the level to which makeRichPlayer raises the hero. The names compared
            // are the ones the battle will show, in the current language.
            auto candidate = model::characters::Monster::createMonsterByLevel(file, 30);
            if (!monster || shownLength(candidate->specieName()) > shownLength(monster->specieName()))
                monster = candidate;
        }
        ASSERT_TRUE(monster);
        show<StandInMap>("MapScreen");
        // Installed anew for each language, after makeRichPlayer has used its own seed, so that
        // both battles start from the same random sequence.
        engine::Random::install(std::make_unique<engine::SeededRandom>(5));
        GameStage::screenManager->activateBattle(std::make_shared<model::battle::BattleModel>(Game::player, monster));
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        advance(4000);
        // Null if some other screen is active, in which case the assertion stops the test before
        // the battle is used.
        auto battle = std::dynamic_pointer_cast<BattleScreen>(GameStage::screenManager->activeScreen());
        ASSERT_TRUE(battle);
        expectFits(battle, "battle against " + monster->specieName());
        // A few exchanges fill the log.
        int attacks = 0;
        for (int i = 0; i < 3; ++i) {
            auto attack = battle->button(BattleScreen::BUTTON_ATTACK);
            // The button is pressed only when the battle would accept it. The fight may end before
            // the third round, so the loop does not insist on three attacks; the check after it
            // asks for at least one.
            if (attack && attack->enabled() && battle->isEnabled()) {
                tap(attack);
                ++attacks;
            }
            advance(6000);
        }
        EXPECT_GT(attacks, 0);
        EXPECT_FALSE(battle->log()->field()->text().empty()) << "the exchanges wrote no log";
        // If the fight is already over and another screen has taken its place, the old battle must
        // not be measured or tapped any more.
        if (GameStage::screenManager->activeScreen() == battle) {
            expectFits(battle, "battle after three exchanges");
            auto bag = battle->button(BattleScreen::BUTTON_INVENTORY);
            if (bag && bag->enabled() && battle->isEnabled()) {
                tap(bag);
                advance(1000);
                std::shared_ptr<BattleInventoryPopup> inventory;
                // The popup is found by its type among the stage's children; should there be
                // several, the one on top is kept, as it comes last.
                for (std::size_t i = 0; i < stage->numChildren(); ++i)
                    if (auto p = std::dynamic_pointer_cast<BattleInventoryPopup>(stage->getChildAt(i)))
                        inventory = p;
                ASSERT_TRUE(inventory);
                expectFits(inventory, "battle inventory");
                tap(findIn(inventory, BattleInventoryPopup::BUTTON_BACK));
            }
        }
        // Back to the map, waiting until the switch is complete, so that the next language starts
        // from the same place as the first.
        GameStage::screenManager->activateScreen<MapScreen>();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        advance(500);
    }
}

namespace {

// The map over a road of plain tiles with the town at 1 and the hero on 10, the fonts
// and the start-up's data sets loaded as the game loads them.
class TextFitMapTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        // The order matters here: the application folder and the stored road are in place before
        // the game starts, the managers are made next, the first load follows, and only then is
        // the hero put on his tile.
        ScreenFixture::SetUp();
        useShippedApplicationFolder();
        writeRoad({}, 300);
        startGame();
        makeManagers();
        // A fatal failure in SetUp keeps the test body from running, so the map is never opened
        // without its assets.
        ASSERT_TRUE(runFirstLoad());
        standOn(10, 10);
    }
    void runUntil(const std::function<bool()>& done, double limitMs = 10000) { runFramesUntil(done, limitMs); }
    // The condition is never true, so the frames run for the whole of the given time.
    void advance(double ms) { runFramesUntil([] { return false; }, ms); }
    // The same rule as in TextFitTest, repeated because this fixture is derived from a different
    // base.
    void expectFits(const std::shared_ptr<DisplayObject>& root, const std::string& what)
    {
        ASSERT_TRUE(root) << what;
        EXPECT_FALSE(textfit::shownTexts(root).empty()) << what << ": no text laid out";
        const auto faults = textfit::faults(root);
        EXPECT_TRUE(faults.empty()) << what << " [" << Game::userSettings->locale << "]" << textfit::joined(faults);
    }
};

}

TEST_F(TextFitMapTest, HudAndEveryTileCard)
{
    for (const char* locale : kLocales) {
        Game::userSettings->locale = locale;
        // Forty draws of 0.99, supplied afresh for each language, so that chance on the map falls
        // the same way both times.
        engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::deque<double>(40, 0.99)));
        GameStage::screenManager->activateScreen<MapScreen>();
        // Also waits for a screen to be there at all: before the first switch the active screen
        // may be null.
        runUntil([] { return GameStage::screenManager->activeScreen() && !GameStage::screenManager->isSwitching(); });
        advance(500);
        auto map = std::dynamic_pointer_cast<MapScreen>(GameStage::screenManager->activeScreen());
        ASSERT_TRUE(map);
        // The HUD at its largest: a high level, health past the thousands, all the gold.
        map->hud()->setLevel(999);
        // The values are put into the HUD directly, so the widest numbers are shown without
        // bringing a real player to them.
        map->hud()->setHealth(9999, 9999);
        map->hud()->setMoney(4294967295.0);
        expectFits(map->hud(), "map HUD");

        // A card for every kind of tile and every danger.
        for (int32_t code = -16; code <= 3; ++code) {
            if (code == 0)
                continue;
            // Codes 1 to 3 are used as the danger too, and the negative kinds get danger 3. The
            // check on the sign comes before the cast, as a negative code would turn into a huge
            // unsigned number.
            auto tile = std::make_shared<model::MapTileModel>(123456, code, code >= 0 ? uint32_t(code) : 3);
            auto card = GameStage::popupManager->showTileCard(tile);
            ASSERT_TRUE(card) << code;
            advance(400);
            expectFits(card, "tile card of kind " + std::to_string(code));
            engine::display::SceneProbe(stage).tapAt({240, 160});
            advance(100);
            // The tap on the middle of the stage must have closed the card; one left open would
            // lie over the next.
            EXPECT_FALSE(card->stage()) << code;
        }
    }
}
