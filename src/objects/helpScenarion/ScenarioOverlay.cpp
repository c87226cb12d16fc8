#include "objects/helpScenarion/ScenarioOverlay.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "monetize/IAdverisment.h"
#include "objects/helpScenarion/Arrow.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

using namespace engine::display;
using globals::ScenarioStage;
using globals::StartScenarioModel;

static const AssetNames::Registration assetNames("ScenarioOverlay", {
    {AssetKind::Texture, "scenario/help_fade"},
    {AssetKind::Texture, "scenario/button_skip_tutorial_eng"},
    {AssetKind::Texture, "scenario/button_skip_tutorial_rus"},
});

namespace {

// Turns of the pointer, clockwise positive, from its unturned "down".
constexpr float DOWN = 0;
constexpr float LEFT = 90;
constexpr float RIGHT = -90;
constexpr float UP = 180;
constexpr float UP_RIGHT = -135;
constexpr float DOWN_LEFT = 54;

enum class Blocker { Present, Removed, Under, Over };

// The text box across the grid; its lines are centred in it.
constexpr float TEXT_X = 130;
constexpr float TEXT_WIDTH = 700;
// On the map the hero stands in the middle of the sky (or 85 units back on the first
// stages): short texts stand above his head, longer ones between him and the HUD's
// buttons on the right; the skip button then leaves the road to the shields.
constexpr float MAP_TOP_Y = 90;
constexpr float MAP_TOP_X = 100;
constexpr float MAP_TOP_WIDTH = 660;
constexpr float MAP_SIDE_X = 562;
constexpr float MAP_SIDE_WIDTH = 264;
// The first stages keep the view 85 units forward, the hero further left; while they
// speak of the road the skip button keeps off it, in the sky right of the hero.
constexpr float ROAD_SKIP_X = 540;
constexpr float ROAD_SKIP_Y = 252;
constexpr float MAP_FIRST_SIDE_X = 414;
constexpr float MAP_FIRST_SIDE_WIDTH = 412;
// On the inventory the box keeps to the right of the hero's stats, under the first row.
constexpr float BESIDE_STATS_X = 322;
constexpr float BESIDE_STATS_WIDTH = 632;
constexpr float UNDER_ROW_Y = 262;
// In battle the box stands in the log's window under its first line while the log is
// still all but empty, and over the sky right of the hero's head once it fills; the skip
// button between the health figures, over the sky above the hero's head.
constexpr float BATTLE_LOG_TEXT_X = 170;
constexpr float BATTLE_LOG_TEXT_Y = 474;
constexpr float BATTLE_LOG_TEXT_WIDTH = 620;
constexpr float BATTLE_SKIP_X = 330;
constexpr float BATTLE_SKIP_Y = 82;

// A pointer at a control of the screen below, found by its name (the shallowest object
// of that name on the stage, "a/b" for b inside a), with its tip just inside the edge it
// points across; or, for pointers given by direction only, with its tip at a fixed place.
struct Pointer {
    float turn;
    const char* target = nullptr;
    float x = 0, y = 0;  // the fixed place, and where a pointer stands whose control is missing
};

struct SideText {
    float x, y, width;
    const char* key;
};

// One stage's lay-out on the 960 x 640 grid. A stage in which the tap does not advance
// is advanced by the screen below when the player does what the pointer asks.
struct Row {
    const char* stage;
    bool shown;
    const char* texts = "";
    float textY = 0;
    float textX = TEXT_X;
    float textWidth = TEXT_WIDTH;
    bool pointerShown = false;
    Pointer pointer = {DOWN};
    std::vector<Pointer> extras = {};
    std::vector<SideText> sideTexts = {};
    Blocker blocker = Blocker::Present;
    float fade = 0;
    bool tapAdvances = true;
    bool skipShown = true;
    // The skip button's top left corner; by default the bottom right corner of the grid.
    float skipX = -1, skipY = -1;
};

// The map's controls: the walk die "cube" on the left, the HUD's top bar with "expbar",
// "health" and "money", its buttons down the right edge. The journal, the inventory and
// the battle inventory each have their "BUTTON_BACK" in the top right corner; the
// inventory's tabs are named by item type, its hero's stats "panel"; the battle's bars
// are "heroBar" and "enemyBar"; the town's buttons run along its top edge.
const std::vector<Row>& rows()
{
    static const std::vector<Row> list = {
        {.stage = ScenarioStage::map1, .shown = true, .texts = "Sscenario_s1", .textY = MAP_TOP_Y,
            .pointerShown = true, .pointer = {DOWN, "tile3", 480, 500},
            .blocker = Blocker::Present, .fade = 0, .skipX = ROAD_SKIP_X, .skipY = ROAD_SKIP_Y},
        {.stage = ScenarioStage::map2, .shown = true, .texts = "Sscenario_s2_1 / Sscenario_s2_2 // Sscenario_tap",
            .textY = MAP_TOP_Y,
            .extras = {{DOWN, "tile1", 330, 500}, {DOWN, "tile2", 480, 500}, {DOWN, "tile3", 630, 500}},
            .blocker = Blocker::Present, .fade = -90, .skipX = ROAD_SKIP_X, .skipY = ROAD_SKIP_Y},
        {.stage = ScenarioStage::map3, .shown = true,
            .texts = "Sscenario_s3_1 // Sscenario_s3_2 / Sscenario_s3_3 / Sscenario_s3_4 // Sscenario_tap",
            .textY = MAP_TOP_Y - 12, .textX = MAP_FIRST_SIDE_X, .textWidth = MAP_FIRST_SIDE_WIDTH,
            .extras = {{DOWN, "tile1", 400, 500}, {DOWN, "tile3", 560, 500}},
            .blocker = Blocker::Present, .fade = -90, .skipX = 20, .skipY = MAP_TOP_Y},
        {.stage = ScenarioStage::map4, .shown = true, .texts = "Sscenario_s4_1", .textY = MAP_TOP_Y,
            .pointerShown = true, .pointer = {LEFT, "cube", 190, 560},
            .blocker = Blocker::Removed, .fade = 0, .tapAdvances = false},
        {.stage = ScenarioStage::map5, .shown = true, .texts = "Sscenario_s5_1", .textY = MAP_TOP_Y,
            .blocker = Blocker::Under, .fade = -90},
        {.stage = ScenarioStage::map6, .shown = true, .texts = "Sscenario_s6_1 / Sscenario_s6_2 / Sscenario_s6_3",
            .textY = 176, .textX = MAP_SIDE_X, .textWidth = MAP_SIDE_WIDTH,
            .extras = {{UP, "level", 240, 110}, {UP, "health", 480, 110}, {UP, "money", 720, 110}},
            .blocker = Blocker::Present, .fade = 90},
        {.stage = ScenarioStage::map7, .shown = true, .texts = "Sscenario_s7_1 / Sscenario_s7_2 / Sscenario_s7_3",
            .textY = MAP_TOP_Y, .textX = MAP_TOP_X, .textWidth = MAP_TOP_WIDTH,
            .pointerShown = true, .pointer = {UP_RIGHT, "BUTTON_PAUSE", 870, 90},
            .blocker = Blocker::Present, .fade = 180},
        {.stage = ScenarioStage::map8, .shown = true, .texts = "Sscenario_s8_1 / Sscenario_s8_2 / Sscenario_s8_3",
            .textY = MAP_TOP_Y, .textX = MAP_TOP_X, .textWidth = MAP_TOP_WIDTH,
            .pointerShown = true, .pointer = {RIGHT, "BUTTON_QUESTS", 830, 200},
            .blocker = Blocker::Removed, .fade = 180, .tapAdvances = false},
        {.stage = ScenarioStage::quests1, .shown = true,
            .texts = "Sscenario_s9_1 / Sscenario_s9_2 / Sscenario_s9_3 / Sscenario_s9_4", .textY = 362,
            .pointerShown = true, .pointer = {UP_RIGHT, "BUTTON_BACK", 870, 90},
            .extras = {{UP, "questsView/name/..", 300, 200}},
            .blocker = Blocker::Removed, .fade = 90},
        {.stage = ScenarioStage::map9, .shown = true, .texts = "Sscenario_s10_1 / Sscenario_s10_2 / Sscenario_s10_3",
            .textY = MAP_TOP_Y, .textX = MAP_TOP_X, .textWidth = MAP_TOP_WIDTH,
            .pointerShown = true, .pointer = {RIGHT, "BUTTON_INVENTORY", 830, 300},
            .blocker = Blocker::Removed, .fade = 180, .tapAdvances = false},
        {.stage = ScenarioStage::inventory1, .shown = true, .texts = "Sscenario_s11_1 / Sscenario_s11_2", .textY = UNDER_ROW_Y,
            .textX = BESIDE_STATS_X, .textWidth = BESIDE_STATS_WIDTH,
            .blocker = Blocker::Present, .fade = 90},
        {.stage = ScenarioStage::inventory2, .shown = true, .texts = "Sscenario_s12_1 / Sscenario_s12_2 / Sscenario_s12_3",
            .textY = 280, .textX = BESIDE_STATS_X, .textWidth = BESIDE_STATS_WIDTH,
            .extras = {{UP, "weapon", 390, 140}, {UP, "shield", 500, 140}, {UP, "armor", 610, 140},
                {UP, "use", 720, 140}},
            .blocker = Blocker::Present, .fade = 90},
        {.stage = ScenarioStage::inventory3, .shown = true,
            .texts = "Sscenario_s13_1 / Sscenario_s13_2 / Sscenario_s13_3 / Sscenario_s13_4 / Sscenario_s13_5 / "
                     "Sscenario_s13_6",
            .textY = UNDER_ROW_Y, .textX = BESIDE_STATS_X + 88, .textWidth = BESIDE_STATS_WIDTH - 88,
            .pointerShown = true, .pointer = {LEFT, "panel", 330, 420},
            .blocker = Blocker::Present, .fade = 0},
        {.stage = ScenarioStage::inventory4, .shown = true, .texts = "Sscenario_s14_1 / Sscenario_s14_2 / Sscenario_s14_3",
            .textY = 350, .textX = BESIDE_STATS_X, .textWidth = BESIDE_STATS_WIDTH,
            .pointerShown = true, .pointer = {UP, "list_weapon/name/..", 640, 230},
            .blocker = Blocker::Removed, .fade = 45, .tapAdvances = false},
        {.stage = ScenarioStage::inventory5, .shown = true, .texts = "Sscenario_s15_1", .textY = UNDER_ROW_Y,
            .textX = BESIDE_STATS_X, .textWidth = BESIDE_STATS_WIDTH,
            .pointerShown = true, .pointer = {UP_RIGHT, "BUTTON_BACK", 870, 90},
            .blocker = Blocker::Removed, .fade = 90, .tapAdvances = false},
        {.stage = ScenarioStage::map10, .shown = true, .texts = "Sscenario_s16_1 / Sscenario_s16_2", .textY = MAP_TOP_Y,
            .pointerShown = true, .pointer = {LEFT, "cube", 190, 560},
            .blocker = Blocker::Removed, .fade = 0, .tapAdvances = false},
        {.stage = ScenarioStage::map11, .shown = false},
        {.stage = ScenarioStage::battle1, .shown = true, .texts = "Sscenario_s17_1 /// Sscenario_tap",
            .textY = BATTLE_LOG_TEXT_Y, .textX = BATTLE_LOG_TEXT_X, .textWidth = BATTLE_LOG_TEXT_WIDTH,
            .extras = {{UP, "heroStatus", 200, 110}, {UP, "enemyStatus", 760, 110}},
            .sideTexts = {{20, 198, 240, "Sscenario_s17_2"}, {650, 198, 290, "Sscenario_s17_3"}},
            .blocker = Blocker::Present, .fade = 90, .skipX = BATTLE_SKIP_X, .skipY = BATTLE_SKIP_Y},
        {.stage = ScenarioStage::battle2, .shown = true, .texts = "Sscenario_s18_1 / Sscenario_s18_2 / Sscenario_s18_3",
            .textY = BATTLE_LOG_TEXT_Y, .textX = BATTLE_LOG_TEXT_X, .textWidth = BATTLE_LOG_TEXT_WIDTH,
            .pointerShown = true, .pointer = {DOWN, "BUTTON_INVENTORY", 130, 520},
            .blocker = Blocker::Removed, .fade = 0, .tapAdvances = false, .skipX = BATTLE_SKIP_X,
            .skipY = BATTLE_SKIP_Y},
        {.stage = ScenarioStage::battle3, .shown = true,
            .texts = "Sscenario_s19_1 / Sscenario_s19_2 / Sscenario_s19_3 / Sscenario_s19_4", .textY = 300,
            .pointerShown = true, .pointer = {UP_RIGHT, "BUTTON_USE", 330, 260},
            .blocker = Blocker::Removed, .fade = 90, .tapAdvances = false},
        {.stage = ScenarioStage::battle4, .shown = true, .texts = "Sscenario_s20_1",
            .textY = BATTLE_LOG_TEXT_Y, .textX = BATTLE_LOG_TEXT_X, .textWidth = BATTLE_LOG_TEXT_WIDTH,
            .pointerShown = true, .pointer = {DOWN, "BUTTON_ATTACK", 530, 520},
            .blocker = Blocker::Removed, .fade = 0, .tapAdvances = false, .skipX = BATTLE_SKIP_X,
            .skipY = BATTLE_SKIP_Y},
        // The log holds the first exchange now: the words stand over the sky above the
        // monster, the pointers under the places where the dice stack. The blocker lies over
        // everything, so a tap anywhere advances; the skip button, which could not skip
        // here, is not shown.
        {.stage = ScenarioStage::battle5, .shown = true, .texts = "Sscenario_s21_1 // Sscenario_s21_2", .textY = 88,
            .textX = 432, .textWidth = 486,
            .extras = {{UP, nullptr, 70, 300}, {UP, nullptr, 890, 300}},
            .blocker = Blocker::Over, .fade = 90, .skipShown = false},
        {.stage = ScenarioStage::battle6, .shown = false},
        {.stage = ScenarioStage::map12, .shown = true, .texts = "Sscenario_s22_1", .textY = MAP_TOP_Y,
            .textX = MAP_TOP_X, .textWidth = MAP_TOP_WIDTH,
            .pointerShown = true, .pointer = {RIGHT, "BUTTON_REST", 830, 400},
            .blocker = Blocker::Removed, .fade = 180, .tapAdvances = false},
        {.stage = ScenarioStage::map13, .shown = true, .texts = "Sscenario_s23_1 / Sscenario_s23_2 // Sscenario_s23_3",
            .textY = MAP_TOP_Y,
            .blocker = Blocker::Removed, .fade = 0, .tapAdvances = false},
        {.stage = ScenarioStage::map14, .shown = false},
        {.stage = ScenarioStage::map15, .shown = true, .texts = "Sscenario_s24_1 / Sscenario_s24_2 // Sscenario_s24_3",
            .textY = MAP_TOP_Y,
            .pointerShown = true, .pointer = {RIGHT, "BUTTON_TOWN", 830, 500},
            .blocker = Blocker::Removed, .fade = 180, .tapAdvances = false},
        {.stage = ScenarioStage::town1, .shown = true,
            .texts = "Sscenario_s25_1 / Sscenario_s25_2 / Sscenario_s25_3 / Sscenario_s25_4 / Sscenario_s25_5 / "
                     "Sscenario_s25_6 / Sscenario_s25_7 / Sscenario_s25_8 / Sscenario_s25_9",
            .textY = 146, .textX = 510, .textWidth = 298,
            .extras = {{UP, "BUTTON_HEALING", 70, 110}, {UP, "BUTTON_SHOP", 200, 110},
                {UP, "BUTTON_QUESTGIVER", 450, 110}},
            .blocker = Blocker::Present, .fade = 90, .skipShown = false},
    };
    return list;
}

const Row* rowOf(const std::string& stage)
{
    for (const Row& row : rows())
        if (stage == row.stage)
            return &row;
    return nullptr;
}

float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

constexpr float TEXT_HEIGHT = 640;
constexpr float SIDE_TEXT_HEIGHT = 120;
// The fade is a square turned about the grid's centre; a side as long as the grid's
// diagonal keeps every corner of the grid under it at any turn.
const float FADE_SIZE = std::ceil(std::hypot(ScenarioOverlay::GRID_WIDTH, ScenarioOverlay::GRID_HEIGHT));

// The way an unturned pointer points (down the grid), turned clockwise by `degrees`.
engine::display::Point pointing(float degrees)
{
    return {-std::sin(radians(degrees)), std::cos(radians(degrees))};
}

// The shallowest object named `name` under `root`, breadth first, leaving out `skip`.
std::shared_ptr<DisplayObject> findByName(const DisplayObjectContainer& root, const std::string& name,
    const DisplayObject* skip)
{
    std::vector<const DisplayObjectContainer*> level = {&root};
    while (!level.empty()) {
        std::vector<const DisplayObjectContainer*> next;
        for (const auto* container : level)
            for (std::size_t i = 0; i < container->numChildren(); ++i) {
                auto child = container->getChildAt(i);
                if (child.get() == skip)
                    continue;
                if (child->name() == name)
                    return child;
                if (auto inner = dynamic_cast<const DisplayObjectContainer*>(child.get()))
                    next.push_back(inner);
            }
        level = std::move(next);
    }
    return nullptr;
}

// Whether a control carries words of its own (a label, a row of texts): a pointer stands
// beside those rather than on them.
bool showsWords(const DisplayObject& control)
{
    if (!control.visible())
        return false;
    if (auto label = dynamic_cast<const TextField*>(&control))
        return label->plainText().find_first_not_of(" \n") != std::string::npos;
    if (auto container = dynamic_cast<const DisplayObjectContainer*>(&control))
        for (std::size_t i = 0; i < container->numChildren(); ++i)
            if (showsWords(*container->getChildAt(i)))
                return true;
    return false;
}

// Without its picture the fade is drawn as a darkening from the top edge down.
std::shared_ptr<DisplayObject> makeFallbackFade()
{
    auto fade = std::make_shared<Sprite>();
    constexpr int strips = 16;
    for (int i = 0; i < strips; ++i) {
        auto strip = std::make_shared<Quad>(FADE_SIZE, FADE_SIZE / strips, 0x000000);
        strip->setY(i * FADE_SIZE / strips);
        strip->setAlpha(0.15f + 0.55f * static_cast<float>(i) / (strips - 1));
        fade->addChild(strip);
    }
    return fade;
}


// A dark plate behind a text's lines, so that it reads where the fade leaves the screen
// bright; put just under the text in its parent.
std::shared_ptr<Quad> makeBacking(TextField& field)
{
    constexpr float padX = 22, padY = 10;
    const Rectangle lines = field.textBounds();
    auto plate = std::make_shared<Quad>(std::max(0.f, lines.width) + 2 * padX, std::max(0.f, lines.height) + 2 * padY,
        0x1A120C);
    plate->setName("textBacking");
    plate->setAlpha(0.62f);
    plate->setTouchable(false);
    plate->setPosition(field.x() + lines.x - padX, field.y() + lines.y - padY);
    plate->setVisible(!lines.isEmpty());
    return plate;
}

}

