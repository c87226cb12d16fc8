#pragma once

namespace model::characters {
class BaseCharacter;
}

namespace model::battle::actions {

// What a fighter does in one step of a battle. The class alone picks the engine's
// branch; actions carry no rules. A character owns its actions from its construction,
// so the back-pointer to the acting character is valid for the action's whole life.
class BaseAction {
public:
    explicit BaseAction(characters::BaseCharacter* character) : _character(character) {}
    virtual ~BaseAction() = default;

    characters::BaseCharacter* character() const { return _character; }

private:
    characters::BaseCharacter* _character;
};

}
