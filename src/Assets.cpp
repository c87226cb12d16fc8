/*
 * Loads and frees the pictures, atlases, animation data sets and music a screen needs, and runs
 * the start sequence before the first screen. The class of the display object passed in selects a
 * row of the screen list or the battle's computed set; loadAssets queues files and gives data sets
 * to the shared factory, and startLoad waits for both before calling back. unLoadAssets works the
 * names out again from the object and releases them. The order is setup, then initWithLoading,
 * which plays the intro on a factory of its own and ends in init, where the main factory is made.
 * One load is current at a time, and a newer one drops the older with its callback.
 */
#include "Assets.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "base/SimpleArmature.h"
#include "common/Helper.h"
#include "common/sound/SoundManager.h"
#include "engine/anim/DataSetReader.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "globals/ExpansionsLoader.h"
#include "globals/ItemTextureCache.h"
#include "globals/Palette.h"
#include "globals/StartScenarioModel.h"
#include "model/Player.h"
#include "model/items/Item.h"
#include "screens/ScreenList.h"

using engine::anim::Factory;

namespace {

// Relative to the application folder: the asset manager gets paths in this form, while data sets
// and prefetched pictures have _applicationFolder joined in front.
const std::string mediaPrefix = "assets/media/";

std::string classOf(const engine::display::DisplayObject& object)
{
    return Helper::getTypeName(&object);
}

bool heroWearsAMonsterLook()
{
    // An empty skin name is the hero's own look, and so is having no player yet. While this is
    // true the battle branches neither give nor free "monsters", because the hero's figure needs
    // it too.
    return Game::player && !Game::player->skinName.empty();
}

// The settings popup loads and frees its atlas by its class, the way a screen does.
const char* const settingsPopup = "SettingsPopup";
const ScreenAssets settingsPopupAssets{.atlases = {"pausePopup"}};

bool isEmpty(const ScreenAssets& assets)
{
    // A row that only unloads or frees sounds still counts as filled, or unLoadAssets would never
    // reach its soundsFreed loop.
    return assets.atlases.empty() && assets.pictures.empty() && assets.dataSets.empty()
        && assets.musicUnloaded.empty() && assets.musicLoaded.empty() && assets.soundsFreed.empty();
}

// What a class loads by its row of the screen list. None for a class with no row, for a
// row with nothing in it (the dungeon screen: done at once) and for the battle, whose
// assets depend on the battle.
const ScreenAssets* rowAssetsOf(const std::string& screen)
{
    // Tested before the list, so the popup's own set wins over any row of that name.
    if (screen == settingsPopup)
        return &settingsPopupAssets;
    const ScreenRow* row = findScreen(screen);
    if (!row || row->made != ScreenRow::ByName || isEmpty(row->assets))
        return nullptr;
    return &row->assets;
}

// The screens that draw the hero's figure, which a monster look draws from "monsters".
// The others (the title menu above all, where a returning player starts) go without
// its atlas and its data.
bool drawsTheHero(const std::string& screen)
{
    // Asks the list directly and not rowAssetsOf, so a screen with an empty row can still ask for
    // the hero's figure.
    const ScreenRow* row = findScreen(screen);
    return row && row->figure == ScreenRow::WithHero;
}

bool isBattle(const std::string& screen)
{
    return screen == screenNameOf<BattleScreen>();
}

// The battle row depends on the battle: its background, its music and the hero's look.
struct BattleRow {
    std::string pictureFile, pictureName, musicFile, musicId;
};

// Depends on nothing but the battle's answers, so loading and unloading arrive at the same names
// as long as the battle answers the same both times. A null battle counts as an ordinary one with
// number 1: "battle_bg1" and "battle/LOOP_BATTLE1". The dungeon changes only the background and
// the boss only the music, so a boss in a dungeon gets both.
BattleRow battleRow(const IBattleScreenAssets* battle)
{
    BattleRow row;
    if (battle && battle->isDungeonBattle()) {
        row.pictureFile = "battleBG/battle_bg_dungeon.png";
        row.pictureName = "battle_bg_dungeon";
    } else {
        std::string n = std::to_string(battle ? battle->bgNumber() : 1);
        row.pictureFile = "battleBG/battle_bg" + n + ".png";
        row.pictureName = "battle_bg" + n;
    }
    row.musicId = battle && battle->isBossBattle()
        ? "battle/LOOP_BOSS1"
        : "battle/LOOP_BATTLE" + std::to_string(battle ? battle->musicNumber() : 1);
    // The id has no extension and the file has: "battle/LOOP_BATTLE3" is loaded from
    // "battle/LOOP_BATTLE3.wav" and unloaded by the id.
    row.musicFile = row.musicId + ".wav";
    return row;
}

// Every name this class asks the built assets for.
std::vector<AssetName> namesOfAssets()
{
    // Names written straight into the code or built from numbers are in no row, so they are
    // repeated here by hand. A new one in this class, or a wider range in battleRow, has to be
    // added here as well.
    std::vector<AssetName> names;
    for (const auto& set : Assets::dataSetFiles())
        names.push_back({AssetKind::DataSet, set.registeredAs});
    for (const char* atlas : {"controls", "atlasItems", "startScenario", "battleScreen"})
        names.push_back({AssetKind::Atlas, atlas});
    std::vector<const ScreenAssets*> rows = {&settingsPopupAssets};
    for (const auto& row : screenList())
        rows.push_back(&row.assets);
    for (const ScreenAssets* row : rows) {
        for (const char* atlas : row->atlases)
            names.push_back({AssetKind::Atlas, atlas});
        for (const auto& [file, picture] : row->pictures)
            names.push_back({AssetKind::Texture, picture});
        for (const char* file : row->musicLoaded) {
            std::string id = file;
            // A sound's name is its path without the extension: "music/WalkTheme.wav" becomes
            // "music/WalkTheme". Without a dot rfind gives npos and the name stays whole.
            names.push_back({AssetKind::Sound, id.substr(0, id.rfind('.'))});
        }
    }
    names.push_back({AssetKind::Texture, "battle_bg_dungeon"});
    // battleRow builds these from bgNumber, so 1 to 12 is the range covered here; the music below
    // covers 1 to 9.
    for (int n = 1; n <= 12; ++n)
        names.push_back({AssetKind::Texture, "battle_bg" + std::to_string(n)});
    names.push_back({AssetKind::Sound, "battle/LOOP_BOSS1"});
    for (int n = 1; n <= 9; ++n)
        names.push_back({AssetKind::Sound, "battle/LOOP_BATTLE" + std::to_string(n)});
    names.push_back({AssetKind::Sound, "tolvane_appearing"});
    names.push_back({AssetKind::Font, Assets::FontRumpelName});
    names.push_back({AssetKind::Font, Assets::FontRumpelBorderName});
    names.push_back({AssetKind::Armature, "loading"});
    names.push_back({AssetKind::Armature, "tolvane"});
    names.push_back({AssetKind::Movement, "LOGO_MOVE", "tolvane"});
    names.push_back({AssetKind::Movement, "LOADING", "loading"});
    return names;
}

const AssetNames::Registration assetNames("Assets", namesOfAssets());

// The first load, by init: atlases, data sets and fonts (picture and description).
const std::vector<const char*> firstAtlases = {"controls", "atlasItems"};
const std::vector<const char*> firstDataSets = {"Zarkwell", "FadingEffect", "help_scenario"};
// pictureName and xmlName are the keys of the two queued files; once both are loaded, init joins
// them into a font registered under the first name.
struct FontFiles {
    const char* font;
    const char* pictureFile;
    const char* pictureName;
    const char* xmlFile;
    const char* xmlName;
};
const std::vector<FontFiles> firstFonts = {
    {Assets::FontRumpelName, "fonts/Rumpel.png", "FontRumpelTexture", "fonts/Rumpel.xml", "FontRumpelXml"},
    {Assets::FontRumpelBorderName, "fonts/RumpelBorder.png", "FontRumpelBorderTexture", "fonts/RumpelBorder.xml",
        "FontRumpelBorderXml"},
};
// Only the two prefetch functions use this, to read ahead for the screen after the start;
// loadAssets gives it no special treatment.
const std::string firstScreen(screenNameOf<MainMenuScreen>());

std::string groupOf(const std::string& file)
{
    // The first folder of the path is the group: "battle/LOOP_BOSS1.wav" gives "battle", a bare
    // file name gives an empty group.
    auto slash = file.find('/');
    return slash == std::string::npos ? "" : file.substr(0, slash);
}

}

