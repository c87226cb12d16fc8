/*
 * Lays out labelled lines and fills their values from the hero's stats plus two sets of bonuses,
 * one as he is and one with the selected item. `onAddedToStage` builds the fields and keeps them
 * by line id in `_lines`; until it has run, `refresh` finds no line to write. `refresh` writes the
 * texts, brings the values to one size and places the visible arrows last, since their position
 * follows from the text's width. Lines the screen did not ask for are skipped.
 */
#include "objects/StatPanel.h"

#include "Assets.h"
#include "Game.h"
#include "base/persistent/FieldTable.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Utils.h"
#include "model/Player.h"
#include "model/characters/Hero.h"

#include <algorithm>

using namespace engine::display;

namespace {

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names;
    for (const auto& stat : StatPanel::compared())
        names.push_back({AssetKind::TextKey, stat.labelKey});
    for (const char* key : {"Sinventory_magic_dice", "Sinventory_walk_dice", "Sinventory_level", "Sinventory_gold",
             "Sshop_gold"})
        names.push_back({AssetKind::TextKey, key});
    for (const char* folder : {"shop", "inventory"})
        for (const char* arrow : {"/arrow_up", "/arrow_down"})
            names.push_back({AssetKind::Texture, std::string(folder) + arrow});
    return names;
}

const AssetNames::Registration assetNames("StatPanel", namesOfAssets());

// `value` and `label` return references, so an unknown id needs a null pointer that outlives the
// call.
const std::shared_ptr<TextField> noField;

double statOf(const model::characters::BaseCharacter& hero, const std::string& key)
{
    if (key == "maxHealth")
        return hero.maxHealth;
    if (key == "maxMana")
        return hero.maxMana;
    if (key == "strength")
        return hero.strength;
    if (key == "defense")
        return hero.defense;
    if (key == "diceMelee")
        return hero.diceMelee;
    return 0;
}

double valueIn(const StatPanel::Stats& stats, const std::string& key)
{
    auto it = stats.find(key);
    return it == stats.end() ? 0 : it->second;
}

}

const std::vector<StatPanel::Compared>& StatPanel::compared()
{
    // A local static, so that `namesOfAssets` can already use the table during static
    // initialisation. A floor of 0 is a real floor, as the test is `>= 0`; a negative one switches
    // it off.
    static const std::vector<Compared> stats = {
        {"maxHealth", "Sinventory_health", 12},
        {"maxMana", "Sinventory_mana", -1},
        {"strength", "Sinventory_strength", 1},
        {"defense", "Sinventory_armor", 0},
        {"diceMelee", "Sinventory_attack_dice", -1},
    };
    return stats;
}

StatPanel::StatPanel(std::string arrowFolder, std::string goldKey, std::vector<std::string> lines, Layout layout)
    : _arrowFolder(std::move(arrowFolder)), _goldKey(std::move(goldKey)), _order(std::move(lines)), _layout(layout)
{
}

std::string StatPanel::labelKeyOf(const std::string& line, const std::string& goldKey)
{
    for (const auto& stat : compared())
        if (line == stat.key)
            return stat.labelKey;
    if (line == LEVEL)
        return "Sinventory_level";
    if (line == MAGIC_DIE)
        return "Sinventory_magic_dice";
    if (line == WALK_DIE)
        return "Sinventory_walk_dice";
    // An id that matches nothing above gets the gold line's label, GOLD itself included.
    return goldKey;
}

void StatPanel::onAddedToStage()
{
    float y = 0;
    for (const auto& id : _order) {
        Line line;
        // The label and value boxes overlap: at a width of 230 the label's reaches 142.6 while the
        // value's starts at 115.
        line.label = addLText(0, y, _layout.width * 0.62f, _layout.lineHeight, labelKeyOf(id, _goldKey), NORMAL,
            _layout.fontSize);
        line.label->setHAlign(HAlign::Left);
        line.label->setVAlign(VAlign::Center);
        line.label->setAutoScale(true);  // one line, however long the language's word
        line.label->setName("label_" + id);
        line.value = std::make_shared<TextField>(_layout.width * 0.5f, _layout.lineHeight, "", Assets::FontRumpelName,
            _layout.fontSize, NORMAL);
        line.value->setHAlign(HAlign::Right);
        line.value->setVAlign(VAlign::Center);
        line.value->setKerning(false);
        // the gold of a rich hero runs to thirteen characters: it takes a smaller size
        // rather than breaking between its digit groups
        line.value->setAutoScale(true);
        line.value->setName("value_" + id);
        addChildPos(line.value, _layout.width * 0.5f, y);
        _lines[id] = line;
        y += _layout.lineHeight;
    }
    // Labels are evened once, since their texts stay fixed; values are evened at each `refresh`.
    evenSizes(&Line::label);
}

