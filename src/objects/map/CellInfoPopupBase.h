#pragma once
#include "base/SpriteAddedToStage.h"
#include "engine/core/LifeGuard.h"
#include "engine/core/Subscription.h"

#include <memory>

namespace model {
class MapTileModel;
}

namespace objects::map {

// What both tile popups share: the card with the title, the tile's number, its shield
// and the closing hint, shown on top of the stage under the input lock (by
// PopupManager::showTileCard). A touch that ends at least 300 ms after the showing
// closes it, so the tap that opened it cannot.
class CellInfoPopupBase : public SpriteAddedToStage {
public:
    static constexpr double closeGateMs = 300;
    static constexpr float TEXT_SIZE = 24;
    static constexpr float WIDTH = 520;

    explicit CellInfoPopupBase(std::shared_ptr<model::MapTileModel> tile);

    const std::shared_ptr<model::MapTileModel>& tile() const { return _tile; }
    bool isShown() const { return _isShown; }
    void onAddedToStage() override;
    // The card's content; done once, before the first showing.
    void build();

protected:
    // The kind's own texts, below the shield.
    virtual void addDetails() = 0;
    std::shared_ptr<engine::display::TextField> addText(float x, float y, float width, float height,
        const std::string& text, engine::display::HAlign align);

private:
    void onStageTouch(engine::display::TouchEvent& event);
    void close();

    std::shared_ptr<model::MapTileModel> _tile;
    bool _isShown = false;
    // Whether the touch under way began with nothing over the card: a touch that began
    // on a popup over it (the exit question) does not close it as it ends.
    bool _touchBegunOnTop = false;
    bool _isBuilt = false;
    engine::Subscription _stageTouches;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};

}
