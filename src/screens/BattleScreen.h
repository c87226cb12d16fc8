#pragma once
#include "Assets.h"
#include "base/BaseScreen.h"
#include "model/battle/actionresults/BaseActionResult.h"
#include "objects/battle/BattleFigure.h"
#include "screens/BattleRecordPlayer.h"
#include "screens/BattleStatus.h"
#include "screens/BattleAftermath.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace model::battle {
class BattleModel;
class BattleResult;
}
namespace model::characters {
class Monster;
}
class BattleLog;
class Cubes;
class EffectsDisplay;
class Healthbar;
class HPBreak;
class ScenarioOverlay;
class ScrollableTextField;

// One battle on screen. It hands the hero's actions to the battle model and plays every
// action record the model sends (dice, figure movements, damage numbers, sounds, log
// lines) one after another; once the battle is over it hands it to the aftermath and
// shows the result as a queue of popups before leaving. It decides no rule.
// The screen builds the field and answers the controls; its BattleRecordPlayer plays
// the records on the field, its BattleLog words them, and BattleAftermath runs the
// queues of popups at the end.
//
// Its own buttons are live only while the screen is enabled and no popup holds the
// input lock: a record being played keeps them dead whatever the lock does, and after
// the end of the battle they stay dead for good.
class BattleScreen : public BaseScreen, public IBattleScreenAssets {
public:
    using Callback = std::function<void()>;
    using ResultPtr = std::shared_ptr<model::battle::BattleResult>;

    static constexpr const char* BUTTON_ATTACK = "BUTTON_ATTACK";
    static constexpr const char* BUTTON_MAGIC = "BUTTON_MAGIC";
    static constexpr const char* BUTTON_FLEE = "BUTTON_FLEE";
    static constexpr const char* BUTTON_INVENTORY = "BUTTON_INVENTORY";
    // From the blow that ends a battle to its aftermath.
    static constexpr double endDelayMs = BattleRecordPlayer::kEndDelayMs;
    // From a stunned monster's flight to its aftermath.
    static constexpr double stunnedFlightDelayMs = BattleRecordPlayer::kStunnedFlightDelayMs;

    // The figures on the field; the figure classes install these. A figure that cannot
    // be made leaves its place empty and plays its movements in no time.
    static inline std::function<BattleFigure()> makeHeroFigure;
    static inline std::function<BattleFigure(const std::shared_ptr<model::characters::Monster>&)> makeMonsterFigure;

    // The popups of the aftermath (tests install their own).
    using ResultPopups = BattleAftermath::Popups;
    static inline ResultPopups& resultPopups = BattleAftermath::popups;

    // Draws the background and music numbers; shown at half scale.
    explicit BattleScreen(std::shared_ptr<model::battle::BattleModel> battle);
    ~BattleScreen() override;

    // The aftermath queue: messages, completed quests, completed challenges, then the
    // victory sheet unless the hero fled, then onDone. Also pays out a dungeon run.
    static void showBattleResult(ResultPtr result, Callback onDone);
    // Makes the battle screen the screen manager's battle maker.
    static void install();

    void onAddedToStage() override;
    void onDispose() override;

    const std::shared_ptr<model::battle::BattleModel>& battleModel() const { return _battle; }

    // The asset table's battle row.
    bool isDungeonBattle() const override;
    bool isBossBattle() const override;
    unsigned bgNumber() const override { return _bgNumber; }
    unsigned musicNumber() const override { return _musicNumber; }

    // Enabled: the player may act now (the Attack button is live).
    bool isEnabled() const;
    bool isPlayingRecord() const { return _player && _player->isPlaying(); }
    bool hasEnded() const { return _endStepRan; }

    // --- parts, for the developer's scenes and the tests ---
    const std::vector<std::shared_ptr<engine::display::Button>>& buttons() const { return _buttons; }
    std::shared_ptr<engine::display::Button> button(const std::string& name) const;
    const BattleFigure& heroFigure() const { return _hero; }
    const BattleFigure& monsterFigure() const { return _monster; }
    const std::shared_ptr<ScrollableTextField>& log() const { return _log; }
    const std::shared_ptr<Cubes>& cubes() const { return _cubes; }
    const std::shared_ptr<HPBreak>& damageNumber(bool hero) const { return hero ? _heroHp : _monsterHp; }
    const std::shared_ptr<Healthbar>& healthbar(bool hero) const { return _status.healthbar(hero); }
    const std::shared_ptr<engine::display::TextField>& statusText(bool hero) const { return _status.text(hero); }
    const std::shared_ptr<EffectsDisplay>& effects() const { return _status.effects(); }
    const std::shared_ptr<ScenarioOverlay>& overlay() const { return _overlay; }

private:
    // Building
    void addFigures();
    void addButtons();
    void startMusic();
    void placeOverlay();
    void removeOverlay();

    // Input
    void onButton(const std::string& name);
    void attack();
    void flee();
    void openInventory();
    void onMonsterTouched();
    void setEnabled(bool enabled);
    void refreshButtons();

    // Records
    void addRecordPlayer();

    // The end
    void checkBattleDone();
    void endAfterWin();
    void endAfterDefeat();
    void leaveAfterError();

    std::shared_ptr<model::battle::BattleModel> _battle;
    unsigned _bgNumber = 1;
    unsigned _musicNumber = 1;
    bool _enabled = true;
    bool _endStepRan = false;

    std::vector<std::shared_ptr<engine::display::Button>> _buttons;
    BattleFigure _hero, _monster;
    BattleStatus _status;
    std::shared_ptr<Cubes> _cubes;
    std::shared_ptr<ScrollableTextField> _log;
    std::unique_ptr<BattleLog> _battleLog;
    std::unique_ptr<BattleRecordPlayer> _player;
    std::shared_ptr<HPBreak> _heroHp, _monsterHp;
    std::shared_ptr<ScenarioOverlay> _overlay;
};
