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

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>

using namespace engine::display;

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

struct Pointer {
    float x, y, turn;
};

struct SideText {
    float x, y, width;
    const char* key;
};

// One stage's lay-out on the 960 x 640 grid. Pointers are placed by their tips. A tap
// anywhere advances the stage unless the stage waits for a control of the screen
// below; the skip button shows on every stage but the last.
struct Row {
    const char* stage;
    bool shown = true;
    const char* texts = "";
    float textY = 0;
    std::optional<Pointer> pointer = {};
    std::vector<Pointer> extras = {};
    std::vector<SideText> sideTexts = {};
    Blocker blocker = Blocker::Present;
    float fade = 0;
    bool tapAdvances = true;
    bool skipShown = true;
};

// Where the screens' controls stand: the walk die bottom left, the HUD's buttons down
// the right edge under its top bar, the pause button in the top right corner.
const std::vector<Row>& rows()
{
    static const std::vector<Row> list = {
        {.stage = "map1", .texts = "Sscenario_s1", .textY = 200, .pointer = Pointer{480, 520, DOWN}},
        {.stage = "map2",
            .texts = "Sscenario_s2_1 / Sscenario_s2_2 // Sscenario_tap",
            .textY = 110,
            .extras = {{330, 480, DOWN}, {480, 480, DOWN}, {630, 480, DOWN}},
            .fade = -90},
        {.stage = "map3",
            .texts = "Sscenario_s3_1 // Sscenario_s3_2 / Sscenario_s3_3 / Sscenario_s3_4 // Sscenario_tap",
            .textY = 90,
            .extras = {{400, 480, DOWN}, {560, 480, DOWN}},
            .fade = -90},
        {.stage = "map4",
            .texts = "Sscenario_s4_1",
            .textY = 300,
            .pointer = Pointer{190, 560, LEFT},
            .blocker = Blocker::Removed,
            .tapAdvances = false},
        {.stage = "map5", .texts = "Sscenario_s5_1", .textY = 200, .blocker = Blocker::Under, .fade = -90},
        {.stage = "map6",
            .texts = "Sscenario_s6_1 / Sscenario_s6_2 / Sscenario_s6_3",
            .textY = 260,
            .extras = {{240, 110, UP}, {480, 110, UP}, {720, 110, UP}},
            .fade = 90},
        {.stage = "map7",
            .texts = "Sscenario_s7_1 / Sscenario_s7_2 / Sscenario_s7_3",
            .textY = 220,
            .pointer = Pointer{870, 90, UP_RIGHT},
            .fade = 180},
        {.stage = "map8",
            .texts = "Sscenario_s8_1 / Sscenario_s8_2 / Sscenario_s8_3",
            .textY = 220,
            .pointer = Pointer{830, 200, RIGHT},
            .blocker = Blocker::Removed,
            .fade = 180,
            .tapAdvances = false},
        {.stage = "quests1",
            .texts = "Sscenario_s9_1 / Sscenario_s9_2 / Sscenario_s9_3 / Sscenario_s9_4",
            .textY = 290,
            .pointer = Pointer{870, 90, UP_RIGHT},
            .extras = {{300, 200, UP}},
            .blocker = Blocker::Removed,
            .fade = 90},
        {.stage = "map9",
            .texts = "Sscenario_s10_1 / Sscenario_s10_2 / Sscenario_s10_3",
            .textY = 220,
            .pointer = Pointer{830, 300, RIGHT},
            .blocker = Blocker::Removed,
            .fade = 180,
            .tapAdvances = false},
        {.stage = "inventory1", .texts = "Sscenario_s11_1 / Sscenario_s11_2", .textY = 220, .fade = 90},
        {.stage = "inventory2",
            .texts = "Sscenario_s12_1 / Sscenario_s12_2 / Sscenario_s12_3",
            .textY = 280,
            .extras = {{150, 140, UP}, {290, 140, UP}, {430, 140, UP}, {570, 140, UP}},
            .fade = 90},
        {.stage = "inventory3",
            .texts = "Sscenario_s13_1 / Sscenario_s13_2 / Sscenario_s13_3 / "
                   "Sscenario_s13_4 / Sscenario_s13_5 / Sscenario_s13_6",
            .textY = 120,
            .pointer = Pointer{330, 420, LEFT}},
        {.stage = "inventory4",
            .texts = "Sscenario_s14_1 / Sscenario_s14_2 / Sscenario_s14_3",
            .textY = 330,
            .pointer = Pointer{640, 230, UP},
            .blocker = Blocker::Removed,
            .fade = 45,
            .tapAdvances = false},
        {.stage = "inventory5",
            .texts = "Sscenario_s15_1",
            .textY = 260,
            .pointer = Pointer{870, 90, UP_RIGHT},
            .blocker = Blocker::Removed,
            .fade = 90,
            .tapAdvances = false},
        {.stage = "map10",
            .texts = "Sscenario_s16_1 / Sscenario_s16_2",
            .textY = 300,
            .pointer = Pointer{190, 560, LEFT},
            .blocker = Blocker::Removed,
            .tapAdvances = false},
        {.stage = "map11", .shown = false},
        {.stage = "battle1",
            .texts = "Sscenario_s17_1 /// Sscenario_tap",
            .textY = 300,
            .extras = {{200, 110, UP}, {760, 110, UP}},
            .sideTexts = {{60, 215, 280, "Sscenario_s17_2"}, {620, 215, 280, "Sscenario_s17_3"}},
            .fade = 90},
        {.stage = "battle2",
            .texts = "Sscenario_s18_1 / Sscenario_s18_2 / Sscenario_s18_3",
            .textY = 200,
            .pointer = Pointer{130, 520, DOWN_LEFT},
            .blocker = Blocker::Removed,
            .tapAdvances = false},
        {.stage = "battle3",
            .texts = "Sscenario_s19_1 / Sscenario_s19_2 / Sscenario_s19_3 / Sscenario_s19_4",
            .textY = 300,
            .pointer = Pointer{330, 260, UP_RIGHT},
            .blocker = Blocker::Removed,
            .fade = 90,
            .tapAdvances = false},
        {.stage = "battle4",
            .texts = "Sscenario_s20_1",
            .textY = 220,
            .pointer = Pointer{530, 520, DOWN_LEFT},
            .blocker = Blocker::Removed,
            .tapAdvances = false},
        {.stage = "battle5",
            .texts = "Sscenario_s21_1 // Sscenario_s21_2",
            .textY = 220,
            .extras = {{70, 120, UP}, {890, 120, UP}},
            .blocker = Blocker::Over,
            .fade = 90},
        {.stage = "battle6", .shown = false},
        {.stage = "map12",
            .texts = "Sscenario_s22_1",
            .textY = 260,
            .pointer = Pointer{830, 400, RIGHT},
            .blocker = Blocker::Removed,
            .fade = 180,
            .tapAdvances = false},
        {.stage = "map13",
            .texts = "Sscenario_s23_1 / Sscenario_s23_2 // Sscenario_s23_3",
            .textY = 200,
            .blocker = Blocker::Removed,
            .tapAdvances = false},
        {.stage = "map14", .shown = false},
        {.stage = "map15",
            .texts = "Sscenario_s24_1 / Sscenario_s24_2 // Sscenario_s24_3",
            .textY = 220,
            .pointer = Pointer{830, 500, RIGHT},
            .blocker = Blocker::Removed,
            .fade = 180,
            .tapAdvances = false},
        {.stage = "town1",
            .texts = "Sscenario_s25_1 / Sscenario_s25_2 / Sscenario_s25_3 / Sscenario_s25_4 / Sscenario_s25_5 / "
                   "Sscenario_s25_6 / Sscenario_s25_7 / Sscenario_s25_8 / Sscenario_s25_9",
            .textY = 140,
            .extras = {{240, 110, UP}, {480, 110, UP}, {720, 110, UP}},
            .fade = 90,
            .skipShown = false},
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

constexpr float TEXT_X = 130;
constexpr float TEXT_WIDTH = 700;
constexpr float TEXT_HEIGHT = 400;
constexpr float SIDE_TEXT_HEIGHT = 120;
// The fade is a square as wide as the grid, turned about its centre, so any of its
// turns covers the screen.
constexpr float FADE_SIZE = 960;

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
        if (Game::isLocked() || !Game::scenario || !Game::scenario->isEnabled)
            return;
        Game::scenario->abort();
    });

    setVisible(false);
    if (Game::scenario)
        _scenarioListener =
            Game::scenario->addEventListener(globals::StartScenarioModel::EVENT, [this](const std::any&) { layout(); });
    layout();
}

