#pragma once
#include <memory>
#include <string>
#include <vector>

namespace model::challenges {

class BaseChallenge;

// The only way a saved `type` becomes a challenge: a fixed table of the five classes by
// their qualified names ("model.challenges::EscapeChallenge"), in the order the
// challenge tile draws from. Any other name is an engine::Error.
class ChallengeFactory {
public:
    static std::shared_ptr<BaseChallenge> create(const std::string& qualifiedName);
    static const std::vector<std::string>& qualifiedNames();
};

}