void StatPanel::evenSizes(std::shared_ptr<TextField> Line::*field)
{
    // Each field first takes the size its words fit at; then all of them take the
    // smallest of those, so that no line of the panel reads larger than another.
    float smallest = _layout.fontSize;
    for (auto& [id, line] : _lines) {
        auto& text = line.*field;
        // Back to the full size first, or a size lowered by an earlier call would hold and the
        // fields could not grow again. With fits of 26, 26 and 19, all end at 19.
        text->setFontSize(_layout.fontSize);
        smallest = std::min(smallest, text->effectiveFontSize());
    }
    for (auto& [id, line] : _lines)
        (line.*field)->setFontSize(smallest);
}

const std::shared_ptr<TextField>& StatPanel::value(const std::string& line) const
{
    auto it = _lines.find(line);
    return it == _lines.end() ? noField : it->second.value;
}

const std::shared_ptr<TextField>& StatPanel::label(const std::string& line) const
{
    auto it = _lines.find(line);
    return it == _lines.end() ? noField : it->second.label;
}

std::shared_ptr<Image> StatPanel::arrow(const std::string& stat, bool up) const
{
    auto it = _lines.find(stat);
    if (it == _lines.end())
        return nullptr;
    return up ? it->second.up : it->second.down;
}


void StatPanel::refresh(const Stats& now, const Stats& withItem)
{
    if (!Game::player)
        return;
    for (const auto& stat : compared())
        refreshStat(stat, now, withItem);
    auto& hero = *Game::player->hero();
    if (auto& field = value(MAGIC_DIE))
        field->setText(std::to_string(hero.diceMagic));
    if (auto& field = value(WALK_DIE))
        field->setText("6");
    refreshGold();
    if (auto& field = value(LEVEL))
        field->setText(std::to_string(hero.level));
    evenSizes(&Line::value);
    // `refreshStat` placed each arrow while its value still had the size from before `evenSizes`;
    // a new size changes the text's width, so visible arrows are placed again.
    for (auto& [id, line] : _lines)
        for (bool up : {true, false})
            if (auto& arrow = up ? line.up : line.down; arrow && arrow->visible())
                showArrow(line, up);
}

void StatPanel::refreshGold()
{
    if (auto& field = value(GOLD))
        field->setText(Helper::formatNumber(Game::player->gold));
}

// The floor applies to the hero's own stat and effects, before item bonuses are added. With
// strength 0, no effects, `now` 2 and `withItem` 5, own rises to 1 and the line shows 6 in BETTER
// with the up arrow; with both bonuses at 2 it shows 3 in NORMAL without an arrow.
void StatPanel::refreshStat(const Compared& stat, const Stats& now, const Stats& withItem)
{
    auto it = _lines.find(stat.key);
    if (it == _lines.end())
        return;
    Line& line = it->second;
    const auto& hero = *Game::player->hero();
    double own = statOf(hero, stat.key) + valueIn(hero.effectsStats, stat.key);
    if (stat.floor >= 0)
        own = std::max(own, stat.floor);
    const double b = valueIn(now, stat.key);
    const double w = valueIn(withItem, stat.key);
    // Both arrows are hidden first, so a change from better to worse, or to no difference, leaves
    // no old arrow behind.
    if (line.up)
        line.up->setVisible(false);
    if (line.down)
        line.down->setVisible(false);
    double shown = own + b;
    uint32_t colour = NORMAL;
    if (w != b) {
        shown = own + w;
        colour = w > b ? BETTER : WORSE;
    }
    std::string text = persistent::numberText(shown);
    // The current health is put in front of the text alone; colour and arrow still compare the
    // maximum.
    if (showCurrentHealth && std::string(stat.key) == "maxHealth")
        text = std::to_string(hero.health) + " / " + text;
    line.value->setText(text);
    line.value->setColor(colour);
    if (w != b)
        showArrow(line, w > b);
}

void StatPanel::showArrow(Line& line, bool up)
{
    auto& arrow = up ? line.up : line.down;
    // Arrows are made on first need and kept for reuse. When no image comes back the pointer stays
    // null, and the next call tries again.
    if (!arrow) {
        arrow = Assets::createImage(_arrowFolder + (up ? "/arrow_up" : "/arrow_down"));
        if (!arrow)
            return;
        arrow->setName(up ? "arrow_up" : "arrow_down");
        addChild(arrow);
    }
    // On the value's line, left of the value's text by half the arrow's width.
    const float textWidth = line.value->textBounds().width;
    const float right = line.value->x() + line.value->width();
    // With a right edge of 230, a text 40 wide and an arrow 20 wide, x is 160: the arrow ends at
    // 180, 10 short of the text.
    arrow->setPosition(right - textWidth - 1.5f * arrow->width(),
        line.value->y() + (line.value->height() - arrow->height()) / 2);
    arrow->setVisible(true);
}
