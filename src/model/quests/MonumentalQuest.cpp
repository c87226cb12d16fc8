/*
 * Follows the highest tile index reported and succeeds once it reaches maxIndex, raising the main
 * model's reaperAwaits flag on the way.
 */
#include "model/quests/MonumentalQuest.h"

#include "Game.h"
#include "globals/Utils.h"
#include "model/MainModel.h"
#include "model/MapTileModel.h"

#include <algorithm>

namespace model::quests {

void MonumentalQuest::onTile(const MapTileModel& tile)
{
    // Stepping back never lowers the progress: after tile 120, tile 90 leaves 120.
    _maxIndexSeen = std::max(_maxIndexSeen, tile.index);
    if (_maxIndexSeen >= maxIndex)
        succeed();
}

void MonumentalQuest::succeed()
{
    // Raised first, so whatever the base success sets off already finds it true.
    Game::mainModel->reaperAwaits = true;
    BaseQuest::succeed();
}

std::string MonumentalQuest::name() const
{
    return Utils::getLocalizedString("Squest_monumental");
}

std::string MonumentalQuest::description() const
{
    return Utils::subtituteLocalized("Squest_monumental1", maxIndex);
}

std::string MonumentalQuest::progress() const
{
    return Utils::substitute("{0} / {1}", {std::to_string(_maxIndexSeen), std::to_string(maxIndex)});
}

}
