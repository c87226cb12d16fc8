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
#include <array>
#include <cmath>
#include <numbers>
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

// One stage's lay-out on the 960 x 640 grid. Pointers are placed by their tips.
struct Row {
    const char* stage;
    bool shown;
    const char* texts = "";
    float textY = 0;
    bool pointerShown = false;
    Pointer pointer = {};
    std::vector<Pointer> extras = {};
    std::vector<SideText> sideTexts = {};
    Blocker blocker = Blocker::Present;
    float fade = 0;
};

// Where the screens' controls stand: the walk die bottom left, the HUD's buttons down
// the right edge under its top bar, the pause button in the top right corner.
const std::vector<Row>& rows()
{
    static const std::vector<Row> list = {
        {"map1", true, "Sscenario_s1", 200, true, {480, 520, DOWN}, {}, {}, Blocker::Present, 0},
        {"map2", true, "Sscenario_s2_1 / Sscenario_s2_2 // Sscenario_tap", 110, false, {},
            {{330, 480, DOWN}, {480, 480, DOWN}, {630, 480, DOWN}}, {}, Blocker::Present, -90},
        {"map3", true, "Sscenario_s3_1 // Sscenario_s3_2 / Sscenario_s3_3 / Sscenario_s3_4 // Sscenario_tap", 90,
            false, {}, {{400, 480, DOWN}, {560, 480, DOWN}}, {}, Blocker::Present, -90},
        {"map4", true, "Sscenario_s4_1", 300, true, {190, 560, LEFT}, {}, {}, Blocker::Removed, 0},
        {"map5", true, "Sscenario_s5_1", 200, false, {}, {}, {}, Blocker::Under, -90},
        {"map6", true, "Sscenario_s6_1 / Sscenario_s6_2 / Sscenario_s6_3", 260, false, {},
            {{240, 110, UP}, {480, 110, UP}, {720, 110, UP}}, {}, Blocker::Present, 90},
        {"map7", true, "Sscenario_s7_1 / Sscenario_s7_2 / Sscenario_s7_3", 220, true, {870, 90, UP_RIGHT}, {}, {},
            Blocker::Present, 180},
        {"map8", true, "Sscenario_s8_1 / Sscenario_s8_2 / Sscenario_s8_3", 220, true, {830, 200, RIGHT}, {}, {},
            Blocker::Removed, 180},
        {"quests1", true, "Sscenario_s9_1 / Sscenario_s9_2 / Sscenario_s9_3 / Sscenario_s9_4", 290, true,
            {870, 90, UP_RIGHT}, {{300, 200, UP}}, {}, Blocker::Removed, 90},
        {"map9", true, "Sscenario_s10_1 / Sscenario_s10_2 / Sscenario_s10_3", 220, true, {830, 300, RIGHT}, {}, {},
            Blocker::Removed, 180},
        {"inventory1", true, "Sscenario_s11_1 / Sscenario_s11_2", 220, false, {}, {}, {}, Blocker::Present, 90},
        {"inventory2", true, "Sscenario_s12_1 / Sscenario_s12_2 / Sscenario_s12_3", 280, false, {},
            {{150, 140, UP}, {290, 140, UP}, {430, 140, UP}, {570, 140, UP}}, {}, Blocker::Present, 90},
        {"inventory3", true,
            "Sscenario_s13_1 / Sscenario_s13_2 / Sscenario_s13_3 / Sscenario_s13_4 / Sscenario_s13_5 / "
            "Sscenario_s13_6",
            120, true, {330, 420, LEFT}, {}, {}, Blocker::Present, 0},
        {"inventory4", true, "Sscenario_s14_1 / Sscenario_s14_2 / Sscenario_s14_3", 330, true, {640, 230, UP}, {},
            {}, Blocker::Removed, 45},
        {"inventory5", true, "Sscenario_s15_1", 260, true, {870, 90, UP_RIGHT}, {}, {}, Blocker::Removed, 90},
        {"map10", true, "Sscenario_s16_1 / Sscenario_s16_2", 300, true, {190, 560, LEFT}, {}, {}, Blocker::Removed, 0},
        {"map11", false},
        {"battle1", true, "Sscenario_s17_1 /// Sscenario_tap", 300, false, {}, {{200, 110, UP}, {760, 110, UP}},
            {{60, 215, 280, "Sscenario_s17_2"}, {620, 215, 280, "Sscenario_s17_3"}}, Blocker::Present, 90},
        {"battle2", true, "Sscenario_s18_1 / Sscenario_s18_2 / Sscenario_s18_3", 200, true, {130, 520, DOWN_LEFT},
            {}, {}, Blocker::Removed, 0},
        {"battle3", true, "Sscenario_s19_1 / Sscenario_s19_2 / Sscenario_s19_3 / Sscenario_s19_4", 300, true,
            {330, 260, UP_RIGHT}, {}, {}, Blocker::Removed, 90},
        {"battle4", true, "Sscenario_s20_1", 220, true, {530, 520, DOWN_LEFT}, {}, {}, Blocker::Removed, 0},
        {"battle5", true, "Sscenario_s21_1 // Sscenario_s21_2", 220, false, {}, {{70, 120, UP}, {890, 120, UP}}, {},
            Blocker::Over, 90},
        {"battle6", false},
        {"map12", true, "Sscenario_s22_1", 260, true, {830, 400, RIGHT}, {}, {}, Blocker::Removed, 180},
        {"map13", true, "Sscenario_s23_1 / Sscenario_s23_2 // Sscenario_s23_3", 200, false, {}, {}, {},
            Blocker::Removed, 0},
        {"map14", false},
        {"map15", true, "Sscenario_s24_1 / Sscenario_s24_2 // Sscenario_s24_3", 220, true, {830, 500, RIGHT}, {}, {},
            Blocker::Removed, 180},
        {"town1", true,
            "Sscenario_s25_1 / Sscenario_s25_2 / Sscenario_s25_3 / Sscenario_s25_4 / Sscenario_s25_5 / "
            "Sscenario_s25_6 / Sscenario_s25_7 / Sscenario_s25_8 / Sscenario_s25_9",
            140, false, {}, {{240, 110, UP}, {480, 110, UP}, {720, 110, UP}}, {}, Blocker::Present, 90},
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
    static const std::array<const char*, 12> exempt = {"map4", "map8", "map9", "inventory4", "inventory5", "map10",
        "battle2", "battle3", "battle4", "map12", "map13", "map15"};
    return std::any_of(exempt.begin(), exempt.end(), [&](const char* s) { return stage == s; });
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

    _pointer->setVisible(row->pointerShown);
    if (row->pointerShown) {
        _pointer->setPosition(row->pointer.x, row->pointer.y);
        _pointer->setRotation(radians(row->pointer.turn));
    }
    for (const Pointer& p : row->extras)
        _extras.push_back(addPointer(p.x, p.y, p.turn, EXTRA_POINTER));
    for (const SideText& s : row->sideTexts)
        addSideText(s.x, s.y, s.width, s.key);

    _fade->setRotation(radians(row->fade));
    _skip->setVisible(scenario->stageName != "town1");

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
