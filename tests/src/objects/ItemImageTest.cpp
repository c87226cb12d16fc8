/*
 * Puts item pictures on a test stage and checks what they show and what a tap on them opens. The
 * fixture loads the real item data, registers flat-coloured textures under the names those items
 * ask for and fixes the random source, so that runs repeat. A test builds a picture, taps it by
 * name through the scene probe and then reads the information card kept by the popups. The texture
 * cache and the input lock are reached through global access, so tests empty the one and check
 * that the other is given back.
 */
#include "src/screens/ShellFixture.h"
#include "globals/InputLock.h"
#include "support/FlatTexture.h"

#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "engine/display/TextField.h"
#include "globals/ItemTextureCache.h"
#include "globals/UserSettings.h"
#include "globals/Utils.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ItemImage.h"
#include "objects/ItemInfoPopup.h"
#include "objects/popup/GamePopupYesNo.h"

#include <SDL.h>

#include <cctype>

using engine::display::SceneProbe;
using model::items::Item;

namespace {

std::shared_ptr<engine::display::Texture> box(int width, int height, uint32_t rgb)
{
    return flatTexture(width, height, rgb);
}

}

// The shell on the test stage with the real item data and texts, the item card's
// pictures at their real sizes and every item layer the long sword and the small
// health potion ask for.
class ItemImageTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        copyShippedData({"items", "strings"});
        Utils::reset();
        Game::itemComponentsManager->load();
        // Messages are collected in a list instead of going to the screen. The hook captures this
        // fixture, so it must not be called once the fixture is gone.
        Game::hooks.showMessage = [this](const std::string& message) { apologies.push_back(message); };
        add("controls/item_info_bg", 820, 540, 0x40302A);
        add("controls/magic_glow", 157, 157, 0x3030FF);
        add("controls/artifact_glow", 157, 157, 0xA030FF);
        add("victory/item_container", 157, 157, 0x806040);
        add("items/swords/swords_blade3_iron", 8, 40, 0xFF0000);
        // The sword's handle variant is drawn at random, so both variants are registered: a sword
        // that drew a missing one would come out without its picture.
        add("items/swords/swords_handle1", 16, 12, 0x0000FF);
        add("items/swords/swords_handle2", 16, 12, 0x00FF00);
        add("items/elixir_health/elixir_health1", 24, 30, 0xFF0000);
        // The cache is one shared instance; textures composed by an earlier test would otherwise
        // be handed out here.
        ItemTextureCache::instance()->clear();
        engine::Random::install(std::make_unique<engine::SeededRandom>(7));
    }

    void TearDown() override
    {
        ItemTextureCache::instance()->clear();
        ShellFixture::TearDown();
    }

    static void add(const std::string& name, int width, int height, uint32_t rgb)
    {
        Assets::_assets->addTexture(name, box(width, height, rgb));
    }
    static model::items::ItemComponentsManager& manager() { return *Game::itemComponentsManager; }
    // An empty postfix gives a plain sword without glow or quality line; "Spostfix_stun" gives a
    // magic one. The handle may differ between two calls, so tests that compare pictures keep the
    // item they made.
    static std::shared_ptr<Item> sword(const std::string& postfix = "")
    {
        return manager().getItem("Svessel_longSword", "Smaterial_iron", "", postfix, 2, 5);
    }
    // Hands out the first consumable of the loaded list, the same shared item at each call. The
    // list must be loaded, since front() on an empty one is undefined.
    static std::shared_ptr<Item> potion() { return manager().useItems.front(); }

    // A picture that opens the card when tapped, on the stage.
    std::shared_ptr<ItemImage> tappable(std::shared_ptr<Item> item)
    {
        auto image = ItemImage::create(std::move(item));
        // The probe finds the picture by this name, so a test that places several in turn takes
        // each off the stage before adding the next. Without setShowInfo(true) a tap opens
        // nothing, as with the picture inside the card itself.
        image->setName("row");
        image->setShowInfo(true);
        stage->addChild(image);
        return image;
    }

    SceneProbe probe{nullptr};
    SceneProbe& scene()
    {
        // The probe is rebuilt at each call, so a tap works on the stage as it is now, with any
        // card opened since. The returned reference is to the one member and changes with the next
        // call.
        probe = SceneProbe(stage);
        return probe;
    }

    std::vector<std::string> apologies;
};

