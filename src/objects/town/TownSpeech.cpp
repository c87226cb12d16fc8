/*
 * Phrases are sorted into three lists once, in the constructor; each exchange then picks from
 * them, draws the texts into render textures and hangs the resulting images on the armature's
 * bones. speakRandom and speakOnEnter only choose words, and speak does the work: check the
 * movement, place the pictures, take the lock, play. The movement's end, a failed draw and dispose
 * all meet in finish, which clears texts, pictures and textures. The lock is not part of finish
 * and is released by its callers where it may be held.
 */
#include "objects/town/TownSpeech.h"

#include "Assets.h"
#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "engine/anim/Bone.h"
#include "engine/display/RenderTexture.h"
#include "globals/Palette.h"
#include "model/Player.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("TownSpeech",
    {{AssetKind::Armature, "town_phrases"}, {AssetKind::Movement, TownSpeech::MOVEMENT, "town_phrases"},
        {AssetKind::FrameLabel, TownSpeech::LABEL_HOODED_MAN, "town_phrases", TownSpeech::MOVEMENT},
        {AssetKind::BonePath, TownSpeech::BONE_HERO, "town_phrases"},
        {AssetKind::BonePath, TownSpeech::BONE_HOODED_MAN, "town_phrases"},
        {AssetKind::BonePath, TownSpeech::BONE_HERO_BUBBLE, "town_phrases"},
        {AssetKind::BonePath, TownSpeech::BONE_HOODED_MAN_BUBBLE, "town_phrases"}});

constexpr float heroWidth = 227.45f, heroHeight = 61.5f;
constexpr float hoodedManWidth = 250.25f, hoodedManHeight = 80;

}

std::string TownSpeech::speechFile()
{
    return Game::isEnglish() ? "assets/strings/en_US/townSpeeches.xml" : "assets/strings/ru_RU/townSpeeches.xml";
}

TownSpeech::TownSpeech() : SimpleArmature("town_phrases")
{
    readPhrases();
    setVisible(false);
}

void TownSpeech::readPhrases()
{
    // With no player the look is empty. An empty skin attribute is caught first below, so no
    // greeting can match and the greetings list stays empty.
    const std::string look = Game::player ? Game::player->skinName : "";
    try {
        auto doc = Helper::getXml(speechFile());
        auto root = doc->child("speeches");
        for (auto phrase : root.child("heroPhrases").children("heroPhrase"))
            _heroPhrases.push_back(phrase.text().as_string());
        for (auto phrase : root.child("hmPhrases").children("hmPhrase")) {
            // A phrase without a skin joins the random answers; one with a skin is kept only when
            // it equals the look exactly and is otherwise dropped.
            const std::string skin = phrase.attribute("skin").as_string();
            if (skin.empty())
                _hoodedManPhrases.push_back(phrase.text().as_string());
            else if (skin == look)
                _greetings.push_back(phrase.text().as_string());
        }
    } catch (const std::exception& error) {
        // Runs inside the constructor, so the error stops here: the object still comes to life
        // with whatever phrases were read before the failure.
        Helper::logErrorMethod(this, "readPhrases", error, true);
    }
}

void TownSpeech::onAddedToStage()
{
    SimpleArmature::onAddedToStage();
    try {
        // Remembered now because speak takes the bubble off its bone for a greeting, and
        // afterwards the bone could not give it back.
        if (auto bone = getBone(BONE_HERO_BUBBLE))
            _heroBubble = bone->display();
    } catch (const std::exception&) {
        // An armature without the bubble bone shows the text alone.
    }
}

void TownSpeech::speakRandom(Callback onHoodedManSpeech)
{
    // An empty list yields no value, and the empty text that replaces it makes drawText return no
    // picture for that speaker.
    auto hero = Helper::randomFromArray(_heroPhrases);
    auto hoodedMan = Helper::randomFromArray(_hoodedManPhrases);
    speak(hero.value_or(""), hoodedMan.value_or(""), std::move(onHoodedManSpeech));
}

void TownSpeech::speakOnEnter(Callback onHoodedManSpeech)
{
    if (_greetings.empty())
        return;
    speak("", Helper::randomFromArray(_greetings).value_or(""), std::move(onHoodedManSpeech));
}

bool TownSpeech::canPlay() const
{
    if (!_armature)
        return false;
    auto names = _armature->movementNames();
    return std::find(names.begin(), names.end(), MOVEMENT) != names.end();
}

