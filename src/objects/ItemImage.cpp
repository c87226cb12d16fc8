#include "objects/ItemImage.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/Helper.h"
#include "globals/ItemTextureCache.h"
#include "globals/Palette.h"
#include "model/items/Item.h"
#include "model/items/ItemTypes.h"
#include "model/items/UseItem.h"
#include "model/items/components/Vessel.h"
#include "objects/ItemPictures.h"
#include "screens/PopupManager.h"

#include <utility>

using namespace engine::display;
using model::items::Item;
using model::items::ItemTypes;

ItemImage::ItemImage(std::shared_ptr<Item> item, unsigned count) : _pendingItem(std::move(item)), _pendingCount(count)
{
    // The composed pictures are drawn anew after a lost graphics context; the old
    // textures are gone, so the picture is made again (the stack size stays as it was).
    if (auto& cache = ItemTextureCache::instance())
        _cacheListener = cache->addEventListener(ItemTextureCache::EVENT, [this](const std::any&) {
            if (_item)
                rebuild(1, false);
        });
}

std::shared_ptr<ItemImage> ItemImage::create(std::shared_ptr<Item> item, unsigned count)
{
    auto image = std::make_shared<ItemImage>();
    if (item)
        image->setItem(std::move(item), count);
    return image;
}

void ItemImage::setShowInfo(bool on)
{
    _showInfo = on;
    setHandleTouch(on);
}

void ItemImage::onTouched(const std::shared_ptr<DisplayObject>&)
{
    // The game lock is not consulted: a picture inside a modal sheet opens its info
    // while that sheet holds the lock, and the sheet's hold outlives the card's.
    if (!_showInfo || !_item || !GameStage::popupManager)
        return;
    GameStage::popupManager->showItemInfo(_item, 1);
}

void ItemImage::setItem(std::shared_ptr<Item> item, unsigned count)
{
    _pendingItem.reset();
    _item = std::move(item);
    rebuild(count, true);
}

float ItemImage::equipmentOffsetY(const Item& item)
{
    float y = 10;
    if (item.type() == ItemTypes::Weapon)
        y = -10;
    const std::string vesselName = item.vessel ? item.vessel->name : "";
    if (vesselName.find("dagger") != std::string::npos)
        y = -40;
    if (vesselName == "Svessel_art_sword1")
        y = 5;
    return y;
}

void ItemImage::rebuild(unsigned count, bool updateLabel)
{
    if (_picture) {
        _picture->removeFromParent();
        _picture->dispose();
        _picture.reset();
    }
    if (_glow) {
        _glow->removeFromParent();
        _glow.reset();
    }
    if (!_item)
        return;

    const bool consumable = _item->type() == ItemTypes::Use;
    if (!consumable) {
        const char* glowName = _item->isArtifact() ? "controls/artifact_glow"
            : _item->isMagic()                     ? "controls/magic_glow"
                                                   : nullptr;
        if (glowName) {
            if (auto texture = Assets::getTexture(glowName)) {
                _glow = std::make_shared<Image>(texture);
                addChildAt(_glow, 0);
            } else {
                Helper::logError("ItemImage", "no texture " + std::string(glowName), true);
            }
        }
    }

    _picture = ItemPictures::createImage(*_item);
    if (_picture) {
        if (consumable) {
            // Centred in the frame at its own size.
            _picture->setPosition((kFrameSize - _picture->width()) / 2, (kFrameSize - _picture->height()) / 2);
        } else {
            // Composed pictures are twice their textures' size.
            _picture->setScale(0.5f);
            _picture->setPosition(30, equipmentOffsetY(*_item));
        }
        // Above the glow and the frame, below the count.
        std::size_t index = numChildren();
        if (_countLabel && getChildIndex(*_countLabel) >= 0)
            index = static_cast<std::size_t>(getChildIndex(*_countLabel));
        addChildAt(_picture, index);
    }

    if (!updateLabel)
        return;
    if (consumable && count > 1) {
        if (!_countLabel) {
            _countLabel = std::make_shared<TextField>(kCountBox, kCountBox, "", Assets::FontRumpelBorderName, 25, Palette::creamText);
            _countLabel->setHAlign(HAlign::Center);
            _countLabel->setVAlign(VAlign::Center);
            _countLabel->setName("count");
            addChildPos(_countLabel, kFrameSize - kCountBox, 0);
        }
        _countLabel->setText(std::to_string(count));
        _countLabel->setVisible(true);
    } else if (_countLabel) {
        // A new item given in place of a stack: its old size would be a wrong figure.
        _countLabel->setVisible(false);
    }
}

void ItemImage::onAddedToStage()
{
    if (_pendingItem)
        setItem(std::exchange(_pendingItem, nullptr), _pendingCount);
    if (_frame)
        return;
    if (auto texture = Assets::getTexture("victory/item_container")) {
        _frame = std::make_shared<Image>(texture);
        _frame->setName("frame");
        addChildAt(_frame, _glow && getChildIndex(*_glow) >= 0 ? 1 : 0);
    } else {
        Helper::logError("ItemImage", "no texture victory/item_container", true);
    }
}

void ItemImage::dispose()
{
    _cacheListener.reset();
    _item.reset();
    _pendingItem.reset();
    if (_picture) {
        _picture->removeFromParent();
        _picture->dispose();
        _picture.reset();
    }
    SpriteAddedToStage::dispose();
}