ScenarioOverlay::ScenarioOverlay()
{
    setName("ScenarioOverlay");
    setScale(0.5f);
    setHandleTouch(true);
}

bool ScenarioOverlay::isTapExempt(const std::string& stage)
{
    const Row* row = rowOf(stage);
    return row && !row->tapAdvances;
}

std::string ScenarioOverlay::joinTexts(const std::string& keys)
{
    std::istringstream words(keys);
    std::string word;
    std::string out;
    bool pendingBreak = false;
    size_t breaks = 0;
    while (words >> word) {
        if (std::all_of(word.begin(), word.end(), [](char c) { return c == '/'; })) {
            pendingBreak = true;
            breaks = word.size();
            continue;
        }
        if (pendingBreak && !out.empty())
            out.append(breaks, '\n');
        pendingBreak = false;
        out += Utils::getLocalizedString(word);
    }
    return out;
}

void ScenarioOverlay::onAddedToStage()
{
    // The tutorial may have begun before the ad layer existed; suspend it here too.
    if (GameStage::advertisment)
        GameStage::advertisment->setSuspended(true);

    _blocker = addChildPos(std::make_shared<Quad>(GRID_WIDTH, GRID_HEIGHT, 0x000000));
    _blocker->setName(BLOCKER);
    _blocker->setAlpha(0);

    std::shared_ptr<Image> fadePicture;
    if (Assets::getTexture("scenario/help_fade"))
        fadePicture = Assets::createImage("scenario/help_fade");
    if (fadePicture) {
        fadePicture->setWidth(FADE_SIZE);
        fadePicture->setHeight(FADE_SIZE);
        _fade = fadePicture;
    } else {
        Helper::logError("ScenarioOverlay", "no picture scenario/help_fade, the fade is drawn plain", true);
        _fade = makeFallbackFade();
    }
    // Turned about its centre, which stands at the grid's centre.
    auto fadeHolder = std::make_shared<Sprite>();
    fadeHolder->setName(FADE);
    fadeHolder->setTouchable(false);
    _fade->setPosition(-FADE_SIZE / 2, -FADE_SIZE / 2);
    fadeHolder->addChild(_fade);
    _fade = addChildPos(std::static_pointer_cast<DisplayObject>(fadeHolder), GRID_WIDTH / 2, GRID_HEIGHT / 2);

    _pointer = addChildPos(std::make_shared<Arrow>());
    _pointer->setName(POINTER);

    _text = addLText(TEXT_X, 0, TEXT_WIDTH, TEXT_HEIGHT, "Sscenario_s1", TEXT_COLOUR, TEXT_SIZE);
    _text->setName(TEXT);
    _text->setTouchable(false);

    const std::string skipTexture = "scenario/button_skip_tutorial" + Game::localePostfix();
    _skip = addButton(skipTexture, 0, 0, 1, SKIP);
    if (!_skip->upState()) {
        Helper::logError("ScenarioOverlay", "no picture " + skipTexture + ", the skip button is drawn plain", true);
        auto plate = std::make_shared<Quad>(200, 70, 0x3A2A18);
        plate->setAlpha(0.85f);
        _skip->addChildAt(plate, 0);
        // The text field's box is what a picture-less button takes touches in.
        auto label = _skip->textField();
        label->setBoxSize(200, 70);
        label->setFontName(Assets::FontRumpelName);
        label->setFontSize(TEXT_SIZE);
        label->setColor(TEXT_COLOUR);
        label->setText(">>");
    }
    _skip->setPosition(std::round(GRID_WIDTH - _skip->width() - 24), std::round(GRID_HEIGHT - _skip->height() - 20));
    _skipListener = _skip->addEventListener(Event::TRIGGERED, [](Event&) {
        // The button is disabled under the lock already; a tap that still arrives
        // must not end the tutorial behind a popup.
        if (Game::isLocked() || !StartScenarioModel::runs())
            return;
        Game::scenario->abort();
    });

    setVisible(false);
    if (Game::scenario)
        _scenarioListener =
            Game::scenario->addEventListener(StartScenarioModel::EVENT, [this](const std::any&) { layout(); });
    _frameListener = addEventListener(Event::ENTER_FRAME, [this](Event&) {
        if (visible())
            followTargets();
    });
    layout();
}

