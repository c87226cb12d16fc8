#include "engine/anim/Factory.h"

#include "engine/anim/DataSetReader.h"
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

namespace engine::anim {

Factory::Factory() : _alive(std::make_shared<bool>(true)) {}

Factory::~Factory() = default;

void Factory::parseDataSet(const std::string& path, const std::string& registerAs)
{
    std::vector<std::string> problems;
    DataSet set = DataSetReader::readFile(path, problems);
    if (set.name.empty() && set.armatures.empty()) {
        // Nothing could be read: there is no atlas to look for, and the set is named
        // once by the name it was asked for, however often it is asked for again.
        const std::string name = registerAs.empty() ? path : registerAs;
        if (_unreadable.insert(name).second)
            report("data set '" + name + "' cannot be read: " + (problems.empty() ? path : problems.front()));
        if (registerAs.empty()) {
            announceLater();
            return;
        }
        // Asked for by name: the name stands, empty, so its users find it and draw nothing.
        addDataSet(std::move(set), nullptr, registerAs);
        return;
    }
    for (const auto& p : problems)
        report(p);
    auto atlas = loadAtlas(std::filesystem::path(path).parent_path().string(), set);
    addDataSet(std::move(set), std::move(atlas), registerAs);
}

void Factory::addDataSet(DataSet set, std::shared_ptr<display::TextureAtlas> atlas, const std::string& registerAs)
{
    Entry entry;
    entry.name = registerAs.empty() ? set.name : registerAs;
    auto shared = std::make_shared<const DataSet>(std::move(set));
    for (const auto& armature : shared->armatures)
        entry.armatures[armature.name] = std::shared_ptr<const ArmatureData>(shared, &armature);
    entry.set = std::move(shared);
    entry.atlas = std::move(atlas);
    if (hasDataSet(entry.name))
        removeDataSet(entry.name);
    _entries.push_back(std::move(entry));
    announceLater();
}

void Factory::announceLater()
{
    ++_pending;
    settleLater();
}

engine::Subscription Factory::holdReady()
{
    ++_pending;
    std::weak_ptr<bool> alive = _alive;
    return engine::Subscription([this, alive] {
        if (!alive.expired())
            settleLater();
    });
}

void Factory::settleLater()
{
    std::weak_ptr<bool> alive = _alive;
    engine::Clock::instance().post([this, alive] {
        if (alive.expired())
            return;
        if (_pending > 0 && --_pending == 0)
            dispatchEvent(EVENT_READY);
    });
}

std::shared_ptr<display::TextureAtlas> Factory::loadAtlas(const std::string& folder, const DataSet& set)
{
    std::string xmlPath = (std::filesystem::path(folder) / (set.atlas + ".xml")).string();
    std::ifstream in(xmlPath, std::ios::binary);
    if (!in) {
        report(xmlPath + ": the atlas of data set '" + set.name + "' cannot be read");
        return nullptr;
    }
    if (!render::Renderer::current()) {
        report(xmlPath + ": no renderer, so the pictures of '" + set.name + "' are left out");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        std::string image = display::TextureAtlas::imageNameOf(text.str(), xmlPath);
        auto texture = display::Texture::fromFile((std::filesystem::path(folder) / image).string());
        return std::make_shared<display::TextureAtlas>(texture, text.str(), xmlPath);
    } catch (const std::exception& e) {
        report(e.what());
        return nullptr;
    }
}

bool Factory::hasDataSet(const std::string& name) const
{
    return find(name) != nullptr;
}

void Factory::removeDataSet(const std::string& name)
{
    std::erase_if(_entries, [&name](Entry& entry) {
        if (entry.name != name)
            return false;
        if (entry.atlas)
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
    for (const auto& entry : _entries) {
        if (!dataSetName.empty() && entry.name != dataSetName)
            continue;
        if (entry.armatures.count(name)) {
            std::vector<std::string> chain;
            return build(entry, name, chain);
        }
    }
    return nullptr;
}

std::shared_ptr<Armature> Factory::build(const Entry& entry, const std::string& name, std::vector<std::string>& chain)
{
    auto data = entry.armatures.at(name);
    chain.push_back(name);
    std::vector<Armature::SlotDisplays> displays;
    for (const auto& slot : data->slots) {
        Armature::SlotDisplays built;
        for (const auto& display : slot.displays)
            built.push_back(buildDisplay(entry, display, chain));
        displays.push_back(std::move(built));
    }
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
        if (std::find(chain.begin(), chain.end(), data.name) != chain.end()) {
            report("data set '" + entry.name + "': armature '" + data.name + "' holds itself");
            return nullptr;
        }
        auto child = build(*owner, data.name, chain);
        if (!data.play.empty() && !child->play(data.play))
            report("armature '" + data.name + "' has no movement '" + data.play + "'");
        object = child;
    } else {
        std::shared_ptr<display::Texture> texture = entry.atlas ? entry.atlas->getTexture(data.name) : nullptr;
        if (!texture && entry.atlas)
            report("data set '" + entry.name + "': no picture '" + data.name + "' in its atlas");
        auto image = std::make_shared<display::Image>(texture);
        if (texture) {
            image->setPivotX(data.hasPivot ? data.pivotX : texture->width() / 2);
            image->setPivotY(data.hasPivot ? data.pivotY : texture->height() / 2);
        }
        object = image;
    }
    object->setPosition(data.transform.x, data.transform.y);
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