void TownSpeech::speak(const std::string& heroText, const std::string& hoodedManText, Callback onHoodedManSpeech)
{
    // Without its movement nothing would ever end the exchange, and with it the lock.
    if (!canPlay()) {
        // Leaves before anything is shown or locked, and the callback is not run.
        Helper::logErrorMethod(this, "speak", engine::Error(std::string("no movement ") + MOVEMENT), true);
        return;
    }
    setVisible(true);
    _heroText = heroText;
    _hoodedManText = hoodedManText;
    try {
        showOnBone(BONE_HERO, drawText(heroText, true, _heroTexture));
        showOnBone(BONE_HOODED_MAN, drawText(hoodedManText, false, _hoodedManTexture));
        // A greeting has no words of the hero: his bubble stays away, kept for the next.
        if (_heroBubble)
            showOnBone(BONE_HERO_BUBBLE, heroText.empty() ? nullptr : _heroBubble);
    } catch (const std::exception& error) {
        Helper::logErrorMethod(this, "speak", error, true);
        finish();
        return;
    }
    _speaking = true;
    // Taken only once the pictures are in place, so the failure path above has no lock to give
    // back.
    _speechLock = InputLock::take();
    playByLabels(
        MOVEMENT,
        [onHoodedManSpeech](const std::string& label) {
            if (label != LABEL_HOODED_MAN)
                return false;
            if (onHoodedManSpeech)
                onHoodedManSpeech();
            return true;
        },
        [this] {
            finish();
            _speechLock.release();
        });
}

void TownSpeech::showOnBone(const char* bone, std::shared_ptr<DisplayObject> display)
{
    // Not through setSlotDisplay: it would dispose the hero's bubble that a greeting only
    // puts aside, and would set a finished exchange going again, empty and endless.
    auto target = getBone(bone);
    // Read before the swap; afterwards the bone would return the new display and the old one could
    // not be disposed.
    auto shown = target->display();
    target->setDisplay(display);
    // Three cases keep the old display alive: there was none, the same object was put back, or it
    // is the hero's bubble, which later exchanges need again.
    if (shown && shown != display && shown != _heroBubble)
        shown->dispose();
}

std::shared_ptr<TextField> TownSpeech::phraseField(const std::string& text, bool hero)
{
    auto field = std::make_shared<TextField>(hero ? heroWidth : hoodedManWidth, hero ? heroHeight : hoodedManHeight,
        text, Assets::FontRumpelName, kTextSize, Palette::goldText);
    field->setHAlign(HAlign::Center);
    field->setVAlign(VAlign::Center);
    field->setKerning(false);
    field->setAutoScale(true);
    return field;
}

std::shared_ptr<DisplayObject> TownSpeech::drawText(const std::string& text, bool hero,
    std::shared_ptr<RenderTexture>& texture)
{
    // The parameter refers to the member of one speaker, so the texture of his previous phrase is
    // let go before a new one is made. With an empty text the member stays null.
    if (texture)
        texture->dispose();
    texture.reset();
    if (text.empty())
        return nullptr;
    auto field = phraseField(text, hero);
    // Rounded up so that the fractional box is not cut at its edge: the hero's 227.45 by 61.5
    // becomes 228 by 62.
    texture = RenderTexture::create(int(std::ceil(field->boxWidth())), int(std::ceil(field->boxHeight())));
    texture->draw(*field);
    auto picture = std::make_shared<Image>(texture);
    picture->setName("speech");
    return picture;
}

// Can run again when nothing is playing, as dispose does after a finished exchange: the bones are
// already empty and the texture pointers null.
void TownSpeech::finish()
{
    _speaking = false;
    _heroText.clear();
    _hoodedManText.clear();
    // The pictures leave the bones before the textures they draw from are disposed. An error from
    // a bone is swallowed so that the textures are still released.
    try {
        showOnBone(BONE_HERO, nullptr);
        showOnBone(BONE_HOODED_MAN, nullptr);
    } catch (const std::exception&) {
    }
    for (auto* texture : {&_heroTexture, &_hoodedManTexture}) {
        if (*texture)
            (*texture)->dispose();
        texture->reset();
    }
}

void TownSpeech::dispose()
{
    // A town left while the stranger speaks gives its lock back.
    _speechLock.release();
    finish();
    SimpleArmature::dispose();
}
