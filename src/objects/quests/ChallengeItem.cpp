/*
 * Lays one challenge out as a row once it joins the stage: the name line with its progress, the
 * description beneath it and a rule at the foot.
 */
#include "objects/quests/ChallengeItem.h"

#include "model/challenges/BaseChallenge.h"
#include "objects/quests/QuestRowParts.h"

namespace objects::quests {

namespace {

constexpr float nameSize = 24;

// "name (progress)"; a progress that brings its own brackets is not wrapped twice.
std::string nameLine(const model::challenges::BaseChallenge& challenge)
{
    const std::string progress = challenge.progress();
    // The size test comes first because front() and back() need a non-empty string. "3/5" becomes
    // "(3/5)", while "(3/5)" stays as it is.
    const bool bracketed = progress.size() >= 2 && progress.front() == '(' && progress.back() == ')';
    return challenge.name() + " " + (bracketed ? progress : "(" + progress + ")");
}

}

ChallengeItem::ChallengeItem(std::shared_ptr<model::challenges::BaseChallenge> challenge)
    : _challenge(std::move(challenge))
{
}

void ChallengeItem::onAddedToStage()
{
    _name = addChildPos(rowText(kWidth, 30, nameLine(*_challenge), nameSize), 0, 0);
    _name->setName("name");
    _description = addChildPos(rowText(kWidth, 52, _challenge->description(), kDescriptionSize), 0, 30);
    _description->setName("description");
    // The rule covers 85 to 87, just short of the next row at 88.
    addChildPos(rowRule(kWidth), 0, kHeight + 3);
}

}