std::shared_ptr<Arrow> ScenarioOverlay::addPointer(float degrees, const std::string& name)
{
    auto arrow = std::make_shared<Arrow>();
    arrow->setName(name);
    arrow->setRotation(radians(degrees));
    // Under the skip button, so the blocker's place in the stack stays where it is.
    addChildAt(arrow, static_cast<std::size_t>(getChildIndex(*_skip)));
    return arrow;
}

engine::display::Point ScenarioOverlay::tipAt(const engine::display::Rectangle& control, float degrees, bool besideIt)
{
    const Point way = pointing(degrees);
    const float halfWidth = control.width / 2, halfHeight = control.height / 2;
    // From the centre back against the pointing way to the edge; a control is pointed at
    // from most of the way back in, so the tip stays on it while the pointer bobs, and
    // words from just outside them, so that they stay readable.
    float reach = std::numeric_limits<float>::max();
    if (std::fabs(way.x) > 1e-4f)
        reach = std::min(reach, halfWidth / std::fabs(way.x));
    if (std::fabs(way.y) > 1e-4f)
        reach = std::min(reach, halfHeight / std::fabs(way.y));
    constexpr float inside = 0.6f;
    constexpr float clear = 6;  // grid units between words and the tip
    const float back = besideIt ? reach + clear : reach * inside;
    return {control.x + halfWidth - way.x * back, control.y + halfHeight - way.y * back};
}

