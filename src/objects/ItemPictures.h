#pragma once
#include <memory>

namespace engine::display {
class Image;
}
namespace model::items {
class Item;
namespace components {
class AttachedItem;
}
}

// The pictures of items. Items live in the model, which never sees a display object,
// so their pictures are made here: a consumable shows its one texture, equipment and
// its attached parts (the helmet of an armour) are composed from their stacked
// textures by the game's item texture cache. The hero and monster figures, the item
// picture and the battle inventory ask here.
class ItemPictures {
public:
    // A new picture of the item, or none when it cannot be made (the cause is logged).
    // A consumable's picture is its texture at `scale`. Equipment resolves its texture
    // names and comes at the cache's size whatever the scale (its layers drawn at
    // twice their texture size), so callers scale it themselves. When the cache cannot
    // compose the names (a saved variant the art no longer has), the item takes the
    // textures of the plain item of its vessel and material and the cache is asked
    // once more; the item is then left to resolve its names anew at its next picture.
    static std::shared_ptr<engine::display::Image> createImage(model::items::Item& item, float scale = 1);

    // The composed picture of an attached part's resolved names, at the cache's size
    // whatever the scale; none when it cannot be composed.
    static std::shared_ptr<engine::display::Image> createImage(
        const model::items::components::AttachedItem& attached, float scale = 1);

private:
    static std::shared_ptr<engine::display::Image> createUseItemImage(model::items::Item& item, float scale);
    static std::shared_ptr<engine::display::Image> createEquipmentImage(model::items::Item& item);
};
