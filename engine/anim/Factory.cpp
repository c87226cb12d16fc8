/*
 * Turns parsed data sets into armatures and tells listeners when the sets are ready. Parsing puts
 * an entry into _entries; its atlas joins later, from the decode pool or, when deferred, at an
 * armature's first play. Building walks an armature's slots and displays, and child armatures are
 * built by the same recursion. Late callbacks find their entry by serial, because the vector moves
 * its entries and a name can pass to a newer set. _pending counts outstanding work: one
 * settleLater pays back each increment, and the ready event goes out when the count falls to zero.
 */
#include "engine/anim/Factory.h"

#include "engine/anim/DataSetReader.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureAtlas.h"
#include "engine/render/Renderer.h"

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <numbers>
#include <utility>

namespace engine::anim {

Factory::Factory() = default;

Factory::~Factory() = default;

void Factory::parseDataSet(const std::string& path, const std::string& registerAs, bool deferPictures)
{
    std::vector<std::string> problems;
    DataSet set = DataSetReader::readFile(path, problems);
    if (set.name.empty() && set.armatures.empty()) {
        // Nothing could be read: there is no atlas to look for, and the set is named
        // once by the name it was asked for, however often it is asked for again.
        const std::string name = registerAs.empty() ? path : registerAs;
        // insert tells whether the name is new, so a second request for the same unreadable set
        // adds no second problem.
        if (_unreadable.insert(name).second)
            report("data set '" + name + "' cannot be read: " + (problems.empty() ? path : problems.front()));
        if (registerAs.empty()) {
            // Nothing is registered here, yet the count still goes up and down once, so a listener
            // waiting for the ready event is not left hanging.
            announceLater();
            return;
        }
        // Asked for by name: the name stands, empty, so its users find it and draw nothing.
        addDataSet(std::move(set), nullptr, registerAs);
        return;
    }
    for (const auto& p : problems)
        report(p);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The atlas description lies beside the data set: for data/ui.xml with the atlas ui_atlas this
    // gives data/ui_atlas.xml.
    const std::string xmlPath = (std::filesystem::path(folder) / (set.atlas + ".xml")).string();
    // Both names are copied first, because the move into addDataSet on the next line leaves the
    // set without them.
    const std::string atlasName = set.atlas, setName = set.name;
    addDataSet(std::move(set), nullptr, registerAs);
    // addDataSet appends, so the new entry is the last one even when it took the place of an older
    // set of that name.
    Entry& entry = _entries.back();
    if (deferPictures)
        entry.deferredAtlasXml = xmlPath;
    else
        loadAtlasLater(folder, atlasName, setName, entry.serial);
}

void Factory::addDataSet(DataSet set, std::shared_ptr<display::TextureAtlas> atlas, const std::string& registerAs)
{
    Entry entry;
    entry.name = registerAs.empty() ? set.name : registerAs;
    // The set moves to its final place on the heap before pointers into it are taken; taken
    // earlier, they would point into the moved-from object.
    auto shared = std::make_shared<const DataSet>(std::move(set));
    // Each pointer aims at one armature but shares ownership of the whole set. An armature that
    // keeps its data therefore keeps the set alive after the entry is removed. If two armatures
    // share a name, the later one stands in the map.
    for (const auto& armature : shared->armatures)
        entry.armatures[armature.name] = std::shared_ptr<const ArmatureData>(shared, &armature);
    entry.set = std::move(shared);
    entry.atlas = std::move(atlas);
    entry.serial = _nextSerial++;
    // Names stay unique in _entries. The replacement goes to the end, which also puts it last in
    // the order that unnamed searches follow, and its fresh serial keeps a decode begun for the
    // old set from landing in it.
    if (hasDataSet(entry.name))
        removeDataSet(entry.name);
    _entries.push_back(std::move(entry));
    announceLater();
}

std::string Factory::atlasPictureOf(const std::string& dataSetPath)
{
    // The set's opening tag names its atlas (or its own name, the atlas then being
    // NAME_atlas); the atlas description names its picture.
    std::ifstream in(dataSetPath, std::ios::binary);
    // Only the first 2048 bytes are looked at, and the string is cut to what was really read. A
    // file that cannot be opened leaves it empty, so no tag is found and the answer is empty.
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto open = head.find("<dataset");
    if (open == std::string::npos)
        return {};
    // When the closing bracket lies beyond the bytes read, the length runs past the end and substr
    // takes all that is left.
    const std::string tag = head.substr(open, head.find('>', open) - open);
    auto attribute = [&tag](const std::string& key) -> std::string {
        // The leading space keeps a key from matching the tail of a longer attribute name, such as
        // name inside filename.
        const auto at = tag.find(" " + key + "=\"");
        if (at == std::string::npos)
            return {};
        // Skips the space, the key, the equals sign and the quote: for atlas found at 8, the value
        // starts at 8 + 5 + 3 = 16.
        const auto from = at + key.size() + 3;
        const auto to = tag.find('"', from);
        return to == std::string::npos ? std::string() : tag.substr(from, to - from);
    };
    std::string atlas = attribute("atlas");
    if (atlas.empty()) {
        const std::string name = attribute("name");
        if (name.empty())
            return {};
        atlas = name + "_atlas";
    }
    const auto folder = std::filesystem::path(dataSetPath).parent_path();
    const std::string xmlPath = (folder / (atlas + ".xml")).string();
    std::ifstream xml(xmlPath, std::ios::binary);
    if (!xml)
        return {};
    std::ostringstream text;
    text << xml.rdbuf();
    try {
        return (folder / display::TextureAtlas::imageNameOf(text.str(), xmlPath)).string();
    } catch (const std::exception&) {
        // An early look only, so a bad atlas description is answered with an empty path and no
        // problem is recorded.
        return {};
    }
}

bool Factory::hasPictures(const std::string& name) const
{
    const Entry* entry = find(name);
    return entry && entry->atlas;
}

// Null means the set was removed or replaced since the serial was taken. The pointer holds only
// until _entries next changes, so callers look it up afresh and do not store it.
Factory::Entry* Factory::findBySerial(uint64_t serial)
{
    for (auto& entry : _entries)
        if (entry.serial == serial)
            return &entry;
    return nullptr;
}

// Counts at once but settles through the clock's queue, so isReady is false as soon as a set is
// given, and the caller can still add its listener after the call.
void Factory::announceLater()
{
    ++_pending;
    settleLater();
}

engine::Subscription Factory::holdReady()
{
    ++_pending;
    // The count taken above is given back when the handle is released, through the same queue as a
    // set's own.
    return engine::Subscription(_guard.wrap([this] { settleLater(); }));
}

void Factory::settleLater()
{
    engine::Clock::instance().post(_guard.wrap([this] {
        // Two sets given in a row make the count 2: the first settling leaves 1 and sends nothing,
        // the second reaches 0 and sends the event. A set given later raises the count again and
        // leads to another event.
        if (_pending > 0 && --_pending == 0)
            dispatchEvent(EVENT_READY);
    }));
}

void Factory::loadAtlasLater(const std::string& folder, const std::string& atlasName, const std::string& setName,
    uint64_t serial)
{
    std::string xmlPath = (std::filesystem::path(folder) / (atlasName + ".xml")).string();
    std::ifstream in(xmlPath, std::ios::binary);
    // The early returns from here on come before the count is raised, so a set whose pictures
    // cannot be loaded still becomes ready through its own announcement.
    if (!in) {
        report(xmlPath + ": the atlas of data set '" + setName + "' cannot be read");
        return;
    }
    if (!render::Renderer::current()) {
        report(xmlPath + ": no renderer, so the pictures of '" + setName + "' are left out");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string image;
    try {
        image = display::TextureAtlas::imageNameOf(text.str(), xmlPath);
    } catch (const std::exception& e) {
        report(e.what());
        return;
    }
    // The set is ready only when its pictures are.
    ++_pending;
    const std::string picture = (std::filesystem::path(folder) / image).string();
    // Noted before the load is asked for, so that finishDecoding can name the picture and the
    // callback's clearing comes after the setting.
    if (Entry* entry = findBySerial(serial))
        entry->decodingPicture = picture;
    // Captures only the path and touches no member, so it does not need the factory to be there.
    auto keepLate = [picture](std::shared_ptr<display::Texture> texture, const std::string&) {
        assets::PictureLoader::instance().keep(picture, std::move(texture));
    };
    assets::PictureLoader::instance().load(picture,
        _guard.wrap([this, serial, xmlPath, picture, description = text.str()](
            std::shared_ptr<display::Texture> texture, const std::string& error) {
            // Looked up again on arrival, since entries may have moved or gone while the picture
            // was being decoded.
            Entry* entry = findBySerial(serial);
            if (entry)
                entry->decodingPicture.clear();
            if (!texture) {
                report(error);
            } else if (!entry) {
                assets::PictureLoader::instance().keep(picture, texture);  // the set was removed meanwhile
            } else {
                try {
                    entry->atlas = std::make_shared<display::TextureAtlas>(texture, description, xmlPath);
                    // Set only once the atlas was made; removeDataSet takes this path as the key
                    // under which it hands the picture to the keep.
                    entry->picture = picture;
                } catch (const std::exception& e) {
                    // The description did not yield an atlas, so no entry took the texture and it
                    // is released here.
                    texture->dispose();
                    report(e.what());
                }
            }
            // Reached on success, on failure and when the set is gone, so the count raised before
            // the load is paid back in each case.
            settleLater();
        }, keepLate));
}

std::shared_ptr<display::TextureAtlas> Factory::loadAtlasNow(const std::string& xmlPath)
{
    std::ifstream in(xmlPath, std::ios::binary);
    if (!in) {
        report(xmlPath + ": the atlas cannot be read");
        return nullptr;
    }
    if (!render::Renderer::current())
        return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        std::string image = display::TextureAtlas::imageNameOf(text.str(), xmlPath);
        auto texture = display::Texture::fromFile((std::filesystem::path(xmlPath).parent_path() / image).string());
        return std::make_shared<display::TextureAtlas>(texture, text.str(), xmlPath);
    } catch (const std::exception& e) {
        report(e.what());
        return nullptr;
    }
}

void Factory::finishDecoding(const Entry& entry)
{
    if (!entry.decodingPicture.empty())
        assets::PictureLoader::instance().finishNow(entry.decodingPicture);
}

void Factory::loadPicturesOf(uint64_t serial)
{
    Entry* entry = findBySerial(serial);
    if (!entry || entry->deferredAtlasXml.empty())
        return;
    // The path is emptied before reading, so the picture is tried once: a later first play of
    // another armature from this set returns above, even if this attempt failed.
    entry->atlas = loadAtlasNow(std::exchange(entry->deferredAtlasXml, {}));
    auto waiting = _awaiting.find(serial);
    if (waiting == _awaiting.end())
        return;
    for (const Awaiting& awaiting : waiting->second) {
        // Images are held weakly, so one destroyed before the first play is passed over.
        auto image = awaiting.image.lock();
        auto texture = image && entry->atlas ? entry->atlas->getTexture(awaiting.picture) : nullptr;
        if (!texture)
            continue;
        image->setTexture(texture);
        // Without a pivot of its own a picture turns about its centre, which is known only now
        // that the texture is there: 64 wide gives 32.
        image->setPivotX(awaiting.hasPivot ? awaiting.pivotX : texture->width() / 2);
        image->setPivotY(awaiting.hasPivot ? awaiting.pivotY : texture->height() / 2);
    }
    _awaiting.erase(waiting);
}

bool Factory::hasDataSet(const std::string& name) const
{
    return find(name) != nullptr;
}

void Factory::removeDataSet(const std::string& name)
{
    std::erase_if(_entries, [this, &name](Entry& entry) {
        if (entry.name != name)
            return false;
        // Images still waiting for this set's pictures are forgotten with it; the first-play hook
        // then finds no entry and does nothing.
        _awaiting.erase(entry.serial);
        if (entry.atlas && !entry.picture.empty())
            assets::PictureLoader::instance().keep(entry.picture, entry.atlas->texture());
        else if (entry.atlas)
            entry.atlas->dispose();
        return true;
    });
}

std::vector<std::string> Factory::dataSetNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : _entries)
        names.push_back(entry.name);
    return names;
}