TEST_F(ItemImageTest, StackSizeShownOnlyAboveOne)
{
    struct Case {
        unsigned count;
        bool label;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{1, false, ""}, {2, true, "2"}, {12, true, "12"}}) {
        auto image = ItemImage::create(potion(), c.count);
        ASSERT_TRUE(image->picture()) << c.count;
        EXPECT_FALSE(image->glow()) << "consumables never glow";
        // With a count of 1 no label is made at all, which is why the pointer is compared and not
        // its visibility; 2 is the smallest count that gets one.
        ASSERT_EQ(image->countLabel() != nullptr, c.label) << c.count;
        if (c.label) {
            EXPECT_EQ(image->countLabel()->text(), c.text);
            EXPECT_FLOAT_EQ(image->countLabel()->x(), ItemImage::kFrameSize - ItemImage::kCountBox);
            EXPECT_EQ(image->countLabel()->fontName(), Assets::FontRumpelBorderName) << "outlined over any picture";
        }
        image->dispose();
    }

    // A stack given way to a single item shows no stale figure.
    auto image = ItemImage::create(potion(), 12);
    // Setting an item without a count means a single one. The label made for 12 is kept and
    // hidden, unlike a picture created for one item, which has no label to hide.
    image->setItem(sword());
    ASSERT_TRUE(image->countLabel());
    EXPECT_FALSE(image->countLabel()->visible());
}

TEST_F(ItemImageTest, QualityDecidesGlowAndCardLine)
{
    struct Case {
        std::string what;
        std::shared_ptr<Item> item;
        std::string glow;
        std::string head;
        uint32_t colour;
    };
    std::vector<Case> cases = {
        {"plain", sword(), "", "", 0},
        {"magic", sword("Spostfix_stun"), "controls/magic_glow", "Magic item\n", ItemInfoPopup::kMagicColour},
        {"artifact", manager().generateArtifact(), "controls/artifact_glow", "Artefact\n",
            ItemInfoPopup::kArtifactColour},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.item) << c.what;
        auto image = tappable(c.item);
        // An empty glow name stands for no glow, and an empty head for a hidden quality field, so
        // the plain sword goes through the same loop as the magic item and the artifact.
        if (c.glow.empty()) {
            EXPECT_FALSE(image->glow()) << c.what;
        } else {
            ASSERT_TRUE(image->glow()) << c.what;
            EXPECT_EQ(image->glow()->texture(), Assets::getTexture(c.glow)) << c.what;
            EXPECT_EQ(image->getChildIndex(*image->glow()), 0) << "the glow lies below everything";
        }

        scene().tap("row");
        auto popup = popups->itemInfoPopup();
        ASSERT_TRUE(popup && onStage(popup)) << c.what;
        EXPECT_EQ(popup->qualityField()->visible(), !c.head.empty()) << c.what;
        if (!c.head.empty()) {
            // the magic line reads as a sentence under its head: upper case first
            std::string line = c.item->magicBonus();
            // Raises a single byte, which is enough for the English text of this test. The cast
            // keeps toupper defined for bytes above 127 where char is signed.
            line[0] = char(std::toupper(static_cast<unsigned char>(line[0])));
            EXPECT_EQ(popup->qualityField()->text(), c.head + line) << c.what;
            EXPECT_EQ(popup->qualityField()->color(), c.colour) << c.what;
        }
        EXPECT_EQ(popup->bonusField()->text(), c.item->commonBonus()) << c.what;
        scene().tap(ItemInfoPopup::BUTTON_CLOSE);
        image->removeFromParent();
        image->dispose();
    }
}

