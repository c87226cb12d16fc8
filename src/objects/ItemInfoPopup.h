#pragma once
#include "base/SpriteAddedToStage.h"
#include "globals/Palette.h"

#include <functional>
#include <memory>

namespace model::items {
class Item;
}
class ItemImage;

// The item's card: name, bonuses, the magic or artifact line, description and picture.
// One instance is kept by the popup manager and filled anew at every show. Its close
// button stays out of the input lock, so it answers while the game is locked.
class ItemInfoPopup : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_CLOSE = "BUTTON_CLOSE";
    static constexpr uint32_t kNameColour = Palette::creamText;
    static constexpr uint32_t kBonusColour = Palette::better;
    static constexpr uint32_t kMagicColour = Palette::magicName;
    static constexpr uint32_t kArtifactColour = Palette::artifact;

    ItemInfoPopup();

    // Makes the background, texts, picture and button; later calls do nothing. The
    // popup manager has it built before the first centring.
    void build();
    void onAddedToStage() override { build(); }

    // Shown only through PopupManager::showItemInfo, which centres and locks.
    void init(std::shared_ptr<model::items::Item> item, unsigned count, std::function<void()> onClose = {});

    const std::shared_ptr<engine::display::TextField>& nameField() const { return _name; }
    const std::shared_ptr<engine::display::TextField>& bonusField() const { return _bonus; }
    const std::shared_ptr<engine::display::TextField>& qualityField() const { return _quality; }
    const std::shared_ptr<engine::display::TextField>& descriptionField() const { return _description; }
    const std::shared_ptr<ItemImage>& picture() const { return _picture; }
    const std::shared_ptr<engine::display::Button>& closeButton() const { return _close; }

private:
    void onCloseButton();

    bool _built = false;
    std::shared_ptr<engine::display::TextField> _name;
    std::shared_ptr<engine::display::TextField> _bonus;
    std::shared_ptr<engine::display::TextField> _quality;
    std::shared_ptr<engine::display::TextField> _description;
    std::shared_ptr<ItemImage> _picture;
    std::shared_ptr<engine::display::Button> _close;
    std::function<void()> _onClose;
    engine::Subscription _closeListener;
};