std::shared_ptr<Arrow> ScenarioOverlay::addPointer(float x, float y, float degrees, const std::string& name)
{
    auto arrow = std::make_shared<Arrow>();
    arrow->setName(name);
    arrow->setRotation(radians(degrees));
    // Under the skip button, so the blocker's place in the stack stays where it is.
    addChildAt(arrow, static_cast<std::size_t>(getChildIndex(*_skip)));
    arrow->setPosition(x, y);
    return arrow;
}

void ScenarioOverlay::addSideText(float x, float y, float width, const std::string& key)
{
    auto field = addLText(x, y, width, SIDE_TEXT_HEIGHT, key, TEXT_COLOUR, TEXT_SIZE);
    field->setName(SIDE_TEXT);
    field->setTouchable(false);
    removeChild(field);
    addChildAt(field, static_cast<std::size_t>(getChildIndex(*_skip)));
    _extras.push_back(field);
}

void ScenarioOverlay::layout()
{
    auto scenario = Game::scenario;
    if (!scenario || !scenario->isEnabled) {
        setVisible(false);
        return;
    }
    const Row* row = rowOf(scenario->stageName);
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

    _text->setText(joinTexts(row->texts));
    _text->setY(row->textY);

    _pointer->setVisible(row->pointer.has_value());
    if (row->pointer) {
        _pointer->setPosition(row->pointer->x, row->pointer->y);
        _pointer->setRotation(radians(row->pointer->turn));
    }
    for (const Pointer& p : row->extras)
        _extras.push_back(addPointer(p.x, p.y, p.turn, EXTRA_POINTER));
    for (const SideText& s : row->sideTexts)
        addSideText(s.x, s.y, s.width, s.key);

    _fade->setRotation(radians(row->fade));
    _skip->setVisible(row->skipShown);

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
    _skipListener.reset();
    _extras.clear();
    SpriteAddedToStage::dispose();
}
