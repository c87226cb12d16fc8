#pragma once
#include "base/SpriteAddedToStage.h"
#include "globals/Palette.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The stat board of the shop and the inventory: each line a label and a right-aligned
// value. The five compared stats show the hero as he is against the hero with the
// selected item worn: green with an up arrow when better, red with a down arrow when
// worse. The screens choose the lines, their order and the arrows' atlas folder.
class StatPanel : public SpriteAddedToStage {
public:
    using Stats = std::map<std::string, double>;

    // Line ids: the five compared stat keys, and these.
    static constexpr const char* LEVEL = "level";
    static constexpr const char* MAGIC_DIE = "diceMagic";
    static constexpr const char* WALK_DIE = "diceWalk";
    static constexpr const char* GOLD = "gold";

    static constexpr uint32_t NORMAL = Palette::goldText;
    static constexpr uint32_t BETTER = Palette::better;
    static constexpr uint32_t WORSE = Palette::worse;

    struct Layout {
        float width = 230;
        float lineHeight = 44;
        float fontSize = 26;
    };

    // `arrowFolder` "shop" or "inventory"; `goldKey` the gold line's label key.
    StatPanel(std::string arrowFolder, std::string goldKey, std::vector<std::string> lines, Layout layout);

    // The inventory shows health as the hero's current health over the computed value.
    bool showCurrentHealth = false;

    void onAddedToStage() override;
    // `withItem` is `now` when nothing is selected.
    void refresh(const Stats& now, const Stats& withItem);
    // The gold line alone (a rewarded video paid while the screen is shown).
    void refreshGold();

    // The five compared stats with their labels and the hero's floors (-1: none).
    struct Compared {
        const char* key;
        const char* labelKey;
        double floor;
    };
    static const std::vector<Compared>& compared();

    const std::shared_ptr<engine::display::TextField>& value(const std::string& line) const;
    const std::shared_ptr<engine::display::TextField>& label(const std::string& line) const;
    // The arrow of a stat, or none until it was first needed.
    std::shared_ptr<engine::display::Image> arrow(const std::string& stat, bool up) const;
    float bottom() const { return float(_lines.size()) * _layout.lineHeight; }

private:
    struct Line {
        std::shared_ptr<engine::display::TextField> label, value;
        std::shared_ptr<engine::display::Image> up, down;
    };
    void refreshStat(const Compared& stat, const Stats& now, const Stats& withItem);
    void showArrow(Line& line, bool up);
    // All labels (or all values) at one size: the smallest that each one's words fit at.
    void evenSizes(std::shared_ptr<engine::display::TextField> Line::*field);
    static std::string labelKeyOf(const std::string& line, const std::string& goldKey);

    std::string _arrowFolder;
    std::string _goldKey;
    std::vector<std::string> _order;
    Layout _layout;
    std::map<std::string, Line> _lines;
};
