/*
 * Builds the town scene and turns presses into other screens, healing or speech. onAddedToStage
 * adds the layers from back to front, starts the loops, lets the hero and the stranger rise into
 * place and has the stranger speak after a short delay. Each speech is handed articulate() as its
 * callback, which plays a random gesture and then returns to the standing loop. Buttons arrive by
 * name at onButton(); heal() asks through a popup, and the answer changes the player and saves.
 */
#include "screens/TownScreen.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "base/SimpleArmature.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "common/sound/SoundManager.h"
#include "engine/display/Tween.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "mechanics/CommonMechanics.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "objects/characters/HeroDisplay.h"
#include "objects/town/TownInterface.h"
#include "objects/town/TownSpeech.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"


#include <array>

using namespace engine::display;

namespace {

// Read by namesOfAssets() and articulate() alike, so a movement added here is both registered and
// open to the random choice; the count in the array's type must grow with it.
const std::array<const char*, 4> articulations = {"ARTICULATION1", "ARTICULATION2", "ARTICULATION3", "ARTICULATION4"};
constexpr const char* standing = "STANDING_TOWN";

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {
        {AssetKind::Armature, "town_bg_spiral_container"},
        {AssetKind::Movement, "SPIRAL_ROTATION", "town_bg_spiral_container"},
        {AssetKind::Armature, "town_main"},
        {AssetKind::Movement, "TOWN_START", "town_main"},
        {AssetKind::Armature, "entity"},
        {AssetKind::Movement, standing, "entity"},
        {AssetKind::TextKey, "Smsg_coming_soon"},
        {AssetKind::TextKey, "Stown_healthy"},
        {AssetKind::TextKey, "Stown_not_enough_gold"},
        {AssetKind::TextKey, "Stown_healing_cost"},
        {AssetKind::TextKey, "Stown_wounds_healed"},
    };
    for (const char* movement : articulations)
        names.push_back({AssetKind::Movement, movement, "entity"});
    return names;
}

const AssetNames::Registration assetNames(std::string(screenNameOf<TownScreen>()), namesOfAssets());

}

TownScreen::TownScreen()
{
    setScale(0.5f);
}

void TownScreen::onAddedToStage()
{
    addImage("town_bg");
    _spiral = std::make_shared<SimpleArmature>("town_bg_spiral_container");
    addChildPos(_spiral);
    _spiral->playLoop("SPIRAL_ROTATION");
    _town = std::make_shared<SimpleArmature>("town_main");
    _town->setBlendMode(BlendMode::Additive);
    addChildPos(_town);
    _town->play("TOWN_START");
    auto glow = addImage("town_glow", 0, 0, 2);
    glow->setBlendMode(BlendMode::Additive);
    glow->setAlpha(0.12f);
    glow->setTouchable(false);

    _entity = std::make_shared<SimpleArmature>("entity");
    _entity->setName("entity");
    _entity->isHitTestAsWhole = true;
    addChildPos(_entity, kStrangerX, kStrangerY);
    _entity->playLoop(standing);

    _hero = std::make_shared<HeroDisplay>(0.9f);
    _hero->setName("hero");
    addChildPos(_hero, kHeroX, kHeroY);
    _hero->playLoop(standing);

    _interface = std::make_shared<TownInterface>();
    addChildPos(_interface);

    if (Assets::musicManager)
        Assets::musicManager->playSound("music/TownTheme", true, 1.5, 0.5);

    // Buttons are told apart by the name of the event's target, so one listener on the screen
    // serves the whole bar. The stranger is no button and gets a touch listener of its own below.
    keep(addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    }));
    keep(_entity->addEventListener(Event::TOUCH, [this](Event& e) {
        // Acts on the end of a touch, so one tap gives one speech rather than one for every phase.
        if (static_cast<TouchEvent&>(e).getTouch(*_entity, TouchPhase::Ended))
            onStrangerTouched();
    }));

    rise(_entity, kStrangerY);
    rise(_hero, kHeroY);
    _hero->updateItems();

    _speech = std::make_shared<TownSpeech>();
    addChildPos(_speech);

    // Outside the start scenario _overlay stays null, which onDispose and users of overlay() must
    // expect.
    if (globals::StartScenarioModel::runs())
        _overlay = addScenarioOverlay();

    Helper::delay(kGreetingDelayMs, guarded([this] {
        if (_speech)
            _speech->speakOnEnter(guarded([this] { articulate(); }));
    }));
}