// One load in progress: it completes when its last awaited signal arrives.
struct Assets::Load {
    // Signals still to come: one from the file queue, and one more from the factory when data sets
    // were given.
    int waiting = 0;
    std::function<void()> onComplete;
    engine::Subscription factoryReady;

    // Called by the queue and by the factory, in either order. The self argument keeps the load
    // alive while _load, its lasting owner, lets go of it below.
    void signal(const std::shared_ptr<Load>& self)
    {
        // Starting from 2, the first signal leaves 1 and returns, and the second reaches 0 and
        // goes on. A load that is no longer the current one never calls back.
        if (--waiting > 0 || Assets::_load != self)
            return;
        // Cleared before the callback runs: the callback may start the next load, and clearing
        // afterwards would throw that one away. The exchange below empties onComplete, so it runs
        // at most once.
        Assets::_load.reset();
        factoryReady.reset();
        if (auto callback = std::exchange(onComplete, {}))
            callback();
    }
};

std::shared_ptr<SoundManager> Assets::soundsManager = std::make_shared<SoundManager>(false);
std::shared_ptr<SoundManager> Assets::musicManager = std::make_shared<SoundManager>(true);

Assets::Assets(std::string baseFolder) : AssetManager(std::move(baseFolder)) {}

const std::vector<Assets::DataSetFile>& Assets::dataSetFiles()
{
    // hasLanguageTwin searches this table: "mult_DB" and "mult_DB_rus" are twins because both are
    // listed, so adding or dropping a "_rus" entry changes how its partner is treated.
    static const std::vector<DataSetFile> files = {
        {"loading", "loading"},
        {"logo_studio_move", "logo_studio_move"},
        {"Zarkwell", "Zarkwell"},
        {"FadingEffect", "FadingEffect"},
        {"help_scenario", "help_scenario"},
        {"mult_DB", "mult_DB"},
        {"mult_DB_rus", "mult_DB_rus"},
        {"PrepareForBattle", "prepare_for_battle"},
        {"prepare_for_battle_rus", "prepare_for_battle_rus"},
        {"DayNight", "day-night3"},
        {"SleepInterface", "sleep_interface"},
        {"Town", "town1"},
        {"TownBGSpiral", "town2"},
        {"TownEntity", "town3"},
        {"Zarkwell1", "Zarkwell1"},
        {"monsters", "monsters"},
        {"erick", "erick"},
        {"hp_battle", "hp_battle"},
    };
    return files;
}

