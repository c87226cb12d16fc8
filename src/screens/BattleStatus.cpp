/*
 * Shows both sides' health as bars and text lines, and the active effects as icons, reading the
 * values from the battle afresh on every update. addBars has to come before update and addEffects
 * before updateEffects; called too early, the updates do nothing. The two adding steps are
 * separate so that the screen can place other children between them in drawing order.
 */
#include "screens/BattleStatus.h"

#include "Assets.h"
#include "base/SpriteAddedToStage.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Palette.h"
#include "globals/Utils.h"
#include "model/Effect.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "objects/battle/Cubes.h"
#include "objects/battle/EffectsDisplay.h"
#include "objects/battle/Healthbar.h"

#include <algorithm>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("BattleStatus", {
    {AssetKind::Font, Assets::FontRumpelName},
    {AssetKind::TextKey, "Sbattle_hero_health"},
});

// On the 960 x 640 grid: the bars along the top, the texts under them, the icons
// under the texts between the two sides' columns of dice, so that a stack of dice
// never stands on them; a little smaller than their own size, so that a full row of the
// hero's icons and two stuns fit side by side.
constexpr float barsY = 16, heroBarX = 40, enemyBarX = 522;
constexpr float statusY = 36, statusWidth = 430, statusHeight = 40;
constexpr float diceGap = 10;
// Starts right of the hero's second column of dice: outer column, one step inwards, half a die's
// reach and a gap. The right edge below mirrors this from the enemy's side, so a change to the
// dice layout moves both limits.
constexpr float effectsX = Cubes::HeroOuterX + Cubes::ColumnStep + Cubes::DieReach + diceGap, effectsY = 84;
constexpr float effectsRightEdge = Cubes::EnemyOuterX - Cubes::ColumnStep - Cubes::DieReach - diceGap;
constexpr float effectsScale = 0.85f;
constexpr uint32_t shadowColour = 0x1A100A;

// A status line in the battle's gold, over a dark shadow so it reads on any sky.
std::shared_ptr<TextField> statusField(HAlign align, const std::string& name, uint32_t colour)
{
    auto field = std::make_shared<TextField>(statusWidth, statusHeight, "", Assets::FontRumpelName, 30, colour);
    field->setHAlign(align);
    field->setKerning(false);
    field->setAutoScale(true);
    field->setName(name);
    return field;
}

}

BattleStatus::BattleStatus(std::shared_ptr<model::battle::BattleModel> battle) : _battle(std::move(battle)) {}

void BattleStatus::addBars(SpriteAddedToStage& screen)
{
    _heroBar = screen.addChildPos(std::make_shared<Healthbar>(true), heroBarX, barsY);
    _enemyBar = screen.addChildPos(std::make_shared<Healthbar>(false), enemyBarX, barsY);
    _heroBar->setName("heroBar");
    _enemyBar->setName("enemyBar");
    // Sets the text field's right edge on the enemy bar's right edge; with right alignment the
    // line then ends flush with the bar whatever its length.
    const float enemyTextX = enemyBarX + Healthbar::ClipWidth - statusWidth;
    // The shadows are added before the gold texts and so lie behind them, shifted by 2 and 3: the
    // hero's text stands at 40, 36 and its shadow at 42, 39.
    _heroShadow = screen.addChildPos(statusField(HAlign::Left, "heroStatusShadow", shadowColour), heroBarX + 2,
        statusY + 3);
    _enemyShadow = screen.addChildPos(statusField(HAlign::Right, "enemyStatusShadow", shadowColour), enemyTextX + 2,
        statusY + 3);
    _heroText = screen.addChildPos(statusField(HAlign::Left, "heroStatus", Palette::goldText), heroBarX, statusY);
    _enemyText = screen.addChildPos(statusField(HAlign::Right, "enemyStatus", Palette::goldText), enemyTextX, statusY);
}

void BattleStatus::addEffects(SpriteAddedToStage& screen)
{
    _effects = std::make_shared<EffectsDisplay>();
    // The limit is measured in the display's own units, before scaling, so the width on screen is
    // divided by the scale: 85 on screen would be 100 inside.
    _effects->rightEdge = (effectsRightEdge - effectsX) / effectsScale;
    _effects->setScale(effectsScale);
    screen.addChildPos(_effects, effectsX, effectsY);
}

void BattleStatus::update()
{
    // _heroText stands for all the parts addBars makes, so an update before the bars exist is
    // passed over.
    if (!_battle || !_heroText)
        return;
    const auto& hero = *_battle->hero();
    const auto& monster = *_battle->monster();
    _heroText->setText(Utils::subtituteLocalized("Sbattle_hero_health", Helper::formatBigNumbers(hero.health),
        Helper::formatBigNumbers(hero.actualMaxHealth())));
    _enemyText->setText(Utils::subtituteLocalized("{0} ({1}/{2})", monster.specieName(),
        Helper::formatBigNumbers(monster.health), Helper::formatBigNumbers(monster.actualMaxHealth())));
    _heroShadow->setText(_heroText->text());
    _enemyShadow->setText(_enemyText->text());
    // The cast keeps the fraction, so 30 of 40 gives 0.75, and the lower bound of 1 prevents a
    // division by zero when the maximum is 0.
    _heroBar->setHealthRatio(static_cast<double>(hero.health) / std::max(1u, hero.actualMaxHealth()));
    _enemyBar->setHealthRatio(static_cast<double>(monster.health) / std::max(1u, monster.actualMaxHealth()));
    updateEffects();
}

void BattleStatus::updateEffects()
{
    if (!_effects || !_battle)
        return;
    // Copies the effects and skips empty entries. The list is handed on even when it is empty, so
    // the display also learns that the last effect has gone.
    std::vector<model::Effect> effects;
    for (const auto& effect : _battle->heroEffects)
        if (effect)
            effects.push_back(*effect);
    _effects->update(effects);
}
