#include "objects/quests/ChallengePopup.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "globals/Palette.h"
#include "globals/Utils.h"
#include "model/challenges/BaseChallenge.h"
#include "objects/victory/SheetText.h"
#include "screens/PopupManager.h"

#include <utility>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("ChallengePopup", {
    {AssetKind::Texture, "challenge/bg"},
    {AssetKind::Texture, "controls/button_yes"},
    {AssetKind::TextKey, "Schallenge_new"},
});

}

ChallengePopup::ChallengePopup()
{
    setScale(0.5f);
}

void ChallengePopup::build()
{
    // A build that fails (the map's pictures not in yet) leaves nothing and is tried
    // again at the next show.
    buildOnce(_built, [this] {
        // The sheet is 720 x 480 on the design grid: the heading on its banner, the
        // description on the parchment, the seal below.
        addImage("challenge/bg");
        _heading = addChildPos(sheet_text::make(520, 60, 30), 100, 34);
        _heading->setName("heading");
        _heading->setText(Utils::getLocalizedString("Schallenge_new"));
        _description = addChildPos(sheet_text::make(560, 220, 30), 80, 120);
        _description->setName("description");
        _description->setColor(Palette::parchmentInk);
        _description->setFontName(Assets::FontRumpelName);
        _yes = addButton("controls/button_yes", 300, 342, 1, BUTTON_YES, false);
        _yesListener = _yes->addEventListener(Event::TRIGGERED, [this](Event&) { onYes(); });
    });
}

void ChallengePopup::init(const std::shared_ptr<model::challenges::BaseChallenge>& challenge,
    std::function<void()> onClose)
{
    build();
    _description->setText(challenge ? challenge->description() : "");
    _onClose = std::move(onClose);
}

void ChallengePopup::onYes()
{
    auto onClose = std::exchange(_onClose, {});
    PopupManager::releaseLock(*this);
    removeFromParent();
    if (onClose)
        onClose();
}
