#pragma once
#include "objects/map/CellInfoPopupBase.h"

#include <string>

namespace objects::map {

// The card of a special tile: one line on what the kind does.
class CellInfoSpecialPopup : public CellInfoPopupBase {
public:
    using CellInfoPopupBase::CellInfoPopupBase;

    // The key of a kind's line; "" for a kind it does not know.
    static std::string textKey(const std::string& kind);

protected:
    void addDetails() override;
};

}