std::string Assets::dataSetPath(const std::string& registeredAs)
{
    // The registered name is also the file name: "loading" gives "assets/media/anim/loading.xml".
    return mediaPrefix + "anim/" + registeredAs + ".xml";
}

// Starts afresh for an application folder. Dropping _load also drops its callback, so a load under
// way never reports, and both factories are gone until initWithLoading and init make them again.
void Assets::setup(const std::filesystem::path& applicationFolder)
{
    _applicationFolder = applicationFolder;
    _assets = std::make_shared<Assets>(applicationFolder.string());
    factory.reset();
    preInitFactory.reset();
    _load.reset();
    // Existing sound managers are kept; these lines only fill in missing ones.
    if (!soundsManager)
        soundsManager = std::make_shared<SoundManager>(false);
    if (!musicManager)
        musicManager = std::make_shared<SoundManager>(true);
    expansionLoader = std::make_shared<ExpansionsLoader>();
    engine::assets::PictureLoader::instance().forget();
    // Goes through the static getTexture at each call, so the lookup follows the current _assets
    // and not just the one made here.
    model::items::Item::installTextureLookup([](const std::string& name) { return getTexture(name) != nullptr; });
}

std::shared_ptr<engine::display::Texture> Assets::getTexture(const std::string& name, bool raise)
{
    // The base class is named because the static function of the same name hides its member. Null
    // means either no such texture or no manager yet, and with raise both end in an engine::Error.
    auto texture = _assets ? _assets->AssetManager::getTexture(name) : nullptr;
    if (!texture && raise)
        throw engine::Error("Не удается найти текстуру: " + name);
    return texture;
}

std::shared_ptr<engine::display::Image> Assets::createImage(const std::string& name)
{
    // Raises on a missing texture, so an image is never made from a null one.
    return std::make_shared<engine::display::Image>(getTexture(name, true));
}

