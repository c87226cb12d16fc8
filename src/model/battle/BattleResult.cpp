/*
 * Merges repeated consumables in a finished result's item list and counts the copies by name
 * before a sheet shows them.
 */
#include "model/battle/BattleResult.h"

#include "model/items/Item.h"
#include "model/items/ItemTypes.h"

#include <utility>

namespace model::battle {

void BattleResult::init()
{
    if (std::exchange(_folded, true))
        return;
    std::map<std::string, unsigned> counts;
    std::vector<std::shared_ptr<items::Item>> folded;
    for (const auto& item : items) {
        // Null entries and other item types pass through uncounted, so two equal ones stay two
        // entries.
        if (!item || item->type() != items::ItemTypes::Use) {
            folded.push_back(item);
            continue;
        }
        auto [entry, isNew] = counts.try_emplace(item->name(), 0);
        ++entry->second;
        if (isNew)
            folded.push_back(item);
    }
    useItemsDict = std::move(counts);
    items = std::move(folded);
}

}
