/*
 * Lays out a fixed page of texts over a background picture and leaves it again on a button event.
 * The constructor only sets the scale; the children are made when the screen joins the stage, from
 * back to front, with addBlock placing the three texts of each credit.
 */
#include "screens/CreditsScreen.h"

#include "GameStage.h"
#include "common/AssetNames.h"
#include "screens/ScreenManager.h"

using namespace engine::display;

static const AssetNames::Registration assetNames(std::string(screenNameOf<CreditsScreen>()), {
    {AssetKind::Texture, "controls/button_back"},
    {AssetKind::TextKey, "Scredits_title"},
    {AssetKind::TextKey, "Scredits_t1"},
    {AssetKind::TextKey, "Scredits_ds1"},
    {AssetKind::TextKey, "Scredits_ds2"},
    {AssetKind::TextKey, "Scredits_ds3"},
    {AssetKind::TextKey, "Scredits_sf1"},
    {AssetKind::TextKey, "Scredits_sf2"},
    {AssetKind::TextKey, "Scredits_sf3"},
    {AssetKind::TextKey, "Scredits_footer"},
});

namespace {

// One credit: a right-aligned heading over a smaller line, and a description beside them.
void addBlock(CreditsScreen& screen, float y, const char* heading, const char* line, const char* description)
{
    // Heading and line share the right edge 90 + 350 = 440, which leaves a gap of 30 units before
    // the description at 470.
    screen.addLTextBlack(90, y, 350, 46, heading, 36)->setHAlign(HAlign::Right);
    screen.addLTextBlack(90, y + 48, 350, 36, line, 24)->setHAlign(HAlign::Right);
    screen.addLTextBlack(470, y + 6, 400, 130, description, 24, true);
}

}

CreditsScreen::CreditsScreen()
{
    setScale(0.5f);
}

void CreditsScreen::onAddedToStage()
{
    addImage("credits_bg");
    addLTextBlack(100, 60, 760, 76, "Scredits_title", 60);
    addLTextBlack(100, 136, 760, 44, "Scredits_t1", 30);
    addBlock(*this, 214, "Scredits_ds1", "Scredits_ds2", "Scredits_ds3");
    addBlock(*this, 364, "Scredits_sf1", "Scredits_sf2", "Scredits_sf3");
    addLTextBlack(100, 536, 760, 40, "Scredits_footer", 24);
    // Dividing by the scale cancels it out: 44 / 0.8 = 55, and 55 drawn at 0.8 is 44 again.
    addButton("controls/button_back", 44 / 0.8f, 36 / 0.8f, 0.8f, BUTTON_BACK);  // placed in its own scale

    // Back is the only button; any button leads back.
    keep(addEventListener(Event::TRIGGERED, [](Event&) {
        if (GameStage::screenManager)
            GameStage::screenManager->activatePrevious();
    }));
}
