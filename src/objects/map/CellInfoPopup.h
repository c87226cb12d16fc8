#pragma once
#include "objects/map/CellInfoPopupBase.h"

namespace objects::map {

// The card of an ordinary tile: its kind of land and its danger level beside the shield.
class CellInfoPopup : public CellInfoPopupBase {
public:
    using CellInfoPopupBase::CellInfoPopupBase;
    static std::shared_ptr<CellInfoPopup> show(const std::shared_ptr<model::MapTileModel>& tile);

protected:
    void addDetails() override;
};

}
