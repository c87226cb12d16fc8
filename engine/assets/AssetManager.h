#pragma once
#include "engine/core/EventDispatcher.h"
#include "engine/core/LifeGuard.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureAtlas.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::assets {

// Loads pictures, atlases and XML files by name and keeps them until removed.
//
// A queue is filled with enqueueFile and loaded by loadQueue, one file per step on the
// clock's later-events queue: progress is reported later, never inside the call, in
// queue order, and reaches 1 exactly once. Pictures are decoded on the decode pool as
// soon as the load starts (PictureLoader) and taken in queue order as they arrive, so
// a picture that finishes early waits for those before it. A picture becomes a texture under its name; an XML file
// whose root is <atlas> becomes, at the end of the load, the atlas of the picture it
// names, under that picture's name, and its regions are textures by their own names.
//
// A missing file is reported once (log line and `problems()`) and the load goes on; a
// malformed atlas description is reported naming its file and skipped.
//
// After a lost graphics context every loaded picture is read again from its file, once,
// however many losses came before the restore ran, and TEXTURES_RESTORED is sent.
class AssetManager : public EventDispatcher {
public:
    static constexpr const char* TEXTURES_RESTORED = "texturesRestored";

    // Relative paths are taken from `baseFolder` when one is given.
    explicit AssetManager(std::string baseFolder = "");
    ~AssetManager() override;

    // Queue
    // The name defaults to the file's base name without extension.
    void enqueueFile(const std::string& path, std::string name = "");
    std::size_t numQueuedAssets() const { return _queue.size(); }
    bool isLoading() const { return _loading; }
    // Starts loading what is queued; `onProgress` gets a ratio in (0, 1].
    void loadQueue(std::function<void(double ratio)> onProgress);

    // Contents
    // A lone picture or an atlas region; null when there is none.
    std::shared_ptr<display::Texture> getTexture(const std::string& name) const;
    // Names of textures (pictures and regions) starting with `prefix`, sorted.
    std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
    std::shared_ptr<display::TextureAtlas> getTextureAtlas(const std::string& name) const;
    // The text of a loaded XML file, or "" when there is none.
    std::string getXmlText(const std::string& name) const;
    bool hasXml(const std::string& name) const { return _xml.count(name) != 0; }
    // The path a named asset was loaded from (for messages), or "".
    std::string sourceOf(const std::string& name) const;

    void addTexture(const std::string& name, std::shared_ptr<display::Texture> texture);
    // With `dispose`, a picture read from a file goes to the picture loader's keep (see
    // PictureLoader::keep), so loading it again finds it; any other is disposed.
    void addTextureAtlas(const std::string& name, std::shared_ptr<display::TextureAtlas> atlas);
    void removeTexture(const std::string& name, bool dispose = true);
    void removeTextureAtlas(const std::string& name, bool dispose = true);
    void removeXml(const std::string& name);
    void purge();

    // A bitmap font from a loaded picture (or region) and a loaded description,
    // registered for text fields under `fontName`. Throws an engine::Error naming the
    // file when either is missing or the description is malformed.
    std::shared_ptr<display::BitmapFont> registerBitmapFont(const std::string& fontName, const std::string& textureName,
        const std::string& xmlName);

    // What went wrong while loading (missing files, malformed descriptions).
    const std::vector<std::string>& problems() const { return _problems; }
    // Where problems are written; the default writes to standard error.
    static void setLogger(std::function<void(const std::string&)> logger);

private:
    // Called through the restorers this manager sets on its device textures.
    void markLost(render::GpuTexture& texture, const std::string& path);

    struct Entry {
        std::string path;
        std::string name;
        uint64_t id = 0;
        bool requested = false;  // a picture handed to the picture loader
    };
    // A picture that has come back from the loader, by its entry's id.
    struct Arrival {
        std::shared_ptr<display::Texture> texture;
        std::string error;
    };
    // One loadQueue call: its own progress count and callback.
    struct Run {
        std::size_t total = 0;
        std::size_t done = 0;
        std::function<void(double)> onProgress;
    };
    struct Picture {
        std::shared_ptr<display::Texture> texture;
        std::string path;
    };
    void loadNext(const std::shared_ptr<Run>& run);
    void postStep(const std::shared_ptr<Run>& run);
    void requestPictures();
    void loadEntry(const Entry& entry);
    void takePicture(const Entry& entry, Arrival arrival);
    void finishAtlases();
    void restore();
    void report(const std::string& problem);
    std::string resolve(const std::string& path) const;
    void watch(const std::shared_ptr<display::Texture>& texture, const std::string& path);
    void letGo(const std::shared_ptr<display::Texture>& texture, const std::string& path);

    std::string _baseFolder;
    std::vector<Entry> _queue;
    uint64_t _nextEntryId = 1;
    std::map<uint64_t, Arrival> _arrived;
    std::map<uint64_t, std::vector<std::shared_ptr<Run>>> _waitingRuns;  // for a picture still decoding
    bool _loading = false;
    std::map<std::string, Picture> _pictures;
    std::map<std::string, std::shared_ptr<display::TextureAtlas>> _atlases;
    std::map<std::string, std::string> _atlasSources;
    std::map<std::string, std::string> _xml;
    std::map<std::string, std::string> _xmlSources;
    std::vector<std::string> _pendingAtlases;  // XML names loaded in this queue
    std::vector<std::string> _problems;
    // Device textures to read again, by the file that fills them.
    std::map<render::GpuTexture*, std::pair<std::weak_ptr<render::GpuTexture>, std::string>> _lost;
    bool _restoreScheduled = false;
    LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};

}