void Assets::enqueueFile(const std::string& file, const std::string& name)
{
    // Only queues: nothing is read until startLoad runs the queue. Before setup the request is
    // dropped without a word.
    if (_assets)
        _assets->AssetManager::enqueueFile(mediaPrefix + file, name);
}

void Assets::queueAtlas(const std::string& name)
{
    // "controls" queues controls.png as "controls" and controls.xml as "controlsXml"; freeAtlas
    // depends on the same suffix.
    enqueueFile(name + ".png", name);
    enqueueFile(name + ".xml", name + "Xml");
}

namespace {
const std::string russian = "_rus";

bool isRussianSet(const std::string& registeredAs)
{
    // The size test keeps the subtraction from wrapping below zero and refuses a bare "_rus". For
    // "mult_DB_rus", 11 characters, the comparison starts at 7.
    return registeredAs.size() > russian.size()
        && registeredAs.compare(registeredAs.size() - russian.size(), russian.size(), russian) == 0;
}
}

bool Assets::hasLanguageTwin(const std::string& registeredAs)
{
    auto known = [](const std::string& name) {
        for (const auto& set : dataSetFiles())
            if (name == set.registeredAs)
                return true;
        return false;
    };
    // Works from either side: "mult_DB_rus" looks for "mult_DB", and "mult_DB" looks for
    // "mult_DB_rus". "loading" has no listed partner and is not tied to a language.
    return isRussianSet(registeredAs) ? known(registeredAs.substr(0, registeredAs.size() - russian.size()))
                                      : known(registeredAs + russian);
}

bool Assets::isOtherLanguage(const std::string& registeredAs)
{
    // The inequality means the set is in the player's language. In English "mult_DB" gives false
    // != true and stops here, while "mult_DB_rus" gives true != true and goes on; in the other
    // language the two change places.
    if (!hasLanguageTwin(registeredAs) || isRussianSet(registeredAs) != Game::isEnglish())
        return false;
    // A set that holds an armature its twin lacks (the title's decoration, in the
    // English set only) is drawn in both languages.
    const std::string twin = isRussianSet(registeredAs) ? registeredAs.substr(0, registeredAs.size() - russian.size())
                                                        : registeredAs + russian;
    // This reference is held while armatureNamesOf may add another entry, which is sound because a
    // std::map does not move its elements.
    const auto& twinArmatures = armatureNamesOf(twin);
    for (const std::string& name : armatureNamesOf(registeredAs))
        if (!twinArmatures.count(name))
            return false;
    return true;
}

const std::set<std::string>& Assets::armatureNamesOf(const std::string& registeredAs)
{
    // Keyed by the full path, so another application folder gets its own entries. Each file is
    // parsed once per run and later changes to it go unnoticed.
    static std::map<std::string, std::set<std::string>> known;
    const std::string path = (_applicationFolder / dataSetPath(registeredAs)).string();
    auto it = known.find(path);
    if (it == known.end()) {
        std::vector<std::string> problems;  // the factory reports them when the set is given
        std::set<std::string> names;
        for (const auto& armature : engine::anim::DataSetReader::readFile(path, problems).armatures)
            names.insert(armature.name);
        it = known.emplace(path, std::move(names)).first;
    }
    return it->second;
}

// The flag is only ever raised, so one variable can gather the result of several calls and then
// tell startLoad whether to wait for the factory. Without a factory it stays as it was, since no
// ready event would follow.
void Assets::giveDataSet(const std::string& registeredAs, bool& gave)
{
    if (!factory || !_assets)
        return;
    factory->parseDataSet((_applicationFolder / dataSetPath(registeredAs)).string(), registeredAs,
        isOtherLanguage(registeredAs));
    gave = true;
}

namespace {
void prefetchPicture(const std::filesystem::path& applicationFolder, const std::string& file)
{
    engine::assets::PictureLoader::instance().prefetch((applicationFolder / (mediaPrefix + file)).string());
}
}

void Assets::prefetchDataSet(const std::string& registeredAs)
{
    // The picture's path comes from the data set's own file; an empty answer leaves nothing to
    // read ahead.
    const std::string file = Factory::atlasPictureOf((_applicationFolder / dataSetPath(registeredAs)).string());
    if (!file.empty())
        engine::assets::PictureLoader::instance().prefetch(file);
}

