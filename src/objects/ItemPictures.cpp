#include "objects/ItemPictures.h"

#include "Assets.h"
#include "common/Helper.h"
#include "engine/display/Image.h"
#include "globals/ItemTextureCache.h"
#include "model/items/Item.h"
#include "model/items/ItemTypes.h"
#include "model/items/components/AttachedItem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

using engine::display::Image;
using model::items::Item;

namespace {

// A list of no names is no picture (the cache would make an empty one-pixel texture).
std::shared_ptr<Image> compose(const std::vector<std::string>& textureNames)
{
    const std::shared_ptr<ItemTextureCache>& cache = ItemTextureCache::instance();
    if (textureNames.empty() || !cache)
        return nullptr;
    return cache->getImage(textureNames);
}

// The first name the asset store has no texture for; empty when it has them all.
std::string firstMissing(const std::vector<std::string>& textureNames)
{
    for (const std::string& name : textureNames)
        if (!Assets::getTexture(name))
            return name;
    return {};
}

}

std::shared_ptr<Image> ItemPictures::createImage(Item& item, float scale)
{
    if (item.type() == model::items::ItemTypes::Use)
        return createUseItemImage(item, scale);
    return createEquipmentImage(item);
}

std::shared_ptr<Image> ItemPictures::createImage(const model::items::components::AttachedItem& attached, float)
{
    return compose(attached.textureNames);
}

std::shared_ptr<Image> ItemPictures::createUseItemImage(Item& item, float scale)
{
    // A consumable row naming a picture the atlas lacks must not take a whole screen
    // down with it: the row shows no picture, and the player sees the apology.
    try {
        std::shared_ptr<Image> image = Assets::createImage(item.textureName());
        image->setScale(scale);
        return image;
    } catch (const std::exception& error) {
        Helper::logErrorMethod(&item, "createImage", error);
        return nullptr;
    }
}

std::shared_ptr<Image> ItemPictures::createEquipmentImage(Item& item)
{
    item.initTextures();
    if (std::shared_ptr<Image> image = compose(item.textureNames))
        return image;

    // One second chance, never more: the plain item of the same vessel and material
    // draws its variants from what the art has now.
    const std::vector<std::string> failed = item.textureNames;
    try {
        item.takePlainItemTextures();
        // A texture missing from the first list too (a part the art lacks, not a stale
        // variant) would only fail again, and log the same fault twice.
        const std::string missing = firstMissing(item.textureNames);
        if (!missing.empty() && std::find(failed.begin(), failed.end(), missing) != failed.end())
            return nullptr;
        return compose(item.textureNames);
    } catch (const std::exception& error) {
        Helper::logErrorMethod(&item, "createImage", error);
        return nullptr;
    }
}
