/*
 * Turns a qualified class name into a new challenge and lists the names it knows. Both calls go to
 * one table, so a name taken from the list can be created.
 */
#include "model/challenges/ChallengeFactory.h"

#include "common/ClassFactory.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/challenges/NoTownBattleChallenge.h"
#include "model/challenges/NoUseItemsBattleChallenge.h"
#include "model/challenges/StayAliveChallenge.h"
#include "model/challenges/UseItemChallenge.h"

namespace model::challenges {

namespace {

using Factory = ClassFactory<BaseChallenge>;

const Factory& factory()
{
    // Built on the first call and kept from then on. Each string must equal "model.challenges::"
    // plus that class's questType, because held challenges are compared with these names and saves
    // use them.
    static const Factory table("challenge", {
        Factory::entry<StayAliveChallenge>("model.challenges::StayAliveChallenge"),
        Factory::entry<EscapeChallenge>("model.challenges::EscapeChallenge"),
        Factory::entry<NoUseItemsBattleChallenge>("model.challenges::NoUseItemsBattleChallenge"),
        Factory::entry<UseItemChallenge>("model.challenges::UseItemChallenge"),
        Factory::entry<NoTownBattleChallenge>("model.challenges::NoTownBattleChallenge"),
    });
    return table;
}

}

std::shared_ptr<BaseChallenge> ChallengeFactory::create(const std::string& qualifiedName)
{
    return factory().create(qualifiedName);
}

const std::vector<std::string>& ChallengeFactory::qualifiedNames()
{
    return factory().names();
}

}