engine::display::Rectangle ScenarioOverlay::boundsOnOverlay(DisplayObject& control) const
{
    // A label's box runs on past its words (the HUD's gold figure has room for many
    // more digits): point at the words themselves.
    if (auto* label = dynamic_cast<engine::display::TextField*>(&control))
        if (const Rectangle words = label->textBounds(); !words.isEmpty())
            return label->transformationMatrixTo(this).applyToRect(words);
    return control.getBounds(this);
}

std::shared_ptr<DisplayObject> ScenarioOverlay::findTarget(const std::string& path) const
{
    std::shared_ptr<DisplayObject> found;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        from = slash + 1;
        if (name == "..") {
            found = found ? found->parent() : nullptr;
        } else {
            const DisplayObjectContainer* root =
                found ? dynamic_cast<const DisplayObjectContainer*>(found.get()) : stage();
            found = root ? findByName(*root, name, this) : nullptr;
        }
        if (!found)
            return nullptr;
    }
    return found;
}

std::shared_ptr<DisplayObject> ScenarioOverlay::targetOf(const DisplayObject& pointer) const
{
    for (const Follower& f : _followers)
        if (f.arrow.lock().get() == &pointer)
            return f.target.empty() ? nullptr : findTarget(f.target);
    return nullptr;
}