TEST_F(ItemImageTest, EquipmentSitsByItsKind)
{
    struct Case {
        std::string vessel;
        float y;
    };
    for (const Case& c : std::vector<Case>{{"Svessel_longSword", -10}, {"Svessel_dagger", -40},
             {"Svessel_art_sword1", 5}, {"Svessel_armor", 10}}) {
        std::shared_ptr<Item> item;
        // A combination the data does not know may come back as an exception or as a null item.
        // Both end in the skip below, so the table can list vessels that not every material has.
        try {
            item = manager().getItem(c.vessel, "Smaterial_iron");
        } catch (const std::exception&) {
        }
        if (!item)
            continue; // a vessel the data lacks under this material
        EXPECT_FLOAT_EQ(ItemImage::equipmentOffsetY(*item), c.y) << c.vessel;
    }
    auto image = ItemImage::create(sword());
    ASSERT_TRUE(image->picture());
    EXPECT_FLOAT_EQ(image->picture()->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(image->picture()->x(), 30);
    // The same -10 as the long sword's row in the table: the picture is placed by
    // equipmentOffsetY.
    EXPECT_FLOAT_EQ(image->picture()->y(), -10);
}

TEST_F(ItemImageTest, TapOpensCardInBothLanguages)
{
    for (const std::string locale : {"en-US", "ru-RU"}) {
        // The locale is set before the item is made and the card is opened, so that both sides of
        // the comparisons below are read in the same language.
        Game::userSettings->locale = locale;
        auto item = sword("Spostfix_stun");
        auto image = tappable(item);
        scene().tap("row");
        auto popup = popups->itemInfoPopup();
        ASSERT_TRUE(popup && onStage(popup)) << locale;
        EXPECT_TRUE(Game::isLocked());
        EXPECT_EQ(popup->nameField()->text(), item->fullName());
        // Two empty strings would pass the comparison above, so the name is also checked for
        // having text.
        EXPECT_FALSE(popup->nameField()->text().empty());
        EXPECT_EQ(popup->descriptionField()->text(), item->fullDescription());
        // rfind with position 0 can match only at the start, so this asks whether the field begins
        // with the localized head.
        EXPECT_EQ(popup->qualityField()->text().rfind(Utils::getLocalizedString("Sitem_magic"), 0), 0u) << locale;
        // a Cyrillic first letter is raised too
        if (locale == "ru-RU") {
            EXPECT_NE(popup->qualityField()->text().find("\nОглушение: шанс"), std::string::npos);
        }
        EXPECT_EQ(popup->picture()->item(), item);
        EXPECT_FALSE(popup->picture()->countLabel()) << "the tap shows one";
        scene().tap(ItemInfoPopup::BUTTON_CLOSE);
        image->removeFromParent();
        image->dispose();
    }
    // The Russian card really is in Russian.
    EXPECT_EQ(Utils::getLocalizedString("Sitem_magic", "ru-RU"), "Магическая вещь");
}

TEST_F(ItemImageTest, ClosingRestoresTheLockTheOwnerAsksFor)
{
    for (bool relock : {true, false}) {
        // The lock after closing must equal the lock before opening. In the first pass the sheet
        // holds it, so the game stays locked; in the second the default InputLock holds nothing,
        // so closing the card leaves the game free.
        auto image = tappable(sword());
        // A modal sheet under the card holds the lock; the picture opens it anyway.
        // A shop row has no sheet under it.
        InputLock sheet = relock ? InputLock::take() : InputLock();
        scene().tap("row");
        auto popup = popups->itemInfoPopup();
        ASSERT_TRUE(popup && onStage(popup));
        // The card's picture answers no tap: tapping it leaves the card as it is.
        EXPECT_FALSE(popup->picture()->showInfo());
        scene().tap(ItemInfoPopup::BUTTON_CLOSE);
        EXPECT_FALSE(onStage(popup)) << relock;
        EXPECT_EQ(Game::isLocked(), relock);
        // Released only after the lock has been checked, so that the second pass starts unlocked.
        sheet.release();
        image->removeFromParent();
        image->dispose();
    }
    // One kept card, refilled at every show.
    auto first = popups->itemInfoPopup();
    auto image = tappable(potion());
    scene().tap("row");
    EXPECT_EQ(popups->itemInfoPopup(), first);
    EXPECT_EQ(first->nameField()->text(), potion()->fullName());
    EXPECT_FALSE(first->qualityField()->visible());
    scene().tap(ItemInfoPopup::BUTTON_CLOSE);
    EXPECT_FALSE(Game::isLocked());
}

TEST_F(ItemImageTest, PictureWithoutItemOrTextureIsHarmless)
{
    // Made without an item and disposed without one.
    {
        // This block has to come before the dagger's: the card is kept once made, so a null card
        // proves that nothing was shown only while no tap has opened one.
        auto empty = tappable(nullptr);
        EXPECT_FALSE(empty->picture());
        scene().tap("row");
        EXPECT_FALSE(popups->itemInfoPopup()) << "nothing to show";
        empty->removeFromParent();
        empty->dispose();
        EXPECT_FALSE(empty->item());
    }
    // An item whose layers the art lacks: no picture, yet its card opens.
    auto dagger = manager().getItem("Svessel_dagger", "Smaterial_iron");
    ASSERT_TRUE(dagger);
    auto image = tappable(dagger);
    EXPECT_FALSE(image->picture());
    EXPECT_TRUE(image->frame()) << "the frame is there all the same";
    scene().tap("row");
    ASSERT_TRUE(popups->itemInfoPopup());
    EXPECT_EQ(popups->itemInfoPopup()->nameField()->text(), dagger->fullName());
    scene().tap(ItemInfoPopup::BUTTON_CLOSE);
    image->dispose();
}

TEST_F(ItemImageTest, LostContextBringsEveryPictureBack)
{
    // Created for one potion and then given 12, so the label checked below was added by setItem
    // and has to survive the rebuild.
    auto stack = tappable(potion());
    stack->setItem(potion(), 12);
    // Built through the constructor and not through create, which has its picture ready at once.
    // Here the picture waits until the item is on the stage.
    auto blade = std::make_shared<ItemImage>(sword("Spostfix_stun"));
    EXPECT_FALSE(blade->picture()) << "shown at the first addition to the stage";
    stage->addChild(blade);
    // Holding the old pictures keeps their addresses in use, so the inequality checks below cannot
    // be fooled by a new picture at the same address.
    auto oldStack = stack->picture(), oldBlade = blade->picture();
    ASSERT_TRUE(oldStack && oldBlade);

    ItemTextureCache::instance()->onDeactivate();
    ItemTextureCache::instance()->raise();

    ASSERT_TRUE(stack->picture() && blade->picture());
    EXPECT_NE(stack->picture(), oldStack);
    EXPECT_NE(blade->picture(), oldBlade);
    ASSERT_TRUE(stack->countLabel());
    EXPECT_TRUE(stack->countLabel()->visible());
    EXPECT_EQ(stack->countLabel()->text(), "12");
    EXPECT_TRUE(blade->glow());
    EXPECT_EQ(blade->numChildren(), 3u) << "frame, glow and picture, nothing doubled";

    // A disposed picture no longer listens.
    blade->dispose();
    // The disposed blade is still a child of the stage here, so being on the stage must not be
    // enough to bring its picture back.
    ItemTextureCache::instance()->raise();
    EXPECT_FALSE(blade->picture());
}

TEST_F(ItemImageTest, CardOverAnOpenQuestionLeavesTheQuestionInCharge)
{
    // A shop row's card opened while a question is up: closing the card must not
    // wake the screen under the question.
    std::vector<bool> answers;
    popups->showPopupYesNo("Sell it?", [&](bool yes) { answers.push_back(yes); });
    auto question = popups->yesNoPopup(false);
    ASSERT_TRUE(question && onStage(question));
    auto image = tappable(sword());
    scene().tap("row");
    ASSERT_TRUE(onStage(popups->itemInfoPopup()));
    scene().tap(ItemInfoPopup::BUTTON_CLOSE);
    EXPECT_TRUE(Game::isLocked()) << "the question still holds the lock";
    EXPECT_TRUE(onStage(question));
    // Closing the card must not count as an answer. The question's callback runs once, with false,
    // when its own No button is tapped, and only then is the lock free.
    EXPECT_TRUE(answers.empty());
    scene().tap(GamePopupYesNo::BUTTON_NO);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Game::isLocked());
    image->removeFromParent();
    image->dispose();
}