// Asks for pictures in the order the start uses them: the intro, then what init loads, then the
// first screen. It must follow setup, which sets the folder and makes the picture loader forget.
// Nothing is queued or registered here, so init and loadAssets still do their full work.
void Assets::prefetchFirstAssets()
{
    // Sets in two languages wait for prefetchLanguageAssets: the player's language is
    // not known before the settings are read, and a picture decoded for the other one
    // would sit in memory unused.
    auto dataSet = [](const std::string& registeredAs) {
        if (!hasLanguageTwin(registeredAs))
            prefetchDataSet(registeredAs);
    };
    for (const char* set : {"loading", "logo_studio_move"})
        dataSet(set);
    for (const char* atlas : firstAtlases)
        prefetchPicture(_applicationFolder, std::string(atlas) + ".png");
    for (const char* set : firstDataSets)
        dataSet(set);
    for (const auto& font : firstFonts)
        prefetchPicture(_applicationFolder, font.pictureFile);
    if (const ScreenAssets* row = rowAssetsOf(firstScreen)) {
        for (const char* atlas : row->atlases)
            prefetchPicture(_applicationFolder, std::string(atlas) + ".png");
        for (const auto& [file, name] : row->pictures)
            prefetchPicture(_applicationFolder, file);
        for (const char* set : row->dataSets)
            dataSet(set);
    }
}

void Assets::prefetchLanguageAssets()
{
    // The counterpart of the sets skipped in prefetchFirstAssets, to be called once the language
    // is known. A set with an armature its twin lacks passes in both languages.
    if (const ScreenAssets* row = rowAssetsOf(firstScreen))
        for (const char* set : row->dataSets)
            if (hasLanguageTwin(set) && !isOtherLanguage(set))
                prefetchDataSet(set);
}

// Call it after everything is queued and given. waitForFactory may be true only if the factory
// exists and received a set, because the count then includes a signal that only its ready event
// sends.
void Assets::startLoad(bool waitForFactory, std::function<void()> onComplete)
{
    auto load = std::make_shared<Load>();
    load->onComplete = std::move(onComplete);
    load->waiting = waitForFactory ? 2 : 1;
    // The one lasting strong reference. The listeners below hold weak ones, so replacing or
    // resetting _load destroys the load, and late signals find nothing to call.
    _load = load;
    std::weak_ptr<Load> weak = load;
    // Subscribed after the sets were given, so this relies on the event arriving later than
    // parseDataSet returns.
    if (waitForFactory && factory)
        load->factoryReady = factory->addEventListener(Factory::EVENT_READY, [weak](const std::any&) {
            if (auto l = weak.lock())
                l->signal(l);
        });
    auto queueDone = [weak] {
        if (auto l = weak.lock())
            l->signal(l);
    };
    if (_assets && _assets->numQueuedAssets() > 0) {
        _assets->loadQueue([queueDone](double ratio) {
            // The queue reports its progress as it goes; only the final ratio counts as its
            // signal.
            if (ratio >= 1)
                queueDone();
        });
    } else {
        engine::Clock::instance().post(queueDone);  // an empty queue still reports later
    }
}

void Assets::init(std::function<void()> onComplete)
{
    try {
        for (const char* atlas : firstAtlases)
            queueAtlas(atlas);
        // Made before the loop below, as giveDataSet does nothing without a factory.
        factory = std::make_shared<Factory>();
        bool gave = false;
        for (const char* set : firstDataSets)
            giveDataSet(set, gave);
        for (const auto& font : firstFonts) {
            enqueueFile(font.pictureFile, font.pictureName);
            enqueueFile(font.xmlFile, font.xmlName);
        }
        startLoad(true, [onComplete] {
            for (const auto& font : firstFonts) {
                // Each font has its own try, so one that cannot be registered is logged and the
                // others still are.
                try {
                    _assets->registerBitmapFont(font.font, font.pictureName, font.xmlName);
                } catch (const std::exception& e) {
                    Helper::logError("null.init", e, true);
                }
            }
            if (soundsManager)
                soundsManager->loadDir("sounds");
            if (onComplete)
                onComplete();
        });
    } catch (const std::exception& e) {
        Helper::logError("null.init", e, true);
        // Logged here and passed on, so the caller learns that the load never started.
        throw;
    }
}

