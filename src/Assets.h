#pragma once
#include "engine/assets/AssetManager.h"
#include "engine/core/Subscription.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::anim {
class Factory;
}
namespace engine::display {
class DisplayObject;
class Image;
class Stage;
}
class BaseDBMovieClip;

// What the battle row of the asset tables reads from the battle screen.
class IBattleScreenAssets {
public:
    virtual ~IBattleScreenAssets() = default;
    virtual bool isDungeonBattle() const = 0;
    virtual bool isBossBattle() const = 0;
    virtual unsigned bgNumber() const = 0;     // 1 to 12
    virtual unsigned musicNumber() const = 0;  // 1 to 9
};
class ExpansionsLoader;
class SoundManager;

// The game's store of pictures, atlases, animation data sets, fonts and the two sound
// players. It plays the studio intro and makes the first load, loads each screen's
// assets (by the screen's class) before it is shown and frees them after it is gone,
// and hands out textures and pictures by name.
class Assets : public engine::assets::AssetManager {
public:
    explicit Assets(std::string baseFolder);

    // --- the one instance and its companions ---
    static inline std::shared_ptr<Assets> _assets;
    static inline std::shared_ptr<engine::anim::Factory> factory;
    static inline std::shared_ptr<engine::anim::Factory> preInitFactory;
    static constexpr const char* FontRumpelName = "Rumpel";
    static constexpr const char* FontRumpelBorderName = "RumpelBorder";
    // Both exist from the program's start (the registry gives them their fetcher).
    static std::shared_ptr<SoundManager> soundsManager;
    static std::shared_ptr<SoundManager> musicManager;
    static inline std::shared_ptr<ExpansionsLoader> expansionLoader;
    // Where the intro shows the logo and the overlay; set by the shell.
    static inline std::weak_ptr<engine::display::Stage> stage;
    // Hooks of the code that owns them: the loading overlay of the start-up, the
    // popups freed with the map's and the shop's assets.
    static inline std::function<std::shared_ptr<BaseDBMovieClip>()> makeLoadingOverlay;
    static inline std::function<void()> disposeChallengePopup;
    static inline std::function<void()> disposeAmount;

    // --- built-in data: data sets by member, as file and registered name ---
    struct DataSetFile {
        const char* member;
        const char* registeredAs;
    };
    static const std::vector<DataSetFile>& dataSetFiles();
    static std::string dataSetPath(const std::string& registeredAs);

    // Makes the instance over the application folder (the media lie in
    // "assets/media/"), the two players and the start-up step; drops earlier ones.
    static void setup(const std::filesystem::path& applicationFolder);

    // --- textures ---
    // With `raise`, a missing texture raises "Не удается найти текстуру: " + name.
    static std::shared_ptr<engine::display::Texture> getTexture(const std::string& name, bool raise = false);
    static std::shared_ptr<engine::display::Image> createImage(const std::string& name);
    // Queues "assets/media/" + file for the next load.
    static void enqueueFile(const std::string& file, const std::string& name = "");

    // --- loading ---
    // Starts decoding the pictures of the first load and of the title menu's row on the
    // decode pool, so that it overlaps the studio logo; the loads take them as usual.
    // The title's sets in two languages follow with prefetchLanguageAssets, once the
    // settings have been read.
    static void prefetchFirstAssets();
    static void prefetchLanguageAssets();
    static void initWithLoading(std::function<void()> onComplete);
    static void init(std::function<void()> onComplete);
    // Loads what the object's class needs, then calls back once (a later load's
    // callback replaces one not yet called).
    static void loadAssets(const engine::display::DisplayObject& object, std::function<void()> onComplete);
    static void unLoadAssets(const engine::display::DisplayObject& object);

private:
    struct Load;
    static void giveDataSet(const std::string& registeredAs, bool& gave);
    // A set with a twin in the other language ("mult_DB" and "mult_DB_rus") whose
    // language is not the player's: given without its pictures until one is built.
    static bool isOtherLanguage(const std::string& registeredAs);
    static bool hasLanguageTwin(const std::string& registeredAs);
    static const std::set<std::string>& armatureNamesOf(const std::string& registeredAs);
    static void prefetchDataSet(const std::string& registeredAs);
    static void queueAtlas(const std::string& name);
    static void freeAtlas(const std::string& name);
    static void freePicture(const std::string& name);
    static void freeDataSet(const std::string& registeredAs);
    static void startLoad(bool waitForFactory, std::function<void()> onComplete);
    static void afterIntro(const std::shared_ptr<BaseDBMovieClip>& logo, std::function<void()> onComplete);

    static inline std::shared_ptr<Load> _load;
    static inline std::filesystem::path _applicationFolder;
};
