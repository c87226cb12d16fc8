#pragma once
#include "objects/map/CellInfoPopupBase.h"

namespace objects::map {

// The card of an ordinary tile: its kind of land and its danger level beside the shield.
class CellInfoPopup : public CellInfoPopupBase {
public:
    using CellInfoPopupBase::CellInfoPopupBase;

protected:
    void addDetails() override;
};

}