void Assets::initWithLoading(std::function<void()> onComplete)
{
    // Every armature moves on the one clock from here on (the shell may have tied it).
    if (!engine::anim::WorldClock::instance().isAttached())
        engine::anim::WorldClock::instance().attach(engine::Clock::instance());
    // The intro and the loading overlay have to be drawn before init makes the main factory, so
    // their two sets live in a factory of their own.
    preInitFactory = std::make_shared<Factory>();
    for (const char* set : {"loading", "logo_studio_move"})
        preInitFactory->parseDataSet((_applicationFolder / dataSetPath(set)).string(), set);
    auto ready = std::make_shared<engine::Subscription>();
    *ready = preInitFactory->addEventListener(Factory::EVENT_READY, [ready, onComplete](const std::any&) {
        // The listener holds the subscription that in turn belongs to it; resetting it first
        // breaks that circle and makes this run once.
        ready->reset();
        try {
            if (soundsManager)
                soundsManager->loadFile("sounds/tolvane_appearing.wav");
            auto logo = std::make_shared<SimpleArmature>("tolvane", true);
            logo->setScale(0.5f);
            if (auto s = stage.lock()) {
                s->addChild(logo);
                s->setColor(0xFFFFFF);
            }
            if (soundsManager)
                soundsManager->playSound("tolvane_appearing");
            // The stage owns the logo: the timer and the movement's completion, which
            // the logo keeps, hold it weakly, or a quit in mid-movement would leave it
            // owning itself.
            std::weak_ptr<SimpleArmature> weakLogo = logo;
            Helper::delay(1000, [weakLogo, onComplete] {
                // If the logo has gone by now, the movement is not played and onComplete is never
                // called.
                if (auto logo = weakLogo.lock())
                    logo->play("LOGO_MOVE", [weakLogo, onComplete] {
                        if (auto logo = weakLogo.lock())
                            afterIntro(logo, onComplete);
                    });
            });
        } catch (const std::exception& e) {
            // The error stops here: the start does not go on and onComplete is not called.
            Helper::logError("after intro", e);
        }
    });
}

// Replaces the logo with the loading overlay, waits, runs init and takes the overlay away again
// before reporting. A failure while swapping ends the start without calling onComplete.
void Assets::afterIntro(const std::shared_ptr<BaseDBMovieClip>& logo, std::function<void()> onComplete)
{
    std::shared_ptr<BaseDBMovieClip> overlay;
    try {
        auto s = stage.lock();
        if (s)
            s->setColor(Palette::background);
        if (soundsManager) {
            soundsManager->stop();
            soundsManager->unLoadSound("tolvane_appearing");
        }
        logo->removeFromParent(true);
        if (makeLoadingOverlay) {
            overlay = makeLoadingOverlay();
            // The installed function may return null; the start then goes on without an overlay,
            // and the later removal tests for that.
            if (s && overlay)
                s->addChild(overlay);
        } else {
            // Until the screen code installs the real overlay: the same armature, shown
            // the same way (half scale, "LOADING" looping 1 s a cycle).
            overlay = std::make_shared<SimpleArmature>("loading", true);
            overlay->setScale(0.5f);
            if (s)
                s->addChild(overlay);
            overlay->playLoop("LOADING", 1);
        }
        // Given an empty callback: init does not wait for the expansion to finish.
        expansionLoader->load([] {});
    } catch (const std::exception& e) {
        Helper::logError("after intro", e);
        return;
    }
    // The overlay is captured by value, which keeps it alive until init reports even if the stage
    // lets it go.
    Helper::delay(1000, [overlay, onComplete] {
        init([overlay, onComplete] {
            try {
                if (overlay) {
                    overlay->stop();
                    // Removed before onComplete, so whatever that puts on the stage does not share
                    // it with the overlay.
                    overlay->removeFromParent(true);
                }
                if (onComplete)
                    onComplete();
            } catch (const std::exception& e) {
                Helper::logError("after assets load", e);
                throw;
            }
        });
    });
}

