#include "model/challenges/ChallengeFactory.h"

#include "engine/core/Error.h"
#include "model/challenges/EscapeChallenge.h"
#include "model/challenges/NoTownBattleChallenge.h"
#include "model/challenges/NoUseItemsBattleChallenge.h"
#include "model/challenges/StayAliveChallenge.h"
#include "model/challenges/UseItemChallenge.h"

#include <functional>
#include <utility>

namespace model::challenges {

namespace {

using Maker = std::function<std::shared_ptr<BaseChallenge>()>;

const std::vector<std::pair<std::string, Maker>>& table()
{
    static const std::vector<std::pair<std::string, Maker>> makers{
        {"model.challenges::StayAliveChallenge", [] { return std::make_shared<StayAliveChallenge>(); }},
        {"model.challenges::EscapeChallenge", [] { return std::make_shared<EscapeChallenge>(); }},
        {"model.challenges::NoUseItemsBattleChallenge", [] { return std::make_shared<NoUseItemsBattleChallenge>(); }},
        {"model.challenges::UseItemChallenge", [] { return std::make_shared<UseItemChallenge>(); }},
        {"model.challenges::NoTownBattleChallenge", [] { return std::make_shared<NoTownBattleChallenge>(); }},
    };
    return makers;
}

}

std::shared_ptr<BaseChallenge> ChallengeFactory::create(const std::string& qualifiedName)
{
    for (const auto& [name, make] : table())
        if (name == qualifiedName)
            return make();
    throw engine::Error("Unknown challenge class: " + qualifiedName);
}

const std::vector<std::string>& ChallengeFactory::qualifiedNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const auto& entry : table())
            result.push_back(entry.first);
        return result;
    }();
    return names;
}

}