std::shared_ptr<const DataSet> Factory::dataSet(const std::string& name) const
{
    const Entry* entry = find(name);
    return entry ? entry->set : nullptr;
}

const Factory::Entry* Factory::find(const std::string& name) const
{
    for (const auto& entry : _entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

std::shared_ptr<Armature> Factory::buildArmature(const std::string& name, const std::string& dataSetName)
{
    for (auto& entry : _entries) {
        // An empty set name lets each entry through, so the earliest one holding the armature
        // wins; a given name limits the search to that set.
        if (!dataSetName.empty() && entry.name != dataSetName)
            continue;
        if (entry.armatures.count(name)) {
            // Must come before build, which reads the entry's atlas while making the images.
            finishDecoding(entry);
            std::vector<std::string> chain;
            auto armature = build(entry, name, chain);
            if (armature && !entry.deferredAtlasXml.empty()) {
                armature->setBeforeFirstPlay(_guard.wrap([this, serial = entry.serial] { loadPicturesOf(serial); }));
            }
            return armature;
        }
    }
    return nullptr;
}

std::shared_ptr<Armature> Factory::build(const Entry& entry, const std::string& name, std::vector<std::string>& chain)
{
    // at() throws for an unknown name, so callers check the entry's armatures before they call.
    auto data = entry.armatures.at(name);
    chain.push_back(name);
    std::vector<Armature::SlotDisplays> displays;
    for (const auto& slot : data->slots) {
        Armature::SlotDisplays built;
        // A display that could not be built stays in the list as null, so the display numbers in
        // the slot states still point at the right places.
        for (const auto& display : slot.displays)
            built.push_back(buildDisplay(entry, display, chain));
        displays.push_back(std::move(built));
    }
    // The chain holds only the armatures around the current one. A holding B twice is fine, as B
    // is taken off between the two, while B holding A finds A in the chain and is refused.
    chain.pop_back();
    return Armature::create(data, std::move(displays));
}

std::shared_ptr<display::DisplayObject> Factory::buildDisplay(const Entry& entry, const DisplayData& data,
    std::vector<std::string>& chain)
{
    std::shared_ptr<display::DisplayObject> object;
    if (data.kind == DisplayData::Kind::Armature) {
        // A set may name armatures of its own first, then of any other set.
        const Entry* owner = entry.armatures.count(data.name) ? &entry : nullptr;
        for (const auto& other : _entries)
            if (!owner && other.armatures.count(data.name))
                owner = &other;
        if (!owner) {
            report("data set '" + entry.name + "': no child armature '" + data.name + "'");
            return nullptr;
        }
        finishDecoding(*owner);
        if (std::find(chain.begin(), chain.end(), data.name) != chain.end()) {
            report("data set '" + entry.name + "': armature '" + data.name + "' holds itself");
            return nullptr;
        }
        auto child = build(*owner, data.name, chain);
        if (!data.play.empty() && !child->play(data.play))
            report("armature '" + data.name + "' has no movement '" + data.play + "'");
        object = child;
    } else {
        // No atlas yet gives an empty image without a problem; an atlas that lacks the named
        // picture is reported.
        std::shared_ptr<display::Texture> texture = entry.atlas ? entry.atlas->getTexture(data.name) : nullptr;
        if (!texture && entry.atlas)
            report("data set '" + entry.name + "': no picture '" + data.name + "' in its atlas");
        auto image = std::make_shared<display::Image>(texture);
        if (!entry.atlas && !entry.deferredAtlasXml.empty())
            _awaiting[entry.serial].push_back({image, data.name, data.hasPivot, data.pivotX, data.pivotY});
        if (texture) {
            image->setPivotX(data.hasPivot ? data.pivotX : texture->width() / 2);
            image->setPivotY(data.hasPivot ? data.pivotY : texture->height() / 2);
        }
        object = image;
    }
    object->setPosition(data.transform.x, data.transform.y);
    // The data counts in degrees, the display in radians: 90 becomes about 1.571.
    object->setRotation(data.transform.rotation * std::numbers::pi_v<float> / 180.0f);
    object->setScaleX(data.transform.scaleX);
    object->setScaleY(data.transform.scaleY);
    return object;
}

void Factory::report(const std::string& problem)
{
    _problems.push_back(problem);
    std::fprintf(stderr, "anim: %s\n", problem.c_str());
}

}
