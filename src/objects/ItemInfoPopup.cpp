#include "objects/ItemInfoPopup.h"

#include "Assets.h"
#include "Game.h"
#include "common/AssetNames.h"
#include "globals/Utils.h"
#include "model/items/Item.h"
#include "model/items/TextCase.h"
#include "objects/ItemImage.h"
#include "screens/PopupManager.h"

using namespace engine::display;

namespace {

// The quality line's heads, for `zarkwell-dev assets check`.
const AssetNames::Registration assetNames("ItemInfoPopup", {
    {AssetKind::TextKey, "Sitem_magic"},
    {AssetKind::TextKey, "Sitem_artifact"},
    {AssetKind::Texture, "controls/item_info_bg"},
    {AssetKind::Texture, "controls/button_no"},
    {AssetKind::Texture, "controls/magic_glow"},
    {AssetKind::Texture, "controls/artifact_glow"},
    {AssetKind::Texture, "victory/item_container"},
});

// The magic line is a sentence of its own under its head, so its first letter is upper
// case; the item's texts keep the lower-case form they take inside a name.
std::string upperFirst(const std::string& line)
{
    if (line.empty())
        return line;
    const unsigned char lead = static_cast<unsigned char>(line[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
    const std::size_t first = std::min(length, line.size());
    return model::items::toUpperText(line.substr(0, first)) + line.substr(first);
}

std::shared_ptr<TextField> text(float width, float height, float size, uint32_t colour, HAlign align)
{
    auto field = std::make_shared<TextField>(width, height, "", Assets::FontRumpelName, size, colour);
    field->setHAlign(align);
    field->setVAlign(VAlign::Center);
    field->setAutoScale(true);
    return field;
}

}

ItemInfoPopup::ItemInfoPopup()
{
    setScale(0.5f);
}

void ItemInfoPopup::build()
{
    // Marked built only once every step has worked: a first build that fails (its
    // pictures not loaded yet) leaves nothing behind, and the next show builds again.
    buildOnce(_built, [this] {
        // The background is 820 x 540 on the design grid.
        addImage("controls/item_info_bg");
        _name = addChildPos(text(580, 80, 30, kNameColour, HAlign::Center), 90, 30);
        _name->setName("name");
        _picture = addChildPos(std::make_shared<ItemImage>(), 60, 125);
        _picture->setName("picture");
        _bonus = addChildPos(text(520, 70, 30, kBonusColour, HAlign::Left), 250, 125);
        _bonus->setName("bonus");
        _quality = addChildPos(text(520, 100, 30, kMagicColour, HAlign::Left), 250, 195);
        _quality->setName("quality");
        _description = addChildPos(text(700, 180, 25, kNameColour, HAlign::Center), 60, 310);
        _description->setName("description");
        _close = addButton("controls/button_no", 690, 10, 1, BUTTON_CLOSE, false);
        if (_close)
            _closeListener = _close->addEventListener(Event::TRIGGERED, [this](Event&) { onCloseButton(); });
    });
}

void ItemInfoPopup::init(std::shared_ptr<model::items::Item> item, unsigned count, std::function<void()> onClose)
{
    build();
    _onClose = std::move(onClose);
    if (!item)
        return;
    _name->setText(item->fullName());
    _bonus->setText(item->commonBonus());
    // An artifact that is magic as well reads as an artifact.
    if (item->isArtifact()) {
        _quality->setText(Utils::getLocalizedString("Sitem_artifact") + "\n" + upperFirst(item->magicBonus()));
        _quality->setColor(kArtifactColour);
        _quality->setVisible(true);
    } else if (item->isMagic()) {
        _quality->setText(Utils::getLocalizedString("Sitem_magic") + "\n" + upperFirst(item->magicBonus()));
        _quality->setColor(kMagicColour);
        _quality->setVisible(true);
    } else {
        _quality->setText("");
        _quality->setVisible(false);
    }
    _description->setText(item->fullDescription());
    _picture->setItem(std::move(item), count);
}

void ItemInfoPopup::onCloseButton()
{
    // The callback may show this popup again with a new callback: take it first.
    auto onClose = std::exchange(_onClose, {});
    removeFromParent();
    PopupManager::releaseLock(*this);
    if (onClose)
        onClose();
}