// Queues and gives everything first and starts the load last, so that one countdown covers it all.
// Starting a load replaces one still under way, whose callback is then lost.
void Assets::loadAssets(const engine::display::DisplayObject& object, std::function<void()> onComplete)
{
    bool gave = false;
    std::string screen = classOf(object);
    // The hasDataSet test keeps the set from being given again on each screen, since with a
    // monster look the battle does not free it.
    if (heroWearsAMonsterLook() && drawsTheHero(screen) && factory && !factory->hasDataSet("monsters"))
        giveDataSet("monsters", gave);
    if (globals::StartScenarioModel::runs())
        queueAtlas("startScenario");
    if (const ScreenAssets* row = rowAssetsOf(screen)) {
        for (const char* atlas : row->atlases)
            queueAtlas(atlas);
        for (const auto& [file, name] : row->pictures)
            enqueueFile(file, name);
        for (const char* set : row->dataSets)
            giveDataSet(set, gave);
        // Old music goes before new music is read, so the two lists of a row need not fit in
        // memory together.
        for (const char* id : row->musicUnloaded)
            if (musicManager)
                musicManager->unLoadSound(id);
        for (const char* file : row->musicLoaded)
            if (musicManager)
                musicManager->loadFile(file, groupOf(file));
    } else if (isBattle(screen)) {
        // The cast gives null for a battle that does not offer the interface, and battleRow then
        // falls back to number 1.
        BattleRow battle = battleRow(dynamic_cast<const IBattleScreenAssets*>(&object));
        queueAtlas("battleScreen");
        enqueueFile(battle.pictureFile, battle.pictureName);
        giveDataSet("Zarkwell1", gave);
        // With a monster look the set is left to the hero's check at the top, so it is not given
        // twice.
        if (!heroWearsAMonsterLook())
            giveDataSet("monsters", gave);
        giveDataSet("erick", gave);
        giveDataSet("hp_battle", gave);
        if (musicManager) {
            musicManager->unLoadSound("music/WalkTheme");
            musicManager->loadFile(battle.musicFile, groupOf(battle.musicFile));
        }
    } else if (!gave && (!_assets || _assets->numQueuedAssets() == 0)) {
        // Nothing to load (the dungeon screen): done at once.
        _load.reset();
        // Called before loadAssets returns, so the caller must be ready for it by then. A screen
        // without a row comes here only if neither the hero's set nor the scenario's atlas was
        // added above.
        if (onComplete)
            onComplete();
        return;
    }
    // With no set given only the queue is awaited. A row of music alone leaves that queue empty,
    // and startLoad then reports through the clock.
    startLoad(gave, std::move(onComplete));
}

void Assets::freeAtlas(const std::string& name)
{
    if (!_assets)
        return;
    // Undoes queueAtlas: the atlas, its picture and its description are kept under separate
    // entries, and each has to be removed.
    _assets->removeTextureAtlas(name);
    _assets->removeTexture(name);
    _assets->removeXml(name + "Xml");
}

void Assets::freePicture(const std::string& name)
{
    if (_assets)
        _assets->removeTexture(name);
}

void Assets::freeDataSet(const std::string& registeredAs)
{
    // Reaches the main factory only; the intro's sets stay in preInitFactory.
    if (factory)
        factory->removeDataSet(registeredAs);
}

// Finds what to free by the object's class and, for a battle, its answers, so it needs the object
// in the state it was loaded in. Music loaded for a row is released only if soundsFreed lists it.
void Assets::unLoadAssets(const engine::display::DisplayObject& object)
{
    std::string screen = classOf(object);
    if (const ScreenAssets* row = rowAssetsOf(screen)) {
        for (const char* atlas : row->atlases)
            freeAtlas(atlas);
        for (const auto& [file, name] : row->pictures)
            freePicture(name);
        for (const char* set : row->dataSets)
            freeDataSet(set);
        for (const char* id : row->soundsFreed)
            if (musicManager)
                musicManager->unLoadSound(id);
        // These hooks are optional and are called only when installed.
        if (screen == screenNameOf<MapScreen>() && disposeChallengePopup)
            disposeChallengePopup();
        if (screen == screenNameOf<ShopScreen>() && disposeAmount)
            disposeAmount();
    } else if (isBattle(screen)) {
        BattleRow battle = battleRow(dynamic_cast<const IBattleScreenAssets*>(&object));
        if (auto& cache = ItemTextureCache::instance())
            cache->clear();
        freePicture(battle.pictureName);
        freeAtlas("battleScreen");
        freeDataSet("Zarkwell1");
        // With a monster look the set stays loaded, as the hero's figure goes on using it after
        // the battle.
        if (!heroWearsAMonsterLook())
            freeDataSet("monsters");
        freeDataSet("erick");
        freeDataSet("hp_battle");
        if (musicManager)
            musicManager->unLoadSound(battle.musicId);
    }
}
