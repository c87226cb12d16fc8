#pragma once
#include "base/BaseScreen.h"

#include <memory>
#include <string>

class HeroDisplay;
class ScenarioOverlay;
class SimpleArmature;
class TownInterface;
class TownSpeech;

// The town: the square with the hero and the hooded stranger, the button bar to the
// shop, the quest board, the ankh, the journal, the inventory and back to the road,
// the healer, and the stranger's speech. It keeps nothing: every visit makes it anew
// from the player.
class TownScreen : public BaseScreen {
public:
    static constexpr float kRiseDistance = 138.75f;
    static constexpr double kRiseSeconds = 1.6;
    static constexpr double kGreetingDelayMs = 100;
    // Where the figures stand, feet on the square (design units).
    static constexpr float kHeroX = 330, kHeroY = 590;
    static constexpr float kStrangerX = 650, kStrangerY = 580;

    TownScreen();
    void onAddedToStage() override;
    void onDispose() override;

    // The healer's table: healthy, too poor, or the question and its answer.
    void heal();

    const std::shared_ptr<SimpleArmature>& stranger() const { return _entity; }
    const std::shared_ptr<HeroDisplay>& hero() const { return _hero; }
    const std::shared_ptr<TownSpeech>& speech() const { return _speech; }
    const std::shared_ptr<TownInterface>& buttons() const { return _interface; }
    const std::shared_ptr<ScenarioOverlay>& overlay() const { return _overlay; }
    // The articulation last played after a speech, for tests and the tools.
    const std::string& lastArticulation() const { return _lastArticulation; }

private:
    void onButton(const std::string& name);
    void onStrangerTouched();
    void articulate();
    void rise(const std::shared_ptr<engine::display::DisplayObject>& figure, float y);
    void showMessage(const std::string& text);

    std::shared_ptr<SimpleArmature> _spiral;
    std::shared_ptr<SimpleArmature> _town;
    std::shared_ptr<SimpleArmature> _entity;
    std::shared_ptr<HeroDisplay> _hero;
    std::shared_ptr<TownInterface> _interface;
    std::shared_ptr<TownSpeech> _speech;
    std::shared_ptr<ScenarioOverlay> _overlay;
    std::string _lastArticulation;
};