void ScenarioOverlay::followTargets()
{
    for (const Follower& f : _followers) {
        auto arrow = f.arrow.lock();
        if (!arrow)
            continue;
        Point tip{f.x, f.y};
        if (!f.target.empty())
            if (auto control = findTarget(f.target))
                tip = tipAt(boundsOnOverlay(*control), f.turn, showsWords(*control));
        arrow->setPosition(std::round(tip.x), std::round(tip.y));
    }
}

void ScenarioOverlay::addSideText(float x, float y, float width, const std::string& key)
{
    auto field = addLText(x, y, width, SIDE_TEXT_HEIGHT, key, TEXT_COLOUR, TEXT_SIZE);
    field->setName(SIDE_TEXT);
    field->setTouchable(false);
    removeChild(field);
    addChildAt(field, static_cast<std::size_t>(getChildIndex(*_skip)));
    auto backing = makeBacking(*field);
    addChildAt(backing, static_cast<std::size_t>(getChildIndex(*field)));
    _backings.push_back(backing);
    _extras.push_back(field);
}

void ScenarioOverlay::layout()
{
    if (!StartScenarioModel::runs()) {
        setVisible(false);
        return;
    }
    const Row* row = rowOf(Game::scenario->stageName);
    if (!row || !row->shown) {
        setVisible(false);
        return;
    }
    setVisible(true);
    for (auto& extra : _extras) {
        removeChild(extra);
        extra->dispose();
    }
    _extras.clear();
    for (auto& backing : _backings)
        removeChild(backing);
    _backings.clear();

    _text->setX(row->textX);
    _text->setBoxSize(row->textWidth, TEXT_HEIGHT);
    _text->setText(joinTexts(row->texts));
    _text->setY(row->textY);
    // The box ends with its lines, so that it is where its words are (a tap on them, the
    // fit of the texts).
    _text->setBoxSize(row->textWidth, std::max(1.f, std::ceil(_text->textBounds().bottom())));
    if (_textBacking)
        removeChild(_textBacking);
    _textBacking = makeBacking(*_text);
    addChildAt(_textBacking, static_cast<std::size_t>(getChildIndex(*_text)));

    _followers.clear();
    const auto follow = [this](const std::shared_ptr<Arrow>& arrow, const Pointer& p) {
        arrow->setRotation(radians(p.turn));
        _followers.push_back({arrow, p.target ? p.target : "", p.turn, p.x, p.y});
    };
    _pointer->setVisible(row->pointerShown);
    if (row->pointerShown)
        follow(_pointer, row->pointer);
    for (const Pointer& p : row->extras) {
        auto arrow = addPointer(p.turn, EXTRA_POINTER);
        _extras.push_back(arrow);
        follow(arrow, p);
    }
    followTargets();
    for (const SideText& s : row->sideTexts)
        addSideText(s.x, s.y, s.width, s.key);

    _fade->setRotation(radians(row->fade));
    _skip->setVisible(row->skipShown);
    _skip->setPosition(std::round(row->skipX >= 0 ? row->skipX : GRID_WIDTH - _skip->width() - 24),
        std::round(row->skipY >= 0 ? row->skipY : GRID_HEIGHT - _skip->height() - 20));

    switch (row->blocker) {
    case Blocker::Present:
        if (!contains(_blocker.get()))
            addChildAt(_blocker, 0);
        break;
    case Blocker::Removed:
        if (contains(_blocker.get()))
            removeChild(_blocker);
        break;
    case Blocker::Under:
        if (contains(_blocker.get()))
            removeChild(_blocker);
        addChildAt(_blocker, 0);
        break;
    case Blocker::Over:
        if (contains(_blocker.get()))
            removeChild(_blocker);
        addChild(_blocker);
        break;
    }
}

bool ScenarioOverlay::isBlockerPresent() const
{
    return _blocker && _blocker->parent().get() == this;
}

bool ScenarioOverlay::isOnSkipButton(const std::shared_ptr<DisplayObject>& target) const
{
    for (auto object = target; object; object = object->parent())
        if (object == _skip)
            return true;
    return false;
}

void ScenarioOverlay::onTouched(const std::shared_ptr<DisplayObject>& target)
{
    auto scenario = Game::scenario;
    if (!visible() || !scenario || !scenario->isEnabled || isOnSkipButton(target))
        return;
    if (isTapExempt(scenario->stageName))
        return;
    scenario->advance();
}

void ScenarioOverlay::dispose()
{
    // A gone screen's overlay hears no later stage change.
    _scenarioListener.reset();
    _frameListener.reset();
    _skipListener.reset();
    _followers.clear();
    _extras.clear();
    SpriteAddedToStage::dispose();
}
