#pragma once
#include "engine/anim/Armature.h"
#include "engine/anim/DataSet.h"
#include "engine/core/EventDispatcher.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine::display {
class TextureAtlas;
}

namespace engine::anim {

// Holds parsed data sets with their atlases and builds armatures from them. A data set
// given to it is read at once, but its readiness is reported later, through the clock's
// later-events queue: EVENT_READY is sent when every set given so far is ready.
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
    void parseDataSet(const std::string& path, const std::string& registerAs = "");
    // Registers a set already parsed, with its atlas (null: no pictures).
    void addDataSet(DataSet set, std::shared_ptr<display::TextureAtlas> atlas, const std::string& registerAs = "");

    bool hasDataSet(const std::string& name) const;
    // Forgets the set and disposes its atlas picture; armatures built from it stay,
    // drawing nothing where its pictures were.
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
    };

    const Entry* find(const std::string& name) const;
    // `chain`: the armatures being built around this one, so a set that nests an
    // armature in itself is reported instead of built forever.
    std::shared_ptr<Armature> build(const Entry& entry, const std::string& name, std::vector<std::string>& chain);
    std::shared_ptr<display::DisplayObject> buildDisplay(const Entry& entry, const DisplayData& data,
        std::vector<std::string>& chain);
    std::shared_ptr<display::TextureAtlas> loadAtlas(const std::string& folder, const DataSet& set);
    void report(const std::string& problem);
    void announceLater();
    void settleLater();

    std::vector<Entry> _entries;
    std::vector<std::string> _problems;
    std::set<std::string> _unreadable;  // sets already reported as unreadable
    unsigned _pending = 0;
    std::shared_ptr<bool> _alive;
};

}
