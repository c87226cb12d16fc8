/*
 * Orders the caller's list in place; the comparison dereferences both entries, so none may be
 * null.
 */
#include "objects/ItemRowList.h"

#include "model/MainModel.h"
#include "model/items/InventoryItem.h"

namespace objects {

void sortItemEntries(ItemEntries& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return model::MainModel::itemSortLess(*a, *b); });
}

}
