#pragma once
#include "engine/display/Button.h"
#include "engine/display/Image.h"

#include <memory>
#include <string>

namespace objects::inventory {

// The tab button of the shop, the inventory and the quest journal: a button with an
// additive highlight picture over it that can be switched on and off. The screens
// decide themselves whether their tabs go under the input lock.
class InventoryButton : public engine::display::Button {
public:
    explicit InventoryButton(const std::string& textureName);

    bool isHighlighted() const { return _isHighlighted; }
    void setIsHighlighted(bool on);

    const std::shared_ptr<engine::display::Image>& image_highlight() const { return _image_highlight; }
    // Replaces the highlight picture; shown only while the button is highlighted.
    void setImage_highlight(std::shared_ptr<engine::display::Image> image);

private:
    void attachHighlight();

    bool _isHighlighted = false;
    std::shared_ptr<engine::display::Image> _image_highlight;
    engine::Subscription _addedListener;
};

}