void TownScreen::rise(const std::shared_ptr<DisplayObject>& figure, float y)
{
    if (!figure)
        return;
    // The figure starts lower and moves up to its place: the hero begins at 590 + 138.75 = 728.75
    // and ends at 590. y must be the final place, since the starting point is worked out from it.
    figure->setY(y + kRiseDistance);
    auto tween = std::make_shared<Tween>(figure, kRiseSeconds, Transition::EaseOut);
    tween->animate("y", y);
    Juggler::instance().add(tween);
}

void TownScreen::onStrangerTouched()
{
    // While the game is locked, a tap on the stranger does nothing.
    if (Game::isLocked() || !_speech)
        return;
    _speech->speakRandom(guarded([this] { articulate(); }));
}

void TownScreen::articulate()
{
    if (!_entity)
        return;
    _lastArticulation = articulations[Helper::randomIndex(articulations.size())];
    // The callback holds the armature weakly, so a gesture still playing doesn't keep a stranger
    // alive whose screen has gone. Without the callback the figure would not go back to its
    // standing loop.
    std::weak_ptr<SimpleArmature> weak = _entity;
    _entity->play(_lastArticulation, [weak] {
        if (auto entity = weak.lock())
            entity->playLoop(standing);
    });
}

// A name that matches no branch ends in the coming-soon message, and so does a screen button while
// there is no screen manager.
void TownScreen::onButton(const std::string& name)
{
    auto screens = GameStage::screenManager;
    if (name == TownInterface::BUTTON_HEALING)
        heal();
    else if (name == TownInterface::BUTTON_SHOP && screens)
        screens->activateScreen<ShopScreen>();
    else if (name == TownInterface::BUTTON_QUESTGIVER && screens)
        screens->activateScreen<QuestGiverScreen>();
    else if (name == TownInterface::BUTTON_ANKH && screens)
        screens->activateScreen<TeleportScreen>();
    else if (name == TownInterface::BUTTON_RETURN && screens)
        screens->activateScreen<MapScreen>();
    else if (name == TownInterface::BUTTON_QUESTS && screens)
        screens->activateScreen<QuestsScreen>();
    else if (name == TownInterface::BUTTON_INVENTORY && screens)
        screens->activateScreen<InventoryScreen>();
    else
        showMessage(Utils::getLocalizedString("Smsg_coming_soon"));
}

void TownScreen::heal()
{
    auto& player = *Game::player;
    auto hero = player.hero();
    // Both conditions must hold: a hero at full health who still carries debuffs is offered the
    // healing too.
    if (hero->health == hero->actualMaxHealth() && !player.hasDebuffs()) {
        showMessage(Utils::getLocalizedString("Stown_healthy"));
        return;
    }
    const double price = mechanics::CommonMechanics::getHealGold();
    const std::string priceText = Helper::formatNumber(price);
    // A first check, so that a player who can't pay sees the price in a message and isn't asked a
    // question he can't say yes to.
    if (double(player.gold) < price) {
        showMessage(Utils::subtituteLocalized("Stown_not_enough_gold", priceText));
        return;
    }
    if (!GameStage::popupManager)
        return;
    // Price is captured by value, so the sum taken is the sum shown in the question, even if the
    // hero's state has changed since.
    GameStage::popupManager->showPopupYesNo(Utils::subtituteLocalized("Stown_healing_cost", priceText),
        [this, alive = watch(), price](bool yes) {
            // The player is fetched anew through Game, not kept from the call above, as the answer
            // may come much later.
            if (!yes || !Game::player)
                return;
            auto& p = *Game::player;
            // The gold may have moved while the question was open; never below zero.
            if (double(p.gold) < price)
                return;
            // The cast drops any fraction, so it never takes more than the check allowed: at a
            // price of 6.5, 7 gold pass and 6 are taken.
            p.gold -= unsigned(price);
            p.clearDebuffs();
            p.hero()->resetHealth();
            // The healing doesn't need the screen, so it is paid for and saved even when the
            // screen has gone; the message uses this object and is shown only while it lives.
            if (!alive.expired())
                showMessage(Utils::getLocalizedString("Stown_wounds_healed"));
            if (Game::saveData)
                Game::saveData->save();
        });
}

void TownScreen::showMessage(const std::string& text)
{
    if (GameStage::popupManager)
        GameStage::popupManager->showPopup(text);
}

void TownScreen::onDispose()
{
    // These members are filled in onAddedToStage, so a screen that never reached the stage has
    // null pointers here. The loop goes over addresses to avoid copying the shared pointers.
    for (auto* clip : {&_spiral, &_town, &_entity})
        if (*clip)
            (*clip)->dispose();
    if (_hero)
        _hero->dispose();
    if (_speech)
        _speech->dispose();
    if (_overlay)
        _overlay->dispose();
}
