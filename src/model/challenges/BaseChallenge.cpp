/*
 * Settles a finished challenge and hands out new ones. Both endings set the status and raise one
 * of the player's two counters, and success also pays items and gold at the hero's current level.
 * generateRandom compares the factory's names with the qualifiedName of each held challenge, so a
 * class's questType has to match its factory entry, or a held class could be drawn again.
 */
#include "model/challenges/BaseChallenge.h"

#include "Game.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/StrConsts.h"
#include "mechanics/ExpMechanics.h"
#include "mechanics/Rounding.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/challenges/ChallengeFactory.h"
#include "model/items/ItemComponentsManager.h"

#include <algorithm>

namespace model::challenges {

void BaseChallenge::succeed()
{
    status = globals::StrConsts::questStatusSuccess;
    model::Player& player = *Game::player;
    const unsigned level = player.hero()->level;
    const unsigned count = static_cast<unsigned>(Helper::randomBounds(1, 3));
    for (unsigned i = 0; i < count; ++i) {
        auto item = Game::itemComponentsManager->generateItemByLevel(level);
        // The generator can return null, so fewer items than drawn may be paid.
        if (!item)
            continue;
        rewardItems.push_back(item);
        player.inventory->addItem(item);
    }
    player.addGold(rewardGold());
    ++player.challengesCompleted;
    Helper::statLog("ChallengeCompleted", "name=" + name());
}

void BaseChallenge::fail()
{
    Helper::statLog("ChallengeFailed", "name=" + name());
    status = globals::StrConsts::questStatusFailure;
    ++Game::player->challengesFailed;
}

std::string BaseChallenge::qualifiedName() const
{
    return "model.challenges::" + questType();
}

unsigned BaseChallenge::rewardGold() const
{
    const double gold = mechanics::ExpMechanics::getGoldForMonster(Game::player->hero()->level);
    // If the monster's gold is 7, 7 * 1.2 = 8.4 is paid as 8.
    return static_cast<unsigned>(mechanics::roundHalfUp(gold * 1.2));
}

std::shared_ptr<BaseChallenge> BaseChallenge::generateRandom()
{
    std::vector<std::string> candidates;
    for (const std::string& name : ChallengeFactory::qualifiedNames()) {
        const auto& held = Game::player->activeChallenges;
        // Empty entries in the held list are skipped, not dereferenced.
        const bool isHeld = std::any_of(held.begin(), held.end(),
            [&](const std::shared_ptr<BaseChallenge>& c) { return c && c->qualifiedName() == name; });
        if (!isHeld)
            candidates.push_back(name);
    }
    const auto pick = Helper::randomFromArray(candidates);
    // An empty candidate list gives no pick, so dereferencing it below needs this check.
    if (!pick)
        throw engine::Error("No challenge left to hand out");
    return ChallengeFactory::create(*pick);
}

}
