#pragma once
#include "engine/anim/Armature.h"
#include "engine/anim/DataSet.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/LifeGuard.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::display {
class Image;
class TextureAtlas;
}

namespace engine::anim {

// Holds parsed data sets with their atlases and builds armatures from them. A data set
// given to it is read at once, its atlas picture decoded on the decode pool, and its
// readiness is reported later, through the clock's later-events queue, once the
// picture is uploaded: EVENT_READY is sent when every set given so far is ready.
class Factory : public engine::EventDispatcher {
public:
    static constexpr const char* EVENT_READY = "ready";

    Factory();
    ~Factory() override;

    // Reads the data set file `path` and its atlas beside it (README.md), registered as
    // `registerAs` or, when empty, under the set's own name. Problems are kept in
    // `problems()` and written to the error stream. A set that cannot be read at all is
    // reported once, by the name it was asked for; asked for by a name, it is
    // registered empty under it, else not at all; its readiness is reported either way.
    //
    // With `deferPictures`, the atlas picture is left unread until an armature built
    // from the set first plays (then read at once; until then its pictures are empty):
    // for sets that may well never be shown, such as the other language's.
    void parseDataSet(const std::string& path, const std::string& registerAs = "", bool deferPictures = false);
    // The picture file of a data set's atlas, found without reading the set whole
    // (so it can be decoded early); "" when it cannot be told.
    static std::string atlasPictureOf(const std::string& dataSetPath);
    // Whether the set's atlas picture is loaded (false while deferred or decoding).
    bool hasPictures(const std::string& name) const;
    // Registers a set already parsed, with its atlas (null: no pictures).
    void addDataSet(DataSet set, std::shared_ptr<display::TextureAtlas> atlas, const std::string& registerAs = "");

    bool hasDataSet(const std::string& name) const;
    // Forgets the set and gives its atlas picture to the picture loader's keep (so the
    // set given again finds it there); armatures built from it stay.
    void removeDataSet(const std::string& name);
    std::vector<std::string> dataSetNames() const;
    std::shared_ptr<const DataSet> dataSet(const std::string& name) const;
    bool isReady() const { return _pending == 0; }
    // Keeps the factory from reporting ready while the handle lives (a set that comes
    // in parts, a test that orders events); its release reports later like a set.
    engine::Subscription holdReady();

    // Builds the armature of that name from the named set, or from the first set that
    // holds one; null when there is none.
    std::shared_ptr<Armature> buildArmature(const std::string& name, const std::string& dataSetName = "");

    const std::vector<std::string>& problems() const { return _problems; }

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const DataSet> set;
        std::shared_ptr<display::TextureAtlas> atlas;
        std::map<std::string, std::shared_ptr<const ArmatureData>> armatures;
        uint64_t serial = 0;
        std::string deferredAtlasXml;  // read at the first play
        std::string decodingPicture;   // the atlas picture on its way
        std::string picture;           // the atlas picture's file, once loaded
    };

    const Entry* find(const std::string& name) const;
    // `chain`: the armatures being built around this one, so a set that nests an
    // armature in itself is reported instead of built forever.
    std::shared_ptr<Armature> build(const Entry& entry, const std::string& name, std::vector<std::string>& chain);
    std::shared_ptr<display::DisplayObject> buildDisplay(const Entry& entry, const DisplayData& data,
        std::vector<std::string>& chain);
    // Reads the atlas description and decodes its picture on the pool; the atlas joins
    // the entry of that serial when it arrives.
    void loadAtlasLater(const std::string& folder, const std::string& atlasName, const std::string& setName,
        uint64_t serial);
    std::shared_ptr<display::TextureAtlas> loadAtlasNow(const std::string& xmlPath);
    void loadPicturesOf(uint64_t serial);
    // An armature built before its set is ready still gets its pictures: the one on
    // its way is finished at once.
    void finishDecoding(const Entry& entry);
    Entry* findBySerial(uint64_t serial);
    // Pictures built empty from a deferred set, by the set's serial.
    struct Awaiting {
        std::weak_ptr<display::Image> image;
        std::string picture;
        bool hasPivot;
        float pivotX, pivotY;
    };
    std::map<uint64_t, std::vector<Awaiting>> _awaiting;
    void report(const std::string& problem);
    void announceLater();
    void settleLater();

    std::vector<Entry> _entries;
    std::vector<std::string> _problems;
    std::set<std::string> _unreadable;  // sets already reported as unreadable
    unsigned _pending = 0;
    uint64_t _nextSerial = 1;
    LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};

}
